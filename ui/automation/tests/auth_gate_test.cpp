// The way in for Auth without a bus: one check at a time, failures answered
// after a wait that doubles up to a bound, a match answered at once and the
// count of failures started again.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <optional>

#include "platform/settings_store.h"
#include "platform/testing/temp_dir.h"
#include "ui/automation/auth_gate.h"
#include "ui/automation/automation_account.h"
#include "ui/testing/gui_test_app.h"

namespace morvis {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

class AuthGateTest : public ::testing::Test {
 protected:
  AuthGateTest() {
    morvis::testing::GuiApplication();
    SetSettingsFile(dir / "settings.ini");
    StoreAutomationAccount("robot", "secret", 3);
  }
  ~AuthGateTest() override { SetSettingsFile({}); }

  // Checks one pair and waits for the answer: the answer and how long it took.
  std::pair<bool, milliseconds> Check(const char* password) {
    std::optional<bool> answer;
    const auto start = Clock::now();
    EXPECT_TRUE(gate.Check("robot", password, [&](bool authorised) { answer = authorised; }));
    EXPECT_TRUE(gate.Busy());
    while (!answer) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_FALSE(gate.Busy());
    return {*answer, std::chrono::duration_cast<milliseconds>(Clock::now() - start)};
  }

  morvis::testing::TempDir dir;
  AuthGate gate{AuthDelays{milliseconds(40), milliseconds(100)}};
};

TEST_F(AuthGateTest, FailuresWaitLongerEachTimeUpToTheBoundAndAMatchStartsAgain) {
  // The waits a failure in a row gets.
  const milliseconds expected[] = {milliseconds(40), milliseconds(80), milliseconds(100), milliseconds(100)};
  for (int failures = 1; failures <= 4; ++failures) {
    SCOPED_TRACE(failures);
    const auto [authorised, took] = Check("guess");
    EXPECT_FALSE(authorised);
    EXPECT_EQ(gate.FailuresInARow(), failures);
    EXPECT_EQ(gate.DelayAfter(failures), expected[failures - 1]);
    EXPECT_GE(took, expected[failures - 1]);  // never sooner; a busy machine may make it later
  }
  EXPECT_TRUE(Check("secret").first);
  EXPECT_EQ(gate.FailuresInARow(), 0);
  EXPECT_EQ(gate.DelayAfter(0), milliseconds(0));
}

TEST_F(AuthGateTest, OneCheckAtATimeTheFailuresWaitIncluded) {
  std::optional<bool> first, second;
  ASSERT_TRUE(gate.Check("robot", "guess", [&](bool authorised) { first = authorised; }));
  // Refused while the key is derived and while the failure waits.
  EXPECT_FALSE(gate.Check("robot", "secret", [&](bool authorised) { second = authorised; }));
  while (!first) {
    EXPECT_FALSE(gate.Check("robot", "secret", [&](bool authorised) { second = authorised; }));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  EXPECT_FALSE(*first);
  EXPECT_FALSE(second.has_value());
  // Its turn over, the next one is taken.
  EXPECT_TRUE(Check("secret").first);
}

TEST_F(AuthGateTest, WithoutAnAccountEveryPairFails) {
  Settings().DeleteKey(kAutomationKey);
  EXPECT_FALSE(Check("secret").first);
}

}  // namespace
}  // namespace morvis
