#pragma once
// Geometry entered by numbers instead of the mouse: the tool windows "Ребро",
// "Прямоугольник" and "Эллипс", which hand their numbers to the geometry view
// that owns them; "Добавление ключевой точки", which sends a KP line; and
// "Операции над выделением", which moves the selection by a vector with a
// TRANSLATE line. Numbers go out at full precision, "," taken as the point.
#include <QDialog>
#include <QWidget>
#include <functional>
#include <string>

#include "ui/editing/exact_numbers.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace morvis {

class Object_2D;
class ojSpinBox;

/// "Ребро" and "Прямоугольник": two points.
class TTwoPointDialog : public QWidget {
  Q_OBJECT

 public:
  TTwoPointDialog(const char* caption, bool with_line_type, QWidget* parent = nullptr);

  /// "Добавить": the four values in the order StartX, StartY, EndX, EndY.
  std::function<void(long double x1, long double y1, long double x2, long double y2)> OnAdd;
  void SetStart(long double x, long double y);
  void SetEnd(long double x, long double y);
  /// The unit label names the project's unit (each time the dialog is shown,
  /// and when the unit changes while it is open).
  void ShowUnit();
  /// The values as "Добавить" hands them over.
  long double Value(const ojSpinBox* box) const { return numbers_.Get(box); }

  ojSpinBox* StartX = nullptr;
  ojSpinBox* StartY = nullptr;
  ojSpinBox* EndX = nullptr;
  ojSpinBox* EndY = nullptr;
  QRadioButton* LineType[2] = {};  // line dialog only: "отрезок прямой", "кривая Безье"
  QLabel* Unit = nullptr;
  QPushButton* AddButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  ExactNumbers numbers_;
};

class TLineDialog : public TTwoPointDialog {
  Q_OBJECT
 public:
  explicit TLineDialog(QWidget* parent = nullptr);
};

class TRectDialog : public TTwoPointDialog {
  Q_OBJECT
 public:
  explicit TRectDialog(QWidget* parent = nullptr);
};

/// "Эллипс": centre, two radii and the number of points (3 .. 100000 by the
/// spin buttons; a typed number is passed as it is and the command judges it).
class TCircleDialog : public QWidget {
  Q_OBJECT

 public:
  explicit TCircleDialog(QWidget* parent = nullptr);

  std::function<void(long double cx, long double cy, long double rx, long double ry, int points)> OnAdd;
  void SetCentre(long double x, long double y);
  void SetAll(long double x, long double y, long double rx, long double ry, long double points);
  /// As the line dialog's.
  void ShowUnit();

  ojSpinBox* X = nullptr;
  ojSpinBox* Y = nullptr;
  ojSpinBox* RadiusX = nullptr;
  ojSpinBox* RadiusY = nullptr;
  ojSpinBox* Steps = nullptr;
  QLabel* Unit = nullptr;
  QPushButton* AddButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  ExactNumbers numbers_;
};

/// "Добавление ключевой точки": coordinates typed with blanks between them.
class TAddKeyPointForm : public QWidget {
  Q_OBJECT

 public:
  /// Sends one line through the console entry: status and result text.
  using LineSender = std::function<int(const std::string& line, std::string& result)>;
  TAddKeyPointForm(Object_2D& document, LineSender send, QWidget* parent = nullptr);

  /// Reads Edit1 and sends "$__VERTEX=KP,x,y,z"; the outcome in Label4.
  void AddPoint();
  /// "Готово": closes, then calls this (its failures ignored).
  std::function<void()> OnFinished;

  QLineEdit* Edit1 = nullptr;
  QLabel* Label4 = nullptr;
  QPushButton* AddButton = nullptr;
  QPushButton* DoneButton = nullptr;

 private:
  Object_2D& document_;
  LineSender send_;
};

/// "Операции над выделением": the selected key points and the ends of the
/// selected edges moved once each by (dX, dY, dZ).
class TSelectionPropertiesForm : public QDialog {
  Q_OBJECT

 public:
  using LineSender = std::function<int(const std::string& line)>;
  explicit TSelectionPropertiesForm(LineSender send, QWidget* parent = nullptr);

  /// Sends the TRANSLATE line of the three boxes.
  void TranslateSelection();
  /// After a translation: the main window redraws its views.
  std::function<void()> OnDone;

  ojSpinBox* X = nullptr;
  ojSpinBox* Y = nullptr;
  ojSpinBox* Z = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QPushButton* ApplyButton = nullptr;

 private:
  LineSender send_;
  ExactNumbers numbers_;
};

}  // namespace morvis
