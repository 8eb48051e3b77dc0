#include "solvers/acoustic/step_files.h"

#include <cstdio>
#include <string>
#include <system_error>

#include "platform/case_path.h"
#include "solvers/common/solver_error.h"

namespace morvis::solvers::acoustic {

std::string StepFileName(int step) {
  char name[32];
  std::snprintf(name, sizeof name, "%08d.EG", step);
  return name;
}

void FormatStep(double frequency, const SolverMesh& mesh, const DofLayout& dofs,
                const Array1<std::complex<double>>& X, StepOutput& out) {
  static const FortranFormat kFrequency("(E21.14)");
  static const FortranFormat kNode("(I5,8(1X,E21.14))");
  out.file.UseWideIntegersFor(1, mesh.NFULL());  // node numbers past 99 999: the wide layout
  out.file.Reserve(static_cast<size_t>(mesh.NFULL()) * 184);
  out.listing.Reserve(static_cast<size_t>(mesh.NFULL()) * 170);
  out.listing.Omega(frequency);
  out.file.Write(kFrequency, {frequency});
  out.listing.SolutionHeader();
  const auto value = [&](int n, int kind) {
    const int d = dofs.DofOf(n, kind);
    return d ? X(d) : std::complex<double>();
  };
  for (int n = 1; n <= mesh.NFULL(); ++n) {
    const bool solid = dofs.NODDOF(n, kDofU) && dofs.NODDOF(n, kDofV);
    if (!solid && !dofs.NODDOF(n, kDofPsi)) continue;
    const std::complex<double> u = value(n, kDofU), v = value(n, kDofV), fi = value(n, kDofPhi), psi = value(n, kDofPsi);
    out.listing.Node(n, u, v, fi, psi);
    out.file.Write(kNode, {n, u.real(), u.imag(), v.real(), v.imag(), fi.real(), fi.imag(), psi.real(), psi.imag()});
  }
}

void WriteStepFile(const std::filesystem::path& folder, int step, const StepOutput& output) {
  RecordWriter out(folder, StepFileName(step));
  out.Append(output.file);
  out.Close();
}

namespace {

std::string StagedName(int step) { return "~" + StepFileName(step); }

}  // namespace

void StageStepFile(const std::filesystem::path& folder, int step, const RecordText& lines) {
  try {
    RecordWriter out(folder, StagedName(step));
    out.Append(lines);
    out.Close();
  } catch (const SolverOutputError& e) {
    DiscardStagedStepFile(folder, step);
    std::string text = e.what();
    const std::string staged = StagedName(step);
    if (const size_t at = text.find(staged); at != std::string::npos) text.replace(at, staged.size(), StepFileName(step));
    throw SolverOutputError(text);
  }
}

void PublishStepFile(const std::filesystem::path& folder, int step) {
  const std::string name = StepFileName(step);
  std::error_code error;
  try {
    std::filesystem::rename(PathForWrite(folder / StagedName(step)), PathForWrite(folder / name), error);
  } catch (const AmbiguousPathError&) {
    throw SolverOutputError("Output file " + name + " exists in two spellings; remove one of them");
  }
  if (error) throw SolverOutputError("Cannot write the output file " + name + " (" + error.message() + ")");
}

void DiscardStagedStepFile(const std::filesystem::path& folder, int step) noexcept {
  try {
    std::error_code ignored;
    std::filesystem::remove(PathForWrite(folder / StagedName(step)), ignored);
  } catch (...) {
    // Two spellings of a scratch file: left for morvis to clear.
  }
}

}  // namespace morvis::solvers::acoustic
