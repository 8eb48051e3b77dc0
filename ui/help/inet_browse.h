#pragma once
// The help window "MORVIS Direct": the tree of help topics and of the
// command language on the left, above the search box and the button
// "Обновить"; a page viewer on the right.
//
// Pages of the command language are made here from the command registry
// and shown in the viewer. A topic's web page opens in the system's web
// browser, and only when its address is http or https; any other address
// is refused in the viewer. The web search goes to the browser the same way.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/help/topic_update.h"

class QIcon;
class QLineEdit;
class QTextBrowser;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace morvis {

class TInetBrowse : public QWidget {
  Q_OBJECT

 public:
  /// What a tree node stands for.
  enum class NodeKind { kTopic, kCommands, kCommand };

  explicit TInetBrowse(QWidget* parent = nullptr);

  /// Rebuilds the tree from HelpTopics() (the tree of topic_tree.h) and the
  /// command registry: the topics' roots, then the commands' root.
  /// Expansion and selection are lost. The window is made without it:
  /// ShowHelpTopic builds it each time it shows the window.
  void BuildTopicTree();
  /// Selects the first node of topic `number` in the first root's subtree
  /// and makes it visible; otherwise shows the "Тема не найдена" message.
  bool SelectTopic(std::int32_t number);
  /// Opens the selected node's page (a click on the tree).
  void OpenSelectedTopic();
  /// Asks the help server for new topics (the button "Обновить"), then saves
  /// the cache and rebuilds the tree.
  void UpdateTopics();
  /// Sends the search box's text to the web search.
  void RunSearch();
  /// Shows a page: a command page in the viewer, an http or https address
  /// in the web browser (when none can be started, the viewer says so and
  /// shows the address selected, to copy); anything else is refused in the
  /// viewer.
  void Navigate(const std::string& address);

  /// Opens an address in the web browser; true when it was handed over.
  /// The system's browser by default; tests record instead.
  std::function<bool(const std::string& address)> open_in_browser;
  /// Fetches an update answer; HTTP with the settings' limits by default.
  AnswerFetcher fetch_answer;

  QTreeWidget* Tree() const { return tree_; }
  QTextBrowser* Viewer() const { return viewer_; }
  QLineEdit* SearchEdit() const { return search_; }
  QToolButton* UpdateButton() const { return update_button_; }
  static NodeKind KindOf(const QTreeWidgetItem* node);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static QTreeWidgetItem* MakeTopicNode(const tMVHint& topic, const QIcon& icon);
  void AddCommandNodes();
  void ShowPage(const std::string& html);

  QTreeWidget* tree_ = nullptr;
  QTextBrowser* viewer_ = nullptr;
  QLineEdit* search_ = nullptr;
  QToolButton* update_button_ = nullptr;
};

/// The help window the program shows help in (not owned); nullptr when none.
void SetHelpWindow(TInetBrowse* window);
TInetBrowse* HelpWindow();

/// The main window's help callback: shows the help window and selects topic
/// `number` (0 for the menu item "Internet  MORVIS").
void ShowHelpTopic(int number);

}  // namespace morvis
