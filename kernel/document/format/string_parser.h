#pragma once
// StringParser: reads a text file line by line and splits each line into
// tokens, the way the project-file reader wants them.
//
// Splitting: everything outside quotes is upper-cased (ASCII letters); blanks,
// "=" and "," separate tokens, "=" and "," being tokens of their own; quoted
// text (apostrophes in quote mode 1, double quotes in mode 2) is one token
// with its case kept, and an empty pair of quotes is an empty token; "//"
// comments to the end of the line and "{" ... "}" comments, which may span
// lines, give no tokens. In quote mode 0 every change between a run of digits
// and a run of other characters also starts a token ("A12" is "A", "12").
// A comment start is seen only once the character after it is reached, so a
// "//" that ends a line stays part of the last token.
//
// A file has one encoding, decided once when it is opened: UTF-8 when it
// begins with the UTF-8 byte-order mark (which is skipped), else
// Windows-1251, the code page the project writers use. Lines end in CR LF, LF
// or CR. There is no limit on tokens per line. A file that cannot be opened
// reads as empty; OpenError() says why when the name is ambiguous.
//
// What the reader of a file may want to know of its text, besides the
// tokens: whether the file holds bytes that are no text (NUL, or a UTF-8 file
// that is not UTF-8) and whether its last line ends without a line end (a
// file cut short).
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/document/format/abstract_data.h"

namespace morvis {

class StringParser {
 public:
  enum QuoteModes : std::uint8_t { kNoQuotes = 0, kApostropheQuotes = 1, kDoubleQuotes = 2 };

  StringParser() = default;
  virtual ~StringParser() = default;
  StringParser(const StringParser&) = delete;
  StringParser& operator=(const StringParser&) = delete;

  /// Resets the state, stores the quote mode and opens the file (matched
  /// without regard to case) unless the name is empty. Raises nothing.
  void Init(const std::string& file_name, std::uint8_t quote_mode);
  /// Closes the file.
  void Done();

  /// Fills `value` from token `index` (1-based); an index below 1 raises
  /// std::out_of_range, one beyond the line's tokens gives an empty token.
  virtual void GetToken(int index, AbstractData& value) const;
  virtual int TokenCount() const { return static_cast<int>(tokens_.size()); }
  /// Reads the next line (empty at the end of the file) and splits it.
  virtual void ReadLine();
  /// The current line as read, decoded to UTF-8.
  virtual const std::string& GetLine() const { return line_; }
  /// The next token of the current line; an empty one after the last.
  virtual void NextValue(AbstractData& value);
  /// End of the file, or the file could not be read.
  virtual bool Eof();

  /// ReadLine, then Section := token 1 without its brackets when it is
  /// bracketed.
  void NextLine();
  /// Reads the next line as whole text, without splitting it and without
  /// touching the comment state (texts that may hold "{" or "//").
  std::string ReadRawLine();
  /// Splits `line` as ReadLine splits a line read from the file.
  void Split(std::string_view line);

  const std::vector<std::string>& Tokens() const { return tokens_; }
  const std::string& Section() const { return section_; }
  const std::string& FileName() const { return file_name_; }
  /// Lines read so far.
  long LineNumber() const { return line_number_; }
  /// Bytes of the file not read yet: no counted section can hold more lines.
  std::uint64_t RemainingBytes();
  /// Why the file could not be opened, when the reason is worth telling
  /// (two files whose names differ only in case); empty otherwise.
  const std::string& OpenError() const { return open_error_; }
  /// A line read so far held a NUL byte, or bytes that are not UTF-8 in a
  /// file marked as UTF-8.
  bool HasBadText() const { return bad_text_; }
  /// The last line read ended at the end of the file without a line end.
  bool LastLineUnterminated() const { return unterminated_; }

 private:
  std::string ReadFileLine();
  void Emit(std::string& accumulator);

  std::vector<std::string> tokens_;
  std::string line_;
  std::string file_name_;
  std::ifstream input_;
  bool opened_ = false;
  std::uint64_t file_size_ = 0;
  std::string section_;
  int read_index_ = 0;
  std::uint8_t quote_mode_ = kNoQuotes;
  int comment_kind_ = 0;
  int quote_kind_ = 0;
  long line_number_ = 0;
  std::string open_error_;
  bool utf8_ = false;
  bool bad_text_ = false;
  bool unterminated_ = false;
};

}  // namespace morvis
