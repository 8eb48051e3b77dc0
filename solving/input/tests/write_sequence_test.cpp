// The writing sequence of a solve: which files each configuration switch
// selects, the order in which they are written (a failure stops the rest),
// and how written files meet the files a solver left in "solvers".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kernel/command/execution/current_document.h"
#include "platform/case_path.h"
#include "solving/config/solver_config.h"
#include "solving/config/solver_parameters.h"
#include "solving/config/testing/solving_test_environment.h"
#include "solving/input/solver_input_files.h"
#include "solving/input/tests/golden_model.h"
#include "solving/input/tests/golden_text.h"
#include "solving/input/tests/input_test_models.h"

namespace morvis::testing {
namespace {

namespace fs = std::filesystem;

/// The steps in writing order: the switch (nullptr: always) and its files.
struct StepFiles {
  // A null name also tells EachSwitchLeavesOutItsOwnFilesOnly to pass over the step, since there
  // is nothing to switch off.
  const char* switch_name;
  std::vector<const char*> files;
};
// Position matters here: TheFirstFailureStopsTheStepsAfterIt compares indices in this list, so a
// new step has to be inserted at the place where the writer runs it. Within a step, the first file
// is the one that test blocks.
const std::vector<StepFiles> kSteps = {
    {"DATA1", {"DATA1.txt"}},
    {"DATA11", {"data11.txt"}},
    {"DATA12", {"data12.txt"}},
    {"DATA13", {"data13.txt"}},
    {"AllSides", {"AllSides.txt"}},
    {nullptr, {"VrtxElement.dat", "VrtxElement.idx"}},
    {"DATA14", {"DATA14.TXT"}},
    {"DATA15", {"DATA15.TXT"}},
    {"DATA16", {"DATA16.TXT"}},
    {"DATA17", {"DATA17.TXT"}},
    {"DATA18", {"DATA18.TXT"}},
    {"DATA19", {"DATA19.TXT"}},
    {"CC", {"CC.TXT"}},
    {"GR", {"gr.txt"}},
    {"GRF", {"GRF.TXT"}},
    {"GRVF", {"GRVF.TXT"}},
    {"GRUSF", {"grusf.txt"}},
    {"GRNomFun", {"GrNomFun.txt"}},
    {"Ai0", {"Ai0.txt"}},
    {"AiM10", {"AiM10.txt"}},
    {"Functions", {"Au.txt", "Bu.txt", "Wu.txt", "Fu.txt", "AF.txt", "BF.txt", "WF.txt", "FF.txt"}},
};

class WriteSequence : public ::testing::Test {
 protected:
  WriteSequence() {
    document_.SetTaskClass(kLayersTask);  // so that every step writes a file
    document_.Clear();
    BuildGoldenPlaneModel(document_);
  }
  // The tests expect 0 when all steps succeed and 2 when one fails, with the reason left in
  // message_.
  int Write(const std::string& task) { return WriteSolverInputFiles(document_, 1, kSolversConfigKey, task, message_); }
  // Matches the name in any case, so the spelling in kSteps need not be the one on disk.
  bool Exists(const char* name) const { return FindPathNoCase(env_.solvers() / name).has_value(); }
  // Removes directories as well as files, because some tests put a directory where a file should
  // go. Tests that loop call it after each round, or files of one round would satisfy the checks
  // of the next.
  void EmptySolvers() const {
    for (const auto& entry : fs::directory_iterator(env_.solvers())) fs::remove_all(entry.path());
  }

  // Declared before document_, so the environment exists before the document is constructed and
  // outlives it.
  SolvingTestEnvironment env_;
  Object_2D document_;
  std::string message_;
};

// No value is stored for the task "NEVER", so this pins down the default: a switch that is absent
// counts as selected.
TEST_F(WriteSequence, ATaskTypeNeverConfiguredGetsEveryFileInTheSingleForm) {
  ASSERT_EQ(Write("NEVER"), 0) << message_;
  for (const StepFiles& step : kSteps)
    for (const char* file : step.files) EXPECT_TRUE(Exists(file)) << file;
  // The files with the "Re" prefix belong to the other form and must not appear beside GRVF.TXT
  // and grusf.txt.
  EXPECT_FALSE(Exists("ReGRVF.TXT"));
  EXPECT_FALSE(Exists("regrusf.txt"));
}

TEST_F(WriteSequence, EachSwitchLeavesOutItsOwnFilesOnly) {
  for (const StepFiles& off : kSteps) {
    if (!off.switch_name) continue;
    SCOPED_TRACE(off.switch_name);
    // Each switch gets a task name of its own, so switches turned off in earlier rounds stay on in
    // this one.
    const std::string task = std::string("OFF_") + off.switch_name;
    ASSERT_TRUE(WriteSolverConfigValue(task, off.switch_name, kConfigUnchecked));
    ASSERT_EQ(Write(task), 0) << message_;
    // Both loops refer to elements of the same vector, so comparing addresses tells whether this
    // is the step turned off. With "Functions" off, all eight of its files must be missing and the
    // files of the other steps present.
    for (const StepFiles& step : kSteps)
      for (const char* file : step.files) EXPECT_EQ(Exists(file), &step != &off) << file;
    EmptySolvers();
  }
}

// A switch selects its file only when it holds exactly "checked": a capital,
// a blank or "unchecked" leaves the file out. Value names are matched
// without regard to case.
TEST_F(WriteSequence, OnlyTheExactWordCheckedSelectsAFile) {
  // The empty text matters: a stored empty value leaves the file out, while a value never stored
  // selects it. The last two rows reach the same switch through other spellings of its name.
  struct Case {
    const char* name;
    const char* text;
    bool selected;
  } const cases[] = {{"DATA11", "checked", true},  {"DATA11", "Checked", false},   {"DATA11", "CHECKED", false},
                     {"DATA11", "unchecked", false}, {"DATA11", "", false},       {"DATA11", " checked", false},
                     {"DATA11", "checked ", false}, {"data11", "unchecked", false}, {"Data11", "checked", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=\"" + c.text + '"');
    const std::string task = std::string("T_") + c.name + "_" + c.text;
    // Stored right before the write, so the case sees its own text even if its task name differs
    // from an earlier one only in case.
    ASSERT_TRUE(WriteSolverConfigValue(task, c.name, c.text));
    ASSERT_EQ(Write(task), 0) << message_;
    EXPECT_EQ(Exists("data11.txt"), c.selected);
    EXPECT_TRUE(Exists("data12.txt"));  // the other switches as they were
    EmptySolvers();
  }
}

TEST_F(WriteSequence, TheFirstFailureStopsTheStepsAfterIt) {
  for (size_t k = 0; k < kSteps.size(); ++k) {
    SCOPED_TRACE(kSteps[k].files.front());
    // A directory under the file's name makes opening it for writing fail, which stands in for a
    // write error at step k.
    fs::create_directory(env_.solvers() / kSteps[k].files.front());  // cannot be written
    EXPECT_EQ(Write("NEVER"), 2);
    EXPECT_EQ(message_, kInputFilesNotWritten);
    // Step k itself is left out, because the test has put a directory under that name.
    for (size_t j = 0; j < kSteps.size(); ++j)
      if (j != k) {
        // With k = 3 (data13.txt blocked), the files of steps 0 to 2 must exist and those from
        // AllSides.txt on must not. With k = 0 nothing may be written.
        EXPECT_EQ(Exists(kSteps[j].files.front()), j < k) << kSteps[j].files.front();
      }
    EmptySolvers();
  }
}

TEST_F(WriteSequence, WrittenFilesReplaceWhatASolverLeftInAnyCase) {
  const fs::path solvers = env_.solvers();
  WriteFileNoCase(solvers / "GR.TXT", "old");
  WriteFileNoCase(solvers / "Data12.Txt", "old");
  WriteFileNoCase(solvers / "MASKAU.TXT", "kept");
  // Twins from some other source: the solver could open either.
  std::ofstream(solvers / "grusf.txt") << "old";
  std::ofstream(solvers / "GRUSF.TXT") << "old";
  ASSERT_EQ(Write("NEVER"), 0) << message_;
  for (const char* name : {"gr.txt", "data12.txt", "grusf.txt"}) {
    const auto variants = ListMatchingNoCase(solvers, name);
    // One variant must remain: a second spelling would leave the solver free to open the stale
    // file.
    ASSERT_EQ(variants.size(), 1u) << name;
    // Falling back to "old" makes a file that cannot be read fail the check too.
    EXPECT_NE(ReadFileNoCase(variants.front()).value_or("old"), "old") << name;
  }
  // No step writes MASKAU.TXT, so the solver's own file has to survive.
  EXPECT_EQ(ReadFileNoCase(solvers / "MASKAU.TXT"), "kept");
}

TEST_F(WriteSequence, WithoutVertexConditionsTheVertexFilesHaveTheirEmptyForms) {
  for (int k = 1; k < document_.Vertices.Count(); ++k) AttributesOf(document_, k) = VertexAttributes{};
  ASSERT_EQ(Write("NEVER"), 0) << message_;
  // The count line says 0 and two blank lines follow; GRVF.TXT shrinks to a single blank line.
  EXPECT_EQ(ReadFileNoCase(env_.solvers() / "GRF.TXT"), "    0\r\n\r\n\r\n");
  EXPECT_EQ(ReadFileNoCase(env_.solvers() / "GRVF.TXT"), "\r\n");
}

TEST_F(WriteSequence, TheCurrentDocumentWithoutASolverPlugIn) {
  // The overload without a document argument takes the document from this global, so the test has
  // to set it first.
  CurrentDocument = &document_;
  document_.SetOmegaIntervalCount(1);  // intervals only reach the file of a frequency task
  ASSERT_EQ(WriteSolverInputFiles(kSolversConfigKey, "NEVER", message_), 0) << message_;
  // An optional compared with "" is equal only if it holds a text, so the file must exist and be
  // empty.
  EXPECT_EQ(ReadFileNoCase(env_.solvers() / "DATA18.TXT"), "");
  // Clears the global before document_ is destroyed, and also checks that a missing document gives
  // 2.
  CurrentDocument = nullptr;
  EXPECT_EQ(WriteSolverInputFiles(kSolversConfigKey, "NEVER", message_), 2);
}

TEST_F(WriteSequence, TheCurrentFolderIsRestored) {
  const fs::path here = fs::current_path();
  Write("NEVER");
  EXPECT_EQ(fs::current_path(), here);
  EmptySolvers();
  // Blocks the first step, to check that the folder is restored on the failure path as well.
  fs::create_directory(env_.solvers() / "DATA1.txt");
  EXPECT_EQ(Write("NEVER"), 2);
  EXPECT_EQ(fs::current_path(), here);
}

}  // namespace
}  // namespace morvis::testing
