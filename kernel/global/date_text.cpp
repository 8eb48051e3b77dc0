/*
 * Formats local time as Russian log text and splits packed DOS date-times into their bit fields.
 * The DateText without arguments reads the clock and passes the broken-down time to the other one.
 */
#include "kernel/global/date_text.h"

namespace morvis {

const std::array<const char*, 12> kMonthNames = {
    "Января", "Февраля", "Марта",    "Апреля",  "Мая",    "Июня",
    "Июля",   "Августа", "Сентября", "Октября", "Ноября", "Декабря",
};

const std::array<const char*, 7> kWeekdayNames = {
    "Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота", "Воскресенье",
};

std::string DateText(const std::tm& local) {
  // Sunday, 0 in tm, becomes (0 + 6) % 7 = 6, the last name; Monday, 1, becomes 0.
  const int weekday = (local.tm_wday + 6) % 7;  // tm counts from Sunday
  return std::string(kWeekdayNames[weekday]) + " " + std::to_string(local.tm_mday) + "-" +
         kMonthNames[local.tm_mon] + "-" + std::to_string(local.tm_year + 1900) + ", " +
         std::to_string(local.tm_hour) + ":" + std::to_string(local.tm_min);
}

std::string DateText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Fills the caller's own struct, avoiding the shared static buffer of localtime.
  localtime_r(&now, &local);
  return DateText(local);
}

void UnpackDosDateTime(long long packed, DosDateTime& out) {
  if (packed == -1) return;
  const auto bits = static_cast<unsigned long long>(packed) & 0xFFFFFFFFULL;
  // Seven bits count years from 1980, so a field of 46 means 2026.
  out.year = static_cast<int>((bits >> 25) & 0x7F) + 1980;
  out.month = static_cast<int>((bits >> 21) & 0x0F);
  out.day = static_cast<int>((bits >> 16) & 0x1F);
  out.hour = static_cast<int>((bits >> 11) & 0x1F);
  out.minute = static_cast<int>((bits >> 5) & 0x3F);
  // Five bits hold half the seconds: a field of 2 gives 4, and results are always even.
  out.second = static_cast<int>(bits & 0x1F) * 2;
}

}  // namespace morvis
