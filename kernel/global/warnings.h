#pragma once
// The warnings log "Morvis warnings.log" in the program folder and the
// program-wide last warning.
#include <string>

namespace morvis {

inline constexpr const char* kWarningsLogName = "Morvis warnings.log";

/// Writes the text to standard output (WriteOemLine) and appends
/// "<DateText>  <text>" to the warnings log. Never throws; a log that cannot
/// be written is left alone.
void LogWarning(const std::string& text);

/// Stores the last warning, then logs it.
void SetLastWarning(const std::string& text, int code);
/// Code 0, empty text.
void ClearLastWarning();
int LastWarningCode();
const std::string& LastWarningText();

}  // namespace morvis
