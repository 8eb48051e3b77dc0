/*
 * Gathers a transient run's input in an order set by dependencies. The mesh comes first because
 * the boundary tables and regions are read against it, and the region reader also takes NGR from
 * the tables. The time data come last and fill the Newmark parameters and the interval list.
 * Initial levels are read by a separate call, since their length is the equation count, known only
 * after the unknowns are numbered.
 */
#include "solvers/transient/transient_input.h"

#include <cmath>
#include <string>
#include <variant>

#include "platform/case_path.h"
#include "solvers/common/exchange/record_file.h"
#include "solvers/common/exchange/solver_error.h"

namespace morvis::solvers::transient {
namespace {

const FortranFormat kSingle("(E21.14)");

void ReadTimeData(const std::filesystem::path& folder, TransientInput& input) {
  RecordReader in(folder, "DATA18.TXT");
  const std::vector<FortranValue> head = in.ReadValues(FortranFormat("(I6,1X,E21.14,1X,E21.14)"), 3);
  const long long NINT = std::get<long long>(head[0].value());
  if (NINT < 0 || NINT > 1'000'000) in.Fail(std::to_string(NINT) + " is no number of time intervals");
  input.Gamma = std::get<double>(head[1].value());
  input.BetaNew = std::get<double>(head[2].value());
  // Written as a negated comparison so that a NaN BetaNew, for which every comparison is false, is
  // refused too.
  if (!(input.BetaNew > 0) || !std::isfinite(input.BetaNew) || !std::isfinite(input.Gamma))
    in.Fail("the Newmark parameters Gamma and BetaNew must be finite and BetaNew positive");
  static const FortranFormat kCounts("(2I6)");
  static const FortranFormat kTimes("(2(E21.14,1X))");
  for (long long i = 1; i <= NINT; ++i) {
    const std::string which = "time interval " + std::to_string(i);
    const std::vector<long long> counts = in.ReadIntegers(kCounts, 2);
    // NSTEP divides the interval in DT(), so zero is refused: 4 steps from 0 to 2e-6 give a DT of
    // 5e-7. The upper bounds keep both counts within int for the casts below.
    if (counts[0] <= 0 || counts[0] > 100'000'000) in.Fail(which + " must have at least one step");
    // KOUT may be 0: the driver's counter is at least 1 when compared with it, so no step is
    // written.
    if (counts[1] < 0 || counts[1] > 100'000'000) in.Fail(which + ": the output step must not be negative");
    TimeInterval t;
    t.NSTEP = static_cast<int>(counts[0]);
    t.KOUT = static_cast<int>(counts[1]);
    const std::vector<double> range = in.ReadReals(kTimes, 2);
    t.T0 = range[0];
    t.T1 = range[1];
    if (!(t.T1 > t.T0) || !std::isfinite(t.T0) || !std::isfinite(t.T1))
      in.Fail(which + " must end after it starts");
    input.intervals.push_back(t);
  }
  // An interval past the count would never be run.
  in.ExpectEnd("time intervals");
}

}  // namespace

TransientInput ReadTransientInput(const std::filesystem::path& folder, ModelGeometry geometry) {
  TransientInput input;
  input.mesh = ReadCoupledMesh(folder, geometry, input.run);
  // The acoustic columns too: free surfaces (psi = 0), rho c boundaries and
  // rigid walls of a medium.
  input.tables = ReadBoundaryTables(folder, input.mesh, true);
  ReadCoupledRegions(folder, input.mesh, input.tables.NGR, input.materials, input.damping);
  // Without regions c keeps its default of 0, and back() is not called on an empty vector.
  if (!input.damping.empty()) input.c = input.damping.back().TAU;
  ReadTimeData(folder, input);
  return input;
}

void WriteTransientDampingEcho(const std::filesystem::path& folder, const TransientInput& input) {
  // Works on a copy, so the regions' own TAU values in the input stay as read.
  std::vector<RegionDamping> used = input.damping;
  for (RegionDamping& d : used) d.TAU = input.c;
  WriteDampingEcho(folder, used);
}

Array1<double> ReadInitialLevel(const std::filesystem::path& folder, const char* name, int NEQNS) {
  Array1<double> level(NEQNS, 0.0);
  if (!FindPathNoCase(folder / name)) return level;
  RecordReader in(folder, name);
  if (in.AtEnd()) return level;
  for (int i = 1; i <= NEQNS; ++i) {
    if (in.AtEnd())
      in.Fail("holds " + std::to_string(i - 1) + " values for a model of " + std::to_string(NEQNS) + " equations");
    level(i) = in.ReadReals(kSingle, 1)[0];
  }
  // morvis writes its initial state with room to spare: zeros past the
  // model's equations are that room, anything else belongs to another model.
  while (in.SkipBlankLines()) {
    // With NEQNS = 3, the values 1, 2, 3, 0, 0 are accepted, while 1, 2, 3, 0, 5 are refused.
    if (in.ReadReals(kSingle, 1)[0] != 0)
      in.Fail("holds more values than the model's " + std::to_string(NEQNS) + " equations");
  }
  return level;
}

}  // namespace morvis::solvers::transient
