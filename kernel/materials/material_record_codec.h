#pragma once
// The file form of one material: a 1272-byte record of Materials.mb, written
// and read field by field at fixed offsets (little-endian, IEEE doubles, the
// name in Windows-1251 behind a length byte), never as a memory image.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "kernel/lists/records/material_record.h"

namespace morvis {

inline constexpr std::size_t kMaterialRecordSize = 1272;
/// Longest name a record holds, in characters (= bytes of Windows-1251).
inline constexpr std::size_t kMaterialNameLimit = 200;

/// Byte offsets of the fields inside a record.
namespace material_offset {
inline constexpr std::size_t kDeleted = 0;
inline constexpr std::size_t kName = 1;  // length byte, then up to 200 characters
inline constexpr std::size_t kDENS = 208;
inline constexpr std::size_t kTYPE = 216;
inline constexpr std::size_t kCM = 224;    // 6×6 by rows
inline constexpr std::size_t kEM = 512;    // 6 rows of 3
inline constexpr std::size_t kEPSM = 656;  // 3×3 by rows
inline constexpr std::size_t kV = 728;
inline constexpr std::size_t kALPHA = 736;
inline constexpr std::size_t kBETA = 744;
inline constexpr std::size_t kZETA = 752;
inline constexpr std::size_t kE = 760;
inline constexpr std::size_t kNU = 768;
inline constexpr std::size_t kVISC = 776;
inline constexpr std::size_t kVEL = 784;
inline constexpr std::size_t kReserved = 792;  // up to the end, zero in our records
}  // namespace material_offset

using MaterialRecordBytes = std::array<std::uint8_t, kMaterialRecordSize>;

/// A record that cannot be decoded: too short, or a name length byte above 200.
class MaterialRecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The record in file form. The name goes to Windows-1251 (characters the
/// code page lacks become '?') and is cut to 200 characters; padding and the
/// reserved bytes are zero.
MaterialRecordBytes EncodeMaterialRecord(const MaterialRecord& record);

/// The record read back from its file form (the first 1272 bytes of `bytes`).
/// Throws MaterialRecordError for a short buffer or a length byte above 200:
/// such a name would run into the padding and the numbers behind it.
MaterialRecord DecodeMaterialRecord(std::span<const std::uint8_t> bytes);

}  // namespace morvis
