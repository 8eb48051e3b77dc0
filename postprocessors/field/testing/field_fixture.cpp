/*
 * Builds the input folder of a field run and reads back its results. A fixture held in plain
 * vectors is copied into a solver mesh and written with the solvers' own writers, so the files
 * have the layout those writers give; WriteRefinedModel instead takes a solver model through
 * reading and refinement. The readers parse result files into numbers, and a file that cannot be
 * opened raises an exception, so it is not mistaken for an empty one.
 */
#include "postprocessors/field/testing/field_fixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "postprocessors/field/field_names.h"
#include "solvers/common/exchange/mesh_input.h"
#include "solvers/common/exchange/record_file.h"
#include "solvers/common/mesh/refinement.h"
#include "solvers/common/model/material_constants.h"
#include "solvers/common/output/solver_output.h"

namespace morvis::field::testing {
namespace {

std::vector<std::string> Lines(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("missing " + path.string());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

// An empty code list still gives a file, holding just the count 0. Codes are written as given, in
// order and with duplicates.
void WriteMask(const std::filesystem::path& folder, const char* name, const std::vector<int>& codes) {
  solvers::RecordWriter out(folder, name);
  out.Write("(I5)", {static_cast<int>(codes.size())});
  for (int code : codes) out.Write("(I5)", {code});
  out.Close();
}

void FieldFixture::Write(const std::filesystem::path& folder) const {
  WriteMask(folder, "MASKAE.TXT", element_codes);
  WriteMask(folder, "MASKAU.TXT", nodal_codes);

  solvers::SolverMesh mesh;
  mesh.NE = static_cast<int>(edges.size());
  // The node list holds one mid-edge node per edge besides the corners, so six nodes and three
  // edges leave NNODE = 3. The corners come first in OneElement.
  mesh.NNODE = static_cast<int>(nodes.size()) - mesh.NE;
  mesh.NT = static_cast<int>(elements.size());
  mesh.NREG = static_cast<int>(regions.size());
  mesh.COORD = solvers::Table2<double>(static_cast<int>(nodes.size()), 3, 0.0);
  for (int n = 1; n <= mesh.COORD.rows(); ++n)
    for (int j = 1; j <= 2; ++j) mesh.COORD(n, j) = OneBased(OneBased(nodes, n), j);
  mesh.IEDGE = solvers::Table2<int>(mesh.NE, 4, 0);
  for (int e = 1; e <= mesh.NE; ++e)
    for (int j = 1; j <= 3; ++j) mesh.IEDGE(e, j) = OneBased(OneBased(edges, e), j);
  // Columns 1 to 3 take the edge numbers; column 4 keeps the fill value 1.
  mesh.ITRI = solvers::Table2<int>(mesh.NT, 4, 1);
  for (int t = 1; t <= mesh.NT; ++t)
    for (int j = 1; j <= 3; ++j) mesh.ITRI(t, j) = OneBased(OneBased(elements, t), j);
  mesh.MATEL = solvers::Array1<int>(mesh.NT, 0);
  for (int t = 1; t <= mesh.NT; ++t) mesh.MATEL(t) = OneBased(element_regions, t);
  mesh.REGDOF = solvers::Table2<int>(mesh.NREG, 6, 0);
  // An acoustic region gets the psi flag alone, any other region the u, v and phi flags; the
  // remaining entries stay 0.
  for (int r = 1; r <= mesh.NREG; ++r)
    for (const int flag : OneBased(regions, r).acoustic
                              ? std::vector<int>{solvers::kDofPsi}
                              : std::vector<int>{solvers::kDofU, solvers::kDofV, solvers::kDofPhi})
      mesh.REGDOF(r, flag) = 1;
  solvers::WriteRefinedMesh(folder, mesh);
  // The materials are default-constructed, one per region to match the count; the fixture's own
  // constants go in through regions.
  solvers::WriteConst2Files(folder, std::vector<solvers::RegionMaterial>(regions.size()), regions);

  solvers::RecordWriter deform(folder, "DEFORM.TXT");
  static const solvers::FortranFormat kFourColumn("(I5,1X,E21.14,1X,E21.14,1X,E21.14)");
  // Real and imaginary parts of u, v, the potential and the acoustic potential.
  static const solvers::FortranFormat kStepLine("(I5,8(1X,E21.14))");
  for (size_t k = 0; k < solution.size(); ++k) {
    const auto& s = solution[k];
    const int node = static_cast<int>(k + 1);
    // Both layouts carry the same real parts. The step line sets the imaginary parts of u, v and
    // the potential to -7 rather than 0, so a reader that takes the wrong column gets visibly
    // different values.
    if (layout == DeformLayout::kFourColumn)
      deform.Write(kFourColumn, {node, s[0], s[1], s[2]});
    else
      deform.Write(kStepLine, {node, s[0], -7.0, s[1], -7.0, s[2], -7.0, 0.0, 0.0});
  }
  deform.Close();
}

solvers::RegionConstants UnitConstants(int ns, int column, double e_value) {
  solvers::RegionConstants k;
  k.ns = ns;
  k.rho = 1;
  for (int i = 1; i <= ns; ++i) k.C(i, i) = 1;
  k.eps(1, 1) = k.eps(2, 2) = 1;
  // Column 0 means no coupling entry. UnitConstants(4, 3, 0.5) sets e(2, 3) = 0.5, which ties the
  // zz strain to the z field.
  if (column > 0) k.e(2, column) = e_value;
  return k;
}

FieldFixture OneElement(ModelGeometry geometry) {
  FieldFixture f;
  // Corners run counter-clockwise, and all radii are at least 1, so the axisymmetric hoop row
  // never divides by zero.
  f.nodes = {{1, 0}, {2, 0}, {1, 1}, {1.5, 0}, {1.5, 0.5}, {1, 0.5}};
  f.edges = {{1, 2, 4}, {2, 3, 5}, {3, 1, 6}};
  f.elements = {{1, 2, 3}};
  f.element_regions = {1};
  f.regions = {UnitConstants(StrainCount(geometry))};
  // One zero triple per node, so that DEFORM.TXT has a line for each; tests can then overwrite
  // single entries.
  f.solution.assign(f.nodes.size(), {0, 0, 0});
  return f;
}

solvers::SolverMesh WriteRefinedModel(const std::filesystem::path& folder, const solvers::testing::SolverInputModel& model,
                                      ModelGeometry geometry) {
  model.Write(folder);
  solvers::SolverMesh mesh = solvers::ReadSolverMesh(folder);
  solvers::NodeGraph graph;
  // MTRINC has to run before the mesh is written, since the refined files come from this same
  // object.
  solvers::MTRINC(mesh, graph);
  solvers::WriteRefinedMesh(folder, mesh);
  const auto materials = solvers::ReadRegionMaterials(folder, mesh);
  // CONST2 derives the constants from the materials for the chosen geometry, so the same model
  // gives different constants files per geometry.
  solvers::WriteConst2Files(folder, materials, solvers::CONST2(materials, geometry, model.task_type));
  return mesh;
}

std::vector<std::vector<double>> ReadElementFile(const std::filesystem::path& folder, const std::string& name) {
  std::vector<std::vector<double>> rows;
  for (const std::string& line : Lines(folder / name)) {
    std::istringstream in(line);
    std::vector<double> row;
    // Reading stops at the first token that is not a number, and a blank line yields an empty row.
    for (double x; in >> x;) row.push_back(x);
    rows.push_back(row);
  }
  return rows;
}

std::vector<double> ReadNodalFile(const std::filesystem::path& folder, const std::string& name) {
  std::vector<double> values;
  // std::stod throws on a blank or non-numeric line, and ignores text after the first number.
  for (const std::string& line : Lines(folder / name)) values.push_back(std::stod(line));
  return values;
}

std::vector<std::string> FieldFiles(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("EL_", 0) == 0 || name.rfind("UZ_", 0) == 0) names.push_back(name);
  }
  // Directory iteration has no specified order, so sorting makes the list comparable with an
  // expected one.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace morvis::field::testing
