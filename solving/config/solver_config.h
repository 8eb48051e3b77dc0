#pragma once
// The solver configuration: for every task type, which solver input files
// SOLVE writes and in which form. Kept in the settings under
// "\Software\Halvik\Morvis\SolversConfig", one sub-key per task-type name,
// every value a text. A switch selects its file only when it holds exactly
// "checked"; a task type never configured has every switch "checked".
// Which files a solve writes is decided where they are written
// (solving/input/solver_input_files.cpp); this file serves the window that
// shows and sets the switches.
#include <array>
#include <optional>
#include <string>

namespace morvis {

inline constexpr const char* kSolversConfigKey = "\\Software\\Halvik\\Morvis\\SolversConfig";
inline constexpr const char* kConfigChecked = "checked";
inline constexpr const char* kConfigUnchecked = "unchecked";

/// One file switch: its value name, the caption of its check box in the
/// configuration window (none for "GR") and the file(s) it selects.
struct SolverConfigSwitch {
  const char* value_name;
  const char* caption;
  const char* files;
};

/// The file switches in the order of the configuration table.
extern const std::array<SolverConfigSwitch, 20> kSolverConfigSwitches;

/// The switch's text in the task type's sub-key of `config_key`; "checked"
/// when missing or unreadable.
std::string ReadSolverConfigValue(const std::string& task, const std::string& name,
                                  const std::string& config_key = kSolversConfigKey);

/// Writes a value into the task type's sub-key. False after "Access denied to
/// registry key:\n%s" (caption "MORVIS solver") when the settings cannot be written.
bool WriteSolverConfigValue(const std::string& task, const std::string& name, const std::string& text,
                            const std::string& config_key = kSolversConfigKey);

/// "IsStatVibro" as the configuration window shows it: its integer, 1 when
/// missing or not a number.
int ReadIsStatVibroIndex(const std::string& task, const std::string& config_key = kSolversConfigKey);

/// "NonStatType" as an integer; empty when missing or not a number (the
/// configuration window then shows index 0 and asks for the registry data).
std::optional<int> ReadNonStatType(const std::string& task, const std::string& config_key = kSolversConfigKey);

}  // namespace morvis
