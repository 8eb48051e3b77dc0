#pragma once
// The command language with the document's commands, over the global
// document, for the command tests; ADDV,X,Y is a test command that changes
// the document and, declared without UNDO, is protected by a snapshot.
#include <gtest/gtest.h>

#include <string>

#include "kernel/command/execution/command_executor.h"
#include "kernel/command/execution/console_commands.h"
#include "kernel/command/execution/current_document.h"
#include "kernel/command/execution/mid_console.h"
#include "kernel/command/registry/block_commands.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/command/variables/variable_commands.h"
#include "kernel/command/variables/variable_list.h"
#include "kernel/document/commands/document_commands.h"
#include "kernel/document/project/global_document.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/document/commands/selection_commands.h"
#include "kernel/document/commands/undo_commands.h"
#include "platform/number_text.h"
#include "sdo_test_support.h"

namespace morvis {

inline int Cmd_ADDV(tCommandParametersList& parameters, int& flags, std::string&, std::string&, int, std::string&) {
  flags = 1;
  CurrentDocument->Vertices.AddVertex(*ParseReal(parameters.Value("X")), *ParseReal(parameters.Value("Y")), 0);
  return kCommandDone;
}

class DocumentCommandTest : public SdoFileTest {
 protected:
  void SetUp() override {
    SdoFileTest::SetUp();
    FormalCommands().Clear();
    CommandHandlers().Clear();
    VariableList().Clear();
    DeclareBlockCommands();
    RegisterVariableCommands();
    RegisterDocumentCommands();
    RegisterSelectionCommands();
    RegisterUndoCommands();
    RegisterConsoleCommands();
    DeclareCommand("ADDV,X,Y");
    RegisterCommandProc("ADDV", Cmd_ADDV);
    document = &CreateGlobalDocument();
  }
  void TearDown() override {
    DestroyGlobalDocument();
    FormalCommands().Clear();
    CommandHandlers().Clear();
    VariableList().Clear();
    SdoFileTest::TearDown();
  }

  /// A line typed in the console: journalled.
  int Console(const std::string& line) {
    int status = -1;
    std::string result;
    tMidConsole().ExecCommand(document, line, status, 1, result);
    return status;
  }
  struct Outcome {
    int status = -1;
    std::string message;
    std::string result;
    int flags = -1;
  };
  /// A line of a command file: not journalled.
  Outcome File(const std::string& line) {
    Outcome out;
    out.status = ExecuteCommandLine(document, line, out.result, out.message, out.flags, 0, 0);
    return out;
  }
  bool Defined(const std::string& name) { return VariableList().IndexOf(name) >= 0; }

  Object_2D* document = nullptr;
};

}  // namespace morvis
