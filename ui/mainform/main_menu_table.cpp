/*
 * Holds the main window's menus, tool pages, tool buttons and a small solver popup as constant
 * tables, and hands each one out as a read-only span. A row that does something carries either a
 * command line, such as "SWIN,MESH", or the name of a window action, such as "Open", which the
 * main form ties to a handler through SetWindowAction. The tables are linked by value: a tool
 * button names its page by position, and a submenu's items name their parent by its text. Nothing
 * here changes at run time, so the four functions can be called in any order and as often as
 * needed.
 */
#include "ui/mainform/main_menu_table.h"

namespace morvis {
namespace {

// Short names for the state bits, for the tables only.
constexpr unsigned H = kItemHidden;
// Serves the menu table and the button table alike, so the bit has to mean the same in both. It
// says nothing about whether a row has work to do: "Cut", "Copy", "Paste" and "Menu_Export" carry
// neither a line nor an action, while "TimePostprocessor", "Layers", "CurveMode" and "IntervalBtn"
// are disabled but already name one. Enabling a row of the first kind therefore also needs a line
// or an action in it.
constexpr unsigned D = kItemDisabled;
// An item that can be ticked but starts without the tick, as "Comment" and "InfoPanel" do. Use X
// for an item that has to start ticked.
constexpr unsigned C = kItemCheckable;
// Both bits are set together because a tick means nothing on an item that cannot be ticked; a Qt
// action that is not checkable ignores setChecked. Only the "Preview" row uses the pair.
constexpr unsigned X = kItemChecked | kItemCheckable;
// Marks a row that opens a submenu and does nothing itself, so its line and action are both null.
// The children are found by text, not by name: their second column repeats the parent's text
// letter for letter. "NewPlane" has "Новая задача" there, which is the text of "NewTask". Renaming
// a parent means changing that column in each of its children too. In the table a parent stands
// before its children, and a new submenu should keep that order.
constexpr unsigned S = kItemSubmenu;
// Used by the six shading rows, which share the one action "Shading" and differ in the number that
// ends the row. That number does not follow the order on screen: the rows read 0, 4, 5, 1, 2, 3
// from top to bottom, so a row can be moved but must take its number along. "LOD0" adds
// kItemChecked to these bits, which makes it the one choice of the six that starts ticked.
constexpr unsigned R = kItemRadio | kItemCheckable;

// The position of a page here is its number, counted from 0, and the first field of each kButtons
// row refers to it. The row {3, "ShowResult"} therefore belongs to "SolutionSheet", the fourth
// entry. Inserting, removing or reordering pages moves buttons to other pages unless their numbers
// are changed as well, and the compiler does not notice. A new page is best added at the end,
// where the numbers 0 to 5 stay as they are.
constexpr ToolPage kPages[] = {
    {"PreProcSheet", "Препроцессор"}, {"AreaSheet", "Области"}, {"MeshSheet", "Разбиение"},
    {"SolutionSheet", "Решение"},     {"TabSheet2", "Операции"}, {"TabSheet4", "Списки"},
};

// clang-format off
constexpr MainMenuItem kMenu[] = {
  // menu       submenu            name                  text                          hint                                          shortcut     state line              j  action
  {"Файл",      nullptr,           "NewTask",            "Новая задача",               "Новая задача",                               "Ctrl+N",    S, nullptr,           1, nullptr, 0},
  {"Файл",      "Новая задача",    "NewPlane",           "Плоская",                    "Создать 2D-задачу",                          nullptr,     0, nullptr,           1, "NewPlane", 0},
  {"Файл",      "Новая задача",    "NewLayers",          "Слоистая",                   nullptr,                                      nullptr,     0, nullptr,           1, "NewLayers", 0},
  {"Файл",      "Новая задача",    "New3D",              "3-D",                        nullptr,                                      nullptr,     H, nullptr,           1, "NewPlane", 0},
  {"Файл",      nullptr,           "OpenProject",        "Считать задачу",             "Считать задачу",                             "Ctrl+L",    0, nullptr,           1, "Open", 0},
  {"Файл",      nullptr,           "SaveProject",        "Сохранить задачу",           "Сохранить задачу",                           "Ctrl+S",    0, nullptr,           1, "Save", 0},
  {"Файл",      nullptr,           "SaveProjectAs",      "Сохранить как...",           "Сохранить как...",                           nullptr,     0, nullptr,           1, "SaveAs", 0},
  {"Файл",      nullptr,           "Menu_Import",        "Импорт ...",                 "Импортировать модель",                       nullptr,     H, nullptr,           1, "Import", 0},
  {"Файл",      nullptr,           "Menu_Export",        "Экспорт ...",                "Экспортировать модель",                      nullptr,     D, nullptr,           1, nullptr, 0},
  {"Файл",      nullptr,           "Preview",            "Предварительный просмотр",   nullptr,                                      nullptr,     X, nullptr,           1, nullptr, 0},
  {"Файл",      nullptr,           nullptr,              nullptr,                      nullptr,                                      nullptr,     0, nullptr,           1, nullptr, 0},
  {"Файл",      nullptr,           "Exit",               "Выход",                      nullptr,                                      "Ctrl+X",    0, nullptr,           1, "Exit", 0},

  {"Правка",    nullptr,           "Undo",               "Вернуть",                    nullptr,                                      nullptr,     0, "UNDO",            1, nullptr, 0},
  {"Правка",    nullptr,           "Redo",               "Повторить",                  nullptr,                                      nullptr,     0, nullptr,           1, "Redo", 0},
  {"Правка",    nullptr,           nullptr,              nullptr,                      nullptr,                                      nullptr,     0, nullptr,           1, nullptr, 0},
  {"Правка",    nullptr,           "Cut",                "&Вырезать",                  nullptr,                                      "Ctrl+X",    D, nullptr,           1, nullptr, 0},
  {"Правка",    nullptr,           "Copy",               "Копировать",                 nullptr,                                      "Ctrl+C",    D, nullptr,           1, nullptr, 0},
  {"Правка",    nullptr,           "Paste",              "Вставить",                   nullptr,                                      "Ctrl+V",    D, nullptr,           1, nullptr, 0},
  {"Правка",    nullptr,           "DeleteItem",         "Удалить",                    nullptr,                                      nullptr,     0, nullptr,           1, "Delete", 0},
  {"Правка",    nullptr,           "SelectAll",          "Выделить в&сё",              nullptr,                                      "Ctrl+A",    0, nullptr,           1, "SelectAll", 0},
  {"Правка",    nullptr,           nullptr,              nullptr,                      nullptr,                                      nullptr,     0, nullptr,           1, nullptr, 0},
  {"Правка",    nullptr,           "Split",              "Разбить",                    nullptr,                                      nullptr,     S, nullptr,           1, nullptr, 0},
  {"Правка",    "Разбить",         "SplitFull",          "Полное",                     nullptr,                                      nullptr,     0, nullptr,           1, "SplitFull", 0},
  {"Правка",    "Разбить",         "SplitCrossings",     "Пересечения рёбер",          nullptr,                                      nullptr,     0, nullptr,           1, "SplitCrossings", 0},
  {"Правка",    "Разбить",         "SplitAtVertices",    "Точки на рёбрах",            nullptr,                                      nullptr,     0, nullptr,           1, "SplitAtVertices", 0},
  {"Правка",    nullptr,           "Transform",          "Преобразования...",          "Операция переноса всех выделенных объектов", nullptr,     0, nullptr,           1, "Transform", 0},

  {"Задача",    nullptr,           "Comment",            "Комментарий",                nullptr,                                      nullptr,     C, nullptr,           1, "Comment", 0},
  {"Задача",    nullptr,           "TaskType",           "Тип задачи",                 nullptr,                                      nullptr,     0, nullptr,           1, nullptr, 0},
  {"Задача",    nullptr,           "TaskParameters",     "Параметры",                  nullptr,                                      nullptr,     0, nullptr,           1, nullptr, 0},
  {"Задача",    nullptr,           nullptr,              nullptr,                      nullptr,                                      nullptr,     0, nullptr,           1, nullptr, 0},
  {"Задача",    nullptr,           "MakeMesh",           "Генерация разбиения",        "Генерация разбиения",                        "Shift+F9",  0, nullptr,           1, "Mesh", 0},
  {"Задача",    nullptr,           "ExtrudeMesh",        "Выдавить триангуляцию",      nullptr,                                      nullptr,     H, nullptr,           1, "ExtrudeMesh", 0},
  {"Задача",    nullptr,           "Compute",            "Вычислить",                  "Запуск решателя",                            "Ctrl+F9",   0, nullptr,           1, "Solve", 0},
  {"Задача",    nullptr,           "Postprocess",        "Постпроцессор",              "Запуск постпроцессора",                      "Alt+F9",    0, "POSTPROC",        1, nullptr, 0},
  {"Задача",    nullptr,           "SolveAll",           "Решить задачу",              "Общее решение задачи",                       "F9",        0, nullptr,           1, "SolveAll", 0},
  {"Задача",    nullptr,           "AutoMaterials",      "Автоматериалы",              nullptr,                                      nullptr,     0, nullptr,           1, "AutoAreas", 0},

  {"Просмотр",  nullptr,           "ViewGeometry",       "Плоская область",            nullptr,                                      nullptr,     0, "SWIN,PREPROC",    1, nullptr, 0},
  {"Просмотр",  nullptr,           "ViewAreas",          "Подобласти",                 "Разбиение на подобласти",                    nullptr,     0, "SWIN,AREAS",      1, nullptr, 0},
  {"Просмотр",  nullptr,           "ViewMesh",           "Конечноэлеметная сетка",     "Результат построения конечноэлеметной сетки", nullptr,    0, "SWIN,MESH",       1, nullptr, 0},
  {"Просмотр",  nullptr,           "ViewResult",         "Результат",                  "Результат постпроцессорной обработки",       nullptr,     0, "SWIN,POST",       1, nullptr, 0},
  {"Просмотр",  nullptr,           "TimePostprocessor",  "Временной постпроцессор",    nullptr,                                      nullptr,     D, nullptr,           1, "TimePostprocessor", 0},
  {"Просмотр",  nullptr,           "Lists",              "Списки",                     nullptr,                                      nullptr,     S, nullptr,           1, nullptr, 0},
  {"Просмотр",  "Списки",          "ListKeyPoints",      "Ключевые точки",             nullptr,                                      nullptr,     0, "SWIN,KP",         1, nullptr, 0},
  {"Просмотр",  "Списки",          "ListEdges",          "Ребра",                      nullptr,                                      nullptr,     0, "SWIN,EDGE",       1, nullptr, 0},
  {"Просмотр",  "Списки",          "ListNodes",          "Узлы",                       nullptr,                                      nullptr,     0, "SWIN,NODE",       1, nullptr, 0},
  {"Просмотр",  "Списки",          "ListMeshEdges",      "Ребра (разбиение)",          nullptr,                                      nullptr,     0, "SWIN,MESHEDGE",   1, nullptr, 0},
  {"Просмотр",  "Списки",          "ListElements",       "Элементы",                   nullptr,                                      nullptr,     0, "SWIN,ELEM",       1, nullptr, 0},
  {"Просмотр",  nullptr,           "InfoPanel",          "Информационная панель",      nullptr,                                      "Ctrl+I",    C, nullptr,           1, "InfoPanel", 0},
  {"Просмотр",  nullptr,           "ViewPort3D",         "ViewPort3D",                 nullptr,                                      "F2",        0, nullptr,           1, "View3D", 0},

  {"Инструменты", nullptr,         "MaterialEditor",     "Редактор материалов",        "Редактор материалов",                        nullptr,     0, nullptr,           1, "MaterialEditor", 0},
  {"Инструменты", nullptr,         "ImportMaterials",    "Импорт материалов",          "Импорт материалов",                          nullptr,     0, nullptr,           1, "ImportMaterials", 0},
  {"Инструменты", nullptr,         "TaskEditor",         "Редактор задач",             "Система управления подключаемыми библиотеками", nullptr,  H, nullptr,           1, "TaskManager", 0},
  {"Инструменты", nullptr,         nullptr,              nullptr,                      nullptr,                                      nullptr,     0, nullptr,           1, nullptr, 0},
  {"Инструменты", nullptr,         "SavePackage",        "Сохранить пакет",            "Сохранить информацию о задаче вместе с решением", nullptr, 0, nullptr,          1, "SavePackage", 0},
  {"Инструменты", nullptr,         "LoadPackage",        "Загрузить пакет",            "Считать информацию о задаче вместе с решением", nullptr,  0, nullptr,           1, "LoadPackage", 0},

  {"Настройки", nullptr,           "TaskTypes",          "Типы задач",                 "Обзор подключаемых библиотек",               nullptr,     H, nullptr,           1, "SolverConfigWindow", 0},
  {"Настройки", nullptr,           "SolverOptions",      "Параметры решателя",         "Параметры решателя",                         nullptr,     0, nullptr,           1, "SolverOptions", 0},
  {"Настройки", nullptr,           "TriangulatorOptions", "Параметры триангулятора",   "Параметры триангулятора",                    nullptr,     0, nullptr,           1, "TriangulatorOptions", 0},
  {"Настройки", nullptr,           "Layers",             "Слои",                       nullptr,                                      nullptr,     D, nullptr,           1, "Layers", 0},
  {"Настройки", nullptr,           "TimeIntervals",      "Временные интервалы",        "Временные интервалы для нестационарных задач", nullptr,   0, nullptr,           1, "TimeIntervals", 0},
  {"Настройки", nullptr,           "OmegaIntervals",     "Частотные интервалы",        "Интервалы значений omega для vibro задач",   nullptr,     0, nullptr,           1, "FrequencyIntervals", 0},
  {"Настройки", nullptr,           "OpenGLChart",        "OpenGL chart",               "Debug build only",                           nullptr,     S | D, nullptr,       1, nullptr, 0},
  {"Настройки", "OpenGL chart",    "LOD0",               "LOD0 (Стандартная)",         "Простейшая схема закраски",                  nullptr,     R | kItemChecked, nullptr, 1, "Shading", 0},
  {"Настройки", "OpenGL chart",    "LOD1",               "LOD1",                       "Улучшенная схема закраски",                  nullptr,     R, nullptr,           1, "Shading", 4},
  {"Настройки", "OpenGL chart",    "LOD2",               "LOD2",                       "Самая совершенная схема закраски",           nullptr,     R, nullptr,           1, "Shading", 5},
  {"Настройки", "OpenGL chart",    "BlackWhite",         "Чёрный-белый",               "От чёрного к белому",                        nullptr,     R, nullptr,           1, "Shading", 1},
  {"Настройки", "OpenGL chart",    "BlueRed",            "Синий-Красный",              "От синего к красному",                       nullptr,     R, nullptr,           1, "Shading", 2},
  {"Настройки", "OpenGL chart",    "BlueGreenRed",       "Синий-Зелёный-Красный",      "От синего к красному через зелёный",         nullptr,     R, nullptr,           1, "Shading", 3},
  {"Настройки", nullptr,           nullptr,              nullptr,                      nullptr,                                      nullptr,     0, nullptr,           1, nullptr, 0},
  {"Настройки", nullptr,           "Preferences",        "Дополнительно...",           nullptr,                                      nullptr,     0, nullptr,           1, "Preferences", 0},

  {"Окна",      nullptr,           "Tile",               "Уложить черепицей",          nullptr,                                      nullptr,     0, nullptr,           1, "Tile", 0},
  {"Окна",      nullptr,           "Cascade",            "Разместить каскадом",        nullptr,                                      nullptr,     0, nullptr,           1, "Cascade", 0},
  {"Окна",      nullptr,           "WindowList",         "Список окон",                nullptr,                                      nullptr,     0, nullptr,           1, nullptr, 0},

  {"Помощь",    nullptr,           "HelpContents",       "Справка",                    nullptr,                                      nullptr,     0, nullptr,           1, "HelpContents", 0},
  {"Помощь",    nullptr,           "About",              "О программе",                nullptr,                                      nullptr,     0, nullptr,           1, "About", 0},
  {"Помощь",    nullptr,           "InternetHelp",       "Internet  MORVIS",           nullptr,                                      nullptr,     0, nullptr,           1, "InternetHelp", 0},
};

// Has the same row type as the main menu but stands in a table of its own, so that code walking
// the menu rows does not meet "SolverPopup" as one more menu title. The first row names the same
// action, "SolveButton", as the tool button "ShowResult", the only button with kItemDropDown. The
// main menu's "Compute" names a different one, "Solve", so a change to one handler does not reach
// the other. The numbers that end these rows are not zero; in kMenu that is so only for five of
// the shading rows.
constexpr MainMenuItem kSolverPopup[] = {
  {"SolverPopup", nullptr,         "SolvePopupItem",     "Решение",                    nullptr,                                      nullptr,     0, nullptr,           1, "SolveButton", 13},
  {"SolverPopup", nullptr,         "ContinuePopupItem",  "Продолжить",                 nullptr,                                      nullptr,     0, nullptr,           1, "ContinueSolve", 23},
};

// Declared after the menus because only the button table uses it and the next constant. Three rows
// carry it: "SelectMode", "MoveMode" and "AddMode". "AddMode" also has kItemDown, so it is the one
// of the three shown pressed at the start. If another mode is to be the first, move kItemDown to
// its row rather than adding a second one.
constexpr unsigned E = kItemEditGroup;
// Kept as a bit apart from E, so a drawing tool and an edit mode belong to different groups and a
// button of each can be told apart by its state alone. Eight rows carry it, from "VertexMode" to
// "VolumeMode", and none of them has kItemDown, so the table itself presses no drawing tool at the
// start. It combines with the other bits: "CurveMode" is P | D, in the group but disabled, and
// "AreaMode" is P | H, in the group but hidden.
constexpr unsigned P = kItemPrimitiveGroup;

// Rows are grouped by page number in rising order. A button has a line or an action, not both; the
// hidden "TB_ShowWorkPlane" has neither. The image number does not identify a button, since
// several share one: 14 stands in "MeshPArams", "SolverParams" and "ToolButton2". Hints may be
// null, and only "Show3D" has a caption, so both need a null check before use. Many lines and
// actions also appear in the menu, for example "SWIN,NODE" in "ListNodes" and "Delete" in
// "DeleteItem"; when such a string is renamed, both tables have to change together.
constexpr ToolButtonItem kButtons[] = {
  // page name                 hint                                         caption  image state                 line               action
  {0, "SelectMode",        "Выбор объекта",                              nullptr, 7,  E,                    nullptr,           "SelectMode"},
  {0, "MoveMode",          "Перемещение объекта",                        nullptr, 8,  E,                    nullptr,           "MoveMode"},
  {0, "AddMode",           "Добавление объекта",                         nullptr, 6,  E | kItemDown,        nullptr,           "AddMode"},
  {0, "VertexMode",        "Точка",                                      nullptr, 0,  P,                    nullptr,           "VertexTool"},
  {0, "EdgeMode",          "Отрезок",                                    nullptr, 1,  P,                    nullptr,           "SegmentTool"},
  {0, "CurveMode",         "Кривая Безье",                               nullptr, 2,  P | D,                nullptr,           "CurveTool"},
  {0, "PolylineMode",      "Ломаная",                                    nullptr, 3,  P,                    nullptr,           "PolylineTool"},
  {0, "RectMode",          "Прямоугольник",                              nullptr, 4,  P,                    nullptr,           "RectangleTool"},
  {0, "CircleMode",        "Окружность",                                 nullptr, 5,  P,                    nullptr,           "CircleTool"},
  {0, "AreaMode",          "Область",                                    nullptr, 30, P | H,                nullptr,           "AreaTool"},
  {0, "VolumeMode",        nullptr,                                      nullptr, 31, P | H,                nullptr,           "VolumeTool"},
  {0, "DeleteObject",      "Удаление выделенного объекта",               nullptr, 9,  0,                    nullptr,           "Delete"},
  {0, "TB_ShowWorkPlane",  "Выделить геометрию на рабочем полотне",      nullptr, 37, H,                    nullptr,           nullptr},
  {0, "TB_Extrude",        nullptr,                                      nullptr, 38, H,                    nullptr,           "ExtrudeArea"},
  {1, "ToolButton13",      "Автоопределение  тел в задаче",              nullptr, 25, 0,                    nullptr,           "AutoAreas"},
  {1, "ToolButton15",      "Редактор материалов",                        nullptr, 26, 0,                    nullptr,           "MaterialEditor"},
  {2, "BuildMesh",         "Построить разбиение",                        nullptr, 12, 0,                    nullptr,           "BuildMeshButton"},
  {2, "ToolButton5",       "Настройка триангулятора",                    nullptr, 18, 0,                    nullptr,           "TriangulatorConfiguration"},
  {2, "MeshPArams",        "Параметры триангулятора",                    nullptr, 14, 0,                    nullptr,           "TriangulatorOptions"},
  {3, "ShowResult",        "Решение задачи",                             nullptr, 13, kItemDropDown,        nullptr,           "SolveButton"},
  {3, "SolverParams",      "Параметры решателя",                         nullptr, 14, 0,                    nullptr,           "SolverOptions"},
  {3, "SolverConfig",      "конфигурация решателя",                      nullptr, 18, 0,                    nullptr,           "SolverConfiguration"},
  {3, "IntervalBtn",       "Выбор интервалов (временных/частотных)",     nullptr, 27, D,                    nullptr,           "Intervals"},
  {3, "ToolButton4",       "Запуск постпроцессора",                      nullptr, 19, 0,                    "POSTPROC",        nullptr},
  {3, "ToolButton2",       "Параметры постпроцессора",                   nullptr, 14, 0,                    nullptr,           "PostprocessorParameters"},
  {4, "Show3D",            "3D Viewer",                                  "3D",    21, 0,                    "EXPORTG3D",       nullptr},
  {4, "ConsoleBtn",        nullptr,                                      nullptr, 22, 0,                    nullptr,           "ShowConsole"},
  {4, "DaosBtn",           "Перейти в Zaro-режим",                       nullptr, 24, 0,                    nullptr,           "Navigator"},
  {4, "TB_Test2",          nullptr,                                      nullptr, 29, H,                    nullptr,           "QmgFile"},
  {5, "VertexListBtn",     "Список узлов разбиения",                     nullptr, 15, 0,                    "SWIN,NODE",       nullptr},
  {5, "EdgeListBtn",       "Список ребер разбиения",                     nullptr, 17, 0,                    "SWIN,MESHEDGE",   nullptr},
  {5, "ElemListBtn",       "Список элементов",                           nullptr, 16, 0,                    "SWIN,ELEM",       nullptr},
  {5, "KPListBtn",         nullptr,                                      nullptr, 15, 0,                    "SWIN,KP",         nullptr},
  {5, "EdgeSourceListBtn", nullptr,                                      nullptr, 17, 0,                    "SWIN,EDGE",       nullptr},
  {5, "TB_TriangList",     "Список треугольников в исходной геометрии",  nullptr, 16, 0,                    nullptr,           "TriangleList"},
};
// clang-format on

}  // namespace

// The span's length comes from the array, so a page added to the table reaches callers with no
// other edit. The index into this span is the page number the tool buttons use, so a caller that
// filters or sorts the pages must keep the original index beside each one.
std::span<const ToolPage> ToolPages() { return kPages; }
// Rows of one menu stand together and give the order of its items. A row whose name and text are
// both null is a separator; it still carries its menu title, which tells where it belongs. Test
// the name for null before building a string from it, as a std::string made from a null pointer is
// undefined behaviour. The item's name and its action are different keys: the row "OpenProject"
// has the action "Open", and that second string is what BindProjectActions binds. Renaming an
// action here without changing the binding leaves the item without its handler.
std::span<const MainMenuItem> MainMenuItems() { return kMenu; }
// Read it together with ToolPages(), since the first field of a row is an index into that span.
// Pages 0, 1 and 2 hold 14, 2 and 3 buttons, so the element at index 19 is the first one of page
// 3, "ShowResult". The five hidden buttons are included, which means a page's row count can be
// larger than the number of buttons first seen on it.
std::span<const ToolButtonItem> ToolButtonItems() { return kButtons; }
// Callers that need each use of an action have to look here as well as in MainMenuItems() and
// ToolButtonItems(): "ContinueSolve" appears in this table alone. As with the other three, the
// span points at constants that last as long as the program, so it may be kept and need not be
// copied.
std::span<const MainMenuItem> SolverPopupItems() { return kSolverPopup; }

}  // namespace morvis
