#pragma once
// TPixelProperties2D, the tool window "Свойства точки": one key point's
// number, coordinates and conditions (a displacement and a force, each with
// two components along X and Y or along the normal and the tangent, real and
// imaginary parts), and the side of its normal when it is tied to an edge.
// It never touches the document: its owner (the geometry view) fetches and
// applies records through the callbacks, and sends the changes as command
// lines. The dialog keeps a working copy of the record it last loaded or
// collected; numbers come back at full precision unless the user changed them.
//
// TVertexCollision, the question asked when a key point falls on an edge.
#include <QDialog>
#include <QWidget>
#include <functional>

#include "kernel/lists/records/vertex_data.h"
#include "ui/editing/exact_numbers.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace morvis {

class ojSpinBox;

class TPixelProperties2D : public QWidget {
  Q_OBJECT

 public:
  explicit TPixelProperties2D(QWidget* parent = nullptr);

  /// Shows vertex `index` with `record` (the owner's choice: no fetch).
  void ShowVertex(int index, const VertexData& record);
  /// Fills the controls from the record; it becomes the working copy.
  void LoadVertex(const VertexData& record);
  /// The record the controls show over the working copy; it becomes the working copy.
  VertexData CollectVertex();
  const VertexData& WorkingCopy() const { return working_; }
  /// The coordinates of a key point being dragged (boxes and working copy).
  void ShowPlace(long double x, long double y);
  /// The number box's range 1 .. count - 1.
  void SetVertexCount(int count);
  int VertexNumber() const;
  /// The label Measure names the project's unit (each time the dialog is
  /// shown, and when the unit changes while it is open).
  void ShowUnit();

  std::function<VertexData(int index)> OnFetchVertex;
  std::function<void(int index, const VertexData& record)> OnApplyVertex;
  std::function<void(const VertexData& record)> OnAddVertex;

  // Controls, named as the form names them.
  ojSpinBox* PixelNumber = nullptr;
  ojSpinBox* PixelX = nullptr;
  ojSpinBox* PixelY = nullptr;
  ojSpinBox* PixelZ = nullptr;
  QLabel* Measure = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QToolButton* LinkToEdge = nullptr;
  QGroupBox* NormalPosition = nullptr;
  QRadioButton* NormalItems[2] = {};
  QPushButton* BitBtn1 = nullptr;  // "Ok"
  QPushButton* BitBtn2 = nullptr;  // "Вернуть"
  QPushButton* BitBtn3 = nullptr;  // "Удалить нормаль"
  QPushButton* BitBtn4 = nullptr;  // "Добавить"
  QPushButton* BitBtn5 = nullptr;  // "Закрыть"

  /// One component's row on one page (0 real, 1 imaginary); components in
  /// the order Unx, Uty, Fnx, Fty.
  struct Row {
    QCheckBox* on = nullptr;          // "_Unx", "_UnxTwin", ...
    QToolButton* normal = nullptr;    // "Un", "UnTwin", ... (normal or tangential)
    QToolButton* axis = nullptr;      // "Ux", "UxTwin", ... (along X or Y)
    ojSpinBox* value = nullptr;       // "Unx", "UnxTwin", ...
  };
  Row rows[2][4];

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildPage(int page);
  /// The switch of component c (either page) takes `on`; both pages follow.
  void SwitchClicked(int c, bool on);
  /// A direction button pressed: the rows of its panel take that frame.
  void FrameClicked(int c, bool normal);
  void NormalSideChosen(int item);
  /// Whether a box "Ok" or "Добавить" would read shows no number (named in
  /// an error box).
  bool RefuseUnread();

  VertexData working_;
  ExactNumbers numbers_;
  bool loading_ = false;  // controls are being set from a record
  int shown_number_ = 0;  // the key point the number box last fetched or showed
};

class TVertexCollision : public QDialog {
  Q_OBJECT

 public:
  explicit TVertexCollision(QWidget* parent = nullptr);
  /// Shows the question modally: 0 closed other than by OK, else the chosen
  /// item plus 1 (1 split the edge, 2 tie the key point to it). The choice
  /// stays for the next time.
  int AskCollision();

  QRadioButton* Items[2] = {};
};

}  // namespace morvis
