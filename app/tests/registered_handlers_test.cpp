// Every command the program registers runs in the handler frame. Run with no
// document open and stale texts in the way, each one empties them (the result
// only when it does not keep the caller's), those that work on the document
// refuse with their own message without running, and none of them crashes.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/register_all_commands.h"
#include "kernel/command/execution/current_document.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/command/variables/variable_list.h"
#include "kernel/global/editor_preferences.h"
#include "kernel/tasks/testing/task_test_environment.h"
#include "kernel/testing/recording_services.h"
#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

// Values for the parameters a declaration gives no default: a plausible
// number, except where it would make the command slow.
std::string ValueFor(const std::string& command, const tCommandParameter& declared) {
  static const std::map<std::string, std::string> kValues = {{"WAIT.DURATION", "0"}};
  const auto given = kValues.find(command + "." + declared.Name);
  if (given != kValues.end()) return given->second;
  return declared.Default.empty() ? "1" : declared.Default;
}

TEST(RegisteredHandlers, EveryOneRunsInTheFrameWithoutADocument) {
  testing::TaskTestEnvironment program_folder;  // whatever a command writes stays in there
  testing::TempDir work;
  testing::ScopedCurrentDir in_work(work.path());
  testing::ScopedRecordingServices services;
  const EditorPreferences saved_modes = EditorModes();
  RegisterAllCommands();
  CurrentDocument = nullptr;

  const tMVCommandList& handlers = CommandHandlers();
  ASSERT_GT(handlers.Count(), 60u);
  int refused = 0;
  for (size_t i = 0; i < handlers.Count(); ++i) {
    tMVCommand& handler = handlers.GetItem(i);
    SCOPED_TRACE(handler.Name);
    const tFormalCommand* declaration = FormalCommands().FindCommand(handler.Name);
    ASSERT_NE(declaration, nullptr);
    tCommandParametersList parameters;
    for (size_t p = 0; p < declaration->Parameters.Count(); ++p) {
      const tCommandParameter& declared = declaration->Parameters.GetItem(p);
      parameters.Append({declared.Name, declared.Default, ValueFor(handler.Name, declared)});
    }

    int flags = -1;
    std::string message = "stale message", undo = "stale undo", result = "stale result";
    int status = -1;
    try {
      status = handler.Execute(parameters, flags, message, undo, 0, result);
    } catch (const std::exception& e) {
      status = kCommandFailed;  // the executor reports it; the frame has run
      message = e.what();
    }
    EXPECT_TRUE(status == kCommandDone || status == kCommandHint || status == kCommandFailed) << status;
    EXPECT_NE(message, "stale message");
    EXPECT_NE(undo, "stale undo");
    if (!handler.Frame.keeps_result) {
      EXPECT_NE(result, "stale result");
    }
    if (handler.Frame.no_document != nullptr) {
      ++refused;
      EXPECT_EQ(status, kCommandFailed);
      EXPECT_EQ(message, handler.Frame.no_document);
      EXPECT_EQ(flags, handler.Frame.flags);
    }
  }
  // Most of the language works on the document: drawing, areas, conditions,
  // meshing, solving, files, undo, intervals.
  EXPECT_GT(refused, 30);

  VariableList().Clear();
  EditorModes() = saved_modes;
}

}  // namespace
}  // namespace morvis
