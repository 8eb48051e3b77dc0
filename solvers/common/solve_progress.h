#pragma once
// How far the solve of one vector has come: from which position on the
// solution holds its final values. A solve that says it as it goes lets a
// caller on another thread use those values before the rest is solved; the
// positions it names are not written again.
#include <atomic>

namespace morvis::solvers {

class SolveProgress {
 public:
  /// The solve of n values begins: none is final.
  void Start(int n) { final_from_.store(n + 1, std::memory_order_relaxed); }
  /// Positions i.. hold their final values (written before this call).
  void FinalFrom(int i) { final_from_.store(i, std::memory_order_release); }
  /// The lowest position known to be final; n + 1 while none is.
  int final_from() const { return final_from_.load(std::memory_order_acquire); }

 private:
  std::atomic<int> final_from_{0};
};

}  // namespace morvis::solvers
