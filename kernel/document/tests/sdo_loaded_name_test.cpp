// The name a loaded project saves to: the file it was read from, or, for an
// undo snapshot, the name it keeps.
#include <gtest/gtest.h>

#include <string>

#include "kernel/document/project/object_2d.h"
#include "kernel/document/project/project_load.h"
#include "kernel/document/project/sdo_writer.h"
#include "sdo_test_support.h"

namespace morvis {
namespace {

TEST_F(SdoFileTest, ALoadedProjectIsNamedAfterTheFileReadAndASnapshotKeepsItsName) {
  // A project saved at one place, then copied: the copy names the first place.
  Object_2D original;
  original.Vertices.AddVertex(0, 0, 0);
  const std::string first = (dir / "first.sdo").string();
  ASSERT_TRUE(SaveSdoFile50(original, first));
  const std::string copy = WriteProject("moved/copy.sdo", "");
  std::filesystem::copy_file(first, copy, std::filesystem::copy_options::overwrite_existing);

  Object_2D opened;
  std::string message;
  ASSERT_TRUE(LoadProject(opened, copy, false, message)) << message;
  EXPECT_EQ(opened.FileName, copy);
  ASSERT_TRUE(opened.RunLoadCallback(copy, false, message)) << message;  // LOADFILE's way
  EXPECT_EQ(opened.FileName, copy);
  ASSERT_TRUE(opened.LoadSnapshot(copy, message)) << message;
  EXPECT_EQ(opened.FileName, first);
  EXPECT_FALSE(opened.LoadingSnapshot());
}

}  // namespace
}  // namespace morvis
