// The files of a modalaxi run, line by line against their record layouts,
// and the runs that must stop: each with a non-zero exit, the reason on
// standard output and in the listing, and whatever was found kept.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/cp1251.h"
#include "platform/testing/temp_dir.h"
#include "solvers/common/exchange/one_based.h"
#include "solvers/common/testing/program_run.h"
#include "solvers/piezo/tests/modal_fixture.h"

namespace morvis::solvers::piezo::testing {
namespace {

using morvis::testing::TempDir;

/// The lines of a file, each of which must end with CR LF.
std::vector<std::string> Lines(const std::string& text) {
  // Empty text gives no lines, and an empty line counts as one: "a\r\n\r\n" gives "a" and "".
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      // ADD_FAILURE records the fault without leaving the function; the unterminated tail is not
      // returned, so a line count taken by the caller comes out one short as well.
      ADD_FAILURE() << "a line without CR LF: " << text.substr(start);
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// std::stoi skips the blanks of a right-aligned field, so "    3" gives 3; it throws when no
// digits follow.
int Integer(const std::string& line) { return std::stoi(line); }

/// "I5": an integer right-aligned in five columns.
bool IsI5(const std::string& field) {
  if (field.size() != 5) return false;
  const size_t first = field.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  // After the first non-blank only digits may stand, so "12   " fails at its trailing blanks. A
  // leading minus is stepped over: in "   -7" the check starts at index 4.
  for (size_t k = first + (field[first] == '-' ? 1 : 0); k < 5; ++k)
    if (!std::isdigit(static_cast<unsigned char>(field[k]))) return false;
  // A lone minus in the last column passes the loop, which then has nothing to check, and is
  // refused here.
  return field[first] != '-' || first + 1 < 5;
}

/// "E21.14" / "D21.14": blank or "-", "0.", 14 digits, the letter, sign, two digits.
bool IsReal21(const std::string& field, char letter) {
  // The length is tested first so that the fixed indices below are in range: sign at 0, "0." at
  // 1-2, digits at 3-16, letter at 17, exponent sign at 18 and exponent digits at 19-20.
  if (field.size() != 21 || (field[0] != ' ' && field[0] != '-') || field.compare(1, 2, "0.") != 0) return false;
  for (size_t k = 3; k < 17; ++k)
    if (!std::isdigit(static_cast<unsigned char>(field[k]))) return false;
  return field[17] == letter && (field[18] == '+' || field[18] == '-') &&
         std::isdigit(static_cast<unsigned char>(field[19])) && std::isdigit(static_cast<unsigned char>(field[20]));
}

/// "(I5,1X,E21.14,1X,E21.14,1X,E21.14)".
bool IsNodeLine(const std::string& line) {
  // Each value takes 22 columns, a blank and 21 characters, so a line has 71: the blanks stand at
  // 5, 27 and 49, the values start at 6, 28 and 50.
  if (line.size() != 5 + 3 * 22 || !IsI5(line.substr(0, 5))) return false;
  for (size_t k = 0; k < 3; ++k)
    if (line[5 + 22 * k] != ' ' || !IsReal21(line.substr(6 + 22 * k, 21), 'E')) return false;
  return true;
}

// A small open-circuit piezoelectric rod: every block and the coupling
// non-empty, a floating electrode among the conditions.
SolverInputModel SmallPiezoRod() {
  SolverInputModel m = Rod(1e-3, 0.02, 1, 6, {solvers::testing::PiezoFlags(), 0, DecoupledPiezoMaterial()});
  // This edge carries the rod's only prescribed potential. With kind 0 here the run stops, as the
  // "potential fixed nowhere" case below relies on.
  m.model_edges[0].phi_kind = 1;
  // Kind 2 with a contact group makes the floating electrode, which does not fix the level of the
  // potential by itself.
  m.model_edges[2].phi_kind = 2;
  m.model_edges[2].contact_group = 4;
  return m;
}

// DATA100 is read first because its counts give the expected length of the block files; the
// pointer files then give the lengths of the value files.
TEST(ModalaxiFiles, EveryFileFollowsItsRecordLayout) {
  TempDir dir;
  SmallPiezoRod().Write(dir.path());
  WriteEigenInput(dir.path(), {.count = 3});
  RunModalaxi(dir.path());
  const auto i5 = [](const std::string& l) { return IsI5(l); };
  const auto d21 = [](const std::string& l) { return IsReal21(l, 'D'); };

  // DATA100: counts and scale factors.
  const auto d100 = Lines(dir.Read("DATA100.TXT"));
  ASSERT_EQ(d100.size(), 4u);
  EXPECT_TRUE(IsI5(d100[0])) << d100[0];
  ASSERT_EQ(d100[1].size(), 20u);
  // The second line is four I5 fields: NMECH at column 0, NMECH again at 5, NELEC at 10 and NCPL
  // at 15.
  const int NEQNS = Integer(d100[0]);
  const int NMECH = Integer(d100[1].substr(0, 5)), NELEC = Integer(d100[1].substr(10, 5)),
            NCPL = Integer(d100[1].substr(15, 5));
  EXPECT_EQ(Integer(d100[1].substr(5, 5)), NMECH);
  // With 10 or fewer the eigen stage would refuse the rod, as the "too few free mechanical
  // equations" case shows.
  EXPECT_GT(NMECH, 10);
  EXPECT_GT(NELEC, 0);
  EXPECT_GT(NCPL, 0);
  EXPECT_EQ(d100[2], " 0.10000000000000D+01");
  EXPECT_EQ(d100[3], " 0.10000000000000D+01");

  // Blocks: pointers, values (+2), diagonals, maps, triplets.
  auto all_match = [](const std::vector<std::string>& lines, const auto& matches) {
    // Returns the first line that does not match, so a failed comparison with "ok" prints it. No
    // lines at all also give "ok", hence the separate count checks.
    for (const std::string& l : lines)
      if (!matches(l)) return l;
    return std::string("ok");
  };
  const auto d101 = Lines(dir.Read("DATA101.TXT"));
  // NMECH + 1 envelope pointers followed by the NMECH entries of the equation map.
  ASSERT_EQ(static_cast<int>(d101.size()), 2 * NMECH + 1);
  EXPECT_EQ(d101[0], "    1");
  EXPECT_EQ(all_match(d101, i5), "ok");
  // The map entries start at index NMECH + 1 and must rise strictly, so the block keeps the order
  // of the full system and repeats no equation.
  for (int k = 1; k < NMECH; ++k)
    EXPECT_LT(Integer(d101[static_cast<size_t>(NMECH + k)]), Integer(d101[static_cast<size_t>(NMECH + k + 1)]));
  // The last pointer is one past the last stored entry. If it is 11, there are 10 entries, and
  // with the two extra lines the value file has 12, that is mech_end + 1.
  const int mech_end = Integer(d101[static_cast<size_t>(NMECH)]);
  const auto d104 = Lines(dir.Read("DATA104.TXT"));
  // The same pointers without the map: both mechanical blocks share one envelope, so DATA102 and
  // DATA105 below have equal lengths.
  EXPECT_EQ(d104, std::vector<std::string>(d101.begin(), d101.begin() + NMECH + 1));
  const auto d107 = Lines(dir.Read("DATA107.TXT"));
  ASSERT_EQ(static_cast<int>(d107.size()), NEQNS + 1);
  const int full_end = Integer(d107.back());
  const auto d110 = Lines(dir.Read("DATA110.TXT"));
  ASSERT_EQ(static_cast<int>(d110.size()), NELEC + 1);
  const int elec_end = Integer(d110.back());
  // DATA108 holds two value runs of full_end + 1 lines each, and DATA109 three runs of NEQNS
  // lines, of which the last is DSIGN.
  const struct {
    const char* file;
    int lines;
  } sizes[] = {{"DATA102.TXT", mech_end + 1}, {"DATA103.TXT", NMECH},         {"DATA105.TXT", mech_end + 1},
               {"DATA106.TXT", NMECH},        {"DATA108.TXT", 2 * (full_end + 1)}, {"DATA109.TXT", 3 * NEQNS},
               {"DATA111.TXT", elec_end + 1}, {"DATA112.TXT", NELEC},         {"DATA115.TXT", NCPL}};
  for (const auto& s : sizes) {
    const auto lines = Lines(dir.Read(s.file));
    EXPECT_EQ(static_cast<int>(lines.size()), s.lines) << s.file;
    EXPECT_EQ(all_match(lines, d21), "ok") << s.file;
  }
  for (const char* file : {"DATA113.TXT", "DATA114.TXT"}) {
    const auto lines = Lines(dir.Read(file));
    EXPECT_EQ(static_cast<int>(lines.size()), NCPL) << file;
    EXPECT_EQ(all_match(lines, i5), "ok") << file;
  }
  // DSIGN: -1 on the potentials, one per node carrying fi.
  const auto d109 = Lines(dir.Read("DATA109.TXT"));
  const auto nodes = ReadNodes(dir.path());
  int minus = 0;
  // Starts at the third run of DATA109, past the first 2 * NEQNS lines. Each comparison adds 0 or
  // 1, so this counts the lines that are exactly -1.
  for (size_t k = 2 * static_cast<size_t>(NEQNS); k < d109.size(); ++k) minus += d109[k] == "-0.10000000000000D+01";
  EXPECT_EQ(minus, static_cast<int>(nodes.size()));  // every node of the piezoelectric rod

  // Frequencies, vectors, passes.
  const auto d1000 = Lines(dir.Read("DATA1000.TXT"));
  ASSERT_EQ(d1000.size(), 3u);
  EXPECT_EQ(all_match(d1000, d21), "ok");
  const auto d116 = Lines(dir.Read("DATA116.TXT"));
  // The number of vectors, then three vectors of NMECH components each.
  ASSERT_EQ(static_cast<int>(d116.size()), 1 + 3 * NMECH);
  EXPECT_EQ(d116[0], "    3");
  EXPECT_EQ(dir.Read("DATA300.TXT"), "    1\r\n");

  // Mode shapes: DEFORMf with a count line per mode, DEFORM without.
  const int NFULL = static_cast<int>(nodes.size());
  const auto deformf = Lines(dir.Read("DEFORMf.TXT"));
  const auto deform = Lines(dir.Read("DEFORM.TXT"));
  // A mode takes NFULL + 1 lines in DEFORMf and NFULL in DEFORM, so the same node stands at
  // different offsets in the two files.
  ASSERT_EQ(static_cast<int>(deformf.size()), 3 * (NFULL + 1));
  ASSERT_EQ(static_cast<int>(deform.size()), 3 * NFULL);
  for (int m = 0; m < 3; ++m) {
    EXPECT_EQ(Integer(deformf[static_cast<size_t>(m * (NFULL + 1))]), NFULL);
    for (int n = 1; n <= NFULL; ++n) {
      const std::string& line = deformf[static_cast<size_t>(m * (NFULL + 1) + n)];
      EXPECT_TRUE(IsNodeLine(line)) << line;
      EXPECT_EQ(Integer(line.substr(0, 5)), n);
      // The index into DEFORM is one-based: for m = 1, n = 1 it is line NFULL + 1, matching index
      // NFULL + 2 of the zero-based deformf.
      EXPECT_EQ(line, OneBased(deform, m * NFULL + n));
    }
  }

  // The listing: OMEGA, the scale values, the electric factor's flag, the
  // engine of the shifted factorisations, and per mode a header and one line
  // per node.
  const auto listing = Lines(dir.Read("REZULT1.TXT"));
  // One OMEGA line, five scale values, the flag, the engine line, then three modes of a header and
  // NFULL node lines.
  ASSERT_EQ(static_cast<int>(listing.size()), 1 + 5 + 1 + 1 + 3 * (NFULL + 1));
  EXPECT_EQ(listing[0], " OMEGA= 0.00000D+00");
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(listing[static_cast<size_t>(k)], " 0.10000000000000D+01");
  EXPECT_EQ(listing[6], "    0");
  // rfind with position 0 tests only the start of the line; what follows the comma is left open.
  EXPECT_EQ(listing[7].rfind("Factorisation: envelope (envelope L D L^T), ", 0), 0u) << listing[7];
  // The listing is in Windows-1251 and the literals here in UTF-8, so the line is converted before
  // comparing.
  EXPECT_EQ(Cp1251ToUtf8(listing[8]), "Решение системы исходная нумерация");
  EXPECT_EQ(Cp1251ToUtf8(listing[9]).rfind("УЗЕЛ N=  1 u=", 0), 0u) << Cp1251ToUtf8(listing[9]);

  // The refined mesh and the constants, as the static solvers write them.
  EXPECT_EQ(Integer(Lines(dir.Read("DATA21.TXT"))[0]), NFULL);
  for (const char* file : {"DATA22.TXT", "DATA23.TXT", "DATA24.TXT", "DATA25.TXT", "DATA26.TXT", "CONST2.txt"})
    EXPECT_FALSE(dir.Read(file).empty()) << file;
}

// The frequencies are still written, while DATA116 states zero vectors and has nothing after that
// line.
TEST(ModalaxiFiles, WithoutEigenvectorsFrequenciesButNoModeShapes) {
  TempDir dir;
  SmallPiezoRod().Write(dir.path());
  WriteEigenInput(dir.path(), {.count = 3, .need_vector = 0});
  RunModalaxi(dir.path());
  EXPECT_EQ(Lines(dir.Read("DATA1000.TXT")).size(), 3u);
  EXPECT_EQ(dir.Read("DATA116.TXT"), "    0\r\n");
  EXPECT_EQ(dir.Read("DEFORMf.TXT"), "");
  EXPECT_EQ(dir.Read("DEFORM.TXT"), "");
}

TEST(ModalaxiFiles, RunsThatCannotSucceedStopWithTheReason) {
  // Exit code 1 stands for a missing or unreadable parameter file, 2 for a run refused later,
  // whose listing must also carry the reason.
  struct Case {
    const char* what;
    int exit_code;
    const char* reason;
    bool eigen_stage_ran;  // DATA300.TXT written, result files empty
  };
  const Case cases[] = {
      {"EigenNum reaches the Lanczos basis", 2, "EigenNum = 10", true},
      {"EigenNum over the old limit", 2, "EigenNum = 11", true},
      {"no such part of the spectrum", 2, "dsaupd failed, info = -5", true},
      {"potential fixed nowhere", 2, "the electric potential is prescribed nowhere in a region that carries it", false},
      {"too few free mechanical equations", 2, "needs more than NCV = 10", true},
      {"eigen parameters missing", 1, "DATA19.TXT: the file is missing", false},
      {"eigen parameters damaged", 1, "DATA19.TXT, line 7: value 1 ('  abc') is not an integer (EigenNum)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    SolverInputModel model = SmallPiezoRod();
    // Three modes of this rod succeed in the tests above, so each case fails only through the one
    // thing it changes.
    EigenInput input{.count = 3};
    // The changes are picked by the text of the row: a row renamed without its condition below
    // would run the unchanged rod.
    const std::string what = c.what;
    if (what == "EigenNum reaches the Lanczos basis") input.count = 10;
    if (what == "EigenNum over the old limit") input.count = 11;  // also the old MAXNEV line
    // The value is passed through to ARPACK, and dsaupd itself rejects the choice with info = -5.
    if (what == "no such part of the spectrum") input.scheme = 7;
    if (what == "potential fixed nowhere") model.model_edges[0].phi_kind = 0;
    if (what == "too few free mechanical equations") {
      // A rod of a single cell, with the displacements of one edge held, leaves too few free
      // equations for the basis.
      model = Rod(1e-3, 1e-3, 1, 1, ElasticRodRegion(7e10, 2700));
      model.model_edges[0].un_on = model.model_edges[0].ut_on = 1;
    }
    model.Write(dir.path());
    if (what != "eigen parameters missing") WriteEigenInput(dir.path(), input);
    if (what == "eigen parameters damaged") {
      std::string text = dir.Read("DATA19.TXT");
      std::vector<std::string> lines = Lines(text);
      lines[6] = "  abc";
      text.clear();
      for (const std::string& l : lines) text += l + "\r\n";
      dir.Write("DATA19.TXT", text);
    }

    const std::string output = RunModalaxi(dir.path(), c.exit_code);

    EXPECT_NE(output.find(c.reason), std::string::npos) << output;
    EXPECT_EQ(output.find("Stop - Program terminated."), std::string::npos) << output;
    if (c.eigen_stage_ran) {
      // The pass is counted even though it failed, and the result files have been created but hold
      // nothing.
      EXPECT_EQ(dir.Read("DATA300.TXT"), "    1\r\n");
      for (const char* file : {"DATA1000.TXT", "DEFORMf.TXT", "DEFORM.TXT"}) {
        // Existence is checked separately, since empty contents alone need not prove that the file
        // was created.
        EXPECT_TRUE(std::filesystem::exists(dir / file)) << file;
        EXPECT_EQ(dir.Read(file), "") << file;
      }
    }
    if (c.exit_code == 2) {
      const auto listing = Lines(dir.Read("REZULT1.TXT"));
      ASSERT_FALSE(listing.empty());
      // The reason must be in the last line, so nothing may be written to the listing after it.
      EXPECT_NE(listing.back().find(c.reason), std::string::npos) << listing.back();
    }
  }
}

}  // namespace
}  // namespace morvis::solvers::piezo::testing
