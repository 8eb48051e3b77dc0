/*
 * Builds the listing lines for boundary data that a solver leaves out or replaces. Both functions
 * only read their tables and return finished texts, an empty vector when there is nothing to say.
 * The stamp notes walk the model edges by number. The impedance notes start from the mesh
 * triangles and first gather which media touch each edge.
 */
#include "solvers/common/conditions/condition_notes.h"

#include <complex>
#include <map>
#include <set>

#include "solvers/common/output/solver_listing.h"

namespace morvis::solvers {

template <class T>
std::vector<std::string> UnappliedStampNotes(const ConditionTables<T>& tables, bool ties_punches,
                                             const std::string& solver) {
  std::vector<std::string> notes;
  for (int g = 1; g <= tables.NGR; ++g) {
    const std::string edge = "model edge " + std::to_string(g) + ": ";
    // The normal and tangential kinds are tested separately, so one edge can give two lines.
    if (tables.GR(g, kGrSigmaNKind) == 2) {
      if (!ties_punches)
        notes.push_back(edge + "the normal stamp load (SIGMA_N_STAMP) is not applied by " + solver);
      else if (tables.GR(g, kGrUnOn) == 1)
        notes.push_back(edge +
                        "the normal stamp load (SIGMA_N_STAMP) on an edge whose normal displacement is prescribed "
                        "is not applied");
    }
    if (tables.GR(g, kGrSigmaTKind) == 2)
      notes.push_back(edge + "the tangential stamp load (SIGMA_T_STAMP) is not applied by " + solver);
  }
  return notes;
}

template std::vector<std::string> UnappliedStampNotes(const BoundaryTables&, bool, const std::string&);
template std::vector<std::string> UnappliedStampNotes(const ComplexBoundaryTables&, bool, const std::string&);

std::vector<std::string> ImpedanceNotes(const SolverMesh& mesh, const Table2<int>& GR,
                                        const std::vector<RegionMaterial>& materials,
                                        const std::vector<RegionDamping>& damping) {
  // The media each impedance edge borders, edges and media in order.
  std::map<int, std::set<int>> media;
  for (int t = 1; t <= mesh.NT; ++t) {
    const int r = mesh.MATEL(t);
    if (!mesh.REGDOF(r, kDofPsi)) continue;
    for (int j = 1; j <= 3; ++j) {
      const int g = mesh.IEDGE(mesh.ITRI(t, j), 4);
      // Many mesh edges lie on one model edge; the set keeps each region once, so an edge between
      // two media gives exactly two lines. A mesh edge with g = 0 is passed over.
      if (g != 0 && GR(g, kGrAcousticKind) == 2) media[g].insert(r);
    }
  }
  std::vector<std::string> notes;
  for (const auto& [g, regions] : media)
    for (int r : regions) {
      const MaterialRecord& m = OneBased(materials, r).record;
      const double rho = m.acoustic_values[0], c = m.acoustic_values[1];
      const double alpha = OneBased(damping, r).RDAMP1;
      std::string note = "model edge " + std::to_string(g) + ": the impedance side of the medium of region " +
                         std::to_string(r) + " absorbs ";
      // Zero is tested first because the last branch divides by alpha. With rho = 1000, c = 1500
      // and alpha = 2e6, that branch gives 1.5e6 * 1e6 / 2e6 = 7.5e5.
      if (alpha == 0)
        note += "nothing (the region's first damping value is 0)";
      else if (alpha == rho * rho)
        note += "as its rho c = " + ScientificText(rho * c);
      else
        note += "with rho c rho^2 / (its first damping value) = " + ScientificText(rho * c * rho * rho / alpha);
      notes.push_back(note + "; the impedance value of the edge is not used");
    }
  return notes;
}

}  // namespace morvis::solvers
