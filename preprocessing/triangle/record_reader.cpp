/*
 * Cuts a text into records without copying: the fields are views into the caller's text, which
 * must outlive the reader, and each Next replaces those of the record before. The two number
 * parsers take a field whole or refuse it.
 */
#include "preprocessing/triangle/record_reader.h"

#include <charconv>
#include <cmath>

namespace morvis {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// from_chars takes no leading plus, so "+5" becomes "5"; "+-5", "++5" and a lone "+" stay as they
// are and fail there.
std::string_view WithoutPlus(std::string_view field) {
  if (field.size() > 1 && field[0] == '+' && field[1] != '-' && field[1] != '+') field.remove_prefix(1);
  return field;
}

}  // namespace

bool RecordReader::Next() {
  while (position_ < text_.size()) {
    size_t end = text_.find('\n', position_);
    ended_ = end != std::string_view::npos;
    if (end == std::string_view::npos) end = text_.size();
    std::string_view line = text_.substr(position_, end - position_);
    // Tested before the comment is cut off, which would take the CR with it.
    if (!ended_ && !line.empty() && line.back() == '\r') ended_ = true;
    position_ = end + 1;
    ++line_;
    if (const size_t comment = line.find('#'); comment != std::string_view::npos) line = line.substr(0, comment);
    fields_.clear();
    size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && IsBlank(line[i])) ++i;
      const size_t start = i;
      while (i < line.size() && !IsBlank(line[i])) ++i;
      if (i > start) fields_.push_back(line.substr(start, i - start));
    }
    if (!fields_.empty()) return true;
  }
  fields_.clear();
  return false;
}

// The end pointer must reach the end of the field: "1.5" stops at the point and is refused, as are
// an empty field and a number beyond int.
bool ParseIntField(std::string_view field, int& value) {
  field = WithoutPlus(field);
  const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
  return result.ec == std::errc() && result.ptr == field.data() + field.size();
}

bool ParseRealField(std::string_view field, double& value) {
  field = WithoutPlus(field);
  // from_chars would also take "inf" and "nan"; no file of ours holds them.
  for (char c : field)
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-')) return false;
  const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
  return result.ec == std::errc() && result.ptr == field.data() + field.size() && std::isfinite(value);
}

}  // namespace morvis
