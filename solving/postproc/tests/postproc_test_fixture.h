#pragma once
// One test of the post-processing and interval commands: a clean registry
// with them registered, a program folder of its own (solving_test_environment),
// a document whose mesh has three nodes, the list model back on its headless
// hooks, and command lines run through the plain executor.
#include <gtest/gtest.h>

#include <string>

#include "kernel/command/execution/command_executor.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/global/result_names.h"
#include "kernel/testing/recording_services.h"
#include "solving/config/testing/solving_test_environment.h"
#include "solving/postproc/interval_commands.h"
#include "solving/postproc/postprocessor_commands.h"
#include "solving/results/read_run.h"
#include "solving/results/result_view_list.h"

namespace morvis {

class PostprocCommandTest : public ::testing::Test {
 protected:
  PostprocCommandTest() {
    FormalCommands().Clear();
    CommandHandlers().Clear();
    RegisterPostprocessorCommands();
    RegisterIntervalCommands();
    ResetResultView();
    document_.MeshVertices.AddVertex(0, 0, 0);
    document_.MeshVertices.AddVertex(1, 0, 0);
    document_.MeshVertices.AddVertex(0, 1, 0);
    // As after a solve: the folder's results are the run the document reads.
    EXPECT_EQ(AdoptFolderRun(document_), "");
  }
  ~PostprocCommandTest() override {
    ForgetReadRun();
    ResetResultView();
    FormalCommands().Clear();
    CommandHandlers().Clear();
  }

  static void ResetResultView() {
    ResultView().Clear();
    ResultView().Hide();
    ResultView().EigenCaption.clear();
    InstallHeadlessResultViewHooks();
  }

  struct Outcome {
    int status = -1;
    std::string message;
    std::string result;
    int flags = -1;
  };
  Outcome Execute(const std::string& line) {
    Outcome out;
    out.status = ExecuteCommandLine(&document_, line, out.result, out.message, out.flags, 0, 0);
    return out;
  }

  /// Result slot `name` of mesh node `node` (1..3).
  long double Result(int node, const char* name) {
    return document_.MeshVertices.GetItem(node)->Results[static_cast<size_t>(FindResultName(name))];
  }

  testing::SolvingTestEnvironment env_;
  testing::ScopedRecordingServices services_;
  Object_2D document_;
};

}  // namespace morvis
