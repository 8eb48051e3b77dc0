/*
 * Turns a QImage into JPEG bytes in memory, which the file writer then hands to
 * ReplaceFileContents in one piece. A fatal libjpeg error jumps from OnJpegError back into
 * EncodeJpeg, which cleans up and throws std::runtime_error. WriteJpegFile lets that exception
 * through, so its false means only a failed replacement.
 */
#include "ui/results/jpeg_writer.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "platform/file_replace.h"

namespace morvis {
namespace {

// libjpeg reports a fatal error through a callback that must not return.
struct ErrorManager {
  // Must stay the first member: OnJpegError casts libjpeg's pointer to it back to the whole
  // ErrorManager.
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->message);
  std::longjmp(manager->jump, 1);
}

}  // namespace

std::vector<unsigned char> EncodeJpeg(const QImage& image, int quality, bool progressive) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  jpeg_compress_struct info{};
  ErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnJpegError;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Nothing with a destructor lives between setjmp and the calls that may jump.
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    throw std::runtime_error(std::string("JPEG: ") + errors.message);
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(rgb.width());
  info.image_height = static_cast<JDIMENSION>(rgb.height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Needs the colour space set above and overwrites the other settings, so quality and progression
  // come after it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // QImage pads rows to 4 bytes (5 pixels take 16, not 15), so each row is fetched separately;
    // libjpeg advances next_scanline.
    JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Finishing has set the final buffer and size; the memory came from malloc, hence the copy and
  // std::free.
  std::vector<unsigned char> bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

bool WriteJpegFile(const QImage& image, const std::string& path, int quality, bool progressive) {
  const std::vector<unsigned char> bytes = EncodeJpeg(image, quality, progressive);
  return static_cast<bool>(
      ReplaceFileContents(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

}  // namespace morvis
