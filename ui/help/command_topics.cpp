/*
 * Builds the HTML pages about the command language from the command registry, and turns command
 * names into link addresses and back. CommandIndexPage links each declaration through
 * CommandPageAddress; the help window gives a clicked address to CommandOfPageAddress, looks the
 * name up and shows its CommandPage. Registry text goes through HtmlEscaped before it enters a
 * page.
 */
#include "ui/help/command_topics.h"

#include <QString>
#include <QUrl>
#include <set>

#include "kernel/command/registry/formal_command.h"
#include "ui/help/help_texts.h"

namespace morvis {
namespace {

constexpr std::string_view kCommandScheme = "command:";

}  // namespace

// Double quotes are escaped as well, which the quoted href in CommandIndexPage relies on.
std::string HtmlEscaped(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped().toStdString(); }

std::vector<std::string> DeclaredCommandNames() {
  std::vector<std::string> names;
  std::set<std::string> seen;
  const tFCommandList& commands = FormalCommands();
  for (size_t i = 0; i < commands.Count(); ++i) {
    const std::string& name = commands.GetItem(i).Name;
    // A name declared again keeps its first place; the set only detects repeats, the vector holds
    // the order.
    if (seen.insert(name).second) names.push_back(name);
  }
  return names;
}

std::string CommandIndexPage() {
  std::string page = "<h3>" + HtmlEscaped(texts::kHelpCommandsTitle) + "</h3>\n<p>\n";
  const tFCommandList& commands = FormalCommands();
  for (size_t i = 0; i < commands.Count(); ++i) {
    const tFormalCommand& command = commands.GetItem(i);
    page += "<a href=\"" + HtmlEscaped(CommandPageAddress(command.Name)) + "\">" + HtmlEscaped(command.HelpLine()) + "</a><br>\n";
  }
  return page + "</p>\n";
}

std::string CommandPage(const tFormalCommand& command) {
  std::string page = "<h3>" + HtmlEscaped(command.Name) + "</h3>\n<p><code>" + HtmlEscaped(command.HelpLine()) + "</code></p>\n";
  if (command.Parameters.Count() == 0) return page + "<p>" + HtmlEscaped(texts::kHelpNoParameters) + "</p>\n";
  page += "<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\">\n<tr><th>" + HtmlEscaped(texts::kHelpParameter) +
          "</th><th>" + HtmlEscaped(texts::kHelpDefault) + "</th></tr>\n";
  for (size_t i = 0; i < command.Parameters.Count(); ++i) {
    const tCommandParameter& parameter = command.Parameters.GetItem(i);
    page += "<tr><td>" + HtmlEscaped(parameter.Name) + "</td><td>" + HtmlEscaped(parameter.Default) + "</td></tr>\n";
  }
  return page + "</table>\n";
}

// Names may hold characters an address reserves ("#FORCE"): they travel encoded.
std::string CommandPageAddress(const std::string& name) {
  // "#FORCE" becomes "command:%23FORCE"; left bare, the "#" would start a URL fragment.
  return std::string(kCommandScheme) + QUrl::toPercentEncoding(QString::fromStdString(name)).toStdString();
}

std::string CommandOfPageAddress(const std::string& address) {
  // An address shorter than the scheme simply compares unequal. The bare scheme passes but yields
  // "", which callers cannot tell from a foreign address.
  if (address.compare(0, kCommandScheme.size(), kCommandScheme) != 0) return {};
  return QUrl::fromPercentEncoding(QByteArray::fromStdString(address.substr(kCommandScheme.size()))).toStdString();
}

}  // namespace morvis
