// Reading a solver's result files back: DEFORM.TXT into the mesh vertices,
// the modes file split per mode, the natural frequencies, step files and
// their copy for the field post-processors. Garbled files are refused with
// the file and line named and leave the vertices as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "kernel/document/object_2d.h"
#include "kernel/testing/recording_services.h"
#include "solving/config/testing/solving_test_environment.h"
#include "solving/results/deform_file.h"
#include "solving/results/modal_results.h"
#include "solving/results/result_file_error.h"
#include "solving/results/step_files.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;

class ResultFilesTest : public ::testing::Test {
 protected:
  explicit ResultFilesTest(int nodes = 2) {
    for (int k = 1; k <= nodes; ++k) document.MeshVertices.AddVertex(k, 0, 0);
  }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(env.solvers() / name, std::ios::binary) << text;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(env.solvers() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  long double Slot(int vertex, int slot) const { return document.MeshVertices.GetItem(vertex)->Results[slot]; }

  testing::SolvingTestEnvironment env;
  testing::ScopedRecordingServices services;
  Object_2D document;
};

TEST_F(ResultFilesTest, DeformFileFillsDisplacementsPotentialAndSum) {
  Write("deform.txt", "    1  3.0 4.0 0.5\r\n    2 -0.6D+01 8.0E+00 -1 extra\r\n    3 9 9 9\r\n");
  ReadDeformFile(env.solvers() / "DEFORM.TXT", document);  // found without regard to case
  EXPECT_EQ(Slot(1, 0), 3.0L);
  EXPECT_EQ(Slot(1, 1), 4.0L);
  EXPECT_EQ(Slot(1, 2), 0.5L);
  EXPECT_EQ(Slot(1, 8), 5.0L);
  EXPECT_EQ(Slot(2, 0), -6.0L);  // Fortran D exponent
  EXPECT_EQ(Slot(2, 2), -1.0L);
  EXPECT_EQ(Slot(2, 8), 10.0L);
}

TEST_F(ResultFilesTest, BadDeformFilesNameFileAndLineAndChangeNothing) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
    const char* expected;
  };
  const Case cases[] = {
      {"missing file", nullptr, "DEFORM.TXT"},
      {"too few lines", "1 1 1 1\r\n", "line 2: missing"},
      {"value not a number", "1 1 1 1\r\n2 1 x 1\r\n", "line 2: expected"},
      {"value a number only in part", "1 1 1 1\r\n2 1 1a.5 1\r\n", "line 2: expected"},
      {"too few values", "1 1 1\r\n2 1 1 1\r\n", "line 1: expected"},
      // A file cut inside its last line: " 0.2" of " 0.25000000000000E+01"
      // would read as 0.2.
      {"last line cut", "1 1 1 1\r\n2 1 1 0.2", "line 2: the line is cut short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(env.solvers() / "deform.txt");
    if (c.text) Write("deform.txt", c.text);
    document.MeshVertices.GetItem(1)->Results[0] = 42;
    try {
      ReadDeformFile(env.solvers() / "DEFORM.TXT", document);
      ADD_FAILURE() << "read without error";
    } catch (const ResultFileError& error) {
      EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("Error reading file: "), std::string::npos);
    }
    EXPECT_EQ(Slot(1, 0), 42.0L);
  }
}

TEST_F(ResultFilesTest, ModesFileSplitsIntoOneFilePerMode) {
  Write("DEFORMf.TXT", "    2\r\n1 1 0 0\r\n2 0 1 0\r\n    2 trailing\r\n1 -1 0 0\r\n2 0 -1 0\r\n\r\n");
  std::string message;
  ASSERT_EQ(SplitModesFile(message), 0) << message;
  EXPECT_EQ(Read("deform.1"), "1 1 0 0\r\n2 0 1 0\r\n");
  EXPECT_EQ(Read("deform.2"), "1 -1 0 0\r\n2 0 -1 0\r\n");
  EXPECT_FALSE(fs::exists(env.solvers() / "deform.3"));
}

TEST_F(ResultFilesTest, GarbledModesFileFailsNamingTheLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"two\r\n1 1 0 0\r\n", "line 1: node count expected"},
      {"2\r\n1 1 0 0\r\n2 0 1 0\r\n3\r\n1 0 0 0\r\n", "line 4: mode 2 ends early"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(expected);
    Write("deformf.txt", text);
    std::string message;
    EXPECT_EQ(SplitModesFile(message), 2);
    EXPECT_NE(message.find("MORVIS postprocessor:  Ошибка доступа к "), std::string::npos) << message;
    EXPECT_NE(message.find(expected), std::string::npos) << message;
  }
  fs::remove(env.solvers() / "deformf.txt");
  std::string message;
  EXPECT_EQ(SplitModesFile(message), 2);
  EXPECT_NE(message.find("deformf.txt"), std::string::npos);
}

TEST_F(ResultFilesTest, EigenFrequenciesReadFortranExponents) {
  Write("DATA1000.TXT", "  0.12345678901234D+05\r\n 2.5e3 \r\n");
  const std::vector<EigenFrequencyLine> lines = ReadEigenFrequencies();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "0.12345678901234E+05");
  EXPECT_DOUBLE_EQ(lines[0].value, 0.12345678901234e5);
  EXPECT_EQ(lines[1].text, "2.5E3");
  EXPECT_EQ(lines[1].value, 2500.0);

  Write("DATA1000.TXT", "100\r\n1OO\r\n");
  try {
    ReadEigenFrequencies();
    ADD_FAILURE() << "read without error";
  } catch (const ResultFileError& error) {
    EXPECT_NE(std::string(error.what()).find("line 2"), std::string::npos) << error.what();
  }
}

TEST_F(ResultFilesTest, StepFilesCountUpToTheFirstGap) {
  for (const char* name : {"00000001.eg", "00000002.EG", "00000003.eg", "00000005.eg", "00000001.tm"})
    Write(name, "1\r\n");
  EXPECT_EQ(CountStepFiles(StepKind::Frequency), 3);
  EXPECT_EQ(CountStepFiles(StepKind::Time), 1);
}

TEST_F(ResultFilesTest, FrequencyStepLoadsRealAndImaginaryPartsAndWritesDeform) {
  Write("00000001.EG",
        " 0.10000000000000E+04\r\n"
        "    2  3 -1  4 -2  0.5 0.25  7 8\r\n"
        "    1  1 2 3 4 5 6 7 8\r\n"
        "    3  9 9 9 9 9 9 9 9\r\n");  // more lines than nodes: deform.txt only
  long double frequency = 0;
  ASSERT_TRUE(LoadStepFile(1, StepKind::Frequency, document, frequency));
  EXPECT_EQ(frequency, 1000.0L);
  // u, v, phi, psi, imu, imv, imphi, impsi, uvsum of node 2 (placed by its number).
  const long double expected[] = {3, 4, 0.5, 7, -1, -2, 0.25, 8, 5};
  for (int slot = 0; slot < 9; ++slot) EXPECT_EQ(Slot(2, slot), expected[slot]) << "slot " << slot;
  EXPECT_EQ(Slot(1, 1), 3.0L);
  EXPECT_EQ(Read("deform.txt"),
            "    2  3.00000000000000E+00  4.00000000000000E+00  5.00000000000000E-01\r\n"
            "    1  1.00000000000000E+00  3.00000000000000E+00  5.00000000000000E+00\r\n"
            "    3  9.00000000000000E+00  9.00000000000000E+00  9.00000000000000E+00\r\n");
}

TEST_F(ResultFilesTest, TimeStepLoadsFourValues) {
  Write("00000002.tm", "0.5\r\n1 3 4 5 6\r\n2 0 0 1 1\r\n");
  long double time = 0;
  EXPECT_FALSE(LoadStepFile(1, StepKind::Time, document, time));  // missing: nothing changes
  EXPECT_EQ(time, 0.0L);
  ASSERT_TRUE(LoadStepFile(2, StepKind::Time, document, time));
  EXPECT_EQ(time, 0.5L);
  EXPECT_EQ(Slot(1, 0), 3.0L);
  EXPECT_EQ(Slot(1, 3), 6.0L);
  EXPECT_EQ(Slot(1, 8), 5.0L);
}

TEST_F(ResultFilesTest, GarbledStepFileNamesTheLineAndKeepsTheVertices) {
  Write("00000001.eg", "1000\r\n1 1 2 3 4 5 6 7 8\r\n2 1 2 3 four 5 6 7 8\r\n");
  long double frequency = 0;
  try {
    LoadStepFile(1, StepKind::Frequency, document, frequency);
    ADD_FAILURE() << "read without error";
  } catch (const ResultFileError& error) {
    EXPECT_NE(std::string(error.what()).find("00000001.eg, line 3"), std::string::npos) << error.what();
  }
  EXPECT_EQ(Slot(1, 0), 0.0L);
}

TEST_F(ResultFilesTest, CopyStepToDeformDropsTheFirstLine) {
  Write("deform.txt", "old\r\n");
  EXPECT_FALSE(CopyStepToDeform(4));
  EXPECT_EQ(Read("deform.txt"), "old\r\n");  // a missing step keeps the older copy

  Write("00000004.EG", " 0.1E+04\r\n    1 1 2\r\n    2 3 4\r\n  \r\n");
  EXPECT_TRUE(CopyStepToDeform(4));
  EXPECT_EQ(Read("deform.txt"), "    1 1 2\r\n    2 3 4\r\n");
}

}  // namespace
}  // namespace morvis
