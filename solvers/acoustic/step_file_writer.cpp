/*
 * One background thread takes outputs from the queue front, formats them if needed, appends their
 * listing lines, writes the step file and hands the output to done_. Callers only queue and wait;
 * mutex_ guards the queue and flags, and changed_ signals in both directions. The first failure is
 * kept, and Write and Finish rethrow it on the caller's thread.
 */
#include "solvers/acoustic/step_file_writer.h"

namespace morvis::solvers::acoustic {

// thread_ is the last member declared, so everything Run uses is built before the thread starts.
StepFileWriter::StepFileWriter(std::filesystem::path folder, std::function<void(std::unique_ptr<StepOutput>)> done,
                               SolverListing* listing, std::function<void(StepOutput&)> format)
    : folder_(std::move(folder)), done_(std::move(done)), listing_(listing), format_(std::move(format)),
      thread_([this] { Run(); }) {}

// Run drains the queue before it ends, so the join waits for that; a failure is not rethrown here,
// only by Write or Finish.
StepFileWriter::~StepFileWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void StepFileWriter::Write(int step, std::unique_ptr<StepOutput> output) {
  RethrowFailure();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.emplace_back(step, std::move(output));
  }
  changed_.notify_all();
}

void StepFileWriter::Finish() {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return queue_.empty() && !busy_; });
  }
  RethrowFailure();
}

void StepFileWriter::RethrowFailure() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (failure_) std::rethrow_exception(failure_);
}

void StepFileWriter::Run() {
  for (;;) {
    std::pair<int, std::unique_ptr<StepOutput>> next;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [&] { return closing_ || !queue_.empty(); });
      if (queue_.empty()) return;  // closing, nothing left
      next = std::move(queue_.front());
      queue_.pop_front();
      // Set under the same lock as the pop, or Finish could see an empty queue while this output
      // is still being written.
      busy_ = true;
    }
    try {
      // After a failure later outputs are not written, but still go back through done_. No lock is
      // needed to read failure_, as only this thread assigns it.
      if (!failure_) {
        StepOutput& output = *next.second;
        if (output.unformatted) {
          format_(output);
          output.unformatted = false;
        }
        if (listing_) {
          listing_->Append(output.head);
          listing_->Append(output.listing);
        }
        if (next.first != 0) WriteStepFile(folder_, next.first, output);
      }
    } catch (...) {
      std::lock_guard<std::mutex> lock(mutex_);
      failure_ = std::current_exception();
    }
    done_(std::move(next.second));
    {
      std::lock_guard<std::mutex> lock(mutex_);
      busy_ = false;
    }
    changed_.notify_all();
  }
}

}  // namespace morvis::solvers::acoustic
