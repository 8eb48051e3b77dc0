#pragma once
// Texts of the small windows: busy indicator, comment window, about box,
// folder chooser and the two windows without behaviour.
namespace morvis::texts {

inline constexpr const char* kBusyIndicatorCaption = "BuzyIndicator";
inline constexpr const char* kTaskDescriptionCaption = "Комментраий к задаче";
inline constexpr const char* kAboutBuild = " Build %s  ";
inline constexpr const char* kSelectDirectoryCaption = "Выбор папки пакета";
inline constexpr const char* kSelectDirectoryOk = "OK";
inline constexpr const char* kSelectDirectoryCancel = "Cancel";
inline constexpr const char* kPickValueCaption = "Окно выбора значений";
inline constexpr const char* kWorkPlaneCaption = "Задание рабочего листа";

}  // namespace morvis::texts
