#include "kernel/command/registry/command_names.h"

#include <algorithm>
#include <string>

#include "platform/text_case.h"

namespace morvis {
namespace {

// Sort class of a character (by its first byte): 0 punctuation and blanks,
// 1 digits, 2 Latin letters, 3 anything beyond ASCII (Cyrillic in UTF-8).
int CharClass(unsigned char c) {
  if (c >= 0x80) return 3;
  if (c >= '0' && c <= '9') return 1;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return 2;
  return 0;
}

int CompareFolded(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    if (ca == cb) continue;
    const int ka = CharClass(ca), kb = CharClass(cb);
    if (ka != kb) return ka < kb ? -1 : 1;
    return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace

int CompareCommandNames(std::string_view a, std::string_view b) {
  const std::string ua = AnsiUpper(a), ub = AnsiUpper(b);
  if (const int folded = CompareFolded(ua, ub); folded != 0) return folded;
  // Same letters: the one with the small letter first (byte order of the
  // originals puts capitals first, so reverse it).
  return -CompareFolded(a, b);
}

}  // namespace morvis
