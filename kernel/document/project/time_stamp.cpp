/*
 * Builds the time stamp from the system clock, split into local time of day and a day number
 * counted through the chrono calendar.
 */
#include "kernel/document/project/time_stamp.h"

#include <chrono>
#include <ctime>

namespace morvis {

TimeStamp MakeTimeStamp(std::int32_t time, std::int32_t date) { return {time, date}; }

std::int32_t DayNumber(int year, unsigned month, unsigned day) {
  using namespace std::chrono;
  const sys_days first{std::chrono::year{1} / January / std::chrono::day{1}};
  const sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
  // The difference is 0 for 0001-01-01, so 1 is added: 0001-02-01 gives 31 + 1 = 32.
  return static_cast<std::int32_t>((date - first).count() + 1);
}

TimeStamp CurrentTimeStamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto milliseconds = duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  TimeStamp stamp;
  // 01:02:03.004 gives (62 * 60 + 3) * 1000 + 4 = 3723004.
  stamp.Time = static_cast<std::int32_t>(((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000 +
                                         milliseconds);
  // tm_year counts from 1900 and tm_mon from 0, while DayNumber takes the full year and months
  // from 1.
  stamp.Date = DayNumber(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                         static_cast<unsigned>(local.tm_mday));
  return stamp;
}

}  // namespace morvis
