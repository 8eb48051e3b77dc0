/*
 * Holds the wording of the help window as constants: labels, headings, notices and failure
 * messages. Some that end in a colon are followed by an address or a reason which the window adds.
 * Those put on a page are escaped first, so they are plain text and markup in them would show as
 * typed.
 */
#pragma once
// Texts of the help window.
namespace morvis::texts {

inline constexpr const char* kHelpWindowTitle = "MORVIS Direct";
inline constexpr const char* kHelpSearchLabel = "Поиск";
inline constexpr const char* kHelpUpdateButton = "Обновить";
// Fills the search box at first, so Enter in an untouched box searches for this word.
inline constexpr const char* kHelpSearchDefault = "MORVIS";
inline constexpr const char* kHelpSearchHint = "Введите строку для поиска и нажмите клавишу \"Enter\"";
inline constexpr const char* kHelpTopicNotFound =
    "Внимание !!! Тема не найдена !\r\nСовет: нажмите кнопку \"Обновить\" для обновления \r\n       справки с сервера";
inline constexpr const char* kHelpCommandsRoot = "Команды";
inline constexpr const char* kHelpCommandsTitle = "Команды языка МОРВИС";
inline constexpr const char* kHelpParameter = "Параметр";
inline constexpr const char* kHelpDefault = "По умолчанию";
inline constexpr const char* kHelpNoParameters = "Без параметров.";
inline constexpr const char* kHelpOpenedInBrowser = "Страница открыта в веб-браузере:";
inline constexpr const char* kHelpNoBrowser =
    "Веб-браузер запустить не удалось. Скопируйте адрес (он выделен, Ctrl+C) и откройте его в браузере:";
inline constexpr const char* kHelpNotOpened = "Адрес не открыт: открываются только адреса http и https.";
inline constexpr const char* kHelpUpdateFailed = "Обновление справки не получено:";
inline constexpr const char* kHelpUpdateBad = "Ответ сервера справки не принят, справка не изменена:";
// FormatText fills the marks in order: the cache path, then the reason for the refusal.
inline constexpr const char* kHelpCacheRefused =
    "Кэш справки %s не загружен: %s. Показаны встроенные темы; кнопка \"Обновить\" получит справку с сервера заново";
inline constexpr const char* kHelpUpdated = "Справка обновлена, номер обновления %s.";

}  // namespace morvis::texts
