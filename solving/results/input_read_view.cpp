#include "solving/results/input_read_view.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace morvis {
namespace {

// The values of a line that no solver reads, 1-based, in a line of `values`
// reals; `line` 0 for every line of the file.
struct UnreadValues {
  std::string_view file;
  int line;
  int values;
  std::array<int, 4> unread;  // 0: no more
};

constexpr UnreadValues kUnread[] = {
    // Un1 Un2 Ut1 Ut2 Phi1 Phi2 SigmaN1 SigmaN2 SigmaT1 SigmaT2 Dn1 Dn2 0 0
    {"grusf.txt", 0, 14, {6, 13, 14, 0}},
    {"imgrusf.txt", 0, 14, {6, 13, 14, 0}},
    // ... then the impedance
    {"regrusf.txt", 0, 15, {6, 13, 14, 15}},
    // UnxIm UtyIm FnxIm FtyIm NormalX NormalY
    {"imgrvf.txt", 0, 6, {5, 6, 0, 0}},
    // TaskType, Scheme, Omega, Omega again
    {"data1.txt", 4, 1, {1, 0, 0, 0}},
};

constexpr std::size_t kRealWidth = 21;

// " 1.50000000000000E+00" or "-1.50000000000000E-03": the form morvis writes.
bool IsWrittenReal(std::string_view v) {
  const auto digit = [&](std::size_t i) { return v[i] >= '0' && v[i] <= '9'; };
  if (v.size() != kRealWidth || (v[0] != ' ' && v[0] != '-') || !digit(1) || v[2] != '.') return false;
  for (std::size_t i = 3; i < 17; ++i)
    if (!digit(i)) return false;
  return v[17] == 'E' && (v[18] == '+' || v[18] == '-') && digit(19) && digit(20);
}

// The line with its unread values marked, or nothing when it is not in the
// layout the rule expects.
bool MarkUnread(std::string& line, const UnreadValues& rule) {
  const std::size_t width = static_cast<std::size_t>(rule.values) * (kRealWidth + 1) - 1;
  if (line.size() != width) return false;
  for (int k = 1; k < rule.values; ++k)
    if (line[static_cast<std::size_t>(k) * (kRealWidth + 1) - 1] != ' ') return false;
  for (int k : rule.unread) {
    if (k == 0) break;
    const std::size_t at = static_cast<std::size_t>(k - 1) * (kRealWidth + 1);
    if (!IsWrittenReal(std::string_view(line).substr(at, kRealWidth))) return false;
  }
  for (int k : rule.unread) {
    if (k == 0) break;
    line.replace(static_cast<std::size_t>(k - 1) * (kRealWidth + 1), kRealWidth, kRealWidth, '*');
  }
  return true;
}

}  // namespace

std::string InputReadView(std::string_view name, std::string_view text) {
  const UnreadValues* rule = nullptr;
  for (const UnreadValues& r : kUnread)
    if (r.file == name) rule = &r;
  if (rule == nullptr) return std::string(text);
  // Line by line, each behind a mark of whether its values were marked, so
  // that a line kept whole never reads as a marked one.
  std::string view;
  int number = 0;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string line(text.substr(start, end - start));
    const bool cr = !line.empty() && line.back() == '\r';
    if (cr) line.pop_back();
    ++number;
    const bool marked = (rule->line == 0 || rule->line == number) && MarkUnread(line, *rule);
    view += marked ? '1' : '0';
    view += line;
    if (cr) view += '\r';
    if (end == text.size()) break;
    view += '\n';
    start = end + 1;
  }
  return view;
}

}  // namespace morvis
