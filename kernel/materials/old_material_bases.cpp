/*
 * Turns a file of old fixed-size material records into a file of current ones. The entry points
 * hand Convert a record size together with the function that understands records of that size: one
 * extends the raw bytes, the other decodes the fields into a MaterialRecord and encodes it again.
 * Convert resolves both paths, refuses a target that is the source, gathers the converted records
 * in memory and only then replaces the target. Each false result comes with a message box.
 */
#include "kernel/materials/old_material_bases.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "kernel/materials/extended_real.h"
#include "kernel/materials/little_endian.h"
#include "kernel/materials/material_record_codec.h"
#include "kernel/materials/record_file.h"
#include "kernel/services/user_services.h"
#include "platform/case_path.h"
#include "platform/cp1251.h"
#include "platform/file_replace.h"

namespace morvis {
namespace fs = std::filesystem;

namespace {

// Offsets of a "MORVIS 7.76" record.
namespace old776 {
constexpr std::size_t kName = 0;  // length byte, then up to 255 characters
constexpr std::size_t kDENS = 256;
constexpr std::size_t kCM = 272;    // 6×6 extended by rows
constexpr std::size_t kEM = 632;    // 6 rows of 3 extended
// EM ends at 632 + 18 * 10 = 812, four bytes before this offset, so the offsets cannot be had by
// summing field sizes.
constexpr std::size_t kEPSM = 816;  // 3×3 extended by rows
constexpr std::size_t kE = 912;
constexpr std::size_t kNU = 922;
constexpr std::size_t kTYPE = 932;  // 32-bit integer
}  // namespace old776

using RecordBytes = std::span<const std::uint8_t>;
using Converter = std::function<MaterialRecordBytes(RecordBytes)>;

void ShowBox(const std::string& text, const char* caption) {
  Services().MessageBox(text, caption, MessageButtons::Ok, MessageKind::Error);
}

// The record must hold all of the value's bytes from `offset` on; the last one read, NU, ends at
// 932 of 936.
double Extended(RecordBytes old, std::size_t offset) {
  return ExtendedToDouble(old.subspan(offset).first<kExtendedRealSize>());
}

template <std::size_t Rows, std::size_t Cols>
void ExtendedMatrix(RecordBytes old, std::size_t offset, std::array<std::array<double, Cols>, Rows>& m) {
  // Row-major: the CM entry in row 2, column 3 (r = 1, c = 2) lies at 272 + 10 * (1 * 6 + 2) =
  // 352.
  for (std::size_t r = 0; r < Rows; ++r)
    for (std::size_t c = 0; c < Cols; ++c) m[r][c] = Extended(old, offset + kExtendedRealSize * (r * Cols + c));
}

// The old bytes are copied undecoded; the value-initialised array leaves the fields beyond byte
// 768 zero.
MaterialRecordBytes From779(RecordBytes old) {
  MaterialRecordBytes record{};
  std::copy_n(old.begin(), kMaterialRecordSize779, record.begin());
  return record;
}

MaterialRecordBytes From776(RecordBytes old) {
  MaterialRecord record;  // all zero: V, ALPHA, BETA, ZETA, VISC and VEL stay so
  // The length byte is at most 255, so the name stays inside its field, which ends where DENS
  // begins. The cut is made on CP1251 bytes, one per character, so it cannot split a character as
  // a cut in UTF-8 could.
  const std::size_t length = std::min<std::size_t>(old[old776::kName], kMaterialNameLimit);
  record.Name = Cp1251ToUtf8(std::string_view(reinterpret_cast<const char*>(old.data() + old776::kName + 1), length));
  record.DENS = Extended(old, old776::kDENS);
  ExtendedMatrix(old, old776::kCM, record.CM);
  ExtendedMatrix(old, old776::kEM, record.EM);
  ExtendedMatrix(old, old776::kEPSM, record.EPSM);
  record.E = Extended(old, old776::kE);
  record.NU = Extended(old, old776::kNU);
  record.TYPE = little_endian::GetI32(old.data() + old776::kTYPE);
  return EncodeMaterialRecord(record);
}

// True when the two names lead to one file (also through links or another
// spelling of the same folder).
bool SameFile(const fs::path& source, const fs::path& target) {
  std::error_code ec;
  if (fs::exists(source, ec) && fs::exists(target, ec)) {
    const bool same = fs::equivalent(source, target, ec);
    if (!ec) return same;
  }
  // Reached when either file is absent or the comparison failed; weakly_canonical also accepts a
  // path whose last parts do not exist yet, such as a new target.
  const fs::path a = fs::weakly_canonical(source, ec);
  const fs::path b = fs::weakly_canonical(target, ec);
  return !ec && a == b;
}

// `old_size` must be the record size `convert` expects, since the converters read at fixed
// positions without checking the span's length.
bool Convert(const fs::path& source, const fs::path& target, std::size_t old_size, const Converter& convert) {
  std::optional<fs::path> source_file;
  fs::path target_file;
  try {
    source_file = FindPathNoCase(source);
    target_file = PathForWrite(target);
  } catch (const std::exception&) {
    // two case-variants of a name: which file is meant cannot be told
  }
  // Comes before the source is opened, and needs both paths resolved; an unresolved one is
  // reported by the checks below.
  if (source_file && !target_file.empty() && SameFile(*source_file, target_file)) {
    ShowBox("Требуется указать отличное от оригинала имя файла", "MORVIS material");
    return false;
  }

  RecordFile in(old_size);
  if (!source_file || !in.Open(*source_file, RecordFile::Mode::kRead)) {
    ShowBox("Ошибка доступа к файлу:" + source.string(), "MORVIS Material");
    return false;
  }
  if (target_file.empty()) {
    ShowBox("Ошибка доступа к файлу:" + target.string(), "MORVIS Material");
    return false;
  }

  // The converted base is written whole beside the target and renamed over
  // it: a full disk leaves an existing target (perhaps the program's own
  // base) as it was.
  const std::optional<std::uintmax_t> records = in.WholeRecords();
  // A trailing fragment fails the result but not the work: 2000 bytes of 936-byte records give 2
  // converted records and 128 bytes left over.
  bool ok = records.has_value() && !in.HasPartialRecord();
  std::string converted;
  std::vector<std::uint8_t> old(old_size);
  for (std::uintmax_t i = 0; records && i < *records; ++i) {
    if (!in.Read(i, old)) {
      ok = false;
      break;
    }
    const MaterialRecordBytes record = convert(old);
    converted.append(reinterpret_cast<const char*>(record.data()), record.size());
  }
  in.Close();
  // Runs even when `ok` is false, so the records converted before a failed read still reach the
  // target.
  const FileReplaceOutcome written = ReplaceFileContents(target_file, converted);
  if (written.failure == FileReplaceFailure::kCannotWrite) {
    ShowBox("Ошибка конвертации\n" + written.reason, "MORVIS Material Import");
    return false;
  }
  if (!written) {
    ShowBox("Ошибка доступа к файлу:" + target.string(), "MORVIS Material");
    return false;
  }
  if (!ok) ShowBox("Ошибка конвертации", "MORVIS Material Import");
  return ok;
}

}  // namespace

bool ConvertMaterialBase768(const fs::path& source, const fs::path& target) {
  return Convert(source, target, kMaterialRecordSize779, From779);
}

bool ConvertMaterialBase936(const fs::path& source, const fs::path& target) {
  return Convert(source, target, kMaterialRecordSize776, From776);
}

bool ConvertOldMaterialBase(OldMaterialFormat format, const fs::path& source, const fs::path& target) {
  // Any value other than kMorvis776 takes the 768-byte path.
  return format == OldMaterialFormat::kMorvis776 ? ConvertMaterialBase936(source, target)
                                                 : ConvertMaterialBase768(source, target);
}

}  // namespace morvis
