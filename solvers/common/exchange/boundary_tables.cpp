#include "solvers/common/exchange/boundary_tables.h"

#include <numbers>
#include <string>

#include "platform/case_path.h"
#include "solvers/common/exchange/record_file.h"

namespace morvis::solvers {
namespace {

std::string Vertices(const SolverMesh& mesh) { return "(1.." + std::to_string(mesh.NNODE) + ")"; }

// "(<count><descriptor>)", e.g. "(11I5)".
FortranFormat Repeated(int count, const char* descriptor) {
  std::string text = "(";
  text += std::to_string(count);
  text += descriptor;
  text += ')';
  return FortranFormat(text);
}

// GR.TXT: the count, then one row of eleven integers per model edge, of
// which the first `columns` are kept (the static solvers take nine, the
// harmonic ones eleven; the others stay 0).
void ReadEdgeKinds(const std::filesystem::path& folder, const SolverMesh& mesh, int columns, int& NGR,
                   Table2<int>& GR) {
  RecordReader in(folder, "GR.TXT");
  NGR = in.ReadCount("model edges");
  GR = Table2<int>(NGR, kGrColumns, 0);
  static const FortranFormat kRow = Repeated(kGrColumns, "I5");
  for (int g = 1; g <= NGR; ++g) {
    const std::vector<long long> row = in.ReadIntegers(kRow, kGrColumns);
    bool conditions = false;
    for (int k = kGrUnOn; k <= columns; ++k) conditions = conditions || OneBased(row, k) != 0;
    for (int k = 1; k <= columns; ++k) {
      const long long v = OneBased(row, k);
      if (k <= kGrV2 && conditions && (v < 1 || v > mesh.NNODE))
        in.Fail("end vertex " + std::to_string(v) + " of model edge " + std::to_string(g) +
                " is not a mesh vertex " + Vertices(mesh));
      if (k == kGrAcousticKind && (v < 0 || v > 2))
        in.Fail("acoustic condition " + std::to_string(v) + " of model edge " + std::to_string(g) +
                " is not 0, 1 or 2");
      if (v < -1'000'000'000 || v > 1'000'000'000) in.Fail("value " + std::to_string(v) + " is out of range");
      GR(g, k) = static_cast<int>(v);
    }
  }
  in.ExpectEnd("model edges");
}

// Reals in a record of the edge values: GRUSF.TXT and ImGRUSF.TXT hold the
// twelve values of kGrusfColumns and two zeros, ReGRUSF.TXT the impedance
// after them too (which no solver takes from there).
constexpr int kGrusfRecord = 14;
constexpr int kReGrusfRecord = 15;

// `rows` rows of `columns` reals, one row per record of `record` reals (the
// first `columns` kept), no count line.
Table2<double> ReadValueRows(const std::filesystem::path& folder, const std::string& name, int rows, int columns,
                             int record) {
  Table2<double> values(rows, columns, 0.0);
  RecordReader in(folder, name);
  const FortranFormat row_format = Repeated(record, "(E21.14,X)");
  for (int i = 1; i <= rows; ++i) {
    const std::vector<double> row = in.ReadReals(row_format, record);
    for (int k = 1; k <= columns; ++k) values(i, k) = OneBased(row, k);
  }
  in.ExpectEnd("rows");
  return values;
}

// The values of the GRF rows, row for row. With no row morvis writes one
// empty line, and a file that is not there is no loss; a row there is one of
// a vertex GRF.TXT does not count.
Table2<double> ReadVertexValues(const std::filesystem::path& folder, const std::string& name, int NGRF) {
  if (NGRF == 0) {
    bool present = true;
    try {
      present = FindPathNoCase(folder / name).has_value();
    } catch (const AmbiguousPathError&) {
      // The reader says so.
    }
    if (!present) return Table2<double>(0, kGrvfColumns);
  }
  return ReadValueRows(folder, name, NGRF, kGrvfColumns, kGrvfColumns);
}

// GRF.TXT: the count, then one row per vertex with conditions.
void ReadVertexKinds(const std::filesystem::path& folder, const SolverMesh& mesh, int& NGRF, Table2<int>& GRF) {
  RecordReader in(folder, "GRF.TXT");
  NGRF = in.ReadCount("vertices with conditions");
  GRF = Table2<int>(NGRF, kGrfColumns);
  static const FortranFormat kRow("(I5,4I6)");
  for (int i = 1; i <= NGRF; ++i) {
    const std::vector<long long> row = in.ReadIntegers(kRow, kGrfColumns);
    if (row[0] < 1 || row[0] > mesh.NNODE)
      in.Fail("vertex " + std::to_string(row[0]) + " is not a mesh vertex " + Vertices(mesh));
    GRF(i, kGrfVertex) = static_cast<int>(row[0]);
    for (int k = kGrfUnxKind; k <= kGrfFtyKind; ++k) {
      const long long kind = OneBased(row, k);
      if (kind < 0 || kind > 2)
        in.Fail("condition kind " + std::to_string(kind) + " of vertex " + std::to_string(row[0]) +
                " is not 0, 1 or 2");
      GRF(i, k) = static_cast<int>(kind);
    }
  }
  in.ExpectEnd("vertices with conditions");
}

Table2<std::complex<double>> Combine(const Table2<double>& re, const Table2<double>& im) {
  Table2<std::complex<double>> z(re.rows(), re.cols());
  for (int i = 1; i <= re.rows(); ++i)
    for (int k = 1; k <= re.cols(); ++k) z(i, k) = {re(i, k), im(i, k)};
  return z;
}

}  // namespace

BoundaryTables ReadBoundaryTables(const std::filesystem::path& folder, const SolverMesh& mesh,
                                  bool acoustic_columns) {
  BoundaryTables b;
  ReadEdgeKinds(folder, mesh, acoustic_columns ? kGrColumns : 9, b.NGR, b.GR);
  b.GRUSF = ReadValueRows(folder, "GRUSF.TXT", b.NGR, kGrusfColumns, kGrusfRecord);
  ReadVertexKinds(folder, mesh, b.NGRF, b.GRF);
  b.GRVF = ReadVertexValues(folder, "GRVF.TXT", b.NGRF);
  return b;
}

ComplexBoundaryTables ReadComplexBoundaryTables(const std::filesystem::path& folder, const SolverMesh& mesh) {
  ComplexBoundaryTables b;
  ReadEdgeKinds(folder, mesh, kGrColumns, b.NGR, b.GR);
  b.GRUSF = Combine(ReadValueRows(folder, "ReGRUSF.TXT", b.NGR, kGrusfColumns, kReGrusfRecord),
                    ReadValueRows(folder, "ImGRUSF.TXT", b.NGR, kGrusfColumns, kGrusfRecord));
  ReadVertexKinds(folder, mesh, b.NGRF, b.GRF);
  b.GRVF = Combine(ReadVertexValues(folder, "ReGRVF.TXT", b.NGRF), ReadVertexValues(folder, "ImGRVF.TXT", b.NGRF));
  // Only the real parts give the direction of the local axes.
  for (int i = 1; i <= b.NGRF; ++i)
    for (int k : {kGrvfNormalX, kGrvfNormalY}) b.GRVF(i, k) = b.GRVF(i, k).real();
  return b;
}

template <class T>
void ElectrodeChargesToEquations(ConditionTables<T>& tables, bool axisymmetric) {
  const double scale = axisymmetric ? -1.0 / (2.0 * std::numbers::pi) : -1.0;
  for (int g = 1; g <= tables.NGR; ++g)
    if (tables.GR(g, kGrPhiKind) == 2) tables.GRUSF(g, kGrusfPhi1) *= scale;
}

template void ElectrodeChargesToEquations(BoundaryTables&, bool);
template void ElectrodeChargesToEquations(ComplexBoundaryTables&, bool);

}  // namespace morvis::solvers
