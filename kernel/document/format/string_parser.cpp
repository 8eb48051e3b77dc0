/*
 * Reads a file line by line, decodes each line to UTF-8 and cuts it into tokens that are handed
 * out one at a time as AbstractData. Init opens the file and fixes its encoding; ReadFileLine then
 * fetches a line, Split fills the token list, and NextValue walks it through GetToken. An open
 * brace comment is the one splitting state that passes from line to line; quotes end with their
 * line. Split needs no open file, only the quote mode that Init stores.
 */
#include "kernel/document/format/string_parser.h"

#include <array>
#include <filesystem>
#include <stdexcept>

#include "platform/case_path.h"
#include "platform/cp1251.h"

namespace morvis {
namespace {

struct Delimiter {
  char text;
  bool emitted;  // a token of its own
};
constexpr std::array<Delimiter, 3> kDelimiterList = {{{' ', false}, {'=', true}, {',', true}}};

struct CommentKind {
  std::string_view start;
  std::string_view end;  // empty: to the end of the line
};
// Kind k is entry k - 1.
constexpr std::array<CommentKind, 2> kCommentList = {{{"//", ""}, {"{", "}"}}};

bool EndsWith(const std::string& text, std::string_view tail) {
  // The size test comes first because the unsigned subtraction would wrap for a text shorter than
  // the tail.
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Bytes outside a..z pass unchanged, so multi-byte UTF-8 characters survive the upper-casing.
char AsciiUpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

void StringParser::Init(const std::string& file_name, std::uint8_t quote_mode) {
  // A parser can be used again: the previous file is closed before the state is reset and another
  // is opened.
  Done();
  line_.clear();
  section_.clear();
  tokens_.clear();
  read_index_ = 0;
  comment_kind_ = 0;
  quote_kind_ = 0;
  line_number_ = 0;
  open_error_.clear();
  utf8_ = false;
  bad_text_ = false;
  unterminated_ = false;
  quote_mode_ = quote_mode;
  file_name_ = file_name;
  if (file_name.empty()) return;
  try {
    const auto found = FindPathNoCase(file_name);
    if (!found || !std::filesystem::is_regular_file(*found)) return;
    file_size_ = std::filesystem::file_size(*found);
    input_.open(*found, std::ios::binary);
    opened_ = input_.is_open();
  } catch (const AmbiguousPathError& e) {
    open_error_ = e.what();
    opened_ = false;
  } catch (const std::exception&) {
    opened_ = false;  // an unreadable name reads as an empty file
  }
  if (!opened_) return;
  // The encoding is the file's, decided here once: a byte-order mark says
  // UTF-8, anything else is the writers' code page.
  char mark[3] = {};
  input_.read(mark, 3);
  utf8_ = input_.gcount() == 3 && std::string_view(mark, 3) == "\xEF\xBB\xBF";
  // A file shorter than three bytes leaves the stream failed after the read, and the seek would
  // then do nothing.
  input_.clear();
  input_.seekg(utf8_ ? 3 : 0);
}

// The tokens and text of the last line stay available; only reading stops, as Eof is true from
// here on.
void StringParser::Done() {
  if (input_.is_open()) input_.close();
  input_.clear();
  opened_ = false;
  file_size_ = 0;
}

bool StringParser::Eof() {
  if (!opened_ || !input_.good()) return true;
  return input_.peek() == std::ifstream::traits_type::eof();
}

std::uint64_t StringParser::RemainingBytes() {
  if (!opened_ || !input_.good()) return 0;
  const auto position = input_.tellg();
  if (position < 0) return 0;
  const auto read = static_cast<std::uint64_t>(position);
  // The position counts from the start of the file, byte-order mark included, as file_size_ does,
  // so the two can be subtracted.
  return read >= file_size_ ? 0 : file_size_ - read;
}

std::string StringParser::ReadFileLine() {
  std::string bytes;
  // Returning before any change keeps LineNumber and LastLineUnterminated describing the last real
  // line.
  if (Eof()) return bytes;
  ++line_number_;
  bool ended = false;
  for (;;) {
    const int c = input_.get();
    if (c == std::ifstream::traits_type::eof()) break;
    if (c == '\n') {
      ended = true;
      break;
    }
    if (c == '\r') {
      // CR LF must count as one line end; otherwise the LF would give an extra empty line.
      if (input_.peek() == '\n') input_.get();
      ended = true;
      break;
    }
    if (c == 0) bad_text_ = true;
    bytes += static_cast<char>(c);
  }
  // Reaching the end sets flags that would make later position queries fail, so they are cleared;
  // a bad stream stays bad.
  if (input_.eof()) input_.clear(input_.rdstate() & ~(std::ios::eofbit | std::ios::failbit));
  unterminated_ = !ended;
  if (!utf8_) return Cp1251ToUtf8(bytes);
  if (!IsValidUtf8(bytes)) bad_text_ = true;
  return bytes;
}

std::string StringParser::ReadRawLine() {
  line_ = ReadFileLine();
  // Without this, NextValue would go on serving tokens of the line before.
  tokens_.clear();
  read_index_ = 0;
  return line_;
}

void StringParser::ReadLine() {
  Split(ReadFileLine());
  read_index_ = 0;
}

void StringParser::NextLine() {
  ReadLine();
  if (!tokens_.empty()) {
    const std::string& first = tokens_.front();
    // Any other line leaves section_ alone, so it holds the latest heading: "[main]" gives MAIN.
    if (first.size() >= 2 && first.front() == '[' && first.back() == ']')
      section_ = first.substr(1, first.size() - 2);
  }
}

void StringParser::Emit(std::string& accumulator) {
  // Runs of blanks therefore give no tokens; empty quoted tokens are pushed by Split directly.
  if (accumulator.empty()) return;
  tokens_.push_back(accumulator);
  accumulator.clear();
}

void StringParser::Split(std::string_view line) {
  line_ = std::string(line);
  tokens_.clear();
  std::string acc;
  int state = -1;  // -1 none, 1 digits, 2 other characters, 3 inside quotes
  // '\0' means that quoting is off.
  const char quote = quote_mode_ == kApostropheQuotes ? '\'' : quote_mode_ == kDoubleQuotes ? '"' : '\0';
  const size_t n = line.size();
  for (size_t p = 0; p < n; ++p) {
    const char raw = line[p];
    const char c = AsciiUpperChar(raw);

    // Inside a comment nothing becomes a token until its end text.
    if (comment_kind_ > 0) {
      // The text is gathered only to recognise the end mark, then dropped.
      acc += c;
      if (EndsWith(acc, kCommentList[static_cast<size_t>(comment_kind_ - 1)].end)) {
        comment_kind_ = 0;
        acc.clear();
      }
      continue;
    }

    if (quote != '\0' && c == quote) {
      quote_kind_ = quote_mode_;
      // A pair of quotes with nothing between them is an empty token.
      if (!acc.empty() || state == 3) tokens_.push_back(acc);
      acc.clear();
      // Three quotes in a row open a text that begins with the quote itself: '''12' gives the
      // token '12, which ParseValue then takes as text, not as a number.
      if (p + 2 < n && line[p + 1] == quote && line[p + 2] == quote) {
        acc += quote;
        p += 2;
      }
      state = state == 3 ? -1 : 3;
      continue;
    }
    quote_kind_ = 0;

    if (state == 3) {
      acc += raw;
      continue;
    }

    bool comment_started = false;
    bool rest_skipped = false;
    for (size_t kind = 0; kind < kCommentList.size(); ++kind) {
      const CommentKind& comment = kCommentList[kind];
      if (!EndsWith(acc, comment.start)) continue;
      // The start mark was gathered as ordinary text, so it is taken off before what stood in
      // front of it becomes a token.
      acc.resize(acc.size() - comment.start.size());
      Emit(acc);
      comment_started = true;
      if (comment.end.empty())
        rest_skipped = true;
      else
        comment_kind_ = static_cast<int>(kind + 1);
      break;
    }
    if (rest_skipped) break;
    if (comment_started) continue;  // the character is taken by the comment

    if (c >= '0' && c <= '9') {
      // In the quote modes digits and letters stay together, so A12 is one token there.
      if (state != 1 && quote_mode_ == kNoQuotes) Emit(acc);
      state = 1;
      acc += c;
      continue;
    }
    if (state != 2 && quote_mode_ == kNoQuotes) Emit(acc);
    state = 2;
    acc += c;
    for (const Delimiter& delimiter : kDelimiterList) {
      if (c != delimiter.text) continue;
      // The delimiter has just been appended; without it the text before is emitted first, so
      // "X=5,6" in mode 1 gives X, =, 5, a comma and 6.
      acc.pop_back();
      Emit(acc);
      if (delimiter.emitted) tokens_.emplace_back(1, c);
      break;
    }
  }
  // An open brace comment goes on into the next line; its text is no token.
  if (comment_kind_ == 0) Emit(acc);
}

void StringParser::GetToken(int index, AbstractData& value) const {
  if (index < 1) throw std::out_of_range("StringParser token index " + std::to_string(index));
  if (static_cast<size_t>(index) > tokens_.size()) {
    // Parsing an empty token clears the fields, so the caller does not keep the previous value.
    ParseValue(value, "");
    return;
  }
  ParseValue(value, tokens_[static_cast<size_t>(index - 1)]);
}

void StringParser::NextValue(AbstractData& value) {
  ++read_index_;
  GetToken(read_index_, value);
}

}  // namespace morvis
