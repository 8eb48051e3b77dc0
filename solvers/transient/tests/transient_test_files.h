#pragma once
// The transient solvers' own input and output files for the tests: the time
// intervals (DATA18.TXT), the time functions (GrNomFun.txt and the
// coefficient files, in morvis's spellings) and the step files.
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace morvis::solvers::transient::testing {

struct Interval {
  int steps = 1;
  int kout = 1;
  double t0 = 0, t1 = 0;
};

/// DATA18.TXT with Gamma 1/2 and BetaNew 1/4.
void WriteTimeData(const std::filesystem::path& folder, const std::vector<Interval>& intervals);
inline void WriteTimeData(const std::filesystem::path& folder, int steps, int kout, double t1) {
  WriteTimeData(folder, {{steps, kout, 0.0, t1}});
}

/// One time function (A t + B) cos(2 pi W t + F).
struct Function {
  double A = 0, B = 1, W = 0, F = 0;
  double operator()(double t) const;
};

/// GrNomFun.txt: the four counts, then per model edge its six slot numbers
/// (Un, Ut, Phi, SigmaN, SigmaT, Dn; `slots` maps a model edge to them, the
/// others get zeros) and two zeros.
void WriteConditionNumbers(const std::filesystem::path& folder, int NGR, const std::array<int, 4>& counts,
                           const std::map<int, std::array<int, 6>>& slots);

/// The four files of a family ("u" for Au.txt ..., "F", "FF", "FQ", "ST"):
/// functions[J][K] is item K + 1 in interval J + 1.
void WriteFamily(const std::filesystem::path& folder, const std::string& suffix,
                 const std::vector<std::vector<Function>>& functions);

struct StepNode {
  double u, v, fi, psi;
};

/// Step file `n` (00000001.TM ...): its node lines by node number, and its time.
std::map<int, StepNode> ReadStep(const std::filesystem::path& folder, int n, double* time = nullptr);

}  // namespace morvis::solvers::transient::testing
