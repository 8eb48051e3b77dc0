#pragma once
// Worker processes for tasks that cannot run side by side in one process
// (a library whose state is shared by all its instances in a process): each
// worker is forked from the caller once everything the tasks read is in
// memory, and serves tasks one at a time. The caller sends a task number;
// the worker runs `serve(task)` and sends back the answer it returns: a
// short head and a body, each as it lies in the worker's memory (no copy is
// made to send them) and read straight into the caller's buffers. What a
// worker does to its memory stays its own; only the bytes come back.
//
// Fork copies the calling thread alone: construct the pool while the
// process runs no other thread, and keep the constructing thread alive as
// long as the pool (a worker is killed when the thread that forked it ends,
// so none is left behind when the caller is killed). `serve` must not throw
// (a worker that throws ends with exit code 70) and must write nothing to
// shared files or streams (files of its own it writes and closes itself): a
// worker ends with _exit, leaving the buffers it inherited unflushed.
//
// Run may be called from several threads at once, one thread per worker.
// A worker that ends without answering (killed, out of memory, crashed)
// makes Run throw WorkerProcessError saying how it ended ("was ended by
// signal 9 (Killed)", with its largest size and the memory bound when it
// had grown near the bound: platform/machine_memory.h). The destructor kills
// and reaps every worker: none outlives the pool.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace morvis::solvers::acoustic {

class WorkerProcessError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A task's answer. `body` is the bulk of it and may view memory of the
/// worker's own, which must stay as it is until `serve` is called again.
struct WorkerAnswer {
  std::string head;
  std::string_view body;
};

class WorkerProcesses {
 public:
  using Serve = std::function<WorkerAnswer(int task)>;

  /// Forks `count` workers running `serve`; throws WorkerProcessError when
  /// the system refuses a process or a socket (none is left running then).
  WorkerProcesses(int count, const Serve& serve);
  ~WorkerProcesses();
  WorkerProcesses(const WorkerProcesses&) = delete;
  WorkerProcesses& operator=(const WorkerProcesses&) = delete;

  int size() const { return static_cast<int>(workers_.size()); }

  /// Task `task` on worker `worker` (0..size()-1): its answer's head and
  /// body into `head` and `body`, replacing what they held. Their memory is
  /// reused (a buffer handed in again and again is written, not grown and
  /// cleared, each time).
  void Run(int worker, int task, std::string& head, std::string& body);

 private:
  struct Worker {
    pid_t pid = -1;
    int socket = -1;  // the parent's end of the worker's socket pair
  };
  /// How worker w ended, reaping it ("was killed by signal 9").
  std::string Ending(Worker& w);
  void EndAll();

  std::vector<Worker> workers_;
};

}  // namespace morvis::solvers::acoustic
