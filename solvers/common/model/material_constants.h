#pragma once
// Material constants of the regions (CONST2): the full constants of CC.TXT,
// turned by each region's angle about material axis 2 and reduced to what the
// element routines use.
//
// Law in stress-charge form: sigma = c eps - e^T E, D = e eps + epsilon E, with
// the Voigt order 11, 22, 33, 23, 13, 12 and engineering shear strains. The
// model plane is the material's (1, 3) plane: model x (or r) is axis 1, model
// y (or z) axis 3, axis 2 is normal to it (the hoop direction of a body of
// revolution).
#include <filesystem>
#include <vector>

#include "solvers/common/exchange/one_based.h"
#include "solvers/common/exchange/solver_mesh.h"

namespace morvis::solvers {

/// One region's record of CC.TXT.
struct MaterialRecord {
  bool acoustic = false;
  double density = 0;
  Table2<double> c{6, 6};    ///< elastic stiffness
  Table2<double> e{3, 6};    ///< piezoelectric stress constants
  Table2<double> eps{3, 3};  ///< permittivity
  double acoustic_values[3] = {0, 0, 0};  ///< acoustic region: density, sound speed, viscosity
};

/// The constants the element routines of one region read.
struct RegionConstants {
  bool acoustic = false;
  double rho = 0;
  int ns = 3;  ///< strain components: 3 plane (xx, yy, xy), 4 axisymmetric (rr, tt, zz, rz)
  Table2<double> C{4, 4};    ///< ns x ns stiffness
  Table2<double> e{2, 4};    ///< 2 x ns: rows for the field components (x, y) or (r, z)
  Table2<double> eps{2, 2};  ///< 2 x 2 permittivity
  double acoustic_values[3] = {0, 0, 0};
};

enum class ModelGeometry { kPlane, kAxisymmetric };

/// Turns the constants by theta (radians) about material axis 2: with the
/// direction cosines a = ((cos, 0, sin), (0, 1, 0), (-sin, 0, cos)) and the
/// stress transformation M of a, c <- M c M^T, e <- a e M^T, eps <- a eps a^T.
/// This is the rotation of the tensors, so an isotropic material is unchanged.
void RotateMaterial(MaterialRecord& m, double theta);

/// Plane strain (every TaskType but 2): the entries of strain components
/// 1, 3, 5 and field components 1, 3.
RegionConstants ReducePlaneStrain(const MaterialRecord& m);

/// No out-of-plane stress and charge (TaskType 2): strains 22, 23, 12 and the
/// field component 2 are eliminated under sigma22 = sigma23 = sigma12 = 0 and
/// D2 = 0. The field component is eliminated only when it is coupled to
/// anything (an elastic material, with zero permittivity, keeps its elastic
/// plane-stress constants). Throws SolverNumericError naming `region` when the
/// elastic block cannot be inverted.
RegionConstants ReducePlaneStress(const MaterialRecord& m, int region);

/// Axisymmetric: strain components 1, 2, 3, 5 of the rotated constants
/// (radial, hoop, axial, radial-axial shear), field components 1 and 3 (radial,
/// axial). For a material poled along axis 3 at angle 0 this is the usual
/// choice, and it stays right for radially poled rings.
RegionConstants ReduceAxisymmetric(const MaterialRecord& m);

/// Angle and record of one region, as read.
struct RegionMaterial {
  double theta = 0;
  MaterialRecord record;
};

/// DATA16.TXT (one angle per region) and CC.TXT (13 lines per solid region,
/// one line per region flagged acoustic, flag 5). A record no material can
/// have is refused with SolverInputError naming the region: a value that is
/// not finite, a density not above 0, a stiffness whose symmetric part is not
/// positive definite, or, in a region with the electric potential, such a
/// permittivity. Acoustic media are left to the solvers that take them.
std::vector<RegionMaterial> ReadRegionMaterials(const std::filesystem::path& folder, const SolverMesh& mesh);

/// Rotated and reduced constants of every region (index 0 is region 1).
std::vector<RegionConstants> CONST2(const std::vector<RegionMaterial>& materials, ModelGeometry geometry,
                                    int TaskType);

/// CONST2.txt (the reduced constants, one block per region) and DATA26.TXT
/// (the angles as read).
void WriteConst2Files(const std::filesystem::path& folder, const std::vector<RegionMaterial>& materials,
                      const std::vector<RegionConstants>& constants);

/// CONST2.txt as WriteConst2Files writes it, one record per region of `mesh`
/// (NREG, region flags): a region flagged acoustic (flag 5) has its one line
/// of three values, every other region the block of its geometry (density,
/// then the rows of C, e and eps; 8 lines plane, 9 axisymmetric). Lines after
/// the last record (blank lines aside) are refused. `first_lines`, when given, receives the
/// line on which each region's record begins (index 0 is region 1).
std::vector<RegionConstants> ReadConst2File(const std::filesystem::path& folder, const SolverMesh& mesh,
                                            ModelGeometry geometry, std::vector<int>* first_lines = nullptr);

}  // namespace morvis::solvers
