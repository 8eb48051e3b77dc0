/*
 * Turns the nodal values of psi into particle velocity and pressure at the three Gauss points of
 * each acoustic element. The computing step touches no files; two writers take its result, one
 * putting out the point values as they are, the other averaging them at the nodes. Its per-element
 * flags tell the averaging which elements count.
 */
#include "postprocessors/harmonic/acoustic_pass.h"

#include <string>

#include "postprocessors/field/six_node_kinematics.h"
#include "solvers/common/exchange/solver_error.h"

namespace morvis::harmonic {

using field::GaussValues;

AcousticFields AcousticPass(const HarmonicInput& input) {
  const solvers::SolverMesh& mesh = input.model.mesh;
  const int NEL = mesh.NT;
  AcousticFields f;
  f.values.assign(3, GaussValues<Complex>(NEL, 3, Complex{}));
  // Stays 0 for solid elements, whose zero values must not be averaged into a node they share with
  // the fluid.
  f.fluid.assign(static_cast<size_t>(NEL), 0);
  const Complex i_omega(0, input.OMEGA);
  field::PointKinematics p;
  // Slot 0 is unused, so that l runs from 1 to 6 as the element's nodes do.
  double LAP[7], Gr[7], Gz[7];
  Complex psi[7];
  for (int J = 1; J <= NEL; ++J) {
    const solvers::RegionConstants& region = field::CONSTB(input.model, J);
    if (!region.acoustic) continue;
    OneBased(f.fluid, J) = 1;
    const double rho = region.acoustic_values[0], eta = region.acoustic_values[2];
    const solvers::ElementNodes k = solvers::LocalElementNodes(mesh, J);
    for (int l = 1; l <= 6; ++l) psi[l] = input.U(k.node[l], 4);
    for (int I = 1; I <= 3; ++I) {
      field::MATRIXV(I, k, p, LAP);
      for (int l = 1; l <= 6; ++l) {
        Gr[l] = p.G(1, l);
        Gz[l] = p.G(2, l);
      }
      // A uniform psi of 1 with rho = 1000 and omega = 2 has no gradient and no Laplacian, so V =
      // 0 and P = -2000i.
      const Complex point[3] = {field::Combine(Gr, psi), field::Combine(Gz, psi),
                                eta * field::Combine(LAP, psi) - i_omega * rho * field::Combine(p.N, psi)};
      for (int c = 0; c < 3; ++c) {
        if (!field::FitsFieldFile(point[c]))
          throw solvers::SolverNumericError("element " + std::to_string(J) + ", Gauss point " + std::to_string(I) +
                                            ": " + kAcousticNames[c] + " = " + field::ValueText(point[c]) +
                                            " is beyond what the field files hold");
        // The written form is kept, so the nodal averages start from the same numbers the element
        // files show.
        f.values[static_cast<size_t>(c)](J, I) = field::AsWritten(point[c]);
      }
    }
  }
  return f;
}

void WriteAcousticElementFiles(const std::filesystem::path& folder, const AcousticFields& fields) {
  for (size_t c = 0; c < 3; ++c)
    field::WriteGaussFile(folder, field::ElementFileName(kAcousticNames[c]), fields.values[c]);
}

void WriteAcousticNodalFiles(const std::filesystem::path& folder, const solvers::SolverMesh& mesh,
                             const field::BaseFields<Complex>& base, const AcousticFields& fields) {
  const std::vector<const GaussValues<Complex>*> group = {&fields.values[0], &fields.values[1], &fields.values[2]};
  const std::vector<std::vector<Complex>> averages = field::NodalAverages(mesh, base, fields.fluid, group);
  for (size_t c = 0; c < 3; ++c) field::WriteNodalFile(folder, field::NodalFileName(kAcousticNames[c]), averages[c]);
}

}  // namespace morvis::harmonic
