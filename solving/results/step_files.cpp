#include "solving/results/step_files.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "kernel/document/project/object_2d.h"
#include "kernel/tasks/solvers_folder.h"
#include "platform/case_path.h"
#include "platform/exchange_numbers.h"
#include "solving/results/result_file_error.h"
#include "solving/results/result_text.h"

namespace morvis {
namespace fs = std::filesystem;
namespace {

std::optional<fs::path> ExistingStepFile(const fs::path& path) {
  try {
    return FindPathNoCase(path);
  } catch (const AmbiguousPathError&) {
    // Two case-variants of one step: which is meant cannot be told.
    throw ResultFileError("Error reading file: " + path.string() + ": two files of this name in different case");
  }
}

// The four-column DEFORM.TXT layout the field post-processors read, the
// node number in `width` columns (5, or the wide layout's).
std::string DeformLine(long double node, long double a, long double b, long double c, int width) {
  return IntToStrRight(static_cast<long long>(node), width) + " " + FormatSolverReal(a) + " " + FormatSolverReal(b) +
         " " + FormatSolverReal(c) + "\r\n";
}

// deform.txt written beside itself ("deform.txt.part") line by line and put
// in place only once complete: a failed write never leaves half a file
// under its name, and no copy of the whole text is held.
class DeformReplacement {
 public:
  DeformReplacement() {
    try {
      final_ = PathForWrite(SolversFolderPath() / "deform.txt");
    } catch (const AmbiguousPathError&) {
      return;
    }
    part_ = final_.string() + ".part";
    out_.open(part_, std::ios::binary | std::ios::trunc);
  }
  ~DeformReplacement() {
    if (committed_ || part_.empty()) return;
    out_.close();
    std::error_code ignored;
    fs::remove(part_, ignored);
  }
  DeformReplacement(const DeformReplacement&) = delete;
  DeformReplacement& operator=(const DeformReplacement&) = delete;

  void Write(std::string_view text) { out_.write(text.data(), static_cast<std::streamsize>(text.size())); }

  /// Puts the new deform.txt in place; false, the old one as it was, when
  /// it could not be written whole.
  bool Commit() {
    if (part_.empty() || !out_.is_open() || !out_.flush()) return false;
    out_.close();
    std::error_code error;
    fs::rename(part_, final_, error);
    committed_ = !error;
    return committed_;
  }

 private:
  fs::path final_, part_;
  std::ofstream out_;
  bool committed_ = false;
};

[[noreturn]] void ThrowDeformNotWritten() {
  throw ResultFileError("Ошибка доступа к файлу \n" + (SolversFolderPath() / "deform.txt").string());
}

// What a step file's first line must hold.
const char* StepValueExpected(StepKind kind) {
  return kind == StepKind::Frequency ? "frequency expected" : "time expected";
}

}  // namespace

std::string StepFilePath(int step, StepKind kind) {
  return (SolversFolderPath() / (IntToStr8(step) + (kind == StepKind::Frequency ? ".eg" : ".tm"))).string();
}

std::vector<fs::path> ListStepFiles(StepKind kind, std::string_view stem) {
  // Every file named as step n ("00000001.eg" in any case), from step 1 to
  // the first missing one: the names sort by their numbers, and the names of
  // one step lie side by side.
  std::vector<fs::path> files;
  const std::string pattern = "????????" + std::string(stem) + (kind == StepKind::Frequency ? ".eg" : ".tm");
  for (const fs::path& path : ListMatchingNoCase(SolversFolderPath(), pattern)) {
    const std::string name = path.filename().string();
    int step = 0;
    for (std::size_t i = 0; i < 8 && step >= 0; ++i)
      step = name[i] >= '0' && name[i] <= '9' ? step * 10 + (name[i] - '0') : -1;
    if (step <= 0) continue;
    if (step == static_cast<int>(files.size()))
      throw ResultFileError("Error reading file: " + path.string() + ": two files of this name in different case");
    if (step != static_cast<int>(files.size()) + 1) break;
    files.push_back(path);
  }
  return files;
}

int CountStepFiles(StepKind kind) { return static_cast<int>(ListStepFiles(kind).size()); }

long double ReadStepValue(const fs::path& path, StepKind kind) {
  ResultLineReader lines(path, 4096);  // the first line is short: the file's first page
  std::string_view line;
  long double value = 0;
  if (!lines.Next(line) || !SplitResultNumbers(line, 1, &value)) ThrowResultLineError(path, 1, StepValueExpected(kind));
  return value;
}

StepNodeLine ReadStepNodeLine(const fs::path& path, StepKind kind, std::size_t node, std::size_t per_line) {
  StepNodeLine read;
  read.numbers.resize(std::max<std::size_t>(per_line, 1));
  const auto expected = [&] { return "expected a node number and " + std::to_string(per_line - 1) + " values"; };
  const auto is_node = [&](std::string_view line, std::size_t at) {
    if (!SplitResultNumbers(line, per_line, read.numbers.data())) ThrowResultLineError(path, at, expected());
    return read.numbers[0] == static_cast<long double>(node);
  };
  {
    // The solvers write node n on line n + 1: read up to it and no further.
    ResultLineReader lines(path);
    std::string_view line;
    if (!lines.Next(line) || !SplitResultNumbers(line, 1, &read.value))
      ThrowResultLineError(path, 1, StepValueExpected(kind));
    bool there = true;
    for (std::size_t k = 1; k <= node && there; ++k) there = lines.Next(line);
    if (there && !IsBlankResultLine(line) && is_node(line, node + 1)) return read;
  }
  // Node lines in another order, as the result view takes them too: the
  // line that names the node, wherever it is.
  ResultLineReader lines(path);
  std::string_view line;
  lines.Next(line);
  while (lines.Next(line))
    if (!IsBlankResultLine(line) && is_node(line, lines.LinesRead())) return read;
  throw StepNodeMissing("Error reading file: " + path.string() + ": no line of node " + std::to_string(node));
}

namespace {

// Reads the step file through once and checks every line: the first holds
// the frequency or time; then one node line per mesh node, each naming a
// node of the mesh once, then nothing but blank lines. Returns the frequency
// or time; ResultFileError naming the first line that is not so.
long double CheckStepFile(const fs::path& path, StepKind kind, std::size_t per_line, std::size_t node_count) {
  ResultLineReader lines(path);
  std::string_view line;
  long double numbers[9];
  if (!lines.Next(line) || !SplitResultNumbers(line, 1, numbers))
    ThrowResultLineError(path, 1, StepValueExpected(kind));
  const long double value = numbers[0];
  std::vector<bool> seen(node_count + 1, false);
  std::size_t node_lines = 0, blank_since = 0;
  while (lines.Next(line)) {
    const std::size_t number = lines.LinesRead();
    if (IsBlankResultLine(line)) {
      if (blank_since == 0) blank_since = number;
      continue;
    }
    // A blank line between node lines is a node line without its values.
    const std::size_t at = blank_since != 0 ? blank_since : number;
    blank_since = 0;
    node_lines = number - 1;
    if (at - 1 > node_count) continue;  // past the mesh's nodes: the count is said below
    if (at != number || !SplitResultNumbers(line, per_line, numbers))
      ThrowResultLineError(path, at, "expected a node number and " + std::to_string(per_line - 1) + " values");
    const long double node = numbers[0];
    if (node < 1 || node > static_cast<long double>(node_count) || node != std::floor(node))
      ThrowResultLineError(path, number, "no node of the mesh (it has " + std::to_string(node_count) + " nodes)");
    const auto k = static_cast<std::size_t>(node);
    if (seen[k]) ThrowResultLineError(path, number, "node " + std::to_string(k) + " a second time");
    seen[k] = true;
  }
  CheckNodeLineCount(path, 2, node_lines, node_count);
  return value;
}

// Node line `a` of a step file into its vertex: frequency steps hold the
// node, then the real and imaginary parts of u, v, phi, psi; time steps the
// node, u, v, phi, psi.
void StoreStepValues(const long double* a, bool complex, Object_2D& document) {
  VertexData* vertex = document.MeshVertices.GetItem(static_cast<int>(a[0]));
  if (vertex == nullptr) return;
  auto& r = vertex->Results;
  if (complex) {
    r[0] = a[1];  // u, imu
    r[4] = a[2];
    r[1] = a[3];  // v, imv
    r[5] = a[4];
    r[2] = a[5];  // phi, imphi
    r[6] = a[6];
    r[3] = a[7];  // psi, impsi
    r[7] = a[8];
    r[8] = std::sqrt(a[1] * a[1] + a[3] * a[3]);
  } else {
    r[0] = a[1];
    r[1] = a[2];
    r[2] = a[3];
    r[3] = a[4];
    r[8] = std::sqrt(a[1] * a[1] + a[2] * a[2]);
  }
}

}  // namespace

// Two reads through the file, each in pieces of a megabyte: the first checks
// every line, the second writes deform.txt and the vertices. Nothing of the
// file is held whole: a step of 10^5 unknowns is some 18 MB, and memory this
// process has not used before is slow to come by.
bool LoadStepFile(int step, StepKind kind, Object_2D& document, long double& value) {
  const fs::path path = StepFilePath(step, kind);
  if (!ExistingStepFile(path)) return false;
  const bool complex = kind == StepKind::Frequency;
  const std::size_t per_line = complex ? 9 : 5;
  const auto node_count = static_cast<std::size_t>(std::max(document.MeshVertices.Count() - 1, 0));
  const long double step_value = CheckStepFile(path, kind, per_line, node_count);

  DeformReplacement deform;
  // Every node of the mesh once: the numbers run 1 .. node_count.
  const int width = IntegerFieldWidth(0, static_cast<long long>(node_count));
  if (width != 5) deform.Write(std::string(kWideIntegersMark) + "\r\n");
  ResultLineReader lines(path);
  std::string_view line;
  long double a[9];
  lines.Next(line);  // the frequency or time
  for (std::size_t k = 1; k <= node_count; ++k) {
    // Checked above; changed since, it is refused all the same.
    if (!lines.Next(line) || !SplitResultNumbers(line, per_line, a))
      ThrowResultLineError(path, k + 1, "changed while it was read");
    deform.Write(complex ? DeformLine(a[0], a[1], a[3], a[5], width) : DeformLine(a[0], a[1], a[2], a[3], width));
    StoreStepValues(a, complex, document);
  }
  if (!deform.Commit()) ThrowDeformNotWritten();
  value = step_value;
  return true;
}

namespace {

// Replaces deform.txt by the lines of `file` from line `first` + 1 on,
// trailing blank lines left out; false, and deform.txt untouched, when the
// file is missing or cannot be read. A file of another node count than the
// mesh's is another mesh's: ResultFileError naming the line.
bool CopyLinesToDeform(const fs::path& file, std::size_t first, std::size_t node_count) {
  try {
    if (!ExistingStepFile(file)) return false;
  } catch (const ResultFileError&) {
    return false;
  }
  DeformReplacement deform;
  std::size_t node_lines = 0;
  try {
    ResultLineReader lines(file);
    std::string_view line;
    std::string pending;  // blank lines are copied only when a line follows them
    while (lines.Next(line)) {
      if (lines.LinesRead() <= first) continue;
      pending.append(line).append("\r\n");
      if (IsBlankResultLine(line)) continue;
      deform.Write(pending);
      pending.clear();
      node_lines = lines.LinesRead() - first;
    }
  } catch (const ResultFileError&) {
    return false;
  }
  CheckNodeLineCount(file, first + 1, node_lines, node_count);
  return deform.Commit();
}

}  // namespace

// A step file's first line is its frequency; the node lines follow.
bool CopyStepToDeform(int step, std::size_t node_count) {
  return CopyLinesToDeform(StepFilePath(step, StepKind::Frequency), 1, node_count);
}

bool CopyModeToDeform(int mode, std::size_t node_count) {
  return CopyLinesToDeform(SolversFolderPath() / ("deform." + std::to_string(mode)), 0, node_count);
}

}  // namespace morvis
