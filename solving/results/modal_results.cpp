#include "solving/results/modal_results.h"

#include <fstream>

#include "kernel/tasks/solvers_folder.h"
#include "platform/case_path.h"
#include "platform/number_text.h"
#include "platform/text_case.h"
#include "solving/results/result_file_error.h"
#include "solving/results/result_text.h"

namespace morvis {
namespace fs = std::filesystem;
namespace {

std::string ModalAccessMessage(const fs::path& file, const std::string& detail) {
  std::string message = "MORVIS postprocessor:  Ошибка доступа к " + file.string();
  if (!detail.empty()) message += " (" + detail + ")";
  return message;
}

bool IsBlankLine(const std::string& line) { return Trim(line).empty(); }

}  // namespace

int SplitModesFile(std::size_t node_count, int& modes, std::string& message) {
  modes = 0;
  const fs::path source = SolversFolderPath() / "deformf.txt";
  std::vector<std::string> lines;
  try {
    lines = ResultFileLines(source);
  } catch (const std::exception&) {
    message = ModalAccessMessage(source, "");
    return 2;
  }
  std::size_t next = 0;
  for (int mode = 1;; ++mode) {
    // Trailing blank lines are no further mode.
    while (next < lines.size() && IsBlankLine(lines[next])) ++next;
    if (next >= lines.size()) return 0;
    std::vector<long double> count_value;
    const std::size_t count_line = next + 1;
    if (!SplitResultNumbers(lines[next], 1, count_value) || count_value[0] < 0 ||
        count_value[0] != static_cast<long double>(static_cast<long long>(count_value[0]))) {
      message = ModalAccessMessage(source, "line " + std::to_string(count_line) + ": node count expected");
      return 2;
    }
    const auto count = static_cast<std::size_t>(count_value[0]);
    // Every mode is a shape of this mesh: another count is another mesh's.
    if (count != node_count) {
      message = ModalAccessMessage(source, "line " + std::to_string(count_line) + ": mode " + std::to_string(mode) +
                                               " has " + std::to_string(count) + " nodes, the mesh " +
                                               std::to_string(node_count));
      return 2;
    }
    ++next;
    if (lines.size() - next < count) {
      message = ModalAccessMessage(source, "line " + std::to_string(count_line) + ": mode " + std::to_string(mode) +
                                               " ends early");
      return 2;
    }
    const fs::path target = SolversFolderPath() / ("deform." + std::to_string(mode));
    std::string text;
    for (std::size_t k = 0; k < count; ++k) text += lines[next + k] + "\r\n";
    bool written = false;
    try {
      written = WriteFileNoCase(target, text);
    } catch (const std::exception&) {
    }
    if (!written) {
      message = ModalAccessMessage(target, "");
      return 2;
    }
    next += count;
    modes = mode;
  }
}

std::vector<EigenFrequencyLine> ReadEigenFrequencies(std::size_t mode_count) {
  const fs::path path = SolversFolderPath() / "data1000.txt";
  const std::vector<std::string> lines = ResultFileLines(path);
  std::vector<EigenFrequencyLine> result;
  std::size_t last = lines.size();  // blank lines at the end are no frequency
  while (last > 0 && IsBlankLine(lines[last - 1])) --last;
  // A run asked for no eigenvectors writes frequencies alone; otherwise each
  // has its mode, and a frequency more or less is another run's.
  const std::string modes = "deformf.txt holds " + std::to_string(mode_count) + " modes";
  if (mode_count > 0 && last < mode_count) ThrowResultLineError(path, last + 1, "missing (" + modes + ")");
  if (mode_count > 0 && last > mode_count)
    ThrowResultLineError(path, mode_count + 1, "more frequencies than modes (" + modes + ")");
  for (std::size_t i = 0; i < last; ++i) {
    std::string text = AsciiUpper(Trim(lines[i]));
    const std::size_t d = text.find('D');
    if (d != std::string::npos) text[d] = 'E';  // Fortran double-precision exponent
    const std::optional<long double> value = ParseReal(text);
    if (!value) ThrowResultLineError(path, i + 1, "not a frequency");
    result.push_back({static_cast<double>(*value), text});
  }
  return result;
}

}  // namespace morvis
