/*
 * Places and paints a small progress window. ShowProgress sets the gauge, works out the position,
 * and then shows, raises and repaints the window. SetMainWindow supplies the widgets that Place
 * measures; without a main window it measures the primary screen instead.
 */
#include "ui/shell/buzy_indicator.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <algorithm>
#include <cstdlib>

#include "ui/resources/pictures.h"
#include "ui/resources/small_window_texts.h"

namespace morvis {

// Left plus width is used because QRect::right() is one less. With left 100, width 800 and own
// width 69, x is 825; with top 50, font height -13 and a tool bar area of 60, y is 50 + 52 + 60 =
// 162.
QPoint BusyIndicatorPlace(const QRect& main_frame, int main_font_height, int tool_bar_area_height, int own_width) {
  return QPoint(main_frame.left() + main_frame.width() - own_width - 6,
                main_frame.top() + 4 * std::abs(main_font_height) + tool_bar_area_height);
}

TBuzyIndicator::TBuzyIndicator(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus) {
  setWindowTitle(texts::kBusyIndicatorCaption);
  // Showing it must leave the focus with the main window.
  setAttribute(Qt::WA_ShowWithoutActivating);
  picture_ = new QLabel(this);
  picture_->setGeometry(0, 0, 69, 96);
  picture_->setScaledContents(true);
  picture_->setPixmap(QPixmap::fromImage(BusyPicture()));
  gauge_ = new QProgressBar(this);
  gauge_->setGeometry(0, 95, 69, 11);
  gauge_->setRange(0, 100);
  gauge_->setTextVisible(false);
  setFixedSize(picture_->width(), 106);
}

void TBuzyIndicator::SetMainWindow(QWidget* main_window, QWidget* tool_bar_area) {
  main_window_ = main_window;
  tool_bar_area_ = tool_bar_area;
}

void TBuzyIndicator::ShowProgress(int position) {
  SetGaugePosition(position);
  Place();
  show();
  raise();
  // Paints now instead of queuing an update, so the gauge moves even while the caller keeps the
  // event loop waiting.
  repaint();
}

void TBuzyIndicator::Place() {
  // The QPointer turns null when the main window is destroyed, and the screen is then used.
  if (main_window_) {
    move(BusyIndicatorPlace(main_window_->frameGeometry(), QFontInfo(main_window_->font()).pixelSize(),
                            tool_bar_area_ ? tool_bar_area_->height() : 0, width()));
    return;
  }
  const QScreen* display = QGuiApplication::primaryScreen();
  if (display) move(BusyIndicatorPlace(display->availableGeometry(), 0, 0, width()));
}

// Set the range before positions counted in it: with 0 to 100 in force, a position of 500 is
// stored as 100.
void TBuzyIndicator::SetGaugeRange(int minimum, int maximum) { gauge_->setRange(minimum, maximum); }

void TBuzyIndicator::SetGaugePosition(int position) {
  // A position outside the range would be ignored and leave a stale gauge.
  gauge_->setValue(std::clamp(position, gauge_->minimum(), gauge_->maximum()));
}

int TBuzyIndicator::GaugePosition() const { return gauge_->value(); }

}  // namespace morvis
