#include "postprocessors/field/field_passes.h"
#include "postprocessors/field/linear_fit.h"

namespace morvis::field {

void NodalPass(const std::filesystem::path& folder, const FieldInput& input, const BaseFields& fields) {
  const solvers::SolverMesh& mesh = input.mesh;
  const int NN = mesh.NFULL(), NEL = mesh.NT;
  const std::vector<int> codes = DistinctCodes(input.nodal_codes, kFirstCode, kLastCode);
  if (codes.empty()) return;

  // Elements holding each node (solid ones only).
  std::vector<int> count(static_cast<size_t>(NN), 0);
  for (int J = 1; J <= NEL; ++J)
    if (fields.solid[static_cast<size_t>(J - 1)])
      for (int l = 1; l <= 6; ++l) ++count[static_cast<size_t>(fields.nodes(J, l) - 1)];

  for (const int code : codes) {
    const std::vector<std::string_view>& names = GroupNames(fields.geometry, code);
    const size_t group = names.size();
    std::vector<std::vector<double>> sums(group, std::vector<double>(static_cast<size_t>(NN), 0.0));
    double q[kMaxGroupSize], values[kMaxGroupSize][3], rg[3], zg[3], r[7], z[7], out[7];
    for (int J = 1; J <= NEL; ++J) {
      if (!fields.solid[static_cast<size_t>(J - 1)]) continue;
      for (int I = 1; I <= 3; ++I) {
        rg[I - 1] = fields.points(J, 2 * I - 1);
        zg[I - 1] = fields.points(J, 2 * I);
        CodeQuantities(code, input, fields, J, I, q);
        for (size_t k = 0; k < group; ++k) values[k][I - 1] = q[k];
      }
      for (int l = 1; l <= 6; ++l) {
        r[l] = mesh.COORD(fields.nodes(J, l), 1);
        z[l] = mesh.COORD(fields.nodes(J, l), 2);
      }
      for (size_t k = 0; k < group; ++k) {
        SISTEM(rg, zg, values[k], r, z, out);
        for (int l = 1; l <= 6; ++l) sums[k][static_cast<size_t>(fields.nodes(J, l) - 1)] += out[l];
      }
    }
    for (size_t k = 0; k < group; ++k) {
      for (size_t node = 0; node < static_cast<size_t>(NN); ++node)
        if (count[node] > 0) sums[k][node] /= count[node];
      WriteNodalFile(folder, NodalFileName(names[k]), sums[k]);
    }
  }
}

}  // namespace morvis::field
