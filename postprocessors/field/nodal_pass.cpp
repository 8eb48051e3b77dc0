/*
 * Turns values at the Gauss points of elements into one value per mesh node. For each marked
 * element a plane is fitted through its three Gauss values and evaluated at its six nodes; the
 * contributions are summed per node and divided by the number of marked elements there. NodalPass
 * does this for each requested code, with the solid elements marked, and writes one file per
 * quantity.
 */
#include "postprocessors/field/field_passes.h"
#include "postprocessors/field/linear_fit.h"

namespace morvis::field {

template <class T>
std::vector<std::vector<T>> NodalAverages(const solvers::SolverMesh& mesh, const BaseFields<T>& fields,
                                          const std::vector<char>& take,
                                          const std::vector<const GaussValues<T>*>& values) {
  const int NN = mesh.NFULL(), NEL = mesh.NT;
  std::vector<int> count(static_cast<size_t>(NN), 0);  // marked elements holding each node
  std::vector<std::vector<T>> sums(values.size(), std::vector<T>(static_cast<size_t>(NN), T{}));
  double rg[3], zg[3], r[7], z[7];
  T q[3], out[7];
  for (int J = 1; J <= NEL; ++J) {
    if (!OneBased(take, J)) continue;
    for (int I = 1; I <= 3; ++I) {
      // A row of points holds coordinate pairs: Gauss point 2 is in columns 3 and 4.
      rg[I - 1] = fields.points(J, 2 * I - 1);
      zg[I - 1] = fields.points(J, 2 * I);
    }
    for (int l = 1; l <= 6; ++l) {
      const int node = fields.nodes(J, l);
      r[l] = mesh.COORD(node, 1);
      z[l] = mesh.COORD(node, 2);
      // Counted once per element, outside the loop over quantities, because one count divides the
      // sums of all of them.
      ++OneBased(count, node);
    }
    for (size_t k = 0; k < values.size(); ++k) {
      for (int I = 1; I <= 3; ++I) q[I - 1] = (*values[k])(J, I);
      SISTEM(rg, zg, q, r, z, out);
      // Elements weigh equally whatever their area.
      for (int l = 1; l <= 6; ++l) OneBased(sums[k], fields.nodes(J, l)) += out[l];
    }
  }
  // A node that gets 3 from one marked element and 5 from another ends at 4. A node with no marked
  // element is skipped, which avoids 0/0 and leaves its value zero.
  for (std::vector<T>& sum : sums)
    for (size_t node = 0; node < sum.size(); ++node)
      if (count[node] > 0) sum[node] /= static_cast<double>(count[node]);
  return sums;
}

template <class T>
void NodalPass(const std::filesystem::path& folder, const FieldInput& input, const BaseFields<T>& fields,
               const std::vector<int>& codes) {
  for (const int code : codes) {
    const std::vector<std::string_view>& names = GroupNames(fields.geometry, code);
    const std::vector<GaussValues<T>> values = GroupAtGaussPoints(code, input, fields);
    // These pointers refer into values, which must outlive the call and keep its size.
    std::vector<const GaussValues<T>*> group;
    for (const GaussValues<T>& v : values) group.push_back(&v);
    const std::vector<std::vector<T>> averages = NodalAverages(input.mesh, fields, fields.solid, group);
    // Names and averages are paired by index, so the group's values must come in the order of its
    // names.
    for (size_t k = 0; k < names.size(); ++k) WriteNodalFile(folder, NodalFileName(names[k]), averages[k]);
  }
}

template std::vector<std::vector<double>> NodalAverages(const solvers::SolverMesh&, const BaseFields<double>&,
                                                        const std::vector<char>&,
                                                        const std::vector<const GaussValues<double>*>&);
template std::vector<std::vector<Complex>> NodalAverages(const solvers::SolverMesh&, const BaseFields<Complex>&,
                                                         const std::vector<char>&,
                                                         const std::vector<const GaussValues<Complex>*>&);
template void NodalPass(const std::filesystem::path&, const FieldInput&, const BaseFields<double>&,
                        const std::vector<int>&);
template void NodalPass(const std::filesystem::path&, const FieldInput&, const BaseFields<Complex>&,
                        const std::vector<int>&);

}  // namespace morvis::field
