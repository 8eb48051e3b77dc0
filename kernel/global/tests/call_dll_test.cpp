/*
 * Checks that a plug-in call succeeds silently and that three kinds of failure each give false and
 * one message box. A recorder takes the place of the user services, so the boxes can be compared
 * as text.
 */
#include "kernel/global/call_dll.h"

#include <gtest/gtest.h>

#include "kernel/testing/recording_services.h"

namespace morvis {
namespace {

const std::string kPlugin = std::string(TEST_PLUGIN_DIR) + "/test_plugin.dll";
const std::string kAbsentPlugin = std::string(TEST_PLUGIN_DIR) + "/absent.dll";

TEST(CallDllProcedure, RunsAPresentRoutine) {
  testing::ScopedRecordingServices services;
  EXPECT_TRUE(CallDllProcedure(kPlugin, "PresentRoutine"));
  EXPECT_TRUE(services.messages.empty());
}

TEST(CallDllProcedure, EachFailureIsShownAndGivesFalse) {
  // The cases fail at successive stages: loading the library, finding the routine, running it.
  struct Case { std::string file, routine, message; } cases[] = {
      {kAbsentPlugin, "PresentRoutine", "Не могу загрузить библиотеку (" + kAbsentPlugin + ")"},
      {kPlugin, "MissingRoutine",
       "Ошибка во время проверки наличия функции (MissingRoutine) в бтблиотеке " + kPlugin},
      {kPlugin, "ThrowingRoutine",
       "Ошибка выполнения функции \r\nThrowingRoutine\r\nв модуле (" + kPlugin + ")\r\nПинайте автора модуля! :)"},
  };
  for (const auto& c : cases) {
    // Each case gets its own recorder, so the count of one cannot include a box from the case
    // before.
    testing::ScopedRecordingServices services;
    EXPECT_FALSE(CallDllProcedure(c.file, c.routine)) << c.routine;
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, c.message);
    EXPECT_EQ(services.messages[0].caption, "MORVIS DLL Manager");
  }
}

}  // namespace
}  // namespace morvis
