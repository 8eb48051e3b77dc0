#pragma once
// What the .sdo reader and writers share: header, caption and messages, and
// the form of whole-text lines.
//
// Whole-text lines (description, command and undo logs) end their section at
// an empty line or a line beginning with "$". So that every text survives, a
// text that is empty, begins with "$" or "\", or holds a line break is written
// as "\" followed by the text with "\" doubled and CR and LF as "\r" and "\n";
// every other text is written as it is. A reader that does not know this
// form still sees a line that ends nothing.
//
// After $FileName and the name comes one line that readers skip unread and
// older writers leave empty. This program writes there the first of its own
// sections ($PhiS2, $VertexAxes, $AreaAngles, $SubLayers, then $Units,
// which is always written and always last), so that a file cut anywhere
// after the name shows it: the reader then wants $Units to close the file.
// All but $Units are written only when the project has something for them,
// so that a project without such values stays readable by earlier releases
// of this program.
#include <cstddef>
#include <string>
#include <string_view>

namespace morvis {

inline constexpr const char* kSdoHeader = "Shape Description";
inline constexpr const char* kSdoCaption = "MORVIS SDO loader";
inline constexpr const char* kSdoCorruptMessage = "Испорченный файл или неправильный формат";
inline constexpr const char* kSdoOutdatedMessage = "Устаревшая версия формата SDO:\n%s\nВоспользуйтесь конвертором.";
inline constexpr const char* kSdoNoVertexMessage = "В описании геометрии нет ни одной точки.";
inline constexpr const char* kSdoNoEdgeMessage = "В описании геометрии нет ни одного ребра.";
/// What no writer writes, said after kSdoCorruptMessage: the line, then why.
inline constexpr const char* kSdoLineFault = "строка %d: %s";
inline constexpr const char* kSdoHexNumber = "число \"%s\" записано не десятичными цифрами";
inline constexpr const char* kSdoUnknownVersion = "версия формата %s неизвестна (известны 3.3, 4.0 и 5.0)";
inline constexpr const char* kSdoBadEdgeNumber = "ребро под номером %s, а по порядку это ребро %d";
inline constexpr const char* kSdoBadCoefficientNumber =
    "номер записи коэффициентов %s (бывает -1 или номер записи от 0)";
inline constexpr const char* kSdoBadLinkedEdge = "номер ребра %s вне 0..%d";
inline constexpr const char* kSdoBadEdgeReference = "номер ребра %s вне 1..%d";
inline constexpr const char* kSdoRepeatedEdge = "ребро %s названо в разделе второй раз";
// What a line holds where the reader expects something else: the line's
// part (e.g. "вершина 3"), then what is there and what is expected.
inline constexpr const char* kSdoValueCount = "%s: значений %d, а ожидается %d";
inline constexpr const char* kSdoBadValue = "%s, значение %d: \"%s\", а ожидается %s";
/// What a real of the file must be (the solver input files carry no more).
inline constexpr const char* kSdoRealRange = "вещественное число меньше 1E+100 по модулю";
inline constexpr const char* kSdoFileEnds = "файл кончается, а ожидается %s";
inline constexpr const char* kSdoNoText = "байты, которые не являются текстом (NUL или не UTF-8), а ожидается %s";
inline constexpr const char* kSdoKeywordOutOfPlace = "раздел %s не на своём месте, а ожидается %s";
inline constexpr const char* kSdoExpectedSection = "ожидается раздел %s, а стоит \"%s\"";
inline constexpr const char* kSdoExpectedSectionAtEnd = "ожидается раздел %s, а файл кончается";
inline constexpr const char* kSdoCountBeyondFile = "%s: %d, а столько строк в оставшейся части файла нет";
inline constexpr const char* kSdoBadVertexNumber = "вершина под номером %s, а по порядку это вершина %d";
inline constexpr const char* kSdoBadVertexReference = "%s: номер вершины %d вне 1..%d";
inline constexpr const char* kSdoBadHeader = "ожидается заголовок \"Shape Description\"";
inline constexpr const char* kSdoBadVersion = "ожидается версия 3.3, 4.0 или 5.0";
inline constexpr const char* kSdoBadLayerMode = "\"%s\", а ожидается PLANE, LAYERS или 3D";
inline constexpr const char* kSdoBadCoefficientHead =
    "%s: \"%s\", а ожидается None_coefficients или Saving_coefficients";
inline constexpr const char* kSdoBadSkippedLine = "\"%s\", а ожидается пустая строка или раздел";
inline constexpr const char* kSdoAfterLastSection = "\"%s\", а после последнего раздела ожидается конец файла";
inline constexpr const char* kSdoLastLineCut = "последняя строка оборвана: нет конца строки";
inline constexpr const char* kSdoUnknownUnit = "единица длины \"%s\" неизвестна";
/// A project file that is not there, or that is there and cannot be read.
inline constexpr const char* kSdoMissingFile = "Файл проекта (%s) не найден";
inline constexpr const char* kSdoUnreadableFile = "Файл проекта (%s) нельзя прочитать";
/// A task type the task file of this installation does not describe: the
/// type, its line, the task file, the types it describes.
inline constexpr const char* kSdoUnknownTaskType =
    "Тип задачи \"%s\" (строка %d) не описан в %s.\nИзвестные типы задач: %s";
inline constexpr const char* kSdoAccessMessage = "Ошибка доступа к файлу \n%s";
/// A project file that could not be written: the file, then why.
inline constexpr const char* kSdoWriteMessage = "Ошибка записи файла проекта %s";
inline constexpr const char* kSdoUnwritableValue = "значение %s нельзя записать в файл проекта";
/// An area or hole whose seed point gives no polygon of its own, kept
/// without one: what, x, y, why.
inline constexpr const char* kSdoSeedNote = "Файл проекта: %s, точка (%s; %s): %s. Загружено без контура";
inline constexpr const char* kNoMaterialName = "Материал не задан";

inline constexpr std::size_t kSdoMaterialNameLimit = 200;  // characters
/// A project file that begins with it is UTF-8; any other is Windows-1251.
inline constexpr const char* kUtf8ByteOrderMark = "\xEF\xBB\xBF";

/// A whole-text line as written (see above).
std::string EncodeTextLine(std::string_view text);
/// The text of a whole-text line as read.
std::string DecodeTextLine(std::string_view line);

/// At most `limit` characters of UTF-8 text.
std::string TruncateCharacters(std::string_view utf8, std::size_t limit);

}  // namespace morvis
