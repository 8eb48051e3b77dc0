/*
 * Both directions work from one set of offsets and keep no state between calls. The encoder fills
 * fields into a zeroed array, while the decoder checks the buffer size and the name length before
 * it builds a record. A new field needs a line in each function and an offset range that no other
 * field touches.
 */
#include "kernel/materials/material_record_codec.h"

#include <algorithm>

#include "kernel/materials/little_endian.h"
#include "platform/cp1251.h"

namespace morvis {
namespace le = little_endian;
namespace off = material_offset;

namespace {

// The matrix type fixes how much is written: a 6×3 matrix takes 18 doubles, 144 bytes, and its
// entry (1, 2) starts at byte 8·(1·3 + 2) = 40.
template <std::size_t Rows, std::size_t Cols>
void PutMatrix(std::uint8_t* at, const std::array<std::array<double, Cols>, Rows>& m) {
  for (std::size_t r = 0; r < Rows; ++r)
    for (std::size_t c = 0; c < Cols; ++c) le::PutDouble(at + 8 * (r * Cols + c), m[r][c]);
}

template <std::size_t Rows, std::size_t Cols>
void GetMatrix(const std::uint8_t* at, std::array<std::array<double, Cols>, Rows>& m) {
  for (std::size_t r = 0; r < Rows; ++r)
    for (std::size_t c = 0; c < Cols; ++c) m[r][c] = le::GetDouble(at + 8 * (r * Cols + c));
}

std::string NameBytes(const std::string& utf8) {
  std::string bytes = Utf8ToCp1251(utf8);
  // Cutting after the conversion, where a character is one byte, cannot split a character as a cut
  // in UTF-8 could.
  if (bytes.size() > kMaterialNameLimit) bytes.resize(kMaterialNameLimit);
  return bytes;
}

}  // namespace

MaterialRecordBytes EncodeMaterialRecord(const MaterialRecord& record) {
  // The zero fill matters: nothing below writes the unused tail of the name or the gaps between
  // fields.
  MaterialRecordBytes bytes{};
  std::uint8_t* p = bytes.data();
  p[off::kDeleted] = record.Deleted;
  const std::string name = NameBytes(record.Name);
  // With at most 200 characters the length fits one byte and the text ends by byte 201, before
  // DENS at 208.
  p[off::kName] = static_cast<std::uint8_t>(name.size());
  std::copy(name.begin(), name.end(), p + off::kName + 1);
  le::PutDouble(p + off::kDENS, record.DENS);
  le::PutI32(p + off::kTYPE, record.TYPE);
  PutMatrix(p + off::kCM, record.CM);
  PutMatrix(p + off::kEM, record.EM);
  PutMatrix(p + off::kEPSM, record.EPSM);
  le::PutDouble(p + off::kV, record.V);
  le::PutDouble(p + off::kALPHA, record.ALPHA);
  le::PutDouble(p + off::kBETA, record.BETA);
  le::PutDouble(p + off::kZETA, record.ZETA);
  le::PutDouble(p + off::kE, record.E);
  le::PutDouble(p + off::kNU, record.NU);
  le::PutDouble(p + off::kVISC, record.VISC);
  le::PutDouble(p + off::kVEL, record.VEL);
  return bytes;
}

MaterialRecord DecodeMaterialRecord(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kMaterialRecordSize)
    throw MaterialRecordError("material record of " + std::to_string(bytes.size()) + " bytes, " +
                              std::to_string(kMaterialRecordSize) + " expected");
  const std::uint8_t* p = bytes.data();
  const std::size_t length = p[off::kName];
  if (length > kMaterialNameLimit)
    throw MaterialRecordError("material name length " + std::to_string(length) + " exceeds " +
                              std::to_string(kMaterialNameLimit));
  MaterialRecord record;
  record.Deleted = p[off::kDeleted];
  // The length byte alone ends the name; no terminating zero is looked for.
  record.Name = Cp1251ToUtf8(std::string_view(reinterpret_cast<const char*>(p + off::kName + 1), length));
  record.DENS = le::GetDouble(p + off::kDENS);
  record.TYPE = le::GetI32(p + off::kTYPE);
  GetMatrix(p + off::kCM, record.CM);
  GetMatrix(p + off::kEM, record.EM);
  GetMatrix(p + off::kEPSM, record.EPSM);
  record.V = le::GetDouble(p + off::kV);
  record.ALPHA = le::GetDouble(p + off::kALPHA);
  record.BETA = le::GetDouble(p + off::kBETA);
  record.ZETA = le::GetDouble(p + off::kZETA);
  record.E = le::GetDouble(p + off::kE);
  record.NU = le::GetDouble(p + off::kNU);
  record.VISC = le::GetDouble(p + off::kVISC);
  record.VEL = le::GetDouble(p + off::kVEL);
  return record;
}

}  // namespace morvis
