#pragma once
// User variables: name -> text in the small XML dialect; the scalar value is
// the root attribute "DEFAULT". Names are compared byte for byte; call lines
// are upper-cased before they get here, so in effect they ignore case.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace morvis {

struct tVariable {
  std::string Name;
  std::string Text;
};

class tVariableList {
 public:
  /// Index of the last variable named `name`; -1 when none.
  long IndexOf(std::string_view name) const;
  tVariable& GetItem(size_t i) const;
  size_t Count() const { return items_.size(); }

  /// The variable's text, or "<XML></XML>" when it does not exist.
  std::string GetValue(std::string_view name) const;
  /// Replaces the variable's text, or appends a new variable. A text beyond
  /// kMaxVariableTextLength is refused (TextTooLong) and nothing changes.
  void SetValue(std::string_view name, std::string_view text);

  void Delete(size_t i);
  void Clear() { items_.clear(); }

 private:
  std::vector<std::unique_ptr<tVariable>> items_;
};

/// The one variable list of the program; lives for the whole run.
tVariableList& VariableList();

/// The DEFAULT of a variable as a real (decimal point "."): what expressions
/// and conditions read for a name. False, value 0, when the variable has no
/// DEFAULT or it is not a number.
bool GetVariableValue(std::string_view name, long double& value);

/// A variable may hold a text that is not in the XML dialect (a command
/// result of plain lines stored by "$"). It has no DEFAULT, but is still
/// shown, replaced and removed:

/// The DEFAULT of the variable's text ("" for a variable that does not
/// exist); false when the text is not in the dialect.
bool ReadVariableDefault(std::string_view name, std::string& value);
/// What the console shows as the variable's value: its DEFAULT, or the
/// whole text when the text is not in the dialect.
std::string ShownVariableValue(std::string_view name);
/// DEFAULT := value, the text's other attributes and children kept; a text
/// that is not in the dialect is replaced by one that holds only the value.
void SetVariableDefault(std::string_view name, std::string_view value);

}  // namespace morvis
