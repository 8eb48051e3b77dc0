/*
 * Loads a model's boundary conditions from fixed-format text files into one BoundaryTables, and
 * rescales its electrode charges in a separate step. The row count from GR.TXT also sizes the
 * table of GRUSF.TXT, and the one from GRF.TXT that of GRVF.TXT, so each count must be read before
 * the values that depend on it. Vertex numbers are checked against the mesh, which must be loaded
 * first.
 */
#include "solvers/common/boundary_tables.h"

#include <numbers>
#include <string>

#include "solvers/common/record_file.h"

namespace morvis::solvers {

BoundaryTables ReadBoundaryTables(const std::filesystem::path& folder, const SolverMesh& mesh) {
  BoundaryTables b;
  const std::string vertices = "(1.." + std::to_string(mesh.NNODE) + ")";
  {
    RecordReader in(folder, "GR.TXT");
    b.NGR = in.ReadCount("model edges");
    b.GR = Table2<int>(b.NGR, 9);
    static const FortranFormat kRow("(9I5)");
    for (int g = 1; g <= b.NGR; ++g) {
      const std::vector<long long> row = in.ReadIntegers(kRow, 9);
      bool conditions = false;
      // One nonzero switch is enough: only then must the edge's end vertices exist in the mesh, so
      // an edge without conditions may carry other numbers there.
      for (int k = kGrUnOn; k <= kGrDnOn; ++k) conditions = conditions || row[static_cast<size_t>(k - 1)] != 0;
      for (int k = 1; k <= 9; ++k) {
        const long long v = row[static_cast<size_t>(k - 1)];
        if (k <= kGrV2 && conditions && (v < 1 || v > mesh.NNODE))
          in.Fail("end vertex " + std::to_string(v) + " of model edge " + std::to_string(g) +
                  " is not a mesh vertex " + vertices);
        // Checked while still a long long, so that the narrowing to int below cannot change the
        // value.
        if (v < -1'000'000'000 || v > 1'000'000'000) in.Fail("value " + std::to_string(v) + " is out of range");
        b.GR(g, k) = static_cast<int>(v);
      }
    }
  }
  {
    RecordReader in(folder, "GRUSF.TXT");
    b.GRUSF = Table2<double>(b.NGR, 12);
    static const FortranFormat kRow("(12(E21.14,X))");
    for (int g = 1; g <= b.NGR; ++g) {
      const std::vector<double> row = in.ReadReals(kRow, 12);
      for (int k = 1; k <= 12; ++k) b.GRUSF(g, k) = row[static_cast<size_t>(k - 1)];
    }
  }
  {
    RecordReader in(folder, "GRF.TXT");
    b.NGRF = in.ReadCount("vertices with conditions");
    b.GRF = Table2<int>(b.NGRF, 5);
    static const FortranFormat kRow("(I5,4I6)");
    for (int i = 1; i <= b.NGRF; ++i) {
      const std::vector<long long> row = in.ReadIntegers(kRow, 5);
      if (row[0] < 1 || row[0] > mesh.NNODE)
        in.Fail("vertex " + std::to_string(row[0]) + " is not a mesh vertex " + vertices);
      b.GRF(i, 1) = static_cast<int>(row[0]);
      for (int k = 2; k <= 5; ++k) {
        const long long kind = row[static_cast<size_t>(k - 1)];
        if (kind < 0 || kind > 2)
          in.Fail("condition kind " + std::to_string(kind) + " of vertex " + std::to_string(row[0]) +
                  " is not 0, 1 or 2");
        b.GRF(i, k) = static_cast<int>(kind);
      }
    }
  }
  b.GRVF = Table2<double>(b.NGRF, 6);
  // With no such vertices GRVF.TXT is not opened at all, and GRVF keeps zero rows.
  if (b.NGRF > 0) {
    RecordReader in(folder, "GRVF.TXT");
    static const FortranFormat kRow("(6(E21.14,X))");
    for (int i = 1; i <= b.NGRF; ++i) {
      const std::vector<double> row = in.ReadReals(kRow, 6);
      for (int k = 1; k <= 6; ++k) b.GRVF(i, k) = row[static_cast<size_t>(k - 1)];
    }
  }
  return b;
}

void ElectrodeChargesToEquations(BoundaryTables& tables, bool axisymmetric) {
  const double scale = axisymmetric ? -1.0 / (2.0 * std::numbers::pi) : -1.0;
  for (int g = 1; g <= tables.NGR; ++g)
    if (tables.GR(g, kGrPhiKind) == 2) tables.GRUSF(g, 5) *= scale;
}

}  // namespace morvis::solvers
