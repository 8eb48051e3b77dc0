/*
 * Reads the numbering table and the coefficient files of a transient run's time functions, and
 * evaluates one function at a given time. ReadTimeFunctions takes the header counts first, since
 * they bound the slot numbers in the edge rows and size the U, F, FQ and ST tables. Each family
 * then goes through ReadTimeFunctionFamily, which fills four tables of equal shape that Value
 * combines. Malformed input stops the read through the record reader's Fail, while absent optional
 * data leaves a note.
 */
#include "solvers/transient/time_functions.h"

#include <cmath>

#include "platform/case_path.h"
#include "solvers/common/exchange/fortran_format.h"
#include "solvers/common/exchange/record_file.h"

namespace morvis::solvers::transient {
namespace {

const FortranFormat kCoefficient("(E21.14)");
const FortranFormat kHeaderCount("(I5)");
const FortranFormat kNumberRow("(8I5)");

bool Exists(const std::filesystem::path& folder, const std::string& name) {
  return FindPathNoCase(folder / name).has_value();
}

// Table of one coefficient: for J = 1..NINT, for K = 1..items, one line.
Table2<double> ReadCoefficients(const std::filesystem::path& folder, const std::string& name, int items, int NINT) {
  Table2<double> table(items, NINT, 0.0);
  RecordReader in(folder, name);
  // The interval is the outer loop because the file lists all items of one interval before the
  // next: with 2 items and 3 intervals, the fourth line lands in table(2, 2).
  for (int J = 1; J <= NINT; ++J)
    for (int K = 1; K <= items; ++K) {
      if (in.AtEnd())
        in.Fail("holds fewer than the " + std::to_string(static_cast<long long>(items) * NINT) +
                " coefficients of " + std::to_string(items) + " time functions over " + std::to_string(NINT) +
                " time intervals");
      const double v = in.ReadReals(kCoefficient, 1)[0];
      if (!std::isfinite(v)) in.Fail("a coefficient of a time function must be a finite number");
      table(K, J) = v;
    }
  in.ExpectEnd("coefficients");
  return table;
}

}  // namespace

TimeFunctionFamily::TimeFunctionFamily(int items, int NINT)
    : A(items, NINT, 0.0), B(items, NINT, 0.0), W(items, NINT, 0.0), F(items, NINT, 0.0) {}

double TimeFunctionFamily::Value(int K, int J, double t) const {
  // atan(1) is pi/4, so eight times it gives 2 pi.
  static const double TWOPI = 8 * std::atan(1.0);
  // t is the absolute time, not the time since interval J began, and F is a phase in radians. With
  // A = 0, B = 2, W = 0.5, F = 0 and t = 1 this is 2 cos(pi) = -2.
  return (A(K, J) * t + B(K, J)) * std::cos(TWOPI * W(K, J) * t + F(K, J));
}

TimeFunctionFamily ReadTimeFunctionFamily(const std::filesystem::path& folder, const std::string& suffix, int items,
                                          int NINT) {
  TimeFunctionFamily family(items, NINT);
  if (items == 0 || NINT == 0) return family;
  family.A = ReadCoefficients(folder, "A" + suffix + ".TXT", items, NINT);
  family.B = ReadCoefficients(folder, "B" + suffix + ".TXT", items, NINT);
  family.W = ReadCoefficients(folder, "W" + suffix + ".TXT", items, NINT);
  family.F = ReadCoefficients(folder, "F" + suffix + ".TXT", items, NINT);
  return family;
}

TimeFunctions ReadTimeFunctions(const std::filesystem::path& folder, int NGR, int NINT, int NFF) {
  TimeFunctions out;
  // Zeroed before the file check, so the early return still hands back a full table whose slots
  // all mean "no function".
  out.NOMF = Table2<int>(NGR, 8, 0);
  if (!Exists(folder, "GRnomfun.TXT")) {
    out.notes.push_back("GRnomfun.TXT is missing: every load and prescribed value acts with g = 1");
    return out;
  }
  out.numbered = true;
  RecordReader in(folder, "GRnomfun.TXT");
  int counts[4] = {};
  const char* what[4] = {"numbered displacement conditions", "numbered load conditions",
                         "floating-electrode groups", "punches"};
  for (int k = 0; k < 4; ++k) {
    const long long n = in.ReadIntegers(kHeaderCount, 1)[0];
    // The upper bound also keeps the narrowing to int below exact.
    if (n < 0 || n > 10'000'000) in.Fail(std::to_string(n) + " is no number of " + what[k]);
    counts[k] = static_cast<int>(n);
  }
  for (int g = 1; g <= NGR; ++g) {
    if (in.AtEnd()) in.Fail("holds " + std::to_string(g - 1) + " rows for the " + std::to_string(NGR) + " model edges");
    const std::vector<long long> row = in.ReadIntegers(kNumberRow, 8);
    for (int s = 1; s <= 8; ++s) {
      const long long v = OneBased(row, s);
      // Slots 1 to 3 index the U family and 4 to 6 the F family; the last two have only a size
      // cap. With counts[0] = 4, a 5 in slot 2 is refused and a 0 passes.
      const int limit = s <= 3 ? counts[0] : s <= 6 ? counts[1] : 10'000'000;
      if (v < 0 || v > limit)
        in.Fail("time function " + std::to_string(v) + " of model edge " + std::to_string(g) +
                " is not among the " + std::to_string(limit) +
                (s <= 3 ? " numbered displacement conditions" : s <= 6 ? " numbered load conditions" : " edges"));
      out.NOMF(g, s) = static_cast<int>(v);
    }
  }
  in.ExpectEnd("model edges");
  out.U = ReadTimeFunctionFamily(folder, "U", counts[0], NINT);
  out.F = ReadTimeFunctionFamily(folder, "F", counts[1], NINT);
  // The families of the vertex forces, the electrode groups and the punches
  // may come without files; their items then act with g = 1.
  auto optional = [&](const char* suffix, int items, TimeFunctionFamily& family, bool& has, const char* name) {
    if (items == 0) return;
    // Only the A file decides whether the family is present; once it exists, the B, W and F files
    // are read too.
    if (!Exists(folder, std::string("A") + suffix + ".TXT")) {
      out.notes.push_back(std::string("A") + suffix + ".TXT is missing: the " + name + " act with g = 1");
      return;
    }
    family = ReadTimeFunctionFamily(folder, suffix, items, NINT);
    has = true;
  };
  // The vertex-force count comes from the caller, as the header has no entry for it.
  optional("FF", NFF, out.FF, out.has_FF, "vertex forces");
  optional("FQ", counts[2], out.FQ, out.has_FQ, "floating electrodes");
  optional("ST", counts[3], out.ST, out.has_ST, "punches");
  return out;
}

}  // namespace morvis::solvers::transient
