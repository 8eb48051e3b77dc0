#pragma once
// Whether a window shows its texts whole: every visible label, button, group
// box title, tab, header section and list entry is measured with its own
// font against the room its widget gives it, wrapped where the widget wraps.
#include <QRect>
#include <QString>
#include <string>
#include <vector>

class QWidget;

namespace morvis::testing {

/// The texts of `window` (shown first when it is not) that do not fit their
/// widgets, one line each: what it is, the text, the room needed and given.
/// The window's own title counts too: it needs its width and the title
/// bar's buttons.
std::vector<std::string> CutTexts(QWidget& window);

struct ShownText {
  QString text;
  QRect screen_rect;  // where the text's widget lies on the screen
};

/// Every text `root` shows now (labels, buttons, list entries), with where
/// its widget lies on the screen.
std::vector<ShownText> ShownTexts(const QWidget& root);

}  // namespace morvis::testing
