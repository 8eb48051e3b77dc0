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

}  // namespace

// Read through once, a mode at a time: the modes of a large model are never
// held together (twenty modes of 10^5 nodes are some 150 MB of text).
int SplitModesFile(std::size_t node_count, int& modes, std::string& message) {
  modes = 0;
  const fs::path source = SolversFolderPath() / "deformf.txt";
  try {
    ResultLineReader lines(source);
    std::string_view line;
    std::string text;  // one mode's lines, its room kept for the next
    for (int mode = 1;; ++mode) {
      // Blank lines before a count line (or at the end) are no mode.
      bool more = false;
      while (!more && lines.Next(line)) more = !IsBlankResultLine(line);
      if (!more) return 0;
      const std::size_t count_line = lines.LinesRead();
      long double count_value = 0;
      if (!SplitResultNumbers(line, 1, &count_value) || count_value < 0 ||
          count_value != static_cast<long double>(static_cast<long long>(count_value))) {
        message = ModalAccessMessage(source, "line " + std::to_string(count_line) + ": node count expected");
        return 2;
      }
      const auto count = static_cast<std::size_t>(count_value);
      // Every mode is a shape of this mesh: another count is another mesh's.
      if (count != node_count) {
        message = ModalAccessMessage(source, "line " + std::to_string(count_line) + ": mode " + std::to_string(mode) +
                                                 " has " + std::to_string(count) + " nodes, the mesh " +
                                                 std::to_string(node_count));
        return 2;
      }
      text.clear();
      for (std::size_t k = 0; k < count; ++k) {
        if (!lines.Next(line)) {
          message = ModalAccessMessage(
              source, "line " + std::to_string(count_line) + ": mode " + std::to_string(mode) + " ends early");
          return 2;
        }
        text.append(line).append("\r\n");
      }
      const fs::path target = SolversFolderPath() / ("deform." + std::to_string(mode));
      bool written = false;
      try {
        written = WriteFileNoCase(target, text);
      } catch (const std::exception&) {
      }
      if (!written) {
        message = ModalAccessMessage(target, "");
        return 2;
      }
      modes = mode;
    }
  } catch (const std::exception&) {
    message = ModalAccessMessage(source, "");
    return 2;
  }
}

std::vector<EigenFrequencyLine> ReadEigenFrequencies(std::size_t mode_count) {
  const fs::path path = SolversFolderPath() / "data1000.txt";
  const std::vector<std::string> lines = ResultFileLines(path);
  std::vector<EigenFrequencyLine> result;
  std::size_t last = lines.size();  // blank lines at the end are no frequency
  while (last > 0 && IsBlankResultLine(lines[last - 1])) --last;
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
