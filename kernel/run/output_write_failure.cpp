#include "kernel/run/output_write_failure.h"

#include "platform/console_exit_codes.h"

namespace morvis {
namespace {

// What follows the frame's head on its line; empty when there is none.
std::string WhatWasNotWritten(const std::string& output) {
  const size_t at = output.find(kOutputNotWrittenHead);
  if (at == std::string::npos) return {};
  const size_t from = at + std::string(kOutputNotWrittenHead).size();
  const size_t end = output.find_first_of("\r\n", from);
  return output.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

}  // namespace

std::string OutputWriteFailureText(const std::string& program, const ConsoleRunOutcome& outcome) {
  if (outcome.worked || (outcome.exit_code != kExitOutputNotWritten && outcome.exit_code != kExitNoRoomForOutput))
    return {};
  // A program of another origin may end with these codes for reasons of its
  // own: without the line it is not taken at its code.
  const std::string what = WhatWasNotWritten(outcome.output);
  if (what.empty()) return {};
  std::string text = "Ошибка записи результатов программы (" + program + ")";
  if (outcome.exit_code == kExitNoRoomForOutput) text += ": нет места на диске или достигнут предел размера файла";
  return text + " (" + what + ")";
}

}  // namespace morvis
