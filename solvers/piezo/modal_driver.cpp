#include "solvers/piezo/modal_driver.h"

#include <algorithm>
#include <future>
#include <iostream>
#include <span>
#include <system_error>
#include <variant>

#include "solvers/common/conditions/singular_system.h"
#include "solvers/common/exchange/one_based.h"
#include "solvers/common/exchange/solver_error.h"
#include "solvers/common/exchange/value_columns.h"
#include "solvers/common/factorisation/envelope_factor.h"
#include "solvers/modal/eigen_files.h"
#include "solvers/modal/eigen_parameters.h"
#include "solvers/modal/eigen_stage.h"
#include "solvers/modal/mode_files.h"
#include "solvers/piezo/block_files.h"
#include "solvers/piezo/block_partition.h"
#include "solvers/piezo/modal_listing.h"
#include "solvers/piezo/modal_model.h"
#include "solvers/piezo/modal_operators.h"
#include "solvers/piezo/mode_recovery.h"

namespace morvis::solvers::piezo {
namespace {

modal::EigenParameters ReadParameters(const std::filesystem::path& folder) {
  auto read = modal::ReadEigenParameters(folder);
  if (const std::string* why = std::get_if<std::string>(&read)) throw SolverInputError(*why);
  return std::get<modal::EigenParameters>(read);
}

/// -1 for a potential, +1 for every other equation (DATA109.TXT).
Array1<double> SignVector(const DofLayout& dofs) {
  Array1<double> DSIGN(dofs.NEQNS, 1.0);
  for (int i = 1; i <= dofs.NEQNS; ++i)
    if (dofs.DOFKND(dofs.DOFPRM(i)) == kDofPhi) DSIGN(i) = -1.0;
  return DSIGN;
}

/// The Cholesky factor of A in place; a failure means the potential floats.
void FactorElectricBlock(const ModalModel& model, BlockPartition& blocks, ModalListing& listing) {
  const FactorStatus status = ESFCT<ZeroTest::kExact>(blocks.A);
  FactorOutcome outcome;
  if (status.ok()) {
    outcome.smallest_pivot_ratio = status.smallest_pivot_ratio;
    if (status.smallest_pivot_row > 0) outcome.smallest_pivot_equation = blocks.elec_map(status.smallest_pivot_row);
    CountRoundingPivotAsBreakdown(outcome);
  } else {
    outcome.status = FactorOutcome::Status::kSingular;
    outcome.equation = blocks.elec_map(status.failed_row);
  }
  listing.ElectricFlag(outcome.ok() ? 0 : 1);
  if (!outcome.ok()) throw SolverNumericError(SingularSystemMessage(&model.dofs, outcome));
}

/// The factorisations and solves the eigen stage expects, which the
/// automatic engine choice weighs: a Lanczos pass solves some 65 times with
/// its factorisation (NCV = 10 vectors: 50 to 70 products with OP, and the
/// probe and completions of its pairs); the completeness check factorises
/// once more at a band's top, twice around a single pass's values. A band
/// walk is taken as two passes.
ExpectedWork ExpectedEigenWork(const modal::EigenParameters& parameters) {
  constexpr int kSolvesPerPass = 65;
  const int passes = parameters.band_mode() ? 2 : 1;
  return {passes + (parameters.band_mode() ? 1 : 2), static_cast<double>(passes * kSolvesPerPass)};
}

/// EIGDRV on the system the block files hold, taken from memory; writes its
/// three files once the block files are out (`block_files`, which rethrows
/// a failure to write them). The listing gets the engine of the shifted
/// factorisations and the natural frequencies no pass found.
modal::EigenStageOutcome RunEigenStage(const std::filesystem::path& folder, const modal::EigenParameters& parameters,
                                       EigenSystem system, std::future<void>& block_files, ModalListing& listing) {
  EnvelopePencil pencil(std::move(system), ReadFactorSettings(), ExpectedEigenWork(parameters));
  modal::EigenStageSettings settings;
  settings.parameters = parameters;
  settings.c1 = pencil.system().c1;
  settings.c2 = pencil.system().c2;
  const modal::EigenStageOutcome outcome = modal::EIGDRV(settings, pencil, std::cout);
  std::cout.flush();
  if (block_files.valid()) block_files.get();
  modal::WriteEigenStageFiles(outcome, pencil.size(), folder);
  listing.Factorisation(pencil.system().NEQNS, pencil.statistics(), &pencil.engine_choice());
  for (const std::string& missed : outcome.missed) listing.Warning(missed);
  return outcome;
}

/// Every eigenvector the passes kept (DATA116.TXT's), pass by pass, as a
/// mode shape.
void RecoverModes(const std::filesystem::path& folder, const ModalModel& model, const BlockPartition& blocks,
                  const modal::EigenStageOutcome& outcome, ModalListing& listing) {
  const ModeRecovery recovery(model.dofs, model.conditions, blocks.mech_map, blocks.elec_map,
                              RecoveryBlocksOf(blocks));
  const SolverMesh& mesh = model.mesh;
  std::vector<bool> has_potential(static_cast<size_t>(mesh.NFULL()));
  for (int n = 1; n <= mesh.NFULL(); ++n)
    OneBased(has_potential, n) = model.dofs.NODDOF(n, kDofPhi) != 0;

  const size_t n = static_cast<size_t>(recovery.NMECH());
  RecordWriter deformf(folder, "DEFORMf.TXT", RecordWriter::Placement::kAside);
  RecordWriter deform(folder, "DEFORM.TXT", RecordWriter::Placement::kAside);
  for (const modal::EigenPass& pass : outcome.passes) {
    const size_t count = n > 0 ? pass.vectors.size() / n : 0;
    for (size_t m = 0; m < count; ++m) {
      const Array1<double> solution = recovery.Recover(std::span<const double>(pass.vectors).subspan(m * n, n));
      listing.SolutionHeader();
      for (int node = 1; node <= mesh.NFULL(); ++node) {
        const int du = model.dofs.DofOf(node, kDofU), dv = model.dofs.DofOf(node, kDofV),
                  df = model.dofs.DofOf(node, kDofPhi);
        listing.Node(node, du ? solution(du) : 0.0, dv ? solution(dv) : 0.0, df ? solution(df) : 0.0);
      }
      const std::string why = modal::WriteModeShape(deformf, deform, has_potential, solution.values());
      if (!why.empty()) throw SolverOutputError("DEFORMf.TXT: " + why);
    }
  }
  deformf.Close();
  deform.Close();
}

void Run(const std::filesystem::path& folder, PiezoInput input, const modal::EigenParameters& parameters,
         ModalListing& listing) {
  listing.Omega(input.OMEGA);
  ModalModel model = BuildModalModel(folder, std::move(input));
  BlockPartition blocks = SPLITB(model.K, model.M, model.dofs, model.roles, model.conditions.electrodes);
  listing.ScaleFactors(kScaleC1, kScaleC2);
  FactorElectricBlock(model, blocks, listing);
  const Array1<double> DSIGN = SignVector(model.dofs);

  // The block files go out on a thread of their own while the eigen stage
  // works on the same blocks from memory (not parsed back from the files:
  // the values keep their last bits instead of the files' 15 digits, which
  // moves no frequency by more than rounding); the stage's own files wait
  // for them, so that a block file that cannot be written stops the run
  // before any result is written.
  const auto write = [&] { WriteBlockFiles(folder, model.K, model.M, DSIGN, blocks); };
  std::future<void> block_files;
  try {
    block_files = std::async(std::launch::async, write);
  } catch (const std::system_error&) {
    write();  // no thread to be had: in turn
  }
  const modal::EigenStageOutcome outcome =
      RunEigenStage(folder, parameters, EigenSystemOf(model.K, model.M, DSIGN, blocks), block_files, listing);
  RecoverModes(folder, model, blocks, outcome, listing);
  if (outcome.failed) throw SolverNumericError(outcome.failure);
}

}  // namespace

void MODDRV(const std::filesystem::path& folder) {
  PiezoInput input = ReadPiezoInput(folder, ModelGeometry::kAxisymmetric);
  const modal::EigenParameters parameters = ReadParameters(folder);
  ModalListing listing(folder);
  listing.CloseAfter([&] { Run(folder, std::move(input), parameters, listing); });
}

}  // namespace morvis::solvers::piezo
