#pragma once
// What a user variable may be given: the one rule for DEF and for the
// automation's variable writes, so that a client cannot store what the
// command language would refuse and then fail to read it back ("$Q").
#include <string>
#include <string_view>

namespace morvis {

/// Why `name` may not be given the scalar value `value` (DEF,NAME,VALUE);
/// "" when it may. Refused: a name or value that is empty or only blanks
/// (the messages of a parameter left empty on a call line), a value with a
/// double quote, which the variable's XML text cannot hold, and a value whose
/// text would be beyond kMaxVariableTextLength.
std::string VariableDefinitionRefusal(std::string_view name, std::string_view value);

/// Why `name` may not be given the whole text `text` as its XML; "" when it
/// may. Refused besides an empty name: a text that is not one element of the
/// XML dialect with nothing after it, so that its DEFAULT can be read, and a
/// text beyond kMaxVariableTextLength.
std::string VariableTextRefusal(std::string_view name, std::string_view text);

}  // namespace morvis
