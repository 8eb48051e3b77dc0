#include "postprocessors/field/deform_file.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "solvers/common/exchange/record_file.h"

namespace morvis::field {
namespace {

using solvers::FortranFormat;
using solvers::RecordReader;

std::vector<std::string_view> FreeFormWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  const auto separator = [](char c) { return c == ' ' || c == '\t' || c == ','; };
  while (i < line.size()) {
    while (i < line.size() && separator(line[i])) ++i;
    const size_t start = i;
    while (i < line.size() && !separator(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

void CheckNodeNumber(const RecordReader& in, long long node, int expected) {
  if (node != expected)
    in.Fail("node " + std::to_string(node) + " where node " + std::to_string(expected) +
            " was expected (one line per node, in order)");
}

// Node number, then u, v, potential; the first mode is taken, and the lines
// after it must be whole modes (a modal run writes them all, one after the
// other), so that a line repeated or left out is not passed over there.
void ReadFourColumn(RecordReader& in, int NN, solvers::Table2<double>& solution) {
  static const FortranFormat kLine("(I5,1X,E21.14,1X,E21.14,1X,E21.14)");
  for (int k = 1; k <= NN; ++k) {
    const std::vector<solvers::FortranValue> v = in.ReadValues(kLine, 4);
    CheckNodeNumber(in, std::get<long long>(v[0].value()), k);
    for (int j = 1; j <= 3; ++j) solution(k, j) = std::get<double>(v[static_cast<size_t>(j)].value());
  }
  if (NN <= 0) return in.ExpectEnd("nodes");
  const size_t further = in.RecordsLeft();
  for (size_t i = 0; i < further; ++i) {
    const int k = static_cast<int>(i % static_cast<size_t>(NN)) + 1;
    CheckNodeNumber(in, std::get<long long>(in.ReadValues(kLine, 4)[0].value()), k);
  }
  if (const size_t part = further % static_cast<size_t>(NN); part != 0)
    in.Fail("the last mode ends after " + std::to_string(part) + " of its " + std::to_string(NN) + " node lines");
}

// Node number, then Re u, Im u, Re v, Im v, Re potential, Im potential, ...;
// blank lines are passed over as a free-form read passes them.
void ReadSevenValue(RecordReader& in, int NN, solvers::Table2<double>& solution) {
  for (int k = 1; k <= NN; ++k) {
    std::string_view line;
    do {
      line = in.NextLine();
    } while (IsBlankLine(line));
    const StepNodeLine node = ParseStepNodeLine(in, line, 6);
    CheckNodeNumber(in, node.node, k);
    for (int j = 1; j <= 3; ++j) solution(k, j) = node.values[2 * j - 2];  // the real parts
  }
  in.ExpectEnd("nodes");
}

}  // namespace

bool IsBlankLine(std::string_view line) { return FreeFormWords(line).empty(); }

StepNodeLine ParseStepNodeLine(const RecordReader& in, std::string_view line, int count) {
  const std::vector<std::string_view> words = FreeFormWords(line);
  if (static_cast<int>(words.size()) < count + 1)
    in.Fail(std::to_string(words.size()) + " numbers where the node number and " + std::to_string(count) +
            " values were expected");
  // The record is the node and the eight parts, whatever a reader takes of
  // it: none more, and each a number.
  constexpr size_t kRecord = 1 + std::extent_v<decltype(StepNodeLine::values)>;
  if (words.size() > kRecord)
    in.Fail("the line holds more than the " + std::to_string(kRecord) + " values of its record ('" +
            std::string(words[kRecord]) + "' follows them)");
  for (size_t j = static_cast<size_t>(count) + 1; j < words.size(); ++j)
    if (!solvers::ParseFortranReal(words[j]))
      in.Fail("value " + std::to_string(j) + " ('" + std::string(words[j]) + "') is not a real number");
  const std::optional<long long> node = solvers::ParseFortranInteger(words[0]);
  if (!node) in.Fail("the node number '" + std::string(words[0]) + "' is not an integer");
  StepNodeLine parsed;
  parsed.node = *node;
  for (int j = 1; j <= count; ++j) {
    const std::optional<double> x = solvers::ParseFortranReal(words[static_cast<size_t>(j)]);
    if (!x)
      in.Fail("value " + std::to_string(j) + " ('" + std::string(words[static_cast<size_t>(j)]) +
              "') is not a real number");
    parsed.values[j - 1] = *x;
  }
  return parsed;
}

solvers::Table2<double> ReadDeformFile(const std::filesystem::path& folder, DeformLayout layout, int NN) {
  RecordReader in(folder, "DEFORM.TXT");
  solvers::Table2<double> solution(NN, 3, 0.0);
  if (layout == DeformLayout::kFourColumn)
    ReadFourColumn(in, NN, solution);
  else
    ReadSevenValue(in, NN, solution);
  return solution;
}

}  // namespace morvis::field
