/*
 * Draws a round nine-cell pad and turns mouse events on it into callbacks. A filter on the picture
 * label passes presses and moves to Press and Move; Press looks the point up in kNavigatorZones
 * and shows a view, sends a command line, starts a drag or tiles the views. Painting, clicking and
 * hinting share that one zone table, so a cell's word, action and hint go together. The three
 * callbacks are optional: an action whose callback is not set does nothing.
 */
#include "ui/windows/navigator/navigator_pad.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>
#include <QToolTip>
#include <algorithm>
#include <cstdlib>

namespace morvis {
namespace {

// Two pixels wider and six higher than the window, so the label, aligned top left, cuts the excess
// off at the right and bottom.
constexpr int kNavigatorPictureSize = 136;
constexpr QSize kNavigatorClientSize(134, 130);

struct NavigatorZoneInfo {
  const char* hint;
  const char* label;  // the artwork's word for the zone
};
// The hint of zone 4 has lost its closing parenthesis; it is kept as the
// users have always seen it.
constexpr NavigatorZoneInfo kNavigatorZoneInfo[9] = {
    {"Исходная геометрия", "Геом."},
    {"Выбор областей", "Обл."},
    {"Просмотр КЭ сетки", "Сетка"},
    {"Просмотр результатов решения", "Рез."},
    {"Авторазбиение на тела (не забудьте выбрать материалы", "Авто"},
    {"КЭ разбиение", "Разб."},
    {"Решить задачу", "Решить"},
    {"Перетащить окно", "\u2725"},
    {"Вернуться в стандартный режим", "\u25a6"},
};

// The pad's picture: a round plate cut in nine cells along the zone borders.
QPixmap NavigatorPicture() {
  QPixmap picture(kNavigatorPictureSize, kNavigatorPictureSize);
  picture.fill(QColor(0, 64, 128));
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QRadialGradient plate(QPointF(50, 45), 90);
  plate.setColorAt(0, QColor(236, 242, 250));
  plate.setColorAt(1, QColor(120, 150, 190));
  painter.setBrush(plate);
  painter.setPen(QPen(QColor(0, 64, 128), 2));
  painter.drawEllipse(QRectF(1, 1, kNavigatorClientSize.width() - 2, kNavigatorClientSize.height() - 2));
  painter.setPen(QPen(QColor(0, 64, 128, 140), 1));
  // The lines stand where NavigatorCell changes its answer (46 to 47, 81 to 82); moving one
  // without the other would draw cells that differ from the clickable ones.
  for (int border : {47, 82}) {
    painter.drawLine(border, 0, border, kNavigatorPictureSize);
    painter.drawLine(0, border, kNavigatorPictureSize, border);
  }
  QFont font({"DejaVu Sans", "Sans Serif"});
  font.setPixelSize(9);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(QColor(0, 32, 80));
  // Each cell's word towards the plate's centre, so that the round cut keeps it.
  constexpr int kLabelCentres[3][3][2] = {
      {{40, 38}, {67, 24}, {94, 38}}, {{26, 65}, {67, 65}, {108, 65}}, {{40, 92}, {67, 106}, {94, 92}}};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      const int zone = kNavigatorZones[static_cast<size_t>(row)][static_cast<size_t>(column)];
      // A 44 by 16 box centred on the table's point: (40, 38) gives left 18 and top 30.
      const QRect label(kLabelCentres[row][column][0] - 22, kLabelCentres[row][column][1] - 8, 44, 16);
      painter.drawText(label, Qt::AlignCenter, QString::fromUtf8(kNavigatorZoneInfo[zone].label));
    }
  return picture;
}

}  // namespace

// Coordinates outside the pad fall into the outer cells, -5 into 0 and 500 into 2, so the result
// can index kNavigatorZones unchecked.
int NavigatorCell(int coordinate) {
  if (coordinate <= 46) return 0;
  if (coordinate <= 81) return 1;
  return 2;
}

// The row comes from y and is the first index: (100, 20) is row 0, column 2, zone 1.
int NavigatorZoneAt(int x, int y) {
  return kNavigatorZones[static_cast<size_t>(NavigatorCell(y))][static_cast<size_t>(NavigatorCell(x))];
}

int ZoneView(int zone) { return zone >= 0 && zone <= 3 ? zone : 4; }

const char* ZoneHint(int zone) { return zone >= 0 && zone <= 8 ? kNavigatorZoneInfo[zone].hint : ""; }

// Takes the smaller of two bounds in each direction. A 1000 by 700 main window on a 1920 by 1080
// work area, with a 134 by 130 pad and origin (4, 50), gives 970 by 500, since the pad would allow
// 1772 by 890.
QRect PlaceViewRect(const QSize& main_outer, const QRect& work_area, const QSize& pad, const QPoint& client_origin) {
  const int width = std::min(main_outer.width() - 30, work_area.width() - pad.width() - client_origin.x() - 10);
  const int height =
      std::min(std::abs(main_outer.height() - 200), work_area.height() - pad.height() - client_origin.y() - 10);
  return QRect(0, 0, width, height);
}

TMorvisDaosForm::TMorvisDaosForm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), image_(new QLabel(this)) {
  setObjectName("MorvisDaosForm");
  setFixedSize(kNavigatorClientSize);
  image_->setObjectName("Image1");
  image_->setGeometry(0, 0, kNavigatorClientSize.width(), kNavigatorClientSize.height());
  image_->setPixmap(NavigatorPicture());
  image_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Without tracking, moves would arrive only while a button is down and no hint would appear on
  // hovering.
  image_->setMouseTracking(true);
  image_->installEventFilter(this);
  setMask(QRegion(0, 0, width(), height(), QRegion::Ellipse));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.left() + area.width() - width() - 3, area.top() + area.height() - height() - 3);
  }
}

void TMorvisDaosForm::HitZone(int x, int y) {
  column_ = NavigatorCell(x);
  row_ = NavigatorCell(y);
  zone_ = static_cast<std::uint8_t>(NavigatorZoneAt(x, y));
}

void TMorvisDaosForm::ShowView(int view) {
  if (view < 0 || view > 3) return;
  if (show_view) show_view(view);
}

void TMorvisDaosForm::Press(const QPoint& point) {
  HitZone(point.x(), point.y());
  const auto send = [this](const char* line) {
    if (send_line) send_line(line);
  };
  switch (zone_) {
    case 0:
    case 1:
    case 2:
    case 3: ShowView(zone_); break;
    case 4:
      send("AUTOAREA");
      ShowView(1);
      break;
    case 5:
      send("MESH");
      ShowView(2);
      break;
    case 6:
      send("SOLVE");
      ShowView(3);
      break;
    case 7:
      dragging_ = true;
      // Client coordinates of the grab; they stay fixed for the whole drag, because Move shifts
      // the window until the pointer is over this point again.
      drag_origin_ = point;
      break;
    case 8:
      if (tile_views) tile_views();
      break;
  }
}

void TMorvisDaosForm::Move(const QPoint& point) {
  if (dragging_) {
    // Grabbed at (20, 60) with the pointer now at (25, 58), the window moves by 5 and -2.
    move(x() + point.x() - drag_origin_.x(), y() + point.y() - drag_origin_.y());
    return;
  }
  const QString hint = QString::fromUtf8(ZoneHint(NavigatorZoneAt(point.x(), point.y())));
  // The label's current tooltip serves as the memory of the last zone hinted, so moving within one
  // zone does not put the hint up again.
  if (image_->toolTip() == hint) return;
  QToolTip::hideText();
  image_->setToolTip(hint);
  QToolTip::showText(QPoint(x() + point.x(), y() + point.y()), hint, image_);
  ++hints_shown_;
}

void TMorvisDaosForm::mousePressEvent(QMouseEvent* event) { Press(event->position().toPoint()); }

bool TMorvisDaosForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched != image_) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      Press(static_cast<QMouseEvent*>(event)->position().toPoint());
      return true;
    case QEvent::MouseMove:
      Move(static_cast<QMouseEvent*>(event)->position().toPoint());
      return true;
    case QEvent::MouseButtonRelease:
      dragging_ = false;
      return true;
    case QEvent::ToolTip:
      return true;  // the pad puts its hints up itself
    default: return QWidget::eventFilter(watched, event);
  }
}

}  // namespace morvis
