#pragma once
// The windows of the task's plug-ins, opened from the main window: the
// mesher's and the solver's options and configuration. Each loads the
// plug-in of the task type (it stays the current one afterwards) and calls
// it with "solvers" as the current folder; the solver's two reload the
// solver parameters the plug-in may have changed. Exceptions of a plug-in's
// own window reach the caller.
#include <string>

namespace morvis {

/// "Параметры триангулятора": the mesher's SetOptions. Without a plug-in:
/// "Триангулятор для задачи (%s) не найден" and the busy indicator closed.
void TriangulatorOptions(const std::string& task_type);
/// "Настройка триангулятора": the mesher's SetConfiguration, the same failure.
void TriangulatorConfiguration(const std::string& task_type);
/// "Параметры решателя": the solver's SetOptions; nothing without a plug-in.
void SolverOptions(const std::string& task_type);
/// "конфигурация решателя": the solver's SetConfiguration. Without a plug-in:
/// "Не могу загрузить солвер для задачи (%s) ...".
void SolverConfiguration(const std::string& task_type);

}  // namespace morvis
