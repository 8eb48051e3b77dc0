#pragma once
// A video file of JPEG frames (Motion-JPEG in an AVI container), written frame
// by frame as the frames come: only the small index of frame places is kept
// until the file is closed, never the frames.
//
// Layout (RIFF, little-endian):
//   RIFF 'AVI '
//     LIST 'hdrl'
//       'avih'  main header: time per frame, the largest frame's bytes per
//               second, frame count, stream count 1, size
//       LIST 'strl'
//         'strh'  'vids' stream of handler 'MJPG': rate / scale = frames per second
//         'strf'  BITMAPINFOHEADER, compression 'MJPG'
//     LIST 'movi'  one '00dc' chunk per frame (a JPEG picture)
//     'idx1'       per frame: '00dc', key frame, offset from 'movi', length
// The counts and sizes are written in place when the file is closed.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace morvis {

class AviWriter {
 public:
  /// Starts the video in a scratch file beside `path`; std::runtime_error when
  /// it cannot be created.
  AviWriter(const std::string& path, int width, int height, std::uint32_t frame_microseconds);
  /// Without Close the scratch file is removed and `path` is left as it was.
  ~AviWriter();
  AviWriter(const AviWriter&) = delete;
  AviWriter& operator=(const AviWriter&) = delete;

  /// Appends one frame (a whole JPEG file's bytes). std::runtime_error when
  /// the disk refuses.
  void AddFrame(const std::vector<unsigned char>& jpeg);
  /// Writes the index and the counts and puts the file in place.
  /// std::runtime_error when that fails (nothing is left behind then).
  void Close();

 private:
  struct IndexEntry {
    std::uint32_t offset;
    std::uint32_t size;
  };
  void Put32(std::uint32_t value);
  void PutFourCC(const char* code);
  void Patch32(std::streamoff at, std::uint32_t value);
  std::streamoff Position();
  void Check(const char* what);

  std::string path_;
  std::string scratch_;
  std::uint32_t frame_microseconds_;
  std::ofstream out_;
  std::vector<IndexEntry> index_;
  std::uint32_t largest_frame_ = 0;
  std::streamoff avih_rate_ = 0, avih_frames_ = 0, avih_buffer_ = 0, strh_length_ = 0, strh_buffer_ = 0;
  std::streamoff movi_size_ = 0, movi_fourcc_ = 0;
  bool closed_ = false;
};

}  // namespace morvis
