#include "solvers/acoustic/step_files.h"

#include <cstdio>

namespace morvis::solvers::acoustic {

std::string StepFileName(int step) {
  char name[32];
  std::snprintf(name, sizeof name, "%08d.EG", step);
  return name;
}

void WriteStepFile(const std::filesystem::path& folder, int step, double frequency, const SolverMesh& mesh,
                   const DofLayout& dofs, const Array1<std::complex<double>>& X, SolverListing& listing) {
  using Complex = std::complex<double>;
  static const FortranFormat kFrequency("(E21.14)");
  static const FortranFormat kNode("(I5,8(1X,E21.14))");
  RecordWriter out(folder, StepFileName(step));
  listing.Omega(frequency);
  out.Write(kFrequency, {frequency});
  listing.SolutionHeader();
  const auto value = [&](int n, int kind) {
    const int d = dofs.DofOf(n, kind);
    return d ? X(d) : Complex();
  };
  for (int n = 1; n <= mesh.NFULL(); ++n) {
    const bool solid = dofs.NODDOF(n, kDofU) && dofs.NODDOF(n, kDofV);
    if (!solid && !dofs.NODDOF(n, kDofPsi)) continue;
    const Complex u = value(n, kDofU), v = value(n, kDofV), fi = value(n, kDofPhi), psi = value(n, kDofPsi);
    listing.Node(n, u, v, fi, psi);
    out.Write(kNode, {n, u.real(), u.imag(), v.real(), v.imag(), fi.real(), fi.imag(), psi.real(), psi.imag()});
  }
  out.Close();
}

}  // namespace morvis::solvers::acoustic
