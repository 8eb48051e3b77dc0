/*
 * Cuts expression text into tokens, one at a time. The constructor scans the first token, so Peek
 * is valid at once, and each Advance replaces it with the next. Scan tries number, name,
 * two-character operator and single character in that order; malformed input becomes a kBadNumber
 * or kUnknown token for the parser to refuse. The text is held as a view and must outlive the
 * scanner.
 */
#include "kernel/command/variables/expression_scanner.h"

#include "platform/number_text.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameStart(char c) {
  const auto u = static_cast<unsigned char>(c);
  // Bytes from 0x80 up count as letters, so the bytes of a UTF-8 Cyrillic character stay together
  // in one name.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || u >= 0x80;
}
bool IsNamePart(char c) { return IsNameStart(c) || IsDigit(c); }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

ExpressionScanner::ExpressionScanner(std::string_view text) : text_(text) { current_ = Scan(); }

void ExpressionScanner::Advance() { current_ = Scan(); }

ExpressionToken ExpressionScanner::Scan() {
  while (next_ < text_.size() && IsBlank(text_[next_])) ++next_;
  ExpressionToken token;
  token.position = static_cast<int>(next_) + 1;
  if (next_ >= text_.size()) return token;

  const size_t start = next_;
  const char c = text_[next_];
  // ".5" starts a number, while a lone "." becomes kUnknown.
  if (IsDigit(c) || (c == '.' && next_ + 1 < text_.size() && IsDigit(text_[next_ + 1]))) {
    while (next_ < text_.size() && (IsDigit(text_[next_]) || text_[next_] == '.')) ++next_;
    // An E right after the digits is taken as an exponent in any case, so "2EXP(1)" starts with
    // the bad number "2E".
    if (next_ < text_.size() && (text_[next_] == 'E' || text_[next_] == 'e')) {
      ++next_;
      if (next_ < text_.size() && (text_[next_] == '+' || text_[next_] == '-')) ++next_;
      while (next_ < text_.size() && IsDigit(text_[next_])) ++next_;
    }
    token.text = std::string(text_.substr(start, next_ - start));
    const auto value = ParseReal(token.text);
    token.kind = value ? ExpressionToken::kNumber : ExpressionToken::kBadNumber;
    token.number = value.value_or(0);
    return token;
  }
  if (IsNameStart(c)) {
    while (next_ < text_.size() && IsNamePart(text_[next_])) ++next_;
    token.kind = ExpressionToken::kName;
    token.text = AsciiUpper(text_.substr(start, next_ - start));
    return token;
  }
  static constexpr std::string_view kTwoCharOperators[] = {"==", "<>", "<=", ">="};
  // Pairs go first, or "<=" would split into "<" and "=".
  for (std::string_view op : kTwoCharOperators) {
    if (text_.substr(next_, 2) == op) {
      next_ += 2;
      token.kind = ExpressionToken::kOperator;
      token.text = std::string(op);
      return token;
    }
  }
  ++next_;
  token.text = std::string(1, c);
  token.kind = std::string_view("+-*/^(),=<>").find(c) != std::string_view::npos ? ExpressionToken::kOperator
                                                                                 : ExpressionToken::kUnknown;
  return token;
}

}  // namespace morvis
