// OMEGA, DELOMEGA, TIME, DELTIME, OMEGACOUNT, TIMECOUNT on the document's
// interval lists.
#include "solving/postproc/tests/postproc_test_fixture.h"

namespace morvis {
namespace {

class IntervalCommandTest : public PostprocCommandTest {
 protected:
  struct IntervalCase {
    const char* command;  // OMEGA or TIME
    TIntervalList* (*list)(Object_2D&);
    int (Object_2D::*count)() const;
  };
  static TIntervalList* Omegas(Object_2D& d) { return d.OmegaIntervals.get(); }
  static TIntervalList* Times(Object_2D& d) { return d.TimeIntervals.get(); }
};

TEST_F(IntervalCommandTest, AppendsThenOverwritesAnInterval) {
  const IntervalCase cases[] = {{"OMEGA", &Omegas, &Object_2D::OmegaIntervalCount},
                                {"TIME", &Times, &Object_2D::TimeIntervalCount}};
  for (const IntervalCase& c : cases) {
    SCOPED_TRACE(c.command);
    const std::string name = c.command;
    Outcome out = Execute(name + ",1000,2000");
    ASSERT_EQ(out.status, 0) << out.message;
    EXPECT_EQ(out.flags, 0);
    EXPECT_EQ(out.result, "");
    ASSERT_EQ((document_.*c.count)(), 1);
    const IntervalData& first = c.list(document_)->GetItem(0);
    EXPECT_EQ(first.From, 1000.0L);
    EXPECT_EQ(first.To, 2000.0L);
    EXPECT_EQ(first.Steps, 10);
    EXPECT_EQ(first.OutputStep, 1);

    ASSERT_EQ(Execute(name + ",0.5E-3,2.25,SUB=20,SHOW=2").status, 0);
    ASSERT_EQ((document_.*c.count)(), 2);
    ASSERT_EQ(Execute(name + ",500,600,20,2,NUM=0").status, 0);
    ASSERT_EQ((document_.*c.count)(), 2);
    const IntervalData& overwritten = c.list(document_)->GetItem(0);
    EXPECT_EQ(overwritten.From, 500.0L);
    EXPECT_EQ(overwritten.To, 600.0L);
    EXPECT_EQ(overwritten.Steps, 20);
    EXPECT_EQ(overwritten.OutputStep, 2);
    const IntervalData& second = c.list(document_)->GetItem(1);
    EXPECT_EQ(second.From, 0.5E-3L);
    EXPECT_EQ(second.To, 2.25L);
    EXPECT_EQ(second.Steps, 20);
    EXPECT_EQ(second.OutputStep, 2);
  }
}

// The message names the parameter, the value given and what it takes.
TEST_F(IntervalCommandTest, BadLinesFailAndChangeNothing) {
  ASSERT_EQ(Execute("OMEGA,1,2").status, 0);
  ASSERT_EQ(Execute("TIME,1,2").status, 0);
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"OMEGA,1,2,NUM=1", "Неверный параметер NUM=1 (# to append, or an interval 0..0)"},
      {"OMEGA,1,2,NUM=-1", "Неверный параметер NUM=-1 (# to append, or an interval 0..0)"},
      {"OMEGA,1,2,NUM=Z", "Неверный параметер NUM=Z (# to append, or an interval 0..0)"},
      {"OMEGA,ABC,2", "Неверный параметер A=ABC (a number)"},
      {"OMEGA,1,2,SUB=X", "Неверный параметер SUB=X (a whole number up to 999999)"},
      {"OMEGA,1,2,SHOW=1.5", "Неверный параметер SHOW=1.5 (a whole number up to 999999)"},
      {"OMEGA,1,2,SUB=99999999999", "Неверный параметер SUB=99999999999 (a whole number up to 999999)"},
      {"TIME,1,2,NUM=1", "Неверный параметер NUM=1 (# to append, or an interval 0..0)"},
      {"TIME,1,2E,5", "Неверный параметер B=2E (a number)"},
      {"TIME,1,2,SHOW=Q", "Неверный параметер SHOW=Q (a whole number up to 999999)"},
      // Numbers the solver input files cannot carry, appending or overwriting.
      {"OMEGA,1E400,2", "Недопустимое значение A=1E400: нужен 0 или число от 1E-99 до 1E+99 по модулю"},
      {"OMEGA,1,2E100,NUM=0", "Недопустимое значение B=2E100: нужен 0 или число от 1E-99 до 1E+99 по модулю"},
      {"TIME,1E-120,2", "Недопустимое значение A=1E-120: нужен 0 или число от 1E-99 до 1E+99 по модулю"},
      {"TIME,0,1E5000", "Недопустимое значение B=1E5000: нужен 0 или число от 1E-99 до 1E+99 по модулю"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Outcome out = Execute(c.line);
    EXPECT_EQ(out.status, 2);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(document_.OmegaIntervalCount(), 1);
    EXPECT_EQ(document_.TimeIntervalCount(), 1);
    EXPECT_EQ(document_.OmegaIntervals->GetItem(0).From, 1.0L);
    EXPECT_EQ(document_.TimeIntervals->GetItem(0).To, 2.0L);
  }
}

// Every time-function record keeps one value per time interval: appending a
// time interval gives each a zero value, DELTIME takes them all.
TEST_F(IntervalCommandTest, TimeIntervalsResizeTheCoefficientRecords) {
  ASSERT_EQ(Execute("TIME,0,1").status, 0);
  document_.Coefficients->AddNew(1);
  document_.Coefficients->AddNew(1);
  document_.Coefficients->GetItem(0).Values.GetItem(0) = 7;

  ASSERT_EQ(Execute("TIME,1,2").status, 0);
  for (int i = 0; i < 2; ++i) {
    const TFloatList& values = document_.Coefficients->GetItem(i).Values;
    ASSERT_EQ(values.Count(), 2);
    EXPECT_EQ(values.GetItem(1), 0.0L);
  }
  EXPECT_EQ(document_.Coefficients->GetItem(0).Values.GetItem(0), 7.0L);

  // Overwriting an interval adds no value.
  ASSERT_EQ(Execute("TIME,3,4,NUM=1").status, 0);
  EXPECT_EQ(document_.Coefficients->GetItem(0).Values.Count(), 2);

  const Outcome out = Execute("DELTIME");
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.flags, 0);
  EXPECT_EQ(document_.TimeIntervalCount(), 0);
  EXPECT_EQ(document_.Coefficients->Count(), 2);
  EXPECT_EQ(document_.Coefficients->GetItem(0).Values.Count(), 0);
  EXPECT_EQ(document_.Coefficients->GetItem(1).Values.Count(), 0);
}

// A shorter list keeps the intervals and time-function values that stay; a
// longer one gets intervals 0..0, and zero values.
TEST_F(IntervalCommandTest, CountCutsOrGrowsTheListKeepingWhatStays) {
  for (const char* line : {"TIME,0,1", "TIME,1,2", "TIME,2,3", "OMEGA,5,6", "OMEGA,6,7"})
    ASSERT_EQ(Execute(line).status, 0) << line;
  document_.Coefficients->AddNew(3);
  document_.Coefficients->GetItem(0).Values.GetItem(1) = 7;

  ASSERT_EQ(Execute("TIMECOUNT,2").status, 0);
  ASSERT_EQ(document_.TimeIntervalCount(), 2);
  EXPECT_EQ(document_.TimeIntervals->GetItem(1).To, 2.0L);
  ASSERT_EQ(document_.Coefficients->GetItem(0).Values.Count(), 2);
  EXPECT_EQ(document_.Coefficients->GetItem(0).Values.GetItem(1), 7.0L);
  EXPECT_EQ(document_.OmegaIntervalCount(), 2);

  ASSERT_EQ(Execute("OMEGACOUNT,3").status, 0);
  ASSERT_EQ(document_.OmegaIntervalCount(), 3);
  EXPECT_EQ(document_.OmegaIntervals->GetItem(1).From, 6.0L);
  EXPECT_EQ(document_.OmegaIntervals->GetItem(2).To, 0.0L);

  const struct {
    const char* line;
    const char* message;
  } bad_counts[] = {
      {"TIMECOUNT,-1", "Неверный параметер COUNT=-1 (0..100000)"},
      {"TIMECOUNT,X", "Неверный параметер COUNT=X (0..100000)"},
      {"OMEGACOUNT,1.5", "Неверный параметер COUNT=1.5 (0..100000)"},
  };
  for (const auto& c : bad_counts) {
    SCOPED_TRACE(c.line);
    const Outcome out = Execute(c.line);
    EXPECT_EQ(out.status, 2);
    EXPECT_EQ(out.message, c.message);
  }
  EXPECT_EQ(document_.TimeIntervalCount(), 2);
  EXPECT_EQ(document_.OmegaIntervalCount(), 3);
}

// Counts that would fill the memory (or run into the next column of
// DATA18.TXT) are refused at once, naming the bound; the lists stay as they
// were. Before, OMEGACOUNT,2147483647 grew to gigabytes and never ended.
TEST_F(IntervalCommandTest, CountsBeyondTheirBoundsAreRefusedAtOnce) {
  ASSERT_EQ(Execute("OMEGA,1,2").status, 0);
  ASSERT_EQ(Execute("TIME,1,2").status, 0);
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"OMEGACOUNT,2147483647", "Слишком много интервалов частот: 2147483647 (не больше 100000)"},
      {"TIMECOUNT,100000000", "Слишком много интервалов времени: 100000000 (не больше 100000)"},
      {"OMEGACOUNT,100001", "Слишком много интервалов частот: 100001 (не больше 100000)"},
      {"OMEGA,1,2,SUB=1000000", "Слишком большое значение SUB=1000000 (не больше 999999)"},
      {"TIME,1,2,SUB=10,SHOW=2147483647", "Слишком большое значение SHOW=2147483647 (не больше 999999)"},
      {"TIME,1,2,SUB=2147483647,NUM=0", "Слишком большое значение SUB=2147483647 (не больше 999999)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Outcome out = Execute(c.line);
    EXPECT_EQ(out.status, 2);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(document_.OmegaIntervalCount(), 1);
    EXPECT_EQ(document_.TimeIntervalCount(), 1);
    EXPECT_EQ(document_.TimeIntervals->GetItem(0).Steps, 10);
  }

  // The bounds themselves are taken: a sweep of 999999 steps, 10^5 intervals.
  ASSERT_EQ(Execute("OMEGA,1,2,SUB=999999,SHOW=999999,NUM=0").status, 0);
  ASSERT_EQ(Execute("OMEGACOUNT,100000").status, 0);
  EXPECT_EQ(document_.OmegaIntervalCount(), 100000);
  // One more by appending is refused like a count.
  const Outcome append = Execute("OMEGA,5,6");
  EXPECT_EQ(append.status, 2);
  EXPECT_EQ(append.message, "Слишком много интервалов частот: 100001 (не больше 100000)");
  EXPECT_EQ(document_.OmegaIntervalCount(), 100000);

  // Every time interval gives each time-function record a value: the count
  // is bounded by what the two together fill.
  for (int i = 0; i < 200; ++i) document_.Coefficients->AddNew(1);
  const Outcome values = Execute("TIMECOUNT,50001");
  EXPECT_EQ(values.status, 2);
  EXPECT_EQ(values.message,
            "Слишком много значений функций времени: 50001 интервалов на 200 записей коэффициентов "
            "(не больше 10000000 значений)");
  EXPECT_EQ(document_.TimeIntervalCount(), 1);
  EXPECT_EQ(Execute("TIMECOUNT,1000").status, 0);
  EXPECT_EQ(document_.Coefficients->GetItem(199).Values.Count(), 1000);
}

TEST_F(IntervalCommandTest, DeletionEmptiesOnlyItsOwnList) {
  // On a fresh document the lists do not exist yet: deleting still succeeds.
  EXPECT_EQ(Execute("DELTIME").status, 0);
  EXPECT_EQ(Execute("DELOMEGA").status, 0);
  EXPECT_EQ(document_.TimeIntervalCount(), 0);

  ASSERT_EQ(Execute("OMEGA,1,2").status, 0);
  ASSERT_EQ(Execute("OMEGA,3,4").status, 0);
  ASSERT_EQ(Execute("TIME,1,2").status, 0);
  EXPECT_EQ(Execute("DELOMEGA").status, 0);
  EXPECT_EQ(document_.OmegaIntervalCount(), 0);
  EXPECT_EQ(document_.TimeIntervalCount(), 1);
  EXPECT_EQ(Execute("DELTIME").status, 0);
  EXPECT_EQ(document_.TimeIntervalCount(), 0);
  // An emptied list has no interval to overwrite, and the message says so.
  const Outcome overwrite = Execute("TIME,1,2,NUM=0");
  EXPECT_EQ(overwrite.status, 2);
  EXPECT_EQ(overwrite.message, "Неверный параметер NUM=0 (# to append: there is no interval yet)");
  EXPECT_EQ(document_.TimeIntervalCount(), 0);

  // A new interval after the deletion starts the list again at index 0.
  ASSERT_EQ(Execute("OMEGA,5,6").status, 0);
  ASSERT_EQ(document_.OmegaIntervalCount(), 1);
  EXPECT_EQ(document_.OmegaIntervals->GetItem(0).From, 5.0L);
}

}  // namespace
}  // namespace morvis
