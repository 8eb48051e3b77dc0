/*
 * Drives a ConsoleModel with no window around it and compares page texts, edit line and recorded
 * boxes with exact strings. The fixture's executor echoes a line back into the model before
 * answering, so a line run from the edit line reaches the pages in the same way as one echoed
 * directly. Boxes and beeps land in the recording services, where the tests read them. The last
 * test leaves the model aside and checks SaveConsoleText on real files in a temporary folder.
 */
#include "ui/shell/console_model.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "kernel/testing/recording_services.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

// Runs lines as the kernel's console object does for the window: echo first,
// then the command, which may answer with a result text or fail.
class ConsoleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    console.SetExecutor([this](const std::string& line, int& status, std::string& result) {
      lines_run.push_back(line);
      console.EchoCommand(line);
      // Thrown after the echo and before status or result is set, so the model must build its
      // report from the exception alone.
      if (line == "CRASH") throw std::runtime_error("boom");
      status = 0;
      result = next_result;
    });
  }

  // Declared before the model, so the recording services exist when it is built and are still
  // there when it is destroyed.
  testing::ScopedRecordingServices services;
  ConsoleModel console;
  std::vector<std::string> lines_run;
  std::string next_result;
};

// The history is the exception: it keeps the order of entry, so B follows A there while the two
// other pages put B and fieldaxi first.
TEST_F(ConsoleFixture, CommandAndOutputPagesPutTheNewestLineOnTop) {
  console.EchoCommand("A");
  console.AddResult("r");
  console.EchoCommand("B");
  console.AddOutput("piezoaxi", "done");
  console.AddOutput("fieldaxi", "ok");
  EXPECT_EQ(console.CommandText(), "Command> B\nResult> r\nCommand> A\n");
  EXPECT_EQ(console.LogText(), "A\nB\n");
  EXPECT_EQ(console.OutputText(), "fieldaxi: ok\npiezoaxi: done\n");
}

TEST_F(ConsoleFixture, AnErrorGoesToThreePlacesAndABox) {
  std::vector<ConsoleChange> changes;
  console.on_change = [&](ConsoleChange change) { changes.push_back(change); };
  console.EchoCommand("FOO");
  console.AddOutput("solver", "text");
  console.AddError("COMMAND", "Not implemented", "Command FOO not implemented");

  // The space before the line break belongs to the format. The command page gets this line on top,
  // above the echo that came before it.
  const std::string line = "Error> COMMAND: (Not implemented) Command FOO not implemented \n";
  EXPECT_EQ(console.CommandText(), line + "Command> FOO\n");
  EXPECT_EQ(console.OutputText(), "solver: text\n" + line);  // appended at the end
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].caption, "MORVIS Error occured in COMMAND");
  EXPECT_EQ(services.messages[0].text, "Error class: Not implemented\r\nCommand FOO not implemented");
  EXPECT_EQ(services.messages[0].buttons, MessageButtons::Ok);
  // Several changes may be announced, and just the last one is fixed: the carets move after the
  // texts have changed.
  ASSERT_GE(changes.size(), 2u);
  EXPECT_EQ(changes.back(), ConsoleChange::kCaretsToEnd);
}

// The Windows line break becomes a single line feed, while the double space after E is kept as it
// came.
TEST_F(ConsoleFixture, LineBreaksInsideMessagesShowAsOne) {
  console.AddError("COMMAND", "FAIL", "Command X not properly implemented\r\nRaised Exception E  as m");
  EXPECT_EQ(console.CommandText(),
            "Error> COMMAND: (FAIL) Command X not properly implemented\nRaised Exception E  as m \n");
}

// The trailing blank of "HELP " must survive in three places: the executor's argument, the echo
// and the history.
TEST_F(ConsoleFixture, RunningTheEditLineEmptiesItAndSendsItUntrimmed) {
  console.EchoCommand("OLD");
  console.SetEditLine("HELP ");
  console.RunEditLine();
  EXPECT_EQ(console.EditLine(), "");
  EXPECT_EQ(lines_run, std::vector<std::string>{"HELP "});
  EXPECT_EQ(console.CommandText(), "Command> HELP \nCommand> OLD\n");
  // History lines count from 0, so the newest one is at the count less one.
  EXPECT_EQ(console.LogLine(console.LogLineCount() - 1), "HELP ");
}

TEST_F(ConsoleFixture, ABlankLineIsNeitherRunNorEchoed) {
  console.SetEditLine("   \t ");
  console.RunEditLine();
  EXPECT_TRUE(lines_run.empty());
  EXPECT_EQ(console.LogText(), "");
  // A refused line is left in the edit line as typed, unlike a line that runs.
  EXPECT_EQ(console.EditLine(), "   \t ");
}

// Recall does not step back through the history: a second call gives SECOND again, not FIRST.
TEST_F(ConsoleFixture, UpArrowRecallsTheLastLineEveryTime) {
  console.RecallLastLogLine();
  EXPECT_EQ(console.EditLine(), "");  // nothing in the history yet
  console.EchoCommand("FIRST");
  console.EchoCommand("SECOND");
  console.RecallLastLogLine();
  EXPECT_EQ(console.EditLine(), "SECOND");
  console.RecallLastLogLine();
  EXPECT_EQ(console.EditLine(), "SECOND");
  console.EscapeEditLine();
  EXPECT_EQ(console.EditLine(), "");
}

TEST_F(ConsoleFixture, PickingAHistoryLineCopiesItWithoutRunning) {
  console.EchoCommand("FIRST");
  console.EchoCommand("SECOND");
  console.SetEditLine("typed");
  // Two lines of history have the indexes 0 and 1; an index past them must leave the typed text
  // alone.
  console.PickLogLine(2);  // the empty row below the last line
  EXPECT_EQ(console.EditLine(), "typed");
  console.PickLogLine(0);
  EXPECT_EQ(console.EditLine(), "FIRST");
  EXPECT_TRUE(lines_run.empty());
}

TEST_F(ConsoleFixture, AnExceptionOutOfACommandIsReported) {
  console.SetEditLine("CRASH");
  console.RunEditLine();
  ASSERT_EQ(services.messages.size(), 1u);
  // The source name itself ends in ">", which is why the page line below reads "CommandExecute>:".
  // The class is shown without its namespace.
  EXPECT_EQ(services.messages[0].caption, "MORVIS Error occured in CommandExecute>");
  EXPECT_EQ(services.messages[0].text,
            "Error class: runtime_error\r\nВнимание !!!  Команда CRASH вызвала неправильную работу комплекса !");
  // The 40 characters are the ASCII part of the line, up to the blank after the bracket; the
  // Russian message follows.
  EXPECT_EQ(console.CommandText().substr(0, 40), "Error> CommandExecute>: (runtime_error) ");
}

TEST_F(ConsoleFixture, ResultDataIsShownOnlyWhenAsked) {
  next_result = "<XML DEFAULT=\"42\"></XML>";
  console.SetEditLine("EVAL,6*7");
  console.RunEditLine();
  // With data display off the result text is dropped and just the echo remains.
  EXPECT_EQ(console.CommandText(), "Command> EVAL,6*7\n");

  console.SetShowData(true);
  console.SetEditLine("EVAL,6*7");
  console.RunEditLine();
  const std::string& text = console.CommandText();
  // The position argument 0 makes rfind test for a prefix: the result must stand above the echo of
  // its own command.
  ASSERT_EQ(text.rfind("Result> XML", 0), 0u) << text;
  EXPECT_NE(text.find("DEFAULT"), std::string::npos);
  EXPECT_NE(text.find("42"), std::string::npos);

  // Text that does not parse as XML must still reach the page instead of being lost.
  next_result = "not <xml";
  console.SetEditLine("X");
  console.RunEditLine();
  EXPECT_EQ(console.CommandText().rfind("Result> not <xml\n", 0), 0u);  // shown as given
}

// The path follows the comma without quotes, blank included.
TEST_F(ConsoleFixture, ACommandFileRunsThroughRun) {
  console.RunCommandFile("/tmp/model run.txt");
  EXPECT_EQ(lines_run, std::vector<std::string>{"RUN,/tmp/model run.txt"});
}

// Made without the fixture, whose SetUp would install an executor. The line stays in the edit
// line, so it is not lost.
TEST(ConsoleModel, WithoutAnExecutorALineIsRefusedAndKept) {
  testing::ScopedRecordingServices services;
  ConsoleModel console;
  console.SetEditLine("HELP");
  console.RunEditLine();
  EXPECT_EQ(services.beeps, 1);
  EXPECT_EQ(console.EditLine(), "HELP");
}

TEST_F(ConsoleFixture, ClearingEmptiesPagesAndEditLineAndShowsTheCommandPage) {
  console.EchoCommand("A");
  console.AddOutput("t", "x");
  console.SetEditLine("typed");
  // Leaves the command page first, so the last check can tell that ClearAll switches back to it.
  console.SetCurrentPage(kOutputPage);
  console.ClearCommandMemo();
  EXPECT_EQ(console.CommandText(), "");
  EXPECT_EQ(console.LogText(), "A\n");  // CLS leaves the history

  console.ClearAll();
  EXPECT_EQ(console.LogText(), "");
  EXPECT_EQ(console.OutputText(), "");
  EXPECT_EQ(console.EditLine(), "");
  EXPECT_EQ(console.CurrentPage(), kCommandPage);
}

TEST_F(ConsoleFixture, OnlyThreePagesExist) {
  console.EchoCommand("A");
  EXPECT_EQ(console.PageText(kLogPage), "A\n");
  try {
    console.PageText(3);
    // FAIL leaves the test at once, so a call that does not throw is reported and not passed over.
    FAIL() << "a fourth page";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Ошибка выполнения. Странно...Пните разработчика! :)");
  }
}

// One line break is added to whatever is saved. A page already ending in one therefore leaves an
// empty line at the end of the file, while a selected word gets a plain line end.
TEST(SaveConsoleText, WritesTheSelectionOrElseTheWholePage) {
  testing::TempDir folder;
  struct Case {
    const char* selected;
    const char* written;
  } const cases[] = {
      {"SECOND", "SECOND\n"},
      {"", "FIRST\nSECOND\n\n"},
      {" \n ", "FIRST\nSECOND\n\n"},  // a blank selection counts as none
  };
  for (const Case& c : cases) {
    // The cases overwrite one file. The last of them leaves the whole page in it, which the final
    // check of this test relies on.
    ASSERT_TRUE(SaveConsoleText(folder / "log.txt", c.selected, "FIRST\nSECOND\n"));
    EXPECT_EQ(folder.Read("log.txt"), c.written) << '"' << c.selected << '"';
  }
  // A missing folder is not created; the save just reports failure.
  EXPECT_FALSE(SaveConsoleText(folder / "no such folder" / "log.txt", "x", "x"));
  // Without room for the text the earlier file stays as it was.
  const testing::ScopedFileSizeLimit limit(4096);
  // Without a working limit the save below would succeed and the test would prove nothing.
  ASSERT_TRUE(limit.active());
  // 10000 characters do not fit under the limit of 4096, so the write fails part of the way.
  EXPECT_FALSE(SaveConsoleText(folder / "log.txt", "", std::string(10000, 'x')));
  EXPECT_EQ(folder.Read("log.txt"), "FIRST\nSECOND\n\n");
}

}  // namespace
}  // namespace morvis
