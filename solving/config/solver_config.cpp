/*
 * Reads and writes solver settings held per task type, each value a text in that task type's own
 * sub-key. Each access builds its path with TaskKey, so what is written for a task is found again
 * by the readers. Reading turns an exception into a default or an empty result, while a failed
 * write is shown to the user and reported as false. Nothing is cached here: each call goes to the
 * settings store.
 */
#include "solving/config/solver_config.h"

#include <limits>

#include "kernel/services/user_services.h"
#include "platform/format_text.h"
#include "platform/number_text.h"
#include "platform/settings_store.h"

namespace morvis {
namespace {

// The task name becomes the last part of the path: "A\B" and "T" give "A\B\T".
std::string TaskKey(const std::string& config_key, const std::string& task) { return config_key + "\\" + task; }

std::optional<long long> ReadConfigInteger(const std::string& task, const char* name, const std::string& config_key) {
  try {
    const auto text = Settings().Read(TaskKey(config_key, task), name);
    if (!text) return std::nullopt;
    return ParseInteger(*text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

// The array size also stands in the header's declaration, so a new row changes both places.
const std::array<SolverConfigSwitch, 20> kSolverConfigSwitches{{
    {"DATA1", "Data1", "DATA1.TXT"},
    {"DATA11", "Data11", "data11.txt"},
    {"DATA12", "Data12", "data12.txt"},
    {"DATA13", "Data13", "data13.txt"},
    {"AllSides", "AllSides", "AllSides.txt"},
    {"DATA14", "Data14", "DATA14.TXT"},
    {"DATA15", "Data15", "DATA15.TXT"},
    {"DATA16", "Data16", "DATA16.TXT"},
    {"DATA17", "Data17", "DATA17.TXT"},
    {"DATA18", "Data18", "DATA18.TXT"},
    {"DATA19", "Data19", "DATA19.TXT"},
    {"CC", "CC", "CC.TXT"},
    {"GR", nullptr, "gr.txt"},
    {"GRF", "GRF", "GRF.TXT"},
    {"GRVF", "GRVF", "GRVF.TXT, ReGRVF.TXT, ImGRVF.TXT"},
    {"GRUSF", "GRUSF", "grusf.txt, regrusf.txt, ImGrusf.txt"},
    {"GRNomFun", "GRNomFun", "GrNomFun.txt"},
    {"Ai0", "Ai0", "Ai0.txt"},
    {"AiM10", "AiM10", "AiM10.txt"},
    {"Functions", "Functions", "Au.txt ... FF.txt"},
}};

std::string ReadSolverConfigValue(const std::string& task, const std::string& name, const std::string& config_key) {
  try {
    return Settings().ReadString(TaskKey(config_key, task), name, kConfigChecked);
  } catch (const std::exception&) {
    // Same answer as the default above, so a store that throws looks like a switch never set.
    return kConfigChecked;
  }
}

bool WriteSolverConfigValue(const std::string& task, const std::string& name, const std::string& text,
                            const std::string& config_key) {
  // Built outside the try block because the handler's message names it.
  const std::string key = TaskKey(config_key, task);
  try {
    Settings().WriteString(key, name, text);
    return true;
  } catch (const std::exception&) {
    Services().MessageBox(FormatText("Access denied to registry key:\n%s", {key}), "MORVIS solver",
                          MessageButtons::Ok, MessageKind::Error);
    return false;
  }
}

int ReadIsStatVibroIndex(const std::string& task, const std::string& config_key) {
  const auto value = ReadConfigInteger(task, "IsStatVibro", config_key);
  // Tested before the cast, which could not keep a larger number: 3000000000 gives 1 here.
  if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) return 1;
  return static_cast<int>(*value);
}

std::optional<int> ReadNonStatType(const std::string& task, const std::string& config_key) {
  const auto value = ReadConfigInteger(task, "NonStatType", config_key);
  // Out of range counts as missing, so 3000000000 gives an empty result, not an index.
  if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(*value);
}

}  // namespace morvis
