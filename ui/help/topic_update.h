#pragma once
// The help server's answer to "?getupdates=N" and its application to the
// topic list.
//
// Answer: an XML document whose root (any name) holds "UPDATENUMBER" (the
// decimal number of this update) and "DATA" with entries in order:
//   ADD    THEME, UPTHEME, TITLE, LINK   append a topic (no check for an
//                                        existing number)
//   DELETE THEME                         remove every topic of that number
//   MODIFY THEME, UPTHEME, TITLE, LINK   change the last topic of that number
//                                        (none: the entry is ignored)
// Other entry names are ignored; a missing TITLE or LINK reads as empty, a
// missing or non-decimal THEME or UPTHEME, a missing UPDATENUMBER, a text
// with ";" or a line break (the cache could not hold it) or a document that
// is not XML make the whole answer bad.
//
// An update is all or nothing: the answer is read in full before anything
// changes, and the update number moves only together with the entries. An
// answer that would leave more topics, or a deeper tree, than the help
// window takes (topic_tree.h) is bad as well.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ui/help/help_topics.h"

namespace morvis {

/// An answer that cannot be applied; what() says why.
class TopicUpdateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TopicUpdateEntry {
  enum class Kind { kAdd, kDelete, kModify };
  Kind kind = Kind::kAdd;
  tMVHint topic;  // Id from THEME; the rest unused by DELETE
};

struct TopicUpdate {
  std::int32_t number = 0;
  std::vector<TopicUpdateEntry> entries;
};

/// Reads an answer (raw bytes; the XML declares its own encoding, UTF-8 by
/// default). Raises TopicUpdateError for a bad one.
TopicUpdate ParseTopicUpdate(std::string_view answer);

/// The entries applied to `topics` in order.
void ApplyTopicUpdate(const TopicUpdate& update, tMVHintList& topics);

/// "<update address>?getupdates=<last update>".
std::string TopicUpdateAddress(const std::string& update_address, std::int32_t last_update);

/// Fetches one answer: the raw body, or an exception when it could not be had.
using AnswerFetcher = std::function<std::string(const std::string& address)>;

/// How an update ended.
enum class TopicUpdateOutcome { kApplied, kNoAnswer, kBadAnswer };

/// Asks for the updates after `last_update` and applies them to `topics`;
/// `last_update` becomes the answer's number. Without an answer, or with a
/// bad one, neither changes; `reason` then says why.
TopicUpdateOutcome UpdateHelpTopics(tMVHintList& topics, std::int32_t& last_update, const std::string& update_address,
                                    const AnswerFetcher& fetch, std::string& reason);

}  // namespace morvis
