#pragma once
// The task file "morvis_tasks.ini" in the program folder: one section per task
// type, naming the mesher plug-in ("Triangulator"), the solver plug-in
// ("Solver"), the post-processor ("Postprocessor"), the solver console program
// ("SolverEXE") and how the solution is laid out ("MultiValue",
// "EGMultiValue", "TMMultiValue", "Value_2D"). Every reader opens the file,
// reads and closes it; nothing is cached, so edits take effect at once.
#include <filesystem>
#include <string>
#include <vector>

namespace morvis {

inline constexpr const char* kTaskFileName = "morvis_tasks.ini";

/// Program folder + "morvis_tasks.ini".
std::filesystem::path TaskFilePath();

/// Task-type names (the sections) in file order; empty when the file is
/// missing or unreadable.
std::vector<std::string> TaskTypeNames();

/// A text key of a task type; empty when the file, section or key is missing
/// or the file cannot be read.
std::string ReadTaskKey(const std::string& task, const std::string& key);

/// "Solver" and "SolverEXE" of the task type. Status 0; 2 with the message
/// "Ошибка !" when the task file cannot be read.
int ReadTaskSolverNames(const std::string& task, std::string& message, std::string& solver,
                        std::string& solver_program);

// The integer switches: true exactly when the stored integer is not 0; a
// missing key, or a value that is not an integer, reads as 0.
bool IsTaskMultiValue(const std::string& task);    ///< natural frequencies and modes
bool IsTaskEGMultiValue(const std::string& task);  ///< frequency step files ".eg"
bool IsTaskTMMultiValue(const std::string& task);  ///< time step files ".tm"
bool IsTaskValue2D(const std::string& task);       ///< per-step field files of every result

}  // namespace morvis
