// The topic list and its cache file MVContent.txt; the update number in the
// settings and when it is stored.
#include <gtest/gtest.h>

#include "kernel/global/warnings.h"
#include "kernel/testing/recording_services.h"
#include "platform/app_dir.h"
#include "platform/cp1251.h"
#include "platform/settings_store.h"
#include "platform/testing/temp_dir.h"
#include "ui/help/help_settings.h"
#include "ui/help/help_topics.h"
#include "ui/help/topic_tree.h"

namespace morvis {
namespace {

// Each test gets a folder of its own that serves as the program's folder and holds the settings
// file, so cache, settings and warnings log start out absent. The topic list and the update number
// live outside the fixture and have to be reset by hand.
class HelpTopicsTest : public ::testing::Test {
 protected:
  HelpTopicsTest() {
    SetAppDirOverride(dir.path());
    SetSettingsFile(dir / "settings.ini");
  }
  ~HelpTopicsTest() override {
    // The list and the number outlast the fixture; left filled, they would leak into the next
    // test.
    ClearHelpTopics();
    LastUpdate() = 0;
    // The overrides are dropped while the folder still exists: members are destroyed after this
    // body has run.
    SetAppDirOverride({});
    SetSettingsFile({});
  }
  std::filesystem::path Cache() const { return dir / "MVContent.txt"; }

  morvis::testing::TempDir dir;
  morvis::testing::ScopedRecordingServices services;
};

TEST_F(HelpTopicsTest, WithoutACacheTheSevenBuiltInTopicsUnderTheSite) {
  // The address is given without a final slash, yet the pages expected below have exactly one
  // between site and path.
  Settings().WriteString(kHelpSettingsKey, "SiteAddress", "http://site.test");
  LoadHelpTopics();
  const std::vector<tMVHint> expected = {
      {0, -1, "Сервер МОРВИС", "http://site.test/"},   {1, 0, "Новости", "http://site.test/news/"},
      {2, 0, "Описания", "http://site.test/descriptions/"}, {3, 0, "Скачать", "http://site.test/downloads/"},
      {4, 0, "Документация", "http://site.test/documentation/"},
      {5, 0, "Примеры", "http://site.test/examples/"},  {6, 0, "Связь", "http://site.test/contacts/"}};
  EXPECT_EQ(HelpTopics().Items(), expected);
}

TEST_F(HelpTopicsTest, CacheLinesAreReadFieldByField) {
  // A missing link reads as an empty one, and a negative number is a valid topic number. The fifth
  // field has no counterpart in the items expected below.
  dir.Write("MVContent.txt", Utf8ToCp1251("0;-1;Корень;http://a/;0\r\n"
                                          "7;0;Модели\r\n"  // no link
                                          "\r\n"            // empty: skipped
                                          "8;7;Title;http://b/;0\r\n"
                                          "-3;-1;Negative;;0"));  // last line without CR LF
  LoadHelpTopics();
  const std::vector<tMVHint> expected = {{0, -1, "Корень", "http://a/"},
                                         {7, 0, "Модели", ""},
                                         {8, 7, "Title", "http://b/"},
                                         {-3, -1, "Negative", ""}};
  EXPECT_EQ(HelpTopics().Items(), expected);
}

// An empty file is not the same as a missing one: it gives no topics at all, where a missing file
// gives the seven built-in ones.
TEST_F(HelpTopicsTest, AnEmptyCacheGivesAnEmptyList) {
  dir.Write("MVContent.txt", "");
  LoadHelpTopics();
  EXPECT_EQ(HelpTopics().Count(), 0u);
}

TEST_F(HelpTopicsTest, SavedInWindows1251WithCrLfAndReadBackTheSame) {
  HelpTopics().Append({0, -1, "Сервер МОРВИС", "http://a/"});
  HelpTopics().Append({12, 0, "Пьезокерамика", "http://a/p"});
  SaveHelpTopics();
  // The fifth field is written as 0, and the last line ends in CR LF like the others.
  EXPECT_EQ(dir.Read("MVContent.txt"),
            Utf8ToCp1251("0;-1;Сервер МОРВИС;http://a/;0\r\n12;0;Пьезокерамика;http://a/p;0\r\n"));
  // The copy is compared with the list after loading. Loading has to replace the list: if it
  // appended, four topics would come back instead of two.
  const std::vector<tMVHint> saved = HelpTopics().Items();
  LoadHelpTopics();
  EXPECT_EQ(HelpTopics().Items(), saved);
}

TEST_F(HelpTopicsTest, TitlesTheCodePageLacksSurviveInUtf8) {
  // Windows-1251 has no code for "χ", so a cache forced into that code page would lose the letter.
  // The loader must also recognise which of the two encodings it is reading.
  HelpTopics().Append({5, 0, "Модуль χ = 0.7", "http://a/"});
  SaveHelpTopics();
  const std::vector<tMVHint> saved = HelpTopics().Items();
  LoadHelpTopics();
  EXPECT_EQ(HelpTopics().Items(), saved);
}

TEST_F(HelpTopicsTest, FindTakesTheLastOfANumberAndDeleteRemovesThemAll) {
  HelpTopics().Append({4, 0, "first", ""});
  HelpTopics().Append({5, 0, "other", ""});
  HelpTopics().Append({4, 5, "second", ""});
  ASSERT_NE(FindHelpTopic(4), nullptr);
  EXPECT_EQ(FindHelpTopic(4)->Title, "second");
  EXPECT_EQ(FindHelpTopic(6), nullptr);
  // The first call removes both topics numbered 4, so the second finds none and returns false.
  // Topic 5 stays, although one of the removed topics was its child.
  EXPECT_TRUE(DeleteHelpTopic(4));
  EXPECT_FALSE(DeleteHelpTopic(4));
  EXPECT_EQ(HelpTopics().Items(), (std::vector<tMVHint>{{5, 0, "other", ""}}));
}

TEST_F(HelpTopicsTest, UpdateNumberComesFromTheSettingsAndGoesBackOnlyWithItsCache) {
  ReadLastUpdate();
  EXPECT_EQ(LastUpdate(), 0);  // absent
  Settings().WriteInteger(kHelpSettingsKey, "LastUpdate", 41);
  dir.Write("MVContent.txt", "1;0;A;http://a/;0\r\n");
  StartHelpTopics();
  EXPECT_EQ(LastUpdate(), 41);
  EXPECT_EQ(HelpTopics().Count(), 1u);

  // LastUpdate() gives access to the number itself, so this changes it in memory; EndHelpTopics
  // below carries it to the settings together with the cache.
  LastUpdate() = 42;
  HelpTopics().Append({2, 0, "B", "http://b/"});
  EndHelpTopics();
  EXPECT_EQ(Settings().ReadInteger(kHelpSettingsKey, "LastUpdate", 0), 42);
  EXPECT_EQ(dir.Read("MVContent.txt"), "1;0;A;http://a/;0\r\n2;0;B;http://b/;0\r\n");
  // Ending also empties the list. If the next EndHelpTopics saved regardless, it would write this
  // empty list over the two topics in the cache.
  EXPECT_EQ(HelpTopics().Count(), 0u);

  // An end without a start (a program that stopped before its windows)
  // leaves the cache and the number alone.
  EndHelpTopics();
  EXPECT_EQ(dir.Read("MVContent.txt"), "1;0;A;http://a/;0\r\n2;0;B;http://b/;0\r\n");

  // A cache that cannot be written keeps the stored number where it was, so
  // the update is asked for again rather than lost.
  StartHelpTopics();
  LastUpdate() = 43;
  std::filesystem::remove(Cache());
  std::filesystem::create_directory(Cache());  // the cache's name taken by a folder
  EndHelpTopics();
  // The number stays at 42. With 43 stored, the next request would skip an update whose topics
  // never reached the cache.
  EXPECT_EQ(Settings().ReadInteger(kHelpSettingsKey, "LastUpdate", 0), 42);
}

// A cache of `count` topics: a root and chains of `chain` topics below it.
std::string ChainCache(int count, int chain) {
  std::string text = "0;-1;Root;http://a/;0\r\n";
  // A topic hangs below the one before it, except that each new chain starts at the root. With
  // `chain` 2 the parents of topics 1, 2, 3, 4 are 0, 1, 0, 3. The root counts as one level, so a
  // chain of n makes n + 1 levels.
  for (int i = 1; i < count; ++i)
    text += std::to_string(i) + ";" + std::to_string((i - 1) % chain == 0 ? 0 : i - 1) + ";T" + std::to_string(i) +
            ";http://a/" + std::to_string(i) + ";0\r\n";
  return text;
}

TEST_F(HelpTopicsTest, ACacheWithLinesThatAreNoTopicsOrPastTheBoundsIsRefusedAndLeftAsItWas) {
  struct Case {
    const char* what;
    std::string cache;
    const char* reason;
  };
  // The last two break one bound each. A chain of 32 below the root makes 33 levels with only 33
  // topics; 10001 topics in chains of 1 are just two levels deep. The 40 000 nested ones break
  // both bounds, and the count is the one reported.
  const Case cases[] = {
      // Lines that are not topics: taking the others would lose them at the end.
      {"a line that is not a topic", "0;-1;Root;http://a/;0\r\nx;0;T;L;0\r\n1;0;A;http://a/1;0\r\n",
       "строка 2 («x;0;T;L;0») — не тема справки"},
      {"garbage among topics",
       "0;-1;Root;http://a/;0\r\n#!garbage\r\n1;zz;A;L;0\r\n;;;\r\n2;99999999999;Far;http://c/;0\r\n", "строка 2"},
      // A field past the five a topic line holds would be dropped at the end.
      {"a sixth field", "0;-1;Root;http://a/;0\r\n1;0;A;http://a/1;0;extra\r\n",
       "строка 2 («1;0;A;http://a/1;0;extra»)"},
      {"an empty sixth field", "0;-1;Root;http://a/;0;\r\n", "строка 1"},
      {"40 000 nested", ChainCache(40000, 40000), "40000 тем"},
      {"one level too many", ChainCache(kMaxHelpTopicLevels + 1, kMaxHelpTopicLevels), "вложены на 33 уровней"},
      {"one topic too many", ChainCache(static_cast<int>(kMaxHelpTopics) + 1, 1), "10001 тем"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("MVContent.txt", c.cache);
    // Stored anew for each case, so that 0 in memory and 41 in the settings can be told apart
    // below.
    Settings().WriteInteger(kHelpSettingsKey, "LastUpdate", 41);
    // Without this the log of an earlier case could satisfy the searches below. Removing a file
    // that is not there is no error.
    std::filesystem::remove(dir / kWarningsLogName);
    StartHelpTopics();
    EXPECT_EQ(HelpTopics().Items(), BuiltInHelpTopics(ReadHelpSettings().site_address));
    // The built-in topics contain none of the updates up to 41, so the number held in memory must
    // not claim them.
    EXPECT_EQ(LastUpdate(), 0);  // the next update asks for everything
    EXPECT_TRUE(HelpCacheRefused());
    const std::string log = dir.Read(kWarningsLogName);
    EXPECT_NE(log.find("MVContent.txt не загружен"), std::string::npos);
    EXPECT_NE(log.find(c.reason), std::string::npos) << log;
    EndHelpTopics();
    // After a refusal the end writes neither the cache nor the number: the user's file is not
    // replaced by the built-in topics, and 41 still belongs to that file.
    EXPECT_EQ(dir.Read("MVContent.txt"), c.cache);
    EXPECT_EQ(Settings().ReadInteger(kHelpSettingsKey, "LastUpdate", 0), 41);
  }
  // At the bounds the cache is taken.
  dir.Write("MVContent.txt", ChainCache(static_cast<int>(kMaxHelpTopics), kMaxHelpTopicLevels - 1));
  StartHelpTopics();
  EXPECT_EQ(HelpTopics().Count(), kMaxHelpTopics);
  EXPECT_FALSE(HelpCacheRefused());
  EndHelpTopics();
}

TEST_F(HelpTopicsTest, AStoredNumberBeyond32BitsReadsAsZero) {
  Settings().WriteString(kHelpSettingsKey, "LastUpdate", "4294967296");
  // Set to something other than 0 first, so that the 0 expected below must come from the reading.
  LastUpdate() = 5;
  ReadLastUpdate();
  EXPECT_EQ(LastUpdate(), 0);
}

TEST_F(HelpTopicsTest, ANumberThatCannotBeStoredIsReported) {
  dir.Write("plain", "a file, not a folder");
  // The path leads through an ordinary file, so the settings file cannot be created there and the
  // write has to fail.
  SetSettingsFile(dir / "plain" / "settings.ini");
  WriteLastUpdate();
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, "Access denied to registry key:\n\\Software\\Halvik\\Morvis\\MORVISDirect");
  EXPECT_EQ(services.messages[0].caption, "MORVIS solver");
}

}  // namespace
}  // namespace morvis
