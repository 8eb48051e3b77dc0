// The picture and video files, read back byte by byte: JPEG markers and
// quantisation, and the AVI container's headers, chunks and index.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "ui/results/avi_writer.h"
#include "ui/results/jpeg_writer.h"
#include "ui/testing/gui_test_app.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

Bytes ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::uint32_t U32(const Bytes& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::string FourCC(const Bytes& b, size_t at) { return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4); }

// The offset of the first JPEG marker `marker` (0xFFxx), or npos.
size_t FindMarker(const Bytes& jpeg, unsigned char marker) {
  for (size_t i = 2; i + 1 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) return i;
  return std::string::npos;
}

QImage TwoColours(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(qRgb(200, 30, 30));
  for (int y = 0; y < height; ++y)
    for (int x = width / 2; x < width; ++x) image.setPixel(x, y, qRgb(20, 40, 220));
  return image;
}

TEST(JpegWriter, BaselineAtQualityNinetyFiveAndReadableBack) {
  testing::GuiApplication();
  const Bytes jpeg = EncodeJpeg(TwoColours(32, 16), 95);
  ASSERT_GT(jpeg.size(), 100u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);  // start of image
  const size_t sof = FindMarker(jpeg, 0xC0);  // baseline frame, not progressive (0xC2)
  ASSERT_NE(sof, std::string::npos);
  EXPECT_EQ(FindMarker(jpeg, 0xC2), std::string::npos);
  EXPECT_EQ((jpeg[sof + 5] << 8) | jpeg[sof + 6], 16);  // height
  EXPECT_EQ((jpeg[sof + 7] << 8) | jpeg[sof + 8], 32);  // width
  // Quality 95 scales the standard luminance table by 10 %: its first entry
  // 16 becomes 2.
  const size_t dqt = FindMarker(jpeg, 0xDB);
  ASSERT_NE(dqt, std::string::npos);
  EXPECT_EQ(jpeg[dqt + 5], 2);

  // Another decoder reads the colours back.
  const QImage back = QImage::fromData(jpeg.data(), static_cast<int>(jpeg.size()), "JPG");
  ASSERT_FALSE(back.isNull());
  EXPECT_NEAR(qRed(back.pixel(4, 8)), 200, 8);
  EXPECT_NEAR(qBlue(back.pixel(28, 8)), 220, 8);

  EXPECT_NE(FindMarker(EncodeJpeg(TwoColours(32, 16), 95, true), 0xC2), std::string::npos);
}

TEST(AviWriter, HeadersCountTheFramesAndTheirTime) {
  testing::GuiApplication();
  morvis::testing::TempDir dir;
  const fs::path file = dir / "shape.avi";
  std::vector<Bytes> frames;
  for (int k = 0; k < 3; ++k) frames.push_back(EncodeJpeg(TwoColours(40 + 2 * k, 30), 95));
  {
    AviWriter video(file.string(), 40, 30, 100'000);
    for (const Bytes& frame : frames) video.AddFrame(frame);
    EXPECT_FALSE(fs::exists(file));  // in place only once complete
    video.Close();
  }
  const Bytes avi = ReadAll(file);
  ASSERT_GT(avi.size(), 224u);
  EXPECT_EQ(FourCC(avi, 0), "RIFF");
  EXPECT_EQ(U32(avi, 4), avi.size() - 8);
  EXPECT_EQ(FourCC(avi, 8), "AVI ");
  EXPECT_EQ(FourCC(avi, 12), "LIST");
  EXPECT_EQ(FourCC(avi, 20), "hdrl");
  ASSERT_EQ(FourCC(avi, 24), "avih");
  const size_t avih = 32;
  EXPECT_EQ(U32(avi, avih), 100'000u);  // microseconds per frame
  // At most the largest frame's chunk (data and its 8-byte head) ten times a second.
  size_t largest = 0;
  for (const Bytes& frame : frames) largest = std::max(largest, frame.size());
  EXPECT_EQ(U32(avi, avih + 4), (largest + 8) * 10);
  EXPECT_EQ(U32(avi, avih + 12), 0x10u);  // has an index
  EXPECT_EQ(U32(avi, avih + 16), 3u);   // total frames
  EXPECT_EQ(U32(avi, avih + 24), 1u);   // streams
  EXPECT_EQ(U32(avi, avih + 32), 40u);
  EXPECT_EQ(U32(avi, avih + 36), 30u);
  const size_t strh = avih + 56 + 12;
  ASSERT_EQ(FourCC(avi, strh), "strh");
  EXPECT_EQ(FourCC(avi, strh + 8), "vids");
  EXPECT_EQ(FourCC(avi, strh + 12), "MJPG");
  EXPECT_EQ(U32(avi, strh + 28), 1u);   // scale
  EXPECT_EQ(U32(avi, strh + 32), 10u);  // rate: 10 frames per second
  EXPECT_EQ(U32(avi, strh + 40), 3u);   // length
  const size_t strf = strh + 8 + 56;
  ASSERT_EQ(FourCC(avi, strf), "strf");
  EXPECT_EQ(FourCC(avi, strf + 8 + 16), "MJPG");

  // The frames in 'movi', as written, and an index pointing at each.
  const size_t movi_list = strf + 8 + 40;
  ASSERT_EQ(FourCC(avi, movi_list), "LIST");
  const size_t movi = movi_list + 8;
  ASSERT_EQ(FourCC(avi, movi), "movi");
  const size_t idx1 = movi + U32(avi, movi_list + 4);
  ASSERT_EQ(FourCC(avi, idx1), "idx1");
  ASSERT_EQ(U32(avi, idx1 + 4), 3u * 16);
  for (size_t k = 0; k < 3; ++k) {
    const size_t entry = idx1 + 8 + 16 * k;
    EXPECT_EQ(FourCC(avi, entry), "00dc");
    const size_t chunk = movi + U32(avi, entry + 8);
    ASSERT_EQ(FourCC(avi, chunk), "00dc");
    ASSERT_EQ(U32(avi, chunk + 4), frames[k].size());
    EXPECT_EQ(U32(avi, entry + 12), frames[k].size());
    EXPECT_TRUE(std::equal(frames[k].begin(), frames[k].end(), avi.begin() + static_cast<long>(chunk) + 8)) << k;
  }
}

TEST(AviWriter, AnUnfinishedVideoLeavesNothingBehind) {
  morvis::testing::TempDir dir;
  const fs::path file = dir / "cut.avi";
  std::ofstream(file) << "an older video";
  {
    AviWriter video(file.string(), 8, 8, 100'000);
    video.AddFrame({0xFF, 0xD8, 0xFF, 0xD9});
  }
  EXPECT_EQ(ReadAll(file), (Bytes{'a', 'n', ' ', 'o', 'l', 'd', 'e', 'r', ' ', 'v', 'i', 'd', 'e', 'o'}));
  EXPECT_FALSE(fs::exists(file.string() + ".part"));
  EXPECT_THROW(AviWriter((dir / "no/such/folder.avi").string(), 8, 8, 100'000), std::runtime_error);
}

}  // namespace
}  // namespace morvis
