#include "solving/results/step_files.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <system_error>

#include "kernel/document/object_2d.h"
#include "kernel/tasks/solvers_folder.h"
#include "platform/case_path.h"
#include "platform/exchange_numbers.h"
#include "platform/text_case.h"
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

// Replaces `target` only once the new contents are written in full, so a
// failed write never leaves a half file in place of a good one.
bool ReplaceFileWhole(const fs::path& target, const std::string& text) {
  fs::path final_path;
  try {
    final_path = PathForWrite(target);
  } catch (const AmbiguousPathError&) {
    return false;
  }
  const fs::path part = final_path.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      std::error_code ignored;
      fs::remove(part, ignored);
      return false;
    }
  }
  std::error_code error;
  fs::rename(part, final_path, error);
  if (error) fs::remove(part, error);
  return !error;
}

// What a step file's first line must hold.
const char* StepValueExpected(StepKind kind) {
  return kind == StepKind::Frequency ? "frequency expected" : "time expected";
}

}  // namespace

std::string StepFilePath(int step, StepKind kind) {
  return (SolversFolderPath() / (IntToStr8(step) + (kind == StepKind::Frequency ? ".eg" : ".tm"))).string();
}

std::vector<fs::path> ListStepFiles(StepKind kind) {
  // Every file named as step n ("00000001.eg" in any case) by its number.
  const std::string extension = kind == StepKind::Frequency ? ".EG" : ".TM";
  std::map<int, std::vector<fs::path>> steps;
  const fs::path folder = SolversFolderPath();
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.size() != 8 + extension.size() || AsciiUpper(name.substr(8)) != extension) continue;
    int step = 0;
    for (std::size_t i = 0; i < 8 && step >= 0; ++i)
      step = name[i] >= '0' && name[i] <= '9' ? step * 10 + (name[i] - '0') : -1;
    if (step > 0) steps[step].push_back(folder / name);
  }
  std::vector<fs::path> files;
  for (auto found = steps.find(1); found != steps.end() && found->first == static_cast<int>(files.size()) + 1;
       ++found) {
    if (found->second.size() > 1)
      throw ResultFileError("Error reading file: " + StepFilePath(found->first, kind) +
                            ": two files of this name in different case");
    files.push_back(found->second.front());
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

bool LoadStepFile(int step, StepKind kind, Object_2D& document, long double& value) {
  const fs::path path = StepFilePath(step, kind);
  if (!ExistingStepFile(path)) return false;
  const ResultFileText lines(path);
  long double numbers[9];
  if (lines.empty() || !SplitResultNumbers(lines[0], 1, numbers))
    ThrowResultLineError(path, 1, StepValueExpected(kind));
  const long double step_value = numbers[0];

  // Frequency steps: node, then real and imaginary parts of u, v, phi, psi;
  // time steps: node, u, v, phi, psi.
  const bool complex = kind == StepKind::Frequency;
  const std::size_t per_line = complex ? 9 : 5;
  const int node_count = document.MeshVertices.Count() - 1;
  std::size_t last = lines.size();
  while (last > 1 && IsBlankResultLine(lines[last - 1])) --last;
  CheckNodeLineCount(path, 2, last - 1, static_cast<std::size_t>(node_count));

  // The node lines are checked first, then read again for deform.txt and
  // again for the vertices: no copy of the values is kept beside them.
  long long smallest = 0, largest = 0;
  for (std::size_t i = 1; i < last; ++i) {
    if (!SplitResultNumbers(lines[i], per_line, numbers))
      ThrowResultLineError(path, i + 1, "expected a node number and " + std::to_string(per_line - 1) + " values");
    smallest = std::min(smallest, static_cast<long long>(numbers[0]));
    largest = std::max(largest, static_cast<long long>(numbers[0]));
  }
  const int width = IntegerFieldWidth(smallest, largest);
  std::string deform = width == 5 ? std::string() : std::string(kWideIntegersMark) + "\r\n";
  for (std::size_t i = 1; i < last; ++i) {
    const long double* a = numbers;
    SplitResultNumbers(lines[i], per_line, numbers);
    deform += complex ? DeformLine(a[0], a[1], a[3], a[5], width) : DeformLine(a[0], a[1], a[2], a[3], width);
  }
  if (!ReplaceFileWhole(SolversFolderPath() / "deform.txt", deform))
    throw ResultFileError("Ошибка доступа к файлу \n" + (SolversFolderPath() / "deform.txt").string());

  // Node lines go to the vertex of their number.
  for (int k = 0; k < node_count; ++k) {
    const long double* a = numbers;
    SplitResultNumbers(lines[static_cast<std::size_t>(k) + 1], per_line, numbers);
    const long double node = a[0];
    if (node < 1 || node > node_count) continue;
    VertexData* vertex = document.MeshVertices.GetItem(static_cast<int>(node));
    if (vertex == nullptr) continue;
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
  value = step_value;
  return true;
}

namespace {

// Replaces deform.txt by the lines of `file` from `first` on, trailing blank
// lines left out; false, and deform.txt untouched, when the file is missing
// or cannot be read. A file of another node count than the mesh's is another
// mesh's: ResultFileError naming the line.
bool CopyLinesToDeform(const fs::path& file, std::size_t first, std::size_t node_count) {
  std::vector<std::string> lines;
  try {
    const std::optional<fs::path> source = ExistingStepFile(file);
    if (!source) return false;
    lines = ResultFileLines(*source);
  } catch (const ResultFileError&) {
    return false;
  }
  std::size_t last = lines.size();
  while (last > first && IsBlankResultLine(lines[last - 1])) --last;
  CheckNodeLineCount(file, first + 1, last - std::min(first, last), node_count);
  std::string text;
  for (std::size_t i = first; i < last; ++i) text += lines[i] + "\r\n";
  return ReplaceFileWhole(SolversFolderPath() / "deform.txt", text);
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
