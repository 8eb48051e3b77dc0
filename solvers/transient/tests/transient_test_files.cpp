/*
 * Writes the time intervals and time functions a transient run reads, and parses the step files it
 * leaves. The writers and the reader share no state and meet only in the folder they are given, so
 * a test writes its input, runs the solver, then calls ReadStep.
 */
#include "solvers/transient/tests/transient_test_files.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "solvers/common/testing/program_run.h"
#include "solvers/common/testing/solver_input_model.h"

namespace morvis::solvers::transient::testing {
namespace {

// Width 21 leaves a column for the sign before the 20 characters of a value with a two-digit
// exponent.
std::string Real(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%21.14E", v);
  return text;
}

}  // namespace

void WriteTimeData(const std::filesystem::path& folder, const std::vector<Interval>& intervals) {
  std::vector<solvers::testing::TestTimeInterval> written;
  for (const Interval& i : intervals) written.push_back({i.steps, i.kout, i.t0, i.t1});
  solvers::testing::WriteTimeIntervals(folder, written);
}

// 8 atan(1) is 2 pi, so W counts cycles per unit of t while F is in radians.
double Function::operator()(double t) const { return (A * t + B) * std::cos(8 * std::atan(1.0) * W * t + F); }

void WriteConditionNumbers(const std::filesystem::path& folder, int NGR, const std::array<int, 4>& counts,
                           const std::map<int, std::array<int, 6>>& slots) {
  // Binary mode keeps each "\r\n" as written on every platform.
  std::ofstream out(folder / "GrNomFun.txt", std::ios::binary);
  for (int c : counts) out << c << "\r\n";
  for (int g = 1; g <= NGR; ++g) {
    // Zeroed afresh for each edge, so an edge missing from `slots` doesn't inherit the previous
    // row.
    std::array<int, 6> row{};
    if (auto it = slots.find(g); it != slots.end()) row = it->second;
    char text[64];
    std::snprintf(text, sizeof text, "%5d%5d%5d%5d%5d%5d%5d%5d\r\n", row[0], row[1], row[2], row[3], row[4], row[5],
                  0, 0);
    out << text;
  }
}

void WriteFamily(const std::filesystem::path& folder, const std::string& suffix,
                 const std::vector<std::vector<Function>>& functions) {
  const char letters[] = {'A', 'B', 'W', 'F'};
  for (int c = 0; c < 4; ++c) {
    std::ofstream out(folder / (std::string(1, letters[c]) + suffix + ".txt"), std::ios::binary);
    for (const std::vector<Function>& interval : functions)
      for (const Function& f : interval) {
        const double v[] = {f.A, f.B, f.W, f.F};
        out << Real(v[c]) << "\r\n";
      }
  }
}

std::map<int, StepNode> ReadStep(const std::filesystem::path& folder, int n, double* time) {
  char name[32];
  std::snprintf(name, sizeof name, "%08d.TM", n);
  const std::vector<std::string> lines = solvers::testing::FileLines(folder / name);
  std::map<int, StepNode> nodes;
  // With no lines the map is empty and `*time` keeps its old value.
  if (lines.empty()) return nodes;
  if (time) *time = std::stod(lines[0]);
  for (size_t i = 1; i < lines.size(); ++i) {
    int node = 0;
    StepNode s{};
    // A line without all five numbers is dropped, so comparing the map's size with the node count
    // exposes it.
    if (std::sscanf(lines[i].c_str(), "%d %lf %lf %lf %lf", &node, &s.u, &s.v, &s.fi, &s.psi) == 5) nodes[node] = s;
  }
  return nodes;
}

}  // namespace morvis::solvers::transient::testing
