#pragma once
// A clean command language per test: the kernel's own command groups
// registered, no variables, recording services installed.
#include <gtest/gtest.h>

#include <string>

#include "kernel/command/execution/command_executor.h"
#include "kernel/command/execution/console_commands.h"
#include "kernel/command/execution/current_document.h"
#include "kernel/command/files/run_commands.h"
#include "kernel/command/registry/block_commands.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/command/variables/float_logic.h"
#include "kernel/command/variables/variable_commands.h"
#include "kernel/command/variables/variable_list.h"
#include "kernel/command/xml/mxml.h"
#include "kernel/command/xml/xml_helpers.h"
#include "kernel/testing/recording_services.h"

namespace morvis {

inline void ResetCommandLanguage() {
  FormalCommands().Clear();
  CommandHandlers().Clear();
  VariableList().Clear();
  CurrentDocument = nullptr;
  SetLogicToleranceSource(nullptr);
}

/// The kernel's own command groups, as a command file needs them.
inline void RegisterCommandLanguage() {
  DeclareBlockCommands();
  RegisterVariableCommands();
  RegisterConsoleCommands();
  RegisterRunCommand();
}

class CommandLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCommandLanguage();
    RegisterCommandLanguage();
  }
  void TearDown() override { ResetCommandLanguage(); }

  /// One line through the plain executor.
  struct Outcome {
    int status = -1;
    std::string message;
    std::string result;
    int flags = -1;
  };
  Outcome Execute(const std::string& line) {
    Outcome out;
    out.flags = 0;
    out.status = ExecuteCommandLine(nullptr, line, out.result, out.message, out.flags, 0, 0);
    return out;
  }

  /// The DEFAULT of a variable.
  static std::string Default(const std::string& name) {
    return GetXMLAttr(VariableList().GetValue(name), "DEFAULT");
  }

  morvis::testing::ScopedRecordingServices services;
};

}  // namespace morvis
