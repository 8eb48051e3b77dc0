/*
 * Reads and changes the document's vertex, edge and surface selections for two commands that share
 * one handler. TargetOf resolves TYPE to a selection with its limits and error text, and
 * Cmd_SELXML then branches on MODE. SEL declares MODE and SELXML does not, so the presence of that
 * parameter tells the two apart. A reported selection is XML with one child per index, a form that
 * SelectFromVariable can read back.
 */
#include "kernel/document/commands/selection_commands.h"

#include <exception>
#include <optional>

#include "kernel/command/execution/current_document.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/command/variables/variable_list.h"
#include "kernel/command/xml/mxml.h"
#include "kernel/document/project/object_2d.h"
#include "platform/format_text.h"
#include "platform/number_text.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

// The selection TYPE names, its list's count and what a bad index is called.
struct SelectionTarget {
  // Points into the document's own Selection, so changes made through it take effect there at once
  // and the document must outlive the target.
  tGeoUnion* selection = nullptr;
  // Exclusive upper bound for an index: with a count of 5, indices 0 to 4 pass.
  int count = 0;
  const char* bad_index = "";
  // Each function casts to one concrete selection class. The static_cast holds only because
  // TargetOf pairs it with a selection of that same class, so the two must be changed together.
  void (*select_all)(tGeoUnion&) = nullptr;
};

std::optional<SelectionTarget> TargetOf(Object_2D& document, const std::string& type) {
  tSceneSelection& s = document.Selection;
  if (type == "V")
    return SelectionTarget{&s.VertexSelection, document.Vertices.Count(), "Неверный индекс вершины",
                           [](tGeoUnion& u) { static_cast<TVertexSelection&>(u).SelectAll(); }};
  if (type == "E")
    return SelectionTarget{&s.EdgeSelection, document.Edges.Count(), "Неверный индекс ребра",
                           [](tGeoUnion& u) { static_cast<TEdgeSelection&>(u).SelectAll(); }};
  if (type == "S")
    return SelectionTarget{&s.SurfaceSelection, document.Surfaces.Count(), "Неверный индекс поверхности",
                           [](tGeoUnion& u) { static_cast<tSurfaceSelection&>(u).SelectAll(); }};
  return std::nullopt;
}

std::optional<std::int32_t> AsIndex(const std::string& text) {
  const auto value = ParseInteger(text);
  // The range is tested before the cast, because 2147483648 does not fit 32 bits and would come
  // out as a different index.
  if (!value || *value < -2147483648LL || *value > 2147483647LL) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

// NUM of modes S, U and A; fails with a reason when it is no index.
bool ReadNum(const std::string& num, std::int32_t& index, std::string& message) {
  // "#" is the default in the SEL declaration, so it means that the user gave no NUM.
  if (num == "#") {
    message = "Не задан номер элемента (NUM)";
    return false;
  }
  const auto value = AsIndex(num);
  if (!value) {
    message = FormatText("Неверный номер элемента: %s", {num});
    return false;
  }
  index = *value;
  return true;
}

int SelectFromVariable(SelectionTarget& target, const std::string& variable, std::string& message) {
  mXML xml;
  try {
    xml.SetText(VariableList().GetValue(variable));
  } catch (const std::exception& e) {
    message = FormatText("Переменная %s не содержит списка индексов: %s", {variable, e.what()});
    return kCommandFailed;
  }
  // Cleared only after the variable has been read and parsed, so an unreadable variable leaves the
  // old selection in place.
  target.selection->Clear();
  const mXMLNode& root = xml.Root();
  for (size_t i = 0; i < root.ChildCount(); ++i) {
    // Text that is no 32-bit integer becomes -1, which the range test below refuses with the same
    // message as an index outside the list.
    const std::int32_t index = AsIndex(Trim(root.GetChild(i)->Value())).value_or(-1);
    if (index < 0 || index >= target.count) {
      message = target.bad_index;
      return kCommandFailed;
    }
    target.selection->Add(index);
  }
  return kCommandDone;
}

// An exception while selecting reports its own text.
constexpr HandlerFrame kSelectionFrame = {
    .no_document = "Нет открытого документа",
    .failure = [](const std::exception& e) -> std::string { return e.what(); },
};

std::string SelectionXml(const tGeoUnion& selection) {
  mXML xml;
  xml.Root().SetName("XML");
  // An empty selection gives a root without children; reading that back clears the selection and
  // succeeds.
  for (std::int32_t index : selection.Members()) xml.Root().AddChild("I")->SetValue(std::to_string(index));
  return xml.GetText();
}

}  // namespace

void RegisterSelectionCommands() {
  DeclareCommand("SEL,MODE=S,TYPE=V,NUM=#");
  RegisterCommandProc("SEL", Cmd_SELXML, kSelectionFrame);
  DeclareCommand("SELXML,TYPE=V");
  RegisterCommandProc("SELXML", Cmd_SELXML, kSelectionFrame);
}

int Cmd_SELXML(tCommandParametersList& parameters, int&, std::string& message, std::string&, int,
               std::string& result) {
  const std::string type = parameters.Value("TYPE");
  std::optional<SelectionTarget> target = TargetOf(*CurrentDocument, type);

  if (parameters.IndexOf("MODE") < 0) {  // SELXML: report the selection
    if (!target) {
      message = FormatText("Неверный тип выделения: %s", {type});
      return kCommandFailed;
    }
    result = SelectionXml(*target->selection);
    return kCommandDone;
  }

  const std::string mode = parameters.Value("MODE");
  const std::string num = parameters.Value("NUM");
  // Tested before MODE is looked at, so with another TYPE even an unknown MODE ends as done.
  if (!target) return kCommandDone;  // another TYPE touches nothing
  tGeoUnion& selection = *target->selection;
  std::int32_t index = 0;
  if (mode == "NONE") {
    selection.Clear();
  } else if (mode == "S" || mode == "A") {
    // This clearing is all that sets S apart from A. It comes before NUM is checked, so a refused
    // NUM under S leaves the selection empty.
    if (mode == "S") selection.Clear();
    if (!ReadNum(num, index, message)) return kCommandFailed;
    if (index < 0 || index >= target->count) {
      message = target->bad_index;
      return kCommandFailed;
    }
    selection.Add(index);
  } else if (mode == "U") {
    if (!ReadNum(num, index, message)) return kCommandFailed;
    // Delete takes the position in the selection, not the element's index. NUM needs no range test
    // here: an index that is not selected changes nothing and the command still ends as done.
    const int position = selection.IndexOf(index);
    if (position >= 0) selection.Delete(position);
  } else if (mode == "ALL") {
    target->select_all(selection);
  } else if (mode == "XML") {
    // In this mode NUM holds the name of a variable, so it must not pass through ReadNum.
    return SelectFromVariable(*target, num, message);
  } else {
    throw BadParameterValue(parameters, "MODE", "NONE, S, U, A, ALL or XML");
  }
  return kCommandDone;
}

}  // namespace morvis
