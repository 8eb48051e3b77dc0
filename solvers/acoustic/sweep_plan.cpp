#include "solvers/acoustic/sweep_plan.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/processor_count.h"

#include "solvers/common/factorisation/engine_choice.h"
#include "solvers/common/factorisation/memory_room.h"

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

// What the workers together may take: half the available memory, and no
// more than the room under the bound; SIZE_MAX when neither is known.
std::size_t WorkersMemory(const SweepMachine& machine) {
  return std::min(machine.memory > 0 ? machine.memory / 2 : SIZE_MAX, machine.room);
}

// Workers for `frequencies` systems of `bytes` each: the forced number, or
// the spare cores, as far as the workers' memory holds them (`forced_fits`:
// a forced number too); never more than the frequencies.
int Threads(const SweepMachine& machine, int frequencies, std::size_t bytes, bool forced_fits) {
  const int most = std::max(frequencies, 1);
  int threads = std::min(machine.forced_threads > 0 ? machine.forced_threads : std::max(machine.spare_cores, 1), most);
  if (machine.forced_threads > 0 && !forced_fits) return threads;
  const std::size_t memory = WorkersMemory(machine);
  if (memory != SIZE_MAX && bytes > 0)
    threads = static_cast<int>(
        std::min<std::size_t>(static_cast<std::size_t>(threads), std::max<std::size_t>(1, memory / bytes)));
  return threads;
}

// True when `threads` envelope workers fit in the workers' known memory.
bool EnvelopesFit(const SweepProfile& profile, int threads, const SweepMachine& machine) {
  const std::size_t memory = WorkersMemory(machine);
  return memory != SIZE_MAX &&
         static_cast<double>(profile.envelope_worker_bytes) * threads <= static_cast<double>(memory);
}

}  // namespace

SweepMachine ReadSweepMachine() {
  SweepMachine machine;
  if (const char* forced = std::getenv("MORVIS_SWEEP_THREADS")) {
    char* end = nullptr;
    const long n = std::strtol(forced, &end, 10);
    if (end != forced && *end == '\0' && n > 0) machine.forced_threads = static_cast<int>(std::min(n, 4096L));
  }
  // The load is the whole machine's: the share of it that falls on the
  // processors this process may use is taken off them, in proportion.
  const int cores = AllowedProcessors();
  const long machine_cores = std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN));
  double load = 0;
  machine.spare_cores = getloadavg(&load, 1) == 1
                            ? std::max(1, cores - static_cast<int>(load * cores / static_cast<double>(machine_cores)))
                            : cores;
  machine.memory = AvailableMemory();
  machine.room = static_cast<std::size_t>(RoomNow());
  return machine;
}

SweepProfile ProfileOf(const SparseSymmetricMatrix<std::complex<double>>& pattern) {
  SweepProfile profile;
  profile.unknowns = pattern.size();
  for (int i = 1; i <= pattern.size(); ++i) {
    const double band = pattern.EnvelopeBand(i);
    profile.band_squares += band * band;
  }
  // A worker holds its system, its factor (the envelope with a quarter more
  // for its bookkeeping, or for MUMPS a guess of ten times the system) and a
  // dozen vectors.
  const std::size_t system = pattern.StorageBytes();
  const std::size_t vectors = static_cast<std::size_t>(pattern.size()) * sizeof(std::complex<double>) * 12;
  profile.envelope_worker_bytes =
      system + static_cast<std::size_t>(pattern.EnvelopeSize()) * sizeof(std::complex<double>) * 5 / 4 + vectors;
  profile.mumps_worker_bytes = system + 10 * system + vectors;
  return profile;
}

SweepPlan PlanSweep(const SweepProfile& profile, int frequencies, const SweepMachine& machine,
                    const FactorSettings& settings) {
  const FactorEngine by_size = EngineBySize(profile.unknowns, settings);
  const int envelope_threads = Threads(machine, frequencies, profile.envelope_worker_bytes, false);
  if (settings.engine == FactorEngine::kAutomatic && by_size == FactorEngine::kMumps) {
    const double mumps_work = static_cast<double>(profile.unknowns) * kMumpsBand * kMumpsBand;
    if (EnvelopesFit(profile, envelope_threads, machine) && profile.band_squares < mumps_work)
      return {FactorEngine::kEnvelope, envelope_threads};
  }
  if (by_size == FactorEngine::kMumps)
    return {FactorEngine::kMumps, Threads(machine, frequencies, profile.mumps_worker_bytes, true)};
  return {FactorEngine::kEnvelope, envelope_threads};
}

}  // namespace morvis::solvers::acoustic
