/*
 * Supplies the console window's wording as compile-time constants: captions, hints, dialog titles,
 * line prefixes and message templates. There is no logic here; inline constexpr lets several
 * source files include the header without duplicate definitions. Strings with %s are templates, so
 * the number and order of their places must agree with the arguments of the code that fills them.
 */
#pragma once
// Texts of the command console window.
namespace morvis::texts {

inline constexpr const char* kConsoleCaption = "Консоль системы МОРВИС";
inline constexpr const char* kConsoleHelpKeyword = "console";

inline constexpr const char* kCommandSheet = "Команды";
inline constexpr const char* kLogSheet = "История команд";
inline constexpr const char* kOutputSheet = "Вывод модулей";

inline constexpr const char* kRunButton = "Выполнить";
inline constexpr const char* kRunButtonHint = "Нажмите Enter для выполненения команды";
inline constexpr const char* kLoadButton = "Из файла ...";
inline constexpr const char* kLoadButtonHint = "Выполнить команды из файлы";
inline constexpr const char* kSaveButton = "В файл ...";
inline constexpr const char* kSaveButtonHint = "Сохранить выделенный текст в файл";
inline constexpr const char* kStopButton = "Стоп";
inline constexpr const char* kStopButtonHint =
    "Остановить выполнение: командный файл прерывается перед следующей командой, запущенная программа "
    "завершается";
inline constexpr const char* kShowData = "Отображать данные";
inline constexpr const char* kShowDataHint =
    "Отображать данные (XML) - результаты выполнения комманд.\n"
    "(При выключенной опции отображаются только нотификационные \n"
    "сообщения и сообщения об ошибках)";
inline constexpr const char* kStayOnTop = "Поверх окон";
inline constexpr const char* kStayOnTopHint = "Отображать консоль поверх других окон пакета";

/// Both file dialogs; the patterns are matched as the file system spells them,
/// so the upper-case extensions of files written on Windows are listed too.
inline constexpr const char* kCommandFileFilter = "Текстовые фалы (*.inp; *.txt) (*.txt *.inp *.TXT *.INP)";
// The bare extension, without a dot or a pattern star, unlike the entries of the filter above.
inline constexpr const char* kCommandFileExtension = "txt";
/// Titles of the two dialogs, in the words of their buttons' hints.
inline constexpr const char* kLoadDialogTitle = "Выполнить команды из файла";
inline constexpr const char* kSaveDialogTitle = "Сохранить выделенный текст в файл";

// This prefix and the next end in a blank, so text appended directly stays separated from the
// mark.
inline constexpr const char* kCommandPrefix = "Command> ";
inline constexpr const char* kResultPrefix = "Result> ";
// Three places in a fixed order, the second inside parentheses; a translation has to keep all
// three and their order.
inline constexpr const char* kErrorLine = "Error> %s: (%s) %s ";
inline constexpr const char* kErrorCaption = "MORVIS Error occured in %s";
// Two places, split by a CR LF pair: the class goes on the first line and the second argument
// starts the next.
inline constexpr const char* kErrorText = "Error class: %s\r\n%s";

inline constexpr const char* kExecuteWhere = "CommandExecute>";
inline constexpr const char* kExecuteCrashed = "Внимание !!!  Команда %s вызвала неправильную работу комплекса !";
// The comma belongs to the constant: "RUN," followed by a file name makes one piece of text,
// whereas a bare "RUN" does not match it.
inline constexpr const char* kRunFileCommand = "RUN,";
inline constexpr const char* kWriteFailed = "Ошибка записи файла %s: %s";
inline constexpr const char* kNoSuchPage = "Ошибка выполнения. Странно...Пните разработчика! :)";

}  // namespace morvis::texts
