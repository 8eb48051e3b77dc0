#pragma once
#include "ui/resources/program_version.h"

// Texts of the main window: captions, questions and messages.
namespace morvis::texts {

/// Begins every main-window caption (with its trailing blank).
inline constexpr const char* kApplicationTitle = "MORVIS Release " MORVIS_RELEASE " ";
inline constexpr const char* kProjectCaption = "Проект (";
inline constexpr const char* kUnnamedProject = "noname.sdo";
inline constexpr const char* kHelpFile = "morvis.hlp";

inline constexpr const char* kNotifyCaption = "MORVIS notify";
inline constexpr const char* kDiscardTask = "Текущая задача будет удалена из памяти. Продолжить?";
inline constexpr const char* kNoTaskTypes =
    "В системе отсутсвуют описания задач. Перейти к конфигурированию решателей?";
/// Closing with unsaved changes (our own question: the window once closed without one).
inline constexpr const char* kSaveChanges = "Проект \"%s\" изменён. Сохранить изменения?";
/// Closing while a command goes on after it was asked to stop: the command's
/// name and the seconds waited.
inline constexpr const char* kCommandWillNotStop =
    "Команда %s не остановилась за %s с.\n\n"
    "Да — дождаться её окончания: окно закроется само.\n"
    "Нет — закрыть программу сразу: запущенная ею программа будет остановлена, "
    "несохранённые изменения проекта будут потеряны.";
/// The warnings log's line when the program was closed so.
inline constexpr const char* kClosedDuringCommand = "Программа закрыта во время команды %s по запросу пользователя";

inline constexpr const char* kSaverCaption = "MORVIS SDO saver";
inline constexpr const char* kUnsupportedFormat = "Неподдерживаемый формат";

inline constexpr const char* kOpenFilter = "Файлы MORVIS 6 (*.SDO *.sdo *.Sdo);;Все файлы (*)";
inline constexpr const char* kOpenTitle = "Импортировать файл MORVIS";
inline constexpr const char* kSaveFilter = "Файлы MORVIS (*.SDO *.sdo *.Sdo);;Все файлы (*)";
inline constexpr const char* kSaveTitle = "Экспортировать в файл MORVIS SDO 5";
inline constexpr const char* kSaveAsFilters[3] = {"MORVIS 7 (SDO 3.3) (*.sdo *.SDO)",
                                                  "MORVIS 7.79 (SDO 4) (*.sdo *.SDO)",
                                                  "MORVIS 7.87 (SDO 5) (*.sdo *.SDO)"};
inline constexpr const char* kSaveAsTitle = "Сохранить файл как...";
inline constexpr const char* kImportFilter = "3DS файлы (3D Studio) (*.3ds *.3DS);;Все файлы (*)";
inline constexpr const char* kDefaultExtension = "sdo";

inline constexpr const char* kPreprocessorCaption = "MORVIS preprocessor";
inline constexpr const char* kSelectModeNeeded = "Необходимо переключится в режим выбора рёбер или узлов";
inline constexpr const char* kAttentionCaption = "Внимание !";
inline constexpr const char* kAreaMustBeSelected = "Сначало необходимо выделить область";
inline constexpr const char* kDeletedObjects = "Удаляемые объекты";

inline constexpr const char* kTriangulatorCaption = "MORVIS triangulator";
inline constexpr const char* kNoTriangulator = "Триангулятор для задачи (%s) не найден";
inline constexpr const char* kSolverCaption = "MORVIS solver";
inline constexpr const char* kNoSolver =
    "Не могу загрузить солвер для задачи (%s)\nЕсли ошибка будет повторяться -обратитесь к разработчикам.";

inline constexpr const char* kShellUnit = "MORVIS7_SHELL";
inline constexpr const char* kTaskListFailed =
    "Ошибка при загрузке списка задач (файл morvis_tasks.ini)\nобратитесь к разработчикам.";
inline constexpr const char* kNoDocument =
    "Не создан GlobalObject. Если ошибка будет повторяться -\nобратитесь к разработчикам.";
inline constexpr const char* kSolverBroken = "Не работает подключённый к задаче солвер\nОбратитесь к разработчикам.";
inline constexpr const char* kInitializationCaption = "MORVIS initialization";

/// An action whose window this build does not have yet.
inline constexpr const char* kNotAvailable = "Эта функция в данной сборке недоступна";

/// "Повторить" with no undone command to repeat.
inline constexpr const char* kNothingToRedo = "Нечего повторять: ни одна команда не отменена";
/// The status line's field of the document's task type.
inline constexpr const char* kTaskTypeStatus = "Тип задачи: ";

inline constexpr const char* kUnitsGroup = " Единицы измерения ";

/// "Сохранить пакет" done, with the folder (in the status line and the console).
inline constexpr const char* kPackageSaved = "Пакет сохранён в папке %s";
/// Some file was not copied (its box said why).
inline constexpr const char* kPackageSavedInPart = "Пакет в папке %s сохранён не полностью";

}  // namespace morvis::texts
