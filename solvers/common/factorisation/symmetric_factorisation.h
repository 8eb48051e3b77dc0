#pragma once
// One factorisation of a sparse symmetric system A x = b for every solver of
// the family: the static solvers' K - OMEGA^2 M, the shifted pencil K - sigma
// M of the natural-frequency solver, the complex symmetric K - w^2 M + i w C
// of the harmonic solver (symmetric, never conjugated: not Hermitian), and
// the effective matrix of the transient solver.
//
// Data. The system is a SparseSymmetricMatrix<T> (sparse_symmetric_matrix.h)
// in solver order, T = double or std::complex<double>. Equations are the
// solver positions 1..n; right-hand sides and solutions are n x nrhs arrays,
// column after column (column-major, leading dimension n), 0-based in memory.
//
// Use:
//   auto f = MakeFactorisation<double>(A.size(), ReadFactorSettings(),
//                                      std::make_unique<ScaledSignedEnvelope<Z>>());
//   f->Analyse(A);                        // once per pattern
//   const FactorOutcome o = f->Factorise(A);  // once per set of values
//   if (!o.ok()) ... o.equation names where the system is singular ...
//   f->Solve(b, nrhs);                    // b (n x nrhs) becomes x; as often as needed
// A harmonic sweep analyses its pattern once and factorises every frequency's
// values; a transient run factorises once per step size and solves every
// step; a shift-invert pass factorises once per shift and solves many times.
//
// Ownership. Analyse reads the pattern of A, Factorise its values; neither
// keeps a reference to A, which may change or go once they return (the
// factorisation holds what it needs: the envelope engine its own envelope
// factor, MUMPS its factors). Factorise must be given a matrix with the
// pattern that was analysed (same size and entries), else it throws.
//
// Failure. A breakdown of the numbers is an outcome, not an exception:
// Factorise returns the equation (solver position) at which the system was
// found singular (a pivot that vanishes or is rounding noise of the terms it
// came from, or that is not finite). The caller turns the position into node
// and unknown (DOFPRM, DOFNOD, DOFKND) for its message, whatever the engine.
// Both engines report at an equation of the singular part of the system, not
// necessarily the same one: each eliminates in its own order. What an engine
// cannot do at all (memory exhausted, an error of MUMPS itself, a pattern
// other than the analysed one, Solve before Factorise) throws
// FactorisationError with the reason.
//
// Inertia. For real systems the outcome carries the number of negative
// pivots, which by Sylvester's law of inertia is the number of negative
// eigenvalues of A (for a shifted pencil with mass only on the eigen
// unknowns: those of the massless block plus the eigenvalues below the
// shift). Complex systems have none (-1).
//
// Engines. Two engines sit behind the interface:
//  - the envelope engine: the system in envelope form over the matrix's
//    profile (RCM order), factorised by the envelope method of the solver's
//    own routines (EnvelopeMethod below: the static solvers' scaled signed
//    L S L^T, the natural-frequency solver's L D L^T, the harmonic solver's
//    complex envelope Cholesky). It is the reference: its results are those
//    of the routines as they always were. Its work grows as the envelope,
//    about n^1.5 for a 2-D mesh.
//  - MUMPS (Debian's sequential build): multifrontal L D L^T with threshold
//    pivoting after a nested-dissection ordering, real (dmumps) or complex
//    symmetric (zmumps). Its work grows far more slowly; past some tens of
//    thousands of unknowns it is many times faster and smaller.
// MakeFactorisation picks one by size (MUMPS from the settings' `crossover`
// unknowns on) or takes the one the settings force (factor_settings.h); a run
// of many factorisations and solves weighs its expected work instead
// (engine_choice.h). The engines: envelope_engine.h, mumps_engine.h.
//
// Threads. Each factorisation object serves one thread at a time; several
// objects may work in several threads (one per thread in a parallel
// frequency sweep). The envelope engine shares nothing between objects and
// runs fully in parallel. The sequential MUMPS library keeps state of its own
// in module variables shared by all its instances (load balancing,
// communication buffers, statistics), so two instances must never be inside
// MUMPS at once: every MUMPS call of every object runs under one process-wide
// lock. Objects in several threads are therefore safe, but their MUMPS work
// (analysis, factorisation, solves) runs one call at a time (side by side only
// in processes of their own: the harmonic sweep's workers). Results are
// reproducible digit for digit: the same system gives the same solution in
// every run and every thread (SCOTCH's random tie-breaking is reseeded before
// each analysis), so a parallel sweep writes what a serial one writes. OpenBLAS
// and SCOTCH, under MUMPS, use FactorSettings::blas_threads threads (1 by
// default: faster on these machines than more; SCOTCH's own threads cost more
// than they gain on a loaded machine).
#include <chrono>
#include <complex>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "solvers/common/factorisation/envelope_matrix.h"
#include "solvers/common/factorisation/factor_settings.h"
#include "solvers/common/factorisation/solve_progress.h"
#include "solvers/common/factorisation/sparse_symmetric_matrix.h"

namespace morvis::solvers {

/// What an engine cannot do at all (see the top).
class FactorisationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The result of one factorisation.
struct FactorOutcome {
  enum class Status { kFactorised, kSingular, kNotFinite };
  Status status = Status::kFactorised;
  int equation = 0;          ///< where it broke down (solver position); 0 when the engine cannot tell
  int negative_pivots = -1;  ///< real systems: negative pivots (inertia); -1 when unknown or complex
  /// Smallest |pivot| / |a_ii| where the engine knows it (envelope), else infinity.
  double smallest_pivot_ratio = std::numeric_limits<double>::infinity();
  /// MUMPS: smallest_pivot_ratio is only a bound, a pivot at or below it
  /// relative to the scaled matrix's norm (singular_system.h).
  bool smallest_pivot_bounded = false;
  int smallest_pivot_equation = 0;  ///< where that pivot was met (0 when the engine cannot tell)
  /// Estimate of the scaled system's condition number (condition_estimate.h);
  /// 0 when none was made (the solvers make one only for a nearly singular system).
  double condition_estimate = 0;
  std::string detail;               ///< the engine's own words on a breakdown
  bool ok() const { return status == Status::kFactorised; }
};

/// The envelope algorithm of one solver's routines: how it scales, factorises
/// and solves a system in envelope form. The envelope engine owns one and
/// calls it; each solver gives its own:
///  - ScaledSignedEnvelope<Z> (envelope_methods.h): NORMA, ESFCD, ELSLV,
///    EDSLV, EUSLV and the unscaling: piezoplane, piezoaxi, the transient
///    solver;
///  - modalaxi's unit L D L^T (ENVLDL) with its pivot solve (solvers/piezo);
///  - the harmonic solver's complex envelope scaling and Cholesky factorisation
///    without conjugation (solvers/acoustic), T = std::complex<double>.
template <class T>
class EnvelopeMethod {
 public:
  virtual ~EnvelopeMethod() = default;
  /// How the listing names it ("scaled signed L S L^T").
  virtual std::string name() const = 0;
  /// Factorises A in place (A holds the system in envelope form on entry and
  /// the factor on return); keeps whatever the solves need besides (scale
  /// factors, pivot signs or pivots).
  virtual FactorOutcome Factorise(EnvelopeMatrix<T>& A) = 0;
  /// x <- A^-1 x with the factor Factorise left in `factor`. False when the
  /// solve met a zero pivot (x is then not usable).
  virtual bool Solve(const EnvelopeMatrix<T>& factor, Array1<T>& x) const = 0;
  /// Whether SolvePublishing says, as it goes, which positions are final.
  virtual bool PublishesProgress() const { return false; }
  /// Solve, saying in `progress` from which position on x is final; the
  /// same digits as Solve. Without a way of its own: Solve, then all of x.
  virtual bool SolvePublishing(const EnvelopeMatrix<T>& factor, Array1<T>& x, SolveProgress& progress) const {
    const bool ok = Solve(factor, x);
    progress.FinalFrom(1);
    return ok;
  }
};

/// Accumulated figures of a factorisation object, for listings and benchmarks.
struct FactorStatistics {
  std::string engine;          ///< "envelope" or "MUMPS"
  std::string method;          ///< the envelope method, or MUMPS's ordering
  double analyse_seconds = 0;  ///< wall-clock time, summed over calls
  double factorise_seconds = 0;
  double solve_seconds = 0;
  int factorisations = 0;
  int solves = 0;                ///< right-hand sides solved
  long long factor_entries = 0;  ///< entries of the last factor
  double factor_megabytes = 0;   ///< memory the engine held for the last factor
};

/// Adds `more` to `total`: times and counts summed, the larger factor's size
/// kept, and the engine and method those of `more`. Figures that name no
/// engine (a factorisation object that never factorised) add nothing. Both
/// the figures of factors made one after another (the transient solvers'
/// step sizes) and those of workers side by side (the harmonic sweep) sum so.
void AddFactorStatistics(FactorStatistics& total, const FactorStatistics& more);

/// One line for a listing: "Factorisation: MUMPS (L D L^T, SCOTCH ordering),
/// 120000 equations, analysis 0.210 s, 1 factorisation 1.532 s, 1 solve
/// 0.048 s". Times in seconds with a point, whatever the locale.
std::string DescribeFactorisation(int n, const FactorStatistics& statistics);

template <class T>
class SymmetricFactorisation {
 public:
  virtual ~SymmetricFactorisation() = default;

  /// Number of equations n.
  virtual int size() const = 0;

  /// Ordering and symbolic factorisation of A's pattern (values unused).
  virtual void Analyse(const SparseSymmetricMatrix<T>& A) = 0;

  /// Numerical factorisation of A, which has the analysed pattern (Analyse
  /// is called first if it was not). See the top for failures.
  virtual FactorOutcome Factorise(const SparseSymmetricMatrix<T>& A) = 0;

  /// Whether Factorise takes A as analysed: A has the size, and the pattern
  /// where the engine analysed one (MUMPS; the envelope engine's analysis is
  /// the profile, which every system of the size brings along).
  virtual bool HasPattern(const SparseSymmetricMatrix<T>& A) const = 0;

  /// x = A^-1 b for nrhs right-hand sides in b (n x nrhs, column-major),
  /// overwritten by the solutions. False when a solve met a zero pivot (the
  /// envelope methods that divide by pivots report it; x is then not usable).
  virtual bool Solve(T* b, int nrhs = 1) = 0;

  /// One right-hand side in solver numbering.
  bool Solve(Array1<T>& x) { return x.empty() ? true : SolveVector(x); }

  /// One right-hand side, `progress` saying from which position on the
  /// solution is final while the solve runs (SolveProgress), for a caller
  /// that works on those values on another thread; the caller starts
  /// `progress` for x's size before that thread reads it. An engine that
  /// cannot tell sooner says it once the solve is done.
  bool Solve(Array1<T>& x, SolveProgress& progress) {
    if (!x.empty()) return SolveVectorPublishing(x, progress);
    progress.FinalFrom(1);
    return true;
  }
  /// Whether Solve(x, progress) says the final positions before it ends.
  virtual bool PublishesSolveProgress() const { return false; }

  virtual const FactorStatistics& statistics() const = 0;

 protected:
  /// Solve(Array1) of a vector of n values: the column solve, unless the
  /// engine solves such a vector where it lies (the envelope engine's
  /// methods work on them).
  virtual bool SolveVector(Array1<T>& x) { return Solve(x.values().data(), 1); }
  virtual bool SolveVectorPublishing(Array1<T>& x, SolveProgress& progress) {
    const bool ok = SolveVector(x);
    progress.FinalFrom(1);
    return ok;
  }
  /// Refuses a system of another size than the factorisation's.
  void CheckSize(const SparseSymmetricMatrix<T>& A) const {
    if (A.size() != size())
      throw FactorisationError("a system of " + std::to_string(A.size()) + " equations given to a factorisation of " +
                               std::to_string(size()));
  }
  /// Wall-clock seconds since `start`.
  static double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
};

/// The factorisation for a system of n equations on the engine
/// EngineBySize(n, settings) gives (engine_choice.h). `envelope` is the
/// envelope method the envelope engine runs; it is dropped when MUMPS is
/// chosen.
template <class T>
std::unique_ptr<SymmetricFactorisation<T>> MakeFactorisation(int n, const FactorSettings& settings,
                                                             std::unique_ptr<EnvelopeMethod<T>> envelope);

extern template std::unique_ptr<SymmetricFactorisation<double>> MakeFactorisation<double>(
    int, const FactorSettings&, std::unique_ptr<EnvelopeMethod<double>>);
extern template std::unique_ptr<SymmetricFactorisation<std::complex<double>>> MakeFactorisation<std::complex<double>>(
    int, const FactorSettings&, std::unique_ptr<EnvelopeMethod<std::complex<double>>>);

}  // namespace morvis::solvers
