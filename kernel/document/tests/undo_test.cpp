// Undo and redo through the console entry: snapshots and their markers,
// inverse lines, several levels, missing snapshots, projects loaded from
// elsewhere.
#include <gtest/gtest.h>

#include <functional>

#include <filesystem>

#include "command_test_support.h"
#include "golden_project.h"
#include "kernel/command/execution/command_journal.h"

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

  // 2. UNDO replays the marker: snapshot 1 comes back with the journals of
  // the moment before A.
  EXPECT_EQ(Console("UNDO"), 0);
  EXPECT_EQ(document->Vertices.Count(), 1);
  EXPECT_EQ(undo.CommandLog, Texts{"ADDV,1,1"});
  EXPECT_EQ(undo.UndoLevel, 1);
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
    EXPECT_EQ(document->Undo.CommandLog, (Texts{"ADDV,1,1", "ADDV,1,1"}));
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
