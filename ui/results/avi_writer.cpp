/*
 * Writes a Motion-JPEG AVI in one forward pass. The constructor lays down the headers with zeros
 * where totals are still unknown and remembers those positions; AddFrame appends picture chunks
 * and notes their places; Close writes the index, then goes back to fill the zeros. All bytes go
 * to a scratch file that gets its real name only at the end of Close, so an abandoned recording
 * does not replace an existing video.
 */
#include "ui/results/avi_writer.h"

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <stdexcept>
#include <system_error>

namespace morvis {
namespace {

constexpr std::uint32_t kHasIndex = 0x10;  // AVIF_HASINDEX
constexpr std::uint32_t kKeyFrame = 0x10;  // AVIIF_KEYFRAME

}  // namespace

AviWriter::AviWriter(const std::string& path, int width, int height, std::uint32_t frame_microseconds)
    : path_(path), scratch_(path + ".part"), frame_microseconds_(frame_microseconds) {
  if (width <= 0 || height <= 0 || frame_microseconds == 0) throw std::runtime_error("AVI: empty frame size or time");
  out_.open(scratch_, std::ios::binary | std::ios::trunc);
  if (!out_) throw std::runtime_error("Cannot create " + scratch_);
  const auto w = static_cast<std::uint32_t>(width), h = static_cast<std::uint32_t>(height);
  // Reduces the frame rate to lowest terms: 40000 microseconds give a divisor of 40000, hence
  // scale 1 and rate 25; 33333 share no factor with a million and stay 33333 / 1000000.
  const std::uint32_t common = std::gcd(frame_microseconds, 1'000'000u);

  PutFourCC("RIFF");
  Put32(0);  // file size - 8, at close
  PutFourCC("AVI ");
  PutFourCC("LIST");
  // Size of everything in the list after this field: its type code, the avih chunk, and the nested
  // strl list with its two chunks, 192 bytes in all. A change to any header below must be
  // reflected here and in the strl size.
  Put32(4 + 8 + 56 + 8 + 4 + 8 + 56 + 8 + 40);
  PutFourCC("hdrl");

  PutFourCC("avih");
  Put32(56);
  Put32(frame_microseconds);
  avih_rate_ = Position();
  Put32(0);  // max bytes per second, at close
  Put32(0);  // padding granularity
  Put32(kHasIndex);
  avih_frames_ = Position();
  Put32(0);  // total frames, at close
  Put32(0);  // initial frames
  Put32(1);  // streams
  avih_buffer_ = Position();
  Put32(0);  // suggested buffer size, at close
  Put32(w);
  Put32(h);
  for (int k = 0; k < 4; ++k) Put32(0);

  PutFourCC("LIST");
  Put32(4 + 8 + 56 + 8 + 40);
  PutFourCC("strl");
  PutFourCC("strh");
  Put32(56);
  PutFourCC("vids");
  PutFourCC("MJPG");
  Put32(0);                                   // flags
  Put32(0);                                   // priority, language
  Put32(0);                                   // initial frames
  Put32(frame_microseconds / common);         // scale
  Put32(1'000'000u / common);                 // rate: rate / scale frames per second
  Put32(0);                                   // start
  strh_length_ = Position();
  Put32(0);                                   // length in frames, at close
  strh_buffer_ = Position();
  Put32(0);                                   // suggested buffer size, at close
  Put32(0xFFFFFFFFu);                         // quality: default
  Put32(0);                                   // sample size: varies
  Put32(0);                                   // frame rectangle: left, top
  // Two 16-bit values in one little-endian word, the width in the low half: 640 x 480 gives 640 +
  // 480 * 65536 = 31457920.
  Put32((w & 0xFFFF) | ((h & 0xFFFF) << 16));  // right, bottom

  PutFourCC("strf");
  Put32(40);
  Put32(40);  // BITMAPINFOHEADER size
  Put32(w);
  Put32(h);
  Put32(1 | (24u << 16));  // planes, bits per pixel
  PutFourCC("MJPG");
  Put32(w * h * 3);
  for (int k = 0; k < 4; ++k) Put32(0);

  PutFourCC("LIST");
  movi_size_ = Position();
  Put32(0);  // at close
  // Taken before the code is written, because index offsets count from the 'movi' letters
  // themselves; the first frame therefore has offset 4.
  movi_fourcc_ = Position();
  PutFourCC("movi");
  Check("header");
}

AviWriter::~AviWriter() {
  // A Close that threw leaves closed_ false, so the scratch file is also removed on that path. The
  // error_code overload keeps the destructor from throwing.
  if (closed_) return;
  out_.close();
  std::error_code ignored;
  std::filesystem::remove(scratch_, ignored);
}

void AviWriter::Put32(std::uint32_t value) {
  // Bytes are split off by shifting, which gives little-endian output whatever the host's byte
  // order.
  const char bytes[4] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                         static_cast<char>((value >> 16) & 0xFF), static_cast<char>((value >> 24) & 0xFF)};
  out_.write(bytes, 4);
}

void AviWriter::PutFourCC(const char* code) { out_.write(code, 4); }

std::streamoff AviWriter::Position() { return static_cast<std::streamoff>(out_.tellp()); }

void AviWriter::Patch32(std::streamoff at, std::uint32_t value) {
  // The write position is restored afterwards, so later appends continue at the end of the file.
  const std::streamoff here = Position();
  out_.seekp(at);
  Put32(value);
  out_.seekp(here);
}

void AviWriter::Check(const char* what) {
  // A stream's failure state persists, so one check after a run of writes catches a failure in any
  // of them.
  if (!out_) throw std::runtime_error(std::string("Cannot write the video ") + what + " to " + scratch_);
}

void AviWriter::AddFrame(const std::vector<unsigned char>& jpeg) {
  if (closed_) throw std::runtime_error("AVI: frame after close");
  const auto size = static_cast<std::uint32_t>(jpeg.size());
  // Recorded before the chunk header goes out, so the offset points at '00dc'. The size leaves out
  // the padding byte: after a 101-byte frame at offset 4, the next one starts at 4 + 8 + 101 + 1 =
  // 114.
  index_.push_back({static_cast<std::uint32_t>(Position() - movi_fourcc_), size});
  PutFourCC("00dc");
  Put32(size);
  out_.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
  if (size % 2 != 0) out_.put('\0');  // chunks start on even offsets
  largest_frame_ = std::max(largest_frame_, size);
  Check("frame");
}

void AviWriter::Close() {
  if (closed_) return;
  // Must be taken before the index is written, since idx1 lies outside the movi list and must not
  // count in its size.
  const std::streamoff movi_end = Position();
  PutFourCC("idx1");
  Put32(static_cast<std::uint32_t>(index_.size() * 16));
  for (const IndexEntry& entry : index_) {
    PutFourCC("00dc");
    Put32(kKeyFrame);
    Put32(entry.offset);
    Put32(entry.size);
  }
  const std::streamoff end = Position();
  const auto frames = static_cast<std::uint32_t>(index_.size());
  Patch32(4, static_cast<std::uint32_t>(end - 8));
  // The largest chunk arriving once a frame time: what a player must read per second at most.
  const std::uint64_t chunk = std::uint64_t{largest_frame_} + 8;
  // Division rounded up: a 10-byte chunk every 30000 microseconds is 333.3 bytes per second,
  // stored as 334. The 64-bit product avoids overflow, and the result is capped to fit its 32-bit
  // field.
  const std::uint64_t per_second = (chunk * 1'000'000u + frame_microseconds_ - 1) / frame_microseconds_;
  Patch32(avih_rate_, static_cast<std::uint32_t>(std::min<std::uint64_t>(per_second, 0xFFFFFFFFu)));
  Patch32(avih_frames_, frames);
  Patch32(avih_buffer_, largest_frame_ + 8);
  Patch32(strh_length_, frames);
  Patch32(strh_buffer_, largest_frame_ + 8);
  // Counts from the 'movi' letters to the last frame's end, so a video without frames gets 4.
  Patch32(movi_size_, static_cast<std::uint32_t>(movi_end - movi_fourcc_));
  out_.flush();
  Check("index");
  // Closed before the rename, as Windows may refuse to rename a file that is still open.
  out_.close();
  std::error_code error;
  std::filesystem::rename(scratch_, path_, error);
  if (error) {
    std::filesystem::remove(scratch_, error);
    throw std::runtime_error("Cannot put the video in place: " + path_);
  }
  closed_ = true;
}

}  // namespace morvis
