/*
 * Holds this module's one pointer to the host table and carries texts and refusals over the C
 * boundary. TakeOption runs a setter, turns an exception into a refusal, and passes the message to
 * CopyText, which fits it to the caller's buffer.
 */
#include "solving/plugins/kit/plugin_kit.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>

namespace morvis::plugin {
namespace {

// Returns the pointer itself by reference, so SetHost can assign through the same slot Host reads.
const MorvisPluginHost*& HostSlot() {
  static const MorvisPluginHost* host = nullptr;
  return host;
}

}  // namespace

const MorvisPluginHost* Host() { return HostSlot(); }

void SetHost(const MorvisPluginHost* host) {
  // A host table older than ours lacks routines we would call.
  HostSlot() = (host && host->struct_size >= sizeof(MorvisPluginHost)) ? host : nullptr;
}

std::uint32_t CopyText(std::string_view text, char* buffer, std::uint32_t size) {
  if (buffer && size > 0) {
    // Two 2-byte letters (4 bytes) with size 4: n starts at 3, falls inside the second letter,
    // steps back to 2; one letter is copied and 4 returned.
    size_t n = std::min<size_t>(text.size(), size - 1);
    // Never leave half of a UTF-8 sequence at the cut.
    while (n < text.size() && n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
  }
  return static_cast<std::uint32_t>(std::min<size_t>(text.size(), std::numeric_limits<std::uint32_t>::max()));
}

MorvisBool TakeOption(const char* option, char* message, std::uint32_t message_size,
                      const std::function<bool(std::string_view, std::string&)>& set) {
  std::string text;
  bool taken = false;
  try {
    taken = set(option ? option : "", text);
  } catch (const std::exception& e) {
    text = e.what();
    taken = false;
  } catch (...) {
    // Here text keeps whatever the setter wrote before it threw.
    taken = false;
  }
  CopyText(text, message, message_size);
  return taken ? 1 : 0;
}

}  // namespace morvis::plugin
