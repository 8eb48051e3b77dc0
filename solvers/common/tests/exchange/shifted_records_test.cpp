// A record shifted in an input file is refused, never read as another one:
// a line repeated, a value inserted at the end of a line or a sign doubled
// used to leave every program reading on as if nothing were there (DATA1.TXT
// with its first line doubled gave piezoplane Scheme 1 and OMEGA = 3, and the
// run ended with exit code 0). Every solver and post-processor now stops
// naming the file and the line; the files as written are read as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "solvers/common/testing/cut_file.h"
#include "solvers/common/testing/program_run.h"
#include "solvers/common/testing/solver_input_model.h"

namespace morvis::solvers {
namespace {

namespace fs = std::filesystem;
using testing::FileNoCase;

// A PZT-4 plate between two electrodes, on a roller below and on the axis:
// a model every solver takes.
testing::SolverInputModel Plate() {
  testing::SolverInputModel plate =
      testing::RectangleModel(0, 0, 4e-3, 1e-3, 2, 1, {testing::PiezoFlags(), 0, testing::Pzt4Material()});
  plate.model_edges[0].un_on = 1;
  plate.model_edges[3].un_on = 1;
  plate.model_edges[0].phi_kind = 1;
  plate.model_edges[2].phi_kind = 1;
  plate.model_edges[2].phi[0] = plate.model_edges[2].phi[1] = 100;
  plate.intervals = {testing::TestInterval{1, 1, 1000, 1000}};
  return plate;
}

// What a program reads: the files morvis writes for it, or those a solver
// left for a post-processor.
// kChosenStep: after acouaxi, with a step chosen for fieldaxi.
enum class Input { kStatic, kEigen, kHarmonic, kTime, kAfterPiezoplane, kAfterPiezoaxi, kAfterAcouaxi, kChosenStep };

void WriteInput(Input input, const fs::path& folder) {
  Plate().Write(folder);
  const auto after = [&](const char* solver) {
    const testing::ProgramResult run = testing::RunProgram(solver, folder);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    for (const char* mask : {"MASKAE.TXT", "MASKAU.TXT"}) std::ofstream(folder / mask, std::ios::binary) << "    0\r\n";
  };
  switch (input) {
    case Input::kEigen:
      testing::WriteEigenInput(folder, {.count = 2});
      break;
    case Input::kTime:
      testing::WriteTimeIntervals(folder, {{2, 1, 0, 1e-6}});
      break;
    case Input::kAfterPiezoplane:
      after(PIEZOPLANE_PROGRAM);
      break;
    case Input::kAfterPiezoaxi:
      after(PIEZOAXI_PROGRAM);
      break;
    case Input::kAfterAcouaxi:
      // No step chosen (not even the empty DEFORM.TXT the solver leaves):
      // harmpost takes the first.
      after(ACOUAXI_PROGRAM);
      fs::remove(FileNoCase(folder, "DEFORM.TXT"));
      break;
    case Input::kChosenStep: {
      after(ACOUAXI_PROGRAM);
      // The chosen step for fieldaxi: its node lines, as morvis copies them
      // (over the empty DEFORM.TXT the solver leaves).
      std::ifstream in(FileNoCase(folder, "00000001.EG"), std::ios::binary);
      std::string step((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      std::ofstream(FileNoCase(folder, "deform.txt"), std::ios::binary) << step.substr(step.find('\n') + 1);
      break;
    }
    default:
      break;
  }
}

enum class Damage {
  kRepeatLine,  ///< the line is there twice
  kAppend,      ///< `text` is added at the end of the line
  kLastField,   ///< the line's last characters become `text`
};

// Line `line` of `file` (1-based; -1: the last one) damaged.
void DamageLine(const fs::path& file, int line, Damage damage, const std::string& text) {
  std::string content;
  {
    std::ifstream in(file, std::ios::binary);
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::vector<std::string> lines;
  for (size_t at = 0; at < content.size();) {
    const size_t end = content.find('\n', at);
    lines.push_back(content.substr(at, end - at + 1));
    at = end + 1;
  }
  std::string& target = lines.at(line < 0 ? lines.size() - 1 : static_cast<size_t>(line - 1));
  const size_t body = target.find_last_not_of("\r\n") + 1;
  switch (damage) {
    case Damage::kRepeatLine:
      target += target;
      break;
    case Damage::kAppend:
      target.insert(body, text);
      break;
    case Damage::kLastField:
      target.replace(body - text.size(), text.size(), text);
      break;
  }
  std::ofstream out(file, std::ios::binary);
  for (const std::string& l : lines) out << l;
}

TEST(ShiftedRecords, EveryProgramRefusesThemNamingTheFileAndTheLine) {
  struct Case {
    const char* program;
    Input input;
    const char* file;
    int line;
    Damage damage;
    const char* text;
    const char* message;
  } cases[] = {
      {PIEZOPLANE_PROGRAM, Input::kStatic, "DATA1.TXT", 1, Damage::kRepeatLine, "",
       "DATA1.TXT: 1 more line after the last of its run parameters (line 4)"},
      {PIEZOAXI_PROGRAM, Input::kStatic, "DATA12.TXT", 2, Damage::kLastField, "  --1",
       "DATA12.TXT, line 2: value 4 ('  --1') is not an integer"},
      {PIEZOAXI_PROGRAM, Input::kStatic, "GRUSF.TXT", 1, Damage::kAppend, " 0.0",
       "GRUSF.TXT, line 1: the line holds more than the 14 values of its record ('0.0' follows them)"},
      {MODALAXI_PROGRAM, Input::kEigen, "DATA19.TXT", -1, Damage::kRepeatLine, "",
       "DATA19.TXT: 1 more line after the last of its eigen parameters (line 11)"},
      {ACOUAXI_PROGRAM, Input::kHarmonic, "GR.TXT", 2, Damage::kAppend, "    0",
       "GR.TXT, line 2: the line holds more than the 11 values of its record ('0' follows them)"},
      {ACOUAXI_PROGRAM, Input::kHarmonic, "DATA1.TXT", 1, Damage::kRepeatLine, "",
       "DATA1.TXT: 1 more line after the last of its run parameters (line 4)"},
      {TRANAXI_PROGRAM, Input::kTime, "DATA18.TXT", -1, Damage::kRepeatLine, "",
       "DATA18.TXT: 1 more line after the last of its time intervals (line 3)"},
      {TRANAXI_PROGRAM, Input::kTime, "DATA11.TXT", 3, Damage::kAppend, " 1",
       "DATA11.TXT, line 3: the line holds more than the 3 values of its record ('1' follows them)"},
      {FIELDPLANE4_PROGRAM, Input::kAfterPiezoplane, "DEFORM.TXT", 2, Damage::kAppend, " 1",
       "DEFORM.TXT, line 2: the line holds more than the 4 values of its record ('1' follows them)"},
      {FIELDAXI4_PROGRAM, Input::kAfterPiezoaxi, "DATA22.TXT", 2, Damage::kAppend, "    1",
       "DATA22.TXT, line 2: the line holds more than the 4 values of its record ('1' follows them)"},
      {FIELDAXI_PROGRAM, Input::kChosenStep, "deform.txt", -1, Damage::kRepeatLine, "",
       "DEFORM.TXT: 1 more line after the last of its nodes"},
      {HARMPOST_PROGRAM, Input::kAfterAcouaxi, "00000001.EG", 2, Damage::kAppend, " 0",
       "00000001.EG, line 2: the line holds more than the 9 values of its record ('0' follows them)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(fs::path(c.program).filename()) + ", " + c.file);
    morvis::testing::TempDir dir;
    WriteInput(c.input, dir.path());
    // The files as written run; damaged, the same files stop the program.
    const testing::ProgramResult whole = testing::RunProgram(c.program, dir.path());
    EXPECT_EQ(whole.exit_code, 0) << whole.output;
    DamageLine(FileNoCase(dir.path(), c.file), c.line, c.damage, c.text);
    const testing::ProgramResult damaged = testing::RunProgram(c.program, dir.path());
    EXPECT_EQ(damaged.exit_code, 1) << damaged.output;
    EXPECT_NE(damaged.output.find(c.message), std::string::npos) << damaged.output;
  }
}

}  // namespace
}  // namespace morvis::solvers
