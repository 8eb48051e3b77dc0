/*
 * Works out a thread count by lowering a ceiling step by step: first the number of frequencies,
 * then the spare cores, then the copies that memory holds. A valid number from the environment
 * skips the last two.
 */
#include "solvers/acoustic/sweep_threads.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace morvis::solvers::acoustic {
namespace {

// MemAvailable of /proc/meminfo in bytes; 0 when it cannot be read.
std::size_t AvailableMemory() {
  std::ifstream in("/proc/meminfo");
  std::string key;
  std::size_t kilobytes = 0;
  std::string unit;
  while (in >> key >> kilobytes >> unit)
    if (key == "MemAvailable:") return kilobytes * 1024;
  return 0;
}

}  // namespace

int SweepThreads(int frequencies, std::size_t bytes_per_thread) {
  const int most = std::max(frequencies, 1);
  if (const char* forced = std::getenv("MORVIS_SWEEP_THREADS")) {
    char* end = nullptr;
    const long n = std::strtol(forced, &end, 10);
    // The whole text must be a positive number: "8x" or "0" falls through to the automatic choice.
    if (end != forced && *end == '\0' && n > 0) return static_cast<int>(std::min<long>(n, most));
  }
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  double load = 0;
  int spare = cores;
  // The load is cut to a whole number: 8 cores at load 2.7 leave 6.
  if (getloadavg(&load, 1) == 1) spare = std::max(1, cores - static_cast<int>(load));
  int threads = std::min(spare, most);
  const std::size_t memory = AvailableMemory();
  if (memory > 0 && bytes_per_thread > 0) {
    // With 16 GiB available and 3 GiB a thread, 8 / 3 gives 2 copies; one is allowed even when
    // half the memory cannot hold it.
    const std::size_t copies = std::max<std::size_t>(1, memory / 2 / bytes_per_thread);
    threads = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(threads), copies));
  }
  return std::max(threads, 1);
}

}  // namespace morvis::solvers::acoustic
