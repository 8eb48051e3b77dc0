/*
 * Pins the Russian date line and the unpacking of a packed DOS date and time.
 */
#include "kernel/global/date_text.h"

#include <gtest/gtest.h>

namespace morvis {
namespace {

std::tm Local(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  // With -1, mktime works out daylight saving itself; a fixed flag could shift the hour.
  t.tm_isdst = -1;
  std::mktime(&t);  // fills the weekday
  return t;
}

TEST(DateText, WeekdayMonthAndNoLeadingZeros) {
  EXPECT_EQ(DateText(Local(2026, 12, 15, 9, 5)), "Вторник 15-Декабря-2026, 9:5");
  EXPECT_EQ(DateText(Local(2026, 12, 20, 23, 59)), "Воскресенье 20-Декабря-2026, 23:59");
  EXPECT_EQ(DateText(Local(2027, 1, 4, 0, 0)), "Понедельник 4-Января-2027, 0:0");
}

TEST(DateText, DosDateTimeBitFields) {
  // 2026-12-17 13:45:58: year 46, month 12, day 17, hour 13, minute 45, second 29*2.
  const long long packed = (46LL << 25) | (12LL << 21) | (17LL << 16) | (13LL << 11) | (45LL << 5) | 29;
  DosDateTime t;
  UnpackDosDateTime(packed, t);
  // The year field counts from 1980, so 46 gives 2026.
  EXPECT_EQ(t.year, 2026);
  EXPECT_EQ(t.month, 12);
  EXPECT_EQ(t.day, 17);
  EXPECT_EQ(t.hour, 13);
  EXPECT_EQ(t.minute, 45);
  EXPECT_EQ(t.second, 58);
  DosDateTime untouched{1, 2, 3, 4, 5, 6};
  // For -1 the target must keep its contents, which is why it starts with six distinct values.
  UnpackDosDateTime(-1, untouched);
  EXPECT_EQ(untouched.year, 1);
  EXPECT_EQ(untouched.second, 6);
}

}  // namespace
}  // namespace morvis
