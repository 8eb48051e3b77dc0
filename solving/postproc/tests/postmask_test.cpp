// POSTMASK and the two mask files, checked against layouts written by hand.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "solving/postproc/postprocessor_masks.h"
#include "solving/postproc/tests/postproc_test_fixture.h"

namespace morvis {
namespace {

class PostmaskTest : public PostprocCommandTest {
 protected:
  std::string ReadSolversFile(const char* name) const {
    std::ifstream in(env_.solvers() / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(PostmaskTest, WritesTheChosenOptions) {
  struct MaskCase {
    const char* line;
    const char* maskau;
    const char* maskae;
  };
  const MaskCase cases[] = {
      // Options 0..2 (digits 1..3) are always chosen; nodal 0 and 1 are implied.
      {"POSTMASK", "    1\r\n    0\r\n", "    3\r\n    0\r\n    1\r\n    2\r\n"},
      {"POSTMASK,NODAL=5,ELEMENTAL=4", "    2\r\n    0\r\n    2\r\n", "    4\r\n    0\r\n    1\r\n    2\r\n    3\r\n"},
      // Digits outside the lists and other characters are ignored.
      {"POSTMASK,NODAL=9X,ELEMENTAL=7", "    1\r\n    0\r\n", "    3\r\n    0\r\n    1\r\n    2\r\n"},
      {"POSTMASK,NODAL=87654321,ELEMENTAL=654",
       "    6\r\n    0\r\n    1\r\n    2\r\n    3\r\n    4\r\n    5\r\n",
       "    6\r\n    0\r\n    1\r\n    2\r\n    3\r\n    4\r\n    5\r\n"},
      {"POSTMASK,NODAL=0-8,ELEMENTAL=66", "    2\r\n    0\r\n    5\r\n", "    4\r\n    0\r\n    1\r\n    2\r\n    5\r\n"},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.line);
    const Outcome out = Execute(c.line);
    ASSERT_EQ(out.status, 0) << out.message;
    EXPECT_EQ(ReadSolversFile("MASKAU.TXT"), c.maskau);
    EXPECT_EQ(ReadSolversFile("MASKAE.TXT"), c.maskae);
  }
}

// A mask written in lower case by hand is replaced, not joined by a twin that
// would leave the post-processor reading the older one.
TEST_F(PostmaskTest, ReplacesALowerCaseMask) {
  std::ofstream(env_.solvers() / "maskau.txt") << "    1\r\n    0\r\n";
  ASSERT_EQ(Execute("POSTMASK,NODAL=4").status, 0);
  EXPECT_FALSE(std::filesystem::exists(env_.solvers() / "MASKAU.TXT"));
  EXPECT_EQ(ReadSolversFile("maskau.txt"), "    2\r\n    0\r\n    1\r\n");
}

TEST_F(PostmaskTest, FailsWhenTheMaskCannotBeWritten) {
  std::filesystem::create_directory(env_.solvers() / "MASKAE.TXT");  // a folder in the file's place
  const Outcome out = Execute("POSTMASK,NODAL=4");
  EXPECT_EQ(out.status, 2);
  EXPECT_EQ(out.message, "Неверный параметер (Ошибка доступа к файлу \\solvers\\MASKAE.TXT)");

  std::string failed;
  EXPECT_FALSE(WritePostprocessorMasks(PostprocessorMaskChoice::Fixed(), failed));
  EXPECT_EQ(failed, "\\solvers\\MASKAE.TXT");
}

// The task file names the post-processor as the user wrote it: any letter
// case, with or without a folder; only the axisymmetric builds count.
TEST(PostprocessorGeometry, TheAxisymmetricBuildsByName) {
  const struct {
    const char* program;
    bool axisymmetric;
  } cases[] = {{"fieldaxi4.exe", true},     {"FieldAxi.EXE", true},      {"solvers\\fieldaxi4.exe", true},
               {"/opt/m/fieldaxi", true},   {"fieldplane4.exe", false},  {"harmpost.exe", false},
               {"", false},                 {"axi\\fieldplane.exe", false}};
  for (const auto& c : cases) EXPECT_EQ(AxisymmetricPostprocessor(c.program), c.axisymmetric) << c.program;
}

}  // namespace
}  // namespace morvis
