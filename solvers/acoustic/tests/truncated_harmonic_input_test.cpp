// The harmonic solvers read their inputs whole or refuse them: a file cut
// inside any of its records - as a full disc or an interrupted copy leaves
// it - stops the run naming the file and the line, for every record type of
// every input file of acouplane and acouaxi, the damping and frequency
// records included; a count of intervals the file cannot hold is refused
// before anything is reserved for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/testing/temp_dir.h"
#include "solvers/acoustic/harmonic_input.h"
#include "solvers/common/exchange/solver_error.h"
#include "solvers/common/testing/cut_file.h"
#include "solvers/common/testing/solver_input_model.h"

namespace morvis::solvers::acoustic {
namespace {

using morvis::testing::TempDir;
using solvers::testing::CutInsideLine;
using solvers::testing::FileNoCase;
using solvers::testing::RefusesCutFile;
using solvers::testing::SolverInputModel;

// A piezoelectric plate (left half) against water (right half), with a
// vertex condition, damping in both regions and two frequency intervals, so
// that every input file has records of every kind.
SolverInputModel PlateInWater() {
  solvers::testing::TestRegion piezo{solvers::testing::PiezoFlags(), 0, solvers::testing::Pzt4Material()};
  solvers::testing::TestRegion water{solvers::testing::AcousticFlags(), 0,
                                     solvers::testing::AcousticMaterial(1000, 1500, 1e-3)};
  piezo.damping[2] = 0.01;
  water.damping[0] = 1e6;
  water.damping[1] = 4e-13;
  SolverInputModel model = solvers::testing::RectangleModel(0, 0, 0.004, 0.001, 4, 1, piezo);
  model.regions.push_back(water);
  solvers::testing::AssignRegions(model, [](double x, double) { return x < 0.002 ? 1 : 2; });
  model.model_edges[3].phi_kind = 1;
  model.model_edges[3].un_on = 1;
  model.model_edges[1].acoustic_kind = 1;
  solvers::testing::TestVertexCondition corner;
  corner.vertex = 1;
  corner.kinds[2] = 1;
  corner.values[2] = 10;
  corner.values_im[2] = 5;
  model.vertex_conditions.push_back(corner);
  model.intervals = {{10, 1, 1000, 2000}, {5, 2, 2000, 3000}};
  return model;
}

struct Cut {
  const char* file;
  int line;  // -1: the last one
};

// One cut per record type of each file the harmonic solvers read (of
// DATA1.TXT only TaskType and Scheme: their frequencies come from DATA18.TXT).
const Cut kHarmonicInputCuts[] = {
    {"DATA1.TXT", 1},    {"DATA1.TXT", 2},
    {"DATA11.TXT", 1},   {"DATA11.TXT", 2},   {"DATA11.TXT", -1},
    {"DATA12.TXT", 1},   {"DATA12.TXT", -1},  {"DATA13.TXT", 1},  {"DATA13.TXT", -1},
    {"DATA14.TXT", 1},   {"DATA14.TXT", -1},  {"DATA15.TXT", 1},  {"DATA15.TXT", -1},
    {"DATA16.TXT", 1},   {"DATA16.TXT", -1},
    {"CC.TXT", 1},       {"CC.TXT", 2},       {"CC.TXT", 8},      {"CC.TXT", 11},     {"CC.TXT", -1},
    {"GR.TXT", 1},       {"GR.TXT", -1},
    {"ReGRUSF.TXT", 1},  {"ReGRUSF.TXT", -1}, {"ImGRUSF.TXT", 1}, {"ImGRUSF.TXT", -1},
    {"GRF.TXT", 1},      {"GRF.TXT", -1},     {"ReGRVF.TXT", -1}, {"ImGRVF.TXT", -1},
    {"DATA17.TXT", 1},   {"DATA17.TXT", 2},   {"DATA17.TXT", -1},
    {"DATA18.TXT", 1},   {"DATA18.TXT", 2},   {"DATA18.TXT", 3},  {"DATA18.TXT", -1},
};

TEST(TruncatedHarmonicInput, EveryRecordOfEveryInputIsWholeOrRefused) {
  for (const ModelGeometry geometry : {ModelGeometry::kPlane, ModelGeometry::kAxisymmetric}) {
    for (const Cut& cut : kHarmonicInputCuts) {
      for (const double keep : {0.5, 1.0}) {  // inside the record; the record without its line end
        SCOPED_TRACE(std::string(cut.file) + " line " + std::to_string(cut.line) +
                     (keep < 1 ? " cut inside" : " without line end"));
        TempDir dir;
        PlateInWater().Write(dir.path());
        ASSERT_NO_THROW(ReadHarmonicInput(dir.path(), geometry));
        const int line = CutInsideLine(FileNoCase(dir.path(), cut.file), cut.line, keep);
        try {
          ReadHarmonicInput(dir.path(), geometry);
          ADD_FAILURE() << "read";
        } catch (const SolverInputError& e) {
          EXPECT_TRUE(RefusesCutFile(e.what(), cut.file, line)) << e.what();
        }
      }
    }
  }
}

TEST(TruncatedHarmonicInput, ACountOfIntervalsTheFileCannotHoldIsRefused) {
  TempDir dir;
  PlateInWater().Write(dir.path());
  dir.Write("DATA18.TXT", "100000000\r\n10    1     \r\n 0.1E+04 0.2E+04\r\n");
  try {
    ReadHarmonicInput(dir.path(), ModelGeometry::kPlane);
    ADD_FAILURE() << "read";
  } catch (const SolverInputError& e) {
    EXPECT_EQ(std::string(e.what()),
              "DATA18.TXT, line 1: the number of frequency intervals (100000000) needs 200000000 more lines, the "
              "file has 2");
  }
}

// Records past the last one a file should hold: its last record repeated (a
// region, edge or vertex more than the mesh has, as the files of another
// model leave them) or a count of intervals damaged downwards. The extra
// intervals were left out of the sweep and the run ended well.
TEST(TruncatedHarmonicInput, RecordsPastTheLastAreRefused) {
  struct Case {
    const char* file;
    const char* expected;
  } cases[] = {
      {"DATA16.TXT", "DATA16.TXT: 1 more line after the last of its regions"},
      {"CC.TXT", "CC.TXT: 1 more line after the last of its regions"},
      {"DATA17.TXT", "DATA17.TXT: 1 more line after the last of its regions"},
      {"DATA18.TXT", "DATA18.TXT: 1 more line after the last of its frequency intervals"},
      {"ReGRUSF.TXT", "ReGRUSF.TXT: 1 more line after the last of its rows"},
      {"ImGRUSF.TXT", "ImGRUSF.TXT: 1 more line after the last of its rows"},
      {"ReGRVF.TXT", "ReGRVF.TXT: 1 more line after the last of its rows"},
      {"ImGRVF.TXT", "ImGRVF.TXT: 1 more line after the last of its rows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir dir;
    PlateInWater().Write(dir.path());
    const std::filesystem::path file = FileNoCase(dir.path(), c.file);
    std::string text;
    {
      std::ifstream in(file, std::ios::binary);
      text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const size_t last = text.rfind('\n', text.size() - 2);
    std::ofstream(file, std::ios::binary | std::ios::app) << text.substr(last + 1);
    try {
      ReadHarmonicInput(dir.path(), ModelGeometry::kPlane);
      ADD_FAILURE() << "read";
    } catch (const SolverInputError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
  // Two intervals counted as one: the second one's two records are left over.
  TempDir dir;
  PlateInWater().Write(dir.path());
  std::string data18 = dir.Read("DATA18.TXT");
  ASSERT_EQ(data18.substr(0, 6), "2     ");
  data18[0] = '1';
  dir.Write("DATA18.TXT", data18);
  try {
    ReadHarmonicInput(dir.path(), ModelGeometry::kPlane);
    ADD_FAILURE() << "read";
  } catch (const SolverInputError& e) {
    EXPECT_NE(std::string(e.what()).find("DATA18.TXT: 2 more lines after the last of its frequency intervals (line 3)"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace morvis::solvers::acoustic
