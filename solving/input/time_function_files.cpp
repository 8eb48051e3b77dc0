/*
 * Builds the text of eight time-function files from the edge conditions and writes them one by
 * one. A table pairs each file with a condition group and a coefficient, and
 * TimeFunctionCoefficientText turns that pair into lines. The numbers kept with a condition are
 * not values but keys into the document's coefficient records, which CoefficientValue resolves for
 * one interval. A key that cannot be resolved travels up as a SolverInputRefusal and gains the
 * edge, condition and coefficient on the way.
 */
#include "solving/input/time_function_files.h"

#include "kernel/document/project/object_2d.h"
#include "kernel/exchange/input_file.h"
#include "kernel/exchange/input_numbers.h"
#include "kernel/exchange/solver_input_error.h"
#include "solving/input/condition_numbers.h"

namespace morvis {
namespace {

using namespace input_numbers;

// Indexed by condition number, the same as the bit position in the condition mask; used in refusal
// messages.
const char* const kConditionNames[kEdgeConditionCount] = {"Un", "Ut", "Phi", "SigmaN", "SigmaT", "Dn"};
const char* const kCoefficientNames[4] = {"A", "B", "W", "F"};

}  // namespace

// Any value other than 0, 1 or 2 selects F.
std::int32_t CoefficientNumber(const ConditionFunction& function, int coefficient) {
  switch (coefficient) {
    case 0: return function.A;
    case 1: return function.B;
    case 2: return function.W;
    default: return function.F;
  }
}

long double CoefficientValue(const Object_2D& document, std::int32_t number, int interval) {
  const CoeffData* record = document.Coefficients ? document.Coefficients->FindByNumber(number) : nullptr;
  if (!record) throw SolverInputRefusal("нет коэффициента функции времени с номером " + std::to_string(number));
  // The interval counts from 0 here and from 1 in the message: a record with 3 values refuses
  // index 3 as interval 4.
  if (interval >= record->Values.Count())
    throw SolverInputRefusal("у коэффициента функции времени " + std::to_string(number) +
                             " нет значения для интервала " + std::to_string(interval + 1));
  return record->Values.GetItem(interval);
}

std::string TimeFunctionCoefficientText(const Object_2D& document, bool load_group, int coefficient) {
  const int first = load_group ? 3 : 0;
  InputText out;
  // Intervals form the outer loop, so all lines of one interval stand together: 3 set conditions
  // over 2 intervals give 6 lines, the first 3 for the first interval.
  for (int i = 0; i < document.TimeIntervalCount(); ++i)
    for (int k = 1; k < document.Edges.Count(); ++k) {
      const EdgeData* edge = document.Edges.GetItem(k);
      if (!edge) continue;
      const std::uint8_t mask = CurrentConditionMask(edge->Conditions);
      for (int c = first; c < first + 3; ++c) {
        // With mask 9 (bits 0 and 3) the edge gives a Un line to the displacement files and a
        // SigmaN line to the load files.
        if (!((mask >> c) & 1u)) continue;
        const std::int32_t number = CoefficientNumber(edge->Conditions.Functions[static_cast<size_t>(c)], coefficient);
        try {
          out.Line(R(CoefficientValue(document, number, i)));
        } catch (const SolverInputRefusal& e) {
          throw SolverInputRefusal("ребро " + std::to_string(k) + ", условие " + kConditionNames[c] +
                                   ", коэффициент " + kCoefficientNames[coefficient] + ": " + e.what());
        }
      }
    }
  return out.text();
}

void WriteTimeFunctionCoefficients(Object_2D& document) {
  // Changes the stored masks, which is why the document is not const here.
  UpdateConditionMasks(document);
  struct File {
    const char* name;
    const char* error;
    bool load_group;
    int coefficient;
  } files[] = {{"Au.txt", "Error writing AU.TXT", false, 0}, {"Bu.txt", "Error writing BU.TXT", false, 1},
               {"Wu.txt", "Error writing WU.TXT", false, 2}, {"Fu.txt", "Error writing FU.TXT", false, 3},
               {"AF.txt", "Error writing AF.TXT", true, 0},  {"BF.txt", "Error writing BF.TXT", true, 1},
               {"WF.txt", "Error writing WF.TXT", true, 2},  {"FF.txt", "Error writing FF.TXT", true, 3}};
  for (const File& f : files)
    WriteInputFile(f.name, f.error,
                   [&] { return TimeFunctionCoefficientText(document, f.load_group, f.coefficient); });
}

}  // namespace morvis
