/*
 * Builds a web search address: the query gets a site limit, the whole text is percent-encoded and
 * then replaces the placeholder in the address template.
 */
#include "ui/help/web_search.h"

namespace morvis {

std::string EncodeSearchText(std::string_view text) {
  static constexpr std::string_view kReserved = "\"#%&/:;<=>?@[\\]^_`{|}~";
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    // Plain char may be signed; without the cast, byte 0xD0 could be negative and kHex would be
    // indexed out of range.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 32 || byte >= 127 || kReserved.find(c) != std::string_view::npos) {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 15];
    } else {
      encoded += c;
    }
  }
  return encoded;
}

std::string WebSearchAddress(const std::string& search_address, std::string_view query, std::string_view site_filter) {
  std::string text(query);
  text += " site:";
  text += site_filter;
  std::string address = search_address;
  const size_t at = address.find("%s");
  if (at != std::string::npos) address.replace(at, 2, EncodeSearchText(text));
  return address;
}

}  // namespace morvis
