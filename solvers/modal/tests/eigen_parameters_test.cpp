// DATA19.TXT as morvis writes it, read back into the eigen parameters.
#include <gtest/gtest.h>

#include <variant>

#include "solvers/modal/eigen_parameters.h"

namespace morvis::solvers::modal {
namespace {

// Band mode, 1..100 Hz as circular frequencies; I5 integers, reals in the
// 21-column form of morvis' number writer.
constexpr const char* kBandFile =
    "    1\r\n"
    "  500\r\n"
    "   20\r\n"
    "  300\r\n"
    " 1.00000000000000E-10\r\n"
    " 6.28318530717959E+00\r\n"
    "    6\r\n"
    "    1\r\n"
    "    3\r\n"
    " 6.28318530717959E+00\r\n"
    " 6.28318530717959E+02\r\n";

TEST(EigenParameters, ReadsEveryLineOfBandFile) {
  const auto parsed = ParseEigenParameters(kBandFile);
  // The parser returns either the parameters or an error text. The streamed std::get<std::string>
  // is evaluated just when the assertion fails, which is when the variant does hold the text;
  // otherwise it would throw.
  ASSERT_TRUE(std::holds_alternative<EigenParameters>(parsed)) << std::get<std::string>(parsed);
  const EigenParameters& p = std::get<EigenParameters>(parsed);
  EXPECT_TRUE(p.band_mode());
  EXPECT_EQ(p.EquNum, 500);
  EXPECT_EQ(p.MaxEigenNum, 20);
  EXPECT_EQ(p.MaxIterNum, 300);
  // Nev is a real number here, the convergence tolerance of the iteration; the number of
  // eigenvalues per pass is EigenNum.
  EXPECT_DOUBLE_EQ(p.Nev, 1e-10);
  EXPECT_DOUBLE_EQ(p.Shear, 6.28318530717959);
  EXPECT_EQ(p.EigenNum, 6);
  EXPECT_TRUE(p.want_vectors());
  EXPECT_EQ(p.EigenScheme, 3);
  EXPECT_DOUBLE_EQ(p.W1, 6.28318530717959);
  EXPECT_DOUBLE_EQ(p.W2, 628.318530717959);
}

TEST(EigenParameters, SinglePassNeedsNoBandLinesAndReadsFortranExponents) {
  // Nine lines are enough when the first is 0. They also show that padding and carriage returns
  // are optional, and that a D exponent reads like an E: 0.1D-07 is 1e-8 and 0.5D+03 is 500.
  const auto parsed = ParseEigenParameters("0\n0\n0\n100\n0.1D-07\n0.5D+03\n4\n0\n5\n");
  ASSERT_TRUE(std::holds_alternative<EigenParameters>(parsed)) << std::get<std::string>(parsed);
  const EigenParameters& p = std::get<EigenParameters>(parsed);
  EXPECT_FALSE(p.band_mode());
  EXPECT_FALSE(p.want_vectors());
  EXPECT_DOUBLE_EQ(p.Nev, 1e-8);
  EXPECT_DOUBLE_EQ(p.Shear, 500.0);
  // With no band lines in the text, W2 keeps its initial zero, hence the exact comparison.
  EXPECT_EQ(p.W2, 0.0);
}

TEST(EigenParameters, BadOrMissingLinesNameTheLine) {
  struct Case {
    std::string text, error;
  };
  std::string band_without_w2(kBandFile);
  band_without_w2.resize(band_without_w2.rfind(" 6.28"));
  std::string band_with_w2_cut(kBandFile);
  // The seven characters are the line end and "9E+02". What is left still reads as a number, 6.28
  // in place of 628, so the missing line end is the one sign that the value was cut.
  band_with_w2_cut.resize(band_with_w2_cut.size() - 7);  // W2 cut to " 6.2831853071795"
  const Case cases[] = {
      {"    1\r\n  500\r\n   20\r\n  3x0\r\n",
       "DATA19.TXT, line 4: value 1 ('  3x0') is not an integer (MaxIterNum)"},
      {band_without_w2, "DATA19.TXT: the file ends after line 10, more records were expected (W2)"},
      {band_with_w2_cut,
       "DATA19.TXT, line 11: the record is cut short (the file ends inside it, without a line end) (W2)"},
      {"0\n0\n0\n100\nnan\n", "DATA19.TXT, line 5: value 1 ('nan') is not a real number (Nev)"},
      {"0\n0\n0\n100\n   \n", "DATA19.TXT, line 5: the record holds 0 of its 1 values (Nev)"},
      {"", "DATA19.TXT: the file ends after line 0, more records were expected (EigenTaskType)"},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseEigenParameters(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.error;
    // The whole text is compared, so line number, quoted value and parameter name must all agree.
    EXPECT_EQ(std::get<std::string>(parsed), c.error);
  }
}

TEST(EigenParameters, SchemeNamesThePartOfTheSpectrum) {
  // An unknown scheme gives two null characters. They are built by count because a string made
  // from a literal would end at the first null and come out empty.
  const std::pair<int, std::string> cases[] = {{1, "LA"}, {2, "SA"}, {3, "LM"}, {4, "SM"}, {5, "BE"},
                                               {0, std::string(2, '\0')}, {6, std::string(2, '\0')}};
  for (const auto& [scheme, which] : cases) {
    const auto w = WhichFromScheme(scheme);
    // The length is passed explicitly because the two characters are not relied on to end in a
    // null.
    EXPECT_EQ(std::string(w.data(), 2), which) << scheme;
  }
}

}  // namespace
}  // namespace morvis::solvers::modal
