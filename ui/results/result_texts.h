#pragma once
// Texts of the result windows: the results panel, its export and the
// messages of the result windows.
namespace morvis::texts {

inline constexpr const char* kPostprocessorCaption = "MORVIS postprocessor";
inline constexpr const char* kFileAccessError = "Ошибка доступа к файлу \n%s";
inline constexpr const char* kResultNamesLabel = "Распределение величины:";
inline constexpr const char* kParametersCaption = "Параметры...";
inline constexpr const char* kAnimationCaption = "P";
inline constexpr const char* kAnimationHint = "Анимация";
inline constexpr const char* kSavePictureHint = "Сохранить изображение";
inline constexpr const char* kPrintHint = "Печать";
inline constexpr const char* kSaveDialogTitle = "Сохранить изображение";
inline constexpr const char* kSaveDialogFilter = "Bitmap files (*.bmp);;JPEG files (*.jpg);;Video AVI (*.avi)";
inline constexpr const char* kShowDeformFirst = "Сначала необходимо инициализировать показ перемещения";
/// The chart over the steps, named for what x is.
inline constexpr const char* kTimeHistoryCaption = "Временной постпроцессор";
inline constexpr const char* kFrequencyHistoryCaption = "Частотный постпроцессор";
/// The chart's copy button and its menu (the vector picture is a PDF).
inline constexpr const char* kCopyChart = "Копировать";
inline constexpr const char* kCopyChartHint = "Копировать график в буфер обмена";
inline constexpr const char* kCopyAsPicture = "Рисунком";
inline constexpr const char* kCopyAsVectorPicture = "Векторным рисунком";
inline constexpr const char* kCopyAsText = "Текстом";
/// Why the chart draws nothing for a node although nothing failed to read.
inline constexpr const char* kHistoryNoStepTask =
    "Графики по шагам строятся для гармонического или нестационарного расчёта";
inline constexpr const char* kHistoryNoSteps = "Нет файлов шагов с величиной %s в папке solvers: график пуст";
inline constexpr const char* kHistoryNoValues = "Узел %d: нет значений %s в файлах шагов";
inline constexpr const char* kHistoryQuantityGone =
    "Величины %s нет в результатах нового расчёта: её графики убраны, выберите величину и узлы снова";
/// The time-history chart after its nodes' mesh went; the node numbers follow.
inline constexpr const char* kHistoryMeshChanged =
    "Сетка изменилась (другая задача, новое разбиение или отмена): сняты графики узлов ";

}  // namespace morvis::texts
