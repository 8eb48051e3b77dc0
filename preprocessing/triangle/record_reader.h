#pragma once
// The text files of the Triangle mesher (.pol/.poly in, .nod/.edg/.ele out)
// read as records: one line each, fields separated by blanks, "#" starting a
// comment to the end of the line, blank and comment-only lines skipped.
#include <string_view>
#include <vector>

namespace morvis {

class RecordReader {
 public:
  explicit RecordReader(std::string_view text) : text_(text) {}

  /// Moves to the next record; false at the end of the text.
  bool Next();

  /// Line number (from 1) of the current record.
  int line() const { return line_; }
  /// The current record's line ends with a line end (LF, or a CR before the
  /// end of the text). Only the text's last line can lack one: a file cut
  /// inside its last record, whose numbers may read as other numbers.
  bool ended() const { return ended_; }
  size_t size() const { return fields_.size(); }
  std::string_view operator[](size_t i) const { return fields_[i]; }

 private:
  std::string_view text_;
  size_t position_ = 0;
  int line_ = 0;
  bool ended_ = true;
  std::vector<std::string_view> fields_;
};

/// A whole field as a decimal integer (optional sign); false otherwise.
bool ParseIntField(std::string_view field, int& value);

/// A whole field as a finite real in the C notation ("1.5", "-2E+0003");
/// false otherwise (also for infinities and NaNs). Locale-free.
bool ParseRealField(std::string_view field, double& value);

}  // namespace morvis
