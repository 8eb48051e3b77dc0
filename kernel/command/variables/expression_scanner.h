#pragma once
// Tokens of arithmetic expressions and conditions. Numbers are digits with
// at most one "." and an optional exponent ("1.5E-3"); names start with a
// letter, "_" or a non-ASCII character (Cyrillic) and go on with those and
// digits; operators are + - * / ^ ( ) , = == <> < > <= >=. Blanks, tabs, CR
// and LF separate tokens. Positions are 1-based in the scanned text.
#include <string>
#include <string_view>

namespace morvis {

struct ExpressionToken {
  enum Kind {
    kEnd,            // past the last character
    kNumber,         // `number` holds the value
    kBadNumber,      // digits and points that are no number ("1.2.3", "1E")
    kName,           // text upper-cased (ASCII)
    kOperator,       // text is the operator
    kUnknown,        // a character that starts no token
  };
  Kind kind = kEnd;
  std::string text;
  long double number = 0;
  int position = 0;

  bool Is(std::string_view op) const { return kind == kOperator && text == op; }
  bool IsWord(std::string_view word) const { return kind == kName && text == word; }
};

class ExpressionScanner {
 public:
  explicit ExpressionScanner(std::string_view text);
  /// The token at hand.
  const ExpressionToken& Peek() const { return current_; }
  /// Moves to the next token.
  void Advance();

 private:
  ExpressionToken Scan();

  std::string_view text_;
  size_t next_ = 0;  // 0-based index of the first unscanned character
  ExpressionToken current_;
};

}  // namespace morvis
