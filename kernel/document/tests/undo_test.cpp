// Undo and redo through the console entry: snapshots and their markers,
// inverse lines, several levels, missing snapshots, projects loaded from
// elsewhere.
#include <gtest/gtest.h>

#include <functional>

#include <filesystem>

#include "command_test_support.h"
#include "golden_project.h"
#include "kernel/command/execution/command_journal.h"
#include "kernel/document/project/sdo_writer.h"

namespace morvis {
namespace {

using Texts = std::vector<std::string>;

TEST_F(DocumentCommandTest, GlobalDocumentJournalsTheConsole) {
  EXPECT_EQ(CurrentDocument, document);
  EXPECT_EQ(InstalledCommandJournal(), &document->Undo);
  EXPECT_EQ(&CreateGlobalDocument(), document);  // one per run
}

// The worked example of the journal rules, with the marker pushed after its
// snapshot and inverse lines not pushed again while they are replayed.
TEST_F(DocumentCommandTest, WorkedExample) {
  tUndoObject& undo = document->Undo;
  // 1. A command without UNDO: logged, snapshot 1 written, then its marker.
  EXPECT_EQ(Console("ADDV,1,1"), 0);
  EXPECT_EQ(undo.CommandLog, Texts{"ADDV,1,1"});
  EXPECT_EQ(undo.UndoLevel, 1);
  EXPECT_EQ(undo.UndoLog, Texts{"#force"});
  EXPECT_EQ(undo.SnapshotCount, 1);
  EXPECT_TRUE(std::filesystem::exists(undo.SnapshotFileName(1)));
  EXPECT_EQ(document->Vertices.Count(), 2);

  EXPECT_EQ(Console("UNDOLIST"), 1);
  EXPECT_EQ(services.console.back(), "Result> UNDOList:\r\n#force\r\nCommandList:\r\nADDV,1,1\r\nUNDOLIST\r\n");

  // 2. UNDO replays the marker: snapshot 1 comes back with the undo log of
  // the moment before A; the command log stays as it was (UNDO itself is
  // not logged), the level points at A (the next command is written over
  // it, REDO repeats it).
  EXPECT_EQ(Console("UNDO"), 0);
  EXPECT_EQ(document->Vertices.Count(), 1);
  EXPECT_EQ(undo.CommandLog, (Texts{"ADDV,1,1", "UNDOLIST"}));
  EXPECT_EQ(undo.UndoLevel, 0);
  EXPECT_TRUE(undo.UndoLog.empty());
  EXPECT_EQ(undo.SnapshotCount, 0);

  // 3. A command with an inverse: UNDO runs the inverse, which pushes
  // nothing, so a second UNDO does not repeat the command.
  EXPECT_EQ(Console("DEF,X,1"), 0);
  EXPECT_EQ(undo.UndoLog, Texts{"UNDEF,X"});
  EXPECT_EQ(Console("UNDO"), 0);
  EXPECT_FALSE(Defined("X"));
  EXPECT_TRUE(undo.UndoLog.empty());
  EXPECT_EQ(Console("UNDO"), 0);
  EXPECT_FALSE(Defined("X"));
}

TEST_F(DocumentCommandTest, SuccessiveUndosGoBackOneLevelEach) {
  Console("DEF,X,1");
  Console("DEF,Y,2");
  Console("DEF,Y,3");
  Console("UNDO");
  EXPECT_EQ(VariableList().GetValue("Y"), "<XML DEFAULT=\"2\" > </XML>");
  Console("UNDO");
  Console("UNDO");
  EXPECT_FALSE(Defined("X"));
  EXPECT_FALSE(Defined("Y"));

  // CLVAR's inverse has one line per variable; it is replayed line by line.
  Console("DEF,A,1");
  Console("DEF,B,2");
  Console("CLVAR");
  EXPECT_FALSE(Defined("A"));
  Console("UNDO");
  EXPECT_EQ(VariableList().GetValue("A"), "<XML DEFAULT=\"1\" > </XML>");
  EXPECT_EQ(VariableList().GetValue("B"), "<XML DEFAULT=\"2\" > </XML>");
}

TEST_F(DocumentCommandTest, TwoSnapshotsTwoUndos) {
  Console("ADDV,1,1");
  Console("ADDV,2,2");
  EXPECT_EQ(document->Undo.UndoLog, (Texts{"#force", "#force"}));
  Console("UNDO");  // snapshot 2: after the first
  EXPECT_EQ(document->Vertices.Count(), 2);
  EXPECT_EQ(document->Undo.SnapshotCount, 1);
  Console("UNDO");  // snapshot 1: before the first
  EXPECT_EQ(document->Vertices.Count(), 1);
  EXPECT_EQ(document->Undo.SnapshotCount, 0);
  EXPECT_TRUE(document->Undo.UndoLog.empty());
}

TEST_F(DocumentCommandTest, SnapshotNamesAndTheProjectsOwnName) {
  document->Undo.SetTaskId(MakeTimeStamp(0x1234ABC, 739000));
  std::filesystem::remove_all(dir / "AutoSave");
  const std::string name = document->Undo.SnapshotFileName(10);
  EXPECT_EQ(name, (dir / "AutoSave" / "AAS01234ABC000B46B80000000A.sdo").string());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "AutoSave"));

  document->FileName = "C:/work/project.sdo";
  Console("ADDV,1,1");
  EXPECT_EQ(document->FileName, "C:/work/project.sdo");
  const std::string snapshot = Cp1251ToUtf8(dir.Read("AutoSave/AAS01234ABC000B46B800000001.sdo"));
  EXPECT_NE(snapshot.find("$FileName\r\nC:/work/project.sdo\r\n"), std::string::npos);
  Console("UNDO");
  EXPECT_EQ(document->FileName, "C:/work/project.sdo");
}

TEST_F(DocumentCommandTest, MissingSnapshotRefusesAndChangesNothing) {
  Console("ADDV,1,1");
  std::filesystem::remove(document->Undo.SnapshotFileName(1));
  services.console.clear();
  EXPECT_EQ(Console("UNDO"), 2);
  EXPECT_EQ(document->Vertices.Count(), 2);
  EXPECT_EQ(document->Undo.UndoLog, Texts{"#force"});
  EXPECT_EQ(document->Undo.SnapshotCount, 1);
  ASSERT_FALSE(services.console.empty());
  EXPECT_NE(services.console.back().find("Отмена невозможна: нет файла автосохранения"), std::string::npos);
}

TEST_F(DocumentCommandTest, UndoAfterLoadingAProjectFromElsewhereKeepsIt) {
  const std::string file = WriteProject("elsewhere.sdo", golden::ProjectText());
  EXPECT_EQ(Console("LOADFILE," + file), 0);
  EXPECT_EQ(document->Vertices.Count(), 11);
  EXPECT_EQ(document->Undo.UndoLog, (Texts{"UNDEF,A", "#force"}));
  EXPECT_EQ(Console("UNDO"), 2);  // its snapshot lives on another machine
  EXPECT_EQ(document->Vertices.Count(), 11);
  EXPECT_EQ(document->Areas.Count(), 4);
  EXPECT_EQ(document->FileName, file);
}

TEST_F(DocumentCommandTest, SnapshotThatCannotBeWrittenPushesNoMarker) {
  dir.Write("AutoSave", "a file where the folder should be");
  EXPECT_EQ(Console("ADDV,1,1"), 0);  // the command still runs
  EXPECT_EQ(document->Vertices.Count(), 2);
  EXPECT_TRUE(document->Undo.UndoLog.empty());
  EXPECT_EQ(document->Undo.SnapshotCount, 0);
  bool reported = false;
  for (const std::string& line : services.console) reported = reported || line.rfind("Error> COMMAND: (FAIL)", 0) == 0;
  EXPECT_TRUE(reported);
}

TEST_F(DocumentCommandTest, RedoFromAFileOrTheConsoleRepeatsTheUndoneCommand) {
  for (bool from_console : {false, true}) {
    SCOPED_TRACE(from_console ? "console" : "file");
    File("NEWFILE");
    Console("ADDV,1,1");
    Console("UNDO");
    ASSERT_EQ(document->Vertices.Count(), 1);
    if (from_console)
      EXPECT_EQ(Console("REDO"), 0);
    else
      EXPECT_EQ(File("REDO").status, 0);
    EXPECT_EQ(document->Vertices.Count(), 2);
    EXPECT_EQ(document->Undo.CommandLog, Texts{"ADDV,1,1"});  // logged where it was
    EXPECT_EQ(document->Undo.UndoLevel, 1);
    EXPECT_EQ(document->Undo.UndoLog, Texts{"#force"});  // the repeat is undoable
  }
}

TEST_F(DocumentCommandTest, UndoAndRedoAlternateAndRedoIsOfferedOnlyAfterAnUndo) {
  // Snapshot-protected (ADDV) and inverse-line (DEF) commands alike.
  struct Case {
    const char* command;
    std::function<bool()> done;
  };
  const Case cases[] = {
      {"ADDV,1,1", [&] { return document->Vertices.Count() == 2; }},
      {"DEF,Y,1", [&] { return Defined("Y"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    File("NEWFILE");
    Console(c.command);
    EXPECT_FALSE(document->Undo.CanRedo());
    for (int round = 0; round < 3; ++round) {
      Console("UNDO");
      ASSERT_FALSE(c.done());
      EXPECT_TRUE(document->Undo.CanRedo());
      Console("REDO");
      ASSERT_TRUE(c.done()) << "round " << round;
      EXPECT_FALSE(document->Undo.CanRedo());
    }
    Console("UNDO");
    Console("ADDV,7,7");  // a new command: the undone one is not offered again
    EXPECT_FALSE(document->Undo.CanRedo());
    Console("UNDEF,Y");
  }
}

TEST_F(DocumentCommandTest, RedoAfterAnInverseLineRepeatsTheCommandNotTheInverse) {
  for (bool from_console : {false, true}) {
    SCOPED_TRACE(from_console ? "console" : "file");
    File("NEWFILE");
    Console("DEF,X,1");
    if (from_console)
      Console("UNDO");
    else
      File("UNDO");
    ASSERT_FALSE(Defined("X"));
    for (const std::string& line : document->Undo.CommandLog) EXPECT_NE(line, "UNDEF,X");
    if (from_console)
      EXPECT_EQ(Console("REDO"), 0);
    else
      EXPECT_EQ(File("REDO").status, 0);
    EXPECT_EQ(VariableList().GetValue("X"), "<XML DEFAULT=\"1\" > </XML>");
    Console("UNDEF,X");
  }
}

// The document and the variables, point for point.
std::string StateText(const Object_2D& d) {
  std::string text;
  for (int i = 1; i < d.Vertices.Count(); ++i)
    text += FloatToStr(d.Vertices.GetItem(i)->X, 20) + " " + FloatToStr(d.Vertices.GetItem(i)->Y, 20) + "; ";
  for (const char* name : {"X", "Y", "Z"}) text += std::string(name) + "=" + VariableList().GetValue(name) + "; ";
  return text;
}

TEST_F(DocumentCommandTest, EveryUndoneLevelComesBackInOrder) {
  // Three changes, by snapshot (ADDV) or by inverse line (DEF) or both; a
  // line that changes nothing (UNDOLIST) between them; UNDO and REDO typed,
  // from a command file, or sent by the menu with journalling off.
  struct Case {
    const char* name;
    Texts commands;
  };
  const Case cases[] = {
      {"snapshots", {"ADDV,7,7", "ADDV,8,8", "ADDV,9,9"}},
      {"inverse lines", {"DEF,X,1", "DEF,Y,2", "DEF,X,3"}},
      {"both", {"ADDV,7,7", "DEF,Z,5", "ADDV,8,8"}},
  };
  enum class Way { kConsole, kFile, kMenu };
  for (const Case& c : cases) {
    for (Way way : {Way::kConsole, Way::kFile, Way::kMenu}) {
      SCOPED_TRACE(std::string(c.name) + (way == Way::kConsole ? " console" : way == Way::kFile ? " file" : " menu"));
      File("NEWFILE");
      VariableList().Clear();
      const auto send = [&](const std::string& line) {
        if (way == Way::kFile) return File(line).status;
        int status = -1;
        std::string result;
        tMidConsole().ExecCommand(document, line, status, way == Way::kMenu ? 0 : 1, result);
        return status;
      };
      std::vector<std::string> states = {StateText(*document)};
      for (const std::string& command : c.commands) {
        ASSERT_EQ(Console(command), 0);
        Console("UNDOLIST");
        states.push_back(StateText(*document));
      }
      const Texts log = document->Undo.CommandLog;
      for (int level = 2; level >= 0; --level) {
        ASSERT_EQ(send("UNDO"), 0);
        EXPECT_EQ(StateText(*document), states[static_cast<size_t>(level)]) << "undo to " << level;
        EXPECT_TRUE(document->Undo.CanRedo());
      }
      EXPECT_EQ(document->Undo.CommandLog, log);  // every undone command is still logged
      EXPECT_EQ(document->Undo.UndoLevel, 0);
      for (int level = 1; level <= 3; ++level) {
        ASSERT_EQ(send("REDO"), 0);
        EXPECT_EQ(StateText(*document), states[static_cast<size_t>(level)]) << "redo to " << level;
      }
      EXPECT_FALSE(document->Undo.CanRedo());
      ASSERT_EQ(send("REDO"), 0);  // nothing is left: nothing happens
      EXPECT_EQ(StateText(*document), states[3]);

      // The repeats are journalled as the commands were: undone again, in
      // one go, and saved and read back they are the same project.
      ASSERT_TRUE(SaveSdoFile(*document, (dir / "redone.sdo").string(), SdoVersion::k50, true));
      Object_2D copy;
      ASSERT_TRUE(copy.LoadFromFile((dir / "redone.sdo").string(), false, nullptr));
      ASSERT_EQ(copy.Vertices.Count(), document->Vertices.Count());
      for (int i = 1; i < copy.Vertices.Count(); ++i) {
        EXPECT_EQ(copy.Vertices.GetItem(i)->X, document->Vertices.GetItem(i)->X);
        EXPECT_EQ(copy.Vertices.GetItem(i)->Y, document->Vertices.GetItem(i)->Y);
      }
      for (int level = 2; level >= 0; --level) send("UNDO");
      EXPECT_EQ(StateText(*document), states[0]);

      // A new change after an undo: what was undone is not offered again.
      send("REDO");
      send("REDO");
      send("UNDO");
      ASSERT_EQ(Console("ADDV,1,2"), 0);
      EXPECT_FALSE(document->Undo.CanRedo());
      const std::string now = StateText(*document);
      send("REDO");
      EXPECT_EQ(StateText(*document), now);
    }
  }
}

TEST_F(DocumentCommandTest, UndoneEntriesOfALoadedProjectAreNotRedone) {
  // Which logged line an entry read from a file undoes is not known: REDO
  // repeats nothing rather than a wrong line.
  const std::string file = WriteProject("elsewhere.sdo", golden::ProjectText());
  ASSERT_EQ(File("LOADFILE," + file).status, 0);
  ASSERT_EQ(document->Undo.UndoLog, (Texts{"UNDEF,A", "#force"}));
  document->Undo.UndoLog.pop_back();
  EXPECT_EQ(Console("UNDO"), 0);
  EXPECT_TRUE(document->Undo.UndoLog.empty());
  EXPECT_FALSE(document->Undo.CanRedo());
  const int vertices = document->Vertices.Count();
  const Texts log = document->Undo.CommandLog;
  EXPECT_EQ(Console("REDO"), 0);
  EXPECT_EQ(document->Vertices.Count(), vertices);
  EXPECT_EQ(document->Undo.CommandLog, log);
}

TEST_F(DocumentCommandTest, JournalsCannotRecurseThroughThemselves) {
  // A journal read from a crafted file: replaying UNDO or REDO does nothing.
  document->Undo.UndoLog.assign(100000, "UNDO");
  document->Undo.UndoLog.front() = "DEF,Z,1";
  EXPECT_EQ(Console("UNDO"), 0);
  EXPECT_EQ(document->Undo.UndoLog.size(), 99999u);
  EXPECT_FALSE(Defined("Z"));

  document->Undo.CommandLog = {"REDO"};
  document->Undo.UndoLevel = 1;
  EXPECT_EQ(Console("REDO"), 0);
  EXPECT_EQ(File("REDO").status, 0);
}

TEST_F(DocumentCommandTest, NothingToUndoOrRestoreIsNoFailure) {
  EXPECT_EQ(Console("UNDO"), 0);
  EXPECT_EQ(Console("REDO"), 0);
  EXPECT_EQ(Console("#FORCE"), 0);
  EXPECT_EQ(document->Vertices.Count(), 1);
}

}  // namespace
}  // namespace morvis
