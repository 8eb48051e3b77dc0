#pragma once
// The modal interval editors "Настройка временных интервалов" and
// "Настройка частотных интервалов": the document's time or frequency
// intervals in a grid (start, end, number of steps, output step), their
// count, the range they cover, an even redivision of that range, and the
// current interval. OK reads every cell first and, only when all read, sends
// the command lines that make the document's list the grid's (TIME or
// OMEGA, TIMECOUNT or OMEGACOUNT); a bad cell is named and selected and
// nothing is applied. Choosing a row makes that interval current at once.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "ui/editing/interval_table.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace morvis {

class Object_2D;
class ojSpinBox;

enum class IntervalKind { kTime, kFrequency };

class TIntervalDispatcher : public QDialog {
  Q_OBJECT

 public:
  /// Sends one command line through the console entry; its status.
  using LineSender = std::function<int(const std::string& line)>;

  TIntervalDispatcher(IntervalKind kind, Object_2D& document, LineSender send, QWidget* parent = nullptr);

  IntervalKind Kind() const { return kind_; }
  /// The grid's start and end cells: the smallest and largest value; nothing
  /// (after naming and selecting the bad cell) when one does not read, or
  /// when row 1's start is empty or not a number.
  std::optional<std::pair<long double, long double>> FindIntervalRange();
  /// "Переразбить": the range cut into equal intervals, row by row.
  void Redivide();
  /// OK: false, and nothing applied, when a cell does not read.
  bool ApplyGrid();
  /// The grid's cells, rows 1 .. count.
  std::vector<IntervalCells> Cells() const;

  ojSpinBox* IntervalCount = nullptr;
  ojSpinBox* CurrentInterval = nullptr;  // CurrentTimeInterval / CurrentOmegaInterval
  QTableWidget* IntervalGrid = nullptr;
  QLineEdit* MinValue = nullptr;  // MinTime / MinOmega
  QLineEdit* MaxValue = nullptr;  // MaxTime / MaxOmega
  QPushButton* Button1 = nullptr;  // "Переразбить"
  QPushButton* Button2 = nullptr;  // "Определить"
  QPushButton* BitBtn1 = nullptr;  // Cancel
  QPushButton* BitBtn2 = nullptr;  // OK

 private:
  void Fill();
  void CountChanged();
  void CurrentChanged();
  void RowChosen(int row);
  void SetDocumentCurrent(int index);
  void ShowRange();
  void NameBadCell(const BadCell& bad);
  std::string Text(int row, int column) const;
  void SetText(int row, int column, const std::string& text);

  IntervalKind kind_;
  Object_2D& document_;
  LineSender send_;
  IntervalTable table_;
  std::vector<IntervalValues> loaded_;
  bool filling_ = false;
};

}  // namespace morvis
