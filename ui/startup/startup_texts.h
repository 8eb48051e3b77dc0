#pragma once
// Texts of the start-up: the log lines, the splash window's statuses and the
// console signal message.
namespace morvis::texts {

inline constexpr const char* kLogTitle = "MORVIS - Log window";
inline constexpr const char* kLoading = "MORVIS загрузка ...";
inline constexpr const char* kLoaded = "Загрузка завершена";
inline constexpr const char* kControlBreak = "Control break pressed";

inline constexpr const char* kSplashFirstStatus = "Initialization...";
inline constexpr const char* kStatusMainForm = "Initializating Main form ...";
inline constexpr const char* kStatusGeometricManagers = "Initializating Geometric managers..";
inline constexpr const char* kStatusGeometricDriver = "Initializating Geometric driver..";
inline constexpr const char* kStatusMaterialEditor = "Initializating Material Editor..";
inline constexpr const char* kStatusAdditionalForms = "Initializating additional forms..";
inline constexpr const char* kStatusMeshManager = "Initializating Mesh manager..";
inline constexpr const char* kStatusCompositeManager = "Initializating Composite manager..";
inline constexpr const char* kStatusPostprocessorManager = "Initializating Postprocessor manager..";
inline constexpr const char* kStatusViewPortManager = "Initializating ViewPort manager..";
inline constexpr const char* kStatus3DEngine = "Initializating 3D engine..";
inline constexpr const char* kStatusStartingUp = "Starting up..";

/// " Build " + file version + " (Russian) ".
inline constexpr const char* kSplashVersion = " Build %s (Russian) ";
/// The start-up argument names no file (the empty project stays open).
inline constexpr const char* kArgumentNotFound = "Файл не найден:\n%s";
/// The log line of a project left recoverable at a terminating signal.
inline constexpr const char* kRecoverableSnapshot = "Проект сохранён для восстановления: %s";
/// The warnings of a terminating signal that leaves unsaved changes unkept.
inline constexpr const char* kRecoverableSnapshotFailed =
    "Сигнал завершения: несохранённые изменения проекта не сохранены для восстановления: %s";
inline constexpr const char* kUnwindDeadlinePassed =
    "Сигнал завершения: работа не остановилась за %s с, программа прервана; несохранённые изменения проекта не "
    "сохранены для восстановления";
inline constexpr const char* kSnapshotDeadlinePassed =
    "Сигнал завершения: запись проекта для восстановления не закончена за %s с, программа прервана; несохранённые "
    "изменения проекта не сохранены";
/// A failure that ends the start-up.
inline constexpr const char* kStartupFailed = "Ошибка при запуске программы:\n%s";

}  // namespace morvis::texts
