/*
 * Keeps the wording of the editing windows apart from the code that shows it, as narrow string
 * constants that a caller picks by name. The constants are inline constexpr, so each source that
 * includes them shares one definition. Code that hands one to Qt has to decode it as UTF-8, as the
 * time-function form does with QString::fromUtf8. A few entries are patterns with printf
 * placeholders, and for those the number, order and type of the placeholders bind the caller as
 * much as the wording does.
 */
#pragma once
// Texts of the editing windows: property dialogs, interval editors, the
// time-function form and the geometry input dialogs.
namespace morvis::texts {

// Vertex properties and the collision question.
inline constexpr const char* kVertexCaption = "Свойства точки";
inline constexpr const char* kVertexNumber = "Номер точки:";
// The blanks before and after are part of the string, and nothing here trims them; the other group
// titles that begin with a blank are the same.
inline constexpr const char* kCoordinatesGroup = " Координаты:       ";
inline constexpr const char* kRealPage = "Вещественная часть";
inline constexpr const char* kImaginaryPage = "Мнимая часть";
inline constexpr const char* kDisplacementPanel = "Перемещение";
inline constexpr const char* kForcePanel = "Сила";
inline constexpr const char* kLinkToEdge = "Связать с ребром";
inline constexpr const char* kNormalGroup = " Нормаль ";
inline constexpr const char* kRemoveNormal = "Удалить нормаль";
inline constexpr const char* kOk = "Ok";
inline constexpr const char* kAddPoint = "Добавить";
inline constexpr const char* kAddPointHint = "Добавить точку с выбранными параметрами";
inline constexpr const char* kRevert = "Вернуть";
inline constexpr const char* kRevertHint = "Вернуть в исходное состояние";
inline constexpr const char* kClose = "Закрыть";
inline constexpr const char* kCloseHint = "Закрыть окно свойств";
inline constexpr const char* kCollisionCaption = "MORVIS R7";
inline constexpr const char* kCollisionGroup = " Узел попал на ребро: ";
inline constexpr const char* kCollisionSplit = "Разбить ребро на две части";
inline constexpr const char* kCollisionLink = "Связать вершину с ребром";

// Edge properties.
inline constexpr const char* kEdgeCaption = "Свойства ребра";
inline constexpr const char* kEdgeNumber = "Номер ребра:";
inline constexpr const char* kContactGroup = "Контакт.группа:";
inline constexpr const char* kImaginarySheet = "Мнимые части";
// The \n breaks the hint into two lines; it ties the imaginary parts to steady-state oscillation
// tasks.
inline constexpr const char* kImaginarySheetHint =
    "Задание мнимых частей для коэффициентов\nв задаче об установившихся колебаниях";
inline constexpr const char* kLineTypeGroup = " Тип ребра ";
inline constexpr const char* kStraightLine = "отрезок прямой";
inline constexpr const char* kBezierLine = "кривая Безье";
inline constexpr const char* kApproxDegree = "Степень аппроксимации";
inline constexpr const char* kApproxDegreeHint = "Степень аппроксимации для кривых Безье";
inline constexpr const char* kBezierFoci = " Координаты фокусов кривой Безье ";
inline constexpr const char* kFunctionButton = "Функция";
inline constexpr const char* kFunctionHint = "Задание коэффициентов для нестационарной задачи";
inline constexpr const char* kApply = "Применить";
// Takes one %s, the text that was typed. The message promises that nothing was applied, so it fits
// only a check made before the first change.
inline constexpr const char* kNotANumber = "Не число: \"%s\". Исправьте значение, ничего не применено.";
// Takes one %s, the number refused. By the stated range 0 passes, while 1E-120 does not, being
// nonzero and below 1E-99. The two adjacent literals join into one string, so the blank that ends
// the first must stay.
inline constexpr const char* kNumberBeyondFiles =
    "Число %s не помещается в файлы решателя: нужен 0 или число от 1E-99 до 1E+99 по модулю. Исправьте значение, "
    "ничего не применено.";
// The edge window has two rows of buttons with different wording: "Применить" goes with
// "Отменить", and "Ok" with "Отмена". Both rows share "По умолчанию".
inline constexpr const char* kUndoEdits = "Отменить";
inline constexpr const char* kCancelEdits = "Отмена";
inline constexpr const char* kDefaults = "По умолчанию";

// Interval editors.
inline constexpr const char* kTimeDispatcherCaption = "Настройка временных интервалов";
inline constexpr const char* kOmegaDispatcherCaption = "Настройка частотных интервалов";
inline constexpr const char* kTimePanel = "Временные интервалы";
inline constexpr const char* kOmegaPanel = "Частотные интервалы";
inline constexpr const char* kIntervalCount = "Количество интервалов:";
inline constexpr const char* kRedivide = "Переразбить";
inline constexpr const char* kFindRange = "Определить";
inline constexpr const char* kCurrentInterval = "Текущий";
inline constexpr const char* kGridHint = "Нажмите Enter или F2 для редактирования";
// Takes two integers. Swapping them would still compile, so keep their order in step with the
// caller.
inline constexpr const char* kBadCell = "В ячейке [%d:%d] записано неправильное значение";
// Also the title of the question that EditEdgeTimeFunction asks when the document has no time
// intervals.
inline constexpr const char* kTimeDispatcherBox = "MORVIS time dispatcher";
inline constexpr const char* kOmegaDispatcherBox = "MORVIS omega dispatcher";
// Column order matters, since an entry is found only by its position: start, end, number of
// intervals, and how many of those to show.
inline constexpr const char* kIntervalHeaders[4] = {"начало", "конец", "интервалов", "из них пок-ть"};
// The unit after the start, the end and the range.
inline constexpr const char* kTimeUnit = "с";
inline constexpr const char* kFrequencyUnit = "Гц";

// Time-function form.
inline constexpr const char* kFunctionCaption = "Функция на интервале";
inline constexpr const char* kCurrentIntervalText = "Текущий интервал:";
// Asked again each time the interval editor closes and still leaves the document without
// intervals.
inline constexpr const char* kNeedIntervals = "Вы должны указать интервалы ...";

// Geometry input dialogs.
inline constexpr const char* kLineCaption = "Ребро";
inline constexpr const char* kRectCaption = "Прямоугольник";
// The caption says ellipse because the dialog passes on separate X and Y radii; a circle is the
// case where they are equal.
inline constexpr const char* kCircleCaption = "Эллипс";
inline constexpr const char* kStartPoint = "Начальная точка";
inline constexpr const char* kEndPoint = "Конечная точка";
inline constexpr const char* kCentre = " Центр  ";
inline constexpr const char* kRadiusX = "Радиус X";
inline constexpr const char* kRadiusY = "Радиус Y";
inline constexpr const char* kPointCount = "Кол-во точек";
inline constexpr const char* kAdd = "Добавить";
inline constexpr const char* kKeyPointCaption = "Добавление ключевой точки";
inline constexpr const char* kKeyPointPrompt = "Введите координаты добавляемой точки, разделенные пробелами";
inline constexpr const char* kKeyPointEnter = "Нажмите \"Enter\" для добавления точки";
inline constexpr const char* kKeyPointResult = "Результат :";
inline constexpr const char* kDone = "Готово";
inline constexpr const char* kMissingCoordinates = "Не хватает координат";
inline constexpr const char* kUnknownError = "Неизвестная ошибка";
// Ends in a blank so that text can be appended directly after it.
inline constexpr const char* kPointAdded = "Добавлена точка ";
inline constexpr const char* kHintPrefix = "Hint : ";
inline constexpr const char* kNotExecuted = "Команда не была выполнена";
inline constexpr const char* kSelectionCaption = "Операции над выделением";
inline constexpr const char* kTranslateGroup = "Перенос";

}  // namespace morvis::texts
