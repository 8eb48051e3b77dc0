#include "solvers/common/factorisation/mumps_engine.h"
#include "solvers/common/factorisation/large_array.h"
#include "solvers/common/factorisation/memory_room.h"
#include "solvers/common/factorisation/pivot_bounds.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <complex>
#include <mutex>
#include <string>
#include <vector>

#include <dmumps_c.h>
#include <zmumps_c.h>

// OpenBLAS's thread count, when OpenBLAS is the BLAS in use (weak: another
// BLAS has none, and then nothing is set).
extern "C" void openblas_set_num_threads(int) __attribute__((weak));
// SCOTCH's random generator (its nested dissection breaks ties at random,
// seeded from the clock): reseeded before every analysis, so that one model
// gets one ordering and the same digits in every run and every thread.
extern "C" void SCOTCH_randomSeed(long) __attribute__((weak));
extern "C" void SCOTCH_randomReset(void) __attribute__((weak));

namespace morvis::solvers {
namespace {

// MUMPS numbers its control and information arrays from 1.
#define ICNTL(i) icntl[(i) - 1]
#define CNTL(i) cntl[(i) - 1]
#define INFOG(i) infog[(i) - 1]
#define INFO(i) info[(i) - 1]

constexpr int kUseCommWorld = -987654;  // the MPI stub's only communicator
constexpr int kJobInit = -1, kJobEnd = -2, kJobAnalyse = 1, kJobFactorise = 2, kJobSolve = 3;

/// The one lock of every MUMPS call (module state shared by all instances).
std::mutex& MumpsLock() {
  static std::mutex lock;
  return lock;
}

template <class T>
struct Arithmetic;

template <>
struct Arithmetic<double> {
  using Struct = DMUMPS_STRUC_C;
  using Scalar = double;
  static void Call(Struct* id) { dmumps_c(id); }
  static constexpr bool kReal = true;
};

template <>
struct Arithmetic<std::complex<double>> {
  using Struct = ZMUMPS_STRUC_C;
  using Scalar = mumps_double_complex;  // two doubles, as std::complex<double>
  static void Call(Struct* id) { zmumps_c(id); }
  static constexpr bool kReal = false;
};

int OrderingCode(MumpsOrdering ordering) {
  switch (ordering) {
    case MumpsOrdering::kAmd: return 0;
    case MumpsOrdering::kAmf: return 2;
    case MumpsOrdering::kScotch: return 3;
    case MumpsOrdering::kPord: return 4;
    case MumpsOrdering::kQamd: return 6;
    case MumpsOrdering::kAutomatic: return 7;
  }
  return 7;
}

const char* OrderingName(MumpsOrdering ordering) {
  switch (ordering) {
    case MumpsOrdering::kAmd: return "AMD";
    case MumpsOrdering::kAmf: return "AMF";
    case MumpsOrdering::kScotch: return "SCOTCH";
    case MumpsOrdering::kPord: return "PORD";
    case MumpsOrdering::kQamd: return "QAMD";
    case MumpsOrdering::kAutomatic: return "automatic";
  }
  return "automatic";
}


/// Threads of the libraries under MUMPS: OpenBLAS's (a call) and SCOTCH's
/// (its environment variable, read when it starts a job; set once per
/// process, and never over the user's own).
void SetLibraryThreads(int threads) {
  static std::once_flag once;
  std::call_once(once, [threads] { setenv("SCOTCH_PTHREAD_NUMBER", std::to_string(threads).c_str(), 0); });
  if (openblas_set_num_threads) openblas_set_num_threads(threads);
}

template <class T>
class MumpsEngine : public SymmetricFactorisation<T> {
  using A = Arithmetic<T>;

 public:
  MumpsEngine(int n, const FactorSettings& settings) : n_(n) {
    statistics_.engine = "MUMPS";
    statistics_.method = std::string("L D L^T, ") + OrderingName(settings.ordering) + " ordering";
    SetLibraryThreads(settings.blas_threads);
    std::lock_guard<std::mutex> hold(MumpsLock());
    id_ = {};
    id_.job = kJobInit;
    id_.par = 1;  // the host works
    id_.sym = 2;  // general symmetric: indefinite, or complex symmetric
    id_.comm_fortran = kUseCommWorld;
    A::Call(&id_);
    if (id_.INFOG(1) < 0) throw FactorisationError(Failure("could not start"));
    started_ = true;
    id_.ICNTL(1) = -1;  // no messages: errors come back as codes
    id_.ICNTL(2) = -1;
    id_.ICNTL(3) = -1;
    id_.ICNTL(4) = 0;
    id_.ICNTL(5) = 0;   // assembled matrix
    id_.ICNTL(7) = OrderingCode(settings.ordering);
    id_.ICNTL(8) = 0;   // no scaling of its own: the matrix comes scaled (Factorise)
    id_.ICNTL(12) = 1;  // the plain ordering: every diagonal is 1 or -1, nothing to compress
    id_.ICNTL(13) = 1;  // the root front factorised like every other: exact inertia
    id_.ICNTL(14) = 30; // workspace beyond the estimate, percent
    id_.ICNTL(18) = 0;  // centralised matrix
    id_.ICNTL(20) = 0;  // dense right-hand sides
    id_.ICNTL(21) = 0;  // centralised solution, over the right-hand side
    id_.ICNTL(24) = 1;  // null pivot detection
    id_.CNTL(3) = kSingularPivot;  // read at the analysis too: must be set before it
  }

  ~MumpsEngine() override {
    if (!started_) return;
    std::lock_guard<std::mutex> hold(MumpsLock());
    id_.job = kJobEnd;
    A::Call(&id_);
  }

  MumpsEngine(const MumpsEngine&) = delete;
  MumpsEngine& operator=(const MumpsEngine&) = delete;

  int size() const override { return n_; }

  void Analyse(const SparseSymmetricMatrix<T>& M) override {
    this->CheckSize(M);
    const auto start = std::chrono::steady_clock::now();
    // Row i's entries left of the diagonal are a prefix of its ascending
    // columns: each row is one run of triples, written in place.
    lower_.assign(static_cast<size_t>(n_) + 1, 0);
    for (int i = 1; i <= n_; ++i) {
      const int* c = M.RowColumns(i);
      lower_[static_cast<size_t>(i)] = static_cast<int>(std::lower_bound(c, c + M.RowLength(i), i) - c);
    }
    EnvIndex count = n_;
    for (int i = 1; i <= n_; ++i) count += lower_[static_cast<size_t>(i)];
    irn_.resize(static_cast<size_t>(count));
    jcn_.resize(static_cast<size_t>(count));
    MUMPS_INT* rows = irn_.data();
    MUMPS_INT* cols = jcn_.data();
    for (int i = 1; i <= n_; ++i) {
      const int length = lower_[static_cast<size_t>(i)];
      *rows++ = i;
      *cols++ = i;
      std::fill(rows, rows + length, i);
      std::copy(M.RowColumns(i), M.RowColumns(i) + length, cols);
      rows += length;
      cols += length;
    }
    values_.resize(irn_.size());  // written by every factorisation
    std::lock_guard<std::mutex> hold(MumpsLock());
    id_.n = n_;
    id_.nnz = static_cast<MUMPS_INT8>(irn_.size());
    id_.irn = irn_.data();
    id_.jcn = jcn_.data();
    id_.a = reinterpret_cast<typename A::Scalar*>(values_.data());
    id_.job = kJobAnalyse;
    if (SCOTCH_randomSeed) SCOTCH_randomSeed(1);
    if (SCOTCH_randomReset) SCOTCH_randomReset();
    A::Call(&id_);
    if (id_.INFOG(1) < 0) throw FactorisationError(Failure("analysis failed"));
    // The analysis's estimate of the main workspace, in entries (given in
    // millions when negative).
    workspace_estimate_ = id_.INFO(8) >= 0 ? id_.INFO(8) : -static_cast<long long>(id_.INFO(8)) * 1000000LL;
    // What the factorisation will take beside what the process holds:
    // MUMPS's own estimate of its in-core factorisation (INFOG(16), millions
    // of bytes; the main workspace, which ProvideWorkspace maps instead of
    // MUMPS, is part of it). A model that does not fit stops here, before
    // any of it is taken.
    estimated_bytes_ = static_cast<std::uint64_t>(std::max(id_.INFOG(16), 0)) * 1000000ULL;
    CheckRoomFor(estimated_bytes_);
    analysed_ = true;
    factored_ = false;
    statistics_.analyse_seconds += this->SecondsSince(start);
  }

  FactorOutcome Factorise(const SparseSymmetricMatrix<T>& M) override {
    if (!analysed_) Analyse(M);
    this->CheckSize(M);
    const auto start = std::chrono::steady_clock::now();
    // The scaled values D^-1/2 A D^-1/2, D = diag(|a_ii|) (1 where a_ii = 0),
    // in the order of the analysed triples: unit diagonal, so that the null
    // pivot threshold is relative to every equation alike, whatever units
    // its block carries (a permittivity block is ~1e-8 of a stiffness one).
    root_.assign(static_cast<size_t>(n_) + 1, 1.0);
    for (int i = 1; i <= n_; ++i) {
      const double d = std::abs(M.DIAG(i));
      if (d > 0 && std::isfinite(d)) root_[static_cast<size_t>(i)] = std::sqrt(d);
    }
    if (!HasPattern(M)) PatternChanged();
    size_t at = 0;  // the triple of row i's diagonal
    for (int i = 1; i <= n_; ++i) {
      const int length = lower_[static_cast<size_t>(i)];
      const int* c = M.RowColumns(i);
      const double ri = root_[static_cast<size_t>(i)];
      T* out = values_.data() + at;
      *out++ = M.DIAG(i) / (ri * ri);
      const T* v = M.RowValues(i);
      for (int k = 0; k < length; ++k) *out++ = v[k] / (ri * root_[static_cast<size_t>(c[k])]);
      at += 1 + static_cast<size_t>(length);
    }

    FactorOutcome outcome;
    {
      std::lock_guard<std::mutex> hold(MumpsLock());
      id_.a = reinterpret_cast<typename A::Scalar*>(values_.data());
      id_.job = kJobFactorise;
      const auto factorise = [this] {
        for (int attempt = 0;; ++attempt) {
          ProvideWorkspace();
          A::Call(&id_);
          const int error = id_.INFOG(1);
          const bool workspace = error == -8 || error == -9 || error == -14 || error == -15 || error == -11;
          if (!workspace || attempt == 3) break;
          id_.ICNTL(14) *= 3;  // the estimate was short: more room, and again
        }
      };
      // MUMPS does not give its pivots, only the rows it finds null below a
      // threshold: asked first at the warning's threshold, and where a row
      // falls below it, again at the breakdown's (a null row's fixed pivot
      // changes the factor). A system with no row below the first gets the
      // factor the second gives: the threshold acts on null rows alone.
      id_.CNTL(3) = kNearlySingular;
      factorise();
      int nearly_null = 0;
      if (id_.INFOG(1) >= 0 && id_.INFOG(28) > 0) {
        nearly_null = id_.pivnul_list ? id_.pivnul_list[0] : -1;
        id_.CNTL(3) = kSingularPivot;
        factorise();
      }
      factored_ = false;
      if (id_.INFOG(1) == -10) {
        outcome.status = FactorOutcome::Status::kSingular;
        outcome.detail = "MUMPS finds the matrix numerically singular";
      } else if (id_.INFOG(1) < 0) {
        throw FactorisationError(Failure("factorisation failed"));
      } else if (id_.INFOG(28) > 0) {
        outcome.status = FactorOutcome::Status::kSingular;
        outcome.equation = id_.pivnul_list ? id_.pivnul_list[0] : 0;
        outcome.detail = std::to_string(id_.INFOG(28)) + " null pivot" + (id_.INFOG(28) > 1 ? "s" : "");
      } else {
        factored_ = true;
        if constexpr (A::kReal) outcome.negative_pivots = id_.INFOG(12);
        if (nearly_null != 0) {
          outcome.smallest_pivot_ratio = kNearlySingular;
          outcome.smallest_pivot_bounded = true;
          outcome.smallest_pivot_equation = std::max(nearly_null, 0);
        }
      }
      const long long entries = id_.INFOG(29);
      statistics_.factor_entries = entries >= 0 ? entries : -entries * 1000000LL;
      statistics_.factor_megabytes = id_.INFOG(19);
    }
    statistics_.factorise_seconds += this->SecondsSince(start);
    ++statistics_.factorisations;
    return outcome;
  }

  bool Solve(T* b, int nrhs) override {
    if (!factored_) throw FactorisationError("solve without a factorisation");
    if (nrhs < 1) return true;
    const auto start = std::chrono::steady_clock::now();
    const auto scale = [&] {
      for (int r = 0; r < nrhs; ++r)
        for (int i = 1; i <= n_; ++i) b[static_cast<std::ptrdiff_t>(r) * n_ + i - 1] /= root_[static_cast<size_t>(i)];
    };
    scale();  // b <- D^-1/2 b
    {
      std::lock_guard<std::mutex> hold(MumpsLock());
      id_.rhs = reinterpret_cast<typename A::Scalar*>(b);
      id_.nrhs = nrhs;
      id_.lrhs = n_;
      id_.job = kJobSolve;
      A::Call(&id_);
      id_.rhs = nullptr;
      if (id_.INFOG(1) < 0) throw FactorisationError(Failure("solve failed"));
    }
    scale();  // x = D^-1/2 y
    statistics_.solve_seconds += this->SecondsSince(start);
    statistics_.solves += nrhs;
    return true;
  }

  const FactorStatistics& statistics() const override { return statistics_; }

  bool HasPattern(const SparseSymmetricMatrix<T>& M) const override {
    if (!analysed_ || M.size() != n_) return false;
    size_t at = 0;  // the triple of row i's diagonal
    for (int i = 1; i <= n_; ++i) {
      const int length = lower_[static_cast<size_t>(i)];
      const int* c = M.RowColumns(i);
      // Row i must hold the analysed columns left of its diagonal, no other.
      if (M.RowLength(i) < length || (length < M.RowLength(i) && c[length] < i) ||
          !std::equal(c, c + length, jcn_.begin() + static_cast<std::ptrdiff_t>(at) + 1))
        return false;
      at += 1 + static_cast<size_t>(length);
    }
    return true;
  }

 private:

  // MUMPS's main workspace (the factors and the fronts on their way), held
  // here instead of taken by MUMPS at every factorisation: the same size as
  // MUMPS would take (the analysis's estimate and ICNTL(14) percent more),
  // kept from one factorisation to the next, and mapped with huge pages, so
  // that its first touch (in every worker process of a sweep) costs one page
  // fault per 2 MiB instead of one per 4 KiB. The arithmetic is MUMPS's own.
  void ProvideWorkspace() {
    long long entries = workspace_estimate_ + workspace_estimate_ * id_.ICNTL(14) / 100 + 1;
    MUMPS_INT length = static_cast<MUMPS_INT>(entries);
    if (entries > std::numeric_limits<MUMPS_INT>::max()) {  // given in millions of entries
      length = static_cast<MUMPS_INT>(-((entries + 999999) / 1000000));
      entries = -static_cast<long long>(length) * 1000000LL;
    }
    if (workspace_.size() < static_cast<size_t>(entries)) {
      // A retry with more room than the analysis asked for: the growth too
      // must fit (the first block is within the analysis's estimate).
      if (!workspace_.empty()) CheckRoomFor((static_cast<std::uint64_t>(entries) - workspace_.size()) * sizeof(T));
      workspace_ = LargeVector<T>();  // the old block goes before the larger one is mapped
      workspace_.resize(static_cast<size_t>(entries));
    }
    id_.wk_user = reinterpret_cast<typename A::Scalar*>(workspace_.data());
    id_.lwk_user = length;
  }

  [[noreturn]] static void PatternChanged() {
    throw FactorisationError("the matrix does not have the pattern that was analysed");
  }

  std::string Failure(const char* what) const {
    const int error = id_.INFOG(1), detail = id_.INFOG(2);
    std::string text = std::string("MUMPS ") + what + " (INFOG(1) = " + std::to_string(error) +
                       ", INFOG(2) = " + std::to_string(detail) + ")";
    if (error == -13 || error == -7 || error == -5 || error == -19) {
      const long long bytes = detail < 0 ? -static_cast<long long>(detail) * 1000000LL : detail;
      text += ": not enough memory (an allocation of " + std::to_string(bytes) + " units failed)";
    }
    return text;
  }

  int n_;
  typename A::Struct id_;
  bool started_ = false;
  bool analysed_ = false;
  bool factored_ = false;
  LargeVector<MUMPS_INT> irn_, jcn_;
  std::vector<int> lower_;  ///< entries left of the diagonal in each analysed row, index 1..n
  LargeVector<T> values_;
  long long workspace_estimate_ = 0;  ///< entries of the main workspace the analysis asks for
  std::uint64_t estimated_bytes_ = 0;  ///< the analysis's estimate of the factorisation's memory (INFOG(16))
  LargeVector<T> workspace_;          ///< MUMPS's main workspace (ProvideWorkspace)
  std::vector<double> root_;  ///< sqrt(|a_ii|), index 1..n
  FactorStatistics statistics_;
};

}  // namespace

template <class T>
std::unique_ptr<SymmetricFactorisation<T>> MakeMumpsFactorisation(int n, const FactorSettings& settings) {
  return std::make_unique<MumpsEngine<T>>(n, settings);
}

template std::unique_ptr<SymmetricFactorisation<double>> MakeMumpsFactorisation<double>(int, const FactorSettings&);
template std::unique_ptr<SymmetricFactorisation<std::complex<double>>> MakeMumpsFactorisation<std::complex<double>>(
    int, const FactorSettings&);

}  // namespace morvis::solvers

#undef ICNTL
#undef CNTL
#undef INFOG
#undef INFO
