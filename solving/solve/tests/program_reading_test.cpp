// What each of the package's solver programs really reads of the input
// files SOLVE writes, against what the run identity takes it to read
// (solving/results/input_read_view.h), on a task that writes every file the
// program reads: a floating electrode, a key-point force, edge loads and, in
// time, their time functions and a punch.
//
// SOLVE runs the program through a stand-in of its name that keeps a copy of
// the folder as the program finds it and starts the program with a library
// that records every file it opens (LD_PRELOAD). Every input file SOLVE
// wrote is one the program opens exactly when the identity says it may
// hand the program anything; every file the identity takes it to open was
// written. Then each value the identity takes for read to no effect is
// changed (another number of the same form, in every row that holds it) and
// the program run again on the copy: it must leave every result file byte
// for byte as it did, so that results read back for the changed model are
// the ones a solve of it would give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/exchange_numbers.h"
#include "solving/results/input_read_view.h"
#include "solving/solve/tests/program_folder.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The files of `folder` by name, with their bytes.
std::map<std::string, std::string> FilesOf(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[entry.path().filename().string()] = bytes.str();
  }
  return files;
}

// The text of a result file without the times a listing measured (its line
// "Factorisation: ..., 3 factorisations 0.001 s, ..."), which differ from run
// to run.
std::string WithoutTimes(const std::string& text) {
  static const std::regex kSeconds("[0-9]+\\.[0-9]{3} s");
  std::string plain;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    plain += (line.starts_with("Factorisation: ") ? std::regex_replace(line, kSeconds, "# s") : line) + "\n";
  return plain;
}

// The AddressSanitizer runtime this test runs with, if any: a program built
// with it refuses a preloaded library unless the runtime comes first.
std::string SanitizerRuntime() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    const size_t at = line.find('/');
    if (at != std::string::npos && line.find("/libasan.so", at) != std::string::npos) return line.substr(at);
  }
  return {};
}

// A PZT-4 plate or disc section 10 x 2 mm; key points 1 (0, 0), 2 (10, 0),
// 3 (10, 1), 4 (10, 2), 5 (5, 2), 6 (0, 2) and edges 1 bottom, 2 and 3 the
// right side, 4 and 5 the top, 6 the left side (the axis). The bottom is
// held and at 0 V, the top's left half an electrode, its right half a
// floating electrode, key point 4 carries a force and the lower right side a
// normal stress.
std::string Plate(const std::string& task) {
  return "NEWFILE\r\nSSOL," + task +
         "\r\nUNITS,MM\r\nSETMESHOPT,MAXAREA,1\r\nSETMESHOPT,MINANGLE,28\r\n"
         "KP,0,0\r\nKP,10,0\r\nKP,10,1\r\nKP,10,2\r\nKP,5,2\r\nKP,0,2\r\n"
         "LINEKP,1,2\r\nLINEKP,2,3\r\nLINEKP,3,4\r\nLINEKP,4,5\r\nLINEKP,5,6\r\nLINEKP,6,1\r\n"
         "ADDAREA,5,1,MATERIAL=PZT-4\r\n"
         "MV,1,UN_S1,0\r\nMV,1,UN_S2,0\r\nMV,1,UT_S1,0\r\nMV,1,UT_S2,0\r\nMV,1,PHI_S1,0\r\n"
         "MV,5,PHI_S1,100\r\nMV,5,PHI_S2,100\r\n"
         "MV,4,PHI_STAMP_S1,0\r\nMV,4,CONTACT,1\r\n"
         "MV,2,SIGMA_N_S1,1E5\r\nMV,2,SIGMA_N_S2,1E5\r\n"
         "MV,4,FX,1,TYPE=KP\r\n";
}

// In time, the stress and the electrode follow time functions and the upper
// right side is a punch.
std::string InTime(const std::string& task) {
  return Plate(task) +
         "MV,3,SIGMA_N_STAMP_S1,1\r\nMV,3,SIGMA_N_STAMP_S2,1\r\n"
         "TIME,0,2E-6,SUB=10,SHOW=2\r\nTRAC,2,0,SIGMA_N,A=1E11\r\nTRAC,5,0,PHI,B=1\r\n";
}

const std::string kSweep = "OMEGA,50000,60000,SUB=2,SHOW=1\r\n";
const std::string kBand =
    "SETSOLVOPT,TASKTYPE,1\r\nSETSOLVOPT,W1,0\r\nSETSOLVOPT,W2,400000\r\n"
    "SETSOLVOPT,EIGENNUM,4\r\nSETSOLVOPT,NEEDVECTOR,1\r\nSETSOLVOPT,SHEAR,0\r\n";
const std::string kOnePass =
    "SETSOLVOPT,TASKTYPE,0\r\nSETSOLVOPT,W1,0\r\nSETSOLVOPT,W2,400000\r\n"
    "SETSOLVOPT,EIGENNUM,3\r\nSETSOLVOPT,NEEDVECTOR,1\r\nSETSOLVOPT,SHEAR,50000\r\n";

struct ProgramCase {
  const char* name;
  SolverProgram program;
  std::string model;  // up to MESH
};

const ProgramCase kCases[] = {
    {"piezoplane", SolverProgram::kPiezoplane, Plate("STATPLANE")},
    {"piezoaxi", SolverProgram::kPiezoaxi, Plate("STATSYMM")},
    {"modalaxi_band", SolverProgram::kModalaxi, Plate("MODALSYMM") + kBand},
    {"modalaxi_one_pass", SolverProgram::kModalaxi, Plate("MODALSYMM") + kOnePass},
    {"acouplane", SolverProgram::kAcouplane, Plate("HARMPLANE") + kSweep},
    {"acouaxi", SolverProgram::kAcouaxi, Plate("HARMSYMM") + kSweep},
    {"tranplane", SolverProgram::kTranplane, InTime("TRANSPLANE")},
    {"tranaxi", SolverProgram::kTranaxi, InTime("TRANSSYMM")},
};

// Another number in the place of `value`, in its form: a real of 21 columns,
// or an integer right-aligned in the same columns.
std::string OtherValue(const std::string& value, bool real) {
  if (real) {
    const long double x = std::stold(value);
    return FormatSolverReal(x == 0 ? 1234.5L : -3 * x + 1);
  }
  const std::string other = std::stoll(value) == 1 ? "2" : "1";
  return std::string(value.size() - other.size(), ' ') + other;
}

class ProgramReading : public ::testing::TestWithParam<ProgramCase>, public testing::ProgramFolder {
 protected:
  // The copy of "solvers" as the program found it, and the trace of the
  // files it opened, once SOLVE,false has run it; the input files SOLVE
  // wrote (those not there after MESH alone) by lower-cased name.
  void Solve() {
    const ProgramCase& c = GetParam();
    const std::string program(SolverProgramName(c.program));
    const fs::path trace = dir / "open_trace.log";
    std::string preload = OPEN_TRACE_LIBRARY;
    if (const std::string runtime = SanitizerRuntime(); !runtime.empty()) preload = runtime + ":" + preload;
    const fs::path stand_in = dir.Write(
        "traced_" + program, "#!/bin/sh\nmkdir ../at_start && cp -p ./* ../at_start/ || exit 1\nMORVIS_OPEN_TRACE='" +
                                 trace.string() + "' LD_PRELOAD='" + preload + "' exec '" +
                                 (fs::path(MORVIS_PROGRAM_DIR) / program).string() + "'\n");
    fs::permissions(stand_in, fs::perms::owner_all);
    Link(program, stand_in);

    dir.Write("mesh.inp", c.model + "MESH\r\n");
    dir.Write("solve.inp", c.model + "MESH\r\nSOLVE,false\r\n");
    ASSERT_LE(RunCommandFile("mesh.inp", "mesh.log"), 1) << Log("mesh.log");
    const std::map<std::string, std::string> meshed = FilesOf(dir / "solvers");
    ASSERT_LE(RunCommandFile("solve.inp", "solve.log"), 1) << Log("solve.log");
    at_start_ = dir / "at_start";
    ASSERT_TRUE(fs::is_directory(at_start_)) << Log("solve.log");
    for (const auto& [name, text] : FilesOf(at_start_))
      if (!meshed.contains(name) && name != "morvis.run") inputs_[Lower(name)] = name;

    std::istringstream lines(dir.Read("open_trace.log"));
    bool started = false;
    for (std::string line; std::getline(lines, line);) {
      const size_t tab = line.find('\t'), second = line.find('\t', tab + 1);
      if (second == std::string::npos || line.substr(0, tab) != program) continue;
      if (line.substr(tab + 1, second - tab - 1) == "start") started = true;
      opened_.insert(Lower(fs::path(line.substr(second + 1)).filename().string()));
    }
    ASSERT_TRUE(started) << "the program ran without the open trace: " << dir.Read("open_trace.log");
  }

  // The result files of the program run on the copy, with the input file
  // `name` given the text `text` (none: as it was).
  std::map<std::string, std::string> RunOnCopy(const std::string& folder, const std::string& name = {},
                                               const std::string& text = {}) {
    const fs::path run = dir / folder;
    fs::create_directory(run);
    for (const fs::directory_entry& entry : fs::directory_iterator(at_start_))
      fs::copy_file(entry.path(), run / entry.path().filename());
    if (!name.empty()) std::ofstream(run / inputs_.at(name), std::ios::binary | std::ios::trunc) << text;
    const fs::path program = fs::path(MORVIS_PROGRAM_DIR) / SolverProgramName(GetParam().program);
    const int code = RunProgramIn(program, run, dir / (folder + ".log"));
    EXPECT_EQ(code, 0) << dir.Read(folder + ".log");
    std::map<std::string, std::string> results = FilesOf(run);
    if (!name.empty()) results.erase(inputs_.at(name));
    return results;
  }

  fs::path at_start_;
  std::map<std::string, std::string> inputs_;  // lower-cased -> as written
  std::set<std::string> opened_;               // lower-cased
};

TEST_P(ProgramReading, EveryInputFileItOpensIsOneTheRunIdentityCompares) {
  const SolverProgram program = GetParam().program;
  ASSERT_NO_FATAL_FAILURE(Solve());
  for (const auto& [name, written] : inputs_)
    EXPECT_EQ(opened_.contains(name), ProgramOpensInputFile(program, name)) << written;
  for (const std::string_view name : ProgramInputFiles(program))
    EXPECT_TRUE(inputs_.contains(std::string(name))) << name << " was not written";
}

TEST_P(ProgramReading, ValuesReadToNoEffectLeaveEveryResultFileAsItWas) {
  const SolverProgram program = GetParam().program;
  ASSERT_NO_FATAL_FAILURE(Solve());
  const std::map<std::string, std::string> base = RunOnCopy("base");
  int changed = 0;
  for (const auto& [name, written] : inputs_) {
    const std::string text = dir.Read("at_start/" + written);
    std::map<std::string_view, std::string> by_value;  // what -> the file with it changed everywhere
    for (const UnreadValue& v : UnreadValues(program, name, text)) {
      std::string& other = by_value.try_emplace(v.what, text).first->second;
      other.replace(v.at, v.size, OtherValue(text.substr(v.at, v.size), v.real));
    }
    for (const auto& [what, other] : by_value) {
      SCOPED_TRACE(std::string(what));
      ASSERT_NE(other, text);
      EXPECT_EQ(InputReadView(program, name, other), InputReadView(program, name, text));
      const std::map<std::string, std::string> results = RunOnCopy("changed" + std::to_string(++changed), name, other);
      std::map<std::string, std::string> expected = base;
      expected.erase(written);
      ASSERT_EQ(results.size(), expected.size());
      for (const auto& [file, bytes] : expected) {
        ASSERT_TRUE(results.contains(file)) << file;
        EXPECT_TRUE(WithoutTimes(results.at(file)) == WithoutTimes(bytes)) << file << " differs";
      }
    }
  }
  EXPECT_GT(changed, 0) << "no value of the task is read to no effect";
}

INSTANTIATE_TEST_SUITE_P(SolverPrograms, ProgramReading, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ProgramCase>& c) { return c.param.name; });

}  // namespace
}  // namespace morvis
