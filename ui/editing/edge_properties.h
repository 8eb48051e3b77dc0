#pragma once
// TEdgeProperties, the tool window "Свойства ребра": one edge's boundary
// conditions (normal and tangential displacement, potential or electrode,
// normal and tangential stress or stamp, normal induction, the acoustic
// conditions), each given at the edge's two ends as a real and, for
// frequency tasks, an imaginary part; its contact group, its kind and the
// number of pieces of a curve; and the button that edits the time function
// of the current condition. Like the vertex dialog it never touches the
// document: the owner fetches, applies (as command lines) and highlights.
#include <QWidget>
#include <functional>

#include "kernel/lists/records/edge_data.h"
#include "ui/editing/exact_numbers.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace morvis {

class ojSpinBox;

class TEdgeProperties : public QWidget {
  Q_OBJECT

 public:
  explicit TEdgeProperties(QWidget* parent = nullptr);

  /// Shows edge `index` with `record` without asking the owner for it.
  void ShowEdge(int index, const EdgeData& record);
  /// Fills the controls from the record; it becomes the working copy.
  void LoadEdge(const EdgeData& record);
  /// The record the controls show over the working copy (which stays).
  /// std::range_error (naming the field and its range) when the approximation
  /// degree is not 0..255 or the contact group does not fit 32 bits.
  EdgeData CollectEdge() const;
  const EdgeData& WorkingCopy() const { return working_; }
  void SetEdgeCount(int count);
  int EdgeNumber() const;

  std::function<EdgeData(int index)> OnFetchEdge;
  std::function<void(int index, const EdgeData& record)> OnApplyEdge;
  /// Marks one key point (-1: none).
  std::function<void(int vertex)> OnHighlightVertex;
  /// "Функция": the time function of condition k of the edge, switched on
  /// in `kind` (1 plain, 2 electrode or stamp).
  std::function<void(int edge, int condition, int kind)> OnEditFunction;

  // Controls, named as the form names them.
  QTabWidget* PageControl = nullptr;
  ojSpinBox* EdgeNum = nullptr;
  ojSpinBox* EdgeNumTwin = nullptr;
  ojSpinBox* ContactNum = nullptr;
  ojSpinBox* ContactNumTwin = nullptr;
  QGroupBox* LineType = nullptr;
  QRadioButton* LineTypeItems[2] = {};
  ojSpinBox* ApproxStep = nullptr;
  ojSpinBox* Foci[4] = {};  // Fx1, Fy1, Fx2, Fy2: the inner control points, shown only
  QPushButton* FunctionParams = nullptr;
  QPushButton* BitBtn1 = nullptr;  // "Применить"
  QPushButton* BitBtn2 = nullptr;  // "Отменить"
  QPushButton* BitBtn3 = nullptr;  // "По умолчанию"
  QPushButton* BitBtn4 = nullptr;  // "Ok"
  QPushButton* BitBtn5 = nullptr;  // "Отмена"
  QPushButton* BitBtn6 = nullptr;  // "По умолчанию"
  QCheckBox* Z = nullptr;
  QCheckBox* Impedance = nullptr;
  QCheckBox* HardWall = nullptr;
  ojSpinBox* Impedance_s = nullptr;   // real page
  ojSpinBox* Impedance_s2 = nullptr;  // imaginary page

  /// The row of condition k (0 Un, 1 Ut, 2 Phi, 3 SigmaN, 4 SigmaT, 5 Dn):
  /// its check boxes on both pages (the second variant, potential's "Заряд"
  /// and the stamps, when it has one), its label and its four value boxes.
  struct ConditionRow {
    QCheckBox* on[2] = {};
    QCheckBox* variant[2] = {};
    QLabel* label = nullptr;
    QLabel* variant_label = nullptr;
    ojSpinBox* s1[2] = {};  // [page]: at V1, real and imaginary
    ojSpinBox* s2[2] = {};  // at V2
  };
  ConditionRow rows[6];

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildRealPage();
  QWidget* BuildImaginaryPage();
  QWidget* BuildButtons(QWidget* page, QPushButton*& apply, QPushButton*& revert, QPushButton*& defaults,
                        const char* apply_text, const char* revert_text);
  /// A condition's check box or label: the condition becomes current, the
  /// variants exclude each other, the twin follows, the boxes and
  /// "Функция" follow, the label is highlighted.
  void ConditionClicked(int k, QCheckBox* box, int page);
  void AcousticClicked(bool impedance, bool checked);
  void Defaults();
  void Apply();
  void EdgeNumberChanged(int page);
  int TaskType() const;
  bool ConditionOn(int k) const;
  int ConditionKind(int k) const;

  EdgeData working_;
  ExactNumbers numbers_;
  bool loading_ = false;
  bool copying_ = false;  // one potential box is being copied into the other
  int shown_number_ = 0;
};

}  // namespace morvis
