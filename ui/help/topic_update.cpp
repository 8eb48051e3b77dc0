#include "ui/help/topic_update.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <limits>
#include <map>
#include <optional>

#include "platform/number_text.h"

namespace morvis {
namespace {

using Kind = TopicUpdateEntry::Kind;

// The text children of one element, by name; the first of a name wins.
using Fields = std::map<std::string, std::string>;

[[noreturn]] void Bad(const std::string& why) { throw TopicUpdateError(why); }

std::int32_t Number(const Fields& fields, const std::string& name, const std::string& entry) {
  const auto found = fields.find(name);
  if (found == fields.end()) Bad(entry + " without " + name);
  const std::optional<long long> value = ParseInteger(found->second);
  if (!value || *value < std::numeric_limits<std::int32_t>::min() || *value > std::numeric_limits<std::int32_t>::max())
    Bad(name + " is not a number: " + found->second);
  return static_cast<std::int32_t>(*value);
}

std::string CacheText(const Fields& fields, const std::string& name) {
  const auto found = fields.find(name);
  if (found == fields.end()) return {};
  if (found->second.find_first_of(";\r\n") != std::string::npos)
    Bad(name + " holds a \";\" or a line break: " + found->second);
  return found->second;
}

// Reads the element the reader stands on to its end: the text of each child
// element by name (nested elements inside a child are skipped).
Fields ReadFields(QXmlStreamReader& xml) {
  Fields fields;
  while (xml.readNextStartElement()) {
    const std::string name = xml.name().toString().toStdString();
    const std::string text = xml.readElementText(QXmlStreamReader::SkipChildElements).toStdString();
    fields.emplace(name, text);
  }
  return fields;
}

TopicUpdateEntry ReadEntry(Kind kind, const std::string& name, const Fields& fields) {
  TopicUpdateEntry entry;
  entry.kind = kind;
  entry.topic.Id = Number(fields, "THEME", name);
  if (kind == Kind::kDelete) return entry;
  entry.topic.ParentId = Number(fields, "UPTHEME", name);
  entry.topic.Title = CacheText(fields, "TITLE");
  entry.topic.Link = CacheText(fields, "LINK");
  return entry;
}

std::vector<TopicUpdateEntry> ReadData(QXmlStreamReader& xml) {
  static const std::map<std::string, Kind> kKinds = {
      {"ADD", Kind::kAdd}, {"DELETE", Kind::kDelete}, {"MODIFY", Kind::kModify}};
  std::vector<TopicUpdateEntry> entries;
  while (xml.readNextStartElement()) {
    const std::string name = xml.name().toString().toStdString();
    const auto kind = kKinds.find(name);
    if (kind == kKinds.end()) {
      xml.skipCurrentElement();
      continue;
    }
    entries.push_back(ReadEntry(kind->second, name, ReadFields(xml)));
  }
  return entries;
}

}  // namespace

TopicUpdate ParseTopicUpdate(std::string_view answer) {
  QXmlStreamReader xml(QByteArray(answer.data(), static_cast<qsizetype>(answer.size())));
  if (!xml.readNextStartElement()) Bad("the answer is not an XML document");
  std::optional<std::int32_t> number;
  std::optional<std::vector<TopicUpdateEntry>> entries;
  while (xml.readNextStartElement()) {
    const auto name = xml.name();
    if (name == QLatin1String("UPDATENUMBER") && !number) {
      Fields field{{"UPDATENUMBER", xml.readElementText(QXmlStreamReader::SkipChildElements).toStdString()}};
      number = Number(field, "UPDATENUMBER", "the answer");
    } else if (name == QLatin1String("DATA") && !entries) {
      entries = ReadData(xml);
    } else {
      xml.skipCurrentElement();
    }
  }
  // Read to the end, so that a document broken after its last entry is bad too.
  while (!xml.atEnd()) xml.readNext();
  if (xml.hasError()) Bad("the answer is not well-formed XML: " + xml.errorString().toStdString());
  if (!number) Bad("the answer lacks UPDATENUMBER");
  return {*number, entries ? std::move(*entries) : std::vector<TopicUpdateEntry>()};
}

void ApplyTopicUpdate(const TopicUpdate& update, tMVHintList& topics) {
  for (const TopicUpdateEntry& entry : update.entries) {
    switch (entry.kind) {
      case Kind::kAdd: topics.Append(entry.topic); break;
      case Kind::kDelete: topics.Delete(entry.topic.Id); break;
      case Kind::kModify:
        if (tMVHint* topic = topics.Find(entry.topic.Id)) *topic = entry.topic;
        break;
    }
  }
}

std::string TopicUpdateAddress(const std::string& update_address, std::int32_t last_update) {
  return update_address + "?getupdates=" + std::to_string(last_update);
}

TopicUpdateOutcome UpdateHelpTopics(tMVHintList& topics, std::int32_t& last_update, const std::string& update_address,
                                    const AnswerFetcher& fetch, std::string& reason) {
  reason.clear();
  std::string answer;
  try {
    answer = fetch(TopicUpdateAddress(update_address, last_update));
  } catch (const std::exception& e) {
    reason = e.what();
    return TopicUpdateOutcome::kNoAnswer;
  }
  TopicUpdate update;
  try {
    update = ParseTopicUpdate(answer);
  } catch (const TopicUpdateError& e) {
    reason = e.what();
    return TopicUpdateOutcome::kBadAnswer;
  }
  tMVHintList updated = topics;
  ApplyTopicUpdate(update, updated);
  topics = std::move(updated);
  last_update = update.number;
  return TopicUpdateOutcome::kApplied;
}

}  // namespace morvis
