// Reading a solver's result files back: DEFORM.TXT into the mesh vertices,
// the modes file split per mode, the natural frequencies, step files and
// their copy for the field post-processors. Garbled files are refused with
// the file and line named and leave the vertices as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "kernel/document/project/object_2d.h"
#include "kernel/global/result_names.h"
#include "kernel/testing/recording_services.h"
#include "solving/config/testing/solving_test_environment.h"
#include "solving/results/deform_file.h"
#include "solving/results/modal_results.h"
#include "solving/results/result_file_error.h"
#include "solving/results/step_files.h"
#include "solving/results/us_result_file.h"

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
  Write("deform.txt", "    1  3.0 4.0 0.5\r\n    2 -0.6D+01 8.0E+00 -1 extra\r\n");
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
  int modes = 0;
  ASSERT_EQ(SplitModesFile(2, modes, message), 0) << message;
  EXPECT_EQ(modes, 2);
  EXPECT_EQ(Read("deform.1"), "1 1 0 0\r\n2 0 1 0\r\n");
  EXPECT_EQ(Read("deform.2"), "1 -1 0 0\r\n2 0 -1 0\r\n");
  EXPECT_FALSE(fs::exists(env.solvers() / "deform.3"));
}

TEST_F(ResultFilesTest, GarbledModesFileFailsNamingTheLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"two\r\n1 1 0 0\r\n", "line 1: node count expected"},
      {"2\r\n1 1 0 0\r\n2 0 1 0\r\n2\r\n1 0 0 0\r\n", "line 4: mode 2 ends early"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(expected);
    Write("deformf.txt", text);
    std::string message;
    int modes = 0;
    EXPECT_EQ(SplitModesFile(2, modes, message), 2);
    EXPECT_NE(message.find("MORVIS postprocessor:  Ошибка доступа к "), std::string::npos) << message;
    EXPECT_NE(message.find(expected), std::string::npos) << message;
  }
  fs::remove(env.solvers() / "deformf.txt");
  std::string message;
  int modes = 0;
  EXPECT_EQ(SplitModesFile(2, modes, message), 2);
  EXPECT_NE(message.find("deformf.txt"), std::string::npos);
}

TEST_F(ResultFilesTest, EigenFrequenciesReadFortranExponents) {
  Write("DATA1000.TXT", "  0.12345678901234D+05\r\n 2.5e3 \r\n");
  const std::vector<EigenFrequencyLine> lines = ReadEigenFrequencies(2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "0.12345678901234E+05");
  EXPECT_DOUBLE_EQ(lines[0].value, 0.12345678901234e5);
  EXPECT_EQ(lines[1].text, "2.5E3");
  EXPECT_EQ(lines[1].value, 2500.0);

  Write("DATA1000.TXT", "100\r\n1OO\r\n");
  try {
    ReadEigenFrequencies(2);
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
        "\r\n");  // a blank line at the end is no node line
  long double frequency = 0;
  ASSERT_TRUE(LoadStepFile(1, StepKind::Frequency, document, frequency));
  EXPECT_EQ(frequency, 1000.0L);
  // u, v, phi, psi, imu, imv, imphi, impsi, uvsum of node 2 (placed by its number).
  const long double expected[] = {3, 4, 0.5, 7, -1, -2, 0.25, 8, 5};
  for (int slot = 0; slot < 9; ++slot) EXPECT_EQ(Slot(2, slot), expected[slot]) << "slot " << slot;
  EXPECT_EQ(Slot(1, 1), 3.0L);
  EXPECT_EQ(Read("deform.txt"),
            "    2  3.00000000000000E+00  4.00000000000000E+00  5.00000000000000E-01\r\n"
            "    1  1.00000000000000E+00  3.00000000000000E+00  5.00000000000000E+00\r\n");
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

// One node of a step as the chart over the steps reads it: through the
// result view's line reader, in either integer layout, the node's line
// where the solvers put it or anywhere else; what cannot be read is named
// with the file's own name and the line.
TEST_F(ResultFilesTest, OneNodeOfAStepInEitherLayoutOrOrder) {
  struct Case {
    const char* what;
    const char* text;
    long double value;     // of line 1
    long double u;         // of node 2
    const char* failure;   // in the error; nullptr when read
    bool missing = false;  // the file has no line of node 2
  };
  const Case cases[] = {
      {"fixed fields", "0.5\r\n    1 1 0 0 0\r\n    2 3 0 0 0\r\n", 0.5L, 3, nullptr},
      {"wide layout", "#MORVIS WIDE INTEGERS I12\r\n 0.5E+00\r\n           1 1 0 0 0\r\n           2 3 0 0 0\r\n", 0.5L,
       3, nullptr},
      {"another order", "0.25\r\n2 -4 0 0 0\r\n1 1 0 0 0\r\n", 0.25L, -4, nullptr},
      {"Fortran exponent", "1D-3\r\n1 0 0 0 0\r\n2 2.5D+01 0 0 0\r\n", 1e-3L, 25, nullptr},
      {"garbled node line", "0.5\r\n1 1 0 0 0\r\n2 x 0 0 0\r\n", 0, 0,
       "00000001.TM, line 3: expected a node number and 4 values"},
      {"wide layout, garbled", "#MORVIS WIDE INTEGERS I12\r\n0.5\r\n           1 1 0 0 0\r\n           2 1 0\r\n", 0, 0,
       "00000001.TM, line 3: expected a node number and 4 values"},
      {"no time", "#MORVIS WIDE INTEGERS I12\r\nt\r\n1 1 0 0 0\r\n", 0, 0, "00000001.TM, line 1: time expected"},
      {"cut short", "0.5\r\n1 1 0 0 0\r\n2 3 0", 0, 0, "line 3: the line is cut short"},
      {"no such node", "0.5\r\n1 1 0 0 0\r\n\r\n", 0, 0, "00000001.TM: no line of node 2", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("00000001.TM", c.text);
    const std::vector<fs::path> files = ListStepFiles(StepKind::Time);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename(), "00000001.TM");  // the name as it is, not as asked
    try {
      const StepNodeLine line = ReadStepNodeLine(files[0], StepKind::Time, 2, 5);
      EXPECT_EQ(c.failure, nullptr);
      EXPECT_EQ(line.value, c.value);
      EXPECT_EQ(line.numbers[0], 2);
      EXPECT_EQ(line.numbers[1], c.u);
    } catch (const StepNodeMissing& error) {
      EXPECT_TRUE(c.missing) << error.what();
      EXPECT_NE(std::string(error.what()).find(c.failure != nullptr ? c.failure : "?"), std::string::npos)
          << error.what();
    } catch (const ResultFileError& error) {
      EXPECT_FALSE(c.missing) << error.what();
      ASSERT_NE(c.failure, nullptr) << error.what();
      EXPECT_NE(std::string(error.what()).find(c.failure), std::string::npos) << error.what();
    }
  }
  // The per-result files of a step are listed by their stem.
  Write("00000001UZ_P.tm", "0.5\r\n1 7\r\n2 8\r\n");
  Write("00000002uz_p.TM", "1.0\r\n1 7\r\n2 9\r\n");
  const std::vector<fs::path> p_files = ListStepFiles(StepKind::Time, "UZ_P");
  ASSERT_EQ(p_files.size(), 2u);
  EXPECT_EQ(ReadStepNodeLine(p_files[1], StepKind::Time, 2, 2).numbers[1], 9);
}

// A step file is one line for each node of the mesh: a garbled line, a
// blank line among them, a node the mesh has not, or one node twice (and
// another not at all) is refused naming the line, and nothing changes.
TEST_F(ResultFilesTest, GarbledStepFileNamesTheLineAndKeepsTheVertices) {
  const std::pair<const char*, const char*> cases[] = {
      {"1000\r\n1 1 2 3 4 5 6 7 8\r\n2 1 2 3 four 5 6 7 8\r\n", "00000001.eg, line 3: expected a node number"},
      {"1000\r\n1 1 2 3 4 5 6 7 8\r\n\r\n2 1 2 3 4 5 6 7 8\r\n", "00000001.eg, line 3: expected a node number"},
      {"1000\r\n1 1 2 3 4 5 6 7 8\r\n3 1 2 3 4 5 6 7 8\r\n", "00000001.eg, line 3: no node of the mesh"},
      {"1000\r\n0 1 2 3 4 5 6 7 8\r\n2 1 2 3 4 5 6 7 8\r\n", "00000001.eg, line 2: no node of the mesh"},
      {"1000\r\n1.5 1 2 3 4 5 6 7 8\r\n2 1 2 3 4 5 6 7 8\r\n", "00000001.eg, line 2: no node of the mesh"},
      {"1000\r\n2 1 2 3 4 5 6 7 8\r\n2 1 2 3 4 5 6 7 8\r\n", "00000001.eg, line 3: node 2 a second time"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(expected);
    Write("00000001.eg", text);
    Write("deform.txt", "before\r\n");
    long double frequency = 0;
    try {
      LoadStepFile(1, StepKind::Frequency, document, frequency);
      ADD_FAILURE() << "read without error";
    } catch (const ResultFileError& error) {
      EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
    }
    EXPECT_EQ(Slot(1, 0), 0.0L);
    EXPECT_EQ(Slot(2, 0), 0.0L);
    EXPECT_EQ(Read("deform.txt"), "before\r\n");
  }
}

TEST_F(ResultFilesTest, CopyStepToDeformDropsTheFirstLine) {
  Write("deform.txt", "old\r\n");
  EXPECT_FALSE(CopyStepToDeform(4, 2));
  EXPECT_EQ(Read("deform.txt"), "old\r\n");  // a missing step keeps the older copy

  Write("00000004.EG", " 0.1E+04\r\n    1 1 2\r\n    2 3 4\r\n  \r\n");
  EXPECT_TRUE(CopyStepToDeform(4, 2));
  EXPECT_EQ(Read("deform.txt"), "    1 1 2\r\n    2 3 4\r\n");
}

// Every file of one line per mesh node is this mesh's only with exactly one
// line per node: one line fewer leaves a node without values, one line more
// is another mesh's (its first lines would pass for this one's). Each reader
// refuses both, naming the file and the line, and changes nothing; the
// exact count (blank lines at the end aside) reads.
class NodeCountTest : public ResultFilesTest {
 protected:
  NodeCountTest() : ResultFilesTest(kNodes) {}
  static constexpr int kNodes = 3;
};

// `header`, then `lines` node lines: the node number and `values` numbers
// (none: one number alone, as the field files have).
std::string NodeLines(const std::string& header, int lines, int values) {
  std::string text = header;
  for (int k = 1; k <= lines; ++k) {
    text += values == 0 ? "0." + std::to_string(k) : std::to_string(k);
    for (int v = 0; v < values; ++v) text += " 0." + std::to_string(k);
    text += "\r\n";
  }
  return text;
}

TEST_F(NodeCountTest, EveryNodeFileReaderRefusesAnotherNodeCountEitherWay) {
  struct Reader {
    const char* file;
    std::function<std::string(int)> text;  // the file with so many node lines
    std::function<void()> read;            // raises on a refusal
    const char* fewer;                     // what the refusal says, one line fewer
    const char* more;                      // and one line more
    bool makes_deform = false;             // writes deform.txt when it reads
  };
  const int sxx = FindResultName("Sxx");
  const Reader readers[] = {
      {"deform.txt", [](int n) { return NodeLines("", n, 3); },
       [&] { ReadDeformFile(env.solvers() / "DEFORM.TXT", document); },
       "DEFORM.TXT, line 3: missing (the mesh has 3 nodes)",
       "DEFORM.TXT, line 4: more node lines than the mesh has nodes (3)"},
      {"deform.2", [](int n) { return NodeLines("", n, 3); },
       [&] { ReadModeShapeFile(env.solvers() / "deform.2", document); }, "deform.2, line 3: missing",
       "deform.2, line 4: more node lines"},
      // Mode 1 is the mesh's, mode 2 (count line 5) is not.
      {"deformf.txt", [](int n) { return NodeLines("3\r\n", kNodes, 3) + NodeLines(std::to_string(n) + "\r\n", n, 3); },
       [] {
         std::string message;
         int modes = 0;
         if (SplitModesFile(kNodes, modes, message) != 0) throw ResultFileError(message);
       },
       "deformf.txt (line 5: mode 2 has 2 nodes, the mesh 3)", "deformf.txt (line 5: mode 2 has 4 nodes, the mesh 3)"},
      {"00000001.eg", [](int n) { return NodeLines("1000\r\n", n, 8); },
       [&] {
         long double value = 0;
         LoadStepFile(1, StepKind::Frequency, document, value);
       },
       "00000001.eg, line 4: missing (the mesh has 3 nodes)",
       "00000001.eg, line 5: more node lines than the mesh has nodes (3)", true},
      {"00000001.tm", [](int n) { return NodeLines("0.5\r\n", n, 4); },
       [&] {
         long double value = 0;
         LoadStepFile(1, StepKind::Time, document, value);
       },
       "00000001.tm, line 4: missing", "00000001.tm, line 5: more node lines", true},
      {"US_phi00000001.txt", [](int n) { return NodeLines("0.5\r\n", n, 0); }, [&] { LoadUSResult(2, 1, document); },
       "US_phi00000001.txt, line 4: missing", "US_phi00000001.txt, line 5: more node lines"},
      {"UZ_Sxx.txt", [](int n) { return NodeLines("", n, 0); },
       [&] { document.ReadNodalResult((env.solvers() / "UZ_Sxx.txt").string(), sxx); },
       "UZ_Sxx.txt, line 3: missing (the mesh has 3 nodes)",
       "UZ_Sxx.txt, line 4: more node lines than the mesh has nodes (3)"},
      // The field post-processors' deform.txt, made of a frequency step or a mode.
      {"00000002.eg", [](int n) { return NodeLines("1000\r\n", n, 8); }, [] { CopyStepToDeform(2, kNodes); },
       "00000002.eg, line 4: missing", "00000002.eg, line 5: more node lines", true},
      {"deform.3", [](int n) { return NodeLines("", n, 3); }, [] { CopyModeToDeform(3, kNodes); },
       "deform.3, line 3: missing", "deform.3, line 4: more node lines", true},
  };
  for (const Reader& r : readers) {
    for (const int lines : {kNodes - 1, kNodes + 1, kNodes}) {
      SCOPED_TRACE(std::string(r.file) + " with " + std::to_string(lines) + " node lines");
      if (r.makes_deform) Write("deform.txt", "before\r\n");
      Write(r.file, r.text(lines) + (lines == kNodes ? "\r\n \r\n" : ""));
      for (int k = 1; k <= kNodes; ++k)
        for (int slot : {0, 2, sxx}) document.MeshVertices.GetItem(k)->Results[static_cast<std::size_t>(slot)] = 42;
      std::string failure;
      try {
        r.read();
      } catch (const std::exception& error) {
        failure = error.what();
      }
      if (lines == kNodes) {
        EXPECT_EQ(failure, "");
        continue;
      }
      EXPECT_NE(failure.find(lines < kNodes ? r.fewer : r.more), std::string::npos) << failure;
      for (int k = 1; k <= kNodes; ++k)
        for (int slot : {0, 2, sxx}) EXPECT_EQ(Slot(k, slot), 42.0L) << "node " << k << " slot " << slot;
      if (r.makes_deform) {
        EXPECT_EQ(Read("deform.txt"), "before\r\n");
      }
    }
  }
}

// The natural frequencies: one for each mode the run wrote, no more, no
// fewer; any number when it wrote no mode (no eigenvectors asked for).
TEST_F(ResultFilesTest, OneFrequencyForEachMode) {
  Write("DATA1000.TXT", "100\r\n200\r\n\r\n");
  EXPECT_EQ(ReadEigenFrequencies(2).size(), 2u);
  EXPECT_EQ(ReadEigenFrequencies(0).size(), 2u);
  const std::pair<std::size_t, const char*> cases[] = {{3, "data1000.txt, line 3: missing (deformf.txt holds 3 modes)"},
                                                       {1, "data1000.txt, line 2: more frequencies than modes"}};
  for (const auto& [modes, expected] : cases) {
    SCOPED_TRACE(modes);
    try {
      ReadEigenFrequencies(modes);
      ADD_FAILURE() << "read without error";
    } catch (const ResultFileError& error) {
      EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace morvis
