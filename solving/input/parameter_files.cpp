/*
 * Formats the solver parameters, one value to a line, and writes them to two files. The text
 * builders take the record as an argument and touch no files, while the write functions pass them
 * the current SolverParameters().
 */
#include "solving/input/parameter_files.h"

#include "kernel/exchange/input_file.h"
#include "kernel/exchange/solver_input_error.h"
#include "kernel/global/internal_error.h"
#include "platform/exchange_numbers.h"

namespace morvis {
namespace {

constexpr const char* kLineEnd = "\r\n";

}  // namespace

// Omega goes out as stored, without the 2π factor that Data19Text applies to its frequencies.
std::string Data1Text(const SolverParametersRecord& p) {
  std::string text;
  text += std::to_string(p.TaskType) + kLineEnd;
  text += std::to_string(p.Scheme) + kLineEnd;
  text += FormatSolverReal(p.Omega) + kLineEnd;
  text += FormatSolverReal(p.Omega) + kLineEnd;
  return text;
}

std::string Data19Text(const SolverParametersRecord& p) {
  std::string text;
  text += IntToStrRight(p.EigenTaskType) + kLineEnd;
  text += IntToStrRight(p.EquNum) + kLineEnd;
  text += IntToStrRight(p.MaxEigenNum) + kLineEnd;
  text += IntToStrRight(p.MaxIterNum) + kLineEnd;
  text += FormatSolverReal(p.Nev) + kLineEnd;
  // The product is formed in long double before it is formatted: a Shear of 50 is written as about
  // 314.159.
  text += FormatSolverReal(p.Shear * kTwoPi) + kLineEnd;
  text += IntToStrRight(p.EigenNum) + kLineEnd;
  text += IntToStrRight(p.NeedVector ? 1 : 0) + kLineEnd;
  text += IntToStrRight(p.EigenScheme) + kLineEnd;
  text += FormatSolverReal(p.W1 * kTwoPi) + kLineEnd;
  text += FormatSolverReal(p.W2 * kTwoPi) + kLineEnd;
  return text;
}

void WriteData1() {
  try {
    WriteInputFile("DATA1.txt", "Error writing DATA1.TXT", [] { return Data1Text(SolverParameters()); });
  } catch (const SolverInputFileError& e) {
    if (!e.reason().empty()) throw;  // a refused value keeps its reason
    // Getting here means the error carried no reason, so the check always fails and replaces it
    // with an internal error.
    MORVIS_CHECK(false, "Error writing DATA1.TXT");
  }
}

void WriteData19() {
  WriteInputFile("DATA19.TXT", "Error writing DATA19.TXT", [] { return Data19Text(SolverParameters()); });
}

}  // namespace morvis
