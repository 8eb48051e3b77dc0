/*
 * Windows that turn typed numbers into geometry input, by one of two routes. The line, rectangle
 * and ellipse windows check their boxes when the add button is clicked and pass the values to the
 * OnAdd callback; they send no command themselves. The key point and selection forms build a
 * command line and give it to the send_ function they were constructed with. Coordinates are read
 * and written through an ExactNumbers member beside the spin boxes, so that long double values
 * pass through it and not through the double of the box. A missing callback is tolerated
 * throughout.
 */
#include "ui/editing/geometry_input_dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "kernel/command/xml/xml_helpers.h"
#include "kernel/document/project/object_2d.h"
#include "platform/text_case.h"
#include "preprocessing/commands/command_support.h"
#include "ui/dialogs/oj_spin_box.h"
#include "ui/editing/dialog_parts.h"
#include "ui/editing/editing_texts.h"

namespace morvis {
namespace {

// Wide enough for the whole display text ("1.25000000E+0002").
ojSpinBox* CoordinateBox(QWidget* parent, const char* name, int decimals, double value, int width = 140) {
  // A box without decimals steps by 1, as for the point count; the coordinate boxes step by 0.01.
  ojSpinBox* box = MakeNumberBox(parent, name, decimals, decimals == 0 ? 1 : 0.01, width);
  box->SetValue(value);
  return box;
}

// Puts the caption in column 0 and an empty label in column 1 of the given row. The caller keeps
// the returned label, because its text is set only later, by ShowUnit.
QLabel* UnitLabel(QWidget* parent, QGridLayout* grid, int row) {
  grid->addWidget(new QLabel(QString::fromUtf8(texts::kCoordinatesGroup), parent), row, 0);
  auto* unit = new QLabel(parent);
  unit->setObjectName("Measure");
  grid->addWidget(unit, row, 1);
  return unit;
}

// Asks for the unit name on each call, so a caller gets the project's present unit and not the one
// at construction.
QString UnitCaption() { return " (" + ProjectUnitName() + ") "; }

}  // namespace

// Builds both two-point windows. Without the line type group the LineType pointers stay null, so
// code that reads them must keep to the line dialog.
TTwoPointDialog::TTwoPointDialog(const char* caption, bool with_line_type, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setWindowTitle(QString::fromUtf8(caption));
  auto* grid = new QGridLayout(this);
  Unit = UnitLabel(this, grid, 0);
  grid->addWidget(new QLabel(QString::fromUtf8(texts::kStartPoint), this), 1, 0);
  StartX = CoordinateBox(this, "StartX", 8, 1);
  StartY = CoordinateBox(this, "StartY", 8, 1);
  grid->addWidget(StartX, 1, 1);
  grid->addWidget(StartY, 1, 2);
  grid->addWidget(new QLabel(QString::fromUtf8(texts::kEndPoint), this), 2, 0);
  EndX = CoordinateBox(this, "EndX", 8, 1);
  EndY = CoordinateBox(this, "EndY", 8, 1);
  grid->addWidget(EndX, 2, 1);
  grid->addWidget(EndY, 2, 2);
  // The boxes already show 1 from CoordinateBox; this enters the same value in numbers_, which is
  // where the add button reads from.
  for (ojSpinBox* box : {StartX, StartY, EndX, EndY}) numbers_.Set(box, 1);
  if (with_line_type) {
    auto* kinds = new QGroupBox(QString::fromUtf8(texts::kLineTypeGroup), this);
    kinds->setObjectName("LineType");
    auto* items = new QVBoxLayout(kinds);
    LineType[0] = new QRadioButton(QString::fromUtf8(texts::kStraightLine), kinds);
    LineType[1] = new QRadioButton(QString::fromUtf8(texts::kBezierLine), kinds);
    LineType[0]->setChecked(true);
    items->addWidget(LineType[0]);
    items->addWidget(LineType[1]);
    // The group takes columns 0 and 1 of row 3 and leaves column 2 to the add button, so the
    // button has the same place with or without the group.
    grid->addWidget(kinds, 3, 0, 1, 2);
  }
  AddButton = new QPushButton(QString::fromUtf8(texts::kAdd), this);
  grid->addWidget(AddButton, 3, 2);
  connect(AddButton, &QPushButton::clicked, this, [this] {
    // With no OnAdd set, a click does nothing, not even the number check. RefuseUnreadNumber
    // returning true ends the click before any value is handed over; the window title serves as
    // its caption.
    if (!OnAdd || RefuseUnreadNumber({StartX, StartY, EndX, EndY}, windowTitle().toUtf8().constData())) return;
    OnAdd(numbers_.Get(StartX), numbers_.Get(StartY), numbers_.Get(EndX), numbers_.Get(EndY));
  });
}

void TTwoPointDialog::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  ShowUnit();
}

void TTwoPointDialog::ShowUnit() { Unit->setText(UnitCaption()); }

// Goes through numbers_ and not box->SetValue, which takes a double, so that Value and the add
// button work from the long double given here. OnAdd is not called.
void TTwoPointDialog::SetStart(long double x, long double y) {
  numbers_.Set(StartX, x);
  numbers_.Set(StartY, y);
}

void TTwoPointDialog::SetEnd(long double x, long double y) {
  numbers_.Set(EndX, x);
  numbers_.Set(EndY, y);
}

TLineDialog::TLineDialog(QWidget* parent) : TTwoPointDialog(texts::kLineCaption, true, parent) {
  setObjectName("LineDialog");
  resize(265, 177);
}

TRectDialog::TRectDialog(QWidget* parent) : TTwoPointDialog(texts::kRectCaption, false, parent) {
  setObjectName("RectDialog");
  resize(268, 122);
}

TCircleDialog::TCircleDialog(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("CircleDialog");
  setWindowTitle(QString::fromUtf8(texts::kCircleCaption));
  resize(271, 164);
  auto* grid = new QGridLayout(this);
  Unit = UnitLabel(this, grid, 0);
  grid->addWidget(new QLabel(QString::fromUtf8(texts::kCentre), this), 1, 0);
  X = CoordinateBox(this, "X", 8, 0);
  Y = CoordinateBox(this, "Y", 8, 0);
  grid->addWidget(X, 1, 1);
  grid->addWidget(Y, 1, 2);
  grid->addWidget(new QLabel(QString::fromUtf8(texts::kRadiusX), this), 2, 0);
  RadiusX = CoordinateBox(this, "RadiusX", 8, 0);
  grid->addWidget(RadiusX, 2, 1);
  grid->addWidget(new QLabel(QString::fromUtf8(texts::kRadiusY), this), 3, 0);
  RadiusY = CoordinateBox(this, "RadiusY", 8, 0);
  grid->addWidget(RadiusY, 3, 1);
  grid->addWidget(new QLabel(QString::fromUtf8(texts::kPointCount), this), 4, 0);
  Steps = CoordinateBox(this, "Steps", 0, 4, 60);
  Steps->SetMin(3);
  Steps->SetMax(100000);
  grid->addWidget(Steps, 4, 1);
  // Steps is left out: it is a whole number, read straight from its box and not through numbers_.
  for (ojSpinBox* box : {X, Y, RadiusX, RadiusY}) numbers_.Set(box, 0);
  AddButton = new QPushButton(QString::fromUtf8(texts::kAdd), this);
  grid->addWidget(AddButton, 4, 2);
  connect(AddButton, &QPushButton::clicked, this, [this] {
    if (!OnAdd || RefuseUnreadNumber({X, Y, RadiusX, RadiusY, Steps}, texts::kCircleCaption)) return;
    // GetIntValue can throw std::range_error. It is caught here because an exception must not
    // leave a slot and pass through Qt's event loop; the ellipse then goes out with 0 points.
    int points = 0;
    try {
      points = Steps->GetIntValue();
    } catch (const std::range_error&) {
      points = 0;  // the command refuses it with its own message
    }
    OnAdd(numbers_.Get(X), numbers_.Get(Y), numbers_.Get(RadiusX), numbers_.Get(RadiusY), points);
  });
}

void TCircleDialog::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  ShowUnit();
}

void TCircleDialog::ShowUnit() { Unit->setText(UnitCaption()); }

void TCircleDialog::SetCentre(long double x, long double y) {
  numbers_.Set(X, x);
  numbers_.Set(Y, y);
}

// The point count arrives as long double like the other values, but goes directly into the Steps
// box as a double.
void TCircleDialog::SetAll(long double x, long double y, long double rx, long double ry, long double points) {
  SetCentre(x, y);
  numbers_.Set(RadiusX, rx);
  numbers_.Set(RadiusY, ry);
  Steps->SetValue(static_cast<double>(points));
}

// Keeps a reference to the document, not a copy, so the document must outlive the form.
TAddKeyPointForm::TAddKeyPointForm(Object_2D& document, LineSender send, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), document_(document), send_(std::move(send)) {
  setObjectName("AddKeyPointForm");
  setWindowTitle(QString::fromUtf8(texts::kKeyPointCaption));
  resize(369, 107);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QString::fromUtf8(texts::kKeyPointPrompt), this));
  layout->addWidget(new QLabel(QString::fromUtf8(texts::kKeyPointEnter), this));
  Edit1 = new QLineEdit("0 0", this);
  Edit1->setObjectName("Edit1");
  layout->addWidget(Edit1);
  auto* result = new QHBoxLayout;
  result->addWidget(new QLabel(QString::fromUtf8(texts::kKeyPointResult), this));
  Label4 = new QLabel(this);
  Label4->setObjectName("Label4");
  result->addWidget(Label4, 1);
  AddButton = new QPushButton(QString::fromUtf8(texts::kAdd), this);
  AddButton->setDefault(true);
  DoneButton = new QPushButton(QString::fromUtf8(texts::kDone), this);
  result->addWidget(AddButton);
  result->addWidget(DoneButton);
  layout->addLayout(result);
  connect(AddButton, &QPushButton::clicked, this, [this] { AddPoint(); });
  // Return in the field does the same as the button. As AddPoint empties the field and gives it
  // the focus again, a series of points can be typed without the mouse.
  connect(Edit1, &QLineEdit::returnPressed, this, [this] { AddPoint(); });
  connect(DoneButton, &QPushButton::clicked, this, [this] {
    close();
    try {
      if (OnFinished) OnFinished();
    } catch (...) {
      // The dialog is closed whatever its follower does.
    }
  });
}

// Splits the text at blanks into two or three numbers. The early returns for bad input leave the
// text in the field, so it can be corrected.
void TAddKeyPointForm::AddPoint() {
  std::string text = Trim(Edit1->text().toStdString());
  // Commas become points before the split, so a comma never separates coordinates: "1,5 2,5" gives
  // 1.5 and 2.5, while "1,2" is the single number 1.2 and is reported as missing coordinates.
  for (char& c : text)
    if (c == ',') c = '.';
  const size_t blank = text.find(' ');
  if (blank == std::string::npos) {
    Label4->setText(QString::fromUtf8(texts::kMissingCoordinates));
    return;
  }
  const std::string rest = Trim(text.substr(blank + 1));
  const size_t second = rest.find(' ');
  // For "1 2" there is no second blank, so the parts are "1", "2" and "0"; for "1 2 3" they are
  // "1", "2" and "3".
  const std::string parts[3] = {text.substr(0, blank), Trim(rest.substr(0, second)),
                                second == std::string::npos ? "0" : Trim(rest.substr(second + 1))};
  long double values[3] = {};
  for (int i = 0; i < 3; ++i)
    if (!ExactNumbers::ParseTyped(parts[i], values[i])) {
      Label4->setText(QString::fromUtf8(texts::kUnknownError));
      return;
    }
  // In a plane task z is sent as 0 whatever was typed. The third number has been parsed by then,
  // so an unreadable one is still refused.
  if (document_.GetTaskClass() == kPlaneTask) values[2] = 0;
  std::string result;
  // Without a sender the status is a failure, so the label says the line was not executed. The
  // meaning of result depends on the status: after success its DEFAULT attribute is shown, after a
  // hint it is the message itself.
  const int status = send_ ? send_("$__VERTEX=KP," + ExactNumberText(values[0]) + "," + ExactNumberText(values[1]) +
                                       "," + ExactNumberText(values[2]),
                                   result)
                           : kCommandFailed;
  if (status == kCommandDone)
    Label4->setText(QString::fromUtf8(texts::kPointAdded) + QString::fromStdString(GetXMLAttr(result, "DEFAULT")));
  else if (status == kCommandHint)
    Label4->setText(QString::fromUtf8(texts::kHintPrefix) + QString::fromStdString(result));
  else
    Label4->setText(QString::fromUtf8(texts::kNotExecuted));
  // Reached after every attempt to send, so the text is cleared even when the command failed.
  Edit1->clear();
  Edit1->setFocus();
}

TSelectionPropertiesForm::TSelectionPropertiesForm(LineSender send, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), send_(std::move(send)) {
  setObjectName("SelectionPropertiesForm");
  setWindowTitle(QString::fromUtf8(texts::kSelectionCaption));
  resize(238, 127);
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QString::fromUtf8(texts::kTranslateGroup), this);
  auto* grid = new QGridLayout(group);
  // Addresses of the members, so that the loop both creates the boxes and stores them in X, Y and
  // Z.
  ojSpinBox** boxes[3] = {&X, &Y, &Z};
  const char* names[3] = {"X", "Y", "Z"};
  const char* labels[3] = {"dX", "dY", "dZ"};
  for (int i = 0; i < 3; ++i) {
    *boxes[i] = CoordinateBox(group, names[i], 12, 0, 145);
    numbers_.Set(*boxes[i], 0);
    grid->addWidget(new QLabel(labels[i], group), i, 0);
    grid->addWidget(*boxes[i], i, 1);
  }
  layout->addWidget(group);
  auto* buttons = new QHBoxLayout;
  OkButton = new QPushButton("OK", this);
  CancelButton = new QPushButton("Cancel", this);
  ApplyButton = new QPushButton("&Apply", this);
  ApplyButton->setDefault(true);
  for (QPushButton* b : {OkButton, CancelButton, ApplyButton}) buttons->addWidget(b);
  layout->addLayout(buttons);
  // An unreadable number keeps the dialog open with nothing sent. OnDone runs also for a zero
  // vector, when TranslateSelection has sent no line.
  connect(OkButton, &QPushButton::clicked, this, [this] {
    if (RefuseUnreadNumber({X, Y, Z}, texts::kSelectionCaption)) return;
    TranslateSelection();
    if (OnDone) OnDone();
    accept();
  });
  connect(ApplyButton, &QPushButton::clicked, this, [this] {
    if (RefuseUnreadNumber({X, Y, Z}, texts::kSelectionCaption)) return;
    TranslateSelection();
    // Back to zero, so the same shift is not made twice: after Apply with dX = 5, an immediate OK
    // finds three zeros and sends nothing.
    for (ojSpinBox* box : {X, Y, Z}) numbers_.Set(box, 0);
    if (OnDone) OnDone();
  });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TSelectionPropertiesForm::TranslateSelection() {
  const long double dx = numbers_.Get(X), dy = numbers_.Get(Y), dz = numbers_.Get(Z);
  if (dx == 0 && dy == 0 && dz == 0) return;  // nothing moves: no line
  if (send_) send_("TRANSLATE," + ExactNumberText(dx) + "," + ExactNumberText(dy) + "," + ExactNumberText(dz));
}

}  // namespace morvis
