/*
 * Handles the console command that marks one edge or key point. The handler checks the item type
 * and the number, picks the variable that remembers the current mark, and lets one shared template
 * move the mark in either list. That variable belongs to the registered geometry view, or to this
 * module while none is registered. A mark is held twice, as the record's selection byte and as the
 * remembered number, so both change together.
 */
#include "ui/viewport/engine/mark_command.h"

#include <cstdint>
#include <memory>
#include <optional>

#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/containers/vertex_list.h"
#include "kernel/services/user_services.h"
#include "platform/number_text.h"
#include "ui/viewport/document/object_2d_view.h"
#include "ui/viewport/document/view_document.h"
#include "ui/viewport/engine/view_port.h"

namespace morvis {

namespace {

// Cmd_S dereferences this pointer, so it has to be set back to nullptr before the view port it
// names is destroyed.
ViewPort* geometry_view_port = nullptr;

// The marks while no geometry view exists (command files without windows).
std::int32_t own_selected_edge = 0;
std::int32_t own_selected_vertex = 0;

// Toggle the previous mark and the new item; the mark stays only while the
// new item's selection byte is set.
template <class List>
bool MoveMark(List& list, std::int32_t number, std::int32_t& selected) {
  if (number < 1 || number >= list.Count()) return false;
  auto* item = list.GetItem(number);
  if (item == nullptr) return false;
  // The remembered number can be 0 or lie past the end of a list that has since shrunk; then there
  // is no old mark to toggle.
  if (selected >= 1 && selected < list.Count())
    if (auto* previous = list.GetItem(selected)) previous->Selected ^= 1;
  // With 3 marked, number 5 clears 3 and sets 5. Number 5 again is toggled only by the step above,
  // leaving its byte 0 and selected 0; a second toggle here would put the mark back.
  if (number != selected) item->Selected ^= 1;
  selected = item->Selected ? number : 0;
  return true;
}

}  // namespace

void SetGeometryViewPort(ViewPort* port) { geometry_view_port = port; }
ViewPort* GeometryViewPort() { return geometry_view_port; }

bool MarkEdge(Edge_List& edges, std::int32_t number, std::int32_t& selected) {
  return MoveMark(edges, number, selected);
}

bool MarkVertex(Vertex_List& vertices, std::int32_t number, std::int32_t& selected) {
  return MoveMark(vertices, number, selected);
}

void RegisterViewPortCommands() {
  DeclareCommand("S,NUM,TYPE=EDGE;REM Выбирает ребро или точку с указнным индексом");
  RegisterCommandProc("S", Cmd_S);
}

int Cmd_S(tCommandParametersList& parameters, int& flags, std::string& message, std::string&, int, std::string&) {
  const std::string& type = parameters.Value("TYPE");
  const bool edge_mode = type == "EDGE";
  if (!edge_mode && type != "KP") throw BadParameterValue(parameters, "TYPE", "EDGE or KP");
  const std::unique_ptr<ViewDocument> document = CurrentDocumentView();
  if (document == nullptr) {
    message = kBadParameterMessage;
    return kCommandFailed;
  }
  const int count = edge_mode ? document->Edges().Count() : document->Vertices().Count();
  const auto bad_number = [&] {
    return BadParameterValue(parameters, "NUM",
                             std::string(edge_mode ? "an edge" : "a key point") + " 1.." + std::to_string(count - 1));
  };
  const std::optional<long long> number = ParseInteger(parameters.Value("NUM"));
  // The upper bound is tested on the wide value, because the cast to 32 bits below could turn a
  // huge number into a valid index.
  if (!number || *number < 1 || *number > INT32_MAX) throw bad_number();

  ViewPort* port = geometry_view_port;
  // A reference, so that the move writes straight into the view's field or the module's own
  // variable.
  std::int32_t& selected = edge_mode ? (port != nullptr ? port->SelectedEdge : own_selected_edge)
                                     : (port != nullptr ? port->SelectedVertex : own_selected_vertex);
  const auto n = static_cast<std::int32_t>(*number);
  const bool marked = edge_mode ? MarkEdge(document->Edges(), n, selected)
                                : MarkVertex(document->Vertices(), n, selected);
  if (!marked) throw bad_number();
  flags = kRefreshGeometry;
  return kCommandDone;
}

}  // namespace morvis
