// The help pages of the command language say what HELP says, line for line,
// for every command the program declares.
#include <gtest/gtest.h>

#include <QTextDocument>

#include "app/register_all_commands.h"
#include "kernel/command/execution/command_executor.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/testing/recording_services.h"
#include "ui/help/command_topics.h"
#include "ui/testing/gui_test_app.h"

namespace morvis {
namespace {

// HELP answers in plain text while the pages are HTML, so the page is laid out in a QTextDocument
// and only its text is kept. Blocks and table cells then come out separated by "\n", which the
// tests below rely on.
std::string PlainText(const std::string& html) {
  QTextDocument document;
  document.setHtml(QString::fromStdString(html));
  return document.toPlainText().toStdString();
}

std::vector<std::string> Lines(const std::string& text, const char* separator) {
  std::vector<std::string> lines;
  const std::string sep(separator);
  size_t start = 0;
  // An empty stretch between two separators is kept as an empty line, so a blank line in one text
  // and not in the other makes the comparison fail.
  for (size_t at; (at = text.find(sep, start)) != std::string::npos; start = at + sep.size())
    lines.push_back(text.substr(start, at - start));
  // Text that ends with the separator adds no empty last line: "a\r\nb\r\n" and "a\r\nb" both give
  // {"a", "b"}.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

class CommandTopicsTest : public ::testing::Test {
 protected:
  CommandTopicsTest() {
    morvis::testing::GuiApplication();
    RegisterAllCommands();
  }
  morvis::testing::ScopedRecordingServices services;
};

TEST_F(CommandTopicsTest, TheIndexListsWhatHelpLists) {
  std::string result, message;
  int flags = 0;
  ASSERT_EQ(ExecuteCommandLine(nullptr, "HELP", result, message, flags, 0, 0), 1);
  std::vector<std::string> help = Lines(message, "\r\n");
  // Guards the erase below, which needs a first line, and keeps two nearly empty lists from
  // passing as equal.
  ASSERT_GT(help.size(), 50u);
  help.erase(help.begin());  // "AVAILABLE Commands:"

  std::vector<std::string> page = Lines(PlainText(CommandIndexPage()), "\n");
  ASSERT_FALSE(page.empty());
  page.erase(page.begin());  // the page's title
  EXPECT_EQ(page, help);
}

TEST_F(CommandTopicsTest, ACommandPageGivesItsLineAndEveryParameterWithItsDefault) {
  const tFormalCommand* circle = FormalCommands().FindCommand("CIRCLE");
  ASSERT_NE(circle, nullptr);
  const std::string text = PlainText(CommandPage(*circle));
  EXPECT_NE(text.find(circle->HelpLine()), std::string::npos);
  // One table row per parameter: name, then default.
  for (size_t i = 0; i < circle->Parameters.Count(); ++i) {
    const tCommandParameter& p = circle->Parameters.GetItem(i);
    SCOPED_TRACE(p.Name);
    // The line breaks on both sides make the name and the default match as whole neighbouring
    // cells. A name that is merely part of a longer one, or a default from another row, does not
    // count.
    EXPECT_NE(text.find("\n" + p.Name + "\n" + p.Default + "\n"), std::string::npos) << text;
  }
  const tFormalCommand* help = FormalCommands().FindCommand("HELP");
  ASSERT_NE(help, nullptr);
  EXPECT_NE(PlainText(CommandPage(*help)).find("Без параметров."), std::string::npos);
}

TEST_F(CommandTopicsTest, EveryDeclaredNameTravelsThroughAPageAddress) {
  const std::vector<std::string> names = DeclaredCommandNames();
  // "#" starts the fragment part of a web address, so this name is the one most easily lost in the
  // round trip; the loop proves little unless it is in the list.
  ASSERT_NE(std::find(names.begin(), names.end(), "#FORCE"), names.end());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(CommandOfPageAddress(CommandPageAddress(name)), name);
  }
  // An address that is no command page gives an empty name.
  EXPECT_EQ(CommandOfPageAddress("http://site/"), "");
}

}  // namespace
}  // namespace morvis
