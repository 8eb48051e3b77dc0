#pragma once
// How far the solve of one vector has come: from which position on the
// solution holds its final values. A solve that says it as it goes lets a
// caller on another thread use those values before the rest is solved; the
// positions it names are not written again.
#include <atomic>

namespace morvis::solvers {

class SolveProgress {
 public:
  /// The solve of n values begins: none is final. Called by the solve's
  /// caller before another thread reads the progress.
  void Start(int n) {
    none_ = n + 1;
    woken_ = false;
    final_from_.store(none_, std::memory_order_release);
  }
  /// Positions i.. hold their final values (written before this call). The
  /// first call wakes a caller waiting in WaitForTheFirst.
  void FinalFrom(int i) {
    final_from_.store(i, std::memory_order_release);
    if (woken_) return;
    woken_ = true;
    final_from_.notify_all();
  }
  /// The lowest position known to be final; n + 1 while none is.
  int final_from() const { return final_from_.load(std::memory_order_acquire); }
  /// Sleeps until some position is final (a solve's first part, its forward
  /// pass, finishes none); after that a caller that has caught up with the
  /// solve waits a few rows at a time, which is not worth a sleep.
  void WaitForTheFirst() const { final_from_.wait(none_, std::memory_order_acquire); }

 private:
  std::atomic<int> final_from_{0};
  int none_ = 0;       // n + 1; set before the waiting caller starts
  bool woken_ = true;  // the publishing thread's own
};

}  // namespace morvis::solvers
