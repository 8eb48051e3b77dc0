/*
 * Keeps a store of M-orthonormal vectors with their mass products, and uses it to remove those
 * directions from the operator and to put their small parts back into finished pairs. Add builds
 * the store, Latest lends out its newest columns, the two projections go before and after a solve,
 * and the restoration completes a pair once the iteration is over. Projections and restoration
 * rely on the orthonormality that Add establishes, since they use plain dot products as
 * coefficients.
 */
#include "solvers/modal/locked_modes.h"

#include <algorithm>
#include <cmath>

namespace morvis::solvers::modal {
namespace {

double Dot(const double* a, const double* b, int n) {
  double s = 0;
  for (int i = 0; i < n; ++i) s += a[i] * b[i];
  return s;
}

/// y <- y - c x.
void Subtract(double c, const double* x, double* y, int n) {
  for (int i = 0; i < n; ++i) y[i] -= c * x[i];
}

// A vector keeps less than this part of its M-norm once the kept ones are
// taken out of it: it is (nearly) one of their combinations.
constexpr double kDependent = 1e-3;

}  // namespace

void LockedModes::Add(std::span<const double> x, double lambda, ShiftInvertOperators& operators) {
  const int n = n_;
  const size_t length = static_cast<size_t>(n);
  std::vector<double> v(x.begin(), x.begin() + n), mv(length);
  operators.MASSMV(v.data(), mv.data());
  const double before = std::sqrt(std::max(Dot(v.data(), mv.data(), n), 0.0));
  // Leaves on a zero or NaN norm, which could not serve as a divisor or as the yardstick below.
  if (!(before > 0)) return;
  // Gram-Schmidt in the M inner product, twice: once is not enough in
  // floating point when v is nearly in the kept ones' span.
  for (int sweep = 0; sweep < 2; ++sweep) {
    const View kept = Latest(size());
    // Each coefficient is taken from the already reduced v, and the stored MY supplies the M inner
    // product without another mass product.
    for (int k = 0; k < kept.count; ++k)
      Subtract(Dot(kept.MY + static_cast<size_t>(k) * length, v.data(), n), kept.Y + static_cast<size_t>(k) * length,
               v.data(), n);
    // Refreshes mv from the reduced v; the norm below and the stored product need the two to
    // match.
    operators.MASSMV(v.data(), mv.data());
  }
  const double after = std::sqrt(std::max(Dot(v.data(), mv.data(), n), 0.0));
  // The test is relative: if before is 2, a remainder of 0.002 or less is dropped, since scaling
  // it up to unit norm would also magnify its rounding error.
  if (!(after > kDependent * before)) return;
  for (int i = 0; i < n; ++i) {
    v[static_cast<size_t>(i)] /= after;
    mv[static_cast<size_t>(i)] /= after;
  }
  // The first column leaves all three arrays together, so column k keeps its own product and
  // eigenvalue.
  if (size() == kMostLockedModes) {
    y_.erase(y_.begin(), y_.begin() + n);
    my_.erase(my_.begin(), my_.begin() + n);
    lambda_.erase(lambda_.begin());
  }
  y_.insert(y_.end(), v.begin(), v.end());
  my_.insert(my_.end(), mv.begin(), mv.end());
  lambda_.push_back(lambda);
}

LockedModes::View LockedModes::Latest(int most) const {
  View view;
  view.count = std::clamp(most, 0, size());
  // With 5 kept and 3 asked for, the view starts at column 2. It points into the store, so a later
  // Add can invalidate it.
  const size_t skip = static_cast<size_t>(size() - view.count);
  view.Y = y_.data() + skip * static_cast<size_t>(n_);
  view.MY = my_.data() + skip * static_cast<size_t>(n_);
  view.lambda = lambda_.data() + skip;
  return view;
}

void ProjectMassProduct(const LockedModes::View& view, int n, double* mx, std::vector<double>& c) {
  const size_t length = static_cast<size_t>(n);
  c.resize(static_cast<size_t>(view.count));
  for (int k = 0; k < view.count; ++k) c[static_cast<size_t>(k)] = Dot(view.Y + static_cast<size_t>(k) * length, mx, n);
  for (int k = 0; k < view.count; ++k)
    Subtract(c[static_cast<size_t>(k)], view.MY + static_cast<size_t>(k) * length, mx, n);
}

void ProjectSolution(const LockedModes::View& view, int n, double* y, std::vector<double>& c) {
  const size_t length = static_cast<size_t>(n);
  c.resize(static_cast<size_t>(view.count));
  for (int k = 0; k < view.count; ++k) c[static_cast<size_t>(k)] = Dot(view.MY + static_cast<size_t>(k) * length, y, n);
  for (int k = 0; k < view.count; ++k)
    Subtract(c[static_cast<size_t>(k)], view.Y + static_cast<size_t>(k) * length, y, n);
}

bool RestoreLockedParts(const LockedModes::View& view, double sigma, ShiftInvertOperators& operators,
                        double& lambda, std::span<double> x) {
  const int n = static_cast<int>(x.size());
  const size_t length = x.size();
  std::vector<double> z(length);
  operators.MASSMV(x.data(), z.data());
  if (!operators.SHSOLV(z.data())) return false;  // z = OP x
  const double theta = 1.0 / (lambda - sigma);
  double shift = 0, norm2 = 1;  // x is M-normalised and M-orthogonal to every y_L
  std::vector<double> a(static_cast<size_t>(view.count));
  for (int k = 0; k < view.count; ++k) {
    const double c = Dot(view.MY + static_cast<size_t>(k) * length, z.data(), n);  // y_L^T M OP x
    const double gap = theta - 1.0 / (view.lambda[k] - sigma);  // positive: y_L lies below the shift
    // With sigma = 10, lambda = 12 and a locked value of 8, theta is 0.5 and the gap 1; c = 0.01
    // then gives shift = 0.0001 and moves lambda to about 11.9996. A gap that is not positive
    // leaves a[k] at zero.
    if (!(gap > 0)) continue;
    const double a_k = c / gap;
    a[static_cast<size_t>(k)] = a_k;
    shift += c * a_k;
    norm2 += a_k * a_k;
  }
  for (int k = 0; k < view.count; ++k) Subtract(-a[static_cast<size_t>(k)], view.Y + static_cast<size_t>(k) * length, x.data(), n);
  // The added vectors are M-orthonormal and M-orthogonal to x, so the squared norm is 1 plus the
  // squares of their coefficients.
  const double scale = 1.0 / std::sqrt(norm2);
  for (double& value : x) value *= scale;
  lambda = sigma + 1.0 / (theta + shift);
  return true;
}

}  // namespace morvis::solvers::modal
