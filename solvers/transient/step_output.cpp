/*
 * Writes the results of an output step as fixed-format text: the unknowns of every mesh node to a
 * numbered step file and the listing, and the two latest levels to a pair of state files. The step
 * output goes by node number and looks up each unknown's solver position, while the state files
 * keep solver order. Both use the aside-file mechanism, the state files as a pair.
 */
#include "solvers/transient/step_output.h"

#include "solvers/common/exchange/aside_file.h"

namespace morvis::solvers::transient {
namespace {

const FortranFormat kTime("(E21.14)");
const FortranFormat kNode("(I5,1X,E21.14,1X,E21.14,1X,E21.14,1X,E21.14)");
// Ten decimals against fourteen in the step file, so the listing holds the coarser copy of the
// values.
const FortranFormat kListingNode("('УЗЕЛ N=',I3,' u=',D17.10,' v=',D17.10,' fi=',D17.10,' psi=',D17.10)");

}  // namespace

void WriteTransientStep(const std::filesystem::path& folder, int NFILE, double T, const SolverMesh& mesh,
                        const DofLayout& dofs, const Array1<double>& solution, RecordText& listing) {
  RecordWriter file(folder, TransientStepFileName(NFILE), RecordWriter::Placement::kAside);
  file.UseWideIntegersFor(1, mesh.NFULL());
  listing.Write("('Решение системы исходная нумерация')", {});
  listing.Write("(' Время = ',E21.14,' c.')", {T});
  file.Write(kTime, {T});
  const auto value = [&](int n, int kind) {
    // Position 0 means the node lacks this unknown; solver positions start at 1.
    const int p = dofs.PositionOf(n, kind);
    return p ? solution(p) : 0.0;
  };
  for (int n = 1; n <= mesh.NFULL(); ++n) {
    const double u = value(n, kDofU), v = value(n, kDofV), fi = value(n, kDofPhi), psi = value(n, kDofPsi);
    listing.Write(kListingNode, {static_cast<long long>(n), u, v, fi, psi});
    file.Write(kNode, {static_cast<long long>(n), u, v, fi, psi});
  }
  file.Close();
}

void WriteFinalState(const std::filesystem::path& folder, const Array1<double>& U_prev, const Array1<double>& U_cur) {
  const auto write = [&](const char* name, const Array1<double>& level) {
    RecordWriter out(folder, name, RecordWriter::Placement::kAside);
    for (int i = 1; i <= level.size(); ++i) out.Write(kTime, {level(i)});
    out.CloseAside();
  };
  // Both are whole before either is replaced: a failed write leaves the two
  // levels of the step before, never a new one beside an old one.
  write("AIM1.TXT", U_prev);
  try {
    write("AI.TXT", U_cur);
  } catch (...) {
    // The first file is already complete aside, so it is dropped here before the error goes on to
    // the caller.
    DiscardAsideFile(folder, "AIM1.TXT");
    throw;
  }
  PutAsideFileInPlace(folder, "AIM1.TXT");
  PutAsideFileInPlace(folder, "AI.TXT");
}

}  // namespace morvis::solvers::transient
