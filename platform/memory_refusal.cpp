/*
 * Writes and reads back the one-line refusal for want of memory. The writer and the finder share
 * kNotEnoughMemoryHead, but the words after it are spelled out in both, so they must be changed
 * together.
 */
#include "platform/memory_refusal.h"

#include <cstdio>

#include "platform/machine_memory.h"

namespace morvis {
namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

}  // namespace

std::string NotEnoughMemoryLine(const MemoryShortage& shortage) {
  return std::string(kNotEnoughMemoryHead) + ": it needs " + std::to_string(WholeMegabytes(shortage.needed)) +
         " MB, the bound is " + std::to_string(WholeMegabytes(shortage.bound)) + " MB.";
}

std::optional<MemoryShortage> FindNotEnoughMemoryLine(const std::string& output) {
  const std::string head = std::string(kNotEnoughMemoryHead) + ": it needs ";
  const size_t at = output.find(head);
  if (at == std::string::npos) return std::nullopt;
  unsigned long long needed = 0, bound = 0;
  // Both figures must convert: a line cut off after the first gives nothing.
  if (std::sscanf(output.c_str() + at + head.size(), "%llu MB, the bound is %llu MB", &needed, &bound) != 2)
    return std::nullopt;
  // Bytes come back as whole MiB: 20480 gives 21474836480.
  return MemoryShortage{needed * kMiB, bound * kMiB};
}

bool SaysNotEnoughMemory(const std::string& output) { return output.find(kNotEnoughMemoryHead) != std::string::npos; }

}  // namespace morvis
