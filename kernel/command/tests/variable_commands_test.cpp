// The variable commands: values, undo texts, results and messages.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "kernel/command/testing/recording_journal.h"
#include "kernel/command/tests/command_test_fixture.h"
#include "platform/case_path.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/small_file_system.h"
#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

class VariableCommandsTest : public CommandLanguageTest {
 protected:
  /// Runs a line journalled and returns the undo text it recorded.
  std::string UndoOf(const std::string& line, int expected_status = kCommandDone) {
    // The journal is not passed to the call below; it collects the events while it is in scope, so
    // it has to be created before the line runs.
    morvis::testing::RecordingJournal journal;
    int status = -1;
    std::string result;
    ExecuteJournalled(nullptr, line, status, 1, result);
    EXPECT_EQ(status, expected_status) << line;
    // Only the first undo event is returned, with its 5-character prefix cut off. An empty return
    // therefore means either no undo event or one with an empty text.
    for (const auto& e : journal.events)
      if (e.rfind("undo:", 0) == 0) return e.substr(5);
    return "";
  }
  static std::string Text(const std::string& name) { return VariableList().GetValue(name); }
};

TEST_F(VariableCommandsTest, DefUndefAndTheirUndoTexts) {
  // The undo text depends on what was there before: a new variable is taken back with UNDEF, an
  // existing one with a DEF that carries its old value, as the next DEF shows with A,5.
  EXPECT_EQ(UndoOf("DEF,A,5"), "UNDEF,A");
  EXPECT_EQ(Text("A"), "<XML DEFAULT=\"5\" > </XML>");
  EXPECT_EQ(UndoOf("def,a,7"), "DEF,A,5");
  // Without a value DEF stores 0, and the undo of UNDEF below writes that 0 out in full.
  EXPECT_EQ(UndoOf("DEF,B"), "UNDEF,B");
  EXPECT_EQ(Default("B"), "0");

  const Outcome def = Execute("DEF,C,x");
  EXPECT_EQ(def.status, kCommandDone);
  EXPECT_EQ(def.result, "<XML DEFAULT=\"X\" > </XML>");  // values reach handlers in capitals

  EXPECT_EQ(UndoOf("UNDEF,B"), "DEF,B,0");
  EXPECT_LT(VariableList().IndexOf("B"), 0);
  // Removing a variable that does not exist is answered with a hint and a message, not with a
  // failure.
  const Outcome missing = Execute("UNDEF,B");
  EXPECT_EQ(missing.status, kCommandHint);
  EXPECT_EQ(missing.message, "Variable B not defined");

  // DEF keeps the other attributes and children of the text.
  VariableList().SetValue("A", "<XML COLOR=\"RED\" DEFAULT=\"7\"><P></P></XML>");
  Execute("DEF,A,9");
  EXPECT_EQ(Text("A"), "<XML COLOR=\"RED\" DEFAULT=\"9\" ><P > </P> </XML>");
}

TEST_F(VariableCommandsTest, ClvarUndoHoldsOneLinePerVariable) {
  Execute("DEF,A,5");
  // This variable exists but has no DEFAULT, and its undo line gives 0 as the value.
  VariableList().SetValue("NOVALUE", kEmptyXml);
  EXPECT_EQ(UndoOf("CLVAR"), "DEF,A,5\r\nDEF,NOVALUE,0\r\n");
  EXPECT_EQ(VariableList().Count(), 0u);

}

// A command result of plain lines stored by "$" (GETSOLVOPT gives
// "Name=value" lines) is no XML text: the variable has no DEFAULT, but it is
// shown as it stands, replaced and removed like any other.
TEST_F(VariableCommandsTest, AVariableThatIsNotXmlIsShownReplacedAndRemoved) {
  const std::string lines = "TaskType=2\r\nScheme=3\r\nOmega=1000";
  // The commands tried below replace O, remove it or clear the whole list, so the starting state
  // is rebuilt before each of them.
  const auto plain = [&] {
    VariableList().Clear();
    Execute("DEF,A,5");
    VariableList().SetValue("O", lines);
  };

  plain();
  Outcome out = Execute("PRNVAR,O");
  EXPECT_EQ(out.status, kCommandHint);
  EXPECT_EQ(out.message, lines);
  EXPECT_EQ(out.result, lines);
  // The list form writes "name=value" and a line break for each variable. O goes in unchanged, so
  // its own line breaks run on into the list.
  EXPECT_EQ(Execute("PRNVAR").message, "A=5\r\nO=" + lines + "\r\n");

  struct Case {
    const char* line;
    std::string text;  // of O afterwards; empty: O is gone
    std::string undo;
  };
  // In the CLVAR row only A gets an undo line, since a DEF line cannot carry the plain lines of O.
  const Case cases[] = {
      {"DEF,O,7", "<XML DEFAULT=\"7\" > </XML>", ""},  // no line gives the lines back
      {"EVAL,2*4,O", "<XML DEFAULT=\"8\" > </XML>", ""},  // EVAL leaves no undo text
      {"UNDEF,O", "", ""},
      {"CLVAR", "", "DEF,A,5\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    plain();
    EXPECT_EQ(UndoOf(c.line), c.undo);
    if (c.text.empty())
      EXPECT_LT(VariableList().IndexOf("O"), 0);
    else
      EXPECT_EQ(Text("O"), c.text);
  }
}

TEST_F(VariableCommandsTest, Prnvar) {
  Execute("DEF,A,5");
  Execute("DEF,B");
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"PRNVAR", "A=5\r\nB=0\r\n"},
      {"PRNVAR,A", "5"},
      {"PRNVAR,C", "Variable C not defined"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Outcome out = Execute(c.line);
    // PRNVAR answers with a hint in every row, even for a variable that does not exist, so the
    // status alone does not tell whether it was found.
    EXPECT_EQ(out.status, kCommandHint);
    EXPECT_EQ(out.message, c.message);
  }
  // result is filled beforehand to show the difference between the two forms: the list leaves it
  // alone, while naming a variable puts its whole XML text there, although the message shows only
  // the value.
  std::string result = "kept", message;
  int flags = 0;
  ExecuteCommandLine(nullptr, "PRNVAR", result, message, flags, 0, 0);
  EXPECT_EQ(result, "kept");
  ExecuteCommandLine(nullptr, "PRNVAR,A", result, message, flags, 0, 0);
  EXPECT_EQ(result, Text("A"));
}

TEST_F(VariableCommandsTest, EvalStoresGeneralFormAndReportsPositions) {
  VariableList().SetValue("A", "<XML COLOR=\"RED\" DEFAULT=\"1\" > </XML>");
  struct Case {
    const char* line;
    int status;
    const char* message;
    const char* result_default;
  };
  // The rows build on each other and must keep their order. The first stores 8 in R and the second
  // 8 in A, so A+R further down gives 16. Positions in the messages count from 1, and "2*(3"
  // reports 5, just past its last character, where the closing parenthesis is missing.
  const Case cases[] = {
      {"$R=EVAL,2*(3+1)", kCommandDone, "", "8"},
      {"EVAL,2*(3+1),A", kCommandDone, "", "8"},
      {"EVAL,1/3", kCommandDone, "", "0.333333333333333"},
      {"EVAL,1E20*10", kCommandDone, "", "1E21"},
      {"EVAL,-0.00001", kCommandDone, "", "-0.00001"},
      {"EVAL,A+R", kCommandDone, "", "16"},
      {"EVAL,2*(3", kCommandFailed,
       "Ошибка вычисления выражения \r\nExpected operator or closing parenthesis.\r\nв позиции 5", ""},
      {"EVAL,1/0", kCommandFailed, "Ошибка вычисления выражения \r\nInvalidad numeric expression.\r\nв позиции 2", ""},
      // A name that gives no number is said, with what it holds.
      {"EVAL,2*F", kCommandFailed,
       "Ошибка вычисления выражения \r\nInvalidad numeric expression.\r\nв позиции 3\r\nзначение переменной F не "
       "число: \"1) 0.16057951476923E+06\"",
       ""},
      {"EVAL,NOSUCH+1", kCommandFailed,
       "Ошибка вычисления выражения \r\nInvalidad numeric expression.\r\nв позиции 1\r\nпеременная NOSUCH не "
       "определена",
       ""},
      {"EVAL,PLAIN*2", kCommandFailed,
       "Ошибка вычисления выражения \r\nInvalidad numeric expression.\r\nв позиции 1\r\nпеременная PLAIN не "
       "содержит значения DEFAULT",
       ""},
  };
  // What the list of natural frequencies holds in each entry's DEFAULT, and
  // a text that is not in the dialect.
  VariableList().SetValue("F", "<XML DEFAULT=\"1) 0.16057951476923E+06\" > </XML>");
  // This text cannot be read as XML, and EVAL reports it as a variable without DEFAULT. A variable
  // that is not there gets a message of its own.
  VariableList().SetValue("PLAIN", "two\r\nlines");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Outcome out = Execute(c.line);
    EXPECT_EQ(out.status, c.status);
    EXPECT_EQ(out.message, c.message);
    // A failed row expects an empty string here, which is also what GetXMLAttr gives for an empty
    // result.
    EXPECT_EQ(GetXMLAttr(out.result, "DEFAULT"), c.result_default);
  }
  EXPECT_EQ(Text("R"), "<XML DEFAULT=\"8\" > </XML>");
  // Naming A as the target changes only its DEFAULT and keeps COLOR, while "$R=" stores the result
  // as the whole text of R.
  EXPECT_EQ(Text("A"), "<XML COLOR=\"RED\" DEFAULT=\"8\" > </XML>");
}

TEST_F(VariableCommandsTest, ConcatJoinsDefaults) {
  Execute("DEF,A,X");
  Execute("DEF,B,Y");
  EXPECT_EQ(Execute("CONCAT,A,B").result, "<XML DEFAULT=\"XY\" > </XML>");
  // An undefined variable counts as empty text in CONCAT, so the result is the other value alone.
  EXPECT_EQ(Execute("CONCAT,A,NONE").result, "<XML DEFAULT=\"X\" > </XML>");
  // A text that cannot be parsed is different from a missing variable: it makes the command fail.
  VariableList().SetValue("BROKEN", "<XML");
  const Outcome out = Execute("CONCAT,A,BROKEN");
  EXPECT_EQ(out.status, kCommandFailed);
  EXPECT_EQ(out.message, "Не найдена одна из переменных");
}

TEST_F(VariableCommandsTest, XmlNodePicksByNameOrNumberAndReplaces) {
  const std::string tree = "<XML><P A=\"1\">p</P><Q>q</Q></XML>";
  VariableList().SetValue("V", tree);
  VariableList().SetValue("W", "<NEW B=\"2\"><C></C></NEW>");
  struct Case {
    const char* line;
    int status;
    const char* result;
    const char* v_after;  // nullptr: unchanged
  };
  // A number picks a child by index from 0, so 1 is Q. A name that is not found gives an empty
  // node as the result without adding it to V. With W given, the child takes over W's children and
  // attributes, keeps its own attributes, loses its value, and is named as the command wrote it,
  // so picking by 0 leaves a node named 0.
  const Case cases[] = {
      {"XMLNODE,V,Q", kCommandDone, "<Q > q</Q>", nullptr},
      {"XMLNODE,V,1", kCommandDone, "<Q > q</Q>", nullptr},
      {"XMLNODE,V,R", kCommandDone, "<R > </R>", nullptr},
      {"XMLNODE,V,Q,W", kCommandDone, "<Q B=\"2\" ><C > </C> </Q>",
       "<XML ><P A=\"1\" > p</P><Q B=\"2\" ><C > </C> </Q> </XML>"},
      {"XMLNODE,V,0,W", kCommandDone, "<0 A=\"1\" B=\"2\" ><C > </C> </0>",
       "<XML ><0 A=\"1\" B=\"2\" ><C > </C> </0><Q > q</Q> </XML>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // V is put back before each row because the rows with W write their change into it.
    VariableList().SetValue("V", tree);
    const Outcome out = Execute(c.line);
    EXPECT_EQ(out.status, c.status);
    EXPECT_EQ(out.result, c.result);
    EXPECT_EQ(Text("V"), c.v_after ? c.v_after : tree);
  }
  VariableList().SetValue("V", tree);
  const Outcome deep = Execute("XMLNODE,V,X\\Y");
  EXPECT_EQ(deep.status, kCommandFailed);
  // X is missing and has a level below it, which NodeByPath refuses by throwing. The exception
  // does not escape Execute but turns into a failed status and a message naming its class.
  EXPECT_EQ(deep.message, " An error occurs - class XmlParseError \nMessage: Recurse not supported");
}

TEST_F(VariableCommandsTest, XmlAttrSetsAndReads) {
  Execute("DEF,A,5");
  const Outcome set = Execute("XMLATTR,A,COLOR,RED");
  EXPECT_EQ(set.status, kCommandHint);
  EXPECT_EQ(set.message, "");
  // The result holds the attribute's value as the DEFAULT of a new text, so "$" can store it as an
  // ordinary scalar. It is not the text of A.
  EXPECT_EQ(set.result, "<XML DEFAULT=\"RED\" > </XML>");
  EXPECT_EQ(Text("A"), "<XML DEFAULT=\"5\" COLOR=\"RED\" > </XML>");
  // Without a third value the command only reads, and A stays as it was.
  const Outcome read = Execute("XMLATTR,A,color");
  EXPECT_EQ(read.result, "<XML DEFAULT=\"RED\" > </XML>");
  EXPECT_EQ(Text("A"), "<XML DEFAULT=\"5\" COLOR=\"RED\" > </XML>");
  Execute("XMLATTR,NEW,K,V");
  // Setting an attribute on an undefined variable creates that variable, with the attribute alone
  // and no DEFAULT.
  EXPECT_EQ(Text("NEW"), "<XML K=\"V\" > </XML>");
  VariableList().SetValue("BROKEN", "<XML");
  EXPECT_EQ(Execute("XMLATTR,BROKEN,K").message, "Неправильное использование команды");
}

// A refusal has to come before anything is stored. DEF and XMLATTR are checked for the value,
// XMLATTR and XMLNODE for the name they would write, and each row compares the full message so
// that a failure for some other reason does not pass.
TEST_F(VariableCommandsTest, WhatTheDialectCannotReadBackIsRefusedAndTheVariableKept) {
  // A quote mark in a value, or a blank or sign in a name, made a text that no
  // later XMLATTR, XMLNODE or "$" reference could read: the variable was lost.
  const std::string kept = "<XML DEFAULT=\"5\" ><P > </P> </XML>";
  const std::string value_refused = "Значение X\"Y недопустимо: кавычка (\") не может быть записана в переменную";
  const auto name_refused = [](const std::string& name) {
    return "Имя " + name +
           " недопустимо: имя узла или атрибута не может быть пустым и содержать пробел, кавычку и знаки = < >";
  };
  struct Case {
    const char* line;
    std::string message;
  } cases[] = {
      {"DEF,A,X\"Y", value_refused},
      {"XMLATTR,A,K,X\"Y", value_refused},
      {"XMLATTR,A,K L,1", name_refused("K L")},
      {"XMLATTR,A,K\"L,1", name_refused("K\"L")},
      {"XMLATTR,A,<K,1", name_refused("<K")},
      {"XMLNODE,A,Q R,V", name_refused("Q R")},
      {"XMLNODE,A,Q>,V", name_refused("Q>")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    VariableList().SetValue("A", kept);
    // V gives the XMLNODE rows a readable node to insert, so the name is the only thing left to
    // refuse.
    Execute("DEF,V,1");
    const Outcome refused = Execute(c.line);
    EXPECT_EQ(refused.status, kCommandFailed);
    EXPECT_EQ(refused.message, c.message);
    EXPECT_EQ(Text("A"), kept);
  }
  // Reading such a name changes nothing and is not refused.
  EXPECT_EQ(Execute("XMLATTR,A,K L").status, kCommandHint);
}

TEST_F(VariableCommandsTest, XmlSaveAndLoadRoundTripWithoutRegardToCase) {
  morvis::testing::TempDir dir;
  // The commands are given bare file names, so they resolve against this folder. here is declared
  // after dir and so ends before it.
  morvis::testing::ScopedCurrentDir here(dir.path());
  VariableList().SetValue("V", "<XML ИМЯ=\"Привет\" ><P > p</P> </XML>");
  EXPECT_EQ(Execute("XMLSAVE,out.xml,V").status, kCommandDone);
  EXPECT_EQ(dir.Read("OUT.XML"), Text("V"));  // the name arrives upper-cased
  const Outcome load = Execute("$W=XMLLOAD,Out.Xml");
  EXPECT_EQ(load.status, kCommandDone);
  EXPECT_EQ(Text("W"), Text("V"));

  dir.Write("data.xml", "<XML DEFAULT=\"\xCF\xF0\xE8\xE2\xE5\xF2\"></XML>");  // Windows-1251 "Привет"
  // The bytes are converted to UTF-8, but the text is otherwise returned as it stands in the file:
  // there is no blank before ">", as there would be had it been written anew.
  EXPECT_EQ(Execute("XMLLOAD,data.xml").result, "<XML DEFAULT=\"Привет\"></XML>");

  std::filesystem::create_directory(dir / "SUB");
  // The second line names the folder SUB, so it fails because there is no file to read, not
  // because the name is missing.
  for (const char* line : {"XMLLOAD,missing.xml", "XMLLOAD,sub"}) {
    SCOPED_TRACE(line);
    const Outcome out = Execute(line);
    EXPECT_EQ(out.status, kCommandFailed);
    // rfind with position 0 tests only the start of the message, so the reason that follows may
    // differ between the two lines.
    EXPECT_EQ(out.message.rfind("Ошибка загрузки ", 0), 0u);
  }
}

// A write that fails says that it is a write, which file, and why; nothing
// is left beside the place it was to go.
TEST_F(VariableCommandsTest, XmlSaveThatFailsSaysWhichFileAndWhy) {
  morvis::testing::TempDir dir;
  morvis::testing::ScopedCurrentDir here(dir.path());
  VariableList().SetValue("V", "<XML DEFAULT=\"1\" > </XML>");
  std::filesystem::create_directory(dir / "SUB");
  // The command asks for TWIN.XML, which matches neither file exactly and both when case is
  // ignored. Choosing one would overwrite a file at random, so the save is refused. Having both
  // files needs a file system that tells case apart.
  dir.Write("Twin.xml", "a");
  dir.Write("twin.xml", "b");
  // The system's own wording is taken from strerror instead of being written out, so the expected
  // text follows the C library in use.
  const std::string in_place = std::strerror(EISDIR);
  const struct {
    const char* line;
    std::string message;
  } cases[] = {
      {"XMLSAVE,nofolder/x.xml,V",
       "Ошибка записи в файл NOFOLDER/X.XML: нет папки NOFOLDER (" + std::string(std::strerror(ENOENT)) + ")"},
      {"XMLSAVE,sub,V", "Ошибка записи в файл SUB: под этим именем папка, а не файл (" + in_place + ")"},
      {"XMLSAVE,twin.xml,V", "Ошибка записи в файл TWIN.XML: есть файлы, чьи имена отличаются от этого только "
                             "регистром букв (Ambiguous file name: Twin.xml and twin.xml differ only in letter case)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Outcome save = Execute(c.line);
    EXPECT_EQ(save.status, kCommandFailed);
    EXPECT_EQ(save.message, c.message);
  }
  // None of the three failures may leave a trace: no file inside the folder that was named as the
  // target, and both twins with their old contents.
  EXPECT_TRUE(std::filesystem::is_empty(dir / "SUB"));
  EXPECT_EQ(dir.Read("Twin.xml"), "a");
  EXPECT_EQ(dir.Read("twin.xml"), "b");
}

// A value the disk has no room for: XMLSAVE fails and the file it was to
// replace stays as it was, with no side file left beside it (on a full file
// system, and at the file-size limit).
TEST_F(VariableCommandsTest, XmlSaveThatCannotBeWrittenWholeKeepsTheFileItReplaces) {
  const std::string before = "<XML DEFAULT=\"old\" > </XML>";
  // At over 200000 bytes the text cannot fit into the 64 * 1024 = 65536 bytes that both set-ups
  // below allow, while the short old text can.
  VariableList().SetValue("BB", "<XML DEFAULT=\"" + std::string(200000, 'x') + "\" > </XML>");
  // 0 when the file kept its old contents alone and the message said why;
  // the step that failed otherwise.
  const auto save_over_old = [&](const std::filesystem::path& folder, const std::string& reason) {
    morvis::testing::ScopedCurrentDir here(folder);
    // The old file has to be in place first. If even that write fails, the result is 1, which
    // points to the set-up and not to XMLSAVE.
    if (!WriteFileNoCase("V.XML", before)) return 1;
    const Outcome out = Execute("XMLSAVE,V.XML,BB");
    // Step 2 covers both the status and the exact reason, so a save that fails for some other
    // cause is not taken for the expected one.
    if (out.status != kCommandFailed || out.message != "Ошибка записи в файл V.XML: " + reason) return 2;
    if (ReadFileNoCase("V.XML") != before) return 3;
    // Any other name in the folder means that a partly written file was left behind.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().filename() != "V.XML") return 4;
    return 0;
  };
  {
    SCOPED_TRACE("a full file system");
    const int result = morvis::testing::RunOnSmallFileSystem(64 * 1024, [&](const std::filesystem::path& folder) {
      return save_over_old(folder, "нет места на диске (" + std::string(std::strerror(ENOSPC)) + ")");
    });
    // When no small file system can be had, this half is passed over, and the size limit below
    // still exercises the rule.
    if (result != morvis::testing::kNoSmallFileSystem) {
      EXPECT_EQ(result, 0);
    }
  }
  {
    SCOPED_TRACE("the file-size limit");
    morvis::testing::TempDir dir;
    const morvis::testing::ScopedFileSizeLimit limit(64 * 1024);
    // Without an active limit the save would succeed and the helper would return 2, so the test
    // stops here instead of blaming XMLSAVE.
    ASSERT_TRUE(limit.active());
    EXPECT_EQ(save_over_old(dir.path(), "достигнут предел размера файла (" + std::string(std::strerror(EFBIG)) + ")"),
              0);
  }
}

TEST_F(VariableCommandsTest, AssignVarCopiesTheWholeText) {
  VariableList().SetValue("A", "<XML DEFAULT=\"1\"><P></P></XML>");
  Execute("ASSIGNVAR,B,A");
  // The text is copied as it stands, not parsed and written anew, so B has the same spelling as A
  // without the blanks GetText would add.
  EXPECT_EQ(Text("B"), Text("A"));
  Execute("ASSIGNVAR,C,NOPE");
  // An undefined source is no error: C is still created and holds the empty XML text. The index
  // check confirms that it is in the list and not merely read as empty.
  EXPECT_EQ(Text("C"), kEmptyXml);
  EXPECT_GE(VariableList().IndexOf("C"), 0);
}

}  // namespace
}  // namespace morvis
