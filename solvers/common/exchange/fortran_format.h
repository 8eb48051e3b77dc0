#pragma once
// Fortran edit descriptors as the exchange files of the console solvers use
// them: "(I5)", "(4I5)", "(I5,4I6)", "(3(E21.14,X))", "(6L2)", "(' IFLAG',I3)".
//
// A format is parsed once into its edit descriptors. A record list longer than
// the format goes on in a new record (line) from the reversion point: the last
// parenthesised group of the outer level with its repeat count, or the whole
// format when it has none; so "(3(E21.14,X))" writes three values per line and
// "(I6)" one. "/" starts a new record.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvis::solvers {

struct EditDescriptor {
  enum class Kind { kInteger, kReal, kLogical, kSkip, kText, kNewRecord };
  Kind kind = Kind::kSkip;
  int width = 1;       // columns of the field (kSkip: columns skipped)
  int decimals = 0;    // kReal: digits after the point
  char letter = 'E';   // kReal: exponent letter written ('E' or 'D'); 'F' for fixed form
  std::string text;    // kText

  bool IsData() const { return kind == Kind::kInteger || kind == Kind::kReal || kind == Kind::kLogical; }
};

class FortranFormat {
 public:
  /// Parses "(...)"; std::invalid_argument on a descriptor this family does
  /// not use (formats are program constants, so that is a programming error).
  explicit FortranFormat(std::string_view text);

  /// Descriptors of the first pass through the format.
  const std::vector<EditDescriptor>& first_pass() const { return first_pass_; }
  /// Descriptors repeated, record after record, once the first pass is used up.
  const std::vector<EditDescriptor>& reversion() const { return reversion_; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  std::vector<EditDescriptor> first_pass_;
  std::vector<EditDescriptor> reversion_;
};

/// Walks the descriptors of a format in the order a transfer uses them.
class FormatCursor {
 public:
  explicit FormatCursor(const FortranFormat& format) : format_(format) {}

  /// True when the first pass (or the current reversion pass) is used up.
  bool AtEndOfPass() const;
  /// The next descriptor; call only when !AtEndOfPass().
  const EditDescriptor& Next();
  /// Continues with the reversion descriptors (a new record begins).
  void Revert();

 private:
  const FortranFormat& format_;
  bool reverted_ = false;
  size_t position_ = 0;
};

/// "Iw": right-aligned; a value that needs more columns gets them (the run
/// time would write asterisks and lose it).
std::string FormatFortranInteger(long long value, int width);

/// "Ew.d" / "Dw.d": blank or "-", "0.", d digits, the letter, sign, two
/// exponent digits, right-aligned in w columns. Magnitudes below 1e-99 are
/// written as zero; infinities, NaNs and magnitudes of 1e99 and more throw
/// std::domain_error, since the two-digit form cannot hold them.
std::string FormatFortranReal(double value, int width, int decimals, char letter = 'E');
/// The same exponent form ('E' or 'D') written at `out`, nothing allocated;
/// returns the end of the field. `out` must hold max(width, decimals + 7)
/// characters.
char* FormatFortranRealTo(char* out, double value, int width, int decimals, char letter);
/// Room enough for any exponent field of the family.
inline constexpr int kMaxRealField = 128;

/// "Lw": w - 1 blanks and "T" or "F".
std::string FormatFortranLogical(bool value, int width);

/// Fields read from a record. Blanks count as nothing and an empty field reads
/// as zero (or false); std::nullopt when the field is not a number.
std::optional<long long> ParseFortranInteger(std::string_view field);
/// Accepts "1.5", "0.15E+01", "0.15D+01", "0.15+01", "1.5e0"; a field without
/// a decimal point reads as the whole number it shows.
std::optional<double> ParseFortranReal(std::string_view field);
/// "T", ".TRUE.", "t", "F", ".false." (first letter after an optional point).
std::optional<bool> ParseFortranLogical(std::string_view field);

}  // namespace morvis::solvers
