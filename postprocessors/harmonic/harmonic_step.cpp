/*
 * Finds the step file of a harmonic run that the postprocessor works on, and reads its frequency
 * and node amplitudes. The choice is made by text: deform.txt is compared with the node lines of
 * each numbered step in turn, and without deform.txt step 1 is taken. The numbers are read by a
 * separate call, given the path the search returned.
 */
#include "postprocessors/harmonic/harmonic_step.h"

#include <fstream>
#include <optional>
#include <vector>

#include "platform/case_path.h"
#include "platform/exchange_numbers.h"
#include "postprocessors/field/deform_file.h"
#include "solvers/common/exchange/record_file.h"
#include "solvers/common/exchange/solver_error.h"

namespace morvis::harmonic {
namespace {

namespace fs = std::filesystem;
using solvers::SolverInputError;

constexpr const char* kDeformName = "deform.txt";

// A line of blanks only becomes empty, because a search that finds nothing erases from position 0.
std::string TrimmedRight(std::string line) {
  const size_t end = line.find_last_not_of(" \t\r");
  line.erase(end == std::string::npos ? 0 : end + 1);
  return line;
}

// A file's lines without their line ends and trailing blanks, the blank lines
// at the end dropped.
std::vector<std::string> ComparableLines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SolverInputError(path.filename().string() + " cannot be opened");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(TrimmedRight(std::move(line)));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// Empty when no regular file is found under the name; two spellings are an input error, since
// either could be meant.
std::optional<fs::path> ExistingFile(const fs::path& folder, const std::string& name) {
  try {
    std::optional<fs::path> path = FindPathNoCase(folder / name);
    if (path && fs::is_regular_file(*path)) return path;
    return std::nullopt;
  } catch (const AmbiguousPathError&) {
    throw SolverInputError(name + " exists in two spellings; remove one of them");
  }
}

// The frequency line of a step file (the line after a wide-layout mark), and
// whether its node lines are `deform` exactly; stops at the first difference.
struct StepMatch {
  bool matches = false;
  std::string frequency_line;
};

StepMatch CompareWithDeform(const fs::path& step, const std::vector<std::string>& deform) {
  std::ifstream in(step, std::ios::binary);
  if (!in) throw SolverInputError(step.filename().string() + " cannot be opened");
  StepMatch match;
  std::string line;
  // An empty file, or one with the mark alone, has no frequency line and counts as no match.
  if (!std::getline(in, line)) return match;
  if (IsWideIntegersMark(TrimmedRight(line)) && !std::getline(in, line)) return match;
  match.frequency_line = TrimmedRight(line);
  size_t k = 0;
  while (std::getline(in, line)) {
    line = TrimmedRight(std::move(line));
    // Once the deform lines are used up, blank lines are let through, as ComparableLines dropped
    // those at its end.
    if (k < deform.size()) {
      if (line != deform[k]) return match;
      ++k;
    } else if (!line.empty()) {
      return match;  // the step file goes on past deform.txt
    }
  }
  // A step file that ends early fails here: 5 equal lines against 8 in deform leave k at 5.
  match.matches = k == deform.size();
  return match;
}

}  // namespace

ChosenStep FindChosenStep(const fs::path& folder) {
  const std::optional<fs::path> deform_path = ExistingFile(folder, kDeformName);
  if (!deform_path) {
    const std::optional<fs::path> first = ExistingFile(folder, HarmonicStepFileName(1));
    if (!first)
      throw SolverInputError("Input file " + HarmonicStepFileName(1) + " is missing: no step of a harmonic run");
    return {*first, 1};
  }
  const std::vector<std::string> deform = ComparableLines(*deform_path);
  std::optional<ChosenStep> chosen;
  std::string chosen_frequency;
  int step = 1;
  // Step numbers must run without a gap: with files 1, 2 and 4 the loop stops at 3 and step 4 is
  // not considered.
  for (;; ++step) {
    const std::optional<fs::path> file = ExistingFile(folder, HarmonicStepFileName(step));
    if (!file) break;
    const StepMatch match = CompareWithDeform(*file, deform);
    if (!match.matches) continue;
    // The search goes on after a match. A later match with the same frequency text leaves the
    // first one chosen; another frequency would leave OMEGA undecided, so it is an error.
    if (!chosen) {
      chosen = ChosenStep{*file, step};
      chosen_frequency = match.frequency_line;
    } else if (match.frequency_line != chosen_frequency) {
      throw SolverInputError(std::string(kDeformName) + ": steps " + std::to_string(chosen->step) + " and " +
                             std::to_string(step) + " of different frequencies both hold these node lines");
    }
  }
  if (chosen) return *chosen;
  // Here step is the first number without a file, so 1 means there was none, and otherwise step -
  // 1 is the last one compared.
  if (step == 1)
    throw SolverInputError("Input file " + HarmonicStepFileName(1) + " is missing: no step of a harmonic run");
  throw SolverInputError(std::string(kDeformName) + ": none of the step files " + HarmonicStepFileName(1) + ".." +
                         HarmonicStepFileName(step - 1) + " holds these node lines, so its frequency is unknown");
}

StepSolution ReadStepFile(const fs::path& file, int NFULL) {
  solvers::RecordReader in(file.parent_path(), file.filename().string());
  StepSolution s;
  s.U = solvers::Table2<Complex>(NFULL, 4, Complex{});
  // Tells a node without a line from one whose amplitudes are truly zero, since U holds zero for
  // both.
  s.given.assign(static_cast<size_t>(NFULL), 0);
  s.frequency = in.ReadReals(solvers::FortranFormat("(E21.14)"), 1)[0];
  while (!in.AtEnd()) {
    const std::string_view line = in.NextLine();
    if (field::IsBlankLine(line)) continue;
    const field::StepNodeLine node = field::ParseStepNodeLine(in, line, 8);
    if (node.node < 1 || node.node > NFULL)
      in.Fail("node " + std::to_string(node.node) + " is not a node of DATA21.TXT (1.." + std::to_string(NFULL) + ")");
    const int n = static_cast<int>(node.node);
    char& given = OneBased(s.given, n);
    if (given) in.Fail("node " + std::to_string(n) + " has a second line");
    given = 1;
    // Real and imaginary parts alternate: j = 1 takes values 0 and 1, j = 4 takes values 6 and 7.
    for (int j = 1; j <= 4; ++j) s.U(n, j) = Complex(node.values[2 * j - 2], node.values[2 * j - 1]);
  }
  return s;
}

}  // namespace morvis::harmonic
