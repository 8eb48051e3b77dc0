// Real lists, coefficient lists, interval lists, and how the document keeps
// the coefficient values one per time interval.
#include <gtest/gtest.h>

#include "kernel/document/values/coeff_list.h"
#include "kernel/document/values/float_list.h"
#include "kernel/document/values/interval_list.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/global/internal_error.h"
#include "kernel/testing/recording_services.h"

namespace morvis {
namespace {

std::vector<long double> Values(const CoeffData& record) {
  std::vector<long double> values;
  for (int i = 0; i < record.Values.Count(); ++i) values.push_back(record.Values.GetItem(i));
  return values;
}

// A record's Number comes from a running counter, not from its position. Deleting index 1 leaves
// numbers 0 and 2 at positions 0 and 1, and the next record gets 3, so a stored number cannot come
// to mean another record until Clear restarts the count at 0.
TEST(CoeffList, RunningNumbersSurviveDeletionsUntilClear) {
  TCoeffList list;
  EXPECT_EQ(list.GetItem(list.AddNew(2)).Number, 0);
  EXPECT_EQ(list.GetItem(list.AddNew(2)).Number, 1);
  EXPECT_EQ(list.GetItem(list.AddNew(2)).Number, 2);
  list.Delete(1);
  EXPECT_EQ(list.FindByNumber(1), nullptr);
  EXPECT_EQ(list.GetItem(list.AddNew(0)).Number, 3);
  // Comparing addresses shows that the lookup returns the stored record itself, now moved down to
  // index 1, and not a copy.
  EXPECT_EQ(list.FindByNumber(2), &list.GetItem(1));
  list.Clear();
  EXPECT_EQ(list.GetItem(list.AddNew(1)).Number, 0);
  EXPECT_THROW(list.GetItem(1), InternalError);
  EXPECT_THROW(list.Delete(-1), InternalError);
}

TEST(CoeffList, CopiesAreIndependentAndShortTargetsRaise) {
  TCoeffList list;
  CoeffData& source = list.GetItem(list.AddNew(3));
  source.Values.GetItem(0) = 1;
  source.Values.GetItem(1) = 2;
  source.Values.GetItem(2) = 3;
  CoeffData& copy = list.GetItem(list.AddCopy(2, list.GetItem(0)));
  EXPECT_EQ(Values(copy), (std::vector<long double>{1, 2}));
  copy.Values.GetItem(0) = 9;
  EXPECT_EQ(Values(list.GetItem(0)), (std::vector<long double>{1, 2, 3}));
  // The fourth read fails before the new record is added, so the list still has two records and
  // index 1 below is still the copy.
  EXPECT_THROW(list.AddCopy(4, list.GetItem(0)), InternalError);

  // Two values are copied before the third finds no place.
  EXPECT_THROW(CopyCoeffValues(list.GetItem(0), list.GetItem(1)), InternalError);
  // The copy held 9 and 2 before the call. The 9 is now 1, so values written before the exception
  // stay written; nothing is rolled back.
  EXPECT_EQ(Values(list.GetItem(1)), (std::vector<long double>{1, 2}));
}

TEST(IntervalList, NewIntervalsHaveNoSteps) {
  TIntervalList list;
  const IntervalData& interval = list.GetItem(list.AddInterval(0, 1));
  EXPECT_EQ(interval.From, 0);
  EXPECT_EQ(interval.To, 1);
  EXPECT_EQ(interval.Steps, 0);
  EXPECT_EQ(interval.OutputStep, 0);
  // One interval was added, so index 1 is the first position past the end.
  EXPECT_THROW(list.GetItem(1), InternalError);
  TFloatList values;
  EXPECT_THROW(values.GetItem(0), InternalError);
}

TEST(DocumentIntervals, CoefficientValuesFollowTheTimeIntervalsOnly) {
  // Declared before the document so that it is destroyed after it.
  testing::ScopedRecordingServices services;
  Object_2D document;
  EXPECT_EQ(document.TimeIntervalCount(), 0);
  EXPECT_EQ(document.TimeIntervals, nullptr);
  ASSERT_NE(document.Coefficients, nullptr);

  document.SetTimeIntervalCount(3);
  ASSERT_EQ(document.TimeIntervalCount(), 3);
  const IntervalData& third = document.TimeIntervals->GetItem(2);
  EXPECT_EQ(third.From, 0);
  EXPECT_EQ(third.Steps, 0);

  CoeffData& record = document.Coefficients->GetItem(document.Coefficients->AddNew(3));
  // The 7 sits in the last of three values, the one that a shrink to two intervals must drop.
  record.Values.GetItem(2) = 7;
  // Frequency intervals have no time functions: the values stay.
  document.SetOmegaIntervalCount(1);
  EXPECT_EQ(Values(record), (std::vector<long double>{0, 0, 7}));
  // A shrink drops the values of the intervals that go; growing brings zeros.
  document.SetTimeIntervalCount(2);
  // Going 3, 2, 4 tells dropping from hiding: had the shrink only lowered a count, the 7 would
  // reappear at index 2.
  document.SetTimeIntervalCount(4);
  EXPECT_EQ(Values(record), (std::vector<long double>{0, 0, 0, 0}));
  EXPECT_EQ(document.TimeIntervalCount(), 4);

  document.Clear();
  // Clear leaves both interval lists null while the counts still answer 0, so code using the lists
  // directly must test the pointer first; the coefficient list stays allocated.
  EXPECT_EQ(document.TimeIntervals, nullptr);
  EXPECT_EQ(document.OmegaIntervals, nullptr);
  EXPECT_EQ(document.OmegaIntervalCount(), 0);
  EXPECT_NE(document.Coefficients, nullptr);
}

}  // namespace
}  // namespace morvis
