/*
 * Reads a switch line into tokens and turns these into the text for the mesher. CheckSwitchLine
 * scans from left to right and stops at the first thing it refuses; TakeNumber checks and stores
 * the numbers after q, a and S. MesherSwitchesFor then rebuilds the switches from the tokens in
 * the order of kTriangleSwitchLetters, whatever order the line had, and expects a check that came
 * back ok.
 */
#include "preprocessing/triangle/switch_line.h"

#include "platform/format_text.h"
#include "platform/number_text.h"
#include "preprocessing/triangle/switch_table.h"

namespace morvis {
namespace {

// No letter stands in both lists; if one did, MesherSwitchesFor would drop it, as it tests the
// dropped letters first.
constexpr std::string_view kForcedLetters = "peA";
constexpr std::string_view kDroppedLetters = "rcvgBNEzoh";
constexpr size_t kMaxNumberLength = 32;  // Triangle copies numbers into a fixed buffer

bool IsSeparator(char c) { return c == '-' || c == ' ' || c == '\t'; }
// No sign and no exponent: in "-q-5" the q stays without a number and the 5 is then refused as an
// unknown switch, and "q1e3" is refused at the e.
bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.'; }
bool TakesNumber(char letter) { return letter == 'q' || letter == 'a' || letter == 'S'; }

// The tokens and numbers gathered before the failure stay in the result, so callers must look at
// ok first.
SwitchLineCheck Refuse(SwitchLineCheck check, std::string message) {
  check.ok = false;
  check.message = std::move(message);
  return check;
}

// Checks the range of one number and stores it; an empty text on failure.
std::string TakeNumber(const SwitchToken& token, SwitchLineCheck& check) {
  const std::string letter(1, token.letter);
  const auto value = ParseReal(token.number);
  // Only numbers count as repeated: "-a0.5-a" passes, "-a0.5-a2" is refused.
  const bool twice = (token.letter == 'q' && check.min_angle) || (token.letter == 'a' && check.max_area) ||
                     (token.letter == 'S' && check.steiner_points);
  if (twice) return FormatText("Число после ключа %s указано дважды: %s", {letter, token.number});
  // The length is that of the text as written, so 33 digits are refused even if most are leading
  // zeros.
  if (!value || token.number.size() > kMaxNumberLength)
    return FormatText("Неверное число после ключа %s: %s", {letter, token.number});
  switch (token.letter) {
    case 'q':
      // Triangle's own documentation: minimum angles up to 34 degrees are
      // often reached in practice; above that refinement may go on until
      // the memory runs out.
      if (*value < 0 || *value > kMaxMinimumAngle)
        return FormatText("Минимальный угол (ключ q) должен быть от 0 до %s градусов: %s. Больших углов "
                          "триангулятор на практике не достигает: он добавляет точки, пока не исчерпает память",
                          {FormatSwitchNumber(kMaxMinimumAngle), token.number});
      check.min_angle = static_cast<double>(*value);
      break;
    case 'a':
      // A zero bound makes every triangle too large: refinement would never end.
      if (*value <= 0)
        return FormatText("Максимальная площадь элемента (ключ a) должна быть больше нуля: %s", {token.number});
      check.max_area = static_cast<double>(*value);
      break;
    default:  // 'S'
      // A point is refused even in "5.0". The upper bound keeps the cast below in range where long
      // has 32 bits.
      if (token.number.find('.') != std::string::npos || *value > 2147483647.0L)
        return FormatText("Число точек Штейнера (ключ S) должно быть целым неотрицательным: %s", {token.number});
      check.steiner_points = static_cast<long>(*value);
      break;
  }
  return {};
}

}  // namespace

std::string FormatSwitchNumber(double value) {
  std::string text = FormatFixed(value, 10);
  // Zeros are stripped only behind a decimal point, or "100" would shrink to "1". With ten
  // decimals 28.5 comes as "28.5000000000" and leaves as "28.5".
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  // A tiny negative value rounds to "-0"; its minus would read as a separator in a switch line.
  return text == "-0" ? "0" : text;
}

std::string BuildFixedSwitchLine(double min_angle, double max_area, double steiner_points) {
  return "-p-q" + FormatSwitchNumber(min_angle) + "-a" + FormatSwitchNumber(max_area) + "-a-A-e-n-I-S" +
         FormatSwitchNumber(steiner_points);
}

// An empty line passes with no tokens, and MesherSwitchesFor then yields just the forced letters.
SwitchLineCheck CheckSwitchLine(std::string_view line) {
  SwitchLineCheck check;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (IsSeparator(c)) {
      ++i;
      continue;
    }
    if (TriangleSwitchIndex(c) < 0) {
      return Refuse(std::move(check), FormatText("Неизвестный ключ триангуляции \"%s\" в строке ключей: %s",
                                                 {std::string(1, c), line}));
    }
    SwitchToken token;
    token.letter = c;
    ++i;
    if (TakesNumber(c)) {
      const size_t start = i;
      while (i < line.size() && IsNumberChar(line[i])) ++i;
      token.number = std::string(line.substr(start, i - start));
      // After q, a or S the number, or its absence, must end at a separator: "pAe" may run
      // together, but "qe" and "q28.5a0.5" are refused. The text from MesherSwitchesFor does run
      // together, so it need not pass this check again.
      if (i < line.size() && !IsSeparator(line[i])) {
        size_t end = i;
        while (end < line.size() && !IsSeparator(line[end])) ++end;
        return Refuse(std::move(check), FormatText("Неверное число после ключа %s: %s",
                                                   {std::string(1, c), line.substr(start, end - start)}));
      }
      // A bare letter is still kept as a token, but its optional stays unset.
      if (!token.number.empty()) {
        std::string problem = TakeNumber(token, check);
        if (!problem.empty()) return Refuse(std::move(check), std::move(problem));
      }
    }
    check.tokens.push_back(std::move(token));
  }
  check.ok = true;
  return check;
}

MesherSwitches MesherSwitchesFor(const SwitchLineCheck& checked) {
  MesherSwitches result;
  // Going by letters, not tokens, merges repeats: "-e-p-e" gives one p and one e.
  for (char letter : kTriangleSwitchLetters) {
    bool present = false;
    bool bare = false;   // for a: the per-region areas ("-a" without a number)
    std::string number;  // the first number written, as written: no rounding on the way
    for (const SwitchToken& token : checked.tokens) {
      if (token.letter != letter) continue;
      present = true;
      if (token.number.empty()) bare = true;
      else if (number.empty()) number = token.number;
    }
    if (kDroppedLetters.find(letter) != std::string_view::npos) {
      if (present) result.dropped += letter;
      continue;
    }
    if (!present) {
      if (kForcedLetters.find(letter) == std::string_view::npos) continue;
      result.added += letter;
    }
    result.switches += letter;
    result.switches += number;
    // Both meanings of a must survive the merge: "-a0.5-a" becomes "a0.5a", while a lone "-a" is
    // already written by the letter above. For q and S a bare repeat adds nothing: "-q-q20" gives
    // "q20".
    if (letter == 'a' && !number.empty() && bare) result.switches += 'a';
  }
  return result;
}

}  // namespace morvis
