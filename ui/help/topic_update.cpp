/*
 * Turns the help server's XML answer into a list of entries and applies it to the topic list.
 * UpdateHelpTopics drives the path: it fetches the answer, lets ParseTopicUpdate read it through
 * ReadData, ReadFields and ReadEntry, applies the entries to a copy and checks that copy against
 * the window's limits. Refusals inside the parser travel as TopicUpdateError and come out as
 * kBadAnswer with a reason. The caller's list and number are assigned only after these checks have
 * passed.
 */
#include "ui/help/topic_update.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>

#include "platform/number_text.h"
#include "ui/help/topic_tree.h"

namespace morvis {
namespace {

// The text children of one element, by name; the first of a name wins.
using EntryFields = std::map<std::string, std::string>;

[[noreturn]] void RejectAnswer(const std::string& why) { throw TopicUpdateError(why); }

// Looks the field up and narrows it to 32 bits. The value is read as long long first, so that
// 2147483648 is refused here instead of wrapping to a negative number in the cast.
std::int32_t NumberField(const EntryFields& fields, const std::string& name, const std::string& entry) {
  const auto found = fields.find(name);
  if (found == fields.end()) RejectAnswer(entry + " without " + name);
  const std::optional<long long> value = ParseInteger(found->second);
  if (!value || *value < std::numeric_limits<std::int32_t>::min() || *value > std::numeric_limits<std::int32_t>::max())
    RejectAnswer(name + " is not a number: " + found->second);
  return static_cast<std::int32_t>(*value);
}

std::string CacheText(const EntryFields& fields, const std::string& name) {
  const auto found = fields.find(name);
  if (found == fields.end()) return {};
  if (found->second.find_first_of(";\r\n") != std::string::npos)
    RejectAnswer(name + " holds a \";\" or a line break: " + found->second);
  return found->second;
}

// Reads the element the reader stands on to its end: the text of each child
// element by name (nested elements inside a child are skipped).
EntryFields ReadFields(QXmlStreamReader& xml) {
  EntryFields fields;
  while (xml.readNextStartElement()) {
    const std::string name = xml.name().toString().toStdString();
    // Leaves the reader on the child's end tag, so the loop's next call moves on to the following
    // sibling.
    const std::string text = xml.readElementText(QXmlStreamReader::SkipChildElements).toStdString();
    fields.emplace(name, text);
  }
  return fields;
}

TopicUpdateEntry ReadEntry(TopicUpdateEntry::Kind kind, const std::string& name, const EntryFields& fields) {
  TopicUpdateEntry entry;
  entry.kind = kind;
  entry.topic.Id = NumberField(fields, "THEME", name);
  // DELETE needs only the number, so a missing UPTHEME or a line break in its TITLE does not spoil
  // the answer.
  if (kind == TopicUpdateEntry::Kind::kDelete) return entry;
  entry.topic.ParentId = NumberField(fields, "UPTHEME", name);
  entry.topic.Title = CacheText(fields, "TITLE");
  entry.topic.Link = CacheText(fields, "LINK");
  return entry;
}

std::vector<TopicUpdateEntry> ReadData(QXmlStreamReader& xml) {
  static const std::map<std::string, TopicUpdateEntry::Kind> kKinds = {
      {"ADD", TopicUpdateEntry::Kind::kAdd}, {"DELETE", TopicUpdateEntry::Kind::kDelete}, {"MODIFY", TopicUpdateEntry::Kind::kModify}};
  std::vector<TopicUpdateEntry> entries;
  while (xml.readNextStartElement()) {
    const std::string name = xml.name().toString().toStdString();
    const auto kind = kKinds.find(name);
    if (kind == kKinds.end()) {
      // The element has to be consumed, or the next readNextStartElement would step into its
      // children and take them for entries.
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
  if (!xml.readNextStartElement()) RejectAnswer("the answer is not an XML document");
  std::optional<std::int32_t> number;
  std::optional<std::vector<TopicUpdateEntry>> entries;
  while (xml.readNextStartElement()) {
    const auto name = xml.name();
    // The first of each counts: once number or entries is set, a repeated element falls to the
    // skipping branch.
    if (name == QLatin1String("UPDATENUMBER") && !number) {
      EntryFields field{{"UPDATENUMBER", xml.readElementText(QXmlStreamReader::SkipChildElements).toStdString()}};
      number = NumberField(field, "UPDATENUMBER", "the answer");
    } else if (name == QLatin1String("DATA") && !entries) {
      entries = ReadData(xml);
    } else {
      xml.skipCurrentElement();
    }
  }
  // Read to the end, so that a document broken after its last entry is bad too.
  while (!xml.atEnd()) xml.readNext();
  // A syntax error makes the read loops above stop early without a word, so entries may be
  // incomplete until this test has passed.
  if (xml.hasError()) RejectAnswer("the answer is not well-formed XML: " + xml.errorString().toStdString());
  if (!number) RejectAnswer("the answer lacks UPDATENUMBER");
  return {*number, entries ? std::move(*entries) : std::vector<TopicUpdateEntry>()};
}

// Each entry costs the same however long the list is: the live positions of
// every number are kept at hand, and removed topics are dropped in one sweep
// at the end.
void ApplyTopicUpdate(const TopicUpdate& update, tMVHintList& topics) {
  // Example: with numbers 5, 7, 5, a DELETE of 5 marks slots 0 and 2 dead, an ADD of 5 takes slot
  // 3 and a MODIFY of 5 then rewrites slot 3; the list ends as 7, 5.
  std::vector<tMVHint> items = topics.Items();
  std::vector<bool> live(items.size(), true);
  std::unordered_map<std::int32_t, std::vector<size_t>> positions;
  for (size_t i = 0; i < items.size(); ++i) positions[items[i].Id].push_back(i);
  for (const TopicUpdateEntry& entry : update.entries) {
    switch (entry.kind) {
      case TopicUpdateEntry::Kind::kAdd:
        positions[entry.topic.Id].push_back(items.size());
        items.push_back(entry.topic);
        live.push_back(true);
        break;
      case TopicUpdateEntry::Kind::kDelete:
        if (const auto found = positions.find(entry.topic.Id); found != positions.end()) {
          // Slots are marked rather than erased, since erasing would shift the indexes kept in
          // positions. Dropping the map key makes a later MODIFY of this number find nothing until
          // an ADD brings it back.
          for (const size_t i : found->second) live[i] = false;
          positions.erase(found);
        }
        break;
      case TopicUpdateEntry::Kind::kModify:
        // The last topic of that number.
        if (const auto found = positions.find(entry.topic.Id); found != positions.end() && !found->second.empty())
          items[found->second.back()] = entry.topic;
        break;
    }
  }
  topics.Clear();
  for (size_t i = 0; i < items.size(); ++i)
    if (live[i]) topics.Append(std::move(items[i]));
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
  // Work goes on in a copy, so a breach found below leaves the caller's list as it was.
  tMVHintList updated = topics;
  ApplyTopicUpdate(update, updated);
  // A list the window could not show is never taken, nor cached.
  if (std::string breach = HelpTopicLimitBreach(updated.Items()); !breach.empty()) {
    reason = std::move(breach);
    return TopicUpdateOutcome::kBadAnswer;
  }
  topics = std::move(updated);
  last_update = update.number;
  return TopicUpdateOutcome::kApplied;
}

}  // namespace morvis
