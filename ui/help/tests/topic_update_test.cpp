// The help server's answer: what each entry does to the topic list, and that
// a bad answer changes nothing at all.
#include <gtest/gtest.h>

#include "ui/help/topic_update.h"

namespace morvis {
namespace {

// Seven topics, numbered 0 to 6, built anew on each call, so a test can change its list and still
// compare it with a fresh one.
tMVHintList BuiltIn() {
  tMVHintList topics;
  for (tMVHint& topic : BuiltInHelpTopics("http://site/")) topics.Append(std::move(topic));
  return topics;
}

// Runs an update whose fetch returns `answer` (or fails when `fails`).
struct UpdateRun {
  TopicUpdateOutcome outcome;
  std::string requested;
  std::string reason;
};
// Both topics and last_update are changed in place, which lets a test chain updates or check that
// nothing moved.
UpdateRun Update(tMVHintList& topics, std::int32_t& last_update, const std::string& answer, bool fails = false) {
  UpdateRun run{};
  run.outcome = UpdateHelpTopics(
      topics, last_update, "http://help/win-cgi/MVServer.exe",
      [&](const std::string& address) -> std::string {
        run.requested = address;
        // The text thrown here is what the update is expected to give back as its reason.
        if (fails) throw std::runtime_error("connection refused");
        return answer;
      },
      run.reason);
  return run;
}

// The first ADD puts UPTHEME before THEME, so the order of fields within an entry must not matter.
// Topic 41 hangs below 40, which the entry before it has just added.
TEST(TopicUpdate, EntriesAreAppliedInOrderAndTheNumberFollows) {
  tMVHintList topics = BuiltIn();
  std::int32_t last_update = 0;
  const UpdateRun run = Update(topics, last_update, R"(<UPDATES>
    <UPDATENUMBER>17</UPDATENUMBER>
    <DATA>
      <ADD><UPTHEME>4</UPTHEME><TITLE>Руководство</TITLE><LINK>http://site/manual</LINK><THEME>40</THEME></ADD>
      <ADD><THEME>41</THEME><UPTHEME>40</UPTHEME><TITLE>Глава 1 &amp; 2</TITLE></ADD>
      <DELETE><THEME>3</THEME></DELETE>
      <MODIFY><THEME>1</THEME><UPTHEME>0</UPTHEME><TITLE>Новости сайта</TITLE><LINK>http://site/n</LINK></MODIFY>
      <MODIFY><THEME>99</THEME><UPTHEME>0</UPTHEME><TITLE>nobody</TITLE><LINK>x</LINK></MODIFY>
      <RENAME><THEME>2</THEME></RENAME>
    </DATA>
  </UPDATES>)");
  EXPECT_EQ(run.outcome, TopicUpdateOutcome::kApplied);
  EXPECT_EQ(run.requested, "http://help/win-cgi/MVServer.exe?getupdates=0");
  EXPECT_EQ(last_update, 17);
  // Topic 3 is gone, topic 1 is changed in its old place, and the added topics stand at the end.
  // The MODIFY of the unknown 99 and the unknown RENAME leave no trace and do not spoil the
  // answer. Topic 41 came without a LINK, so its link is empty, and its &amp; is decoded.
  const std::vector<tMVHint> expected = {
      {0, -1, "Сервер МОРВИС", "http://site/"},    {1, 0, "Новости сайта", "http://site/n"},
      {2, 0, "Описания", "http://site/descriptions/"}, {4, 0, "Документация", "http://site/documentation/"},
      {5, 0, "Примеры", "http://site/examples/"},  {6, 0, "Связь", "http://site/contacts/"},
      {40, 4, "Руководство", "http://site/manual"}, {41, 40, "Глава 1 & 2", ""}};
  EXPECT_EQ(topics.Items(), expected);

  // The next request asks for what came after this update.
  Update(topics, last_update, "<U><UPDATENUMBER>18</UPDATENUMBER></U>");
  EXPECT_EQ(last_update, 18);
}

TEST(TopicUpdate, AnAddOfAnExistingNumberAppendsAndAModifyThenChangesTheLastOne) {
  tMVHintList topics = BuiltIn();
  std::int32_t last_update = 3;
  Update(topics, last_update, R"(<?xml version="1.0" encoding="UTF-8"?><!-- server 2 --><R><UPDATENUMBER>4</UPDATENUMBER><DATA>
      <ADD><THEME>2</THEME><UPTHEME>0</UPTHEME><TITLE>Описания 2</TITLE><LINK>l2</LINK></ADD>
      <MODIFY><THEME>2</THEME><UPTHEME>0</UPTHEME><TITLE>Изменено</TITLE><LINK>l3</LINK></MODIFY>
      <DELETE><THEME>0</THEME></DELETE></DATA></R>)");
  // Seven built-in topics plus one added less one deleted makes 7.
  EXPECT_EQ(topics.Count(), 7u);  // the root gone, one topic 2 more
  // With the root gone, topic 1 has index 0 and the built-in topic 2 has index 1; its old title
  // shows that the MODIFY passed it by.
  EXPECT_EQ(topics.Item(1).Title, "Описания");
  // The added topic 2 is last, at index 6, and carries the values of the MODIFY.
  EXPECT_EQ(topics.Item(6), (tMVHint{2, 0, "Изменено", "l3"}));
  // Children of a deleted topic stay in the list.
  EXPECT_NE(topics.Find(1), nullptr);
}

// An update is all or nothing: one bad entry refuses the whole answer, even when the entries
// before it were good. UPDATENUMBER must be there and fit 32 bits, and an ADD needs both THEME and
// UPTHEME.
TEST(TopicUpdate, ABadAnswerChangesNothing) {
  const char* const kBad[] = {
      "",
      "not xml at all",
      "<R><DATA/></R>",                                                     // no UPDATENUMBER
      "<R><UPDATENUMBER>seven</UPDATENUMBER></R>",
      "<R><UPDATENUMBER>99999999999</UPDATENUMBER></R>",                    // beyond 32 bits
      "<R><UPDATENUMBER>5</UPDATENUMBER><DATA><ADD><UPTHEME>0</UPTHEME><TITLE>T</TITLE></ADD></DATA></R>",
      "<R><UPDATENUMBER>5</UPDATENUMBER><DATA><ADD><THEME>9</THEME><TITLE>T</TITLE></ADD></DATA></R>",
      "<R><UPDATENUMBER>5</UPDATENUMBER><DATA><DELETE><THEME>x</THEME></DELETE></DATA></R>",
      // A ";" or a line break would break the cache file's lines.
      "<R><UPDATENUMBER>5</UPDATENUMBER><DATA><ADD><THEME>9</THEME><UPTHEME>0</UPTHEME><TITLE>a;b</TITLE></ADD></DATA></R>",
      "<R><UPDATENUMBER>5</UPDATENUMBER><DATA><ADD><THEME>9</THEME><UPTHEME>0</UPTHEME><LINK>a&#10;b</LINK></ADD></DATA></R>",
      // Good entries first, then a broken end: still nothing applied.
      "<R><UPDATENUMBER>5</UPDATENUMBER><DATA><DELETE><THEME>1</THEME></DELETE></DATA>",
      "<R><UPDATENUMBER>5</UPDATENUMBER><DATA><DELETE><THEME>1</THEME></DELETE><ADD><THEME>z</THEME></ADD></DATA></R>",
  };
  for (const char* answer : kBad) {
    SCOPED_TRACE(answer);
    // Each case gets its own list and number, so a change made by one cannot hide in the next.
    tMVHintList topics = BuiltIn();
    // Starting at 4 makes a wrongly taken number show, since the answers with a usable number
    // carry 5.
    std::int32_t last_update = 4;
    const UpdateRun run = Update(topics, last_update, answer);
    EXPECT_EQ(run.outcome, TopicUpdateOutcome::kBadAnswer);
    EXPECT_FALSE(run.reason.empty());
    EXPECT_EQ(topics.Items(), BuiltIn().Items());
    EXPECT_EQ(last_update, 4);
  }
}

// A fetch that throws is told apart from an answer that cannot be read: the outcome is kNoAnswer,
// not kBadAnswer, and the exception does not reach the caller.
TEST(TopicUpdate, NoAnswerChangesNothing) {
  tMVHintList topics = BuiltIn();
  std::int32_t last_update = 4;
  const UpdateRun run = Update(topics, last_update, "", true);
  EXPECT_EQ(run.outcome, TopicUpdateOutcome::kNoAnswer);
  EXPECT_EQ(run.reason, "connection refused");
  EXPECT_EQ(topics.Items(), BuiltIn().Items());
  EXPECT_EQ(last_update, 4);
}

TEST(TopicUpdate, AnAnswerWithoutDataOnlyMovesTheNumber) {
  tMVHintList topics = BuiltIn();
  std::int32_t last_update = 4;
  // The spaces around 6 are allowed, and the unknown OTHER element is passed over.
  EXPECT_EQ(Update(topics, last_update, "<R><UPDATENUMBER> 6 </UPDATENUMBER><OTHER/></R>").outcome,
            TopicUpdateOutcome::kApplied);
  EXPECT_EQ(last_update, 6);
  EXPECT_EQ(topics.Items(), BuiltIn().Items());
}

}  // namespace
}  // namespace morvis
