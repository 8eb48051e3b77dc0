// Numbers of a project file are read whole or not at all: a value with
// letters in it, or one the line does not have, makes the file corrupt and
// the open project stays as it was. And the name a loaded project saves to:
// the file it was read from, or, for an undo snapshot, the name it keeps.
#include <gtest/gtest.h>

#include <string>

#include "kernel/document/object_2d.h"
#include "kernel/document/project_load.h"
#include "kernel/document/sdo_writer.h"
#include "sdo_test_support.h"

namespace morvis {
namespace {

std::string Vertex(int n, const std::string& x, const std::string& y) {
  return std::to_string(n) + " " + x + " " + y + " 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n";
}

// A triangle whose first x coordinate, second edge's end and vertex count
// are given as text, so that each can be damaged.
std::string Triangle(const std::string& x1, const std::string& end = "3", const std::string& count = "3",
                     const std::string& version = "5.0") {
  return "Shape Description\r\n" + version + "\r\n$Vertex\r\n" + count + "\r\n" + Vertex(1, x1, "0") +
         Vertex(2, "10", "0") + Vertex(3, "0", "10") + "$Edge\r\n3\r\n" + PlainEdgeEntry("1", "1", "2") +
         PlainEdgeEntry("2", "2", end) + PlainEdgeEntry("3", "3", "1");
}

TEST_F(SdoFileTest, APartialOrMissingNumberMakesTheFileCorrupt) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"letters inside a coordinate", Triangle("1a.5")},
      {"letters after a coordinate", Triangle("1.5x")},
      {"a sign alone", Triangle("-")},
      {"a point alone", Triangle(".")},
      {"an exponent without digits", Triangle("1.5E")},
      {"a vertex number with letters", Triangle("0", "3b")},
      {"a real where a vertex number goes", Triangle("0", "3.0")},
      {"a count with letters", Triangle("0", "3", "3x")},
      {"a version with letters", Triangle("0", "3", "3", "5.0a")},
      {"a vertex line cut short",
       "Shape Description\r\n5.0\r\n$Vertex\r\n1\r\n1 0 0 0 0 0 0 0 0 0 0 0 0\r\n$Edge\r\n0\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object_2D open;
    const int before = open.Vertices.AddVertex(7, 7, 0);
    std::string message;
    EXPECT_FALSE(LoadProject(open, WriteProject("damaged.sdo", c.text), false, message));
    EXPECT_EQ(message, "Испорченный файл или неправильный формат");
    ASSERT_EQ(open.Vertices.Count(), before + 1);  // the open project is kept
    EXPECT_EQ(open.Vertices.GetItem(before)->X, 7);
  }
  // The same triangle with whole numbers is read, a real where an integer is
  // not needed included.
  Object_2D document;
  std::string message;
  ASSERT_TRUE(LoadProject(document, WriteProject("whole.sdo", Triangle("-1.5E+0000")), false, message)) << message;
  EXPECT_EQ(document.Vertices.GetItem(1)->X, -1.5L);
  EXPECT_EQ(document.Edges.Count(), 4);
}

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
