#pragma once
// Writing every solver input file of one solve into "solvers", in a fixed
// order, each where the solver configuration of the task type selects it.
//
// Besides the selected forms, the condition values always go in the form the
// task's solver reads: the real/imaginary pairs (ReGRVF.TXT, ImGRVF.TXT,
// regrusf.txt, ImGrusf.txt) for a frequency task, the single files (GRVF.TXT,
// grusf.txt) for the other task kinds. A time task also gets the time
// functions of its electrode groups, punches and vertex forces with the
// edge conditions' coefficient files (transient_groups.h).
#include <cstdint>
#include <string>

namespace morvis {

class Object_2D;

/// Text of a failure while writing: the files could not be written.
inline constexpr const char* kInputFilesNotWritten = "Ошибка сохранения файлов данных: возможно диск закрыт от записи ";
/// Text of a failure for want of room (the disk full, or the file-size limit
/// reached); the file and the system's words follow.
inline constexpr const char* kInputFilesNoRoom =
    "Ошибка сохранения файлов данных: нет места на диске или достигнут предел размера файла ";
/// Head of a failure where the document's data was refused; the reason follows.
inline constexpr const char* kInputDataRefused = "Ошибка сохранения файлов данных: ";

/// Writes the files for `document`, a task of kind `task_kind` (the solver
/// plug-in's GETTASKTYPE), configured under `config_key` + "\" + `task`. The
/// current folder is "solvers" meanwhile and restored on every exit. Status
/// 0 when everything selected was written; 2 with `message` at the first
/// failure: the configuration cannot be read ("MORVIS solver:  Access denied
/// to registry key:\n<key>"), a file cannot be written
/// (kInputFilesNotWritten; kInputFilesNoRoom and the file when the disk or
/// the file-size limit left no room), or the data was refused (kInputDataRefused and
/// the reason, naming the file). Files written before a failure stay.
/// The document changes only in its edges' stored condition masks, which are
/// brought up to date.
int WriteSolverInputFiles(Object_2D& document, std::uint8_t task_kind, const std::string& config_key,
                          const std::string& task, std::string& message);

/// The same for CurrentDocument and the task kind of the current solver
/// plug-in (none loaded: a kind without intervals and time functions).
int WriteSolverInputFiles(const std::string& config_key, const std::string& task, std::string& message);

}  // namespace morvis
