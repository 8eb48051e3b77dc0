#pragma once
// MaterialObject: the material base, one file of 1272-byte records, reached
// record by record. It keeps no record in memory and opens and closes the
// file for every operation, so other windows and programs always see the
// current contents. Records never move except by Pack; deleting only marks a
// record, so indexes held by areas stay valid until a pack, whose mapping
// notice tells the dependants the new numbers.
//
// Every file operation does nothing while the base is not Opened. A failing
// one shows a box captioned "MORVIS material", has no effect (a read leaves
// the record unchanged) and returns false; LastError() keeps its text.
//
// A write never changes the file in place: the whole new base goes beside it
// and then takes its place in one rename (platform/file_replace.h), so a full
// disk or a file-size limit leaves the base byte for byte as it was, and a
// base that cannot be written (write-protected) is not replaced either.
//
// Two programs may share one base. Every operation holds the file's lock
// while it works (shared to read, exclusive to write), and an append counts
// the records under it. A sequence that must not be interleaved (find a
// record, then change or append one) runs while a MaterialBaseLock holds
// the exclusive lock throughout; its write comes last, because the file it
// writes is a new one, which the lock taken on the old one does not cover
// (another program waiting for the lock then takes it on the new file).
//
// The base stores names in Windows-1251: a record whose name holds a
// character the code page lacks is not written. Opening a base that holds
// two live records of one name (MaterialNameKey) says so; lookups take the
// first (material_lookup.h).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kernel/lists/notices/link_container.h"
#include "kernel/lists/records/material_record.h"

namespace morvis {

class RecordFile;

/// A live material as the editor and the menus list it.
struct MaterialListEntry {
  std::string Name;
  int Index = 0;  // record number in the base
  friend bool operator==(const MaterialListEntry&, const MaterialListEntry&) = default;
};

class MaterialObject {
 public:
  /// Opens the base, creating an empty file when none exists (the name is
  /// matched without regard to case). When the file can be neither opened nor
  /// created, or does not hold whole records, Opened() stays false and a box
  /// says why.
  explicit MaterialObject(std::filesystem::path file_name);
  virtual ~MaterialObject();
  MaterialObject(const MaterialObject&) = delete;
  MaterialObject& operator=(const MaterialObject&) = delete;

  const std::filesystem::path& FileName() const { return file_name_; }
  bool Opened() const { return opened_; }
  /// Text of the last failure box, empty when none yet.
  const std::string& LastError() const { return last_error_; }

  /// Number of records in the file (0 when not Opened or unreadable).
  int RecordCount();
  int CurrentIndex() const { return opened_ ? current_ : 0; }
  /// An i outside 0..RecordCount-1 raises the internal error "Material index=<i>".
  void SetCurrentIndex(int i);
  void GoLast() { SetCurrentIndex(RecordCount() - 1); }

  /// Record CurrentIndex, normalised.
  bool ReadCurrent(MaterialRecord& record);
  /// Writes a normalised copy of the record at CurrentIndex.
  bool WriteCurrent(const MaterialRecord& record);
  /// Appends a default record; CurrentIndex stays and no notice is sent.
  bool AppendEmpty();
  /// Appends a normalised copy of `record` after the records counted under
  /// the lock: its index, or -1 (CurrentIndex stays, no notice).
  int AppendRecord(const MaterialRecord& record);
  /// Marks record CurrentIndex deleted and notifies (CurrentIndex → -1).
  bool DeleteCurrent();
  /// The live records' names with their record numbers, in file order.
  /// A record that cannot be decoded is reported once and left out.
  std::vector<MaterialListEntry> GetNames();
  /// Puts the base back as `records` (as ReadAllStored gave them) in one
  /// write under one lock: records that differ are written back, records
  /// past them still live are marked deleted (and notified). False when the
  /// base cannot be read or written; `changed` says whether it was.
  bool PutBackRecords(const std::vector<MaterialRecord>& records, bool& changed);
  /// Removes the deleted records and broadcasts the whole old → new mapping
  /// once (identity when nothing was deleted).
  bool Pack();

  /// Every record as stored, deleted ones included, not normalised; nothing
  /// when the file or one of its records cannot be read.
  std::optional<std::vector<MaterialRecord>> ReadAllStored();
  /// GetNames, but nothing when the file cannot be read at all (a damaged
  /// record is still reported and left out).
  std::optional<std::vector<MaterialListEntry>> ReadNames();


  /// The dependants' subscription point ("БД материалов").
  TLinkContainer& Links() { return links_; }

  /// Notices, as kind-0 mappings (NotifyChanged: kind 1, no mapping).
  virtual void NotifyDeleted(int index);
  virtual void NotifyAdded(int index);
  virtual void NotifyCleared();
  virtual void NotifyChanged();

 private:
  enum class Access { kRead, kUpdate };
  friend class MaterialBaseLock;
  // The lock on the file (flock on its own descriptor, so that the file's
  // other openings and closings within an operation leave it alone); a lock
  // already held by this object covers the operations inside it.
  bool AcquireLock(bool exclusive);
  void ReleaseLock();
  // The whole file, every record, as it lies, read under the lock (the
  // exclusive one for kUpdate); nothing, the box shown, on failure.
  std::optional<std::vector<std::uint8_t>> ReadAllBytes(Access access);
  void ReportDuplicateNames();
  // Opens the file for one operation; on failure shows the box and returns
  // false. `records` receives the number of whole records.
  bool OpenFile(RecordFile& file, Access access, std::uintmax_t& records);
  bool Fail(const std::string& text);
  bool WriteRecordAt(int index, const MaterialRecord& record);
  // The base's new contents, written beside it and renamed over it; on
  // failure the box says why and the base is as it was.
  bool ReplaceBase(const std::vector<std::uint8_t>& bytes);

  std::filesystem::path file_name_;
  int current_ = 0;
  bool opened_ = false;
  std::string last_error_;
  TLinkContainer links_;
  int lock_fd_ = -1;
  int lock_depth_ = 0;
};

/// Holds the base's lock while it lives: exclusive for an update, shared to
/// read. Another program's lock makes it wait. locked() is false when the
/// base is not Opened or its file cannot be locked.
class MaterialBaseLock {
 public:
  explicit MaterialBaseLock(MaterialObject& base, bool exclusive = true);
  ~MaterialBaseLock();
  MaterialBaseLock(const MaterialBaseLock&) = delete;
  MaterialBaseLock& operator=(const MaterialBaseLock&) = delete;
  bool locked() const { return locked_; }

 private:
  MaterialObject& base_;
  bool locked_;
};

}  // namespace morvis
