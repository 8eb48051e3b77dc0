/*
 * Writes the result files of a run and reads the setting that asks for dumps. WriteRefinedMesh
 * gives each mesh file a scope of its own, so one writer is gone before the next opens.
 * WriteDeformBlock writes to a writer its caller has opened and leaves it open, so several blocks
 * can follow one another. Mesh, solution and dump indices count from 1.
 */
#include "solvers/common/output/solver_output.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>

#include "platform/case_path.h"
#include "platform/settings_store.h"
#include "platform/text_case.h"
#include "solvers/common/exchange/solver_error.h"
#include "solvers/common/exchange/value_columns.h"

namespace morvis::solvers {

// The look-up ignores case, so an existing deform.txt counts as present; an exact test could put
// an empty second file beside it where file names are case-sensitive.
void KeepDeformFile(const std::filesystem::path& folder) {
  if (FindPathNoCase(folder / "DEFORM.TXT")) return;
  // Opening the temporary stream creates the empty file, and the end of the statement closes it.
  std::ofstream(folder / "DEFORM.TXT", std::ios::binary);
}

void WriteRefinedMesh(const std::filesystem::path& folder, const SolverMesh& mesh) {
  static const FortranFormat kCount("(I5)");
  static const FortranFormat kXyz("(3(E21.14,X))");
  static const FortranFormat kRow4("(4I5)");
  static const FortranFormat kFlags("(6L2)");
  {
    RecordWriter out(folder, "DATA21.TXT");
    // An I5 field holds -9999 to 99999, so the writer is told the range of the integers before the
    // first record goes out.
    out.UseWideIntegersFor(0, mesh.NFULL());
    out.Write(kCount, {mesh.NFULL()});
    for (int n = 1; n <= mesh.NFULL(); ++n) out.Write(kXyz, {mesh.COORD(n, 1), mesh.COORD(n, 2), mesh.COORD(n, 3)});
    out.Close();
  }
  {
    RecordWriter out(folder, "DATA22.TXT");
    // The starting value covers the count line and has to bound columns 1 to 3 as well, because
    // only column 4 is scanned. A new column with larger numbers would have to join the scan.
    long long smallest = 0, largest = std::max(mesh.NE, mesh.NFULL());
    for (int e = 1; e <= mesh.NE; ++e) {
      smallest = std::min<long long>(smallest, mesh.IEDGE(e, 4));
      largest = std::max<long long>(largest, mesh.IEDGE(e, 4));
    }
    out.UseWideIntegersFor(smallest, largest);
    out.Write(kCount, {mesh.NE});
    for (int e = 1; e <= mesh.NE; ++e)
      out.Write(kRow4, {mesh.IEDGE(e, 1), mesh.IEDGE(e, 2), mesh.IEDGE(e, 3), mesh.IEDGE(e, 4)});
    out.Close();
  }
  {
    RecordWriter out(folder, "DATA23.TXT");
    // As for the edges, columns 1 to 3 are not scanned and must lie between 0 and the larger of NT
    // and NE.
    long long smallest = 0, largest = std::max(mesh.NT, mesh.NE);
    for (int t = 1; t <= mesh.NT; ++t) {
      smallest = std::min<long long>(smallest, mesh.ITRI(t, 4));
      largest = std::max<long long>(largest, mesh.ITRI(t, 4));
    }
    out.UseWideIntegersFor(smallest, largest);
    out.Write(kCount, {mesh.NT});
    for (int t = 1; t <= mesh.NT; ++t)
      out.Write(kRow4, {mesh.ITRI(t, 1), mesh.ITRI(t, 2), mesh.ITRI(t, 3), mesh.ITRI(t, 4)});
    out.Close();
  }
  {
    RecordWriter out(folder, "DATA24.TXT");
    out.UseWideIntegersFor(0, mesh.NREG);
    out.Write(kCount, {mesh.NREG});
    for (int r = 1; r <= mesh.NREG; ++r) {
      std::vector<FortranValue> flags;
      // The comparison turns the number into a logical value for the L2 fields; a nonzero entry
      // counts as true.
      for (int k = 1; k <= 6; ++k) flags.emplace_back(mesh.REGDOF(r, k) != 0);
      out.Write(kFlags, flags);
    }
    out.Close();
  }
  {
    RecordWriter out(folder, "DATA25.TXT");
    // This file has no count line, so the range comes from the region numbers alone, widened to
    // take in 0.
    long long smallest = 0, largest = 0;
    for (int t = 1; t <= mesh.NT; ++t) {
      smallest = std::min<long long>(smallest, mesh.MATEL(t));
      largest = std::max<long long>(largest, mesh.MATEL(t));
    }
    out.UseWideIntegersFor(smallest, largest);
    for (int t = 1; t <= mesh.NT; ++t) out.Write(kCount, {mesh.MATEL(t)});
    out.Close();
  }
}

void WriteDeformBlock(RecordWriter& out, const SolverMesh& mesh, const DofLayout& dofs,
                      const Array1<double>& solution) {
  static const FortranFormat kLine("(I5,1X,E21.14,1X,E21.14,1X,E21.14)");
  out.UseWideIntegersFor(1, mesh.NFULL());
  for (int n = 1; n <= mesh.NFULL(); ++n) {
    // DofOf gives 0 for a component the node does not have. The tests below keep that 0 from being
    // used as an index into solution, whose entries start at 1.
    const int du = dofs.DofOf(n, kDofU), dv = dofs.DofOf(n, kDofV), df = dofs.DofOf(n, kDofPhi);
    out.Write(kLine, {n, du ? solution(du) : 0.0, dv ? solution(dv) : 0.0, df ? solution(df) : 0.0});
  }
}

bool WantsDumpFiles() {
  const std::optional<std::string> value = Settings().Read(kSolverOutputKey, "DumpFiles");
  if (!value) return false;
  // Blanks and case do not matter: " True " reads as true. An empty value means off, like a
  // missing one, while a word such as "yes" stops the run with an error rather than being taken
  // for off.
  const std::string word = AsciiLower(Trim(*value));
  if (word == "1" || word == "true") return true;
  if (word == "0" || word == "false" || word.empty()) return false;
  throw SolverInputError("The setting DumpFiles (" + *value + ") is neither 1 nor 0");
}

void WriteValueDump(const std::filesystem::path& folder, const std::string& name, const Array1<double>& values) {
  ValueColumnWriter out(folder, name);
  for (int i = 1; i <= values.size(); ++i) out.Real(values(i), 'E');
  out.Close();
}

}  // namespace morvis::solvers
