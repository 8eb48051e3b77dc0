// Solver inputs are read whole or refused. A file cut inside any of its
// records - as a full disc or an interrupted copy leaves it - stops the run
// with the file and the line named, for every record type of every input file
// of piezoplane, piezoaxi and modalaxi; a count the file cannot hold is
// refused before memory is reserved for it. Before, a coordinate cut to
// "0.2" read as 0.2 m and an edge row cut before its marker lost its
// boundary condition, and the runs ended with exit code 0.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/testing/temp_dir.h"
#include "solvers/common/exchange/solver_error.h"
#include "solvers/common/testing/cut_file.h"
#include "solvers/common/testing/program_run.h"
#include "solvers/common/testing/solver_input_model.h"
#include "solvers/modal/eigen_parameters.h"
#include "solvers/piezo/piezo_input.h"
#include "solvers/piezo/tests/modal_fixture.h"

namespace morvis::solvers::piezo {
namespace {

namespace fs = std::filesystem;
using morvis::testing::TempDir;
using solvers::testing::CutInsideLine;
using solvers::testing::FileNoCase;
using solvers::testing::RefusesCutFile;
using solvers::testing::SolverInputModel;

// A 2 x 1 mm piezoelectric plate in two cells with a vertex condition, so that
// every input file has records of every kind.
SolverInputModel Plate() {
  solvers::testing::TestRegion region;
  region.flags = solvers::testing::PiezoFlags();
  region.material = solvers::testing::Pzt4Material();
  SolverInputModel model = solvers::testing::RectangleModel(0, 0, 0.002, 0.001, 2, 1, region);
  model.model_edges[0].un_on = 1;
  model.model_edges[0].phi_kind = 1;
  model.model_edges[2].phi_kind = 1;
  model.model_edges[2].phi[0] = model.model_edges[2].phi[1] = 100;
  solvers::testing::TestVertexCondition corner;
  corner.vertex = 1;
  corner.kinds[0] = corner.kinds[1] = 1;
  model.vertex_conditions.push_back(corner);
  return model;
}

struct Cut {
  const char* file;
  int line;  // -1: the last one
  const char* record;
};

// One cut per record type of each file the static and modal solvers read.
const Cut kSolverInputCuts[] = {
    {"DATA1.TXT", 1, "TaskType"},      {"DATA1.TXT", 2, "Scheme"},          {"DATA1.TXT", 3, "Omega"},
    {"DATA11.TXT", 1, "node count"},   {"DATA11.TXT", 2, "first node"},     {"DATA11.TXT", -1, "last node"},
    {"DATA12.TXT", 1, "edge count"},   {"DATA12.TXT", 2, "edge row"},       {"DATA12.TXT", -1, "last edge row"},
    {"DATA13.TXT", 1, "triangle count"}, {"DATA13.TXT", 2, "triangle row"},
    {"DATA14.TXT", 1, "region count"}, {"DATA14.TXT", 2, "region flags"},
    {"DATA15.TXT", 1, "triangle region"}, {"DATA15.TXT", -1, "last triangle region"},
    {"DATA16.TXT", 1, "region angle"},
    {"CC.TXT", 1, "density"},          {"CC.TXT", 2, "stiffness row"},      {"CC.TXT", 8, "piezoelectric row"},
    {"CC.TXT", 11, "permittivity row"},
    {"GR.TXT", 1, "model edge count"}, {"GR.TXT", 2, "model edge row"},
    {"GRUSF.TXT", 1, "edge values"},   {"GRUSF.TXT", -1, "last edge values"},
    {"GRF.TXT", 1, "vertex count"},    {"GRF.TXT", 2, "vertex row"},
    {"GRVF.TXT", 1, "vertex values"},
};

TEST(TruncatedInput, EveryRecordOfEverySolverInputIsWholeOrRefused) {
  for (const Cut& cut : kSolverInputCuts) {
    for (const double keep : {0.5, 1.0}) {  // inside the record; the record without its line end
      SCOPED_TRACE(std::string(cut.file) + " " + cut.record + (keep < 1 ? " cut inside" : " without line end"));
      TempDir dir;
      Plate().Write(dir.path());
      ASSERT_NO_THROW(ReadPiezoInput(dir.path(), ModelGeometry::kPlane));
      const int line = CutInsideLine(FileNoCase(dir.path(), cut.file), cut.line, keep);
      try {
        ReadPiezoInput(dir.path(), ModelGeometry::kPlane);
        ADD_FAILURE() << "read";
      } catch (const SolverInputError& e) {
        EXPECT_TRUE(RefusesCutFile(e.what(), cut.file, line)) << e.what();
      }
    }
  }
}

TEST(TruncatedInput, EveryRecordTypeOfTheEigenParametersIsWholeOrRefused) {
  struct Case {
    int line;
    const char* name;
  };
  for (const Case& c : {Case{1, "EigenTaskType"}, Case{5, "Nev"}, Case{9, "EigenScheme"}, Case{11, "W2"}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    testing::EigenInput input;
    input.task_type = 1;  // band mode: lines 10 and 11 are read too
    input.w2 = 6283.18;
    testing::WriteEigenInput(dir.path(), input);
    CutInsideLine(FileNoCase(dir.path(), "DATA19.TXT"), c.line, 0.6);
    const auto read = modal::ReadEigenParameters(dir.path());
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    const std::string& message = std::get<std::string>(read);
    EXPECT_NE(message.find("DATA19.TXT, line " + std::to_string(c.line) + ": the record is cut short"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find(c.name), std::string::npos) << message;
  }
}

TEST(TruncatedInput, TheProgramStopsNamingTheFileInsteadOfSolving) {
  // The last coordinate of DATA11.TXT cut; then a node count of 10^8 in a
  // file of six nodes: both end the run at once with the reason.
  struct Case {
    const char* what;
    void (*damage)(const fs::path& folder);
    const char* message;
  };
  const Case cases[] = {
      {"coordinate cut",
       [](const fs::path& folder) { CutInsideLine(FileNoCase(folder, "DATA11.TXT"), 7, 0.8); },
       "DATA11.TXT, line 7: the record is cut short"},
      {"count of 10^8",
       [](const fs::path& folder) {
         const fs::path file = FileNoCase(folder, "DATA11.TXT");
         std::string text;
         std::FILE* f = std::fopen(file.c_str(), "rb");
         for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
         std::fclose(f);
         text = "100000000" + text.substr(text.find('\r'));
         f = std::fopen(file.c_str(), "wb");
         std::fwrite(text.data(), 1, text.size(), f);
         std::fclose(f);
       },
       "DATA11.TXT, line 1: the number of mesh nodes (100000000) needs 100000000 more lines, the file has 6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    testing::Rod(testing::kRadius, testing::kLength, 1, 2, testing::ElasticRodRegion(testing::kYoung, testing::kDensity)).Write(dir.path());
    testing::WriteEigenInput(dir.path(), {});
    c.damage(dir.path());
    const testing::ProgramResult run = testing::RunProgram(MODALAXI_PROGRAM, dir.path());
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(dir / "DEFORM.TXT"));
  }
}

}  // namespace
}  // namespace morvis::solvers::piezo
