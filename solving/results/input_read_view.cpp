#include "solving/results/input_read_view.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "kernel/tasks/solver_program.h"
#include "platform/exchange_numbers.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

// How the values of a record stand.
enum class Form {
  kRealRow,     // `values` reals of 21 columns, one blank between
  kIntegerRow,  // `values` integers right-aligned in 5 columns (the wide layout's in a wide file)
  kInteger,     // one integer alone, blanks before it allowed
};

// When the program reads a value: always, or in one mode of the eigen stage
// (DATA19.TXT line 1: 1 band mode, any other value one pass at one shift).
enum class Mode { kAlways, kBand, kSinglePass };

// Nine digits: every such integer fits the readers' ranges.
constexpr long long kAnyInteger = 999'999'999;

// The values of a record that the program does not read, 1-based.
struct UnreadValues {
  std::string_view file;
  int record;  // 1-based, after the wide layout's mark line; 0 for every record
  Form form;
  int values;
  std::array<int, 4> unread;      // 0: no more
  long long limit = kAnyInteger;  // an integer outside +-limit is refused by the reader: kept
  Mode mode = Mode::kAlways;      // the mode in which the program passes the values over
};

// The edge-value tables: Un1 Un2 Ut1 Ut2 Phi1 Phi2 SigmaN1 SigmaN2 SigmaT1
// SigmaT2 Dn1 Dn2 0 0 (ReGRUSF.TXT then the impedance); each program takes
// one potential per edge, its first, and twelve values a row.
constexpr UnreadValues kGrusf{"grusf.txt", 0, Form::kRealRow, 14, {6, 13, 14, 0}};
constexpr UnreadValues kReGrusf{"regrusf.txt", 0, Form::kRealRow, 15, {6, 13, 14, 15}};
constexpr UnreadValues kImGrusf{"imgrusf.txt", 0, Form::kRealRow, 14, {6, 13, 14, 0}};
// UnxIm UtyIm FnxIm FtyIm NormalX NormalY: the axes come from ReGRVF.TXT.
constexpr UnreadValues kImGrvf{"imgrvf.txt", 0, Form::kRealRow, 6, {5, 6, 0, 0}};
// V1 V2 ContactGroup UnOn UtOn PhiKind SigmaNKind SigmaTKind DnOn, then
// AcousticKind and HardWall, which only the solvers with a medium take.
constexpr UnreadValues kGrMedium{"gr.txt", 0, Form::kIntegerRow, 11, {10, 11, 0, 0}};

// DATA1.TXT: TaskType, Scheme, OMEGA, OMEGA again. TaskType chooses plane
// stress in the plane solvers only, and every reader refuses one beyond a
// million; Scheme sized envelopes that grow as they need now; OMEGA is the
// static solvers' frequency (the modal solver prints it, no more); the
// repetition is checked to be a number.
constexpr UnreadValues kTaskType{"data1.txt", 1, Form::kInteger, 1, {1, 0, 0, 0}, 1'000'000};
constexpr UnreadValues kScheme{"data1.txt", 2, Form::kInteger, 1, {1, 0, 0, 0}};
constexpr UnreadValues kOmega{"data1.txt", 3, Form::kRealRow, 1, {1, 0, 0, 0}};
constexpr UnreadValues kOmegaAgain{"data1.txt", 4, Form::kRealRow, 1, {1, 0, 0, 0}};

// DATA19.TXT: EigenTaskType, EquNum, MaxEigenNum, MaxIterNum, Nev, Shear,
// EigenNum, NeedVector, EigenScheme, W1, W2. EquNum and MaxEigenNum are read
// to no effect; band mode walks the band W1..W2 with WHICH = LA, so that it
// passes the shift and the scheme over, and one pass at the shift passes the
// band over.
constexpr UnreadValues kEigen[] = {
    {"data19.txt", 2, Form::kInteger, 1, {1, 0, 0, 0}},
    {"data19.txt", 3, Form::kInteger, 1, {1, 0, 0, 0}},
    {"data19.txt", 6, Form::kRealRow, 1, {1, 0, 0, 0}, kAnyInteger, Mode::kBand},
    {"data19.txt", 9, Form::kInteger, 1, {1, 0, 0, 0}, kAnyInteger, Mode::kBand},
    {"data19.txt", 10, Form::kRealRow, 1, {1, 0, 0, 0}, kAnyInteger, Mode::kSinglePass},
    {"data19.txt", 11, Form::kRealRow, 1, {1, 0, 0, 0}, kAnyInteger, Mode::kSinglePass},
};

// What one program opens, and what it passes over there.
struct ProgramReading {
  SolverProgram program;
  std::string_view name;  // as the task file names it
  std::vector<std::string_view> files;
  std::vector<UnreadValues> unread;
};

std::vector<std::string_view> Files(std::initializer_list<std::vector<std::string_view>> parts) {
  std::vector<std::string_view> files;
  for (const auto& part : parts) files.insert(files.end(), part.begin(), part.end());
  return files;
}

const std::vector<ProgramReading>& Readings() {
  static const std::vector<ProgramReading> readings = [] {
    // The run parameters, the mesh, the regions' angles and constants, the
    // edges' and vertices' condition kinds: every program's.
    const std::vector<std::string_view> model{"data1.txt",  "data11.txt", "data12.txt", "data13.txt", "data14.txt",
                                              "data15.txt", "data16.txt", "cc.txt",     "gr.txt",     "grf.txt"};
    const std::vector<std::string_view> real_values{"grusf.txt", "grvf.txt"};
    const std::vector<std::string_view> complex_values{"regrusf.txt", "imgrusf.txt", "regrvf.txt", "imgrvf.txt"};
    // Damping and intervals; the time functions and the initial state.
    const std::vector<std::string_view> coupled{"data17.txt", "data18.txt"};
    const std::vector<std::string_view> in_time{"grnomfun.txt", "au.txt", "bu.txt", "wu.txt",  "fu.txt",   "af.txt",
                                                "bf.txt",       "wf.txt", "ff.txt", "ai0.txt", "aim10.txt"};
    const std::vector<std::string_view> eigen{"data19.txt"};

    const std::vector<std::string_view> fixed = Files({model, real_values});
    const std::vector<std::string_view> modal = Files({model, real_values, eigen});
    const std::vector<std::string_view> harmonic = Files({model, coupled, complex_values});
    const std::vector<std::string_view> transient = Files({model, coupled, real_values, in_time});

    std::vector<UnreadValues> modal_unread{kTaskType, kScheme, kOmega, kOmegaAgain, kGrusf, kGrMedium};
    modal_unread.insert(modal_unread.end(), std::begin(kEigen), std::end(kEigen));

    return std::vector<ProgramReading>{
        {SolverProgram::kPiezoplane, "piezoplane", fixed, {kScheme, kOmegaAgain, kGrusf, kGrMedium}},
        {SolverProgram::kPiezoaxi, "piezoaxi", fixed, {kTaskType, kScheme, kOmegaAgain, kGrusf, kGrMedium}},
        {SolverProgram::kModalaxi, "modalaxi", modal, modal_unread},
        {SolverProgram::kAcouplane, "acouplane", harmonic, {kScheme, kOmega, kOmegaAgain, kReGrusf, kImGrusf, kImGrvf}},
        {SolverProgram::kAcouaxi,
         "acouaxi",
         harmonic,
         {kTaskType, kScheme, kOmega, kOmegaAgain, kReGrusf, kImGrusf, kImGrvf}},
        {SolverProgram::kTranplane, "tranplane", transient, {kScheme, kOmega, kOmegaAgain, kGrusf}},
        {SolverProgram::kTranaxi, "tranaxi", transient, {kTaskType, kScheme, kOmega, kOmegaAgain, kGrusf}},
    };
  }();
  return readings;
}

const ProgramReading& ReadingOf(SolverProgram program) {
  for (const ProgramReading& r : Readings())
    if (r.program == program) return r;
  return Readings().front();  // every program has its row
}

constexpr std::size_t kRealWidth = 21;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// " 1.50000000000000E+00" or "-1.50000000000000E-03": the form morvis writes.
bool IsWrittenReal(std::string_view v) {
  const auto digit = [&](std::size_t i) { return IsDigit(v[i]); };
  if (v.size() != kRealWidth || (v[0] != ' ' && v[0] != '-') || !digit(1) || v[2] != '.') return false;
  for (std::size_t i = 3; i < 17; ++i)
    if (!digit(i)) return false;
  return v[17] == 'E' && (v[18] == '+' || v[18] == '-') && digit(19) && digit(20);
}

// The value of blanks followed by an integer of at most nine digits within
// +-limit and nothing after it; `blank_first`: at least one blank before it.
std::optional<long long> WrittenInteger(std::string_view v, long long limit, bool blank_first) {
  std::size_t i = v.find_first_not_of(' ');
  if (i == std::string_view::npos || (blank_first && i == 0)) return std::nullopt;
  const bool negative = v[i] == '-';
  if (negative) ++i;
  const std::size_t digits = v.size() - i;
  if (digits == 0 || digits > 9) return std::nullopt;
  long long value = 0;
  for (; i < v.size(); ++i) {
    if (!IsDigit(v[i])) return std::nullopt;
    value = value * 10 + (v[i] - '0');
  }
  if (value > limit) return std::nullopt;
  return negative ? -value : value;
}

// Marks the unread values of `line` when it stands in the rule's layout
// with each of them well-formed; false (nothing changed) otherwise.
bool MarkUnread(std::string& line, const UnreadValues& rule, bool wide) {
  const auto unread = [&] {
    std::vector<int> k;
    for (int v : rule.unread)
      if (v != 0) k.push_back(v);
    return k;
  }();
  switch (rule.form) {
    case Form::kInteger:
      if (!WrittenInteger(line, rule.limit, false)) return false;
      line = "*";
      return true;
    case Form::kRealRow: {
      const std::size_t width = static_cast<std::size_t>(rule.values) * (kRealWidth + 1) - 1;
      if (line.size() != width) return false;
      for (int k = 1; k < rule.values; ++k)
        if (line[static_cast<std::size_t>(k) * (kRealWidth + 1) - 1] != ' ') return false;
      for (int k : unread)
        if (!IsWrittenReal(
                std::string_view(line).substr(static_cast<std::size_t>(k - 1) * (kRealWidth + 1), kRealWidth)))
          return false;
      for (int k : unread)
        line.replace(static_cast<std::size_t>(k - 1) * (kRealWidth + 1), kRealWidth, kRealWidth, '*');
      return true;
    }
    case Form::kIntegerRow: {
      // A field marked begins with a blank and the next one too: its value
      // is a word of its own to a reader by words, and a field of its own
      // to one by columns, whatever it holds.
      const std::size_t field = wide ? static_cast<std::size_t>(kWideIntegerWidth) : 5;
      if (line.size() != static_cast<std::size_t>(rule.values) * field) return false;
      for (int k : unread) {
        const std::size_t at = static_cast<std::size_t>(k - 1) * field;
        if (!WrittenInteger(std::string_view(line).substr(at, field), rule.limit, true)) return false;
        if (at + field < line.size() && line[at + field] != ' ') return false;
      }
      for (int k : unread) line.replace(static_cast<std::size_t>(k - 1) * field, field, field, '*');
      return true;
    }
  }
  return false;
}

struct Line {
  std::string text;  // without its line end
  bool cr = false;   // ended by CR LF
};

// The lines of `text`; the text after the last line end is a line too.
std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    Line line{std::string(text.substr(start, end - start))};
    line.cr = !line.text.empty() && line.text.back() == '\r';
    if (line.cr) line.text.pop_back();
    lines.push_back(std::move(line));
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::optional<SolverProgram> PackageSolverProgram(const std::string& command_line) {
  const std::string name = AsciiLower(ConsoleProgramName(command_line));
  for (const ProgramReading& r : Readings())
    if (r.name == name) return r.program;
  return std::nullopt;
}

bool ProgramOpensInputFile(SolverProgram program, std::string_view name) {
  const std::vector<std::string_view>& files = ReadingOf(program).files;
  return std::find(files.begin(), files.end(), name) != files.end();
}

std::string InputReadView(SolverProgram program, std::string_view name, std::string_view text) {
  std::vector<const UnreadValues*> rules;
  for (const UnreadValues& r : ReadingOf(program).unread)
    if (r.file == name) rules.push_back(&r);
  if (rules.empty()) return std::string(text);

  std::vector<Line> lines = SplitLines(text);
  // Records are counted as the readers count them: after the wide layout's
  // mark line, which a reader takes off.
  const bool wide = IsWideIntegersMark(lines.front().text);
  const std::size_t first = wide ? 1 : 0;
  // The eigen stage's mode, when the file says it in morvis's form.
  std::optional<bool> band;
  if (lines.size() > first)
    if (const std::optional<long long> mode = WrittenInteger(lines[first].text, kAnyInteger, false)) band = *mode == 1;
  const auto in_mode = [&](Mode mode) { return mode == Mode::kAlways || (band && *band == (mode == Mode::kBand)); };

  // Line by line, each behind a mark of whether its values were marked, so
  // that a line kept whole never reads as a marked one.
  std::string view;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Line& line = lines[i];
    bool marked = false;
    if (i >= first) {
      const int record = static_cast<int>(i - first) + 1;
      for (const UnreadValues* rule : rules)
        if ((rule->record == 0 || rule->record == record) && in_mode(rule->mode)) {
          marked = MarkUnread(line.text, *rule, wide);
          break;
        }
    }
    view += marked ? '1' : '0';
    view += line.text;
    if (line.cr) view += '\r';
    if (i + 1 < lines.size()) view += '\n';
  }
  return view;
}

}  // namespace morvis
