// TRAC: the coefficients A, B, W, F of an edge condition's time function
// (A·t + B)·cos(2π·W·t + F) for one time interval. The condition is switched
// on; the coefficient records it lacks are made, holding zeros in the other
// intervals.
//
// Its inverse puts the condition's kind and the four values of the interval
// back. Records TRAC had to make stay (with zeros): no command removes a
// record, and a condition switched off does not read them.
#include <utility>

#include "kernel/command/execution/current_document.h"
#include "kernel/command/registry/command_parameters.h"
#include "kernel/command/registry/model_numbers.h"
#include "kernel/document/project/object_2d.h"
#include "platform/format_text.h"
#include "preprocessing/commands/command_support.h"
#include "preprocessing/commands/condition_words.h"
#include "preprocessing/commands/preprocessor_commands.h"

namespace morvis {
namespace {

// The coefficient members, in the order their records are made.
constexpr std::int32_t ConditionFunction::*kMembersInOrder[] = {&ConditionFunction::A, &ConditionFunction::B,
                                                                 &ConditionFunction::F, &ConditionFunction::W};

// The value of interval i of coefficient record `number`; 0 when there is none.
long double CoefficientValue(const TCoeffList* list, std::int32_t number, int i) {
  const CoeffData* record = list != nullptr && number != -1 ? list->FindByNumber(number) : nullptr;
  return record != nullptr && i < record->Values.Count() ? record->Values.GetItem(i) : 0;
}

}  // namespace

int Cmd_TRAC(tCommandParametersList& parameters, int&, std::string& message, std::string& undo, int, std::string&) {
  Object_2D* document = CurrentDocument;
  const int number = IntegerParameter(parameters, "NUMBER");
  if (number < 1 || number >= document->Edges.Count() || std::as_const(document->Edges).GetItem(number) == nullptr) {
    message = "Неверный индекс ребра";
    return kCommandFailed;
  }
  const int interval = IntegerParameter(parameters, "INTERVAL");
  const int intervals = document->TimeIntervalCount();
  if (interval < 0 || interval >= intervals) {
    message = "Неверный номер временного интервала";
    return kCommandFailed;
  }
  const std::string action = TextParameter(parameters, "ACTION");
  const auto word = FindTracWord(action);
  if (!word) {
    message = FormatText("Неверный параметр %s", {"ACTION"});
    return kCommandFailed;
  }
  const long double values[] = {ModelRealParameter(parameters, "A"), ModelRealParameter(parameters, "B"),
                                ModelRealParameter(parameters, "F"), ModelRealParameter(parameters, "W")};

  EdgeConditions copy = std::as_const(document->Edges).GetItem(number)->Conditions;
  ConditionFunction& function = copy.Functions[static_cast<size_t>(word->function)];
  const int old_kind = EdgeKind(copy, word->condition);
  const TCoeffList* list = document->Coefficients.get();
  const std::string n = std::to_string(number), i = std::to_string(interval);
  const std::string old_word = TracWordText(word->condition, old_kind);
  undo = "TRAC," + n + "," + i + "," + (old_word.empty() ? std::string(word->text) : old_word) +
         ",A=" + ExactNumberText(CoefficientValue(list, function.A, interval)) +
         ",B=" + ExactNumberText(CoefficientValue(list, function.B, interval)) +
         ",W=" + ExactNumberText(CoefficientValue(list, function.W, interval)) +
         ",F=" + ExactNumberText(CoefficientValue(list, function.F, interval));
  if (old_kind == 0) undo += "\r\nMV," + n + ",DELETE," + EdgeDeleteText(word->condition) + ",EDGE";

  SetEdgeKind(copy, word->condition, word->stamp ? 2 : 1);
  if (!document->Coefficients) document->Coefficients = std::make_unique<TCoeffList>();
  TCoeffList& coefficients = *document->Coefficients;
  for (size_t m = 0; m < 4; ++m) {
    std::int32_t& record_number = function.*kMembersInOrder[m];
    CoeffData* record = record_number == -1 ? nullptr : coefficients.FindByNumber(record_number);
    // A number naming no record (a damaged file) gets a record like a missing one.
    if (record == nullptr) {
      record = &coefficients.GetItem(coefficients.AddNew(intervals));
      record_number = record->Number;
    }
    if (record->Values.Count() < intervals) record->Values.SetCount(intervals);
    record->Values.GetItem(interval) = values[m];
  }
  document->Edges.GetItem(number)->Conditions = copy;
  return kCommandDone;
}

}  // namespace morvis
