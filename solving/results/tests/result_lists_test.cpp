// The list of natural frequencies or steps after a solve, and the chosen
// entry loaded into the document by the headless view hooks.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "kernel/command/execution/current_document.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/global/result_names.h"
#include "kernel/testing/recording_services.h"
#include "solving/config/testing/solving_test_environment.h"
#include "solving/results/postprocessor_params.h"
#include "solving/results/result_lists.h"
#include "solving/results/result_view_list.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::string>;

class ResultListsTest : public ::testing::Test {
 protected:
  ResultListsTest() {
    env.WriteTaskFile(
        "[MODAL]\nMultiValue=1\n[HARM]\nEGMultiValue=1\n[TRANS]\nTMMultiValue=1\n[STAT]\nMultiValue=0\n");
    for (int k = 1; k <= 2; ++k) document.MeshVertices.AddVertex(k, 0, 0);
    CurrentDocument = &document;
    InstallHeadlessResultViewHooks();
    ResultView().Clear();
  }
  ~ResultListsTest() override {
    CurrentDocument = nullptr;
    PostprocessorParams() = TPostprocessor_params{};
  }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(env.solvers() / name, std::ios::binary) << text;
  }
  int ReadLists(const std::string& task, std::uint8_t kind) {
    PostprocessorParams().TaskType = kind;
    return ReadResultLists(task, message);
  }
  long double Slot(int vertex, int slot) const { return document.MeshVertices.GetItem(vertex)->Results[slot]; }
  std::vector<int> Allowed() const {
    std::vector<int> slots;
    for (int k = 0; k < kResultCount; ++k)
      if (PostprocessorParams().AvailableResults[static_cast<std::size_t>(k)]) slots.push_back(k);
    return slots;
  }

  testing::SolvingTestEnvironment env;
  testing::ScopedRecordingServices services;
  Object_2D document;
  std::string message;
};

TEST_F(ResultListsTest, ModalTaskListsFrequenciesAndLoadsTheChosenMode) {
  Write("DEFORMf.TXT", "2\r\n1 1 0 0\r\n2 0 1 0\r\n2\r\n1 0.6 0.8 2\r\n2 0 0 0\r\n");
  Write("DATA1000.TXT", "0.1D+04\r\n0.25E+04\r\n");
  PostprocessorParams().ResultSlot = 5;
  ASSERT_EQ(ReadLists("MODAL", 3), 0) << message;
  const ResultViewList& view = ResultView();
  EXPECT_EQ(view.EigenCaption, "Собственные частоты");
  EXPECT_TRUE(view.Visible);
  EXPECT_EQ(view.EigenList, (Entries{"1) 0.1E+04", "2) 0.25E+04"}));
  EXPECT_EQ(view.EigenValues, (std::vector<long double>{1000, 2500}));  // EGLIST's VALUE
  EXPECT_EQ(view.ItemIndex, -1);
  EXPECT_EQ(PostprocessorParams().Frequencies, (std::vector<double>{1000, 2500}));
  EXPECT_EQ(PostprocessorParams().ResultSlot, 0);
  EXPECT_EQ(Allowed(), (std::vector<int>{0, 1, 2, 8}));

  ResultView().ItemIndex = 1;  // what POSTEG,1 does
  ResultView().EigenListClick();
  EXPECT_EQ(PostprocessorParams().CurrentStep, 1);
  EXPECT_EQ(Slot(1, 0), 0.6L);
  EXPECT_EQ(Slot(1, 2), 2.0L);
  EXPECT_DOUBLE_EQ(static_cast<double>(Slot(1, 8)), 1.0);
}

TEST_F(ResultListsTest, StepTasksListEveryStepAndKeepTheLastLoaded) {
  struct Case {
    const char* task;
    std::uint8_t kind;
    std::vector<std::pair<std::string, std::string>> files;
    Entries entries;
    std::vector<long double> values;
    std::vector<int> allowed;
    long double u_of_node_1;
  };
  const Case cases[] = {
      {"HARM",
       4,
       {{"00000001.eg", "1000\r\n1 1 0 0 0 0 0 0 0\r\n2 0 0 0 0 0 0 0 0\r\n"},
        {"00000002.EG", "1500\r\n1 7 0 0 0 0 0 0 0\r\n2 0 0 0 0 0 0 0 0\r\n"}},
       {"1. Частота = 1.00000000E+003", "2. Частота = 1.50000000E+003"},
       {1000, 1500},
       {0, 1, 2, 3, 4, 5, 6, 7, 8},
       7},
      {"TRANS",
       5,
       {{"00000001.tm", "0.5\r\n1 2 0 0 0\r\n2 0 0 0 0\r\n"}},
       {"1. Время = 5.00000000E-001"},
       {0.5L},
       {0, 1, 2, 3, 8},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.task);
    for (const auto& [name, text] : c.files) Write(name, text);
    ASSERT_EQ(ReadLists(c.task, c.kind), 0) << message;
    EXPECT_EQ(ResultView().EigenCaption, "Номер интервала");
    EXPECT_EQ(ResultView().EigenList, c.entries);
    EXPECT_EQ(ResultView().EigenValues, c.values);
    EXPECT_EQ(Allowed(), c.allowed);
    EXPECT_EQ(Slot(1, 0), c.u_of_node_1);
    EXPECT_TRUE(fs::exists(env.solvers() / "deform.txt"));
    // The last step is the one the vertices hold, and the list says so.
    EXPECT_EQ(ResultView().ItemIndex, static_cast<int>(c.entries.size()) - 1);
    EXPECT_EQ(PostprocessorParams().CurrentStep, ResultView().ItemIndex);
  }
}

// Whatever is chosen, the vertices hold the values of the entry the list
// marks: a step that cannot be read leaves no entry marked and the document
// without a solution to show, and choosing steps back and forth in a
// centimetre project keeps each value as the file holds it, in metres (never
// scaled, let alone twice).
TEST_F(ResultListsTest, TheMarkedStepIsAlwaysTheLoadedOne) {
  document.SetLengthUnit(2);
  Write("00000001.eg", "1000\r\n1 0.01 0 0.02 0 5 0 0 0\r\n2 0 0 0 0 0 0 0 0\r\n");
  Write("00000002.eg", "1500\r\n1 0.03 0 0.04 0 6 0 0 0\r\n2 0 0 0 0 0 0 0 0\r\n");
  ASSERT_EQ(ReadLists("HARM", 4), 0) << message;
  ASSERT_EQ(ResultView().ItemIndex, 1);
  for (int pass = 0; pass < 2; ++pass) {
    ResultView().ItemIndex = 0;
    ResultView().EigenListClick();
    EXPECT_DOUBLE_EQ(static_cast<double>(Slot(1, 0)), 0.01);
    EXPECT_DOUBLE_EQ(static_cast<double>(Slot(1, 8)), std::sqrt(5.0) / 100);
    EXPECT_EQ(Slot(1, 2), 5);
    ResultView().ItemIndex = 1;
    ResultView().EigenListClick();
    EXPECT_DOUBLE_EQ(static_cast<double>(Slot(1, 1)), 0.04);
  }

  EXPECT_TRUE(document.Solved);

  // Step 1 garbled since the listing: the failure names it, no entry is
  // marked and the document shows no solution (step 2's values are still in
  // the vertices, but nothing takes them for step 1's). Step 1 chosen again
  // is tried again; step 2 chosen again is shown again.
  Write("00000001.eg", "1000\r\n1 x\r\n2 0 0 0 0 0 0 0 0\r\n");
  for (int attempt = 0; attempt < 2; ++attempt) {
    ResultView().ItemIndex = 0;
    ResultView().EigenListClick();
    EXPECT_NE(ResultView().StepFailure.find("00000001.eg, line 2"), std::string::npos) << ResultView().StepFailure;
    EXPECT_EQ(ResultView().ItemIndex, -1);
    EXPECT_EQ(PostprocessorParams().CurrentStep, -1);
    EXPECT_FALSE(document.Solved);
  }
  EXPECT_TRUE(services.messages.empty());  // the caller says it: POSTEG's status, the windows' box
  ResultView().ItemIndex = 1;
  ResultView().EigenListClick();
  EXPECT_EQ(ResultView().StepFailure, "");
  EXPECT_TRUE(document.Solved);
  EXPECT_EQ(PostprocessorParams().CurrentStep, 1);
  EXPECT_DOUBLE_EQ(static_cast<double>(Slot(1, 0)), 0.03);
}

// A field the post-processor computed for one step (Ez here) is neither
// offered nor shown once another step, frequency or mode is chosen: the slot
// still holds the old step's field.
TEST_F(ResultListsTest, ChoosingAnotherStepDropsTheFieldsOfTheOldOne) {
  Write("00000001.eg", "1000\r\n1 1 0 0 0 0 0 0 0\r\n2 0 0 0 0 0 0 0 0\r\n");
  Write("00000002.eg", "1500\r\n1 7 0 0 0 0 0 0 0\r\n2 0 0 0 0 0 0 0 0\r\n");
  Write("DEFORMf.TXT", "2\r\n1 1 0 0\r\n2 0 1 0\r\n2\r\n1 0.6 0.8 2\r\n2 0 0 0\r\n");
  Write("DATA1000.TXT", "0.1D+04\r\n0.25E+04\r\n");
  const int ez = FindResultName("Ez");
  struct Case {
    const char* task;
    std::uint8_t kind;
    int shown_before;
    int shown_after;
  };
  const Case cases[] = {{"HARM", 4, ez, 0}, {"MODAL", 3, ez, 0}, {"HARM", 4, 5, 5}};  // imv stays: the step has it
  for (const Case& c : cases) {
    SCOPED_TRACE(c.task + std::string(" ") + kResultNames[static_cast<std::size_t>(c.shown_before)]);
    ASSERT_EQ(ReadLists(c.task, c.kind), 0) << message;
    ResultView().ItemIndex = 0;
    ResultView().EigenListClick();
    PostprocessorParams().AvailableResults.set(static_cast<std::size_t>(ez));  // what POSTPROC adds
    PostprocessorParams().ResultSlot = static_cast<std::uint8_t>(c.shown_before);
    ResultView().ItemIndex = 1;
    ResultView().EigenListClick();
    ASSERT_EQ(PostprocessorParams().CurrentStep, 1);
    EXPECT_FALSE(PostprocessorParams().AvailableResults[static_cast<std::size_t>(ez)]);
    EXPECT_EQ(PostprocessorParams().ResultSlot, c.shown_after);
  }
}

// A new solve lists its own steps; an entry chosen before it is not taken
// for loaded.
TEST_F(ResultListsTest, ANewSolveForgetsTheStepChosenBefore) {
  Write("00000001.tm", "0.5\r\n1 2 0 0 0\r\n2 0 0 0 0\r\n");
  Write("00000002.tm", "1.0\r\n1 3 0 0 0\r\n2 0 0 0 0\r\n");
  ASSERT_EQ(ReadLists("TRANS", 5), 0) << message;
  ResultView().ItemIndex = 0;
  ResultView().EigenListClick();
  ASSERT_EQ(Slot(1, 0), 2);

  // The new run's files: step 1 now says 9.
  Write("00000001.tm", "0.5\r\n1 9 0 0 0\r\n2 0 0 0 0\r\n");
  ASSERT_EQ(ReadLists("TRANS", 5), 0) << message;
  ResultView().ItemIndex = 0;
  ResultView().EigenListClick();
  EXPECT_EQ(Slot(1, 0), 9);
}

TEST_F(ResultListsTest, MissingOrGarbledListFilesFailWithTheFileNamed) {
  struct Case {
    const char* task;
    std::uint8_t kind;
    std::vector<std::pair<std::string, std::string>> files;
    const char* expected;
  };
  const Case cases[] = {
      {"MODAL", 3, {}, "deformf.txt"},
      {"MODAL", 3, {{"deformf.txt", "2\r\n1 0 0 0\r\n2 0 0 0\r\n"}}, "data1000.txt"},
      {"HARM", 4, {{"00000001.eg", "1000\r\n1 1 0 0\r\n2 0 0 0 0 0 0 0 0\r\n"}}, "00000001.eg, line 2"},
      {"HARM", 4, {}, "wrote no frequency step"},
      {"TRANS", 5, {{"00000002.tm", "0.5\r\n1 2 0 0 0\r\n2 0 0 0 0\r\n"}}, "00000001.tm is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    for (const auto& entry : fs::directory_iterator(env.solvers()))
      if (entry.path().extension() != ".slv") fs::remove(entry.path());
    for (const auto& [name, text] : c.files) Write(name, text);
    message.clear();
    EXPECT_EQ(ReadLists(c.task, c.kind), 2);
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
  }
}

// A sweep is listed by the first line of each step file and only its last
// step is read whole: a step whose node lines are damaged, or one node line
// too many (another mesh's), lists like the others, and choosing it fails
// naming the file and the line, the vertices as they were. A damaged last
// step fails the listing, with the steps listed and none chosen.
TEST_F(ResultListsTest, AStepIsReadWholeWhenChosenAndTheLastOneAtOnce) {
  const std::string good2 = "1000\r\n1 2 0 0 0 0 0 0 0\r\n2 0 0 0 0 0 0 0 0\r\n";
  struct Case {
    const char* what;
    std::string step2;
    const char* failure;
  };
  const Case cases[] = {
      {"damaged", "1000\r\n1 2 0 0 0 0 0 0 0\r\n2 0 x 0 0 0 0 0 0\r\n",
       "00000002.eg, line 3: expected a node number and 8 values"},
      {"a node line too many", good2 + "3 0 0 0 0 0 0 0 0\r\n",
       "00000002.eg, line 4: more node lines than the mesh has nodes (2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("00000001.eg", "500\r\n1 1 0 0 0 0 0 0 0\r\n2 0 0 0 0 0 0 0 0\r\n");
    Write("00000002.eg", c.step2);
    Write("00000003.eg", "1500\r\n1 3 0 0 0 0 0 0 0\r\n2 0 0 0 0 0 0 0 0\r\n");
    ASSERT_EQ(ReadLists("HARM", 4), 0) << message;
    EXPECT_EQ(ResultView().EigenList, (Entries{"1. Частота = 5.00000000E+002", "2. Частота = 1.00000000E+003",
                                               "3. Частота = 1.50000000E+003"}));
    EXPECT_EQ(ResultView().ItemIndex, 2);
    EXPECT_EQ(Slot(1, 0), 3);

    ResultView().ItemIndex = 1;  // POSTEG,1
    ResultView().EigenListClick();
    EXPECT_NE(ResultView().StepFailure.find(c.failure), std::string::npos) << ResultView().StepFailure;
    EXPECT_EQ(ResultView().ItemIndex, -1);
    EXPECT_EQ(Slot(1, 0), 3);  // step 3's, as before
    ResultView().ItemIndex = 0;
    ResultView().EigenListClick();
    EXPECT_EQ(ResultView().StepFailure, "");
    EXPECT_EQ(Slot(1, 0), 1);
  }

  Write("00000002.eg", good2);
  Write("00000003.eg", "1500\r\n1 3 0 0 0 0 0 0 0\r\n2 0 0 0 0 0 x 0 0\r\n");
  document.MeshVertices.GetItem(1)->Results[0] = 42;
  message.clear();
  EXPECT_EQ(ReadLists("HARM", 4), 2);
  EXPECT_NE(message.find("00000003.eg, line 3: expected"), std::string::npos) << message;
  EXPECT_EQ(ResultView().EigenList.size(), 3u);
  EXPECT_EQ(ResultView().ItemIndex, -1);
  EXPECT_EQ(PostprocessorParams().CurrentStep, -1);
  EXPECT_EQ(Slot(1, 0), 42);
}

TEST_F(ResultListsTest, SingleSolutionTaskHasNoList) {
  ResultView().EigenList = {"stale"};
  ASSERT_EQ(ReadLists("STAT", 1), 0) << message;
  EXPECT_TRUE(ResultView().EigenList.empty());
  EXPECT_EQ(Allowed(), (std::vector<int>{0, 1, 2, 8}));
}

}  // namespace
}  // namespace morvis
