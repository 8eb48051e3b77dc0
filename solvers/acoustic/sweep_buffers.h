#pragma once
// What the frequency sweep (frequency_sweep.h) hands round between its
// workers and its writers.
//
// Buffers go from the workers to the writers and back, so that each keeps
// its memory from frequency to frequency instead of taking fresh memory (and
// its page faults) every time: step outputs (their texts emptied, their room
// kept) and the listing texts that worker processes send.
#include <filesystem>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "solvers/acoustic/frequency_steps.h"
#include "solvers/acoustic/step_files.h"

namespace morvis::solvers::acoustic {

/// Spare buffers of type T; Take makes a fresh one when none is spare.
template <class T>
class Pool {
 public:
  T Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (spare_.empty()) return T();
    T item = std::move(spare_.back());
    spare_.pop_back();
    return item;
  }
  void Give(T item) {
    std::lock_guard<std::mutex> lock(mutex_);
    spare_.push_back(std::move(item));
  }

 private:
  std::mutex mutex_;
  std::vector<T> spare_;
};

/// Step outputs, handed back emptied.
class OutputPool : public Pool<std::unique_ptr<StepOutput>> {
 public:
  std::unique_ptr<StepOutput> Take() {
    std::unique_ptr<StepOutput> output = Pool::Take();
    return output ? std::move(output) : std::make_unique<StepOutput>();
  }
  void Give(std::unique_ptr<StepOutput> output) {
    output->file.Clear();
    output->listing.Clear();
    output->head.Clear();
    output->unformatted = false;
    Pool::Give(std::move(output));
  }
};

/// Removes, when the sweep ends, the step files its worker processes wrote
/// aside for frequencies it did not deliver (it stopped before them).
class StagedStepFiles {
 public:
  StagedStepFiles(const std::filesystem::path& folder, const std::vector<FrequencyStep>& steps)
      : folder_(folder), steps_(steps) {}
  ~StagedStepFiles() {
    if (!used_) return;
    for (size_t k = delivered_; k < steps_.size(); ++k)
      if (steps_[k].step != 0) DiscardStagedStepFile(folder_, steps_[k].step);
  }
  StagedStepFiles(const StagedStepFiles&) = delete;
  StagedStepFiles& operator=(const StagedStepFiles&) = delete;

  void Use() { used_ = true; }
  /// Frequency k is delivered, its step file in place.
  void Delivered(int k) { delivered_ = static_cast<size_t>(k) + 1; }

 private:
  const std::filesystem::path& folder_;
  const std::vector<FrequencyStep>& steps_;
  bool used_ = false;
  size_t delivered_ = 0;
};

}  // namespace morvis::solvers::acoustic
