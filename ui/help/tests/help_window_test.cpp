// The help window offscreen: the topic tree, selecting topics, opening pages
// (web pages only in the web browser, only http and https), the web search
// keys, and the button "Обновить" against a local HTTP server.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>

#include "app/register_all_commands.h"
#include "kernel/testing/recording_services.h"
#include "platform/app_dir.h"
#include "platform/cp1251.h"
#include "platform/settings_store.h"
#include "platform/testing/temp_dir.h"
#include "ui/help/help_settings.h"
#include "ui/help/help_texts.h"
#include "ui/help/help_topics.h"
#include "ui/help/inet_browse.h"
#include "ui/help/tests/local_http_server.h"
#include "ui/help/tests/thread_seconds.h"
#include "ui/help/topic_tree.h"
#include "ui/testing/gui_test_app.h"

namespace morvis {
namespace {

using Kind = TInetBrowse::NodeKind;

// "caption(child, child(...))" of a node, children in tree order.
std::string Shape(const QTreeWidgetItem* node) {
  // A node without children is just its caption, which ends the recursion. A root holding A, with
  // B below it, and C gives "root(A(B), C)", so one string checks captions, order and nesting
  // together.
  std::string text = node->text(0).toStdString();
  if (node->childCount() == 0) return text;
  text += "(";
  for (int i = 0; i < node->childCount(); ++i) text += (i ? ", " : "") + Shape(node->child(i));
  return text + ")";
}

// Each test runs on its own folder and settings, with messages recorded instead of shown and
// browser addresses collected in `opened`. The topic list is shared by the whole program, so a
// test sets its settings first, then calls Window(), which loads the topics and builds the tree
// from them.
class HelpWindowTest : public ::testing::Test {
 protected:
  HelpWindowTest() {
    morvis::testing::GuiApplication();
    SetAppDirOverride(dir.path());
    SetSettingsFile(dir / "settings.ini");
    // Fixes the addresses of the built-in topics, so that tests can name the exact page a click
    // must open.
    Settings().WriteString(kHelpSettingsKey, "SiteAddress", "http://site.test/");
    // The commands' root and the command pages are made from the registry, which must be filled
    // before a tree is built.
    RegisterAllCommands();
  }
  ~HelpWindowTest() override {
    ClearHelpTopics();
    LastUpdate() = 0;
    SetAppDirOverride({});
    SetSettingsFile({});
  }

  // The window over the topics of `cache` (none: the built-in ones).
  std::unique_ptr<TInetBrowse> Window(const char* cache = nullptr) {
    // The file has to be there before StartHelpTopics reads it. Passing nullptr writes nothing and
    // leads to the built-in topics; passing "" writes an empty cache and leads to none.
    if (cache != nullptr) dir.Write("MVContent.txt", Utf8ToCp1251(cache));
    StartHelpTopics();
    auto window = std::make_unique<TInetBrowse>();
    // Replaces the system's browser, so no test starts a real one. Returning true tells the window
    // that the address was handed over. The lambda uses the fixture, which outlives the window
    // held by the test body.
    window->open_in_browser = [this](const std::string& address) {
      opened.push_back(address);
      return true;
    };
    window->BuildTopicTree();  // as the first ShowHelpTopic does
    return window;
  }
  std::vector<std::string> TopicRoots(const TInetBrowse& window) const {
    std::vector<std::string> roots;
    // The commands' root is passed over, so the expected shapes do not depend on which commands
    // are registered.
    for (int i = 0; i < window.Tree()->topLevelItemCount(); ++i)
      if (TInetBrowse::KindOf(window.Tree()->topLevelItem(i)) == Kind::kTopic)
        roots.push_back(Shape(window.Tree()->topLevelItem(i)));
    return roots;
  }
  std::string Viewer(const TInetBrowse& window) const { return window.Viewer()->toPlainText().toStdString(); }

  morvis::testing::TempDir dir;
  morvis::testing::ScopedRecordingServices services;
  std::vector<std::string> opened;
};

TEST_F(HelpWindowTest, BuiltInTopicsMakeOneRootWithItsPagesInAlphabeticalOrderThenTheCommands) {
  auto window = Window();
  EXPECT_EQ(window->windowTitle(), "MORVIS Direct");
  EXPECT_EQ(window->size(), QSize(670, 480));
  EXPECT_EQ(TopicRoots(*window), (std::vector<std::string>{"Сервер МОРВИС(Документация, Новости, Описания, "
                                                           "Примеры, Связь, Скачать)"}));
  QTreeWidget* tree = window->Tree();
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  const QTreeWidgetItem* commands = tree->topLevelItem(1);
  EXPECT_EQ(TInetBrowse::KindOf(commands), Kind::kCommands);
  EXPECT_GT(commands->childCount(), 50);
  EXPECT_EQ(window->SearchEdit()->text(), "MORVIS");
  EXPECT_EQ(window->UpdateButton()->text(), "Обновить");
}

TEST_F(HelpWindowTest, TheTreeFollowsParentsShowsANumberOnceAndHidesOrphans) {
  auto window = Window(
      "0;-1;Сервер;http://a/;0\r\n"
      "1;0;Новости;http://a/1;0\r\n"
      "2;0;Б;http://a/2;0\r\n"
      "21;2;Вложенная;http://a/21;0\r\n"
      "2;0;А дубль;http://a/2b;0\r\n"    // a number already shown: not shown again
      "30;77;Сирота;http://a/30;0\r\n"  // its parent is nowhere
      "0;-1;Второй корень;http://b/;0\r\n");
  // Siblings and roots are sorted by caption, so the second root comes first, yet the pages with
  // parent 0 hang below "Сервер", the first root in the file. Of the two topics numbered 2 the
  // earlier one is shown; "А дубль" would have sorted ahead of "Б". Showing a number once does not
  // apply to roots: both topics numbered 0 appear.
  EXPECT_EQ(TopicRoots(*window),
            (std::vector<std::string>{"Второй корень", "Сервер(Б(Вложенная), Новости)"}));
}

TEST_F(HelpWindowTest, SelectingATopicOpensItsParentsAndAMissingOneIsReported) {
  auto window = Window("0;-1;Сервер;http://a/;0\r\n2;0;Раздел;http://a/2;0\r\n21;2;Страница;http://a/21;0\r\n");
  EXPECT_TRUE(window->SelectTopic(21));
  const QTreeWidgetItem* current = window->Tree()->currentItem();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->text(0), "Страница");
  // A selected node inside a closed parent would be out of sight, so selecting has to open the way
  // down to it.
  EXPECT_TRUE(current->parent()->isExpanded());
  EXPECT_TRUE(services.messages.empty());
  EXPECT_TRUE(opened.empty());  // selecting does not open the page

  EXPECT_FALSE(window->SelectTopic(5));
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, texts::kHelpTopicNotFound);
}

TEST_F(HelpWindowTest, AnEmptyCacheAnswersEveryRequestWithTheMessage) {
  auto window = Window("");
  // Even topic 0, the number the menu item asks for, is missing here: the tree holds just the
  // commands' root.
  EXPECT_TRUE(TopicRoots(*window).empty());
  EXPECT_FALSE(window->SelectTopic(0));
  EXPECT_EQ(services.MessageTexts(), (std::vector<std::string>{texts::kHelpTopicNotFound}));
}

TEST_F(HelpWindowTest, OnlyWebAddressesGoToTheBrowserAndCommandPagesShowInTheWindow) {
  auto window = Window();
  struct Case {
    const char* address;
    bool opens;
  };
  const Case cases[] = {{"http://site.test/news/", true},  {"HTTPS://site.test/x?y=1", true},
                        {"file:///etc/passwd", false},     {"javascript:alert(1)", false},
                        {"/usr/bin/xterm", false},         {"ftp://site.test/", false},
                        {"http://", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    // Cleared for each case, so an address recorded earlier cannot stand in for this one.
    opened.clear();
    window->Navigate(c.address);
    EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.address} : std::vector<std::string>{});
    // The viewer has to tell the user the outcome either way, since the window itself never shows
    // the web page.
    EXPECT_NE(Viewer(*window).find(c.opens ? texts::kHelpOpenedInBrowser : texts::kHelpNotOpened), std::string::npos);
  }
  opened.clear();
  // A command page has an address of its own kind, which Navigate answers in the viewer without
  // the browser.
  window->Navigate("command:SYNTAX");
  EXPECT_TRUE(opened.empty());
  EXPECT_NE(Viewer(*window).find("SYNTAX, NAME"), std::string::npos);

  // A click on a topic opens its page.
  window->SelectTopic(3);
  window->OpenSelectedTopic();
  EXPECT_EQ(opened, (std::vector<std::string>{"http://site.test/downloads/"}));
}

// Where no browser can be started the page says so, never that it opened,
// and leaves the address selected for the user to copy.
TEST_F(HelpWindowTest, WithoutABrowserThePageSaysSoAndHoldsTheAddressToCopy) {
  auto window = Window();
  // Takes the place of the recorder set by Window(): it still notes the address, but reports that
  // nothing could be started.
  window->open_in_browser = [this](const std::string& address) {
    opened.push_back(address);
    return false;  // "Unable to detect a web browser to launch"
  };
  window->SelectTopic(4);
  window->OpenSelectedTopic();
  ASSERT_EQ(opened.size(), 1u);
  const std::string page = Viewer(*window);
  EXPECT_EQ(page.find(texts::kHelpOpenedInBrowser), std::string::npos) << page;
  EXPECT_NE(page.find(texts::kHelpNoBrowser), std::string::npos) << page;
  EXPECT_NE(page.find(opened[0]), std::string::npos) << page;
  // The address is already selected in the viewer's text cursor, so copying takes no further step
  // from the user.
  EXPECT_EQ(window->Viewer()->textCursor().selectedText().toStdString(), opened[0]);
}

TEST_F(HelpWindowTest, EnterSearchesTheSiteAndCtrlEnterDoesNothing) {
  Settings().WriteString(kHelpSettingsKey, "SearchAddress", "https://search.test/?q=%s&hl=ru");
  Settings().WriteString(kHelpSettingsKey, "SiteFilter", "site.test");
  auto window = Window();
  window->SearchEdit()->setText("пьезо ab");
  // Pressed before the plain Enter, so that the empty list proves it does nothing; the exact
  // comparison below then allows one search and no more.
  QTest::keyClick(window->SearchEdit(), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_TRUE(opened.empty());
  QTest::keyClick(window->SearchEdit(), Qt::Key_Return);
  // The query is the typed text, a space and "site:" with the filter, percent-encoded as UTF-8:
  // "п" becomes %D0%BF, the space %20 and the colon %3A. It takes the place of %s, and what
  // follows it in the setting, "&hl=ru", stays as it was.
  EXPECT_EQ(opened, (std::vector<std::string>{
                        "https://search.test/?q=%D0%BF%D1%8C%D0%B5%D0%B7%D0%BE%20ab%20site%3Asite.test&hl=ru"}));
}

// The button "Обновить" against a help server on this machine.
class HelpUpdateTest : public HelpWindowTest {
 protected:
  // The base fixture has already switched to the test's settings file, and the server member
  // exists before this body runs, so its address can be stored here. The low limits let the
  // oversized and the unanswered request be cut off quickly.
  HelpUpdateTest() {
    Settings().WriteString(kHelpSettingsKey, "UpdateAddress", server.Origin() + "/win-cgi/MVServer.exe");
    Settings().WriteInteger(kHelpSettingsKey, "UpdateTimeout", 1500);
    Settings().WriteInteger(kHelpSettingsKey, "UpdateMaxBytes", 2000);
  }
  morvis::testing::LocalHttpServer server;
};

TEST_F(HelpUpdateTest, TopicsAreAddedChangedAndDeletedAndKeptWithTheirNumber) {
  auto window = Window();
  // One answer with all three kinds of change: a new topic below 4, a new title and link for 1,
  // and the removal of 3.
  server.SetAnswer({200, R"(<UPDATE><UPDATENUMBER>12</UPDATENUMBER><DATA>
      <ADD><THEME>70</THEME><UPTHEME>4</UPTHEME><TITLE>Справочник команд</TITLE><LINK>http://site.test/cmd</LINK></ADD>
      <MODIFY><THEME>1</THEME><UPTHEME>0</UPTHEME><TITLE>Лента новостей</TITLE><LINK>http://site.test/feed</LINK></MODIFY>
      <DELETE><THEME>3</THEME></DELETE></DATA></UPDATE>)"});
  // The checks follow without any waiting, so the whole update, from request to rebuilt tree, has
  // to be finished when the click returns.
  QTest::mouseClick(window->UpdateButton(), Qt::LeftButton);

  EXPECT_EQ(server.Targets(), (std::vector<std::string>{"/win-cgi/MVServer.exe?getupdates=0"}));
  // The tree is sorted anew: "Лента новостей" now stands where its new title belongs, and the
  // added topic is nested below its parent.
  EXPECT_EQ(TopicRoots(*window), (std::vector<std::string>{"Сервер МОРВИС(Документация(Справочник команд), "
                                                           "Лента новостей, Описания, Примеры, Связь)"}));
  // Memory, settings and cache move to update 12 together, without waiting for EndHelpTopics, so a
  // program that stops early does not lose the update.
  EXPECT_EQ(LastUpdate(), 12);
  EXPECT_EQ(Settings().ReadInteger(kHelpSettingsKey, "LastUpdate", 0), 12);
  const std::string cache = Cp1251ToUtf8(dir.Read("MVContent.txt"));
  EXPECT_NE(cache.find("1;0;Лента новостей;http://site.test/feed;0\r\n"), std::string::npos);
  EXPECT_NE(cache.find("70;4;Справочник команд;http://site.test/cmd;0\r\n"), std::string::npos);
  EXPECT_EQ(cache.find("3;0;"), std::string::npos);
  EXPECT_TRUE(services.messages.empty());
  EXPECT_TRUE(window->UpdateButton()->isEnabled());

  // The next press asks for what came after update 12.
  server.SetAnswer({200, "<U><UPDATENUMBER>13</UPDATENUMBER></U>"});
  window->UpdateTopics();
  EXPECT_EQ(server.Targets().back(), "/win-cgi/MVServer.exe?getupdates=12");
}

TEST_F(HelpUpdateTest, ABadOversizedFailedOrLateAnswerChangesNothing) {
  // Longer than the limit of 2000 bytes. The oversized answer is otherwise well formed, so its
  // size alone is the reason to refuse it.
  const std::string padding(3000, ' ');
  struct Case {
    const char* what;
    morvis::testing::HttpAnswer answer;
    bool reported;  // a bad answer gets a message box; no answer only a line in the window
  };
  // The second, third and fourth answers would delete topic 1 or move the number to 9 if any of
  // their content were used, so a partly applied answer shows up in the checks below.
  const Case cases[] = {
      {"not XML", {200, "<html>Service unavailable"}, true},
      {"no number", {200, "<R><DATA><DELETE><THEME>1</THEME></DELETE></DATA></R>"}, true},
      {"oversized", {200, "<R><UPDATENUMBER>9</UPDATENUMBER><DATA><DELETE><THEME>1</THEME></DELETE></DATA>" +
                              padding + "</R>"}, false},
      {"server error", {500, "<R><UPDATENUMBER>9</UPDATENUMBER></R>"}, false},
      {"never answered", {200, "", true}, false},
  };
  auto window = Window();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("MVContent.txt", "0;-1;Root;http://a/;0\r\n1;0;Child;http://a/1;0\r\n");
    // 8 differs both from 0, the number of a fresh start, and from the 9 in the answers, so a
    // reset and a wrongly taken update are both noticed.
    Settings().WriteInteger(kHelpSettingsKey, "LastUpdate", 8);
    services.messages.clear();
    // Reads the cache and the number just written, so each case starts from the same state
    // although the window is shared.
    StartHelpTopics();
    const std::vector<tMVHint> before = HelpTopics().Items();
    server.SetAnswer(c.answer);
    window->UpdateTopics();
    EXPECT_EQ(HelpTopics().Items(), before);
    EXPECT_EQ(LastUpdate(), 8);
    EXPECT_EQ(Settings().ReadInteger(kHelpSettingsKey, "LastUpdate", 0), 8);
    EXPECT_EQ(dir.Read("MVContent.txt"), "0;-1;Root;http://a/;0\r\n1;0;Child;http://a/1;0\r\n");
    EXPECT_EQ(services.messages.size(), c.reported ? 1u : 0u);
    if (!c.reported) {
      // Without an answer there is no message box; the viewer is then the one place where the user
      // learns of the failure.
      EXPECT_NE(Viewer(*window).find(texts::kHelpUpdateFailed), std::string::npos);
    }
    EndHelpTopics();
  }
}

// An update answer adding `count` topics below topic 6, in chains of `chain`.
std::string ChainAnswer(int count, int chain) {
  std::string answer = "<UPDATE><UPDATENUMBER>20</UPDATENUMBER><DATA>";
  for (int i = 0; i < count; ++i) {
    // Numbers start at 100, clear of topics 0 and 6 in the cache, so the answer only adds. With
    // `chain` 2 the parents of 100, 101, 102 are 6, 100, 6.
    const int id = 100 + i;
    answer += "<ADD><THEME>" + std::to_string(id) + "</THEME><UPTHEME>" + std::to_string(i % chain == 0 ? 6 : id - 1) +
              "</UPTHEME><TITLE>Тема " + std::to_string(id) + "</TITLE><LINK>http://site.test/" + std::to_string(id) +
              "</LINK></ADD>\n";
  }
  return answer + "</DATA></UPDATE>";
}

TEST_F(HelpUpdateTest, AnAnswerPastTheTopicBoundsIsRefusedAndTheOldCacheKept) {
  // Raised far above the 2000 of the fixture, so that the 3.7 MB answer gets past the size limit
  // and is refused for its topics.
  Settings().WriteInteger(kHelpSettingsKey, "UpdateMaxBytes", 8 << 20);
  struct Case {
    const char* what;
    std::string answer;
    const char* reason;
  };
  // The bounds apply to the list as it would be after the update. 40000 added to the two in the
  // cache make 40002. Topic 6 is on level 2, so a chain of 31 below it reaches level 33, one past
  // the 32 allowed, although the answer alone would fit.
  const Case cases[] = {
      {"40 000 nested (3.7 MB)", ChainAnswer(40000, 40000), "40002 тем"},
      {"nested one level too deep", ChainAnswer(kMaxHelpTopicLevels - 1, kMaxHelpTopicLevels), "темы вложены на 33"},
  };
  const char* const cache = "0;-1;Root;http://a/;0\r\n6;0;Child;http://a/6;0\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings().WriteInteger(kHelpSettingsKey, "LastUpdate", 8);
    auto window = Window(cache);
    // Kept from before the update, so that a tree rebuilt from a half-applied answer would differ.
    const std::vector<std::string> tree = TopicRoots(*window);
    services.messages.clear();
    server.SetAnswer({200, c.answer});
    window->UpdateTopics();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].text.find(texts::kHelpUpdateBad), std::string::npos);
    EXPECT_NE(services.messages[0].text.find(c.reason), std::string::npos) << services.messages[0].text;
    // The two cached topics are still the whole list: the answer is refused as a whole, not cut
    // down to what would fit.
    EXPECT_EQ(HelpTopics().Count(), 2u);
    EXPECT_EQ(TopicRoots(*window), tree);
    EXPECT_EQ(LastUpdate(), 8);
    EXPECT_EQ(Settings().ReadInteger(kHelpSettingsKey, "LastUpdate", 0), 8);
    EXPECT_EQ(Cp1251ToUtf8(dir.Read("MVContent.txt")), cache);
    // The normal end may write the cache again; the check after it shows that nothing of the
    // refused answer was waiting in memory to be saved.
    EndHelpTopics();
    EXPECT_EQ(Cp1251ToUtf8(dir.Read("MVContent.txt")), cache);
  }
}

TEST_F(HelpUpdateTest, ARefusedCacheIsReplacedOnlyByTopicsFromTheServer) {
  std::string deep = "0;-1;Root;http://a/;0\r\n";
  // With the root this makes 33 levels, one more than allowed, so StartHelpTopics refuses the
  // cache.
  for (int i = 1; i <= kMaxHelpTopicLevels; ++i)
    deep += std::to_string(i) + ";" + std::to_string(i - 1) + ";T" + std::to_string(i) + ";http://a/;0\r\n";
  Settings().WriteInteger(kHelpSettingsKey, "LastUpdate", 30);
  auto window = Window(deep.c_str());
  // The window shows the built-in topics in place of the refused ones.
  EXPECT_EQ(TopicRoots(*window), (std::vector<std::string>{"Сервер МОРВИС(Документация, Новости, Описания, "
                                                           "Примеры, Связь, Скачать)"}));
  // No answer: the refused cache stays for the user to see.
  server.SetAnswer({500, ""});
  window->UpdateTopics();
  // Saving after a failed request would have put the built-in topics over the user's file.
  EXPECT_EQ(dir.Read("MVContent.txt"), deep);
  // The server's topics replace it, asked for from the start.
  server.SetAnswer({200,
                    "<U><UPDATENUMBER>31</UPDATENUMBER><DATA><ADD><THEME>7</THEME><UPTHEME>0</UPTHEME>"
                    "<TITLE>Новое</TITLE><LINK>http://site.test/7</LINK></ADD></DATA></U>"});
  window->UpdateTopics();
  // The settings still hold 30, but the list in memory is the built-in one, so the server is asked
  // for everything from 0.
  EXPECT_EQ(server.Targets().back(), "/win-cgi/MVServer.exe?getupdates=0");
  EXPECT_NE(Cp1251ToUtf8(dir.Read("MVContent.txt")).find("7;0;Новое;http://site.test/7;0\r\n"), std::string::npos);
  EXPECT_EQ(Settings().ReadInteger(kHelpSettingsKey, "LastUpdate", 0), 31);
  // With the server's topics in the cache the refusal is over, and topics, file and stored number
  // agree again.
  EXPECT_FALSE(HelpCacheRefused());
}

// Start-up with a cache (reading and checking it) and the first showing of
// the help window (building the tree) cost in proportion to the cache: eight
// times the topics costs about eight times as much, where a cost growing
// with the square would be 64 times. Each size is timed a few times and the
// fastest kept, so that a busy machine cannot make the small one look cheap.
TEST_F(HelpWindowTest, StartUpAndTheTreeGrowInProportionToTheCache) {
  auto cache = [](int count) {
    // A root, then chains 31 deep (the most the help shows), captions out of order.
    std::string text = "0;-1;Root;http://a/;0\r\n";
    // 7919 is prime and divides neither size used, so i * 7919 % count gives each topic a
    // different caption number in scattered order, and the sorting has real work to do. The
    // product stays below 80 million, well within an int.
    for (int i = 1; i < count; ++i)
      text += std::to_string(i) + ";" + std::to_string((i - 1) % 31 == 0 ? 0 : i - 1) + ";Тема " +
              std::to_string(i * 7919 % count) + ";http://a/" + std::to_string(i) + ";0\r\n";
    return Utf8ToCp1251(text);
  };
  // One window serves all runs, so the cost of making it is not measured; each BuildTopicTree
  // replaces the tree of the run before.
  TInetBrowse window;
  auto fastest = [&](int count) {
    dir.Write("MVContent.txt", cache(count));
    double best = 1e30;
    for (int run = 0; run < 3; ++run) {
      // Taken after the cache file is written, so making the test data is not part of the measured
      // time.
      const double start = morvis::testing::ThreadSeconds();
      StartHelpTopics();
      window.BuildTopicTree();
      best = std::min(best, morvis::testing::ThreadSeconds() - start);
      // Shows that the cache was accepted. A refused one would leave the seven built-in topics,
      // and the run would look cheap. The check stands after the time is taken.
      EXPECT_EQ(static_cast<int>(HelpTopics().Count()), count);
      // Empties the list, so the next run loads the cache from the file again.
      EndHelpTopics();
    }
    return best;
  };
  const double small = fastest(static_cast<int>(kMaxHelpTopics) / 8);
  const double large = fastest(static_cast<int>(kMaxHelpTopics));
  // 24 lies between the 8 of proportional cost and the 64 of quadratic cost: three times the
  // expected ratio is left for noise, and a quadratic step still fails.
  EXPECT_LT(large, 24 * small) << "1250 topics: " << small << " s, 10000 topics: " << large << " s";
}

}  // namespace
}  // namespace morvis
