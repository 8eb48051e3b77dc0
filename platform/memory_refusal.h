#pragma once
// The line a console program of the package prints when it stops for want
// of memory, and morvis's reading of it: the program knows what its
// factorisation needs once it has analysed the system, morvis knows the
// model, and the user is told both.
//
//   Not enough memory for this model: it needs 20480 MB, the bound is 11776 MB.
//
// The figures are whole megabytes (MiB, rounded up). A program that ran out
// without knowing its need (an allocation refused) prints the head alone.
#include <cstdint>
#include <optional>
#include <string>

namespace morvis {

/// The head of the line; its exit code is kExitNotEnoughMemory.
inline constexpr const char* kNotEnoughMemoryHead = "Not enough memory for this model";

/// What the program would need in all and the bound it ran under (bytes).
struct MemoryShortage {
  std::uint64_t needed = 0;
  std::uint64_t bound = 0;
};

/// The line for `shortage` (without a line end).
std::string NotEnoughMemoryLine(const MemoryShortage& shortage);

/// The figures of the first such line in `output`; nothing when there is no
/// line with figures.
std::optional<MemoryShortage> FindNotEnoughMemoryLine(const std::string& output);

/// Whether `output` holds the head at all (with figures or without).
bool SaysNotEnoughMemory(const std::string& output);

}  // namespace morvis
