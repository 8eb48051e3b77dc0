#pragma once
// The step files of a sweep written on a thread of their own, in the order
// they are handed over, beside the thread that writes the listing: on a
// large model each is tens of megabytes, and writing both the listing and
// the step files on one thread would hold back the threads that solve.
// A file handed over is always written, also when the sweep stops later
// (the destructor writes what is queued before it returns).
#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "solvers/acoustic/step_files.h"

namespace morvis::solvers::acoustic {

class StepFileWriter {
 public:
  /// `done` receives every output once its file is written (to use it again).
  /// With `listing`, the writer also owns the listing while it runs: each
  /// output's head and listing lines go there, in the order handed over
  /// (no other thread may write the listing until Finish returns), and
  /// `format` formats an output handed over unformatted.
  StepFileWriter(std::filesystem::path folder, std::function<void(std::unique_ptr<StepOutput>)> done,
                 SolverListing* listing = nullptr, std::function<void(StepOutput&)> format = {});
  ~StepFileWriter();
  StepFileWriter(const StepFileWriter&) = delete;
  StepFileWriter& operator=(const StepFileWriter&) = delete;

  /// Queues step file `step` (0: the output's listing lines alone); rethrows
  /// a failure of an earlier write.
  void Write(int step, std::unique_ptr<StepOutput> output);
  /// Waits until every queued file is written; rethrows a failure.
  void Finish();

 private:
  void Run();
  void RethrowFailure();

  std::filesystem::path folder_;
  std::function<void(std::unique_ptr<StepOutput>)> done_;
  SolverListing* listing_;
  std::function<void(StepOutput&)> format_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::pair<int, std::unique_ptr<StepOutput>>> queue_;
  bool closing_ = false;
  bool busy_ = false;
  std::exception_ptr failure_;
  std::thread thread_;
};

}  // namespace morvis::solvers::acoustic
