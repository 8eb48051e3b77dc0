/*
 * Keeps materials as fixed-length records in one file and tells linked objects when records go or
 * move. The file is not held open for reading between calls: an operation takes a
 * MaterialBaseLock, opens the file, checks its length and works on the bytes. Changes read the
 * whole file, alter the copy in memory and hand it to ReplaceBase under one exclusive lock.
 * Deleting only marks a record, so numbers hold until Pack drops the marked ones and sends the
 * old-to-new mapping. Failures pass through Fail, which stores and shows the text.
 */
#include "kernel/materials/material_object.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>
#include <span>
#include <system_error>
#include <vector>

#include "kernel/global/internal_error.h"
#include "kernel/materials/material_messages.h"
#include "kernel/materials/material_record_codec.h"
#include "kernel/materials/material_rules.h"
#include "kernel/materials/normalize_material_record.h"
#include "kernel/materials/record_file.h"
#include "kernel/services/user_services.h"
#include "platform/case_path.h"
#include "platform/cp1251.h"
#include "platform/file_replace.h"
#include "platform/format_text.h"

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

// The caller keeps i below bytes.size() / kMaterialRecordSize, as subspan does not check it. The
// result points into bytes and must not outlive it.
std::span<const std::uint8_t> RecordAt(const std::vector<std::uint8_t>& bytes, std::size_t i) {
  return std::span<const std::uint8_t>(bytes).subspan(i * kMaterialRecordSize, kMaterialRecordSize);
}

// Makes the file when it is missing; a file another program made meanwhile
// is kept as it is.
bool CreateIfMissing(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  return fd >= 0 && ::close(fd) == 0;
}

}  // namespace

// A lock that cannot be had does not throw, so callers must ask locked() before they touch the
// file. For a base that is not open no attempt is made.
MaterialBaseLock::MaterialBaseLock(MaterialObject& base, bool exclusive)
    : base_(base), locked_(base.opened_ && base.AcquireLock(exclusive)) {}

// Releases only what this object took; otherwise a failed inner lock would lower the depth of an
// outer one still in use.
MaterialBaseLock::~MaterialBaseLock() {
  if (locked_) base_.ReleaseLock();
}

bool MaterialObject::AcquireLock(bool exclusive) {
  // A nested lock joins the one already held, since a second flock through another descriptor
  // could wait for ever on this program's own lock. The exclusive argument is not looked at here,
  // so an operation that will write must take the exclusive lock at its outermost level.
  // AppendRecord, for example, reaches depth 3 through WriteRecordAt and ReadAllBytes.
  if (lock_depth_ > 0) {
    ++lock_depth_;
    return true;
  }
  // Every write replaces the file: a lock taken on the file it replaced
  // protects nothing, so the lock is taken again until it is on the file of
  // the name. No bound on the tries: another program writing many times in a
  // row can win each one, and this one goes on when that one stops, rather
  // than failing a change that only had to wait.
  for (;;) {
    const std::optional<fs::path> path = ExistingFile(file_name_);
    if (!path) return false;
    const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int locked = 0;
    // A signal that interrupts the wait is no failure; the wait starts again.
    do {
      locked = ::flock(fd, exclusive ? LOCK_EX : LOCK_SH);
    } while (locked != 0 && errno == EINTR);
    // A file system that keeps no locks leaves the base as usable as it was
    // without them, rather than not at all.
    if (locked != 0 && (errno == ENOLCK || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL)) locked = 0;
    struct stat held {}, named {};
    const bool known = locked == 0 && ::fstat(fd, &held) == 0 && ::stat(path->c_str(), &named) == 0;
    // Device and inode tell whether the name still leads to the locked file. If another program
    // puts file B in place of A while this one waits on A, the two differ, A is closed and the
    // next turn locks B.
    if (known && held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
      lock_fd_ = fd;
      lock_depth_ = 1;
      return true;
    }
    ::close(fd);
    // Only a replaced file is worth another turn. A failed flock or stat ends the attempt, or the
    // loop might never finish.
    if (!known) return false;
  }
}

void MaterialObject::ReleaseLock() {
  // Inner releases only count down; the outermost one unlocks and closes. A call at depth 0 does
  // nothing.
  if (lock_depth_ == 0 || --lock_depth_ > 0) return;
  ::flock(lock_fd_, LOCK_UN);
  ::close(lock_fd_);
  lock_fd_ = -1;
}

MaterialObject::MaterialObject(fs::path file_name) : file_name_(std::move(file_name)), links_("БД материалов") {
  // Failures from here on are shown and leave the object unopened instead of being thrown, so the
  // owner still has an object to ask.
  const std::optional<fs::path> existing = ExistingFile(file_name_);
  RecordFile file(kMaterialRecordSize);
  if (!existing) {
    // Two case-variants of the name also lead here, because ExistingFile returns nothing for them.
    // An exception on the way becomes the same access error.
    try {
      opened_ = CreateIfMissing(PathForWrite(file_name_));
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
  file.Close();
  // Must be set before the duplicate check, which reads through ReadAllBytes and a
  // MaterialBaseLock; both refuse a base that is not open.
  opened_ = true;
  ReportDuplicateNames();
}

MaterialObject::~MaterialObject() {
  while (lock_depth_ > 0) ReleaseLock();
}

// Lookups take the first of two live records of one name; the user is told
// that the base holds such twins, which an edit elsewhere may have made.
void MaterialObject::ReportDuplicateNames() {
  const std::optional<std::vector<MaterialListEntry>> names = ReadNames();
  if (!names) return;
  // The lists point into *names, which therefore must not change while they are in use.
  std::map<std::string, std::vector<const MaterialListEntry*>> by_key;
  for (const MaterialListEntry& entry : *names) by_key[MaterialNameKey(entry.Name)].push_back(&entry);
  std::string list;
  for (const MaterialListEntry& entry : *names) {
    const auto& same = by_key[MaterialNameKey(entry.Name)];
    // Each group is printed once, at its first record. If records 0 and 4 share a name, entry 0
    // prints "1, 5" and entry 4 is passed over because it is not the front of its group.
    if (same.size() < 2 || same.front() != &entry) continue;
    std::string records;
    for (const MaterialListEntry* twin : same) records += (records.empty() ? "" : ", ") + std::to_string(twin->Index + 1);
    list += FormatText("\n\"%s\" (записи %s)", {entry.Name, records});
  }
  if (list.empty()) return;
  Services().MessageBox(FormatText("В базе материалов есть записи с одинаковыми именами:%s\n"
                                   "Используется первая запись каждого имени.\n%s",
                                   {list, file_name_.string()}),
                        kMaterialCaption, MessageButtons::Ok, MessageKind::Warning);
}

// Returns false so that bool operations can end with "return Fail(...)"; those with another result
// type call it and then return their own failure value.
bool MaterialObject::Fail(const std::string& text) {
  last_error_ = text;
  ShowMaterialError(text);
  return false;
}

// Takes no lock itself, so the caller must hold one. The length is checked at each opening because
// another program may have replaced the file since the constructor looked. An empty file passes
// with 0 records; `records` is set only on success.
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

// Counts deleted records too, and asks the file each time because other programs may append to it.
// A failure also gives 0, so the result alone does not tell an empty base from an unreadable one.
int MaterialObject::RecordCount() {
  if (!opened_) return 0;
  MaterialBaseLock lock(*this, false);
  if (!lock.locked()) {
    Fail(MaterialFileAccessText(file_name_));
    return 0;
  }
  RecordFile file(kMaterialRecordSize);
  std::uintmax_t records = 0;
  if (!OpenFile(file, Access::kRead, records)) return 0;
  return static_cast<int>(records);
}

void MaterialObject::SetCurrentIndex(int i) {
  if (!opened_) return;
  // The range is that of the file at this moment. A deleted record passes, since its place still
  // counts.
  if (i < 0 || i >= RecordCount()) MORVIS_INDEX_ERROR("Material", i);
  current_ = i;
}

bool MaterialObject::ReadCurrent(MaterialRecord& record) {
  if (!opened_) return false;
  MaterialBaseLock lock(*this, false);
  if (!lock.locked()) return Fail(MaterialFileAccessText(file_name_));
  RecordFile file(kMaterialRecordSize);
  std::uintmax_t records = 0;
  if (!OpenFile(file, Access::kRead, records)) return false;
  MaterialRecordBytes bytes{};
  // current_ was checked when it was set, but another program may have packed the base since then.
  if (static_cast<std::uintmax_t>(current_) >= records || !file.Read(static_cast<std::uintmax_t>(current_), bytes))
    return Fail(MaterialFileAccessText(file_name_));
  // Decoded into a local first, so the caller's record keeps its old contents on every failure
  // path.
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

// The caller holds the exclusive lock and has built the complete new contents. After the
// replacement that lock is on the old file and no longer keeps others off the new one, so this has
// to be the last file step under it.
bool MaterialObject::ReplaceBase(const std::vector<std::uint8_t>& bytes) {
  const std::optional<fs::path> path = ExistingFile(file_name_);
  if (!path) return Fail(MaterialFileAccessText(file_name_));
  const std::string_view contents(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const FileReplaceOutcome outcome = ReplaceFileContents(*path, contents);
  if (!outcome) return Fail(MaterialFileWriteText(file_name_, outcome.reason, IsNoRoomFailure(outcome)));
  return true;
}

bool MaterialObject::WriteRecordAt(int index, const MaterialRecord& record) {
  // A name that would lose characters is refused, not stored altered, since areas find their
  // material by name. Checking before the lock means a refused name waits for nobody.
  size_t lost = 0;
  Utf8ToCp1251(record.Name, &lost);
  if (lost != 0) return Fail(MaterialNameCodePageText(record.Name));
  MaterialBaseLock lock(*this, true);
  if (!lock.locked()) return Fail(MaterialFileAccessText(file_name_));
  std::optional<std::vector<std::uint8_t>> bytes = ReadAllBytes(Access::kUpdate);
  if (!bytes) return false;
  const std::size_t records = bytes->size() / kMaterialRecordSize;
  // index == records appends; anything further would leave a hole.
  if (index < 0 || static_cast<std::size_t>(index) > records) return Fail(MaterialFileAccessText(file_name_));
  const MaterialRecordBytes encoded = EncodeMaterialRecord(record);
  // With 3 records, index 2 overwrites the last one, index 3 lengthens the base to 4, and index 4
  // has been refused above.
  if (static_cast<std::size_t>(index) == records) bytes->resize(bytes->size() + kMaterialRecordSize);
  std::copy(encoded.begin(), encoded.end(), bytes->begin() + static_cast<std::ptrdiff_t>(index * kMaterialRecordSize));
  return ReplaceBase(*bytes);
}

bool MaterialObject::WriteCurrent(const MaterialRecord& record) {
  if (!opened_) return false;
  // WriteRecordAt encodes what it is given, so normalising happens here, on a copy that leaves the
  // caller's record alone.
  MaterialRecord copy = record;
  NormalizeMaterialRecord(copy);
  return WriteRecordAt(current_, copy);
}

bool MaterialObject::AppendEmpty() { return AppendRecord(DefaultMaterialRecord()) >= 0; }

// Returns the new record's number, or -1. It neither makes that record current nor sends a notice;
// both are left to the caller.
int MaterialObject::AppendRecord(const MaterialRecord& record) {
  if (!opened_) return -1;
  // Counted and written under one lock: another program's append cannot
  // take the same place.
  MaterialBaseLock lock(*this, true);
  if (!lock.locked()) {
    Fail(MaterialFileAccessText(file_name_));
    return -1;
  }
  std::uintmax_t records = 0;
  {
    // The block ends the reader's life before WriteRecordAt replaces the file.
    RecordFile file(kMaterialRecordSize);
    if (!OpenFile(file, Access::kRead, records)) return -1;
  }
  MaterialRecord copy = record;
  NormalizeMaterialRecord(copy);
  const int index = static_cast<int>(records);
  return WriteRecordAt(index, copy) ? index : -1;
}

bool MaterialObject::DeleteCurrent() {
  if (!opened_) return false;
  MaterialBaseLock lock(*this, true);
  if (!lock.locked()) return Fail(MaterialFileAccessText(file_name_));
  std::optional<std::vector<std::uint8_t>> bytes = ReadAllBytes(Access::kUpdate);
  if (!bytes) return false;
  // Only the mark changes: the rest of the record (even one that cannot be
  // decoded) stays as it is.
  const auto index = static_cast<std::size_t>(current_);
  // Checked again for the same reason as in ReadCurrent: the file may have become shorter since
  // current_ was set.
  if (index >= bytes->size() / kMaterialRecordSize) return Fail(MaterialFileAccessText(file_name_));
  (*bytes)[index * kMaterialRecordSize] = 1;
  if (!ReplaceBase(*bytes)) return false;
  // Sent only after the new file is in place, so that no dependant drops a record that is still
  // there.
  NotifyDeleted(current_);
  return true;
}

// Makes the base agree with `records` position by position: differing records are rewritten,
// missing ones appended, and live records past the end marked deleted, not cut off. With 2 records
// given and 4 stored, record 2 is marked, record 3 is skipped if already deleted, and the file
// keeps its 4 places. `changed` can be relied on only when the result is true.
bool MaterialObject::PutBackRecords(const std::vector<MaterialRecord>& records, bool& changed) {
  changed = false;
  if (!opened_) return false;
  MaterialBaseLock lock(*this, true);
  if (!lock.locked()) return Fail(MaterialFileAccessText(file_name_));
  // One record that cannot be decoded stops everything before any change. This read and the next
  // share the lock, so positions in `now` and `bytes` match.
  const std::optional<std::vector<MaterialRecord>> now = ReadAllStored();
  if (!now) return false;
  std::optional<std::vector<std::uint8_t>> bytes = ReadAllBytes(Access::kUpdate);
  if (!bytes) return false;
  for (std::size_t i = 0; i < records.size(); ++i) {
    // An equal record keeps its stored bytes exactly, without being normalised or encoded again.
    if (i < now->size() && (*now)[i] == records[i]) continue;
    size_t lost = 0;
    Utf8ToCp1251(records[i].Name, &lost);
    if (lost != 0) return Fail(MaterialNameCodePageText(records[i].Name));
    MaterialRecord copy = records[i];
    NormalizeMaterialRecord(copy);
    const MaterialRecordBytes encoded = EncodeMaterialRecord(copy);
    // Positions past the stored end are never skipped above, so the file grows one record at a
    // time and no gap is left.
    if (bytes->size() < (i + 1) * kMaterialRecordSize) bytes->resize((i + 1) * kMaterialRecordSize);
    std::copy(encoded.begin(), encoded.end(), bytes->begin() + static_cast<std::ptrdiff_t>(i * kMaterialRecordSize));
    changed = true;
  }
  // Only the mark changes, as DeleteCurrent's.
  std::vector<int> deleted;
  for (std::size_t i = records.size(); i < now->size(); ++i) {
    // A record already marked gets no second notice.
    if ((*now)[i].Deleted != 0) continue;
    (*bytes)[i * kMaterialRecordSize] = 1;
    deleted.push_back(static_cast<int>(i));
  }
  // When nothing differs the file is not replaced and nobody is notified.
  if (!changed && deleted.empty()) return true;
  changed = true;
  if (!ReplaceBase(*bytes)) return false;
  // Marking moves no record, so each notice stands by itself and their order does not matter.
  for (int index : deleted) NotifyDeleted(index);
  return true;
}

// An update read takes the exclusive lock and opens the file for writing, so a write-protected
// base fails before any change is prepared. An empty base gives an empty vector; nullopt means
// that reading failed.
std::optional<std::vector<std::uint8_t>> MaterialObject::ReadAllBytes(Access access) {
  if (!opened_) return std::nullopt;
  MaterialBaseLock lock(*this, access == Access::kUpdate);
  if (!lock.locked()) {
    Fail(MaterialFileAccessText(file_name_));
    return std::nullopt;
  }
  RecordFile file(kMaterialRecordSize);
  std::uintmax_t records = 0;
  if (!OpenFile(file, access, records)) return std::nullopt;
  std::vector<std::uint8_t> bytes(records * kMaterialRecordSize);
  if (!file.ReadAll(bytes)) {
    Fail(MaterialFileAccessText(file_name_));
    return std::nullopt;
  }
  return bytes;
}

// Fails as a whole on the first damaged record, because PutBackRecords compares by position and
// needs each one. ReadNames, by contrast, passes over damaged records.
std::optional<std::vector<MaterialRecord>> MaterialObject::ReadAllStored() {
  const std::optional<std::vector<std::uint8_t>> bytes = ReadAllBytes(Access::kRead);
  if (!bytes) return std::nullopt;
  const std::size_t records = bytes->size() / kMaterialRecordSize;
  std::vector<MaterialRecord> result;
  result.reserve(records);
  for (std::size_t i = 0; i < records; ++i) {
    try {
      result.push_back(DecodeMaterialRecord(RecordAt(*bytes, i)));
    } catch (const MaterialRecordError&) {
      Fail(MaterialRecordDamagedText(file_name_, static_cast<long long>(i)));
      return std::nullopt;
    }
  }
  return result;
}

// An unreadable base looks like an empty one here. Callers that must tell them apart use
// ReadNames, as MatchAreaMaterials does.
std::vector<MaterialListEntry> MaterialObject::GetNames() { return ReadNames().value_or(std::vector<MaterialListEntry>{}); }

std::optional<std::vector<MaterialListEntry>> MaterialObject::ReadNames() {
  const std::optional<std::vector<std::uint8_t>> bytes = ReadAllBytes(Access::kRead);
  if (!bytes) return std::nullopt;
  const std::size_t records = bytes->size() / kMaterialRecordSize;
  std::vector<MaterialListEntry> names;
  std::optional<std::size_t> damaged;
  for (std::size_t i = 0; i < records; ++i) {
    try {
      const MaterialRecord record = DecodeMaterialRecord(RecordAt(*bytes, i));
      // The index is the place in the file, not in this list: live, deleted, live gives indexes 0
      // and 2.
      if (record.Deleted == 0) names.push_back({record.Name, static_cast<int>(i)});
    } catch (const MaterialRecordError&) {
      if (!damaged) damaged = i;
    }
  }
  // Reported once, for the first damaged record, so a badly damaged base does not show a box per
  // record; the readable names are still returned.
  if (damaged) Fail(MaterialRecordDamagedText(file_name_, static_cast<long long>(*damaged)));
  return names;
}

bool MaterialObject::Pack() {
  if (!opened_) return false;
  MaterialBaseLock lock(*this, true);
  if (!lock.locked()) return Fail(MaterialFileAccessText(file_name_));
  // Opened for writing although only read: a base that cannot be written
  // is not replaced either.
  const std::optional<std::vector<std::uint8_t>> read = ReadAllBytes(Access::kUpdate);
  if (!read) return false;
  const std::vector<std::uint8_t>& bytes = *read;
  const std::size_t records = bytes.size() / kMaterialRecordSize;

  // Records are moved byte for byte: packing neither normalises nor needs
  // to decode them.
  tMappingList mapping;
  mapping.Reserve(static_cast<int>(records));
  std::vector<std::uint8_t> packed;
  packed.reserve(bytes.size());
  int kept = 0;
  // Live, deleted, live gives the pairs 0 to 0, 1 to -1 and 2 to 1, and two records in `packed`.
  // The mapping covers each old number, including those that stay.
  for (std::size_t i = 0; i < records; ++i) {
    const auto record = RecordAt(bytes, i);
    if (record[0] != 0) {
      mapping.Add(static_cast<std::int32_t>(i), -1);
      continue;
    }
    mapping.Add(static_cast<std::int32_t>(i), kept++);
    packed.insert(packed.end(), record.begin(), record.end());
  }

  // Equal sizes mean that nothing was marked, so the file is left alone; the mapping still goes
  // out, with each number leading to itself.
  if (packed.size() != bytes.size() && !ReplaceBase(packed)) return false;
  links_.NotifyMapping(mapping);
  return true;
}

// One pair is enough, since marking a record renumbers no other.
void MaterialObject::NotifyDeleted(int index) {
  tMappingList mapping;
  mapping.Add(index, -1);
  links_.NotifyMapping(mapping);
}

// AppendRecord does not call this, so whoever appends sends the notice when dependants should hear
// of the new record.
void MaterialObject::NotifyAdded(int index) { links_.NotifyAdded(index); }

// The count is read from the file at the time of the call and includes deleted records.
void MaterialObject::NotifyCleared() { links_.NotifyCleared(RecordCount()); }

void MaterialObject::NotifyChanged() { links_.NotifyChanged(); }

}  // namespace morvis
