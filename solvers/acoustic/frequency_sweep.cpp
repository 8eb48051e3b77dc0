#include "solvers/acoustic/frequency_sweep.h"

#include <cmath>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "solvers/acoustic/frequency_solution.h"
#include "solvers/acoustic/frequency_steps.h"
#include "solvers/acoustic/harmonic_factor.h"
#include "solvers/acoustic/harmonic_system.h"
#include "solvers/acoustic/ordered_sweep.h"
#include "solvers/acoustic/step_file_writer.h"
#include "solvers/acoustic/step_files.h"
#include "solvers/acoustic/sweep_buffers.h"
#include "solvers/acoustic/sweep_plan.h"
#include "solvers/acoustic/worker_processes.h"
#include "solvers/common/conditions/boundary_conditions.h"
#include "solvers/common/conditions/singular_system.h"
#include "solvers/common/exchange/solver_error.h"
#include "solvers/common/factorisation/reused_memory.h"

namespace morvis::solvers::acoustic {
namespace {

// Each worker's own system, factorisation and vectors, kept from frequency
// to frequency so that their memory is taken once.
struct Worker {
  explicit Worker(const FactorSettings& settings) : factor(settings) {}
  SparseSymmetricMatrix<Complex> A;
  HarmonicFactor factor;
  Array1<Complex> RHS;  // right-hand side, then the solution in solver order
  Array1<Complex> X;    // the solution in DOF order
};

std::string Hz(double f) { return ScientificText(f); }

// The worker's system of `step` with its boundary conditions and loads.
BoundaryResult FormConditionedSystem(const HarmonicModel& model, const HarmonicBuild& build, const FrequencyStep& step,
                                     Worker& worker) {
  FormSystem(model.matrices, step.omega, worker.A);
  return BAUND(model.input.mesh, model.dofs, model.input.tables, build.edge_load, worker.A, worker.RHS);
}

// How a solved frequency's output leaves the worker.
enum class Formatting {
  kNow,    ///< formatted by the worker (several workers format side by side)
  kLater,  ///< the solution handed on unformatted, for the writer's thread
};

void SolveFrequency(const HarmonicModel& model, const HarmonicBuild& build, const FrequencyStep& step, Worker& worker,
                    OutputPool& pool, FrequencySolution& out, Formatting formatting = Formatting::kNow) {
  const DofLayout& dofs = model.dofs;
  Array1<Complex>& RHS = worker.RHS;
  const BoundaryResult conditions = FormConditionedSystem(model, build, step, worker);
  out.xenvs_end = worker.A.EnvelopeSize() + 1;
  out.report = worker.factor.Solve(worker.A, RHS);
  if (!out.report.ok()) return;
  TurnBackToGlobalAxes(conditions, RHS);
  for (int p = 1; p <= dofs.NEQNS; ++p)
    if (!std::isfinite(RHS(p).real()) || !std::isfinite(RHS(p).imag())) {
      out.report.status = FactorOutcome::Status::kNotFinite;
      out.report.equation = p;
      out.report.detail = "its solution is not finite";
      return;
    }
  if (step.step == 0) return;
  out.output = pool.Take();
  Array1<Complex>& X = formatting == Formatting::kLater ? out.output->X : worker.X;
  X.assign(dofs.NEQNS, Complex());
  for (int p = 1; p <= dofs.NEQNS; ++p) X(dofs.DOFPRM(p)) = RHS(p);
  if (formatting == Formatting::kLater) {
    out.output->unformatted = true;
    out.output->frequency = step.ShownFrequency();
    return;
  }
  FormatStep(step.ShownFrequency(), model.input.mesh, dofs, X, *out.output);
}

// The workers' factorisation figures summed, for the listing. Workers that
// are processes each carry a copy of the analysis made before they parted
// (`inherited`): it counts once.
FactorStatistics SweepStatistics(const std::vector<const FactorStatistics*>& workers,
                                 const FactorStatistics* inherited = nullptr) {
  FactorStatistics sum;
  for (const FactorStatistics* s : workers) {
    if (!s) continue;
    FactorStatistics own = *s;
    if (inherited) own.analyse_seconds -= inherited->analyse_seconds;
    AddFactorStatistics(sum, own);
  }
  if (inherited) sum.analyse_seconds += inherited->analyse_seconds;
  return sum;
}

// One sweep: its frequencies, its workers and the buffers they hand round.
class FrequencySweep {
 public:
  FrequencySweep(const std::filesystem::path& folder, const HarmonicBuild& build, const HarmonicModel& model,
                 SolverListing& listing)
      : folder_(folder),
        build_(build),
        model_(model),
        listing_(listing),
        steps_(SweepFrequencies(model.input.intervals)),
        count_(static_cast<int>(steps_.size())),
        staged_(folder, steps_) {}

  void Run() {
    const SweepPlan plan =
        PlanSweep(ProfileOf(model_.matrices.pattern), count_, ReadSweepMachine(), model_.factor_settings);
    FactorSettings settings = model_.factor_settings;
    settings.engine = plan.engine;  // one engine for every frequency of the sweep
    threads_ = plan.threads;
    // MUMPS keeps state of its own shared by every instance in a process, so
    // its frequencies run in parallel only in processes of their own.
    const bool in_processes = plan.engine == FactorEngine::kMumps && threads_ > 1;
    KeepFreedMemory();  // every frequency takes the same large blocks again
    workers_.reserve(static_cast<size_t>(threads_));
    for (int t = 0; t < (in_processes ? 1 : threads_); ++t) workers_.emplace_back(settings);
    if (in_processes) StartProcesses();
    // The writer's thread starts after the fork: a process forks alone. On
    // threads it writes the listing too, and on one thread it formats the
    // step files, beside the worker's next factorisation.
    const auto give_back = [this](std::unique_ptr<StepOutput> output) { pool_.Give(std::move(output)); };
    const auto format = [this](StepOutput& output) {
      FormatStep(output.frequency, model_.input.mesh, model_.dofs, output.X, output);
    };
    StepFileWriter files = processes_ ? StepFileWriter(folder_, give_back)
                                      : StepFileWriter(folder_, give_back, &listing_, format);
    formatting_ = !processes_ && threads_ == 1 ? Formatting::kLater : Formatting::kNow;
    files_ = &files;
    SolveInOrder<FrequencySolution>(
        count_, threads_, [this](int k, int thread, FrequencySolution& out) { Solve(k, thread, out); },
        [this](int k, FrequencySolution& s) { return Deliver(k, s); });
    files.Finish();
    if (count_ > 0) ListStatistics();
  }

 private:
  // The process path: the first worker analyses the pattern, then the
  // workers are forked from this process; where the system gives no more
  // processes the sweep runs here, on one worker.
  void StartProcesses() {
    Worker& first = workers_.front();
    FormConditionedSystem(model_, build_, steps_.front(), first);
    first.factor.Analyse(first.A);
    // The system is each worker's own to form: released here, so that a
    // worker fills fresh memory (huge pages) instead of copying this
    // process's pages one by one at its first writes.
    first.A = SparseSymmetricMatrix<Complex>();
    try {
      processes_ = std::make_unique<WorkerProcesses>(threads_, [this](int k) { return Serve(k); });
      process_statistics_.resize(static_cast<size_t>(threads_));
      staged_.Use();
    } catch (const WorkerProcessError& e) {
      std::cout << "Note: the sweep runs on one worker (" << e.what() << ")." << std::endl;
      threads_ = 1;
    }
  }

  // In a worker process, frequency k: the worker writes its step file aside
  // itself and sends back only what must go in order into the listing.
  WorkerAnswer Serve(int k) {
    if (answered_) pool_.Give(std::move(answered_));
    const FrequencyStep& step = steps_[static_cast<size_t>(k)];
    FrequencySolution out;
    try {
      SolveFrequency(model_, build_, step, workers_.front(), pool_, out);
      if (out.output) {
        StageStepFile(folder_, step.step, out.output->file);
        out.staged = true;
      }
    } catch (...) {
      out.error = std::current_exception();
    }
    WorkerAnswer answer{SolutionBytes(out, workers_.front().factor.statistics()), {}};
    if (out.staged) answer.body = out.output->listing.bytes();
    answered_ = std::move(out.output);
    return answer;
  }

  void Solve(int k, int thread, FrequencySolution& out) {
    if (processes_)
      SolveInProcess(k, thread, out);
    else
      SolveFrequency(model_, build_, steps_[static_cast<size_t>(k)], workers_[static_cast<size_t>(thread)], pool_, out,
                     formatting_);
  }

  // The process path: frequency k solved by worker process `worker`.
  void SolveInProcess(int k, int worker, FrequencySolution& out) {
    const FrequencyStep& step = steps_[static_cast<size_t>(k)];
    std::string head, body = texts_.Take();
    try {
      processes_->Run(worker, k, head, body);
    } catch (const WorkerProcessError& e) {
      throw SolverNumericError("At the frequency " + Hz(step.ShownFrequency()) + " Hz the process solving it " +
                               e.what() + ".");
    }
    ReadSolutionBytes(head, out, process_statistics_[static_cast<size_t>(worker)]);
    if (out.staged)
      out.listing = std::move(body);
    else
      texts_.Give(std::move(body));
  }

  // Frequency k in its turn: its listing lines, its step file and its
  // progress line; a frequency that failed stops the sweep.
  bool Deliver(int k, FrequencySolution& s) {
    if (s.error) {
      if (!processes_) files_->Finish();  // the listing as far as the frequencies before
      std::rethrow_exception(s.error);
    }
    const FrequencyStep& step = steps_[static_cast<size_t>(k)];
    const double f = step.ShownFrequency();
    const DofLayout& dofs = model_.dofs;
    if (!s.report.ok()) {
      if (!processes_) files_->Finish();
      listing_.AfterConditions(dofs.NEQNS, s.xenvs_end);
      listing_.Flag(1);
      throw SolverNumericError("At the frequency " + Hz(f) +
                               " Hz: " + SingularSystemMessage(&dofs, s.report, step.omega > 0));
    }
    WarnIfNearlySingular(s.report, "at " + Hz(f) + " Hz ");
    std::string line = "Frequency " + std::to_string(k + 1) + " of " + std::to_string(count_) + ": " + Hz(f) + " Hz";
    if (processes_) {
      listing_.AfterConditions(dofs.NEQNS, s.xenvs_end);
      for (int flag = 0; flag < 4; ++flag) listing_.Flag(0);
      if (s.staged) {
        listing_.AppendBytes(s.listing);
        texts_.Give(std::move(s.listing));
        PublishStepFile(folder_, step.step);
      }
    } else {
      // The writer's thread writes the listing: these lines, then the
      // frequency's own.
      std::unique_ptr<StepOutput> output = s.output ? std::move(s.output) : pool_.Take();
      output->head.AfterConditions(dofs.NEQNS, s.xenvs_end);
      for (int flag = 0; flag < 4; ++flag) output->head.Flag(0);
      files_->Write(step.step, std::move(output));
    }
    if (step.step != 0) {
      line += " -> " + HarmonicStepFileName(step.step);
    }
    staged_.Delivered(k);
    std::cout << line << std::endl;
    return true;
  }

  void ListStatistics() {
    std::vector<const FactorStatistics*> figures;
    if (processes_) {
      for (const FactorStatistics& s : process_statistics_) figures.push_back(&s);
      listing_.Factorisation(model_.dofs.NEQNS, SweepStatistics(figures, workers_.front().factor.statistics()));
    } else {
      for (const Worker& w : workers_) figures.push_back(w.factor.statistics());
      listing_.Factorisation(model_.dofs.NEQNS, SweepStatistics(figures));
    }
  }

  const std::filesystem::path& folder_;
  const HarmonicBuild& build_;
  const HarmonicModel& model_;
  SolverListing& listing_;
  const std::vector<FrequencyStep> steps_;
  const int count_;
  int threads_ = 1;
  std::vector<Worker> workers_;
  OutputPool pool_;
  Pool<std::string> texts_;               // listing lines from worker processes
  StagedStepFiles staged_;                // cleaned up after the workers end
  std::unique_ptr<StepOutput> answered_;  // in a worker: the output its last answer sent the lines of
  std::unique_ptr<WorkerProcesses> processes_;
  std::vector<FactorStatistics> process_statistics_;
  StepFileWriter* files_ = nullptr;  // the writer of the run in progress
  Formatting formatting_ = Formatting::kNow;
};

}  // namespace

void Sweep(const std::filesystem::path& folder, const HarmonicBuild& build, const HarmonicModel& model,
           SolverListing& listing) {
  FrequencySweep(folder, build, model, listing).Run();
}

}  // namespace morvis::solvers::acoustic
