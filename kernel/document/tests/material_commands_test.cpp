// MPROP as a command line: the executor reaches the areas of the document it runs on.
#include "kernel/document/commands/material_commands.h"

#include <gtest/gtest.h>

#include "kernel/command/execution/command_executor.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/materials/material_base.h"
#include "kernel/testing/recording_services.h"
#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

// Runs single MPROP lines through the command executor against a material base in a temporary
// folder, then checks the status, the area, the base and the message.
class MaterialCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both registries outlive a test, so commands left by an earlier one are dropped before
    // registering.
    FormalCommands().Clear();
    CommandHandlers().Clear();
    RegisterMaterialCommands();
    InitializeMaterialBase(dir / "Materials.mb");
  }
  // Runs before the fixture's members are destroyed, so the base is finalized while its folder
  // still exists.
  void TearDown() override { FinalizeMaterialBase(); }

  // Returns the status and keeps the message in the fixture; result and flags are dropped.
  int Run(Object_2D* document, const std::string& line) {
    std::string result;
    int flags = 0;
    return ExecuteCommandLine(document, line, result, message, flags, 0, 0);
  }

  testing::TempDir dir;
  testing::ScopedRecordingServices services;
  std::string message;
};

TEST_F(MaterialCommandsTest, MpropReachesTheDocumentsAreas) {
  Object_2D document;
  const int area = document.Areas.AddAreaPoint(false, "", 1, 1, 0);
  // The name matches MPROP's first parameter, which ties the area to the 7800 checked below.
  document.Areas.GetItem(area).MaterialName = "STEEL";
  ASSERT_EQ(Run(&document, "MPROP,STEEL,DENS,7800"), 0) << message;
  EXPECT_EQ(document.Areas.GetItem(area).Material.DENS, 7800);
  EXPECT_EQ(GlobalMaterialBase()->RecordCount(), 1);
}

TEST_F(MaterialCommandsTest, MpropWithoutADocumentFails) {
  EXPECT_EQ(Run(nullptr, "MPROP,STEEL,DENS,7800"), 2);
  EXPECT_EQ(message, "No document");
}

}  // namespace
}  // namespace morvis
