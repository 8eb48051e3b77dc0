/*
 * Supplies the wording of the view windows as compile-time constants: window captions, tool button
 * faces with their hints, the areas panel's labels and its messages. It has no logic and includes
 * nothing. Messages with %s expect one argument each, so a reworded text must keep its single
 * place.
 */
#pragma once
// Texts of the view-port windows: captions, tool buttons, the areas panel and
// its messages.
namespace morvis::texts {

inline constexpr const char* kGeometryViewCaption = "Плоская область";
inline constexpr const char* kMeshViewCaption = "Разбиение области";
inline constexpr const char* kAreasViewCaption = "Подобласти";
inline constexpr const char* kResultViewCaption = "Постпроцессорная обработка результата";

// The tool buttons come in pairs: a caption of a few ASCII characters for the button's face and a
// hint that explains it in words.
inline constexpr const char* kCentreCaption = "o";
inline constexpr const char* kCentreHint = "В центр координат";
inline constexpr const char* kFitCaption = " [ ] ";
inline constexpr const char* kFitHint = "Растянуть изображение на все окно";
inline constexpr const char* kZoomInCaption = "+";
inline constexpr const char* kZoomInHint = "Увеличить изображение";
inline constexpr const char* kZoomOutCaption = "-";
inline constexpr const char* kZoomOutHint = "Уменьшить изображение";
inline constexpr const char* kOneToOneCaption = "%";
inline constexpr const char* kOneToOneHint = "Масштаб 1:1";
inline constexpr const char* kRefreshCaption = "*";
inline constexpr const char* kRefreshHint = "Перерисовать окно";
inline constexpr const char* kNumbersCaption = "#";
inline constexpr const char* kNumbersHint = "Показывать номера узлов";

inline constexpr const char* kConditionMaskTitle = "Перемещения по осям";
// The line break is part of the label and splits it over two lines; a single-line rewording makes
// the label wider.
inline constexpr const char* kPhiLabel = "Электрический\nпотенциал";
inline constexpr const char* kPsiLabel = "Потенциал\nскоростей";
inline constexpr const char* kThauLabel = "Температура";
inline constexpr const char* kMaxAreaLabel = "Максимальная\nплощадь элемента";
inline constexpr const char* kAngleLabel = "Угол поворота локальной системы координат";
// The angle is labelled in radians, so a right angle is about 1.5708, not 90.
inline constexpr const char* kAngleUnit = "(рад)";
inline constexpr const char* kMarkHoleCaption = "Отверстие (без материала)";
inline constexpr const char* kAddAreaCaption = "Добавить";
inline constexpr const char* kDeleteAreaCaption = "Удалить";
inline constexpr const char* kDeleteAreaHint = "Удалить текущую подобласть";
inline constexpr const char* kPreviousAreaCaption = "<<";
inline constexpr const char* kPreviousAreaHint = "Предыдущая область";
inline constexpr const char* kNextAreaCaption = ">>";
inline constexpr const char* kNextAreaHint = "Следующая область";

inline constexpr const char* kSelectAreaFirst = "Сначала необходимо выбрать область";
// Zero is a legal entry that stands for the default area; the message concerns values below zero
// only.
inline constexpr const char* kNegativeMaxArea =
    "Максимальная площадь элемента не может быть отрицательной (0 - площадь по умолчанию)";
/// A bound or an angle the solver input files cannot carry: the value typed.
inline constexpr const char* kMaxAreaOutOfFiles =
    "Максимальная площадь элемента %s не помещается в файлы решателя: нужен 0 или число от 1E-99 до 1E+99";
// The range applies to the absolute value, so by this text -0.5 is acceptable while 1E-120 is not;
// zero is allowed separately.
inline constexpr const char* kAngleOutOfFiles =
    "Угол %s не помещается в файлы решателя: нужен 0 или число от 1E-99 до 1E+99 по модулю";
// English counterpart of kSelectAreaFirst; the two are separate constants, so rewording one leaves
// the other as it was.
inline constexpr const char* kPleaseSelectArea = "Please select AREA";
inline constexpr const char* kMorvisCaption = "MORVIS";
// The place is already enclosed in quotation marks, so the argument should come without its own.
inline constexpr const char* kDeleteAreaQuestion = "Вы действительно хотите удалить описание подобласти \"%s\" ?";
inline constexpr const char* kCompositeManagerCaption = "MORVIS composite manager";
// Ends in an equals sign so that a value can follow directly.
inline constexpr const char* kZOrderHint = "ZOrder=";
inline constexpr const char* kInternalErrorCaption = "MORVIS viewport";

}  // namespace morvis::texts
