/*
 * Gives access by index to a file of equal-sized records without a header, over one binary stream.
 * Positions and counts are worked out from the record size alone. The stream's error state
 * outlives a failed call, so the operations on an open file clear it before they seek or flush.
 */
#include "kernel/materials/record_file.h"

namespace morvis {

bool RecordFile::Open(const std::filesystem::path& path, Mode mode) {
  std::ios::openmode flags = std::ios::binary;
  switch (mode) {
    case Mode::kRead: flags |= std::ios::in; break;
    // Opening for both input and output without trunc keeps the contents and fails when the file
    // does not exist.
    case Mode::kUpdate: flags |= std::ios::in | std::ios::out; break;
    case Mode::kCreate: flags |= std::ios::in | std::ios::out | std::ios::trunc; break;
  }
  stream_.open(path, flags);
  return stream_.is_open();
}

std::optional<std::uintmax_t> RecordFile::ByteSize() {
  if (!stream_.is_open()) return std::nullopt;
  stream_.clear();
  stream_.seekg(0, std::ios::end);
  const std::streamoff end = stream_.tellg();
  if (!stream_ || end < 0) return std::nullopt;
  return static_cast<std::uintmax_t>(end);
}

std::optional<std::uintmax_t> RecordFile::WholeRecords() {
  const auto size = ByteSize();
  if (!size) return std::nullopt;
  // Integer division leaves out an incomplete last record, which HasPartialRecord reports.
  return *size / record_size_;
}

bool RecordFile::HasPartialRecord() {
  const auto size = ByteSize();
  return size && *size % record_size_ != 0;
}

bool RecordFile::Read(std::uintmax_t index, std::span<std::uint8_t> out) {
  if (!stream_.is_open() || out.size() < record_size_) return false;
  stream_.clear();
  // Indexes start at 0: with 768-byte records, record 2 begins at byte 1536.
  stream_.seekg(static_cast<std::streamoff>(index * record_size_));
  stream_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(record_size_));
  return static_cast<bool>(stream_) && stream_.gcount() == static_cast<std::streamsize>(record_size_);
}

bool RecordFile::Write(std::uintmax_t index, std::span<const std::uint8_t> data) {
  if (!stream_.is_open() || data.size() < record_size_) return false;
  stream_.clear();
  stream_.seekp(static_cast<std::streamoff>(index * record_size_));
  stream_.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(record_size_));
  // Success here may only mean that the stream has buffered the bytes; a later disk error can
  // first show in Close.
  return static_cast<bool>(stream_);
}

bool RecordFile::ReadAll(std::span<std::uint8_t> out) {
  if (!stream_.is_open()) return false;
  stream_.clear();
  stream_.seekg(0);
  stream_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(stream_) && stream_.gcount() == static_cast<std::streamsize>(out.size());
}

bool RecordFile::WriteAll(std::span<const std::uint8_t> data) {
  if (!stream_.is_open()) return false;
  stream_.clear();
  stream_.seekp(0);
  stream_.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  return static_cast<bool>(stream_);
}

bool RecordFile::Close() {
  if (!stream_.is_open()) return true;
  stream_.clear();
  stream_.flush();
  const bool flushed = static_cast<bool>(stream_);
  stream_.close();
  // Both the flush and the close must succeed; closing a file that is not open counts as success.
  return flushed && !stream_.fail();
}

}  // namespace morvis
