#pragma once
// A file of fixed-length records without header (record i at byte
// i·record_size), opened for one operation and closed again. Every call
// reports failure by its result; nothing throws.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>

namespace morvis {

class RecordFile {
 public:
  enum class Mode {
    kRead,    // existing file, read only
    kUpdate,  // existing file, read and write in place
    kCreate,  // new empty file (an existing one is emptied)
  };

  explicit RecordFile(std::size_t record_size) : record_size_(record_size) {}
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  /// Opens `path` (already resolved by the caller). False when it cannot.
  bool Open(const std::filesystem::path& path, Mode mode);

  /// Size of the open file in bytes; nothing on failure.
  std::optional<std::uintmax_t> ByteSize();
  /// Whole records in the file.
  std::optional<std::uintmax_t> WholeRecords();
  /// True when a partial record trails the whole ones.
  bool HasPartialRecord();

  /// Record `index` into `out` (record_size bytes). False when it cannot be
  /// read in full.
  bool Read(std::uintmax_t index, std::span<std::uint8_t> out);
  /// Writes `data` (record_size bytes) as record `index`; index = count appends.
  bool Write(std::uintmax_t index, std::span<const std::uint8_t> data);
  /// Reads `out.size()` bytes from the start.
  bool ReadAll(std::span<std::uint8_t> out);
  /// Writes `data` at the start.
  bool WriteAll(std::span<const std::uint8_t> data);

  /// Flushes and closes; false when a write could not be completed.
  bool Close();

  std::size_t record_size() const { return record_size_; }

 private:
  std::size_t record_size_;
  std::fstream stream_;
};

}  // namespace morvis
