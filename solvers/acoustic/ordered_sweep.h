#pragma once
// Independent tasks 0..count-1 solved on several threads and handed on in
// their own order: `solve(k, thread, result)` runs on a worker (thread is
// 0..threads-1, so each worker can keep its own state), `deliver(k, result)`
// on the calling thread for k = 0, 1, 2, ... as soon as task k and all before
// it are done. Workers run at most two tasks per thread ahead of the one
// awaited, so results do not pile up. `deliver` returning false stops the
// sweep: no later task is delivered, and the workers end after the tasks
// they are on. An exception of `solve` is caught into the result's `error`
// (its task is delivered like any other); one of `deliver` stops the
// workers and is passed on. With one thread everything runs on the caller.
#include <condition_variable>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace morvis::solvers::acoustic {

template <class Result>
void SolveInOrder(int count, int threads, const std::function<void(int k, int thread, Result&)>& solve,
                  const std::function<bool(int k, Result&)>& deliver) {
  if (threads <= 1) {
    for (int k = 0; k < count; ++k) {
      Result result;
      try {
        solve(k, 0, result);
      } catch (...) {
        result.error = std::current_exception();
      }
      if (!deliver(k, result)) return;
    }
    return;
  }
  std::mutex mutex;
  std::condition_variable changed;
  std::map<int, Result> done;
  int next = 0;       // next task to start
  int awaited = 0;    // next task to deliver
  bool stop = false;
  const int window = 2 * threads;
  auto work = [&](int thread) {
    for (;;) {
      int k;
      {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return stop || next >= count || next < awaited + window; });
        if (stop || next >= count) return;
        k = next++;
      }
      Result result;
      try {
        solve(k, thread, result);
      } catch (...) {
        result.error = std::current_exception();
      }
      {
        std::lock_guard<std::mutex> lock(mutex);
        done.emplace(k, std::move(result));
      }
      changed.notify_all();
    }
  };
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) workers.emplace_back(work, t);
  auto finish = [&] {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stop = true;
    }
    changed.notify_all();
    for (std::thread& w : workers) w.join();
  };
  try {
    for (int k = 0; k < count; ++k) {
      Result result;
      {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return done.count(k) != 0; });
        result = std::move(done.at(k));
        done.erase(k);
        awaited = k + 1;
      }
      changed.notify_all();
      if (!deliver(k, result)) break;
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

}  // namespace morvis::solvers::acoustic
