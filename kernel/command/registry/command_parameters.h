#pragma once
// Parameters of a command: in a declaration the names and defaults, in a
// parsed call the bound values. Names are kept trimmed and upper-cased, as
// every call line is, so lookups compare exactly.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace morvis {

/// A parameter name that the list lacks ("Parameter %s not found ").
class EParListException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct tCommandParameter {
  std::string Name;
  std::string Default;  // used in declarations
  std::string Value;    // used in parsed calls
};

class tCommandParametersList {
 public:
  /// 1: ParamByName raises for a missing name; 0: it returns nullptr.
  std::uint8_t Strict = 1;

  /// Appends a declared parameter; name and default are trimmed and
  /// upper-cased (ASCII letters only).
  void Add(std::string_view name, std::string_view default_value);
  /// Appends a parameter exactly as given (a bound value of a call).
  void Append(tCommandParameter parameter);

  /// Parameter i (0-based); an index error outside the list.
  tCommandParameter& GetItem(size_t i);
  const tCommandParameter& GetItem(size_t i) const;
  size_t Count() const { return items_.size(); }

  /// The last parameter whose name equals the trimmed, upper-cased `name`.
  /// Missing: EParListException "Parameter <name> not found " when Strict is
  /// 1, else nullptr.
  tCommandParameter* ParamByName(std::string_view name);
  /// Index of that parameter, or -1.
  long IndexOf(std::string_view name) const;

  /// Value of the named parameter; raises like ParamByName whatever Strict is.
  const std::string& Value(std::string_view name);

 private:
  std::vector<tCommandParameter> items_;
};

}  // namespace morvis
