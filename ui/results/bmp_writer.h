#pragma once
// BMP pictures of the result view, written whole beside the file and renamed,
// so that a full disk keeps the earlier picture.
#include <QImage>
#include <string>

namespace morvis {

/// Writes the picture as a BMP file at `path`, replacing the file only when all
/// of it is written. False when it cannot be encoded or written.
bool WriteBmpFile(const QImage& image, const std::string& path);

}  // namespace morvis
