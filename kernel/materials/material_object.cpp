#include "kernel/materials/material_object.h"

#include <cstdint>
#include <span>
#include <system_error>
#include <vector>

#include "kernel/global/internal_error.h"
#include "kernel/materials/material_messages.h"
#include "kernel/materials/material_record_codec.h"
#include "kernel/materials/normalize_material_record.h"
#include "kernel/materials/record_file.h"
#include "platform/case_path.h"

namespace morvis {
namespace fs = std::filesystem;

namespace {

// The existing base file, its name matched without regard to case.
std::optional<fs::path> ExistingFile(const fs::path& name) {
  try {
    return FindPathNoCase(name);
  } catch (const std::exception&) {  // two case-variants: which one is meant cannot be told
    return std::nullopt;
  }
}

std::span<const std::uint8_t> RecordAt(const std::vector<std::uint8_t>& bytes, std::size_t i) {
  return std::span<const std::uint8_t>(bytes).subspan(i * kMaterialRecordSize, kMaterialRecordSize);
}

}  // namespace

MaterialObject::MaterialObject(fs::path file_name) : file_name_(std::move(file_name)), links_("БД материалов") {
  const std::optional<fs::path> existing = ExistingFile(file_name_);
  RecordFile file(kMaterialRecordSize);
  if (!existing) {
    try {
      opened_ = file.Open(PathForWrite(file_name_), RecordFile::Mode::kCreate) && file.Close();
    } catch (const std::exception&) {
      opened_ = false;
    }
    if (!opened_) Fail(MaterialFileAccessText(file_name_));
    return;
  }
  // Opened for reading only: a write-protected base can still be read.
  if (!file.Open(*existing, RecordFile::Mode::kRead)) {
    Fail(MaterialFileAccessText(file_name_));
    return;
  }
  // A file of another record length (an old base copied in place, a cut
  // file) would be misread and then overwritten: leave it alone.
  if (file.HasPartialRecord()) {
    Fail(MaterialFileDamagedText(file_name_));
    return;
  }
  opened_ = true;
}

MaterialObject::~MaterialObject() = default;

bool MaterialObject::Fail(const std::string& text) {
  last_error_ = text;
  ShowMaterialError(text);
  return false;
}

bool MaterialObject::OpenFile(RecordFile& file, Access access, std::uintmax_t& records) {
  const std::optional<fs::path> path = ExistingFile(file_name_);
  if (!path || !file.Open(*path, access == Access::kRead ? RecordFile::Mode::kRead : RecordFile::Mode::kUpdate))
    return Fail(MaterialFileAccessText(file_name_));
  const auto size = file.ByteSize();
  if (!size) return Fail(MaterialFileAccessText(file_name_));
  if (*size % kMaterialRecordSize != 0) return Fail(MaterialFileDamagedText(file_name_));
  records = *size / kMaterialRecordSize;
  return true;
}

int MaterialObject::RecordCount() {
  if (!opened_) return 0;
  RecordFile file(kMaterialRecordSize);
  std::uintmax_t records = 0;
  if (!OpenFile(file, Access::kRead, records)) return 0;
  return static_cast<int>(records);
}

void MaterialObject::SetCurrentIndex(int i) {
  if (!opened_) return;
  if (i < 0 || i >= RecordCount()) MORVIS_INDEX_ERROR("Material", i);
  current_ = i;
}

bool MaterialObject::ReadCurrent(MaterialRecord& record) {
  if (!opened_) return false;
  RecordFile file(kMaterialRecordSize);
  std::uintmax_t records = 0;
  if (!OpenFile(file, Access::kRead, records)) return false;
  MaterialRecordBytes bytes{};
  if (static_cast<std::uintmax_t>(current_) >= records || !file.Read(static_cast<std::uintmax_t>(current_), bytes))
    return Fail(MaterialFileAccessText(file_name_));
  MaterialRecord read;
  try {
    read = DecodeMaterialRecord(bytes);
  } catch (const MaterialRecordError&) {
    return Fail(MaterialRecordDamagedText(file_name_, current_));
  }
  NormalizeMaterialRecord(read);
  record = std::move(read);
  return true;
}

bool MaterialObject::WriteRecordAt(int index, const MaterialRecord& record) {
  RecordFile file(kMaterialRecordSize);
  std::uintmax_t records = 0;
  if (!OpenFile(file, Access::kUpdate, records)) return false;
  // index == records appends; anything further would leave a hole.
  if (index < 0 || static_cast<std::uintmax_t>(index) > records) return Fail(MaterialFileAccessText(file_name_));
  const MaterialRecordBytes bytes = EncodeMaterialRecord(record);
  const bool written = file.Write(static_cast<std::uintmax_t>(index), bytes);
  if (!file.Close() || !written) return Fail(MaterialFileAccessText(file_name_));
  return true;
}

bool MaterialObject::WriteCurrent(const MaterialRecord& record) {
  if (!opened_) return false;
  MaterialRecord copy = record;
  NormalizeMaterialRecord(copy);
  return WriteRecordAt(current_, copy);
}

bool MaterialObject::AppendEmpty() {
  if (!opened_) return false;
  return WriteRecordAt(RecordCount(), DefaultMaterialRecord());
}

bool MaterialObject::DeleteCurrent() {
  if (!opened_) return false;
  RecordFile file(kMaterialRecordSize);
  std::uintmax_t records = 0;
  if (!OpenFile(file, Access::kUpdate, records)) return false;
  // Only the mark changes: the rest of the record (even one that cannot be
  // decoded) stays as it is.
  MaterialRecordBytes bytes{};
  const auto index = static_cast<std::uintmax_t>(current_);
  if (index >= records || !file.Read(index, bytes)) return Fail(MaterialFileAccessText(file_name_));
  bytes[0] = 1;
  const bool written = file.Write(index, bytes);
  if (!file.Close() || !written) return Fail(MaterialFileAccessText(file_name_));
  NotifyDeleted(current_);
  return true;
}

std::optional<std::vector<MaterialRecord>> MaterialObject::ReadAllStored() {
  if (!opened_) return std::nullopt;
  RecordFile file(kMaterialRecordSize);
  std::uintmax_t records = 0;
  if (!OpenFile(file, Access::kRead, records)) return std::nullopt;
  std::vector<std::uint8_t> bytes(records * kMaterialRecordSize);
  if (!file.ReadAll(bytes)) {
    Fail(MaterialFileAccessText(file_name_));
    return std::nullopt;
  }
  std::vector<MaterialRecord> result;
  result.reserve(records);
  for (std::size_t i = 0; i < records; ++i) {
    try {
      result.push_back(DecodeMaterialRecord(RecordAt(bytes, i)));
    } catch (const MaterialRecordError&) {
      Fail(MaterialRecordDamagedText(file_name_, static_cast<long long>(i)));
      return std::nullopt;
    }
  }
  return result;
}

std::vector<MaterialListEntry> MaterialObject::GetNames() {
  std::vector<MaterialListEntry> names;
  if (!opened_) return names;
  RecordFile file(kMaterialRecordSize);
  std::uintmax_t records = 0;
  if (!OpenFile(file, Access::kRead, records)) return names;
  std::vector<std::uint8_t> bytes(records * kMaterialRecordSize);
  if (!file.ReadAll(bytes)) {
    Fail(MaterialFileAccessText(file_name_));
    return names;
  }
  std::optional<std::size_t> damaged;
  for (std::size_t i = 0; i < records; ++i) {
    try {
      const MaterialRecord record = DecodeMaterialRecord(RecordAt(bytes, i));
      if (record.Deleted == 0) names.push_back({record.Name, static_cast<int>(i)});
    } catch (const MaterialRecordError&) {
      if (!damaged) damaged = i;
    }
  }
  if (damaged) Fail(MaterialRecordDamagedText(file_name_, static_cast<long long>(*damaged)));
  return names;
}

bool MaterialObject::Pack() {
  if (!opened_) return false;
  std::optional<fs::path> path;
  std::vector<std::uint8_t> bytes;
  {
    RecordFile file(kMaterialRecordSize);
    std::uintmax_t records = 0;
    // Opened for writing although only read: a base that cannot be written
    // is not replaced either.
    if (!OpenFile(file, Access::kUpdate, records)) return false;
    bytes.resize(records * kMaterialRecordSize);
    if (!file.ReadAll(bytes)) return Fail(MaterialFileAccessText(file_name_));
    path = ExistingFile(file_name_);
  }
  const std::size_t records = bytes.size() / kMaterialRecordSize;

  // Records are moved byte for byte: packing neither normalises nor needs
  // to decode them.
  tMappingList mapping;
  mapping.Reserve(static_cast<int>(records));
  std::vector<std::uint8_t> packed;
  packed.reserve(bytes.size());
  int kept = 0;
  for (std::size_t i = 0; i < records; ++i) {
    const auto record = RecordAt(bytes, i);
    if (record[0] != 0) {
      mapping.Add(static_cast<std::int32_t>(i), -1);
      continue;
    }
    mapping.Add(static_cast<std::int32_t>(i), kept++);
    packed.insert(packed.end(), record.begin(), record.end());
  }

  if (packed.size() != bytes.size()) {
    // The packed base goes to a file beside it that then replaces it, so a
    // failed write leaves the base as it was.
    std::error_code ec;
    const fs::path target = path ? fs::weakly_canonical(*path, ec) : fs::path();
    if (!path || ec) return Fail(MaterialFileAccessText(file_name_));
    fs::path temporary = target;
    temporary += ".pack";
    RecordFile out(kMaterialRecordSize);
    if (!out.Open(temporary, RecordFile::Mode::kCreate)) return Fail(MaterialFileAccessText(file_name_));
    const bool written = out.WriteAll(packed);
    if (!out.Close() || !written) {
      fs::remove(temporary, ec);
      return Fail(MaterialFileAccessText(file_name_));
    }
    const fs::file_status mode = fs::status(target, ec);
    if (!ec) fs::permissions(temporary, mode.permissions(), ec);  // the base keeps its mode
    fs::rename(temporary, target, ec);
    if (ec) {
      fs::remove(temporary, ec);
      return Fail(MaterialFileAccessText(file_name_));
    }
  }
  links_.NotifyMapping(mapping);
  return true;
}

void MaterialObject::NotifyDeleted(int index) {
  tMappingList mapping;
  mapping.Add(index, -1);
  links_.NotifyMapping(mapping);
}

void MaterialObject::NotifyAdded(int index) { links_.NotifyAdded(index); }

void MaterialObject::NotifyCleared() { links_.NotifyCleared(RecordCount()); }

void MaterialObject::NotifyChanged() { links_.NotifyChanged(); }

}  // namespace morvis
