// What the task kind changes in the input files of the golden model
// (golden_model.h): the intervals of DATA18.TXT, the real/imaginary condition
// files of a frequency task, and the numbering and time functions of a time
// task. Written by hand from the layouts.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/tasks/solver_plugin.h"
#include "platform/case_path.h"
#include "platform/settings_store.h"
#include "solving/config/solver_config.h"
#include "solving/config/solver_parameters.h"
#include "solving/config/testing/solving_test_environment.h"
#include "solving/input/solver_input_files.h"
#include "solving/input/tests/golden_model.h"
#include "solving/input/tests/golden_text.h"
#include "solving/input/tests/input_test_models.h"

namespace morvis::testing {
namespace {

// Fixture that compares the written files byte for byte with text typed by hand. The golden plane
// model is built into document_, a test changes its intervals, time functions or settings, Write
// runs the writer for one task kind, and Written and Exists look at what landed in the solvers
// folder. A refused task is told by return code 2 and by the reason in message_.
class TaskKindGolden : public ::testing::Test {
 protected:
  TaskKindGolden() { BuildGoldenPlaneModel(document_); }

  // Returns the writer's own code: 0 when the files were written, 2 when the input data were
  // refused, with the reason in message_. The task name is also the key its settings are stored
  // under, so a test that calls WriteSolverConfigValue must pass the same name here.
  int Write(std::uint8_t kind, const std::string& task) {
    return WriteSolverInputFiles(document_, kind, kSolversConfigKey, task, message_);
  }
  // A file that is absent comes back as a text naming it, which equals no expected content, so the
  // comparison fails with the file's name in its output instead of throwing on an empty optional.
  std::string Written(const char* name) const {
    return ReadFileNoCase(env_.solvers() / name).value_or("<missing " + std::string(name) + ">");
  }
  bool Exists(const char* name) const { return FindPathNoCase(env_.solvers() / name).has_value(); }

  // Overwrites interval i in place and never lengthens the list, so the document's interval count
  // must be set to more than i beforehand.
  IntervalData& Interval(std::unique_ptr<TIntervalList>& list, int i, long double from, long double to, int steps,
                         int output) {
    IntervalData& interval = list->GetItem(i);
    interval.From = from;
    interval.To = to;
    interval.Steps = steps;
    interval.OutputStep = output;
    return interval;
  }

  // Declared first, so the test environment exists before the document and is destroyed after it.
  SolvingTestEnvironment env_;
  Object_2D document_;
  std::string message_;
};

// --- frequency task -------------------------------------------------------

TEST_F(TaskKindGolden, FrequencyIntervalsAreLeftAlignedInSixColumns) {
  // The count goes first because it creates the items that Interval fills.
  document_.SetOmegaIntervalCount(2);
  Interval(document_.OmegaIntervals, 0, 1000, 2000, 10, 2);
  // Two six-digit numbers leave no blank between them: the expected line is twelve nines, which
  // can be split again only by column position.
  Interval(document_.OmegaIntervals, 1, 2000, 3000, 999999, 999999);  // the most six columns hold
  ASSERT_EQ(Write(kTaskKindFrequency, "HARMPLANE"), 0) << message_;
  EXPECT_EQ(Written("DATA18.TXT"),
            FileOf({"2     ", "10    2     ", RealsLine({" 1.00000000000000E+03", " 2.00000000000000E+03"}),
                    "999999999999", RealsLine({" 2.00000000000000E+03", " 3.00000000000000E+03"})}));
}

TEST_F(TaskKindGolden, AFrequencyTaskAlwaysGetsTheRealAndImaginaryFiles) {
  // The voltages or displacements of a real model are small; this value stands in the third row,
  // fifth and sixth columns, of the real file only.
  const std::string nine = " 1.00000000000000E-09";
  const std::string ReGRVF =
      FileOf({RealsLine({Z, Z, Z, Z, Z, Z}),
              RealsLine({" 1.00000000000000E-06", Z, Z, Z, " 6.00000000000000E-01", " 8.00000000000000E-01"}),
              RealsLine({Z, Z, " 1.00000000000000E+01", "-5.00000000000000E+00", Z, " 1.00000000000000E+00"})});
  // Only the complex quantities split between the two files. The second row's 1E-06 has imaginary
  // part 0, yet its direction 0.6, 0.8 is repeated here, and so is the closing 1 of the third row,
  // whose 10 and -5 become 2 and 0.
  const std::string ImGRVF =
      FileOf({RealsLine({Z, Z, Z, Z, Z, Z}),
              RealsLine({Z, Z, Z, Z, " 6.00000000000000E-01", " 8.00000000000000E-01"}),
              RealsLine({Z, Z, " 2.00000000000000E+00", Z, Z, " 1.00000000000000E+00"})});
  // Rows here have fifteen columns against fourteen in ImGrusf.txt. The extra last one holds the
  // 1.5E+06 of the fifth row, which therefore has no imaginary counterpart.
  const std::string regrusf = FileOf(
      {RealsLine({Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z}),
       RealsLine({Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z}),
       RealsLine({Z, Z, Z, Z, nine, nine, Z, Z, Z, Z, Z, Z, Z, Z, Z}),
       RealsLine({Z, Z, " 1.00000000000000E-06", " 2.00000000000000E-06", Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z}),
       RealsLine({Z, Z, Z, Z, Z, Z, Z, Z, "-1.00000000000000E+03", "-2.00000000000000E+03", Z, Z, Z, Z,
                  " 1.50000000000000E+06"}),
       RealsLine({Z, Z, Z, Z, Z, Z, " 5.00000000000000E+05", " 5.00000000000000E+05", Z, Z, Z, Z, Z, Z, Z}),
       RealsLine({Z, Z, Z, Z, Z, Z, "-1.00000000000000E+06", "-2.00000000000000E+06", Z, Z, " 1.00000000000000E-03",
                  " 2.00000000000000E-03", Z, Z, Z})});
  // A zero is written wherever the model gives no imaginary part: in the seventh row the real pair
  // -1E+06, -2E+06 meets 4E+05, 0 in the same two columns.
  const std::string ImGrusf =
      FileOf({RealsLine({Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z}),
              RealsLine({Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z}),
              RealsLine({Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z}),
              RealsLine({Z, Z, " 3.00000000000000E-07", Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z}),
              RealsLine({Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z}),
              RealsLine({Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z}),
              RealsLine({Z, Z, Z, Z, Z, Z, " 4.00000000000000E+05", Z, Z, Z, Z, Z, Z, Z})});
  document_.SetOmegaIntervalCount(1);
  Interval(document_.OmegaIntervals, 0, 1000, 2000, 10, 2);
  // "IsStatVibro" missing asks for the single files; "0" for the pairs only.
  for (const char* is_stat_vibro : {"", "0"}) {
    SCOPED_TRACE(is_stat_vibro);
    // The empty string stands for a setting that is not stored, so nothing is written for it. That
    // round has to come first, since the "0" stored by the second would still be there.
    if (*is_stat_vibro) {
      ASSERT_TRUE(WriteSolverConfigValue("HARMPLANE", "IsStatVibro", is_stat_vibro));
    }
    ASSERT_EQ(Write(kTaskKindFrequency, "HARMPLANE"), 0) << message_;
    EXPECT_EQ(Written("ReGRVF.TXT"), ReGRVF);
    EXPECT_EQ(Written("ImGRVF.TXT"), ImGRVF);
    EXPECT_EQ(Written("regrusf.txt"), regrusf);
    EXPECT_EQ(Written("ImGrusf.txt"), ImGrusf);
    EXPECT_EQ(Exists("GRVF.TXT"), !*is_stat_vibro);
    EXPECT_EQ(Exists("grusf.txt"), !*is_stat_vibro);
    // Without this the second round would find the GRVF.TXT and grusf.txt of the first, and the
    // checks that they are absent would fail.
    DeleteMatchingNoCase(env_.solvers(), {"*.txt"});
  }
}

// The "0" that leaves a frequency task with the pairs alone does not take the single files from a
// static one: it gets both sets.
TEST_F(TaskKindGolden, OtherTaskKindsAlwaysGetTheSingleFiles) {
  ASSERT_TRUE(WriteSolverConfigValue("STATPLANE", "IsStatVibro", "0"));
  ASSERT_EQ(Write(1, "STATPLANE"), 0) << message_;
  EXPECT_TRUE(Exists("GRVF.TXT"));
  EXPECT_TRUE(Exists("grusf.txt"));
  EXPECT_TRUE(Exists("ReGRVF.TXT"));  // what the configuration asked for as well
  EXPECT_TRUE(Exists("ImGrusf.txt"));
}

// --- time task -----------------------------------------------------------

class TimeTaskGolden : public TaskKindGolden {
 protected:
  // The base constructor has already built the model, so this only adds to it. The four numbers of
  // a function are the record numbers of its A, B, W and F coefficients, in that order, and rely
  // on AddNew handing out 0 to 11. Edge 3, for example, takes A from record 4, which holds 5 in
  // interval 0 and 50 in interval 1.
  TimeTaskGolden() {
    document_.SetTimeIntervalCount(2);
    Interval(document_.TimeIntervals, 0, 0, 1e-3, 100, 10);
    Interval(document_.TimeIntervals, 1, 1e-3, 2e-3, 50, 5);
    // Coefficient record n holds n + 1 for interval 0 and 10 (n + 1) for interval 1.
    for (int n = 0; n < 12; ++n) {
      const int i = document_.Coefficients->AddNew(2);
      document_.Coefficients->GetItem(i).Values.GetItem(0) = n + 1;
      document_.Coefficients->GetItem(i).Values.GetItem(1) = 10 * (n + 1);
    }
    ConditionsOf(document_, 1).Functions[0] = {0, 1, 2, 3};   // Un of edge 1; its Phi has none
    ConditionsOf(document_, 3).Functions[2] = {4, 5, 6, 7};   // the electrode
    ConditionsOf(document_, 7).Functions[3] = {8, 9, 10, 11};  // SigmaN of edge 7
  }
  // Joins the reals one to a line, each ended by CR LF, the layout of the coefficient files.
  static std::string Values(std::initializer_list<const char*> reals) {
    std::string text;
    for (const char* r : reals) text += std::string(r) + "\r\n";
    return text;
  }
};

// The two Newmark numbers, 0.5 and 0.25, follow the interval count on the first line only; the
// interval lines keep the six-column layout of a frequency task. The test stores no setting for
// either number.
TEST_F(TimeTaskGolden, TimeIntervalsCarryTheNewmarkParameters) {
  ASSERT_EQ(Write(kTaskKindTime, "TRANSPLANE"), 0) << message_;
  EXPECT_EQ(Written("DATA18.TXT"),
            FileOf({"2       5.00000000000000E-01  2.50000000000000E-01", "100   10    ",
                    RealsLine({Z, " 1.00000000000000E-03"}), "50    5     ",
                    RealsLine({" 1.00000000000000E-03", " 2.00000000000000E-03"})}));
}

// Numbering runs separately in two groups. Conditions 0 and 2 share the first, so edge 1 gets 1
// and edge 3 gets 2; condition 3 belongs to the load group and starts again at 1 on edge 7. The
// first two lines are the sizes of these groups, 2 and 1. Condition k stands in column k + 1, and
// the last two columns repeat the edge's number in the first and in the load group.
TEST_F(TimeTaskGolden, OnlyConditionsWithATimeFunctionAreNumbered) {
  ASSERT_EQ(Write(kTaskKindTime, "TRANSPLANE"), 0) << message_;
  // Lines 3 and 4: one electrode group, one punch.
  EXPECT_EQ(Written("GrNomFun.txt"), FileOf({"2", "1", "1", "1",
                                             "    1    0    0    0    0    0    1    0",
                                             "    0    0    0    0    0    0    0    0",
                                             "    0    0    2    0    0    0    2    0",
                                             "    0    0    0    0    0    0    0    0",
                                             "    0    0    0    0    0    0    0    0",
                                             "    0    0    0    0    0    0    0    0",
                                             "    0    0    0    1    0    0    0    1"}));
  // The stored masks are brought up to date.
  EXPECT_EQ(ConditionsOf(document_, 1).ConditionMask, 1);
  // Bit k of the mask stands for condition k, so Functions[3] alone gives 8.
  EXPECT_EQ(ConditionsOf(document_, 7).ConditionMask, 8);
}

// All functions of a group are written for interval 0, then all for interval 1. Au.txt takes
// records 0 and 4: 1 and 5, then 10 and 50. The order within an interval must be that of the
// numbers in GrNomFun.txt.
TEST_F(TimeTaskGolden, CoefficientFilesGoIntervalByInterval) {
  ASSERT_EQ(Write(kTaskKindTime, "TRANSPLANE"), 0) << message_;
  EXPECT_EQ(Written("Au.txt"), Values({" 1.00000000000000E+00", " 5.00000000000000E+00", " 1.00000000000000E+01",
                                       " 5.00000000000000E+01"}));
  EXPECT_EQ(Written("Bu.txt"), Values({" 2.00000000000000E+00", " 6.00000000000000E+00", " 2.00000000000000E+01",
                                       " 6.00000000000000E+01"}));
  EXPECT_EQ(Written("Wu.txt"), Values({" 3.00000000000000E+00", " 7.00000000000000E+00", " 3.00000000000000E+01",
                                       " 7.00000000000000E+01"}));
  EXPECT_EQ(Written("Fu.txt"), Values({" 4.00000000000000E+00", " 8.00000000000000E+00", " 4.00000000000000E+01",
                                       " 8.00000000000000E+01"}));
  // The load group has one function, so its files hold one line per interval: record 8 gives 9 and
  // 90.
  EXPECT_EQ(Written("AF.txt"), Values({" 9.00000000000000E+00", " 9.00000000000000E+01"}));
  EXPECT_EQ(Written("BF.txt"), Values({" 1.00000000000000E+01", " 1.00000000000000E+02"}));
  EXPECT_EQ(Written("WF.txt"), Values({" 1.10000000000000E+01", " 1.10000000000000E+02"}));
  EXPECT_EQ(Written("FF.txt"), Values({" 1.20000000000000E+01", " 1.20000000000000E+02"}));
}

// These files have a line for every electrode group, punch and vertex force in each interval,
// whether or not it has a time function. One without gets the constant function, so the line
// counts stay complete.
TEST_F(TimeTaskGolden, ElectrodesPunchesAndVertexForcesGetTheirTimeFunctions) {
  ASSERT_EQ(Write(kTaskKindTime, "TRANSPLANE"), 0) << message_;
  const char* one = " 1.00000000000000E+00";
  // The electrode group follows its edge's function.
  EXPECT_EQ(Written("AFQ.TXT"), Values({" 5.00000000000000E+00", " 5.00000000000000E+01"}));
  EXPECT_EQ(Written("BFQ.TXT"), Values({" 6.00000000000000E+00", " 6.00000000000000E+01"}));
  EXPECT_EQ(Written("WFQ.TXT"), Values({" 7.00000000000000E+00", " 7.00000000000000E+01"}));
  EXPECT_EQ(Written("FFQ.TXT"), Values({" 8.00000000000000E+00", " 8.00000000000000E+01"}));
  // The punch has no function: constant, A = 0, B = 1, W = 0, F = 0.
  EXPECT_EQ(Written("AST.TXT"), Values({Z, Z}));
  EXPECT_EQ(Written("BST.TXT"), Values({one, one}));
  EXPECT_EQ(Written("WST.TXT"), Values({Z, Z}));
  EXPECT_EQ(Written("FST.TXT"), Values({Z, Z}));
  // Vertex 6 carries forces: two entries per interval, constant.
  EXPECT_EQ(Written("AFF.TXT"), Values({Z, Z, Z, Z}));
  EXPECT_EQ(Written("BFF.TXT"), Values({one, one, one, one}));
  EXPECT_EQ(Written("WFF.TXT"), Values({Z, Z, Z, Z}));
  EXPECT_EQ(Written("FFF.TXT"), Values({Z, Z, Z, Z}));
  // And the single condition files the transient solver reads.
  EXPECT_TRUE(Exists("GRVF.TXT"));
  EXPECT_TRUE(Exists("grusf.txt"));
}

// Takes B away from one function in each group in turn. Both must be refused with a message that
// names the file and the edge.
TEST_F(TimeTaskGolden, AMissingCoefficientRefusesItsFileInEitherGroup) {
  // The load-group file would otherwise lose the line GrNomFun.txt counts.
  struct Case {
    int edge, condition;
    const char* file;
  } cases[] = {{1, 0, "Bu.txt"}, {7, 3, "BF.txt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ConditionFunction& function = ConditionsOf(document_, c.edge).Functions[static_cast<size_t>(c.condition)];
    const ConditionFunction kept = function;
    // A negative record number means that no coefficient is assigned.
    function.B = -1;
    EXPECT_EQ(Write(kTaskKindTime, "TRANSPLANE"), 2);
    // rfind from position 0 matches only at the start, so this checks the prefix and leaves the
    // rest of the wording free, apart from the coefficient's letter looked for below.
    EXPECT_EQ(message_.rfind(std::string(kInputDataRefused) + c.file + ": ребро " + std::to_string(c.edge), 0), 0u)
        << message_;
    EXPECT_NE(message_.find("коэффициент B"), std::string::npos) << message_;
    // Restored so that the next case has a single missing coefficient, its own.
    function = kept;
  }
}

// The solvers divide by both numbers and read each from six columns: a
// larger one (from a project file) would run into the next and be read as
// another number.
TEST_F(TaskKindGolden, AnIntervalTheSolversCannotReadIsRefused) {
  struct Case {
    std::uint8_t kind;
    int steps, output;
    const char* problem;
  } cases[] = {{kTaskKindFrequency, 0, 2, "интервал NUM=0: число шагов 0"},
               {kTaskKindFrequency, 10, 0, "интервал NUM=0: шаг вывода 0"},
               {kTaskKindTime, -3, 1, "интервал NUM=0: число шагов -3"},
               {kTaskKindFrequency, 1000000, 1, "интервал NUM=0: число шагов 1000000 больше 999999"},
               {kTaskKindTime, 10, 2147483647, "интервал NUM=0: шаг вывода 2147483647 больше 999999"}};
  // Both lists get one interval, since the cases switch between them. Only the list of the task's
  // own kind counts: the fourth case is refused for its 1000000 steps although the time interval
  // still has the -3 of the case before.
  document_.SetOmegaIntervalCount(1);
  document_.SetTimeIntervalCount(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    Interval(c.kind == kTaskKindTime ? document_.TimeIntervals : document_.OmegaIntervals, 0, 0, 1, c.steps, c.output);
    EXPECT_EQ(Write(c.kind, "T"), 2);
    const std::string reason = std::string("DATA18.TXT: ") + c.problem;
    EXPECT_EQ(message_, kInputDataRefused + reason);
    EXPECT_FALSE(Exists("DATA18.TXT"));
  }
}

// OMEGACOUNT and TIMECOUNT pad with intervals of 0 steps; the refusal names
// the padded interval as the NUM= that mends it does, from 0.
TEST_F(TaskKindGolden, APaddedIntervalIsNamedAsNumCountsIt) {
  struct Case {
    std::uint8_t kind;
    int count;
    const char* problem;
  } cases[] = {{kTaskKindFrequency, 2, "интервал NUM=1: число шагов 0"},
               {kTaskKindTime, 3, "интервал NUM=1: число шагов 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    // A reference to the owning pointer and not to the list itself, so it stays valid even if
    // setting the count replaces the list.
    std::unique_ptr<TIntervalList>& list = c.kind == kTaskKindTime ? document_.TimeIntervals : document_.OmegaIntervals;
    if (c.kind == kTaskKindTime)
      document_.SetTimeIntervalCount(1);
    else
      document_.SetOmegaIntervalCount(1);
    // Interval 0 is made valid before the list grows, so the first one to be refused is the padded
    // interval 1. With a count of 3, interval 2 is padded as well, but the message names the
    // earlier one.
    Interval(list, 0, 0, 1, 10, 1);
    if (c.kind == kTaskKindTime)
      document_.SetTimeIntervalCount(c.count);
    else
      document_.SetOmegaIntervalCount(c.count);
    ASSERT_EQ(list->GetItem(1).Steps, 0);  // the padding
    EXPECT_EQ(Write(c.kind, "T"), 2);
    EXPECT_EQ(message_, kInputDataRefused + std::string("DATA18.TXT: ") + c.problem);
  }
}

// A time task writes a step only where the output step fits into an interval's step count, and one
// such interval is enough: {20, 21} with {5, 6} is refused, with {6, 6} it is written. When none
// fits, the message quotes the first interval.
TEST_F(TaskKindGolden, ARunThatWouldWriteNoStepIsRefused) {
  // Such a run ended "solved" with nothing to show, and VALUE read zeros.
  struct Span {
    int steps, output;
  };
  // The refused cases stand before the written ones because nothing deletes DATA18.TXT between
  // rounds, and a refused case expects it to be absent.
  struct Case {
    std::uint8_t kind;
    std::vector<Span> intervals;
    const char* problem;  // nullptr: written
  } cases[] = {
      {kTaskKindFrequency, {}, "не задано ни одного интервала частот (OMEGA)"},
      {kTaskKindTime, {}, "не задано ни одного интервала времени (TIME)"},
      {kTaskKindTime,
       {{20, 100}},
       "ни один шаг не будет выведен: шаг вывода больше числа шагов в каждом интервале "
       "(интервал NUM=0: шаг вывода 100, число шагов 20)"},
      {kTaskKindTime,
       {{20, 21}, {5, 6}},
       "ни один шаг не будет выведен: шаг вывода больше числа шагов в каждом интервале "
       "(интервал NUM=0: шаг вывода 21, число шагов 20)"},
      {kTaskKindTime, {{20, 21}, {6, 6}}, nullptr},
      {kTaskKindFrequency, {{20, 100}}, nullptr},  // the first frequency is always written
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem ? c.problem : "written");
    std::unique_ptr<TIntervalList>& list = c.kind == kTaskKindTime ? document_.TimeIntervals : document_.OmegaIntervals;
    const int count = static_cast<int>(c.intervals.size());
    if (c.kind == kTaskKindTime) document_.SetTimeIntervalCount(count);
    else document_.SetOmegaIntervalCount(count);
    // Interval i runs from i to i + 1, so the intervals join up and only their step numbers can be
    // the cause of a refusal.
    for (int i = 0; i < count; ++i) Interval(list, i, i, i + 1, c.intervals[i].steps, c.intervals[i].output);
    if (c.problem == nullptr) {
      EXPECT_EQ(Write(c.kind, "T"), 0) << message_;
      continue;
    }
    EXPECT_EQ(Write(c.kind, "T"), 2);
    EXPECT_EQ(message_, kInputDataRefused + std::string("DATA18.TXT: ") + c.problem);
    EXPECT_FALSE(Exists("DATA18.TXT"));
  }
}

}  // namespace
}  // namespace morvis::testing
