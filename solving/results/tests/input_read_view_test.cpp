// The digest of a run's input files sees what the solvers read: a value no
// solver reads (the second end's potential, the zeros that close an
// edge-value row, the impedance after them, the imaginary file's local axes,
// the repeated frequency) changes nothing, while every value beside it that
// a solver does read, and anything of a line in another layout, changes the
// digest.
#include <gtest/gtest.h>

#include <map>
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

std::string Digest(const std::string& name, const std::string& text, InputsView view = InputsView::kRead) {
  return InputsDigest("TASK", {{name, text}, {"cc.txt", Row(3)}}, view);
}

TEST(InputsDigest, SeesOnlyTheValuesASolverReads) {
  const std::string data1 = "1\r\n0\r\n" + FormatSolverReal(1000) + "\r\n" + FormatSolverReal(1000) + "\r\n";
  const std::string data1_line4 = "1\r\n0\r\n" + FormatSolverReal(1000) + "\r\n" + FormatSolverReal(2000) + "\r\n";
  const std::string data1_line3 = "1\r\n0\r\n" + FormatSolverReal(2000) + "\r\n" + FormatSolverReal(1000) + "\r\n";
  struct Case {
    const char* what;
    std::string name;
    std::string before, after;
    bool same;
  };
  const Case cases[] = {
      // The edge-value tables: Phi_s2 (6) and the closing zeros (13, 14) are
      // read by no solver, Phi_s1 (5), SigmaN_s1 (7) and Dn_s2 (12) are.
      {"grusf Phi_s2", "grusf.txt", Table(14, 0), Table(14, 6), true},
      {"grusf a closing zero", "grusf.txt", Table(14, 0), Table(14, 13), true},
      {"grusf the last zero", "grusf.txt", Table(14, 0), Table(14, 14), true},
      {"grusf Phi_s1", "grusf.txt", Table(14, 0), Table(14, 5), false},
      {"grusf SigmaN_s1", "grusf.txt", Table(14, 0), Table(14, 7), false},
      {"grusf Dn_s2", "grusf.txt", Table(14, 0), Table(14, 12), false},
      {"imgrusf Phi_s2Im", "imgrusf.txt", Table(14, 0), Table(14, 6), true},
      {"imgrusf Phi_s1Im", "imgrusf.txt", Table(14, 0), Table(14, 5), false},
      {"regrusf the impedance", "regrusf.txt", Table(15, 0), Table(15, 15), true},
      {"regrusf Phi_s2", "regrusf.txt", Table(15, 0), Table(15, 6), true},
      {"regrusf Dn_s2", "regrusf.txt", Table(15, 0), Table(15, 12), false},
      // Local axes: from the real file, never from the imaginary one.
      {"imgrvf NormalX", "imgrvf.txt", Table(6, 0), Table(6, 5), true},
      {"imgrvf NormalY", "imgrvf.txt", Table(6, 0), Table(6, 6), true},
      {"imgrvf FtyIm", "imgrvf.txt", Table(6, 0), Table(6, 4), false},
      {"regrvf NormalX", "regrvf.txt", Table(6, 0), Table(6, 5), false},
      {"grvf NormalX", "grvf.txt", Table(6, 0), Table(6, 5), false},
      {"DATA1 the repeated frequency", "data1.txt", data1, data1_line4, true},
      {"DATA1 the frequency", "data1.txt", data1, data1_line3, false},
      // Only a value that stands where morvis writes it, in its form, is
      // passed over: any other line is compared whole.
      {"an unread value that is no number", "grusf.txt", Table(14, 0), Table(14, 6, "  not a number here  "), false},
      {"an unread value in a line of 15", "grusf.txt", Table(15, 0), Table(15, 6), false},
      {"a line more", "grusf.txt", Table(14, 0), Table(14, 0) + Row(14), false},
      {"the same table in another file", "cc.txt", Table(14, 0), Table(14, 6), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.before, c.after);
    EXPECT_EQ(Digest(c.name, c.before) == Digest(c.name, c.after), c.same);
    // Byte for byte, every difference counts.
    EXPECT_NE(Digest(c.name, c.before, InputsView::kBytes), Digest(c.name, c.after, InputsView::kBytes));
  }
}

}  // namespace
}  // namespace morvis
