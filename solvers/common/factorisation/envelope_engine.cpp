/*
 * Runs a caller-supplied envelope method behind the common factorisation interface, for double and
 * complex double systems. Analyse checks the memory the factor needs, Factorise copies the matrix
 * into factor_ and lets the method work on that copy, and the solves then use it. Factorise runs
 * the analysis itself if none was done, but a solve throws unless the latest factorisation
 * succeeded. Blocks of right-hand sides pass through work_ column by column, while a single vector
 * of n_ values is handed to the method directly; both routes add to the same statistics.
 */
#include "solvers/common/factorisation/envelope_engine.h"

#include <algorithm>
#include <chrono>
#include <complex>
#include <cstddef>
#include <utility>

#include "solvers/common/factorisation/memory_room.h"

namespace morvis::solvers {
namespace {

/// The envelope engine: the system in envelope form over the matrix's
/// profile, factorised by the solver's own envelope method.
template <class T>
class EnvelopeEngine : public SymmetricFactorisation<T> {
 public:
  EnvelopeEngine(int n, std::unique_ptr<EnvelopeMethod<T>> method) : n_(n), method_(std::move(method)) {
    if (!method_) throw FactorisationError("the envelope engine needs an envelope method");
    statistics_.engine = "envelope";
    statistics_.method = method_->name();
  }

  int size() const override { return n_; }

  void Analyse(const SparseSymmetricMatrix<T>& A) override {
    this->CheckSize(A);
    // The profile is the ordering's: nothing to compute, and the factor's
    // size is known exactly. Refused here when it does not fit beside what
    // the process holds (the factor's storage already held counts as held).
    const std::uint64_t factor = (static_cast<std::uint64_t>(A.EnvelopeSize()) + static_cast<std::uint64_t>(n_)) *
                                 sizeof(T);
    const std::uint64_t held = factor_.StorageBytes();
    // Both sizes are unsigned, so the comparison must come before the subtraction. With n_ = 1000,
    // 50000 envelope entries and 8-byte values the factor takes 408000 bytes; if 400000 are held
    // already, room is asked for 8000 only.
    if (factor > held) CheckRoomFor(factor - held);
    analysed_ = true;
  }

  // Only the size is compared, not the positions of the entries, because Factorise takes the
  // profile afresh from the matrix it is given.
  bool HasPattern(const SparseSymmetricMatrix<T>& A) const override { return analysed_ && A.size() == n_; }

  FactorOutcome Factorise(const SparseSymmetricMatrix<T>& A) override {
    if (!analysed_) Analyse(A);
    this->CheckSize(A);
    const auto start = std::chrono::steady_clock::now();
    A.ToEnvelope(factor_);  // the last factor's storage, not fresh memory
    FactorOutcome outcome = method_->Factorise(factor_);
    // A failed factorisation also clears the flag of an earlier success, since factor_ has been
    // overwritten and the old factor is gone.
    factored_ = outcome.ok();
    statistics_.factorise_seconds += this->SecondsSince(start);
    ++statistics_.factorisations;
    // The n_ added to the envelope's entries counts the diagonal.
    statistics_.factor_entries = static_cast<long long>(factor_.Size()) + n_;
    statistics_.factor_megabytes = static_cast<double>(factor_.StorageBytes()) / (1024.0 * 1024.0);
    return outcome;
  }

  bool Solve(T* b, int nrhs) override {
    if (!factored_) throw FactorisationError("solve without a factorisation");
    const auto start = std::chrono::steady_clock::now();
    bool ok = true;
    for (int r = 0; r < nrhs; ++r) {
      T* column = b + static_cast<std::ptrdiff_t>(r) * n_;
      work_.values().assign(column, column + n_);
      // The solve stands left of && so that the remaining columns are still solved after one
      // fails; the result is true only if all succeeded.
      ok = method_->Solve(factor_, work_) && ok;
      std::copy(work_.values().begin(), work_.values().end(), column);
    }
    statistics_.solve_seconds += this->SecondsSince(start);
    statistics_.solves += nrhs;
    return ok;
  }

  const FactorStatistics& statistics() const override { return statistics_; }
  bool PublishesSolveProgress() const override { return method_->PublishesProgress(); }

 protected:
  bool SolveVector(Array1<T>& x) override {
    return SolveWhereItLies(x, [&] { return method_->Solve(factor_, x); });
  }
  bool SolveVectorPublishing(Array1<T>& x, SolveProgress& progress) override {
    if (x.size() != n_) return SymmetricFactorisation<T>::SolveVectorPublishing(x, progress);
    return SolveWhereItLies(x, [&] { return method_->SolvePublishing(factor_, x, progress); });
  }

 private:
  int n_;
  std::unique_ptr<EnvelopeMethod<T>> method_;
  EnvelopeMatrix<T> factor_;
  Array1<T> work_;
  bool analysed_ = false;
  bool factored_ = false;
  FactorStatistics statistics_;

  // A vector of n values solved where it lies by `solve`, counted and timed.
  template <class Run>
  bool SolveWhereItLies(Array1<T>& x, const Run& solve) {
    if (x.size() != n_) return this->Solve(x.values().data(), 1);
    if (!factored_) throw FactorisationError("solve without a factorisation");
    const auto start = std::chrono::steady_clock::now();
    const bool ok = solve();
    statistics_.solve_seconds += this->SecondsSince(start);
    statistics_.solves += 1;
    return ok;
  }
};

}  // namespace

template <class T>
std::unique_ptr<SymmetricFactorisation<T>> MakeEnvelopeFactorisation(int n, std::unique_ptr<EnvelopeMethod<T>> method) {
  return std::make_unique<EnvelopeEngine<T>>(n, std::move(method));
}

// The template's body is visible in this source file only, so other files can link just the types
// instantiated here.
template std::unique_ptr<SymmetricFactorisation<double>> MakeEnvelopeFactorisation<double>(
    int, std::unique_ptr<EnvelopeMethod<double>>);
template std::unique_ptr<SymmetricFactorisation<std::complex<double>>> MakeEnvelopeFactorisation<std::complex<double>>(
    int, std::unique_ptr<EnvelopeMethod<std::complex<double>>>);

}  // namespace morvis::solvers
