#include "kernel/global/warnings.h"

#include <fstream>

#include "kernel/global/date_text.h"
#include "kernel/services/console_line.h"
#include "platform/app_dir.h"

namespace morvis {
namespace {

struct LastWarning {
  int code = 0;
  std::string text;
};

LastWarning& Last() {
  static LastWarning last;
  return last;
}

}  // namespace

void LogWarning(const std::string& text) {
  try {
    WriteOemLine(text);
    // The log keeps one line per warning.
    std::string line = text;
    for (char& c : line)
      if (c == '\r' || c == '\n') c = ' ';
    std::ofstream log(AppDirPath() / kWarningsLogName, std::ios::binary | std::ios::app);
    if (log) log << DateText() << "  " << line << "\n";
  } catch (...) {
    // The log is a convenience: a warning must never become a failure.
  }
}

void SetLastWarning(const std::string& text, int code) {
  Last().code = code;
  Last().text = text;
  LogWarning(text);
}

void ClearLastWarning() {
  Last().code = 0;
  Last().text.clear();
}

int LastWarningCode() { return Last().code; }
const std::string& LastWarningText() { return Last().text; }

}  // namespace morvis
