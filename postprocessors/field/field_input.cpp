#include "postprocessors/field/field_input.h"

#include <string>

#include "postprocessors/field/material_matrices.h"
#include "solvers/common/exchange/mesh_input.h"
#include "solvers/common/exchange/record_file.h"
#include "solvers/common/exchange/solver_error.h"

namespace morvis::field {
namespace {

using solvers::RegionConstants;
using solvers::SolverInputError;
using solvers::Table2;

// A count line, then that many codes. Codes far outside the known range stay
// unknown codes (they are skipped like any other). Codes past the count mean
// a damaged count: the fields they ask for would be left out without a word.
std::vector<int> ReadMask(const std::filesystem::path& folder, const char* file) {
  solvers::RecordReader in(folder, file);
  const int count = in.ReadCount("mask codes");
  std::vector<int> codes;
  codes.reserve(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) {
    const long long code = in.ReadInteger();
    codes.push_back(code < -1000 || code > 1000 ? -1 : static_cast<int>(code));
  }
  in.ExpectEnd("mask codes");
  return codes;
}

bool AllZero(const Table2<double>& a, int rows, int cols) {
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j)
      if (a(i, j) != 0.0) return false;
  return true;
}

// The constants of region r (record beginning on `line` of CONST2.TXT), which
// holds elements; its compliance.
Table2<double> CheckSolidConstants(const RegionConstants& k, int r, int line) {
  const auto refuse = [&](const std::string& what) {
    throw SolverInputError("CONST2.TXT, line " + std::to_string(line) + ": region " + std::to_string(r) + ": " + what);
  };
  if (!IsPositiveDefinite(k.C, k.ns)) refuse("the stiffness matrix is not positive definite");
  const bool dielectric = !AllZero(k.eps, 2, 2);
  if (dielectric && !IsPositiveDefinite(k.eps, 2)) refuse("the permittivity matrix is not positive definite");
  if (!dielectric && !AllZero(k.e, 2, k.ns)) refuse("piezoelectric constants without a permittivity");
  Table2<double> compliance;
  if (!Invert(k.C, k.ns, compliance)) refuse("the stiffness matrix is singular");
  return compliance;
}

}  // namespace

FieldInput ReadFieldModel(const std::filesystem::path& folder, ModelGeometry geometry) {
  FieldInput input;
  input.element_codes = ReadMask(folder, "MASKAE.TXT");
  input.nodal_codes = ReadMask(folder, "MASKAU.TXT");
  input.mesh = solvers::ReadRefinedMesh(folder);
  const solvers::SolverMesh& mesh = input.mesh;

  std::vector<int> first_lines;
  input.materials = solvers::ReadConst2File(folder, mesh, geometry, &first_lines);
  std::vector<char> used(static_cast<size_t>(mesh.NREG), 0);
  for (int t = 1; t <= mesh.NT; ++t) OneBased(used, mesh.MATEL(t)) = 1;
  input.compliance.resize(static_cast<size_t>(mesh.NREG));
  for (int r = 1; r <= mesh.NREG; ++r) {
    const solvers::RegionConstants& m = OneBased(input.materials, r);
    if (OneBased(used, r) && !m.acoustic)
      OneBased(input.compliance, r) = CheckSolidConstants(m, r, OneBased(first_lines, r));
  }
  return input;
}

FieldInput ReadFieldInput(const std::filesystem::path& folder, const FieldBuild& build) {
  FieldInput input = ReadFieldModel(folder, build.geometry);
  input.solution = ReadDeformFile(folder, build.deform, input.mesh.NFULL());
  return input;
}

}  // namespace morvis::field
