// The bounds on a variable's text and on a call line: what goes beyond them
// is refused at once with a message and changes nothing; what stays within
// them runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/command/execution/mid_console.h"
#include "kernel/command/files/command_file.h"
#include "kernel/command/tests/command_test_fixture.h"
#include "kernel/command/variables/text_bounds.h"
#include "kernel/command/variables/variable_definition.h"
#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

// The bytes the XML text of a scalar adds to its value.
const size_t kWrapper = ScalarXml("").size();

class TextBoundsTest : public CommandLanguageTest {
 protected:
  static std::string Text(const std::string& name) { return VariableList().GetValue(name); }
  // A variable whose DEFAULT is `length` bytes long.
  static void Fill(const std::string& name, size_t length) {
    // The stored text is longer than length by kWrapper bytes, since the bound is held against the
    // whole XML text and not just the value.
    VariableList().SetValue(name, ScalarXml(std::string(length, 'X')));
  }
  morvis::testing::TempDir dir_;
};

TEST_F(TextBoundsTest, VariableTextsBeyondTheBoundAreRefusedAndNothingChanges) {
  // With the bound at 4194304 bytes, half is 2097152. Joining two such values gives exactly the
  // bound, and the XML around them pushes the text beyond it.
  const size_t half = kMaxVariableTextLength / 2;  // two of them exceed the bound
  dir_.Write("BIG.XML", ScalarXml(std::string(kMaxVariableTextLength, 'Y')));
  struct Case {
    const char* what;
    std::string line;
    const char* target;  // the "$" variable, which takes the failed command's empty result
  };
  // In the DEF row "DEF,S," takes 6 bytes and the value the rest, so the line is exactly as long
  // as a line may be. It passes the line bound, and the refusal has to come from the variable
  // bound.
  const std::vector<Case> cases = {
      {"a doubling CONCAT kept in a variable", "$S=CONCAT,S,S", "S"},
      {"a doubling CONCAT not kept", "CONCAT,S,S", ""},
      {"the same kept in another variable", "$T=CONCAT,S,S", "T"},
      {"DEF with a value that fills the line", "DEF,S," + std::string(kMaxCommandLineLength - 6, 'Z'), ""},
      {"XMLLOAD of a file beyond the bound", "$T=XMLLOAD," + (dir_ / "BIG.XML").string(), "T"},
      {"XMLNODE putting a variable into itself", "XMLNODE,S,P,S", ""},
      {"XMLATTR adding to a full text", "XMLATTR,S,COLOR," + std::string(half, 'R'), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from S alone, because a "$" case stores into S or creates T even when its
    // command fails.
    VariableList().Clear();
    Fill("S", half);
    const std::string before = Text("S");
    const Outcome out = Execute(c.line);
    EXPECT_EQ(out.status, kCommandFailed);
    EXPECT_NE(out.message.find("длиннее допустимого для переменной (4194304 байт)"), std::string::npos)
        << out.message.substr(0, 200);
    EXPECT_LT(out.message.size(), 300u);  // the text itself is not quoted
    const std::string target = c.target;
    EXPECT_TRUE(Text("S") == (target == "S" ? std::string() : before));  // not printed: megabytes
    // T exists, with an empty text, only where the line assigned to it. Otherwise the negative
    // index shows that the failed command created nothing.
    if (target == "T")
      EXPECT_EQ(Text("T"), "");
    else
      EXPECT_LT(VariableList().IndexOf("T"), 0);
  }
}

TEST_F(TextBoundsTest, TextsUpToTheBoundAreKept) {
  // CONCAT of two halves that make exactly the bound, and a DEF that does.
  const size_t half = (kMaxVariableTextLength - kWrapper) / 2;
  VariableList().SetValue("A", ScalarXml(std::string(half, 'A')));
  // B takes whatever A left over instead of half again, so the sum is exact even when the total is
  // odd.
  VariableList().SetValue("B", ScalarXml(std::string(kMaxVariableTextLength - kWrapper - half, 'B')));
  EXPECT_EQ(Execute("$C=CONCAT,A,B").status, kCommandDone);
  EXPECT_EQ(Text("C").size(), kMaxVariableTextLength);
  // This is the longest value whose text still fits. The call line fits as well, since the 6 bytes
  // of "DEF,D," are fewer than the wrapper bytes left out of the value.
  const std::string value(kMaxVariableTextLength - kWrapper, 'D');
  EXPECT_EQ(Execute("DEF,D," + value).status, kCommandDone);
  EXPECT_TRUE(Default("D") == value);
}

TEST_F(TextBoundsTest, ALoopThatDoublesATextStopsGrowingAtTheBound) {
  // The value starts as AB and doubles with each pass, so pass 21 would make 2^22 = 4194304 bytes,
  // which no longer fits once wrapped. The loop is set to 40 passes to run well beyond that point.
  dir_.Write("DOUBLE.INP", "DEF,S,ab\r\nFOR,I,1,40\r\n$S=CONCAT,S,S\r\nROF\r\n");
  tMidConsole console;
  std::string message, result;
  // A failing line does not stop the file: the loop goes on to its end, yet the run as a whole
  // reports failure and keeps the message.
  EXPECT_EQ(RunCommandFile(console, nullptr, (dir_ / "DOUBLE.INP").string(), message, result, 0), kCommandFailed);
  EXPECT_LE(Text("S").size(), kMaxVariableTextLength);
  EXPECT_EQ(Default("I"), "40");  // every pass ran
  EXPECT_NE(message.find("длиннее допустимого для переменной"), std::string::npos);
}

TEST_F(TextBoundsTest, ALineBeyondTheBoundIsRefusedBeforeItRuns) {
  const std::string long_line = "DEF,A," + std::string(kMaxCommandLineLength, '1');
  const std::string expected =
      "Строка команды длиной " + std::to_string(long_line.size()) + " байт длиннее допустимой (4194304 байт)";
  {
    SCOPED_TRACE("command file and automation executor");
    const Outcome out = Execute(long_line);
    EXPECT_EQ(out.status, kCommandFailed);
    EXPECT_EQ(out.message, expected);
  }
  {
    SCOPED_TRACE("a typed line, through the console's entry");
    // -1 is a starting value that differs from the expected status only if ExecCommand really
    // writes it, so the check below cannot pass on an untouched variable.
    int status = -1;
    std::string result;
    tMidConsole console;
    console.ExecCommand(nullptr, long_line, status, 0, result);
    EXPECT_EQ(status, kCommandFailed);
    ASSERT_FALSE(services.console.empty());
    EXPECT_NE(services.console.back().find(expected), std::string::npos) << services.console.back();
    for (const std::string& shown : services.console) EXPECT_LT(shown.size(), long_line.size());  // not echoed
  }
  {
    SCOPED_TRACE("a command file: refused as a whole, naming the line");
    // The long line is the third, because the blank second line counts in the numbering. DEF,B,1
    // comes before it and would have run if lines were checked only when reached.
    dir_.Write("LONG.INP", "DEF,B,1\r\n\r\n" + long_line + "\r\nDEF,C,1\r\n");
    tMidConsole console;
    std::string message, result;
    EXPECT_EQ(RunCommandFile(console, nullptr, (dir_ / "LONG.INP").string(), message, result, 0), kCommandFailed);
    EXPECT_NE(message.find("строка 3: " + expected), std::string::npos) << message;
    EXPECT_LT(VariableList().IndexOf("B"), 0);  // nothing ran
  }
  EXPECT_LT(VariableList().IndexOf("A"), 0);
}

TEST_F(TextBoundsTest, TheAutomationsVariableWritesKeepTheBound) {
  // Both functions return the refusal message, or an empty string when the write is allowed. The
  // first is given a bare value and has to allow for the wrapper, the second a complete XML text.
  EXPECT_NE(VariableDefinitionRefusal("E", std::string(kMaxVariableTextLength, '1')), "");
  EXPECT_NE(VariableTextRefusal("E", ScalarXml(std::string(kMaxVariableTextLength, '1'))), "");
  // Value and wrapper together make exactly the bound here, so the bound itself is still allowed.
  EXPECT_EQ(VariableDefinitionRefusal("E", std::string(kMaxVariableTextLength - kWrapper, '1')), "");
}

}  // namespace
}  // namespace morvis
