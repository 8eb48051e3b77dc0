#include "solving/input/parameter_files.h"

#include "kernel/global/internal_error.h"
#include "platform/case_path.h"
#include "platform/exchange_numbers.h"
#include "solving/input/solver_input_error.h"

namespace morvis {
namespace {

constexpr const char* kLineEnd = "\r\n";

}  // namespace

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
  text += FormatSolverReal(p.Shear * kTwoPi) + kLineEnd;
  text += IntToStrRight(p.EigenNum) + kLineEnd;
  text += IntToStrRight(p.NeedVector ? 1 : 0) + kLineEnd;
  text += IntToStrRight(p.EigenScheme) + kLineEnd;
  text += FormatSolverReal(p.W1 * kTwoPi) + kLineEnd;
  text += FormatSolverReal(p.W2 * kTwoPi) + kLineEnd;
  return text;
}

void WriteData1() {
  bool written = false;
  try {
    written = WriteFileNoCase("DATA1.txt", Data1Text(SolverParameters()));
  } catch (const std::exception&) {
    written = false;  // a value the file cannot hold, or an ambiguous name
  }
  MORVIS_CHECK(written, "Error writing DATA1.TXT");
}

void WriteData19() {
  bool written = false;
  try {
    written = WriteFileNoCase("DATA19.TXT", Data19Text(SolverParameters()));
  } catch (const std::exception&) {
    written = false;
  }
  if (!written) throw SolverInputFileError("Error writing DATA19.TXT");
}

}  // namespace morvis
