/*
 * Carries region materials from the input files to the reduced constants that the element routines
 * use. ReadRegionMaterials reads and checks the full records, CONST2 rotates and reduces them for
 * the geometry, and WriteConst2Files writes the result; ReadConst2File instead loads constants
 * that are already reduced. Regions are matched purely by order throughout, and the form of a
 * record read from file depends on the region's psi flag in the mesh, so files and mesh must
 * belong together.
 */
#include "solvers/common/model/material_constants.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "solvers/common/exchange/record_file.h"
#include "solvers/common/exchange/solver_error.h"

namespace morvis::solvers {
namespace {

// The symmetric part of the n×n table `m` is positive definite: its Cholesky
// factorisation meets only pivots above a rounding-sized fraction of the
// largest diagonal entry.
bool PositiveDefinite(const Table2<double>& m, int n) {
  // Factorises in place in the lower triangle, row by row from index 0, while the tables count
  // from 1. [[4, 2], [2, 3]] passes with pivots 4 and 3 - 1 = 2; [[1, 2], [2, 1]] fails at 1 - 4 =
  // -3.
  std::vector<double> a(static_cast<size_t>(n * n));
  double largest = 0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      // Averaging with the transpose loses nothing, since the quadratic form depends on the
      // symmetric part alone.
      a[static_cast<size_t>(i * n + j)] = (m(i + 1, j + 1) + m(j + 1, i + 1)) / 2;
      if (i == j) largest = std::max(largest, std::fabs(m(i + 1, i + 1)));
    }
  // The bound scales with the matrix, so the choice of units does not matter: a largest entry of
  // 1e11 gives 1e-3. For an all-zero matrix it is 0, and the strict comparison below still refuses
  // it.
  const double floor = largest * 1e-14;
  for (int k = 0; k < n; ++k) {
    double& pivot = a[static_cast<size_t>(k * n + k)];
    // Entries left of the diagonal in row k are already factor values from earlier columns, so
    // this takes off what those columns account for.
    for (int p = 0; p < k; ++p) pivot -= a[static_cast<size_t>(k * n + p)] * a[static_cast<size_t>(k * n + p)];
    // Tested before the square root and written negated, so that a NaN pivot is refused as well.
    if (!(pivot > floor)) return false;
    pivot = std::sqrt(pivot);
    for (int i = k + 1; i < n; ++i) {
      double& l = a[static_cast<size_t>(i * n + k)];
      for (int p = 0; p < k; ++p) l -= a[static_cast<size_t>(i * n + p)] * a[static_cast<size_t>(k * n + p)];
      l /= pivot;
    }
  }
  return true;
}

bool AllFinite(const Table2<double>& m, int rows, int cols) {
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j)
      if (!std::isfinite(m(i, j))) return false;
  return true;
}

// A solid record no material can have stops the run before it gives
// nonsense: a value that is not finite, a density not above 0, a stiffness that is not positive definite, or, where the
// region carries the electric potential, a permittivity that is not.
void CheckRegionMaterial(const MaterialRecord& m, int region, bool potential) {
  // Throws, so the first failed check is the one reported and later checks can rely on the earlier
  // ones.
  const auto refuse = [&](const std::string& why) {
    throw SolverInputError("CC.TXT, region " + std::to_string(region) + ": " + why);
  };
  // An acoustic medium has no solid constants; the solvers that take one
  // check its density and sound speed themselves.
  if (m.acoustic) return;
  // Comes first so that NaN or infinity gets its own message. The permittivity must be finite even
  // in a region without potential, though only a region with one needs it positive definite.
  if (!std::isfinite(m.density) || !AllFinite(m.c, 6, 6) || !AllFinite(m.e, 3, 6) || !AllFinite(m.eps, 3, 3))
    refuse("a value is not a finite number");
  if (!(m.density > 0)) refuse("the density is not above 0");
  if (!PositiveDefinite(m.c, 6)) refuse("the stiffness matrix is not positive definite");
  if (potential && !PositiveDefinite(m.eps, 3)) refuse("the permittivity matrix is not positive definite");
}

}  // namespace

// Reads two files in step, one angle and one material record per region. In CC.TXT an acoustic
// region takes one line and a solid one 1 + 6 + 3 + 3 = 13, so a wrong psi flag would shift every
// record after it.
std::vector<RegionMaterial> ReadRegionMaterials(const std::filesystem::path& folder, const SolverMesh& mesh) {
  static const FortranFormat kAngle("(E21.14)");
  static const FortranFormat kAcoustic("(3(E21.14,1X))");
  static const FortranFormat kSix("(6(E21.14,1X))");
  static const FortranFormat kThree("(3(E21.14,1X))");
  RecordReader angles(folder, "DATA16.TXT");
  RecordReader cc(folder, "CC.TXT");
  std::vector<RegionMaterial> materials(static_cast<size_t>(mesh.NREG));
  for (int r = 1; r <= mesh.NREG; ++r) {
    RegionMaterial& m = OneBased(materials, r);
    // Read before the branch because acoustic regions have an angle line too.
    m.theta = angles.ReadReals(kAngle, 1)[0];
    MaterialRecord& rec = m.record;
    if (mesh.REGDOF(r, kDofPsi)) {
      rec.acoustic = true;
      const std::vector<double> v = cc.ReadReals(kAcoustic, 3);
      for (int k = 0; k < 3; ++k) rec.acoustic_values[k] = v[static_cast<size_t>(k)];
      continue;
    }
    rec.density = cc.ReadReals(kAngle, 1)[0];
    for (int i = 1; i <= 6; ++i) {
      const std::vector<double> row = cc.ReadReals(kSix, 6);
      for (int j = 1; j <= 6; ++j) rec.c(i, j) = OneBased(row, j);
    }
    for (int i = 1; i <= 3; ++i) {
      const std::vector<double> row = cc.ReadReals(kSix, 6);
      for (int j = 1; j <= 6; ++j) rec.e(i, j) = OneBased(row, j);
    }
    for (int i = 1; i <= 3; ++i) {
      const std::vector<double> row = cc.ReadReals(kThree, 3);
      for (int j = 1; j <= 3; ++j) rec.eps(i, j) = OneBased(row, j);
    }
  }
  // Records past the regions of the mesh: the files of another model.
  angles.ExpectEnd("regions");
  cc.ExpectEnd("regions");
  // Checked only once both files have proved to have the right length, so a file of another model
  // is reported as such and not as a bad material.
  for (int r = 1; r <= mesh.NREG; ++r)
    CheckRegionMaterial(OneBased(materials, r).record, r, mesh.REGDOF(r, kDofPhi) != 0);
  return materials;
}

// Returns one entry per region in the order of `materials`, acoustic ones included, because
// callers look constants up by region number. TaskType counts only in the plane case: 2 selects
// plane stress, any other value plane strain.
std::vector<RegionConstants> CONST2(const std::vector<RegionMaterial>& materials, ModelGeometry geometry,
                                    int TaskType) {
  std::vector<RegionConstants> constants;
  constants.reserve(materials.size());
  for (size_t r = 0; r < materials.size(); ++r) {
    const RegionMaterial& m = materials[r];
    if (m.record.acoustic) {
      RegionConstants k;
      k.acoustic = true;
      for (int j = 0; j < 3; ++j) k.acoustic_values[j] = m.record.acoustic_values[j];
      k.ns = geometry == ModelGeometry::kPlane ? 3 : 4;
      constants.push_back(k);
      continue;
    }
    // Rotation needs the full three-dimensional record, so it must come before the reduction. It
    // works on a copy, which leaves the caller's record in its original axes.
    MaterialRecord rotated = m.record;
    RotateMaterial(rotated, m.theta);
    if (geometry == ModelGeometry::kAxisymmetric)
      constants.push_back(ReduceAxisymmetric(rotated));
    else if (TaskType == 2)
      constants.push_back(ReducePlaneStress(rotated, static_cast<int>(r + 1)));
    else
      constants.push_back(ReducePlaneStrain(rotated));
  }
  return constants;
}

// Expects both lists in region order. A solid region takes 1 + ns + 2 + 2 lines in the constants
// file, 8 for plane and 9 for axisymmetric, and an acoustic region one.
void WriteConst2Files(const std::filesystem::path& folder, const std::vector<RegionMaterial>& materials,
                      const std::vector<RegionConstants>& constants) {
  RecordWriter angles(folder, "DATA26.TXT");
  for (const RegionMaterial& m : materials) angles.Write("(E21.14)", {m.theta});
  angles.Close();

  RecordWriter out(folder, "CONST2.txt");
  for (const RegionConstants& k : constants) {
    if (k.acoustic) {
      out.Write("(3(E21.14,1X))", {k.acoustic_values[0], k.acoustic_values[1], k.acoustic_values[2]});
      continue;
    }
    // The row width follows the constants' own ns, so no geometry argument is needed.
    const FortranFormat row(k.ns == 3 ? "(3(E21.14,1X))" : "(4(E21.14,1X))");
    static const FortranFormat pair("(2(E21.14,1X))");
    out.Write("(E21.14)", {k.rho});
    for (int i = 1; i <= k.ns; ++i) {
      std::vector<FortranValue> values;
      for (int j = 1; j <= k.ns; ++j) values.emplace_back(k.C(i, j));
      out.Write(row, values);
    }
    for (int i = 1; i <= 2; ++i) {
      std::vector<FortranValue> values;
      for (int j = 1; j <= k.ns; ++j) values.emplace_back(k.e(i, j));
      out.Write(row, values);
    }
    for (int i = 1; i <= 2; ++i) out.Write(pair, {k.eps(i, 1), k.eps(i, 2)});
  }
  out.Close();
}

// The number of strain components comes from `geometry`, since the file does not state it. Pass
// null for `first_lines` when the line numbers are not wanted.
std::vector<RegionConstants> ReadConst2File(const std::filesystem::path& folder, const SolverMesh& mesh,
                                            ModelGeometry geometry, std::vector<int>* first_lines) {
  static const FortranFormat kOne("(E21.14)");
  static const FortranFormat kThree("(3(E21.14,X))");
  static const FortranFormat kFour("(4(E21.14,X))");
  static const FortranFormat kTwo("(2(E21.14,X))");
  const int ns = geometry == ModelGeometry::kPlane ? 3 : 4;
  const FortranFormat& row_format = ns == 3 ? kThree : kFour;
  RecordReader in(folder, "CONST2.TXT");
  std::vector<RegionConstants> constants(static_cast<size_t>(mesh.NREG));
  if (first_lines) first_lines->assign(static_cast<size_t>(mesh.NREG), 0);
  for (int r = 1; r <= mesh.NREG; ++r) {
    RegionConstants& k = OneBased(constants, r);
    k.ns = ns;
    // Taken before anything of the record is read, hence the + 1. In a plane model with regions
    // solid, acoustic, solid, the second record starts 8 lines after the first and the third 1
    // line after that.
    if (first_lines) OneBased(*first_lines, r) = in.line_number() + 1;
    // The file carries no mark of a record's kind, so the mesh decides whether one line or a whole
    // solid record is read.
    if (mesh.REGDOF(r, kDofPsi)) {
      k.acoustic = true;
      const std::vector<double> v = in.ReadReals(kThree, 3);
      for (int j = 0; j < 3; ++j) k.acoustic_values[j] = v[static_cast<size_t>(j)];
      continue;
    }
    k.rho = in.ReadReals(kOne, 1)[0];
    for (int i = 1; i <= ns; ++i) {
      const std::vector<double> row = in.ReadReals(row_format, ns);
      for (int j = 1; j <= ns; ++j) k.C(i, j) = OneBased(row, j);
    }
    for (int i = 1; i <= 2; ++i) {
      const std::vector<double> row = in.ReadReals(row_format, ns);
      for (int j = 1; j <= ns; ++j) k.e(i, j) = OneBased(row, j);
    }
    for (int i = 1; i <= 2; ++i) {
      const std::vector<double> row = in.ReadReals(kTwo, 2);
      for (int j = 1; j <= 2; ++j) k.eps(i, j) = OneBased(row, j);
    }
  }
  // More records than regions: the file belongs to another mesh.
  in.ExpectEnd("region constants");
  return constants;
}

}  // namespace morvis::solvers
