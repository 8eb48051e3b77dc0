#pragma once
// Failures of the solver input writers. The writing sequence of a solve stops
// at the first one and reports its own message.
#include <stdexcept>
#include <string>

namespace morvis {

/// A solver input file was not written; the text names the file ("Error
/// writing DATA19.TXT"). `reason` tells why the document's data was refused
/// (it names the file too); it is empty when the file itself could not be
/// created or written.
class SolverInputFileError : public std::runtime_error {
 public:
  explicit SolverInputFileError(const std::string& text, std::string reason = {})
      : std::runtime_error(text), reason_(std::move(reason)) {}
  /// The file could not be written for want of room: the disk is full or
  /// the file-size limit was reached; `cause` names the file and says which.
  static SolverInputFileError NoRoom(const std::string& text, std::string cause) {
    SolverInputFileError error(text);
    error.no_room_ = std::move(cause);
    return error;
  }
  const std::string& reason() const { return reason_; }
  /// Empty unless the file failed for want of room.
  const std::string& no_room() const { return no_room_; }

 private:
  std::string reason_;
  std::string no_room_;
};

/// Raised while a file's text is made: the document holds something the file
/// cannot carry, or that the solver would misread. The writer turns it into a
/// SolverInputFileError whose reason names the file.
class SolverInputRefusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace morvis
