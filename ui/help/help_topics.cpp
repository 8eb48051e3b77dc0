#include "ui/help/help_topics.h"

#include <QSaveFile>
#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>

#include "kernel/global/internal_error.h"
#include "kernel/global/warnings.h"
#include "kernel/services/user_services.h"
#include "platform/app_dir.h"
#include "platform/cp1251.h"
#include "platform/format_text.h"
#include "platform/number_text.h"
#include "platform/settings_store.h"
#include "platform/text_case.h"
#include "ui/help/help_settings.h"
#include "ui/help/help_texts.h"
#include "ui/help/topic_tree.h"

namespace morvis {
namespace {

std::optional<std::int32_t> ParseTopicNumber(std::string_view text) {
  const std::optional<long long> value = ParseInteger(text);
  if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
      *value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

// Splits off the text before the first ";" (all of it when there is none).
std::string_view CacheField(std::string_view& rest) {
  const size_t at = rest.find(';');
  const std::string_view head = rest.substr(0, at);
  rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + 1);
  return head;
}

// The fields of a topic line the writer writes: number, parent, title,
// link and a flag. A line with more holds what a rewrite would lose.
constexpr std::ptrdiff_t kCacheFieldCount = 5;

std::optional<tMVHint> ParseCacheLine(std::string_view line) {
  if (std::count(line.begin(), line.end(), ';') >= kCacheFieldCount) return std::nullopt;
  std::string_view rest = line;
  const auto id = ParseTopicNumber(CacheField(rest));
  const auto parent = ParseTopicNumber(CacheField(rest));
  if (!id || !parent) return std::nullopt;
  tMVHint topic;
  topic.Id = *id;
  topic.ParentId = *parent;
  topic.Title = std::string(CacheField(rest));
  topic.Link = std::string(CacheField(rest));
  return topic;
}

// The refusal of a cache line that is not a topic, naming it (cut short).
std::string HelpCacheLineBreach(size_t line_number, std::string_view line) {
  const size_t shown_bytes = Utf8PrefixBytes(line, 60);
  std::string shown(line.substr(0, shown_bytes));
  if (shown_bytes < line.size()) shown += "...";
  return FormatText("строка %s («%s») — не тема справки", {std::to_string(line_number), shown});
}

}  // namespace

const tMVHint& tMVHintList::Item(size_t i) const {
  if (i >= items_.size()) MORVIS_INDEX_ERROR("Help topic", static_cast<long long>(i));
  return items_[i];
}

tMVHint* tMVHintList::Find(std::int32_t id) {
  for (size_t i = items_.size(); i-- > 0;)
    if (items_[i].Id == id) return &items_[i];
  return nullptr;
}

bool tMVHintList::Delete(std::int32_t id) {
  const auto removed = std::erase_if(items_, [id](const tMVHint& topic) { return topic.Id == id; });
  return removed > 0;
}

std::string tMVHintList::Load(const std::filesystem::path& cache, const std::vector<tMVHint>& built_in) {
  std::ifstream file(cache, std::ios::binary);
  if (!file) {
    items_ = built_in;
    return {};
  }
  std::vector<tMVHint> read;
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::istringstream lines(TextFileToUtf8(bytes));
  size_t count = 0;
  size_t line_number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (Trim(line).empty()) continue;  // nothing to lose
    auto topic = ParseCacheLine(line);
    // A line no writer makes: the cache is not what was saved, and taking
    // the rest would write it back at the end without that line.
    if (!topic) {
      items_ = built_in;
      return HelpCacheLineBreach(line_number, line);
    }
    // Past the bound the topics are only counted, for the refusal to name.
    if (++count <= kMaxHelpTopics) read.push_back(std::move(*topic));
  }
  // The same bounds as an update: a cache past them would stall the window.
  const std::string breach = count > kMaxHelpTopics ? HelpTopicCountBreach(count) : HelpTopicLimitBreach(read);
  items_ = breach.empty() ? std::move(read) : built_in;
  return breach;
}

bool tMVHintList::Save(const std::filesystem::path& cache) const {
  std::string text;
  for (const tMVHint& topic : items_)
    text += std::to_string(topic.Id) + ";" + std::to_string(topic.ParentId) + ";" + topic.Title + ";" + topic.Link +
            ";0\r\n";
  // Windows-1251 as the cache has always been; UTF-8 only when that code page
  // would lose characters (the reader takes either).
  size_t lost = 0;
  std::string bytes = Utf8ToCp1251(text, &lost);
  if (lost != 0) bytes = text;
  QSaveFile file(QString::fromStdString(cache.string()));
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

std::vector<tMVHint> BuiltInHelpTopics(const std::string& site_address) {
  std::string base = site_address;
  if (!base.empty() && base.back() != '/') base += '/';
  return {
      {0, -1, "Сервер МОРВИС", base},
      {1, 0, "Новости", base + "news/"},
      {2, 0, "Описания", base + "descriptions/"},
      {3, 0, "Скачать", base + "downloads/"},
      {4, 0, "Документация", base + "documentation/"},
      {5, 0, "Примеры", base + "examples/"},
      {6, 0, "Связь", base + "contacts/"},
  };
}

tMVHintList& HelpTopics() {
  static tMVHintList list;
  return list;
}

std::int32_t& LastUpdate() {
  static std::int32_t number = 0;
  return number;
}

std::filesystem::path HelpTopicCache() { return AppDirPath() / "MVContent.txt"; }

namespace {
// The cache read at start was refused and no update has replaced it since.
bool cache_refused = false;
}  // namespace

void LoadHelpTopics() {
  const std::string breach = HelpTopics().Load(HelpTopicCache(), BuiltInHelpTopics(ReadHelpSettings().site_address));
  cache_refused = !breach.empty();
  if (!cache_refused) return;
  // The built-in topics stand in; the next update asks for everything again.
  LastUpdate() = 0;
  LogWarning(FormatText(texts::kHelpCacheRefused, {HelpTopicCache().string(), breach}));
}

bool HelpCacheRefused() { return cache_refused; }

// An unwritable cache costs nothing but the cache: the list stays in memory.
bool SaveHelpTopics() {
  if (!HelpTopics().Save(HelpTopicCache())) return false;
  cache_refused = false;
  return true;
}

void ClearHelpTopics() { HelpTopics().Clear(); }

tMVHint* FindHelpTopic(std::int32_t id) { return HelpTopics().Find(id); }

bool DeleteHelpTopic(std::int32_t id) { return HelpTopics().Delete(id); }

void ReadLastUpdate() {
  const long long value = Settings().ReadInteger(kHelpSettingsKey, "LastUpdate", 0);
  LastUpdate() = value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()
                     ? static_cast<std::int32_t>(value)
                     : 0;
}

void WriteLastUpdate() {
  try {
    Settings().WriteInteger(kHelpSettingsKey, "LastUpdate", LastUpdate());
  } catch (const SettingsWriteError&) {
    Services().MessageBox(FormatText("Access denied to registry key:\n%s", {kHelpSettingsKey}), "MORVIS solver",
                          MessageButtons::Ok, MessageKind::Error);
  }
}

namespace {
bool help_topics_started = false;
}

void StartHelpTopics() {
  ReadLastUpdate();
  LoadHelpTopics();
  help_topics_started = true;
}

// Only after a start: an end without one would write an empty cache over the real one.
// A refused cache is left for the user to see, with its update number,
// until an update replaces both.
void EndHelpTopics() {
  if (!help_topics_started) return;
  help_topics_started = false;
  if (!cache_refused && SaveHelpTopics()) WriteLastUpdate();
  ClearHelpTopics();
}

}  // namespace morvis
