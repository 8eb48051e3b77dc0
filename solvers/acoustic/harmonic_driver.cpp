#include "solvers/acoustic/harmonic_driver.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>

#include "platform/case_path.h"
#include "solvers/acoustic/frequency_solution.h"
#include "solvers/acoustic/frequency_steps.h"
#include "solvers/acoustic/harmonic_factor.h"
#include "solvers/acoustic/harmonic_input.h"
#include "solvers/acoustic/harmonic_system.h"
#include "solvers/acoustic/ordered_sweep.h"
#include "solvers/acoustic/step_file_writer.h"
#include "solvers/acoustic/step_files.h"
#include "solvers/acoustic/sweep_plan.h"
#include "solvers/acoustic/worker_processes.h"
#include "solvers/common/boundary_conditions.h"
#include "solvers/common/condition_notes.h"
#include "solvers/common/rcm_ordering.h"
#include "solvers/common/reused_memory.h"
#include "solvers/common/singular_system.h"
#include "solvers/common/solver_error.h"
#include "solvers/common/solver_listing.h"
#include "solvers/common/solver_output.h"

namespace morvis::solvers::acoustic {
namespace {

// Below this smallest pivot (relative to its diagonal) the answer has lost
// most of its digits; the run goes on but says so.
constexpr double kNearlySingular = 1e-11;

// What the frequencies share, read-only while the sweep runs.
struct Model {
  HarmonicInput input;
  DofLayout dofs;
  CoupledMatrices matrices;
  FactorSettings factor_settings;
};

// Each worker's own system, factorisation and vectors, kept from frequency
// to frequency so that their memory is taken once.
struct Worker {
  explicit Worker(const FactorSettings& settings) : factor(settings) {}
  SparseSymmetricMatrix<Complex> A;
  HarmonicFactor factor;
  Array1<Complex> RHS;  // right-hand side, then the solution in solver order
  Array1<Complex> X;    // the solution in DOF order
};

// Buffers go from the workers to the writers and back, so that each keeps
// its memory from frequency to frequency instead of taking fresh memory (and
// its page faults) every time: step outputs (their texts emptied, their room
// kept) and the listing texts that worker processes send.
template <class T>
class Pool {
 public:
  T Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (spare_.empty()) return T();
    T item = std::move(spare_.back());
    spare_.pop_back();
    return item;
  }
  void Give(T item) {
    std::lock_guard<std::mutex> lock(mutex_);
    spare_.push_back(std::move(item));
  }

 private:
  std::mutex mutex_;
  std::vector<T> spare_;
};

class OutputPool : public Pool<std::unique_ptr<StepOutput>> {
 public:
  std::unique_ptr<StepOutput> Take() {
    std::unique_ptr<StepOutput> output = Pool::Take();
    return output ? std::move(output) : std::make_unique<StepOutput>();
  }
  void Give(std::unique_ptr<StepOutput> output) {
    output->file.Clear();
    output->listing.Clear();
    Pool::Give(std::move(output));
  }
};

// Removes, when the sweep ends, the step files its worker processes wrote
// aside for frequencies it did not deliver (it stopped before them).
class StagedStepFiles {
 public:
  StagedStepFiles(const std::filesystem::path& folder, const std::vector<FrequencyStep>& steps)
      : folder_(folder), steps_(steps) {}
  ~StagedStepFiles() {
    if (!used_) return;
    for (size_t k = delivered_; k < steps_.size(); ++k)
      if (steps_[k].step != 0) DiscardStagedStepFile(folder_, steps_[k].step);
  }
  StagedStepFiles(const StagedStepFiles&) = delete;
  StagedStepFiles& operator=(const StagedStepFiles&) = delete;

  void Use() { used_ = true; }
  /// Frequency k is delivered, its step file in place.
  void Delivered(int k) { delivered_ = static_cast<size_t>(k) + 1; }

 private:
  const std::filesystem::path& folder_;
  const std::vector<FrequencyStep>& steps_;
  bool used_ = false;
  size_t delivered_ = 0;
};

std::string Hz(double f) { return ScientificText(f); }

// The worker's system of `step` with its boundary conditions and loads.
BoundaryResult FormConditionedSystem(const Model& model, const HarmonicBuild& build, const FrequencyStep& step,
                                     Worker& worker) {
  FormSystem(model.matrices, step.omega, worker.A);
  return BAUND(model.input.mesh, model.dofs, model.input.tables, build.edge_load, worker.A, worker.RHS);
}

void SolveFrequency(const Model& model, const HarmonicBuild& build, const FrequencyStep& step, Worker& worker,
                    OutputPool& pool, FrequencySolution& out) {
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
  Array1<Complex>& X = worker.X;
  X.assign(dofs.NEQNS, Complex());
  for (int p = 1; p <= dofs.NEQNS; ++p) X(dofs.DOFPRM(p)) = RHS(p);
  out.output = pool.Take();
  FormatStep(step.ShownFrequency(), model.input.mesh, dofs, X, *out.output);
}

// The workers' factorisation figures summed, for the listing. Workers that
// are processes each carry a copy of the analysis made before they parted
// (`inherited`): it counts once.
FactorStatistics SweepStatistics(const std::vector<const FactorStatistics*>& workers,
                                 const FactorStatistics* inherited = nullptr) {
  FactorStatistics sum;
  for (const FactorStatistics* s : workers) {
    if (!s || s->engine.empty()) continue;
    sum.engine = s->engine;
    sum.method = s->method;
    sum.analyse_seconds += s->analyse_seconds - (inherited ? inherited->analyse_seconds : 0);
    sum.factorise_seconds += s->factorise_seconds;
    sum.solve_seconds += s->solve_seconds;
    sum.factorisations += s->factorisations;
    sum.solves += s->solves;
    sum.factor_entries = std::max(sum.factor_entries, s->factor_entries);
    sum.factor_megabytes = std::max(sum.factor_megabytes, s->factor_megabytes);
  }
  if (inherited) sum.analyse_seconds += inherited->analyse_seconds;
  return sum;
}

void Sweep(const std::filesystem::path& folder, const HarmonicBuild& build, const Model& model,
           SolverListing& listing) {
  const std::vector<FrequencyStep> steps = SweepFrequencies(model.input.intervals);
  const int count = static_cast<int>(steps.size());
  const SweepPlan plan = PlanSweep(ProfileOf(model.matrices.pattern), count, ReadSweepMachine(), model.factor_settings);
  FactorSettings settings = model.factor_settings;
  settings.engine = plan.engine;  // one engine for every frequency of the sweep
  int threads = plan.threads;
  // MUMPS keeps state of its own shared by every instance in a process, so
  // its frequencies run in parallel only in processes of their own: each is
  // forked once the model and the analysis of the pattern are in memory,
  // holds its own system and factor, and sends back each frequency's
  // solution as bytes; this process writes everything, in order.
  const bool in_processes = plan.engine == FactorEngine::kMumps && threads > 1;
  KeepFreedMemory();  // every frequency takes the same large blocks again
  std::vector<Worker> workers;
  workers.reserve(static_cast<size_t>(threads));
  for (int t = 0; t < (in_processes ? 1 : threads); ++t) workers.emplace_back(settings);
  OutputPool pool;
  Pool<std::string> texts;  // listing lines from worker processes
  StagedStepFiles staged(folder, steps);  // cleaned up after the workers end
  std::unique_ptr<WorkerProcesses> processes;
  std::vector<FactorStatistics> process_statistics;
  if (in_processes) {
    FormConditionedSystem(model, build, steps.front(), workers.front());
    workers.front().factor.Analyse(workers.front().A);
    // The system is each worker's own to form: released here, so that a
    // worker fills fresh memory (huge pages) instead of copying this
    // process's pages one by one at its first writes.
    workers.front().A = SparseSymmetricMatrix<Complex>();
    // In a worker: the output whose listing lines its last answer sent.
    std::unique_ptr<StepOutput> answered;
    try {
      // Each worker writes its step files aside itself and sends back only
      // what must go in order into the listing.
      processes = std::make_unique<WorkerProcesses>(threads, [&](int k) {
        if (answered) pool.Give(std::move(answered));
        const FrequencyStep& step = steps[static_cast<size_t>(k)];
        FrequencySolution out;
        try {
          SolveFrequency(model, build, step, workers.front(), pool, out);
          if (out.output) {
            StageStepFile(folder, step.step, out.output->file);
            out.staged = true;
          }
        } catch (...) {
          out.error = std::current_exception();
        }
        WorkerAnswer answer{SolutionBytes(out, workers.front().factor.statistics()), {}};
        if (out.staged) answer.body = out.output->listing.bytes();
        answered = std::move(out.output);
        return answer;
      });
      process_statistics.resize(static_cast<size_t>(threads));
      staged.Use();
    } catch (const WorkerProcessError& e) {
      // The system gives no more processes: the sweep runs here, on one.
      std::cout << "Note: the sweep runs on one worker (" << e.what() << ")." << std::endl;
      threads = 1;
    }
  }
  // The writer's thread starts after the fork: a process forks alone.
  StepFileWriter files(folder, [&pool](std::unique_ptr<StepOutput> output) { pool.Give(std::move(output)); });
  const DofLayout& dofs = model.dofs;

  const std::function<void(int, int, FrequencySolution&)> solve = [&](int k, int thread, FrequencySolution& out) {
    const FrequencyStep& step = steps[static_cast<size_t>(k)];
    if (!processes) {
      SolveFrequency(model, build, step, workers[static_cast<size_t>(thread)], pool, out);
      return;
    }
    std::string head, body = texts.Take();
    try {
      processes->Run(thread, k, head, body);
    } catch (const WorkerProcessError& e) {
      throw SolverNumericError("At the frequency " + Hz(step.ShownFrequency()) + " Hz the process solving it " +
                               e.what() + ".");
    }
    ReadSolutionBytes(head, out, process_statistics[static_cast<size_t>(thread)]);
    if (out.staged)
      out.listing = std::move(body);
    else
      texts.Give(std::move(body));
  };
  const std::function<bool(int, FrequencySolution&)> deliver = [&](int k, FrequencySolution& s) {
    if (s.error) std::rethrow_exception(s.error);
    const FrequencyStep& step = steps[static_cast<size_t>(k)];
    const double f = step.ShownFrequency();
    listing.AfterConditions(dofs.NEQNS, s.xenvs_end);
    if (!s.report.ok()) {
      listing.Flag(1);
      throw SolverNumericError("At the frequency " + Hz(f) +
                               " Hz: " + SingularSystemMessage(&dofs, s.report, step.omega > 0));
    }
    for (int flag = 0; flag < 4; ++flag) listing.Flag(0);
    if (s.report.smallest_pivot_ratio < kNearlySingular)
      std::cout << "Warning: at " << Hz(f) << " Hz the system is nearly singular (smallest pivot "
                << s.report.smallest_pivot_ratio << " of its diagonal); the solution may be inaccurate."
                << std::endl;
    std::string line = "Frequency " + std::to_string(k + 1) + " of " + std::to_string(count) + ": " + Hz(f) + " Hz";
    if (step.step != 0) {
      if (s.staged) {
        listing.AppendBytes(s.listing);
        texts.Give(std::move(s.listing));
        PublishStepFile(folder, step.step);
      } else {
        listing.Append(s.output->listing);
        files.Write(step.step, std::move(s.output));
      }
      line += " -> " + StepFileName(step.step);
    }
    staged.Delivered(k);
    std::cout << line << std::endl;
    return true;
  };
  SolveInOrder<FrequencySolution>(count, threads, solve, deliver);
  files.Finish();
  if (count == 0) return;
  std::vector<const FactorStatistics*> figures;
  if (processes) {
    for (const FactorStatistics& s : process_statistics) figures.push_back(&s);
    listing.Factorisation(dofs.NEQNS, SweepStatistics(figures, workers.front().factor.statistics()));
  } else {
    for (const Worker& w : workers) figures.push_back(w.factor.statistics());
    listing.Factorisation(dofs.NEQNS, SweepStatistics(figures));
  }
}

void Prepare(const std::filesystem::path& folder, const HarmonicBuild& build, Model& model, SolverListing& listing) {
  model.factor_settings = ReadFactorSettings();  // a bad setting stops the run before any work
  SolverMesh& mesh = model.input.mesh;
  NodeGraph graph;
  MTRINC(mesh, graph);
  WriteRefinedMesh(folder, mesh);
  listing.NodeGraph(mesh.NFULL(), graph.XADJ(mesh.NFULL() + 1));

  Array1<int> PERM;
  GENRCM(mesh.NFULL(), graph.XADJ, graph.ADJNCY, PERM);
  DofLayout& dofs = model.dofs;
  SIMCOM(mesh, graph, PERM, dofs);
  listing.DofNumbering(mesh.NFULL(), dofs.CHADJ(mesh.NFULL() + 1), dofs.NEQNS, dofs.UADJ(dofs.NEQNS + 1));
  if (dofs.NEQNS == 0) throw SolverInputError("The mesh carries no degrees of freedom");
  EnvIndex ENVSZE = 0;
  int BANDW = 0;
  Array1<EnvIndex> XENV;
  FNENV(dofs.NEQNS, dofs.UADJ, dofs.DOFADJ, dofs.DOFPRM, dofs.DOFINV, XENV, ENVSZE, BANDW);
  listing.Envelope(dofs.NEQNS, XENV(dofs.NEQNS + 1), ENVSZE);

  const std::vector<RegionConstants> constants =
      CONST2(model.input.materials, build.coupled.geometry, model.input.run.TaskType);
  WriteConst2Files(folder, model.input.materials, constants);
  AssembleCoupledSystem(mesh, dofs, constants, model.input.damping, model.input.tables.GR, build.coupled,
                        model.matrices);
  for (const std::string& note : UnappliedStampNotes(model.input.tables, false, "the harmonic solvers"))
    listing.Warning(note);
  for (const std::string& note :
       ImpedanceNotes(mesh, model.input.tables.GR, model.input.materials, model.input.damping))
    listing.Warning(note);
}

// DEFORM.TXT is no output of a harmonic run; the run leaves one there, empty
// when there was none, and never changes an existing one.
void KeepDeformFile(const std::filesystem::path& folder) {
  if (FindPathNoCase(folder / "DEFORM.TXT")) return;
  std::ofstream(folder / "DEFORM.TXT", std::ios::binary);
}

}  // namespace

void RunHarmonic(const std::filesystem::path& folder, const HarmonicBuild& build) {
  Model model;
  model.input = ReadHarmonicInput(folder, build.coupled.geometry);
  ElectrodeChargesToEquations(model.input.tables, build.coupled.geometry == ModelGeometry::kAxisymmetric);
  KeepDeformFile(folder);
  WriteDampingEcho(folder, model.input.damping);
  SolverListing listing(folder);
  try {
    Prepare(folder, build, model, listing);
    Sweep(folder, build, model, listing);
  } catch (const std::exception& e) {
    listing.CloseAfterFailure(e.what());
    throw;
  }
  listing.Close();
}

}  // namespace morvis::solvers::acoustic
