#pragma once
// The program's internal error: a failed index or consistency check of the
// kernel. It carries the message and the source file and line of the check;
// a command handler that meets it ends with status 2.
#include <stdexcept>
#include <string>
#include <string_view>

namespace morvis {

class InternalError : public std::logic_error {
 public:
  InternalError(const std::string& message, std::string unit, int line);
  const std::string& unit() const { return unit_; }
  int line() const { return line_; }

 private:
  std::string unit_;
  int line_;
};

/// The notice that heads every index-check message.
inline constexpr const char* kInternalErrorNotice = "Internal error: a list index is out of range";

[[noreturn]] void ThrowInternalError(const std::string& message, const char* unit, int line);

/// Index check failure: the notice, a line break and "<List> index=<i>", e.g.
/// "Vertex index=12".
[[noreturn]] void ThrowIndexError(std::string_view list_name, long long index, const char* unit, int line);

}  // namespace morvis

#define MORVIS_CHECK(condition, message) \
  do { if (!(condition)) ::morvis::ThrowInternalError((message), __FILE__, __LINE__); } while (0)

#define MORVIS_INDEX_ERROR(list_name, index) ::morvis::ThrowIndexError((list_name), (index), __FILE__, __LINE__)
