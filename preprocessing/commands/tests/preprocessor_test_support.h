#pragma once
// The command language with the pre-processor's commands over the global
// document, in a scratch program folder (snapshots, material base); command
// lines run as a command file runs them, or through the console's journal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/command/execution/command_executor.h"
#include "kernel/command/execution/console_commands.h"
#include "kernel/command/execution/mid_console.h"
#include "kernel/command/registry/block_commands.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/command/variables/variable_commands.h"
#include "kernel/command/variables/variable_list.h"
#include "kernel/command/xml/xml_helpers.h"
#include "kernel/document/commands/document_commands.h"
#include "kernel/document/project/global_document.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/document/project/sdo_writer.h"
#include "kernel/document/commands/undo_commands.h"
#include "kernel/global/view_options.h"
#include "kernel/materials/material_base.h"
#include "kernel/testing/recording_services.h"
#include "platform/app_dir.h"
#include "platform/testing/temp_dir.h"
#include "preprocessing/commands/preprocessor_commands.h"

namespace morvis {

class PreprocessorCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetAppDirOverride(dir.path());
    FormalCommands().Clear();
    CommandHandlers().Clear();
    VariableList().Clear();
    DeclareBlockCommands();
    RegisterVariableCommands();
    RegisterDocumentCommands();
    RegisterPreprocessorCommands();
    RegisterUndoCommands();
    RegisterConsoleCommands();
    InitializeMaterialBase(dir / "Materials.mb");
    document = &CreateGlobalDocument();
    dividing_before = ViewOptions().Dividing;
  }
  void TearDown() override {
    ViewOptions().Dividing = dividing_before;
    DestroyGlobalDocument();
    FinalizeMaterialBase();
    FormalCommands().Clear();
    CommandHandlers().Clear();
    VariableList().Clear();
    SetAppDirOverride({});
  }

  struct Outcome {
    int status = -1;
    std::string message;
    std::string result;
    int flags = -1;
    /// The "DEFAULT" attribute of the result.
    std::string Default() const { return result.empty() ? "" : GetXMLAttr(result, "DEFAULT"); }
  };
  /// A line of a command file: not journalled.
  Outcome File(const std::string& line) {
    Outcome out;
    out.status = ExecuteCommandLine(document, line, out.result, out.message, out.flags, 0, 0);
    return out;
  }
  /// Lines of a command file that must all succeed.
  void Draw(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      const Outcome out = File(line);
      ASSERT_EQ(out.status, 0) << line << ": " << out.message;
    }
  }
  /// A line typed in the console: journalled (snapshot or inverse line).
  int Console(const std::string& line) {
    int status = -1;
    std::string result;
    tMidConsole().ExecCommand(document, line, status, 1, result);
    return status;
  }
  /// The undo text the handler gave for a line run through the journal.
  std::string UndoTextOf(const std::string& line) {
    const size_t before = document->Undo.UndoLog.size();
    EXPECT_EQ(Console(line), 0) << line;
    return document->Undo.UndoLog.size() > before ? document->Undo.UndoLog.back() : std::string();
  }

  /// The document as its project file holds it, without the journals (which
  /// undo and redo change by design).
  std::string DocumentText() const {
    const std::string text = FormatSdoText(*document, SdoVersion::k50, "");
    const size_t from = text.find("$TaskId"), to = text.find("$FileName");
    return text.substr(0, from) + text.substr(to);
  }

  /// Appends a material record named `name` to the base; its record number.
  int AddMaterial(const std::string& name, double density) {
    MaterialObject* base = GlobalMaterialBase();
    base->AppendEmpty();
    base->GoLast();
    MaterialRecord record = DefaultMaterialRecord();
    record.Name = name;
    record.DENS = density;
    base->WriteCurrent(record);
    return base->RecordCount() - 1;
  }

  testing::TempDir dir;
  testing::ScopedRecordingServices services;
  Object_2D* document = nullptr;
  bool dividing_before = false;
};

// The square 0..4 of four key points and four edges.
inline const std::vector<std::string> kSquare = {"KP,0,0",     "KP,4,0",     "KP,4,4",     "KP,0,4",
                                                 "LINEKP,1,2", "LINEKP,2,3", "LINEKP,3,4", "LINEKP,4,1"};

}  // namespace morvis
