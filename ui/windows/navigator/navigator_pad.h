#pragma once
// TMorvisDaosForm, the navigator pad: a small round window floating above the
// main window with nine zones, one click each: show the geometry, areas, mesh
// or result view, divide into areas automatically, mesh, solve, drag the pad,
// or tile the four views. The commands go out as command lines ("AUTOAREA",
// "MESH", "SOLVE"), so they are echoed, journalled and undoable like typed
// ones. The pad lives from start-up to exit.
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

class QLabel;

namespace morvis {

/// The zone of each cell, row by row (rows and columns 0..2).
inline constexpr std::array<std::array<int, 3>, 3> kNavigatorZones{{{0, 4, 1}, {7, 8, 5}, {3, 6, 2}}};

/// The column (or row) of a client coordinate: 0 up to 46, 1 from 47 to 81,
/// 2 from 82.
int NavigatorCell(int coordinate);
/// The zone number 0..8 of a client point.
int NavigatorZoneAt(int x, int y);
/// The view of zones 0..3 (unchanged); 4 for every action zone.
int ZoneView(int zone);
/// The hint of a zone ("Исходная геометрия", ...).
const char* ZoneHint(int zone);

/// Where a view window goes when the pad shows it: the main window's client
/// area from its top left corner, narrowed so that the pad in the screen's
/// bottom right corner stays clear (sizes in pixels; `client_origin` is the
/// client area's top left in the main window).
QRect PlaceViewRect(const QSize& main_outer, const QRect& work_area, const QSize& pad, const QPoint& client_origin);

class TMorvisDaosForm : public QWidget {
  Q_OBJECT

 public:
  explicit TMorvisDaosForm(QWidget* parent = nullptr);

  /// View 0 geometry, 1 areas, 2 mesh, 3 results; other values do nothing.
  void ShowView(int view);
  /// Stores the column, the row and the zone of a client point.
  void HitZone(int x, int y);

  std::uint8_t Zone() const { return zone_; }
  int Column() const { return column_; }
  int Row() const { return row_; }
  bool Dragging() const { return dragging_; }
  QLabel* Image1() const { return image_; }
  /// How many times a zone's hint has been put up.
  int HintsShown() const { return hints_shown_; }

  // What the pad does; the main window binds them at start-up.
  /// Shows a view and its tool page.
  std::function<void(int view)> show_view;
  /// Sends a command line through the journalled entry.
  std::function<void(const std::string& line)> send_line;
  /// Restores and tiles the four views, then fits each.
  std::function<void()> tile_views;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void Press(const QPoint& point);
  void Move(const QPoint& point);

  QLabel* image_;
  std::uint8_t zone_ = 0;
  int column_ = 0;
  int row_ = 0;
  bool dragging_ = false;
  QPoint drag_origin_;
  int hints_shown_ = 0;
};

}  // namespace morvis
