/*
 * Gathers the harmonic solvers' input into one HarmonicInput. The order matters: the tables need
 * the mesh, and the regions need both the mesh and the tables' NGR. Each frequency interval takes
 * a record of two integers, then one of two reals.
 */
#include "solvers/acoustic/harmonic_input.h"

#include <string>

#include "solvers/common/exchange/record_file.h"
#include "solvers/common/exchange/solver_error.h"
#include "solvers/common/model/coupled_input.h"

namespace morvis::solvers::acoustic {
namespace {

const FortranFormat kPair("(2(E21.14,1X))");

std::vector<FrequencyInterval> ReadIntervals(const std::filesystem::path& folder) {
  RecordReader in(folder, "DATA18.TXT");
  const int NINT = in.ReadCount("frequency intervals", 2);  // two records each
  static const FortranFormat kCounts("(2I6)");
  std::vector<FrequencyInterval> intervals(static_cast<size_t>(NINT));
  for (int i = 1; i <= NINT; ++i) {
    FrequencyInterval& interval = OneBased(intervals, i);
    const std::vector<long long> counts = in.ReadIntegers(kCounts, 2);
    const std::string which = "interval " + std::to_string(i);
    // SweepFrequencies divides by NSTEP and takes a remainder by KOUT, so neither may be zero.
    if (counts[0] == 0) in.Fail(which + " has no steps (0 steps from its first frequency to its last)");
    if (counts[1] == 0) in.Fail(which + " has the output step 0 (every how many frequencies are written)");
    // Checked while still long long, so the casts below cannot overflow, nor can NSTEP + 1.
    // Negative values pass: NSTEP -3 gives no frequencies, KOUT -2 acts as 2.
    for (long long v : counts)
      if (v < -10'000'000 || v > 10'000'000) in.Fail(which + ": " + std::to_string(v) + " is out of range");
    interval.NSTEP = static_cast<int>(counts[0]);
    interval.KOUT = static_cast<int>(counts[1]);
    const std::vector<double> range = in.ReadReals(kPair, 2);
    // The ends may descend: 200 to 100 with NSTEP 2 gives 200, 150, 100.
    interval.fs = range[0];
    interval.fe = range[1];
  }
  // An interval past the count would be left out of the sweep.
  in.ExpectEnd("frequency intervals");
  return intervals;
}

}  // namespace

HarmonicInput ReadHarmonicInput(const std::filesystem::path& folder, ModelGeometry geometry) {
  HarmonicInput input;
  // Also fills input.run, from which the model stage later takes TaskType.
  input.mesh = ReadCoupledMesh(folder, geometry, input.run);
  input.tables = ReadComplexBoundaryTables(folder, input.mesh);
  ReadCoupledRegions(folder, input.mesh, input.tables.NGR, input.materials, input.damping);
  input.intervals = ReadIntervals(folder);
  return input;
}

}  // namespace morvis::solvers::acoustic
