// Saved pictures replace an earlier file only whole: a picture the disk has
// no room for (here the file-size limit) fails and leaves the earlier file
// as it was, with no side file beside it.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/testing/file_size_limit.h"
#include "platform/testing/temp_dir.h"
#include "ui/results/bmp_writer.h"
#include "ui/results/jpeg_writer.h"
#include "ui/testing/gui_test_app.h"

namespace morvis {
namespace {

TEST(PictureFiles, APictureWithoutRoomKeepsTheEarlierFile) {
  testing::GuiApplication();
  QImage picture(400, 300, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
  struct Case {
    const char* file;
    std::function<bool(const std::string&)> write;
  } const cases[] = {
      {"view.bmp", [&](const std::string& path) { return WriteBmpFile(picture, path); }},
      {"view.jpg", [&](const std::string& path) { return WriteJpegFile(picture, path, 95); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    testing::TempDir dir;
    const std::string path = (dir / c.file).string();
    ASSERT_TRUE(c.write(path));  // with room: written whole
    ASSERT_GT(std::filesystem::file_size(path), 8000u);
    dir.Write(c.file, "earlier picture");
    {
      const testing::ScopedFileSizeLimit limit(4096);
      ASSERT_TRUE(limit.active());
      EXPECT_FALSE(c.write(path));
    }
    EXPECT_EQ(dir.Read(c.file), "earlier picture");
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      EXPECT_EQ(entry.path().filename(), c.file);
  }
}

}  // namespace
}  // namespace morvis
