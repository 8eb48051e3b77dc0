#include "platform/machine_memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace morvis {
namespace {

// The variable that sets a lower bound than the machine gives: whole
// megabytes, anything else ignored; the bound it gives is never above the
// machine's.
TEST(MemoryBound, TheVariableSetsALowerBoundInWholeMegabytes) {
  struct Case {
    const char* text;  // nullptr: not set
    std::optional<std::uint64_t> bound_set;
  };
  const std::vector<Case> cases = {
      {nullptr, std::nullopt},
      {"100", std::uint64_t{100} << 20},
      {"1", std::uint64_t{1} << 20},
      {"0", std::nullopt},
      {"", std::nullopt},
      {"-5", std::nullopt},
      {"12MB", std::nullopt},
      {"1.5", std::nullopt},
      {" 100", std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  const char* old = std::getenv(kMemoryBoundVariable);
  const std::optional<std::string> kept = old ? std::optional<std::string>(old) : std::nullopt;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(not set)");
    if (c.text)
      setenv(kMemoryBoundVariable, c.text, 1);
    else
      unsetenv(kMemoryBoundVariable);
    const MemoryFigures figures = MemoryFiguresNow();
    EXPECT_EQ(figures.bound_set, c.bound_set);
    MemoryFigures without = figures;
    without.bound_set.reset();
    EXPECT_EQ(MemoryBoundFor(figures),
              c.bound_set ? std::min(*c.bound_set, MemoryBoundFor(without)) : MemoryBoundFor(without));
  }
  if (kept)
    setenv(kMemoryBoundVariable, kept->c_str(), 1);
  else
    unsetenv(kMemoryBoundVariable);
}

// The process's own resident size grows with the memory it touches.
TEST(MemoryBound, TheResidentSizeIsThisProcesssOwn) {
  const std::uint64_t before = ResidentBytesNow();
  ASSERT_GT(before, 0u);
  std::vector<char> touched(std::size_t{64} << 20, 1);
  EXPECT_GE(ResidentBytesNow(), before + (std::uint64_t{48} << 20));
  EXPECT_EQ(touched[touched.size() / 2], 1);
}

}  // namespace
}  // namespace morvis
