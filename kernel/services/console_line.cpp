/*
 * Writes text plus a line feed to stdout and flushes it immediately.
 */
#include "kernel/services/console_line.h"

#include <cstdio>

namespace morvis {

void WriteOemLine(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace morvis
