/*
 * Turns one solved frequency into text and brings that text to disk. FormatStep fills the step
 * file's lines and the listing's in a single loop over the nodes, so both carry the same values.
 * The text then goes out in one call through WriteStepFile, or in two through StageStepFile and
 * later PublishStepFile or DiscardStagedStepFile, which find the file again by folder and step
 * number alone.
 */
#include "solvers/acoustic/step_files.h"

#include <string>
#include <vector>

#include "solvers/common/exchange/aside_file.h"

namespace morvis::solvers::acoustic {

void FormatStep(double frequency, const SolverMesh& mesh, const DofLayout& dofs,
                const Array1<std::complex<double>>& X, StepOutput& out) {
  static const FortranFormat kFrequency("(E21.14)");
  // "(I5,8(1X,E21.14))", each line formatted in place.
  static const NumberLine kNode("", 5, std::vector<NumberLine::Group>(8, {" ", 1}), 21, 14, 'E');
  out.file.UseWideIntegersFor(1, mesh.NFULL());  // node numbers past 99 999: the wide layout
  // A line in the (I5) layout has 5 + 8 * (1 + 21) = 181 characters before its line end, so 184 a
  // node leaves room for it.
  out.file.Reserve(static_cast<size_t>(mesh.NFULL()) * 184);
  out.listing.Reserve(static_cast<size_t>(mesh.NFULL()) * 170);
  out.listing.Omega(frequency);
  out.file.Write(kFrequency, {frequency});
  out.listing.SolutionHeader();
  const auto value = [&](int n, int kind) {
    // DOF number 0 means the node lacks this quantity; X is not read then and the value is zero.
    const int d = dofs.DofOf(n, kind);
    return d ? X(d) : std::complex<double>();
  };
  for (int n = 1; n <= mesh.NFULL(); ++n) {
    // u and v count only together, and fi is not asked about: a node with fi alone gets no line.
    const bool solid = dofs.NODDOF(n, kDofU) && dofs.NODDOF(n, kDofV);
    if (!solid && !dofs.NODDOF(n, kDofPsi)) continue;
    const std::complex<double> u = value(n, kDofU), v = value(n, kDofV), fi = value(n, kDofPhi), psi = value(n, kDofPsi);
    out.listing.Node(n, u, v, fi, psi);
    const double values[] = {u.real(), u.imag(), v.real(), v.imag(), fi.real(), fi.imag(), psi.real(), psi.imag()};
    out.file.WriteNumberLine(kNode, n, values);
  }
}

void WriteStepFile(const std::filesystem::path& folder, int step, const StepOutput& output) {
  RecordWriter out(folder, HarmonicStepFileName(step), RecordWriter::Placement::kAside);
  out.Append(output.file);
  out.Close();
}

void StageStepFile(const std::filesystem::path& folder, int step, const RecordText& lines) {
  RecordWriter out(folder, HarmonicStepFileName(step), RecordWriter::Placement::kAside);
  out.Append(lines);
  out.CloseAside();
}

void PublishStepFile(const std::filesystem::path& folder, int step) {
  PutAsideFileInPlace(folder, HarmonicStepFileName(step));
}

void DiscardStagedStepFile(const std::filesystem::path& folder, int step) noexcept {
  DiscardAsideFile(folder, HarmonicStepFileName(step));
}

}  // namespace morvis::solvers::acoustic
