/*
 * Builds small finite-element meshes in memory, writes them out as the text input files of the
 * field programs, and reads the resulting field files back for comparison. A test typically takes
 * the mesh from OneElement, alters its members, calls Write on a folder, runs a program there and
 * then lists or parses the output. Numbering in the stored mesh starts at 1, and Write checks
 * nothing, so tests can produce deliberately inconsistent input.
 */
#include "postprocessors/field/tests/field_fixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/exchange_numbers.h"
#include "postprocessors/field/field_names.h"
#include "solvers/common/material_constants.h"

namespace morvis::field::testing {
namespace {

// Binary mode keeps the explicit "\r\n" the same on every platform; text mode on Windows would
// turn it into "\r\r\n".
class TextFile {
 public:
  TextFile(const std::filesystem::path& folder, const std::string& name) : out_(folder / name, std::ios::binary) {
    if (!out_) throw std::runtime_error("cannot write " + name);
  }
  void Line(const std::string& text) { out_ << text << "\r\n"; }

 private:
  std::ofstream out_;
};

std::string R(double v) { return FormatSolverReal(v); }
std::string I5(long long v) { return IntToStrRight(v, 5); }

void WriteMask(const std::filesystem::path& folder, const char* name, const std::vector<int>& codes) {
  TextFile f(folder, name);
  f.Line(I5(static_cast<long long>(codes.size())));
  for (int code : codes) f.Line(I5(code));
}

// Splits at "\n" only, so a line written with "\r\n" keeps its "\r"; both callers parse numbers
// and are not disturbed by it.
std::vector<std::string> Lines(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("missing " + path.string());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

// Each stream lives in its own block, so its file is flushed and closed before the next one is
// started.
void FieldFixture::Write(const std::filesystem::path& folder) const {
  WriteMask(folder, "MASKAE.TXT", element_codes);
  WriteMask(folder, "MASKAU.TXT", nodal_codes);
  {
    TextFile f(folder, "DATA21.TXT");
    f.Line(I5(static_cast<long long>(nodes.size())));
    for (const auto& n : nodes) f.Line(R(n[0]) + " " + R(n[1]) + " " + R(0.0) + " ");
  }
  {
    TextFile f(folder, "DATA22.TXT");
    f.Line(I5(static_cast<long long>(edges.size())));
    for (const auto& e : edges) f.Line(I5(e[0]) + I5(e[1]) + I5(e[2]) + I5(0));
  }
  {
    TextFile f(folder, "DATA23.TXT");
    f.Line(I5(static_cast<long long>(elements.size())));
    for (const auto& t : elements) f.Line(I5(t[0]) + I5(t[1]) + I5(t[2]) + I5(1));
  }
  {
    TextFile f(folder, "DATA24.TXT");
    f.Line(I5(static_cast<long long>(regions.size())));
    for (const auto& r : regions) f.Line(r.acoustic ? " F F F F T F" : " T T F T F F");
  }
  {
    TextFile f(folder, "DATA25.TXT");
    for (int r : element_regions) f.Line(I5(r));
  }
  std::vector<solvers::RegionMaterial> angles(regions.size());
  solvers::WriteConst2Files(folder, angles, regions);
  {
    TextFile f(folder, "DEFORM.TXT");
    // The line count follows the solution, not the nodes, so dropping the last entry gives a file
    // that ends one node early.
    for (size_t k = 0; k < solution.size(); ++k) {
      const auto& s = solution[k];
      const long long node = static_cast<long long>(k + 1);
      if (layout == DeformLayout::kFourColumn)
        f.Line(I5(node) + " " + R(s[0]) + " " + R(s[1]) + " " + R(s[2]));
      else  // real and imaginary parts of u, v, potential and acoustic potential
        f.Line(I5(node) + " " + R(s[0]) + " " + R(-7.0) + " " + R(s[1]) + " " + R(-7.0) + " " + R(s[2]) + " " +
               R(-7.0) + " " + R(0.0) + " " + R(0.0));
    }
  }
}

// Indices start at 1. A column of 0 or less leaves e untouched; UnitConstants(4, 3, 0.5) sets e(2,
// 3) = 0.5.
solvers::RegionConstants UnitConstants(int ns, int column, double e_value) {
  solvers::RegionConstants k;
  k.ns = ns;
  k.rho = 1;
  for (int i = 1; i <= ns; ++i) k.C(i, i) = 1;
  k.eps(1, 1) = k.eps(2, 2) = 1;
  if (column > 0) k.e(2, column) = e_value;
  return k;
}

FieldFixture OneElement(ModelGeometry geometry) {
  FieldFixture f;
  f.nodes = {{1, 0}, {2, 0}, {1, 1}, {1.5, 0}, {1.5, 0.5}, {1, 0.5}};
  f.edges = {{1, 2, 4}, {2, 3, 5}, {3, 1, 6}};
  // These are edge numbers, not nodes; edge 2, for example, joins nodes 2 and 3 through mid-edge
  // node 5 at (1.5, 0.5).
  f.elements = {{1, 2, 3}};
  f.element_regions = {1};
  f.regions = {UnitConstants(StrainCount(geometry))};
  f.solution.assign(f.nodes.size(), {0, 0, 0});
  return f;
}

std::vector<std::vector<double>> ReadElementFile(const std::filesystem::path& folder, const std::string& name) {
  std::vector<std::vector<double>> rows;
  for (const std::string& line : Lines(folder / name)) {
    std::istringstream in(line);
    std::vector<double> row;
    // Stops at the first token that is not a number, so a blank line gives an empty row.
    for (double x; in >> x;) row.push_back(x);
    rows.push_back(row);
  }
  return rows;
}

std::vector<double> ReadNodalFile(const std::filesystem::path& folder, const std::string& name) {
  std::vector<double> values;
  // Takes the first number of each line; a blank line makes std::stod throw.
  for (const std::string& line : Lines(folder / name)) values.push_back(std::stod(line));
  return values;
}

std::vector<std::string> FieldFiles(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("EL_", 0) == 0 || name.rfind("UZ_", 0) == 0) names.push_back(name);
  }
  // Directory iteration has no specified order, so sorting is what lets two lists be compared
  // directly.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace morvis::field::testing
