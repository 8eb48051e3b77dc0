#pragma once
// JPEG pictures of the result view through libjpeg: a whole file for a saved
// picture, or the bytes of one frame for a video.
#include <QImage>
#include <string>
#include <vector>

namespace morvis {

/// Baseline (or progressive) JPEG of the picture at `quality` 1..100, as
/// bytes. std::runtime_error when libjpeg refuses.
std::vector<unsigned char> EncodeJpeg(const QImage& image, int quality, bool progressive = false);

/// Writes EncodeJpeg's bytes to `path`, replacing the file only when all of it
/// is written. False when the file cannot be written.
bool WriteJpegFile(const QImage& image, const std::string& path, int quality, bool progressive = false);

}  // namespace morvis
