#include "solving/results/input_read_view.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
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
struct UnreadRule {
  std::string_view what;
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
constexpr UnreadRule kGrusf{"grusf.txt Phi_s2, 0, 0", "grusf.txt", 0, Form::kRealRow, 14, {6, 13, 14, 0}};
constexpr UnreadRule kReGrusf{
    "regrusf.txt Phi_s2, 0, 0, Impedance_s1", "regrusf.txt", 0, Form::kRealRow, 15, {6, 13, 14, 15}};
constexpr UnreadRule kImGrusf{"imgrusf.txt Phi_s2Im, 0, 0", "imgrusf.txt", 0, Form::kRealRow, 14, {6, 13, 14, 0}};
// UnxIm UtyIm FnxIm FtyIm NormalX NormalY: the axes come from ReGRVF.TXT.
constexpr UnreadRule kImGrvf{"imgrvf.txt NormalX, NormalY", "imgrvf.txt", 0, Form::kRealRow, 6, {5, 6, 0, 0}};
// V1 V2 ContactGroup UnOn UtOn PhiKind SigmaNKind SigmaTKind DnOn, then
// AcousticKind and HardWall, which only the solvers with a medium take.
constexpr UnreadRule kGrMedium{"gr.txt AcousticKind, HardWall", "gr.txt", 0, Form::kIntegerRow, 11, {10, 11, 0, 0}};

// DATA1.TXT: TaskType, Scheme, OMEGA, OMEGA again. TaskType chooses plane
// stress in the plane solvers only, and every reader refuses one beyond a
// million; Scheme sized envelopes that grow as they need now; OMEGA is the
// static solvers' frequency, which modalaxi prints in its listing; the
// repetition is checked to be a number.
constexpr UnreadRule kTaskType{"data1.txt TaskType", "data1.txt", 1, Form::kInteger, 1, {1, 0, 0, 0}, 1'000'000};
constexpr UnreadRule kScheme{"data1.txt Scheme", "data1.txt", 2, Form::kInteger, 1, {1, 0, 0, 0}};
constexpr UnreadRule kOmega{"data1.txt OMEGA", "data1.txt", 3, Form::kRealRow, 1, {1, 0, 0, 0}};
constexpr UnreadRule kOmegaAgain{"data1.txt OMEGA again", "data1.txt", 4, Form::kRealRow, 1, {1, 0, 0, 0}};

// DATA19.TXT: EigenTaskType, EquNum, MaxEigenNum, MaxIterNum, Nev, Shear,
// EigenNum, NeedVector, EigenScheme, W1, W2. EquNum and MaxEigenNum are read
// to no effect; band mode walks the band W1..W2 with WHICH = LA, so that it
// passes the shift and the scheme over, and one pass at the shift passes the
// band over.
constexpr UnreadRule kEigen[] = {
    {"data19.txt EquNum", "data19.txt", 2, Form::kInteger, 1, {1, 0, 0, 0}},
    {"data19.txt MaxEigenNum", "data19.txt", 3, Form::kInteger, 1, {1, 0, 0, 0}},
    {"data19.txt Shear, band mode", "data19.txt", 6, Form::kRealRow, 1, {1, 0, 0, 0}, kAnyInteger, Mode::kBand},
    {"data19.txt EigenScheme, band mode", "data19.txt", 9, Form::kInteger, 1, {1, 0, 0, 0}, kAnyInteger, Mode::kBand},
    {"data19.txt W1, one pass", "data19.txt", 10, Form::kRealRow, 1, {1, 0, 0, 0}, kAnyInteger, Mode::kSinglePass},
    {"data19.txt W2, one pass", "data19.txt", 11, Form::kRealRow, 1, {1, 0, 0, 0}, kAnyInteger, Mode::kSinglePass},
};

// What one program opens, and what it passes over there.
struct ProgramReading {
  SolverProgram program;
  std::string_view name;  // as the task file names it
  std::vector<std::string_view> files;
  std::vector<UnreadRule> unread;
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
    // The time functions of the vertex forces, the floating electrodes and
    // the punches.
    const std::vector<std::string_view> in_time_groups{"aff.txt", "bff.txt", "wff.txt", "fff.txt",
                                                       "afq.txt", "bfq.txt", "wfq.txt", "ffq.txt",
                                                       "ast.txt", "bst.txt", "wst.txt", "fst.txt"};
    const std::vector<std::string_view> eigen{"data19.txt"};

    const std::vector<std::string_view> fixed = Files({model, real_values});
    const std::vector<std::string_view> modal = Files({model, real_values, eigen});
    const std::vector<std::string_view> harmonic = Files({model, coupled, complex_values});
    const std::vector<std::string_view> transient = Files({model, coupled, real_values, in_time, in_time_groups});

    std::vector<UnreadRule> modal_unread{kTaskType, kScheme, kOmegaAgain, kGrusf, kGrMedium};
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

bool Contains(const std::vector<std::string_view>& files, std::string_view name) {
  return std::find(files.begin(), files.end(), name) != files.end();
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

// Where a value stands in its line: its first column and its columns.
struct Place {
  std::size_t at, size;
};

// The places of the unread values of `line` when it stands in the rule's
// layout with each of them well-formed; none otherwise (the line is then
// compared whole).
std::vector<Place> FindUnread(std::string_view line, const UnreadRule& rule, bool wide) {
  std::vector<int> unread;
  for (int v : rule.unread)
    if (v != 0) unread.push_back(v);
  std::vector<Place> places;
  switch (rule.form) {
    case Form::kInteger:
      if (WrittenInteger(line, rule.limit, false)) places.push_back({0, line.size()});
      return places;
    case Form::kRealRow: {
      const std::size_t width = static_cast<std::size_t>(rule.values) * (kRealWidth + 1) - 1;
      if (line.size() != width) return {};
      for (int k = 1; k < rule.values; ++k)
        if (line[static_cast<std::size_t>(k) * (kRealWidth + 1) - 1] != ' ') return {};
      for (int k : unread) {
        const Place place{static_cast<std::size_t>(k - 1) * (kRealWidth + 1), kRealWidth};
        if (!IsWrittenReal(line.substr(place.at, place.size))) return {};
        places.push_back(place);
      }
      return places;
    }
    case Form::kIntegerRow: {
      // A field marked begins with a blank and the next one too: its value
      // is a word of its own to a reader by words, and a field of its own
      // to one by columns, whatever it holds.
      const std::size_t field = wide ? static_cast<std::size_t>(kWideIntegerWidth) : 5;
      if (line.size() != static_cast<std::size_t>(rule.values) * field) return {};
      for (int k : unread) {
        const Place place{static_cast<std::size_t>(k - 1) * field, field};
        if (!WrittenInteger(line.substr(place.at, place.size), rule.limit, true)) return {};
        if (place.at + field < line.size() && line[place.at + field] != ' ') return {};
        places.push_back(place);
      }
      return places;
    }
  }
  return {};
}

struct Line {
  std::size_t at;         // its first byte in the text
  std::string_view text;  // without its line end
  bool cr = false;        // ended by CR LF
};

// The lines of `text`; the text after the last line end is a line too.
std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    Line line{start, text.substr(start, end - start)};
    line.cr = !line.text.empty() && line.text.back() == '\r';
    if (line.cr) line.text.remove_suffix(1);
    lines.push_back(line);
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

// The unread values of one line: the rule that took them and their places.
struct LineUnread {
  const UnreadRule* rule = nullptr;
  std::vector<Place> places;
};

// The rules of `program` for the file `name`.
std::vector<const UnreadRule*> RulesFor(SolverProgram program, std::string_view name) {
  std::vector<const UnreadRule*> rules;
  for (const UnreadRule& r : ReadingOf(program).unread)
    if (r.file == name) rules.push_back(&r);
  return rules;
}

// Line by line, the values of `lines` that the rules pass over.
std::vector<LineUnread> FindUnreadLines(const std::vector<const UnreadRule*>& rules, const std::vector<Line>& lines) {
  std::vector<LineUnread> found(lines.size());
  if (rules.empty()) return found;

  // Records are counted as the readers count them: after the wide layout's
  // mark line, which a reader takes off.
  const bool wide = IsWideIntegersMark(lines.front().text);
  const std::size_t first = wide ? 1 : 0;
  // The eigen stage's mode, when the file says it in morvis's form.
  std::optional<bool> band;
  if (lines.size() > first)
    if (const std::optional<long long> mode = WrittenInteger(lines[first].text, kAnyInteger, false)) band = *mode == 1;
  const auto in_mode = [&](Mode mode) { return mode == Mode::kAlways || (band && *band == (mode == Mode::kBand)); };

  for (std::size_t i = first; i < lines.size(); ++i) {
    const int record = static_cast<int>(i - first) + 1;
    for (const UnreadRule* rule : rules)
      if ((rule->record == 0 || rule->record == record) && in_mode(rule->mode)) {
        found[i] = {rule, FindUnread(lines[i].text, *rule, wide)};
        break;
      }
  }
  return found;
}

}  // namespace

std::optional<SolverProgram> PackageSolverProgram(const std::string& command_line) {
  const std::string name = AsciiLower(ConsoleProgramName(command_line));
  for (const ProgramReading& r : Readings())
    if (r.name == name) return r.program;
  return std::nullopt;
}

std::string_view SolverProgramName(SolverProgram program) { return ReadingOf(program).name; }

const std::vector<std::string_view>& ProgramInputFiles(SolverProgram program) { return ReadingOf(program).files; }

bool ProgramOpensInputFile(SolverProgram program, std::string_view name) {
  if (Contains(ReadingOf(program).files, name)) return true;
  // A file no program here is known to open may be one this program reads.
  return std::none_of(Readings().begin(), Readings().end(),
                      [&](const ProgramReading& r) { return Contains(r.files, name); });
}

std::vector<UnreadValue> UnreadValues(SolverProgram program, std::string_view name, std::string_view text) {
  const std::vector<Line> lines = SplitLines(text);
  const std::vector<LineUnread> found = FindUnreadLines(RulesFor(program, name), lines);
  std::vector<UnreadValue> values;
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (const Place& place : found[i].places)
      values.push_back(
          {lines[i].at + place.at, place.size, found[i].rule->form == Form::kRealRow, found[i].rule->what});
  return values;
}

std::string InputReadView(SolverProgram program, std::string_view name, std::string_view text) {
  const std::vector<const UnreadRule*> rules = RulesFor(program, name);
  if (rules.empty()) return std::string(text);
  const std::vector<Line> lines = SplitLines(text);
  const std::vector<LineUnread> found = FindUnreadLines(rules, lines);

  // Line by line, each behind a mark of whether its values were marked, so
  // that a line kept whole never reads as a marked one. An integer alone on
  // its line is one mark whatever its columns.
  std::string view;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string line(lines[i].text);
    const std::vector<Place>& places = found[i].places;
    if (!places.empty() && found[i].rule->form == Form::kInteger)
      line = "*";
    else
      for (const Place& place : places) line.replace(place.at, place.size, place.size, '*');
    view += places.empty() ? '0' : '1';
    view += line;
    if (lines[i].cr) view += '\r';
    if (i + 1 < lines.size()) view += '\n';
  }
  return view;
}

}  // namespace morvis
