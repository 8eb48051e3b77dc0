/*
 * Finds texts that a laid-out window cannot show in full, and lists the texts that are in sight
 * with their screen rectangles. CutTexts shows the window, lets Qt settle the layout, then passes
 * the visible widgets kind by kind to the Check functions, which append a line to one shared list
 * for what does not fit. ShownTexts gathers widgets through the same Visible helper but clips each
 * rectangle instead of measuring its text. An empty list from CutTexts means that no check found a
 * cut text.
 */
#include "ui/testing/text_fit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTextDocumentFragment>

namespace morvis::testing {
namespace {

// Close, maximise and minimise of a title bar, with its icon and padding.
constexpr int kTitleBarRoom = 110;

// Follows the label's own rule for AutoText, so markup is measured as the words it shows, not as
// its tags.
QString Plain(const QLabel& label) {
  if (label.textFormat() == Qt::RichText || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text())))
    return QTextDocumentFragment::fromHtml(label.text()).toPlainText();
  return label.text();
}

// The text a button shows: "&&" is an ampersand, a single "&" marks the key.
QString WithoutMnemonic(QString text) {
  // The pair is parked as a character no caption is expected to hold; otherwise removing the
  // single marks would take both of its signs too. "A && &B" becomes "A & B".
  text.replace("&&", QString(QChar(0x1)));
  text.remove('&');
  text.replace(QChar(0x1), '&');
  return text;
}

std::string Size(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

std::string Describe(const QWidget& widget, const QString& text, const QSize& need, const QSize& has) {
  const QString name = widget.objectName().isEmpty() ? QString() : " " + widget.objectName();
  return std::string(widget.metaObject()->className()) + name.toStdString() + " \"" + text.toStdString() +
         "\": needs " + Size(need.width(), need.height()) + ", has " + Size(has.width(), has.height());
}

void CheckLabel(const QLabel& label, std::vector<std::string>& cut) {
  const QString text = Plain(label);
  // A label with a picture is not measured as text.
  if (text.trimmed().isEmpty() || !label.pixmap().isNull()) return;
  QRect room = label.contentsRect();
  const int margin = label.margin();
  room.adjust(margin, margin, -margin, -margin);
  const int flags = static_cast<int>(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
  // With word wrap the text breaks at the room's width, so a long text shows up as too much
  // height, and a single word wider than the room as too much width.
  const QRect need = label.fontMetrics().boundingRect(room, flags, text);
  if (need.width() > room.width() || need.height() > room.height())
    cut.push_back(Describe(label, text, need.size(), room.size()));
}

void CheckButton(const QAbstractButton& button, std::vector<std::string>& cut) {
  const QString text = WithoutMnemonic(button.text());
  if (text.isEmpty()) return;
  const QFontMetrics metrics = button.fontMetrics();
  QSize need;
  if (qobject_cast<const QCheckBox*>(&button) != nullptr || qobject_cast<const QRadioButton*>(&button) != nullptr) {
    // The size hint already counts the indicator and its spacing. Only its width is used; the
    // height needed is that of one text line.
    need = QSize(button.sizeHint().width(), metrics.height());
  } else {
    const int frame = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    const int icon = button.icon().isNull() ? 0 : button.iconSize().width() + 4;
    // Text of 60 pixels, an icon of 16 and a frame of 1 need 60 + 20 + 2 + 4 = 86 pixels of width.
    need = QSize(metrics.horizontalAdvance(text) + icon + 2 * frame + 4, metrics.height());
  }
  if (need.width() > button.width() || need.height() > button.height())
    cut.push_back(Describe(button, text, need, button.size()));
}

void CheckGroupBox(const QGroupBox& box, std::vector<std::string>& cut) {
  const QString text = WithoutMnemonic(box.title());
  if (text.trimmed().isEmpty()) return;
  const QSize need(box.fontMetrics().horizontalAdvance(text) + 16, box.fontMetrics().height());
  if (need.width() > box.width()) cut.push_back(Describe(box, text, need, box.size()));
}

void CheckTabs(const QTabBar& bar, std::vector<std::string>& cut) {
  for (int i = 0; i < bar.count(); ++i) {
    const QString text = WithoutMnemonic(bar.tabText(i));
    const QRect tab = bar.tabRect(i);
    const QSize need(bar.fontMetrics().horizontalAdvance(text) + 8, bar.fontMetrics().height());
    // QRect::right() is left + width - 1, so in a bar 200 wide a tab ending at 199 fits and one
    // ending at 200 is cut. Tabs scrolled off the left have a negative left edge.
    if (need.width() > tab.width() || tab.right() >= bar.width() || tab.left() < 0)
      cut.push_back(Describe(bar, text, need, tab.intersected(bar.rect()).size()));
  }
}

void CheckHeader(const QHeaderView& header, std::vector<std::string>& cut) {
  if (header.model() == nullptr) return;
  const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
  for (int i = 0; i < header.count(); ++i) {
    if (header.isSectionHidden(i)) continue;
    const QString text = header.model()->headerData(i, header.orientation(), Qt::DisplayRole).toString();
    if (text.isEmpty()) continue;
    const QSize need = header.fontMetrics().size(0, text) + QSize(2 * margin, 0);
    const int has = header.sectionSize(i);
    // Wide enough, and in sight: a section scrolled out of the header is cut too.
    const int from = header.sectionViewportPosition(i);
    const int room = header.orientation() == Qt::Horizontal ? header.width() : header.height();
    // In a header 300 wide, a section at 250 with size 60 ends at 310 and counts as cut, however
    // short its text.
    const bool shown = from >= 0 && from + has <= room;
    // A section's size is a width in a horizontal header and a height in a vertical one, so only
    // that dimension is compared.
    const bool fits = shown && (header.orientation() == Qt::Horizontal ? need.width() <= has : need.height() <= has);
    if (!fits) cut.push_back(Describe(header, text, need, QSize(has, header.height())));
  }
}

// Compares widths only, which is why the reported need has height 0; rows below the visible part
// are checked as well.
void CheckList(const QListView& list, std::vector<std::string>& cut) {
  if (list.model() == nullptr) return;
  const int room = list.viewport()->width();
  for (int row = 0; row < list.model()->rowCount(list.rootIndex()); ++row) {
    const QModelIndex index = list.model()->index(row, list.modelColumn(), list.rootIndex());
    const int need = list.sizeHintForIndex(index).width();
    if (need > room)
      cut.push_back(Describe(list, index.data().toString(), QSize(need, 0), QSize(room, list.viewport()->height())));
  }
}

void CheckTitle(const QWidget& window, std::vector<std::string>& cut) {
  if (!window.isWindow() || window.windowTitle().isEmpty()) return;
  QFont bold = QApplication::font();
  bold.setBold(true);
  // Measured in bold application font: a title of 150 pixels needs 260, so a window 250 wide is
  // reported.
  const int need = QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + kTitleBarRoom;
  if (need > window.width())
    cut.push_back("title \"" + window.windowTitle().toStdString() + "\": needs " + std::to_string(need) + ", has " +
                  std::to_string(window.width()));
}

// Descendants of `root` that are shown whenever `root` is. Comparing window() leaves out dialogs
// and popups that are children of `root` but windows of their own. `root` itself is not among the
// results.
template <class Widget>
std::vector<const Widget*> Visible(const QWidget& root) {
  std::vector<const Widget*> shown;
  for (const Widget* widget : root.findChildren<Widget*>())
    if (widget->isVisibleTo(&root) && widget->window() == root.window()) shown.push_back(widget);
  return shown;
}

}  // namespace

std::vector<std::string> CutTexts(QWidget& window) {
  if (!window.isVisible()) window.show();
  // Pending show and layout events must run first, since the checks read the widgets' actual
  // sizes. The window stays shown afterwards.
  QApplication::processEvents();
  std::vector<std::string> cut;
  CheckTitle(window, cut);
  for (const QLabel* label : Visible<QLabel>(window)) CheckLabel(*label, cut);
  for (const QAbstractButton* button : Visible<QAbstractButton>(window)) CheckButton(*button, cut);
  for (const QGroupBox* box : Visible<QGroupBox>(window)) CheckGroupBox(*box, cut);
  for (const QTabBar* bar : Visible<QTabBar>(window)) CheckTabs(*bar, cut);
  for (const QHeaderView* header : Visible<QHeaderView>(window)) CheckHeader(*header, cut);
  for (const QListView* list : Visible<QListView>(window)) CheckList(*list, cut);
  return cut;
}

// Unlike CutTexts this neither shows the window nor processes events, so the caller has to have it
// laid out already.
std::vector<ShownText> ShownTexts(const QWidget& root) {
  std::vector<ShownText> shown;
  // Only the part in sight: what a scroll box or a parent cuts off is not shown.
  const auto add = [&](const QWidget& widget, const QString& text, const QRect& rect) {
    if (text.trimmed().isEmpty()) return;
    QRect seen(widget.mapToGlobal(rect.topLeft()), rect.size());
    // Climbs from the widget to its window, the window included, and intersects in global
    // coordinates so that the levels compare directly. A label 100 wide in a parent that shows 60
    // of it comes out 60 wide, with its full text.
    for (const QWidget* w = &widget; w != nullptr; w = w->isWindow() ? nullptr : w->parentWidget())
      seen &= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    if (!seen.isEmpty()) shown.push_back({text, seen});
  };
  for (const QLabel* label : Visible<QLabel>(root)) add(*label, Plain(*label), label->rect());
  for (const QAbstractButton* button : Visible<QAbstractButton>(root)) add(*button, button->text(), button->rect());
  for (const QAbstractItemView* view : Visible<QAbstractItemView>(root)) {
    if (view->model() == nullptr) continue;
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
      const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
      // visualRect is in viewport coordinates, hence the viewport as the widget; rows scrolled out
      // of it end up with an empty rectangle and are dropped. Only column 0 of the rows directly
      // under the root index is read.
      add(*view->viewport(), index.data().toString(), view->visualRect(index));
    }
  }
  return shown;
}

}  // namespace morvis::testing
