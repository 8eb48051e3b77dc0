#include "solvers/modal/eigen_stage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <span>

#include "solvers/modal/arpack_info.h"
#include "solvers/modal/band_walk.h"
#include "solvers/modal/eigen_console.h"
#include "solvers/modal/lanczos_pass.h"
#include "solvers/modal/locked_modes.h"
#include "solvers/modal/mode_completeness.h"

namespace morvis::solvers::modal {
namespace {

using Outcome = LanczosPassResult::Outcome;

std::string ShortNumber(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.8g", value);
  return buffer;
}

EigenStageOutcome Failure(EigenStageOutcome outcome, std::string why) {
  outcome.failed = true;
  outcome.failure = std::move(why);
  return outcome;
}

/// Refuses what no pass could use; empty when the settings are usable.
std::string CheckSettings(const EigenStageSettings& s) {
  if (!(s.c1 > 0) || !(s.c2 > 0) || !std::isfinite(s.c1) || !std::isfinite(s.c2))
    return "The scale factors c1 = " + ShortNumber(s.c1) + " and c2 = " + ShortNumber(s.c2) + " must be positive.";
  const EigenParameters& p = s.parameters;
  if (p.band_mode() && !(p.W1 >= 0 && p.W2 > p.W1))
    return "Band mode needs 0 <= W1 < W2; DATA19.TXT gives W1 = " + ShortNumber(p.W1) + " and W2 = " + ShortNumber(p.W2) + ".";
  return {};
}

/// Refuses sizes the iteration cannot work with; empty when they are fine.
/// dsaupd needs NEV < NCV <= N; we ask for N > NCV so that the basis never
/// spans the whole space.
std::string CheckSizes(int n, int nev, int ncv, std::ostream& console) {
  if (n <= ncv) {
    const std::string why = "The model has " + std::to_string(n) +
                            " free mechanical equations; the Lanczos iteration needs more than NCV = " +
                            std::to_string(ncv) + ".";
    PrintRecord(console, " ERROR: " + why);
    return why;
  }
  if (nev >= ncv) {
    if (nev > kMaxEigenNum) PrintRecord(console, " ERROR with _SDRV4: NEV is greater than MAXNEV ");
    const std::string why = "EigenNum = " + std::to_string(nev) + " eigenvalues per pass; with NCV = " +
                            std::to_string(ncv) + " Lanczos vectors at most " + std::to_string(ncv - 1) +
                            " can be found. For more frequencies use band mode (EigenTaskType 1 with the band W1, W2),"
                            " which finds every mode of the band in as many passes as it needs.";
    PrintRecord(console, " ERROR: " + why);
    return why;
  }
  return {};
}

/// Factorises at sigma, or a resolution below or above it when sigma sits on
/// an eigenvalue. Returns the shift used, or the failure.
bool FactorNear(ShiftInvertOperators& operators, double sigma, double scale, double& used, int& below,
                std::string& why, std::ostream& console) {
  const double step = EigenvalueResolution(sigma, scale);
  for (double candidate : {sigma, sigma - step, sigma + step}) {
    const ShiftFactorStatus status = operators.ShiftAndFactor(candidate);
    if (status.ok) {
      below = status.eigenvalues_below;
      if (candidate != sigma)
        PrintRecord(console, " The shift " + ShortNumber(sigma) + " lies on an eigenvalue; it is moved to " +
                                 ShortNumber(candidate) + ".");
      used = candidate;
      return true;
    }
    why = status.message;
  }
  why = "The shifted system cannot be factorised near the shift " + ShortNumber(sigma) + ": " + why;
  PrintRecord(console, " ERROR: " + why);
  return false;
}

/// The chosen pairs of a pass, with their frequencies (and their vectors
/// when NeedVector asks for them).
EigenPass TakePairs(const LanczosPassResult& result, const std::vector<int>& chosen, int n, double shift,
                    const EigenStageSettings& s) {
  EigenPass pass;
  pass.shift = shift;
  for (int j : chosen) {
    const double lambda = result.eigenvalues[static_cast<size_t>(j)];
    pass.eigenvalues.push_back(lambda);
    pass.frequencies.push_back(FrequencyOf(lambda, s.c1, s.c2));
    if (s.parameters.want_vectors() && !result.vectors.empty()) {
      const auto column = result.vectors.begin() + static_cast<std::ptrdiff_t>(j) * n;
      pass.vectors.insert(pass.vectors.end(), column, column + n);
    }
  }
  return pass;
}

/// How many of the modes found so far a band pass can keep out of its
/// operator (locked_modes.h). The pass's Lanczos basis must still find room
/// beside them, and OP must keep at least NCV values above the shift, or
/// LA would pick the locked ones (value 0) for want of others: near the top
/// of a small model's spectrum nothing is locked.
int LockableModes(int n, int ncv, int below_shift) {
  if (below_shift >= 0 && n - below_shift < ncv) return 0;
  return std::max(0, n - 2 * ncv);
}

/// The stage's outcome with the natural frequencies no pass found, printed
/// and kept (mode_completeness.h).
EigenStageOutcome Checked(EigenStageOutcome outcome, ShiftInvertOperators& operators, double scale,
                          const EigenStageSettings& s, std::ostream& console) {
  for (const MissedModes& m : FindMissedModes(outcome, operators, scale)) {
    outcome.missed.push_back(DescribeMissedModes(m, s.c1, s.c2));
    PrintRecord(console, "WARNING: " + outcome.missed.back());
  }
  return outcome;
}

}  // namespace

double FrequencyOf(double lambda, double c1, double c2) { return std::sqrt(std::fabs(lambda / c2 * c1)); }

double ShiftOf(double w, double c1, double c2) { return w * w * c2 / c1; }

EigenStageOutcome EIGDRV(const EigenStageSettings& s, ShiftInvertOperators& operators, std::ostream& console) {
  EigenStageOutcome outcome;
  if (std::string why = CheckSettings(s); !why.empty()) {
    PrintRecord(console, " ERROR: " + why);
    return Failure(std::move(outcome), why);
  }

  const EigenParameters& p = s.parameters;
  const bool band = p.band_mode();
  const int n = operators.size();
  double scale = operators.EigenvalueScale();
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1.0;

  LanczosPassSettings pass_settings;
  pass_settings.nev = p.EigenNum;
  pass_settings.ncv = s.ncv;
  pass_settings.max_iterations = p.MaxIterNum;
  pass_settings.tolerance = p.Nev;
  pass_settings.which = band ? std::array<char, 2>{'L', 'A'} : WhichFromScheme(p.EigenScheme);
  // Band mode always computes the vectors: each pass locks those of the
  // modes it keeps out of the passes that follow (locked_modes.h).
  pass_settings.want_vectors = p.want_vectors() || band;
  LockedModes locked(n);

  // Band mode: the window in eigenvalues, and the first boundary a resolution
  // below its lower edge so that a mode on the edge is kept. Every band pass
  // is shifted to its boundary: a mode a rounding below the shift would have
  // a huge negative value of the shift-inverted operator, which WHICH = LA
  // passes over, and a mode on the window's edge would be lost.
  const double upper = ShiftOf(p.W2, s.c1, s.c2);
  double sigma = ShiftOf(band ? p.W1 : p.Shear, s.c1, s.c2);
  double boundary = sigma - EigenvalueResolution(sigma, scale);
  if (band) sigma = boundary;

  for (;;) {
    ++outcome.passes_begun;
    if (std::string why = CheckSizes(n, p.EigenNum, s.ncv, console); !why.empty())
      return Failure(std::move(outcome), why);

    std::string why;
    int below_shift = -1;
    if (!FactorNear(operators, sigma, scale, pass_settings.sigma, below_shift, why, console))
      return Failure(std::move(outcome), why);

    if (band) pass_settings.locked = locked.Latest(LockableModes(n, s.ncv, below_shift));
    const LanczosPassResult result = RunLanczosPass(pass_settings, operators);
    switch (result.outcome) {
      case Outcome::kZeroPivot:
        PrintZeroPivot(console, result.zero_pivot_ido);
        return Failure(std::move(outcome), "A solve with the shifted system met a zero pivot.");
      case Outcome::kSaupdError:
        PrintSaupdError(console, result.info);
        return Failure(std::move(outcome), "dsaupd failed, info = " + std::to_string(result.info) + ": " +
                                               DsaupdInfoText(result.info));
      default: break;
    }

    if (result.outcome == Outcome::kSeupdError) PrintSeupdError(console, result.ierr);
    if (result.outcome == Outcome::kNotFinite) PrintNotFinite(console);
    PrintInfoWarning(console, result.info);
    PrintPassSummary(console, {n, p.EigenNum, s.ncv, pass_settings.which, result.converged, result.iterations,
                               result.op_products, p.Nev});
    if (result.outcome == Outcome::kSeupdError)
      return Failure(std::move(outcome), "dseupd failed, info = " + std::to_string(result.ierr) + ": " +
                                             DseupdInfoText(result.ierr));
    if (result.outcome == Outcome::kNotFinite)
      return Failure(std::move(outcome), "The eigenvalues are not finite numbers.");

    if (!band) {
      std::vector<int> all(result.eigenvalues.size());
      for (size_t j = 0; j < all.size(); ++j) all[j] = static_cast<int>(j);
      EigenPass pass = TakePairs(result, all, n, pass_settings.sigma, s);
      // LA, SA and LM find the values nearest the shift: none may be
      // missing between the lowest and the highest of them.
      const std::string which(pass_settings.which.begin(), pass_settings.which.end());
      if (below_shift >= 0 && !pass.eigenvalues.empty() && (which == "LA" || which == "SA" || which == "LM")) {
        const auto [low, high] = std::minmax_element(pass.eigenvalues.begin(), pass.eigenvalues.end());
        pass.lower = *low - EigenvalueResolution(*low, scale);
        pass.upper = *high + EigenvalueResolution(*high, scale);
      }
      outcome.passes.push_back(std::move(pass));
      return Checked(std::move(outcome), operators, scale, s, console);
    }

    const BandStep step = PlanBandStep(std::span<const double>(result.eigenvalues), boundary, upper, scale);
    EigenPass pass = TakePairs(result, step.kept, n, pass_settings.sigma, s);
    for (int j : step.kept)
      locked.Add(std::span<const double>(result.vectors).subspan(static_cast<size_t>(j) * static_cast<size_t>(n),
                                                                 static_cast<size_t>(n)),
                 result.eigenvalues[static_cast<size_t>(j)], operators);
    // The pass answers for its shift up to the next pass's shift, the last
    // one up to the window's top.
    // Operators that cannot count (below_shift < 0) leave the passes unchecked.
    if (below_shift >= 0) {
      pass.lower = pass_settings.sigma;
      pass.below_lower = below_shift;
      if (!outcome.passes.empty()) {
        outcome.passes.back().upper = pass.lower;
        outcome.passes.back().below_upper = below_shift;
      }
      pass.upper = upper + EigenvalueResolution(upper, scale);
    }
    outcome.passes.push_back(std::move(pass));
    if (!step.next || !(step.next_boundary > boundary)) return Checked(std::move(outcome), operators, scale, s, console);
    boundary = sigma = step.next_boundary;
  }
}

}  // namespace morvis::solvers::modal
