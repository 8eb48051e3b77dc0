// The sweep's choice of engine and threads, as a table of profiles and
// machines.
#include "solvers/acoustic/sweep_plan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/machine_memory.h"

namespace morvis::solvers::acoustic {
namespace {

// Typed as std::size_t before the shift, so kGiB and its multiples are computed in that type and
// not in int.
constexpr std::size_t kMiB = std::size_t{1} << 20;
constexpr std::size_t kGiB = kMiB << 10;

// A system of n unknowns whose envelope has `band` entries on every row,
// each worker holding `worker_mib` MiB on either engine.
SweepProfile Profile(int n, double band, std::size_t worker_mib = 100) {
  // The work estimate is n times the band squared, 9e7 for 100000 rows of band 30 and 9e9 for band
  // 300. The double band makes the whole product double, so the larger value, past the range of
  // int, does not overflow.
  return SweepProfile{n, n * band * band, worker_mib * kMiB, worker_mib * kMiB};
}

// Takes memory before forced_threads, the reverse of the order SweepMachine is filled in. In the
// table 0 forced threads leaves the count to the plan, 0 memory means unknown, and the SIZE_MAX
// default puts no limit on the room.
SweepMachine Machine(int spare_cores, std::size_t memory, int forced_threads = 0, std::size_t room = SIZE_MAX) {
  return SweepMachine{spare_cores, forced_threads, memory, room};
}

TEST(SweepPlan, WeighsOneFrequencyOnEitherEngineAndTakesEveryCore) {
  const FactorEngine E = FactorEngine::kEnvelope, M = FactorEngine::kMumps;
  // Keeps the default engine setting, so the plan chooses; the two settings below each force one
  // engine.
  const FactorSettings automatic;
  FactorSettings envelope, mumps;
  envelope.engine = E;
  mumps.engine = M;
  const double slender = 30, wide = 300;
  struct Case {
    const char* name;
    SweepProfile profile;
    int frequencies;
    SweepMachine machine;
    FactorSettings settings;
    FactorEngine engine;
    int threads;
  };
  // The memory rows fit workers into half the machine's memory: 6 GiB + 1 MiB gives three of 1
  // GiB, 3 GiB gives one. The bound's room counts in full: 2 GiB + 1 MiB gives two. Frequencies
  // cap the threads as well, so three of them use three of eight cores. Where not even one
  // envelope fits, MUMPS with one thread is expected, though its worker is just as large. Forcing
  // both the envelope and six threads keeps both, past the memory limit.
  const Case cases[] = {
      {"small system, one core", Profile(5000, 200), 64, Machine(1, 16 * kGiB), automatic, E, 1},
      {"small system, eight cores", Profile(5000, 200), 64, Machine(8, 16 * kGiB), automatic, E, 8},
      {"slender model on one core", Profile(100000, slender), 64, Machine(1, 16 * kGiB), automatic, E, 1},
      {"slender model on eight cores", Profile(100000, slender), 64, Machine(8, 16 * kGiB), automatic, E, 8},
      {"slender model, three frequencies", Profile(100000, slender), 3, Machine(8, 16 * kGiB), automatic, E, 3},
      {"slender model, one frequency", Profile(100000, slender), 1, Machine(8, 16 * kGiB), automatic, E, 1},
      {"wide model on one core", Profile(100000, wide), 64, Machine(1, 16 * kGiB), automatic, M, 1},
      {"wide model on eight cores", Profile(100000, wide), 64, Machine(8, 16 * kGiB), automatic, M, 8},
      {"band just inside", Profile(100000, kMumpsBand * 0.99), 64, Machine(8, 16 * kGiB), automatic, E, 8},
      {"band just past", Profile(100000, kMumpsBand * 1.01), 64, Machine(8, 16 * kGiB), automatic, M, 8},
      {"memory holds three envelopes", Profile(100000, slender, 1024), 64, Machine(8, 6 * kGiB + kMiB), automatic, E,
       3},
      {"memory holds one envelope", Profile(100000, slender, 1024), 64, Machine(8, 3 * kGiB), automatic, E, 1},
      {"memory holds no envelope", Profile(100000, slender, 2048), 64, Machine(8, 3 * kGiB), automatic, M, 1},
      {"memory holds three MUMPS workers", Profile(100000, wide, 1024), 64, Machine(8, 6 * kGiB + kMiB), automatic,
       M, 3},
      {"memory unknown", Profile(100000, slender), 64, Machine(8, 0), automatic, M, 8},
      // The workers are one solver's: together within the room its bound leaves.
      {"the bound's room holds two MUMPS workers", Profile(100000, wide, 1024), 64,
       Machine(8, 16 * kGiB, 0, 2 * kGiB + kMiB), automatic, M, 2},
      {"the bound's room holds one envelope", Profile(100000, slender, 1024), 64,
       Machine(8, 16 * kGiB, 0, kGiB + kMiB), automatic, E, 1},
      {"the bound's room holds no envelope", Profile(100000, slender, 2048), 64, Machine(8, 16 * kGiB, 0, kGiB),
       automatic, M, 1},
      {"memory unknown, the bound's room known", Profile(100000, wide, 1024), 64, Machine(8, 0, 0, 3 * kGiB + kMiB),
       automatic, M, 3},
      {"forced threads past the bound's room", Profile(100000, wide, 1024), 64,
       Machine(1, 16 * kGiB, 6, 2 * kGiB + kMiB), automatic, M, 2},
      {"forced threads in memory", Profile(100000, slender), 64, Machine(1, 16 * kGiB, 6), automatic, E, 6},
      {"forced threads past memory", Profile(100000, slender, 1024), 64, Machine(1, 4 * kGiB, 6), automatic, M, 2},
      {"forced envelope, wide model, one core", Profile(100000, wide), 64, Machine(1, 16 * kGiB), envelope, E, 1},
      {"forced envelope, memory unknown", Profile(100000, slender), 64, Machine(4, 0), envelope, E, 4},
      {"forced envelope, forced threads past memory", Profile(100000, slender, 1024), 64, Machine(1, 4 * kGiB, 6),
       envelope, E, 6},
      {"forced MUMPS, slender model, eight cores", Profile(100000, slender), 64, Machine(8, 16 * kGiB), mumps, M, 8},
      {"forced MUMPS, small system", Profile(5000, 20), 64, Machine(8, 16 * kGiB), mumps, M, 8},
      {"lower crossover", Profile(5000, 200), 64, Machine(8, 16 * kGiB), FactorSettings{.crossover = 1000}, M, 8},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message; the EXPECT checks let the remaining rows run after a
    // mismatch.
    SCOPED_TRACE(c.name);
    const SweepPlan plan = PlanSweep(c.profile, c.frequencies, c.machine, c.settings);
    EXPECT_EQ(plan.engine, c.engine);
    EXPECT_EQ(plan.threads, c.threads);
  }
}

// The machine read for a sweep carries the room the memory bound leaves the
// process: a bound set a little above what it holds leaves that little.
TEST(SweepPlan, TheMachineReadCarriesTheBoundsRoom) {
  const char* old = std::getenv(kMemoryBoundVariable);
  // Copied before setenv below, which may invalidate the pointer from getenv. The optional keeps
  // an unset variable apart from one set to an empty string.
  const std::optional<std::string> kept = old ? std::optional<std::string>(old) : std::nullopt;
  // The shift rounds down to whole MiB: at 100.5 MiB resident the bound is 164, which leaves 63.5.
  const std::uint64_t bound_mb = (ResidentBytesNow() >> 20) + 64;
  setenv(kMemoryBoundVariable, std::to_string(bound_mb).c_str(), 1);
  const SweepMachine machine = ReadSweepMachine();
  // Restored before the checks, so later tests in this process see the environment they would have
  // had.
  if (kept)
    setenv(kMemoryBoundVariable, kept->c_str(), 1);
  else
    unsetenv(kMemoryBoundVariable);
  // The room should be just under 64 MiB. The limits leave space for the process to grow by some
  // 31 MiB, or shrink by about one, between the two readings of its size.
  EXPECT_GT(machine.room, 32 * kMiB);
  EXPECT_LE(machine.room, 65 * kMiB);
}

}  // namespace
}  // namespace morvis::solvers::acoustic
