#pragma once
// The time function of an edge condition in a transient task,
// f(t) = (a·t + b)·cos(2π·w·t + f), with a, b, w, f given per time interval:
// the modal form "Функция на интервале" that edits the four values interval
// by interval, and EditEdgeTimeFunction, which opens it from the edge dialog
// and sends what changed as TRAC lines when the form is closed with OK.
// Cancel changes nothing, and neither does OK without edits.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "preprocessing/commands/condition_lines.h"
#include "ui/editing/exact_numbers.h"

class QLabel;
class QPushButton;

namespace morvis {

class Object_2D;
class ojSpinBox;

class TFunctionForm : public QDialog {
  Q_OBJECT

 public:
  explicit TFunctionForm(QWidget* parent = nullptr);

  /// The form edits `values` (one entry per time interval of `document`) of
  /// condition k's function on edge `edge`.
  void Setup(Object_2D& document, int edge, std::vector<FunctionValues> values);
  const std::vector<FunctionValues>& Values() const { return values_; }
  /// Subscripts, superscripts and boxes for the document's current interval.
  void Refresh();
  void SelectCoefficient(int c);

  ojSpinBox* Boxes[4] = {};  // a, b, w, f
  ojSpinBox* CurInterval = nullptr;
  QLabel* Letters[4] = {};   // the coefficients in the formula
  QLabel* FunctionSign = nullptr;
  QPushButton* okbtn = nullptr;
  QPushButton* CancelBtn = nullptr;

 public slots:
  /// OK: refused while a coefficient box shows no number, or one the
  /// model's files cannot hold.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BoxChanged(int c);
  void IntervalChanged();
  // A box that shows no number the model can take is named; true then.
  bool RefuseUnapplied();
  void Paint(int c, const char* colour);

  Object_2D* document_ = nullptr;
  int edge_ = 0;
  std::vector<FunctionValues> values_;
  ExactNumbers numbers_;
  bool refreshing_ = false;
  const char* colours_[4] = {};
};

/// "Функция" of the edge dialog: makes sure the document has time intervals
/// (asking, then opening the time-interval editor through
/// `open_time_intervals`), lets the user edit condition k's function of
/// `edge` (switched on in `kind`) and sends a TRAC line per interval changed.
/// `run` shows the form modally (tests answer it); its result QDialog::Accepted is OK.
void EditEdgeTimeFunction(Object_2D& document, int edge, int k, int kind,
                          const std::function<int(const std::string&)>& send,
                          const std::function<void()>& open_time_intervals,
                          const std::function<int(TFunctionForm&)>& run, QWidget* parent = nullptr);

}  // namespace morvis
