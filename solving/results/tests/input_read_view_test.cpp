// The digest of a run's input files sees what the task's program reads: a
// value it does not read (the second end's potential, the zeros that close
// an edge-value row, the impedance after them, the imaginary file's local
// axes, the repeated frequency, an option that program does not take, a
// file it never opens) changes nothing, while every value beside it that it
// does read, and anything of a line in another layout, changes the digest.
// A program of another origin may read anything: byte for byte.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/exchange_numbers.h"
#include "solving/results/run_inputs.h"

namespace morvis {
namespace {

// A row of reals as morvis writes them: 21 columns each, one blank between,
// value k (1-based) being 10 k + k / 1000.
std::string Row(int values, int changed = 0, const std::string& replacement = {}) {
  std::string line;
  for (int k = 1; k <= values; ++k) {
    std::string value = FormatSolverReal(10.0L * k + k / 1000.0L);
    if (k == changed) value = replacement.empty() ? FormatSolverReal(-7.25L) : replacement;
    line += (k > 1 ? " " : "") + value;
  }
  return line + "\r\n";
}

// Three rows, the second one with value `changed` replaced.
std::string Table(int values, int changed, const std::string& replacement = {}) {
  return Row(values) + Row(values, changed, replacement) + Row(values);
}

// A GR.TXT row of eleven integers right-aligned in `width` columns: value k
// is k % 3, value `changed` becomes `replacement`.
std::string KindRow(int changed = 0, const std::string& replacement = {}, int width = 5) {
  std::string line;
  for (int k = 1; k <= 11; ++k) line += k == changed ? replacement : IntToStrRight(k % 3, width);
  return line + "\r\n";
}

// GR.TXT of two edges, the second row's value `changed` replaced; in the wide
// layout after its mark line.
std::string Kinds(int changed, const std::string& replacement, bool wide = false) {
  const int width = wide ? kWideIntegerWidth : 5;
  const std::string head = wide ? std::string(kWideIntegersMark) + "\r\n" + IntToStrRight(2, width) + "\r\n" : "2\r\n";
  return head + KindRow(0, {}, width) + KindRow(changed, replacement, width);
}

// Lines ended by CR LF, line `changed` (1-based) replaced.
std::string Lines(std::vector<std::string> lines, size_t changed = 0, const std::string& replacement = {}) {
  if (changed > 0) lines[changed - 1] = replacement;
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// DATA1.TXT: TaskType 1, Scheme 3, OMEGA twice; line `changed` replaced.
std::string Data1(size_t changed = 0, const std::string& replacement = {}) {
  return Lines({"1", "3", FormatSolverReal(1000), FormatSolverReal(1000)}, changed, replacement);
}

// DATA19.TXT in mode `mode` (1 band), line `changed` replaced.
std::string Data19(const std::string& mode, size_t changed = 0, const std::string& replacement = {}) {
  return Lines({mode, "  300", "   10", " 5000", FormatSolverReal(1e-6L), FormatSolverReal(6283.185L), "    6", "    1",
                "    3", FormatSolverReal(0), FormatSolverReal(62831.85L)},
               changed, replacement);
}

std::string Digest(const InputsReader& reader, const std::string& name, const std::string& text) {
  return InputsDigest("TASK", {{name, text}, {"data11.txt", Row(3)}}, reader);
}

TEST(InputsDigest, SeesOnlyTheValuesASolverReads) {
  using enum SolverProgram;
  const std::string other_real = FormatSolverReal(2000);
  struct Case {
    const char* what;
    InputsReader reader;
    std::string name;
    std::string before, after;
    bool same;
  };
  const Case cases[] = {
      // The edge-value tables: Phi_s2 (6) and the closing zeros (13, 14) are
      // read by no program, Phi_s1 (5), SigmaN_s1 (7) and Dn_s2 (12) are.
      {"grusf Phi_s2", kPiezoplane, "grusf.txt", Table(14, 0), Table(14, 6), true},
      {"grusf a closing zero", kPiezoplane, "grusf.txt", Table(14, 0), Table(14, 13), true},
      {"grusf the last zero", kTranaxi, "grusf.txt", Table(14, 0), Table(14, 14), true},
      {"grusf Phi_s1", kPiezoplane, "grusf.txt", Table(14, 0), Table(14, 5), false},
      {"grusf SigmaN_s1", kModalaxi, "grusf.txt", Table(14, 0), Table(14, 7), false},
      {"grusf Dn_s2", kTranplane, "grusf.txt", Table(14, 0), Table(14, 12), false},
      {"imgrusf Phi_s2Im", kAcouaxi, "imgrusf.txt", Table(14, 0), Table(14, 6), true},
      {"imgrusf Phi_s1Im", kAcouaxi, "imgrusf.txt", Table(14, 0), Table(14, 5), false},
      {"regrusf the impedance", kAcouplane, "regrusf.txt", Table(15, 0), Table(15, 15), true},
      {"regrusf Phi_s2", kAcouaxi, "regrusf.txt", Table(15, 0), Table(15, 6), true},
      {"regrusf Dn_s2", kAcouaxi, "regrusf.txt", Table(15, 0), Table(15, 12), false},
      // Local axes: from the real file, never from the imaginary one.
      {"imgrvf NormalX", kAcouaxi, "imgrvf.txt", Table(6, 0), Table(6, 5), true},
      {"imgrvf NormalY", kAcouplane, "imgrvf.txt", Table(6, 0), Table(6, 6), true},
      {"imgrvf FtyIm", kAcouaxi, "imgrvf.txt", Table(6, 0), Table(6, 4), false},
      {"regrvf NormalX", kAcouaxi, "regrvf.txt", Table(6, 0), Table(6, 5), false},
      {"grvf NormalX", kPiezoaxi, "grvf.txt", Table(6, 0), Table(6, 5), false},
      // The acoustic columns of GR.TXT: a solver without a medium passes
      // them over, the solvers with one read them; the condition kinds
      // before them are everyone's.
      {"gr AcousticKind, static", kPiezoaxi, "gr.txt", Kinds(0, {}), Kinds(10, "    2"), true},
      {"gr HardWall, modal", kModalaxi, "gr.txt", Kinds(0, {}), Kinds(11, "    1"), true},
      {"gr HardWall, wide layout", kPiezoplane, "gr.txt", Kinds(0, {}, true), Kinds(11, IntToStrRight(1, 12), true),
       true},
      {"gr DnOn, static", kPiezoaxi, "gr.txt", Kinds(0, {}), Kinds(9, "    1"), false},
      {"gr AcousticKind, harmonic", kAcouaxi, "gr.txt", Kinds(0, {}), Kinds(10, "    2"), false},
      {"gr HardWall, transient", kTranplane, "gr.txt", Kinds(0, {}), Kinds(11, "    1"), false},
      {"gr AcousticKind filling its field", kPiezoaxi, "gr.txt", Kinds(0, {}), Kinds(10, "12345"), false},
      // DATA1.TXT: the frequency is the static solvers' alone, plane stress
      // the plane solvers', Scheme and the repetition nobody's.
      {"DATA1 the repeated frequency", kPiezoplane, "data1.txt", Data1(), Data1(4, other_real), true},
      {"DATA1 Scheme", kTranplane, "data1.txt", Data1(), Data1(2, "7"), true},
      {"DATA1 the frequency, static", kPiezoplane, "data1.txt", Data1(), Data1(3, other_real), false},
      {"DATA1 the frequency, static of revolution", kPiezoaxi, "data1.txt", Data1(), Data1(3, other_real), false},
      {"DATA1 the frequency, harmonic", kAcouaxi, "data1.txt", Data1(), Data1(3, other_real), true},
      {"DATA1 the frequency, transient", kTranplane, "data1.txt", Data1(), Data1(3, other_real), true},
      {"DATA1 the frequency, modal (its listing prints it)", kModalaxi, "data1.txt", Data1(), Data1(3, other_real),
       false},
      {"DATA1 plane stress, plane", kAcouplane, "data1.txt", Data1(), Data1(1, "2"), false},
      {"DATA1 plane stress, of revolution", kPiezoaxi, "data1.txt", Data1(), Data1(1, "2"), true},
      {"DATA1 a task type every reader refuses", kPiezoaxi, "data1.txt", Data1(), Data1(1, "2000000"), false},
      {"DATA1 a frequency in another form", kAcouaxi, "data1.txt", Data1(), Data1(3, "2000"), false},
      // DATA19.TXT: EquNum and MaxEigenNum to no effect; band mode (1) takes
      // the band and neither the shift nor the scheme, one pass the reverse.
      {"DATA19 EquNum", kModalaxi, "data19.txt", Data19("    0"), Data19("    0", 2, " 9000"), true},
      {"DATA19 MaxEigenNum", kModalaxi, "data19.txt", Data19("    1"), Data19("    1", 3, "   40"), true},
      {"DATA19 MaxIterNum", kModalaxi, "data19.txt", Data19("    0"), Data19("    0", 4, "   50"), false},
      {"DATA19 band mode: the shift", kModalaxi, "data19.txt", Data19("    1"), Data19("    1", 6, other_real), true},
      {"DATA19 band mode: the scheme", kModalaxi, "data19.txt", Data19("    1"), Data19("    1", 9, "    4"), true},
      {"DATA19 band mode: the band", kModalaxi, "data19.txt", Data19("    1"), Data19("    1", 10, other_real), false},
      {"DATA19 one pass: the shift", kModalaxi, "data19.txt", Data19("    0"), Data19("    0", 6, other_real), false},
      {"DATA19 one pass: the scheme", kModalaxi, "data19.txt", Data19("    0"), Data19("    0", 9, "    4"), false},
      {"DATA19 one pass: the band", kModalaxi, "data19.txt", Data19("    0"), Data19("    0", 11, other_real), true},
      // A mode the file does not say in morvis's form marks nothing.
      {"DATA19 mode in another form: the shift", kModalaxi, "data19.txt", Data19("    1 "),
       Data19("    1 ", 6, other_real), false},
      {"DATA19 mode in another form: the band", kModalaxi, "data19.txt", Data19("0.0"), Data19("0.0", 11, other_real),
       false},
      // Files a program never opens.
      {"DATA19, static", kPiezoaxi, "data19.txt", Data19("    0"), Data19("    0", 6, other_real), true},
      {"DATA17, static", kPiezoplane, "data17.txt", Table(2, 0), Table(2, 1), true},
      {"DATA18, modal", kModalaxi, "data18.txt", Lines({"1", "10    2"}), Lines({"1", "20    2"}), true},
      {"ImGrusf, transient", kTranaxi, "imgrusf.txt", Table(14, 0), Table(14, 5), true},
      {"grusf, harmonic", kAcouaxi, "grusf.txt", Table(14, 0), Table(14, 5), true},
      {"Au, harmonic", kAcouplane, "au.txt", Lines({"1"}), Lines({"2"}), true},
      {"AFQ, static", kPiezoaxi, "afq.txt", Lines({"1"}), Lines({"2"}), true},
      {"AST, harmonic", kAcouplane, "ast.txt", Lines({"1"}), Lines({"2"}), true},
      {"DATA17, harmonic", kAcouaxi, "data17.txt", Table(2, 0), Table(2, 1), false},
      {"Au, transient", kTranaxi, "au.txt", Lines({"1"}), Lines({"2"}), false},
      // The time functions of vertex forces, floating electrodes and punches.
      {"AFF, transient", kTranplane, "aff.txt", Lines({"1"}), Lines({"2"}), false},
      {"WFQ, transient", kTranaxi, "wfq.txt", Lines({"1"}), Lines({"2"}), false},
      {"FST, transient", kTranplane, "fst.txt", Lines({"1"}), Lines({"2"}), false},
      // A file no program here is known to open may be read: compared.
      {"AllSides, which no program opens", kTranplane, "allsides.txt", Lines({"1"}), Lines({"2"}), false},
      {"DATA19, modal", kModalaxi, "data19.txt", Data19("    0"), Data19("    0", 7, "    8"), false},
      // Only a value that stands where morvis writes it, in its form, is
      // passed over: any other line is compared whole.
      {"an unread value that is no number", kPiezoplane, "grusf.txt", Table(14, 0),
       Table(14, 6, "  not a number here  "), false},
      {"an unread value in a line of 15", kPiezoplane, "grusf.txt", Table(15, 0), Table(15, 6), false},
      {"a line more", kPiezoplane, "grusf.txt", Table(14, 0), Table(14, 0) + Row(14), false},
      {"the same table in another file", kPiezoplane, "cc.txt", Table(14, 0), Table(14, 6), false},
      // A program of another origin: every value of every file.
      {"another program: grusf Phi_s2", std::nullopt, "grusf.txt", Table(14, 0), Table(14, 6), false},
      {"another program: the repeated frequency", std::nullopt, "data1.txt", Data1(), Data1(4, other_real), false},
      {"another program: DATA17", std::nullopt, "data17.txt", Table(2, 0), Table(2, 1), false},
      {"another program: gr AcousticKind", std::nullopt, "gr.txt", Kinds(0, {}), Kinds(10, "    2"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.before, c.after);
    EXPECT_EQ(Digest(c.reader, c.name, c.before) == Digest(c.reader, c.name, c.after), c.same);
    // Byte for byte, every difference counts.
    EXPECT_NE(Digest(std::nullopt, c.name, c.before), Digest(std::nullopt, c.name, c.after));
  }
}

// A file this table does not know - one a writer has begun to write since -
// may be one a program reads: for every program, its bytes count, and so does
// whether it is there.
TEST(InputsDigest, AFileNoProgramIsKnownToOpenCountsForEveryProgram) {
  for (const SolverProgram program : kSolverPrograms) {
    SCOPED_TRACE(static_cast<int>(program));
    const std::string before = Digest(program, "data99.txt", Lines({"1"}));
    EXPECT_NE(before, Digest(program, "data99.txt", Lines({"2"})));
    EXPECT_NE(before, InputsDigest("TASK", {{"data11.txt", Row(3)}}, program));
  }
}

// The package's programs are told by name as the task file's "SolverEXE"
// starts them; anything else is a program of another origin.
TEST(InputsDigest, OnlyThePackagesProgramsAreReadAsTheyRead) {
  using enum SolverProgram;
  const std::pair<const char*, std::optional<SolverProgram>> cases[] = {
      {"piezoplane", kPiezoplane},
      {"PiezoAxi.EXE", kPiezoaxi},
      {"  modalaxi -q", kModalaxi},
      {"\"acouplane\"", kAcouplane},
      {"ACOUAXI", kAcouaxi},
      {"tranplane.exe", kTranplane},
      {"tranaxi", kTranaxi},
      {"mysolver", std::nullopt},
      {"piezoaxi2", std::nullopt},
      {"tools/piezoaxi", std::nullopt},
      {"piezoaxi.exe.exe", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [line, program] : cases) EXPECT_EQ(PackageSolverProgram(line), program) << line;
}

}  // namespace
}  // namespace morvis
