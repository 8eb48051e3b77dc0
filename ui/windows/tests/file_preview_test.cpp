// The project file preview offscreen: the summary of a file, its picture,
// files the loader refuses, folders, and that nothing of a previewed file
// reaches the open project or the console.
#include "ui/windows/preview/file_preview.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTextEdit>

#include "kernel/document/project/object_2d.h"
#include "kernel/document/project/sdo_writer.h"
#include "kernel/testing/recording_services.h"
#include "platform/testing/temp_dir.h"
#include "ui/testing/gui_test_app.h"
#include "ui/testing/project_files.h"
#include "ui/views/view_surface_widget.h"

namespace morvis {
namespace {

class FilePreviewTest : public ::testing::Test, public testing::WithGuiApplication {
 protected:
  FilePreviewTest() {
    preview.resize(640, 400);
    preview.show();
  }

  std::vector<std::string> Lines() const { return preview.InfoLines(); }
  // The first line that begins with `start`, or an empty string when there is none, so comparing
  // with a full expected line also fails when the line is missing.
  std::string Line(const std::string& start) const {
    for (const std::string& line : Lines())
      if (line.rfind(start, 0) == 0) return line;
    return "";
  }
  // Pixels of the picture that are not white.
  int InkedPixels() const {
    // Looks at every second pixel in both directions, about a quarter of the picture: 100 by 60
    // pixels give 50 by 30 samples. Limits in the tests therefore count samples, and a thin line
    // on an odd row can go unseen.
    const QImage& picture = preview.DXPreviewImage()->Surface().Image();
    int inked = 0;
    for (int y = 0; y < picture.height(); y += 2)
      for (int x = 0; x < picture.width(); x += 2)
        if (picture.pixelColor(x, y) != QColor(Qt::white)) ++inked;
    return inked;
  }

  // Members are built in this order and destroyed in reverse, so the recording services and the
  // folder are in place before the preview exists and outlast it.
  testing::ScopedRecordingServices services;
  testing::TempDir dir;
  TFilePreview preview;
};

TEST_F(FilePreviewTest, ASavedEmptyTaskShowsNothingCountedAndNoMaterials) {
  Object_2D empty;
  empty.Description = {"первая строка", "second"};
  ASSERT_TRUE(SaveSdoFile50(empty, (dir / "empty.sdo").string()));
  preview.PreviewProjectFile((dir / "empty.sdo").string());
  EXPECT_EQ(preview.FileName()->text(), "empty.sdo");
  const std::vector<std::string> lines = Lines();
  // Stops the test before the fixed indexes and begin() + 10 below could run past the end. The
  // last comparison is stricter: ten lines, 0 to 9, then the rule and two description lines, make
  // exactly 13.
  ASSERT_GE(lines.size(), 12u);
  EXPECT_EQ(lines[0], "Shape Description Object");
  EXPECT_EQ(lines[1], "Format version: 5.0");
  EXPECT_EQ(lines[3], "Кол-во узлов  : 0");
  EXPECT_EQ(lines[4], "Кол-во ребер  : 0");
  EXPECT_EQ(lines[5], "Кол-во подтел : 0");
  EXPECT_EQ(lines[6], "Кол-во слоёв : 1");
  EXPECT_EQ(lines[9], "Используемые материалы:");
  // With no areas, the rule follows the materials heading directly, and the description comes
  // after it line by line.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 10, lines.end()),
            (std::vector<std::string>{"------------------", "первая строка", "second"}));
}

TEST_F(FilePreviewTest, EveryAreaListsItsMaterialRepeatsIncludedAndThePictureShowsThem) {
  testing::WriteProject(dir / "two.sdo", {{"steel"}, {"steel"}, {"PZT-4"}});
  preview.PreviewProjectFile((dir / "two.sdo").string());
  const std::vector<std::string> lines = Lines();
  const auto materials = std::find(lines.begin(), lines.end(), "Используемые материалы:");
  ASSERT_NE(materials, lines.end());
  // "steel" is expected twice, once for each area using it, and in the order of the areas, so
  // merging or sorting the names would fail here.
  EXPECT_EQ(std::vector<std::string>(materials + 1, materials + 4), (std::vector<std::string>{"steel", "steel", "PZT-4"}));
  EXPECT_EQ(Line("Кол-во узлов"), "Кол-во узлов  : 9");
  EXPECT_EQ(Line("Кол-во подтел"), "Кол-во подтел : 3");
  EXPECT_NE(Line("Дата : "), "Дата : ");
  EXPECT_GT(InkedPixels(), 100) << "the areas are drawn";
}

TEST_F(FilePreviewTest, AnOlderFormatShowsItsVersion) {
  Object_2D document;
  // Two vertices and an edge, without any area, are enough here: the test looks only at the
  // version line.
  document.Vertices.AddVertex(1, 1, 0);
  document.Vertices.AddVertex(2, 1, 0);
  document.Edges.AddEdge(1, 2);
  ASSERT_TRUE(SaveSdoFile33(document, (dir / "old.sdo").string()));
  preview.PreviewProjectFile((dir / "old.sdo").string());
  EXPECT_EQ(Line("Format version: "), "Format version: 3.3");
}

TEST_F(FilePreviewTest, ARefusedFileAndAFolderShowNoSummary) {
  testing::WriteProject(dir / "good.sdo", {{"steel"}});
  dir.Write("bad.sdo", "Not a shape description\r\n");
  // A good file goes first so that there is a summary and a picture to replace; otherwise the
  // check for no ink could pass without anything having been cleared.
  preview.PreviewProjectFile((dir / "good.sdo").string());
  preview.PreviewProjectFile((dir / "bad.sdo").string());
  EXPECT_EQ(preview.FileName()->text(), "<!> bad.sdo");
  EXPECT_EQ(Lines(), std::vector<std::string>{"Неправильный формат"});
  EXPECT_EQ(InkedPixels(), 0) << "the last file's picture only";

  // A folder is not treated as a refused file: the name is empty, without the "<!>" mark, and no
  // error line appears.
  preview.PreviewProjectFile(dir.path().string());
  EXPECT_EQ(preview.FileName()->text(), "");
  EXPECT_TRUE(Lines().empty());
  // The loader ran without its boxes; nothing went to the console.
  EXPECT_TRUE(services.messages.empty());
  EXPECT_TRUE(services.console.empty());
  // Clears are counted separately, since a console that was wiped would also look empty. The
  // counts cover all three previews of this test.
  EXPECT_EQ(services.console_clears, 0);
}

}  // namespace
}  // namespace morvis
