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
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kernel/lists/link_container.h"
#include "kernel/lists/material_record.h"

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
  /// Marks record CurrentIndex deleted and notifies (CurrentIndex → -1).
  bool DeleteCurrent();
  /// The live records' names with their record numbers, in file order.
  /// A record that cannot be decoded is reported once and left out.
  std::vector<MaterialListEntry> GetNames();
  /// Removes the deleted records and broadcasts the whole old → new mapping
  /// once (identity when nothing was deleted).
  bool Pack();

  /// Every record as stored, deleted ones included, not normalised; nothing
  /// when the file or one of its records cannot be read.
  std::optional<std::vector<MaterialRecord>> ReadAllStored();

  /// The dependants' subscription point ("БД материалов").
  TLinkContainer& Links() { return links_; }

  /// Notices, as kind-0 mappings (NotifyChanged: kind 1, no mapping).
  virtual void NotifyDeleted(int index);
  virtual void NotifyAdded(int index);
  virtual void NotifyCleared();
  virtual void NotifyChanged();

 private:
  enum class Access { kRead, kUpdate };
  // Opens the file for one operation; on failure shows the box and returns
  // false. `records` receives the number of whole records.
  bool OpenFile(RecordFile& file, Access access, std::uintmax_t& records);
  bool Fail(const std::string& text);
  bool WriteRecordAt(int index, const MaterialRecord& record);

  std::filesystem::path file_name_;
  int current_ = 0;
  bool opened_ = false;
  std::string last_error_;
  TLinkContainer links_;
};

}  // namespace morvis
