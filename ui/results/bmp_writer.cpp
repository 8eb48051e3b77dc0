/*
 * Encodes the picture into memory first, so a failed encoding returns before ReplaceFileContents
 * is called and the file at `path` is not touched.
 */
#include "ui/results/bmp_writer.h"

#include <QBuffer>
#include <QByteArray>
#include <string_view>

#include "platform/file_replace.h"

namespace morvis {

bool WriteBmpFile(const QImage& image, const std::string& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "BMP")) return false;
  return static_cast<bool>(
      ReplaceFileContents(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))));
}

}  // namespace morvis
