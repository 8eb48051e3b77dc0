#include "ui/help/inet_browse.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "kernel/command/registry/formal_command.h"
#include "kernel/services/user_services.h"
#include "platform/format_text.h"
#include "ui/help/command_topics.h"
#include "ui/help/help_settings.h"
#include "ui/help/help_texts.h"
#include "ui/help/help_topics.h"
#include "ui/help/http_get.h"
#include "ui/help/topic_tree.h"
#include "ui/help/web_search.h"
#include "ui/resources/main_form_texts.h"

namespace morvis {
namespace {

constexpr int kKindRole = Qt::UserRole;
constexpr int kIdRole = Qt::UserRole + 1;
constexpr int kAddressRole = Qt::UserRole + 2;

QString ToQString(const std::string& text) { return QString::fromStdString(text); }
QString ToQString(const char* text) { return QString::fromUtf8(text); }

// Depth first below `node`, the node itself first; the search stops at a match.
QTreeWidgetItem* FindTopicNode(QTreeWidgetItem* node, std::int32_t number) {
  if (node->data(0, kIdRole).toInt() == number) return node;
  for (int i = 0; i < node->childCount(); ++i)
    if (QTreeWidgetItem* found = FindTopicNode(node->child(i), number)) return found;
  return nullptr;
}

QPointer<TInetBrowse>& HelpWindowPointer() {
  static QPointer<TInetBrowse> window;
  return window;
}

}  // namespace

TInetBrowse::TInetBrowse(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("InetBrowse");
  setWindowTitle(ToQString(texts::kHelpWindowTitle));
  setGeometry(153, 79, 670, 480);

  auto* left = new QWidget();
  left->setObjectName("LeftPanel");
  tree_ = new QTreeWidget();
  tree_->setObjectName("TreeView1");
  tree_->setHeaderHidden(true);
  tree_->setIndentation(27);
  tree_->setIconSize(QSize(24, 24));
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);

  auto* search_panel = new QWidget();
  search_panel->setObjectName("SearchPanel");
  search_panel->setFixedHeight(45);
  auto* search_label = new QLabel(ToQString(texts::kHelpSearchLabel));
  update_button_ = new QToolButton();
  update_button_->setObjectName("SpeedButton1");
  update_button_->setText(ToQString(texts::kHelpUpdateButton));
  update_button_->setAutoRaise(true);
  update_button_->setFixedSize(61, 17);
  search_ = new QLineEdit(ToQString(texts::kHelpSearchDefault));
  search_->setObjectName("SearchEdit");
  search_->setToolTip(ToQString(texts::kHelpSearchHint));
  search_->installEventFilter(this);
  auto* top_row = new QHBoxLayout();
  top_row->setContentsMargins(0, 0, 0, 0);
  top_row->addWidget(search_label);
  top_row->addStretch();
  top_row->addWidget(update_button_);
  auto* search_layout = new QVBoxLayout(search_panel);
  search_layout->setContentsMargins(2, 2, 2, 2);
  search_layout->setSpacing(2);
  search_layout->addLayout(top_row);
  search_layout->addWidget(search_);

  auto* left_split = new QSplitter(Qt::Vertical);
  left_split->setHandleWidth(4);
  left_split->addWidget(tree_);
  left_split->addWidget(search_panel);
  left_split->setStretchFactor(0, 1);
  left_split->setStretchFactor(1, 0);
  auto* left_layout = new QVBoxLayout(left);
  left_layout->setContentsMargins(0, 0, 0, 0);
  left_layout->addWidget(left_split);

  viewer_ = new QTextBrowser();
  viewer_->setObjectName("WebBrowser1");
  viewer_->setOpenLinks(false);
  connect(viewer_, &QTextBrowser::anchorClicked, this,
          [this](const QUrl& url) { Navigate(url.toString(QUrl::FullyEncoded).toStdString()); });

  auto* split = new QSplitter(Qt::Horizontal);
  split->setHandleWidth(5);
  split->addWidget(left);
  split->addWidget(viewer_);
  split->setStretchFactor(1, 1);
  split->setSizes({185, 670 - 185 - 5});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(split);

  connect(tree_, &QTreeWidget::itemClicked, this, [this] { OpenSelectedTopic(); });
  connect(update_button_, &QToolButton::clicked, this, [this] { UpdateTopics(); });

  open_in_browser = [](const std::string& address) { return QDesktopServices::openUrl(QUrl(ToQString(address))); };
  fetch_answer = [](const std::string& address) {
    const HelpSettings settings = ReadHelpSettings();
    return HttpGetText(address, HttpLimits{settings.timeout_ms, settings.max_bytes});
  };
  // The tree is made when the window is first shown (ShowHelpTopic), not at
  // start-up: a long topic list never holds up the main window.
}

TInetBrowse::NodeKind TInetBrowse::KindOf(const QTreeWidgetItem* node) {
  return static_cast<NodeKind>(node->data(0, kKindRole).toInt());
}

QTreeWidgetItem* TInetBrowse::MakeTopicNode(const tMVHint& topic, const QIcon& icon) {
  auto* node = new QTreeWidgetItem();
  node->setText(0, ToQString(topic.Title));
  node->setData(0, kKindRole, static_cast<int>(NodeKind::kTopic));
  node->setData(0, kIdRole, topic.Id);
  node->setData(0, kAddressRole, ToQString(topic.Link));
  node->setIcon(0, icon);
  return node;
}

void TInetBrowse::BuildTopicTree() {
  tree_->clear();
  const std::vector<tMVHint>& topics = HelpTopics().Items();
  // The list keeps the bounds (its cache and updates are checked); one that
  // did not would only be left out, never stall the window.
  const HelpTopicTree layout =
      HelpTopicCountBreach(topics.size()).empty() ? BuildHelpTopicTree(topics) : HelpTopicTree{};
  if (layout.levels <= static_cast<size_t>(kMaxHelpTopicLevels)) {
    const QIcon root_icon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon topic_icon = style()->standardIcon(QStyle::SP_FileIcon);
    // Made top down away from the view, then handed to it a root at a time,
    // so that each item costs the same: one added below an item already in
    // the view, or a subtree joined below another item, costs work in
    // proportion to the tree around it.
    std::vector<QTreeWidgetItem*> items(layout.nodes.size(), nullptr);
    for (const size_t root : layout.roots) {
      items[root] = MakeTopicNode(topics[layout.nodes[root].topic], root_icon);
      std::vector<size_t> pending = {root};
      while (!pending.empty()) {
        const size_t node = pending.back();
        pending.pop_back();
        for (const size_t child : layout.nodes[node].children) {
          items[child] = MakeTopicNode(topics[layout.nodes[child].topic], topic_icon);
          items[node]->addChild(items[child]);
          pending.push_back(child);
        }
      }
      tree_->addTopLevelItem(items[root]);
    }
  }
  AddCommandNodes();
}

// The command language as its own root after the topics' roots: it is made
// from the registry, never cached, and never searched by help numbers.
void TInetBrowse::AddCommandNodes() {
  auto* root = new QTreeWidgetItem();
  root->setText(0, ToQString(texts::kHelpCommandsRoot));
  root->setData(0, kKindRole, static_cast<int>(NodeKind::kCommands));
  root->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
  std::vector<std::string> names = DeclaredCommandNames();
  std::stable_sort(names.begin(), names.end());
  const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
  for (const std::string& name : names) {
    auto* node = new QTreeWidgetItem(root);
    node->setText(0, ToQString(name));
    node->setData(0, kKindRole, static_cast<int>(NodeKind::kCommand));
    node->setData(0, kAddressRole, ToQString(CommandPageAddress(name)));
    node->setIcon(0, icon);
  }
  tree_->addTopLevelItem(root);
}

bool TInetBrowse::SelectTopic(std::int32_t number) {
  QTreeWidgetItem* first = tree_->topLevelItemCount() > 0 ? tree_->topLevelItem(0) : nullptr;
  QTreeWidgetItem* found =
      first != nullptr && KindOf(first) == NodeKind::kTopic ? FindTopicNode(first, number) : nullptr;
  if (found == nullptr) {
    Services().MessageBox(texts::kHelpTopicNotFound, texts::kApplicationTitle, MessageButtons::Ok,
                          MessageKind::Information);
    return false;
  }
  for (QTreeWidgetItem* parent = found->parent(); parent != nullptr; parent = parent->parent())
    parent->setExpanded(true);
  tree_->setCurrentItem(found);
  tree_->scrollToItem(found);
  return true;
}

void TInetBrowse::OpenSelectedTopic() {
  const QTreeWidgetItem* node = tree_->currentItem();
  if (node == nullptr) return;
  if (KindOf(node) == NodeKind::kCommands) {
    ShowPage(CommandIndexPage());
    return;
  }
  Navigate(node->data(0, kAddressRole).toString().toStdString());
}

void TInetBrowse::Navigate(const std::string& address) {
  const std::string command = CommandOfPageAddress(address);
  if (!command.empty()) {
    if (const tFormalCommand* declared = FormalCommands().FindCommand(command)) ShowPage(CommandPage(*declared));
    return;
  }
  if (!IsWebAddress(address)) {
    ShowPage("<p>" + HtmlEscaped(texts::kHelpNotOpened) + "</p><p>" + HtmlEscaped(address) + "</p>");
    return;
  }
  if (open_in_browser && open_in_browser(address)) {
    ShowPage("<p>" + HtmlEscaped(texts::kHelpOpenedInBrowser) + "</p><p>" + HtmlEscaped(address) + "</p>");
    return;
  }
  // No browser could be started (none installed, none the desktop knows):
  // the address stays here, selected, for the user to copy.
  ShowPage("<p>" + HtmlEscaped(texts::kHelpNoBrowser) + "</p><p>" + HtmlEscaped(address) + "</p>");
  viewer_->moveCursor(QTextCursor::Start);
  viewer_->find(ToQString(address));
  viewer_->setFocus();  // Ctrl+C copies it at once
}

void TInetBrowse::ShowPage(const std::string& html) { viewer_->setHtml(ToQString(html)); }

void TInetBrowse::RunSearch() {
  const HelpSettings settings = ReadHelpSettings();
  Navigate(WebSearchAddress(settings.search_address, search_->text().toStdString(), settings.site_filter));
}

void TInetBrowse::UpdateTopics() {
  update_button_->setEnabled(false);
  std::string reason;
  const TopicUpdateOutcome outcome =
      UpdateHelpTopics(HelpTopics(), LastUpdate(), ReadHelpSettings().update_address, fetch_answer, reason);
  update_button_->setEnabled(true);
  if (outcome == TopicUpdateOutcome::kBadAnswer) {
    // Nothing changed: the cache and the tree stay as they are.
    Services().MessageBox(std::string(texts::kHelpUpdateBad) + "\n" + reason, texts::kApplicationTitle,
                          MessageButtons::Ok, MessageKind::Error);
    return;
  }
  // The update number is stored with the cache that holds its topics, never
  // without it: an update that is not in the cache is asked for again. A
  // refused cache is replaced only by topics from the server.
  if (outcome == TopicUpdateOutcome::kApplied || !HelpCacheRefused())
    if (SaveHelpTopics() && outcome == TopicUpdateOutcome::kApplied) WriteLastUpdate();
  BuildTopicTree();
  if (outcome == TopicUpdateOutcome::kApplied)
    ShowPage("<p>" + HtmlEscaped(FormatText(texts::kHelpUpdated, {std::to_string(LastUpdate())})) + "</p>");
  else
    ShowPage("<p>" + HtmlEscaped(texts::kHelpUpdateFailed) + "</p><p>" + HtmlEscaped(reason) + "</p>");
}

bool TInetBrowse::eventFilter(QObject* watched, QEvent* event) {
  if (watched == search_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (key->modifiers() & Qt::ControlModifier) return true;  // Ctrl+Enter is swallowed
      RunSearch();
    }
  }
  return QWidget::eventFilter(watched, event);
}

void SetHelpWindow(TInetBrowse* window) { HelpWindowPointer() = window; }

TInetBrowse* HelpWindow() { return HelpWindowPointer().data(); }

void ShowHelpTopic(int number) {
  TInetBrowse* window = HelpWindow();
  if (window == nullptr) return;
  window->show();
  window->raise();
  window->activateWindow();
  window->BuildTopicTree();
  window->SelectTopic(number);
}

}  // namespace morvis
