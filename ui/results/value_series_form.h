#pragma once
// TXMLForm ("Визуализация mXML"), the window of the command XMLVSL: a line
// chart of a value series gathered in a user variable and a table of its
// entries. Each successful XMLVSL opens one more window with its own copy of
// the text; the scale box multiplies the values by 10 to its power.
#include <QWidget>
#include <string>

#include "ui/results/value_series.h"

class QChart;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace morvis {

class TXMLForm : public QWidget {
  Q_OBJECT

 public:
  explicit TXMLForm(ValueSeries series, QWidget* parent = nullptr);

  /// Table and chart from the series at the current scale.
  void FillValueSeries();
  /// The scale box changed: an integer becomes the exponent, other text is ignored.
  void Edit1Change();
  /// The next page, after the last the first.
  void SpeedButton1Click();
  int Exponent() const { return exponent_; }

  QTabWidget* Notebook = nullptr;
  QChart* Chart1 = nullptr;
  QTableWidget* StringGrid1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* SpeedButton1 = nullptr;

 private:
  ValueSeries series_;
  int exponent_ = 1;
};

/// Opens a window for the series, owned by the main window (ResultWindowsOwner).
TXMLForm* ShowValueSeries(const ValueSeries& series);

/// Declares and binds XMLVSL ("XMLVSL,VARNAME;UNDO"): the variable's series
/// in a new window; "Неверные данные" (status 2) when its text is not one.
void RegisterValueSeriesCommands();

}  // namespace morvis
