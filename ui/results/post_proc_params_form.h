#pragma once
// TPostProcParams ("Параметры постпроцессора"): which derived fields the
// field post-processor computes, as two check lists, nodal and element
// values, written on OK into the two mask files (as POSTMASK writes them).
// The first three entries of each list are always computed: they show
// greyed and cannot be switched off. Made once at start-up, shown modally;
// closing hides it.
#include <QDialog>

#include "solving/postproc/postprocessor_masks.h"

class QListWidget;
class QPushButton;
class QTabWidget;

namespace morvis {

class TPostProcParams : public QDialog {
  Q_OBJECT

 public:
  explicit TPostProcParams(QWidget* parent = nullptr);

  /// The entries chosen now (greyed ones included).
  PostprocessorMaskChoice Choice() const;
  /// The entries under the names of the task's geometry: r, z and θθ for a
  /// body of revolution, x and y for a plane body. The choices stay.
  void ShowFieldNames(bool axisymmetric);
  /// "&All": every entry of the page shown.
  void AllClick();
  /// OK: the masks written; a file that cannot be written is shown and the
  /// window stays open. True when both were written.
  bool OkClick();

  QTabWidget* Pages = nullptr;
  QListWidget* NodeOptions = nullptr;
  QListWidget* ElemOptions = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* AllButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  /// Entries 0..2 greyed (chosen for good).
  void GreyFixedEntries();
  /// Wide enough for its title and for the longest entry of either page.
  void FitContents();
};

}  // namespace morvis
