#include "solvers/acoustic/harmonic_input.h"

#include <cmath>
#include <string>

#include "solvers/common/mesh_input.h"
#include "solvers/common/record_file.h"
#include "solvers/common/solver_error.h"

namespace morvis::solvers::acoustic {
namespace {

const FortranFormat kPair("(2(E21.14,1X))");
const FortranFormat kSingle("(E21.14)");

std::vector<RegionDamping> ReadDamping(const std::filesystem::path& folder, int NREG) {
  RecordReader in(folder, "DATA17.TXT");
  std::vector<RegionDamping> damping(static_cast<size_t>(NREG));
  for (RegionDamping& d : damping) {
    const std::vector<double> pair = in.ReadReals(kPair, 2);
    d.RDAMP1 = pair[0];
    d.RDAMP2 = pair[1];
    d.TAU = in.ReadReals(kSingle, 1)[0];
  }
  return damping;
}

std::vector<FrequencyInterval> ReadIntervals(const std::filesystem::path& folder) {
  RecordReader in(folder, "DATA18.TXT");
  const int NINT = in.ReadCount("frequency intervals", 2);  // two records each
  static const FortranFormat kCounts("(2I6)");
  std::vector<FrequencyInterval> intervals(static_cast<size_t>(NINT));
  for (int i = 1; i <= NINT; ++i) {
    FrequencyInterval& interval = intervals[static_cast<size_t>(i - 1)];
    const std::vector<long long> counts = in.ReadIntegers(kCounts, 2);
    const std::string which = "interval " + std::to_string(i);
    if (counts[0] == 0) in.Fail(which + " has no steps (0 steps from its first frequency to its last)");
    if (counts[1] == 0) in.Fail(which + " has the output step 0 (every how many frequencies are written)");
    for (long long v : counts)
      if (v < -10'000'000 || v > 10'000'000) in.Fail(which + ": " + std::to_string(v) + " is out of range");
    interval.NSTEP = static_cast<int>(counts[0]);
    interval.KOUT = static_cast<int>(counts[1]);
    const std::vector<double> range = in.ReadReals(kPair, 2);
    interval.fs = range[0];
    interval.fe = range[1];
  }
  return intervals;
}

// A medium without density or sound speed has no wave equation.
void CheckMedia(const std::vector<RegionMaterial>& materials) {
  for (size_t r = 0; r < materials.size(); ++r) {
    const MaterialRecord& m = materials[r].record;
    if (!m.acoustic) continue;
    const double rho = m.acoustic_values[0], c = m.acoustic_values[1];
    if (!(rho > 0) || !(c > 0) || !std::isfinite(rho) || !std::isfinite(c))
      throw SolverInputError("CC.TXT: region " + std::to_string(r + 1) + " is an acoustic medium with density " +
                             std::to_string(rho) + " and sound speed " + std::to_string(c) +
                             "; both must be positive");
  }
}

}  // namespace

HarmonicInput ReadHarmonicInput(const std::filesystem::path& folder, ModelGeometry geometry) {
  HarmonicInput input;
  {
    RecordReader in(folder, "DATA1.TXT");
    input.run = ReadRunParameters(in);
  }
  input.mesh = ReadSolverMesh(folder);
  CheckRegionKinds(input.mesh, {{1, 1, 0, 0, 0, 0}, {1, 1, 0, 1, 0, 0}, {0, 0, 0, 0, 1, 0}},
                   "this solver takes Ux, Uy (elastic), Ux, Uy, Phi (piezoelectric) or Psi (acoustic medium)");
  if (geometry == ModelGeometry::kAxisymmetric) CheckRadii(input.mesh);
  input.tables = ReadComplexBoundaryTables(folder, input.mesh);
  CheckEdgeMarkers(input.mesh, input.tables.NGR);
  input.materials = ReadRegionMaterials(folder, input.mesh);
  CheckMedia(input.materials);
  input.damping = ReadDamping(folder, input.mesh.NREG);
  input.intervals = ReadIntervals(folder);
  return input;
}

void WriteDampingEcho(const std::filesystem::path& folder, const std::vector<RegionDamping>& damping) {
  RecordWriter out(folder, "DATA27.TXT");
  for (const RegionDamping& d : damping) {
    out.Write(kPair, {d.RDAMP1, d.RDAMP2});
    out.Write(kSingle, {d.TAU});
  }
  out.Close();
}

}  // namespace morvis::solvers::acoustic
