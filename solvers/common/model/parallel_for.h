#pragma once
// body(k) for k = 0..count-1 on up to `threads` threads, each taking one
// contiguous run of k. The first failure in k order is rethrown once every
// thread has ended; runs after it may or may not have been done. Where the
// system gives no more threads, the remaining runs are done on this one.
#include <algorithm>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace morvis::solvers {

/// The threads an element loop uses: the machine's cores, at most 8 (the
/// loops are short and memory-bound beyond that).
inline int LoopThreads() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)); }

template <class Body>
void ParallelFor(std::size_t count, int threads, const Body& body) {
  const std::size_t runs = std::min<std::size_t>(count, static_cast<std::size_t>(std::max(threads, 1)));
  if (runs <= 1) {
    for (std::size_t k = 0; k < count; ++k) body(k);
    return;
  }
  std::vector<std::exception_ptr> failure(runs);
  const auto run = [&](std::size_t r) {
    try {
      for (std::size_t k = count * r / runs; k < count * (r + 1) / runs; ++k) body(k);
    } catch (...) {
      failure[r] = std::current_exception();
    }
  };
  std::vector<std::thread> started;
  started.reserve(runs - 1);
  std::size_t r = 1;
  for (; r < runs; ++r) {
    try {
      started.emplace_back(run, r);
    } catch (const std::system_error&) {
      break;
    }
  }
  run(0);
  for (std::size_t left = r; left < runs; ++left) run(left);
  for (std::thread& t : started) t.join();
  for (const std::exception_ptr& e : failure)
    if (e) std::rethrow_exception(e);
}

}  // namespace morvis::solvers
