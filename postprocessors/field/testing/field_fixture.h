#pragma once
// Inputs of a field program for the tests and the benchmark: a hand-made
// refined mesh with its constants, solution and masks (FieldFixture), or a
// model refined and written as the solvers write it (WriteRefinedModel); and
// readers of what the program writes.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "postprocessors/field/field_input.h"
#include "solvers/common/testing/solver_input_model.h"

namespace morvis::field::testing {

struct FieldFixture {
  std::vector<std::array<double, 2>> nodes;       ///< DATA21.TXT: r, z (x, y)
  std::vector<std::array<int, 3>> edges;          ///< DATA22.TXT: first end, second end, mid-edge node
  std::vector<std::array<int, 3>> elements;       ///< DATA23.TXT: three edge numbers
  std::vector<int> element_regions;               ///< DATA25.TXT
  std::vector<solvers::RegionConstants> regions;  ///< CONST2.TXT; an acoustic one is flagged so in DATA24.TXT
  std::vector<std::array<double, 3>> solution;    ///< DEFORM.TXT: u, v, potential per node
  DeformLayout layout = DeformLayout::kFourColumn;
  std::vector<int> element_codes;  ///< MASKAE.TXT
  std::vector<int> nodal_codes;    ///< MASKAU.TXT

  void Write(const std::filesystem::path& folder) const;
};

/// Constants with c and eps the identity and e zero but for e(2, `column`),
/// N strain components: a small material whose quantities are easy by hand.
solvers::RegionConstants UnitConstants(int ns, int column = 0, double e_value = 0);

/// The axisymmetric geometry, as the tests of both geometries name it.
inline constexpr ModelGeometry kAxi = ModelGeometry::kAxisymmetric;

/// The triangle (1, 0), (2, 0), (1, 1) with its mid-edge nodes 4, 5, 6 at the
/// midpoints of the sides 1-2, 2-3, 3-1; one region of UnitConstants; zero
/// solution; masks with no codes.
FieldFixture OneElement(ModelGeometry geometry);

/// The solver's side of a run on `model`: its input files, then the refined
/// mesh (DATA21.TXT..DATA25.TXT) and CONST2.txt as the solvers write them.
/// Returns the refined mesh.
solvers::SolverMesh WriteRefinedModel(const std::filesystem::path& folder, const solvers::testing::SolverInputModel& model,
                                      ModelGeometry geometry);

/// A mask file: the count, then the codes.
void WriteMask(const std::filesystem::path& folder, const char* name, const std::vector<int>& codes);

/// An EL_ file: per element the three Gauss-point values (or the six numbers
/// of EL_rz.txt, EL_UZ.txt).
std::vector<std::vector<double>> ReadElementFile(const std::filesystem::path& folder, const std::string& name);
/// A UZ_ file: one value per node.
std::vector<double> ReadNodalFile(const std::filesystem::path& folder, const std::string& name);
/// The EL_ and UZ_ files in the folder, sorted.
std::vector<std::string> FieldFiles(const std::filesystem::path& folder);

}  // namespace morvis::field::testing
