#include "kernel/lists/geometry/quick_hull.h"

#include <algorithm>
#include <stdexcept>

namespace morvis {

// Method: the two extreme points in x split the set into the points above and
// below their line. For one side and its hull edge (p, q), the candidate
// farthest to the left of p -> q is a hull vertex f; it goes into the hull
// right after p, and the candidates left of p -> f and of f -> q are treated
// the same way. The steps are kept on an explicit stack (depth-first, p -> f
// before f -> q), so that long hulls cannot exhaust the call stack.
void QuickHull2D(const std::vector<long double>& X, const std::vector<long double>& Y, int n,
                 std::vector<std::int32_t>& hull) {
  hull.clear();
  if (n <= 2) return;
  if (static_cast<size_t>(n) > X.size() || static_cast<size_t>(n) > Y.size())
    throw std::invalid_argument("QuickHull2D: more points asked for than given");

  const auto orient = [&](std::int32_t a, std::int32_t b, std::int32_t c) {
    return (X[b] - X[a]) * (Y[c] - Y[a]) - (Y[b] - Y[a]) * (X[c] - X[a]);
  };

  // Extremes: least x (then least y), greatest x (then greatest y); the lowest
  // index wins exact ties.
  std::int32_t a = 0;
  std::int32_t c = 0;
  for (std::int32_t i = 1; i < n; ++i) {
    if (X[i] < X[a] || (X[i] == X[a] && Y[i] < Y[a])) a = i;
    if (X[i] > X[c] || (X[i] == X[c] && Y[i] > Y[c])) c = i;
  }
  if (a == c) {  // every point at one place: the hull is that point
    hull.push_back(a);
    return;
  }
  hull = {a, c};

  using Step = std::vector<std::int32_t>;  // hull edge (Q[0], Q[1]), then candidates strictly left of it
  const auto left_of = [&](std::int32_t p, std::int32_t q, const std::int32_t* from, const std::int32_t* to) {
    Step step{p, q};
    for (const std::int32_t* it = from; it != to; ++it)
      if (*it != p && *it != q && orient(p, q, *it) > 0) step.push_back(*it);
    return step;
  };
  const auto insert_after = [&](std::int32_t p, std::int32_t point) {
    const auto at = std::find(hull.begin(), hull.end(), p);
    hull.insert(at + 1, point);
  };

  std::vector<std::int32_t> all(static_cast<size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) all[static_cast<size_t>(i)] = i;
  std::vector<Step> stack;
  stack.push_back(left_of(c, a, all.data(), all.data() + n));  // lower side, done second
  stack.push_back(left_of(a, c, all.data(), all.data() + n));  // upper side, done first
  while (!stack.empty()) {
    const Step q = std::move(stack.back());
    stack.pop_back();
    if (q.size() == 2) continue;
    const std::int32_t p = q[0];
    const std::int32_t r = q[1];
    if (q.size() == 3) {
      insert_after(p, q[2]);
      continue;
    }
    std::int32_t f = q[2];
    for (size_t k = 3; k < q.size(); ++k)
      if (orient(p, r, q[k]) > orient(p, r, f)) f = q[k];
    insert_after(p, f);
    const std::int32_t* candidates = q.data() + 2;
    const std::int32_t* end = q.data() + q.size();
    stack.push_back(left_of(f, r, candidates, end));
    stack.push_back(left_of(p, f, candidates, end));
  }
}

}  // namespace morvis
