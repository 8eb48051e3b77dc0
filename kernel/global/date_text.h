#pragma once
// Dates as the program's log lines write them, and DOS packed date-times.
#include <array>
#include <ctime>
#include <string>

namespace morvis {

/// Genitive month names, January first.
extern const std::array<const char*, 12> kMonthNames;
/// Weekday names, Monday first.
extern const std::array<const char*, 7> kWeekdayNames;

/// "Вторник 15-Декабря-2026, 9:5": weekday, day-month-year, hour:minute with no
/// leading zeros, from the given local time.
std::string DateText(const std::tm& local);
/// The same for the present moment.
std::string DateText();

struct DosDateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

/// Unpacks a DOS date-time; -1 leaves `out` unchanged.
void UnpackDosDateTime(long long packed, DosDateTime& out);

}  // namespace morvis
