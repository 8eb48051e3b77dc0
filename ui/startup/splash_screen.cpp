/*
 * Builds a frameless window of fixed size: a picture with a version line and a status line over
 * its bottom edge. Each status goes into a history and, once the window is visible, is painted at
 * once, so progress shows while start-up code holds the thread. A flag records the first paint.
 */
#include "ui/startup/splash_screen.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

#include "platform/format_text.h"
#include "ui/resources/pictures.h"
#include "ui/resources/version_reader.h"
#include "ui/startup/startup_texts.h"

namespace morvis {
namespace {

QLabel* MakeLabel(QWidget* parent, const QColor& text, const QColor& back, const QStringList& families,
                  int pixel_size, int height) {
  auto* label = new QLabel(parent);
  label->setAlignment(Qt::AlignCenter);
  label->setFixedHeight(height);
  // A label paints no background of its own by default; without this the back colour would not
  // show.
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Window, back);
  label->setPalette(palette);
  QFont font(families);
  font.setPixelSize(pixel_size);
  label->setFont(font);
  return label;
}

}  // namespace

TSplashScreen::TSplashScreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("SplashScreen");
  // Made first, so it stacks beneath the two text labels that overlap it.
  Image2 = new QLabel(this);
  Image2->setAlignment(Qt::AlignCenter);
  Image2->setPixmap(QPixmap::fromImage(AboutPicture()));  // 450 x 300
  Status = MakeLabel(this, Qt::white, QColor(0, 0, 128), {"MS Sans Serif", "DejaVu Sans"}, 15, 16);
  VersionInfo = MakeLabel(this, Qt::yellow, Qt::black, {"Verdana", "DejaVu Sans"}, 20, 30);
  VersionInfo->setText(QString::fromStdString(FormatText(texts::kSplashVersion, {VersionReader::FileVersion()})));

  // The window is the picture's size; the two lines lie along its bottom.
  setFixedSize(450, 300);
  Image2->setGeometry(0, 0, 450, 300);
  VersionInfo->setGeometry(0, 300 - 30, 450, 30);
  Status->setGeometry(0, 300 - 30 - 16, 450, 16);
  // A 1920 x 1080 work area at the origin gives (959, 539) - (224, 149), so the corner lands at
  // (735, 390).
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  SetStatus(texts::kSplashFirstStatus);
}

void TSplashScreen::SetStatus(const std::string& text) {
  history_.push_back(text);
  Status->setText(QString::fromStdString(text));
  if (isVisible()) repaint();
}

void TSplashScreen::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  painted_ = true;
}

void TSplashScreen::StopStayingOnTop() {
  // Read before the flag change hides the window, so a splash not yet shown stays hidden.
  const bool shown = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, false);
  if (shown) show();  // changing the flags hides a top-level window
}

}  // namespace morvis
