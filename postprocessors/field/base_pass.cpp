/*
 * Computes the strains and the electric field at the three Gauss points of each solid element from
 * the nodal solution, and writes them to files with the point coordinates and element nodes.
 * BasePass gathers an element's nodal values, lets MATRIX set up the kinematics of each point, and
 * stores the checked results; WriteBaseFiles then writes what it returned. Acoustic elements get
 * coordinates and nodes, but their field values stay zero.
 */
#include <string>

#include "platform/number_text.h"
#include "postprocessors/field/field_passes.h"
#include "postprocessors/field/six_node_kinematics.h"
#include "solvers/common/exchange/solver_error.h"

namespace morvis::field {
template <class T>
BaseFields<T> BasePass(const FieldInput& input, const solvers::Table2<T>& solution, ModelGeometry geometry) {
  const solvers::SolverMesh& mesh = input.mesh;
  const int NEL = mesh.NT;
  const int n = StrainCount(geometry);
  BaseFields<T> f;
  f.geometry = geometry;
  f.points = solvers::Table2<double>(NEL, 6, 0.0);
  f.nodes = solvers::Table2<int>(NEL, 6, 0);
  // One table for each of the n strains, then two for the field components, all starting at zero.
  f.base.assign(static_cast<size_t>(n + 2), GaussValues<T>(NEL, 3, T{}));
  f.solid.assign(static_cast<size_t>(NEL), 0);

  const std::vector<std::string_view>& names = GroupNames(geometry, kBaseCode);
  PointKinematics p;
  // Indexed from 1, with place 0 unused: u holds two displacements for each of six nodes, so node
  // 6 fills u[11] and u[12].
  T u[13], phi[7], S[5], E[3];
  for (int J = 1; J <= NEL; ++J) {
    const solvers::ElementNodes k = solvers::LocalElementNodes(mesh, J);
    for (int l = 1; l <= 6; ++l) {
      f.nodes(J, l) = k.node[l];
      u[2 * l - 1] = solution(k.node[l], 1);
      u[2 * l] = solution(k.node[l], 2);
      phi[l] = solution(k.node[l], 3);
    }
    const bool solid = !CONSTB(input, J).acoustic;
    OneBased(f.solid, J) = solid ? 1 : 0;
    for (int I = 1; I <= 3; ++I) {
      MATRIX(I, k, geometry, p);
      // Written as a negated comparison so that a NaN radius is refused too.
      if (geometry == ModelGeometry::kAxisymmetric && !(p.r > 0))
        throw solvers::SolverInputError("DATA23.TXT, line " + std::to_string(J + 1) + ": element " + std::to_string(J) +
                                        " reaches the axis (Gauss point " + std::to_string(I) +
                                        " at r = " + FloatToStr(p.r) + "): a body of revolution lies at r > 0");
      f.points(J, 2 * I - 1) = AsWritten(p.r);
      f.points(J, 2 * I) = AsWritten(p.z);
      // Comes after the coordinates are stored, since those are kept for acoustic elements as
      // well.
      if (!solid) continue;
      StrainAt(p, u, S);
      FieldAt(p, phi, E);
      // StrainAt gives the engineering shear, twice the tensor one; CodeQuantities doubles the
      // stored value again before it applies the material law.
      S[n] /= 2.0;  // the tensor shear is kept
      T values[kMaxGroupSize];
      for (int c = 1; c <= n; ++c) values[c - 1] = S[c];
      for (int c = 1; c <= 2; ++c) values[n + c - 1] = E[c];
      for (int c = 0; c < n + 2; ++c) {
        // Checked before the value is stored, so one that the files cannot hold stops the run with
        // its element, point and name.
        if (!FitsFieldFile(values[c]))
          throw solvers::SolverNumericError("element " + std::to_string(J) + ", Gauss point " + std::to_string(I) +
                                            ": " + std::string(names[static_cast<size_t>(c)]) + " = " +
                                            ValueText(values[c]) + " is beyond what the field files hold");
        f.base[static_cast<size_t>(c)](J, I) = AsWritten(values[c]);
      }
    }
  }
  return f;
}

template <class T>
void WriteBaseFiles(const std::filesystem::path& folder, const BaseFields<T>& f) {
  WriteGaussCoordinates(folder, GaussCoordinateFileName(f.geometry), f.points);
  const std::vector<std::string_view>& names = GroupNames(f.geometry, kBaseCode);
  // The order of the names must match that of the tables in BasePass: strains first, then the
  // field.
  for (size_t k = 0; k < names.size(); ++k) WriteGaussFile(folder, ElementFileName(names[k]), f.base[k]);
  WriteElementNodes(folder, f.nodes);
}

// The template bodies are in this source file, so other sources can link only to the scalar types
// instantiated here.
template BaseFields<double> BasePass(const FieldInput&, const solvers::Table2<double>&, ModelGeometry);
template BaseFields<Complex> BasePass(const FieldInput&, const solvers::Table2<Complex>&, ModelGeometry);
template void WriteBaseFiles(const std::filesystem::path&, const BaseFields<double>&);
template void WriteBaseFiles(const std::filesystem::path&, const BaseFields<Complex>&);

}  // namespace morvis::field
