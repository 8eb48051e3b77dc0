#pragma once
// The task time stamp that names a task's automatic snapshots: the time of
// day in milliseconds and the day number (1 January of year 1 is day 1).
#include <cstdint>

namespace morvis {

struct TimeStamp {
  std::int32_t Time = 0;  // milliseconds since midnight
  std::int32_t Date = 0;  // day number, 0001-01-01 = 1
  friend bool operator==(const TimeStamp&, const TimeStamp&) = default;
};

TimeStamp MakeTimeStamp(std::int32_t time, std::int32_t date);

/// The local date and time now.
TimeStamp CurrentTimeStamp();

/// Day number of a civil date (0001-01-01 is 1).
std::int32_t DayNumber(int year, unsigned month, unsigned day);

}  // namespace morvis
