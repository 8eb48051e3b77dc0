/*
 * Packs the outcome of one frequency, its failure and its factorisation statistics into a string
 * of bytes, and unpacks them again. The bytes carry no field names or types, so SolutionBytes and
 * ReadSolutionBytes must name the same fields in the same order and with the same types. Values go
 * as they lie in memory, which ties both ends to the same data layout. An exception cannot travel
 * as a pointer, so it goes as a kind and a text and is built anew on the other side.
 */
#include "solvers/acoustic/frequency_solution.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>

#include "solvers/common/exchange/solver_error.h"

namespace morvis::solvers::acoustic {
namespace {

// A new kind needs both a handler in PutFailure and a case in GetFailure; without the case the
// reader throws.
enum class FailureKind : std::uint8_t {
  kNone,
  kInput,
  kNumeric,
  kOutput,
  kFactorisation,
  kMemory,
  kOther,
  kMemoryBound,  // SolverMemoryError: its need and the bound go along
};

// Appends values without padding between them. A text is preceded by its length in 8 bytes, so
// "abc" takes 11 bytes and may itself contain zeros.
class Writer {
 public:
  template <class T>
  void Put(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  void Put(const std::string& text) {
    Put<std::uint64_t>(text.size());
    bytes_ += text;
  }
  std::string& bytes() { return bytes_; }

 private:
  std::string bytes_;
};

// Keeps only a reference to the bytes, so the string must outlive the reader.
class Reader {
 public:
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}
  template <class T>
  T Get() {
    static_assert(std::is_trivially_copyable_v<T>);
    T value;
    // Copied rather than read through a cast pointer, since after a text of odd length the value
    // may lie at an unaligned address.
    std::memcpy(&value, Take(sizeof value), sizeof value);
    return value;
  }
  std::string GetText() {
    const auto size = static_cast<size_t>(Get<std::uint64_t>());
    return std::string(Take(size), size);
  }

 private:
  const char* Take(size_t n) {
    // at_ never passes the end, so the subtraction cannot wrap, whereas at_ + n could with a huge
    // length read from damaged bytes.
    if (n > bytes_.size() - at_) throw std::runtime_error("a worker's answer ends early");
    const char* data = bytes_.data() + at_;
    at_ += n;
    return data;
  }
  const std::string& bytes_;
  size_t at_ = 0;
};

void PutFailure(Writer& out, const std::exception_ptr& error) {
  if (!error) {
    out.Put(FailureKind::kNone);
    return;
  }
  auto put = [&out](FailureKind kind, const char* what) {
    out.Put(kind);
    out.Put(std::string(what));
  };
  // Throwing the exception again is how its type is found. The handlers are tried in order, so
  // std::exception has to stand after the specific types or it would take those derived from it.
  try {
    std::rethrow_exception(error);
  } catch (const SolverInputError& e) {
    put(FailureKind::kInput, e.what());
  } catch (const SolverNumericError& e) {
    put(FailureKind::kNumeric, e.what());
  } catch (const SolverOutputError& e) {
    put(FailureKind::kOutput, e.what());
    out.Put<std::int32_t>(e.error());  // a full disk ends the sweep with its own exit code
  } catch (const FactorisationError& e) {
    put(FailureKind::kFactorisation, e.what());
  } catch (const SolverMemoryError& e) {
    // The empty text keeps the layout: GetFailure reads a text after every kind except kNone, and
    // only then the extra numbers.
    put(FailureKind::kMemoryBound, "");
    out.Put<std::uint64_t>(e.needed());
    out.Put<std::uint64_t>(e.bound());
  } catch (const std::bad_alloc&) {
    put(FailureKind::kMemory, "");
  } catch (const std::exception& e) {
    put(FailureKind::kOther, e.what());
  } catch (...) {
    put(FailureKind::kOther, "an unknown failure");
  }
}

std::exception_ptr GetFailure(Reader& in) {
  const auto kind = in.Get<FailureKind>();
  if (kind == FailureKind::kNone) return nullptr;
  const std::string what = in.GetText();
  switch (kind) {
    case FailureKind::kInput: return std::make_exception_ptr(SolverInputError(what));
    case FailureKind::kNumeric: return std::make_exception_ptr(SolverNumericError(what));
    case FailureKind::kOutput: return std::make_exception_ptr(SolverOutputError(what, in.Get<std::int32_t>()));
    case FailureKind::kFactorisation: return std::make_exception_ptr(FactorisationError(what));
    case FailureKind::kMemory: return std::make_exception_ptr(std::bad_alloc());
    case FailureKind::kMemoryBound: {
      // Read in a statement of its own, because the order in which a call's arguments are
      // evaluated is not fixed and two reads there could swap need and bound.
      const auto needed = in.Get<std::uint64_t>();
      return std::make_exception_ptr(SolverMemoryError(needed, in.Get<std::uint64_t>()));
    }
    case FailureKind::kOther: return std::make_exception_ptr(std::runtime_error(what));
    case FailureKind::kNone: break;
  }
  // Reached when the byte matches none of the enumerators.
  throw std::runtime_error("a worker's answer names an unknown failure");
}

}  // namespace

std::string SolutionBytes(const FrequencySolution& solution, const FactorStatistics* statistics) {
  Writer out;
  out.Put(solution.xenvs_end);
  const FactorOutcome& r = solution.report;
  out.Put(r.status);
  out.Put(r.equation);
  out.Put(r.negative_pivots);
  out.Put(r.smallest_pivot_ratio);
  out.Put(r.smallest_pivot_equation);
  out.Put<bool>(r.smallest_pivot_bounded);
  out.Put(r.detail);
  out.Put<bool>(solution.staged);
  PutFailure(out, solution.error);
  // Without statistics the default values are written, so the layout is the same and the reader
  // need not know the difference.
  const FactorStatistics none;
  const FactorStatistics& s = statistics ? *statistics : none;
  out.Put(s.engine);
  out.Put(s.method);
  out.Put(s.analyse_seconds);
  out.Put(s.factorise_seconds);
  out.Put(s.solve_seconds);
  out.Put(s.factorisations);
  out.Put(s.solves);
  out.Put(s.factor_entries);
  out.Put(s.factor_megabytes);
  // bytes() returns a reference, so without the move the whole string would be copied.
  return std::move(out.bytes());
}

// The types are spelled out here but deduced from the fields when writing, so a change of a
// field's type must be repeated in its Get. Fields are filled as they are read: if the bytes end
// early, the exception leaves the earlier ones already overwritten.
void ReadSolutionBytes(const std::string& bytes, FrequencySolution& solution, FactorStatistics& statistics) {
  Reader in(bytes);
  solution.xenvs_end = in.Get<EnvIndex>();
  FactorOutcome& r = solution.report;
  r.status = in.Get<FactorOutcome::Status>();
  r.equation = in.Get<int>();
  r.negative_pivots = in.Get<int>();
  r.smallest_pivot_ratio = in.Get<double>();
  r.smallest_pivot_equation = in.Get<int>();
  r.smallest_pivot_bounded = in.Get<bool>();
  r.detail = in.GetText();
  solution.staged = in.Get<bool>();
  solution.error = GetFailure(in);
  statistics.engine = in.GetText();
  statistics.method = in.GetText();
  statistics.analyse_seconds = in.Get<double>();
  statistics.factorise_seconds = in.Get<double>();
  statistics.solve_seconds = in.Get<double>();
  statistics.factorisations = in.Get<int>();
  statistics.solves = in.Get<int>();
  statistics.factor_entries = in.Get<long long>();
  statistics.factor_megabytes = in.Get<double>();
}

}  // namespace morvis::solvers::acoustic
