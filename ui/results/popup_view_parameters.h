#pragma once
// TPopupViewParameters: a borderless panel of eight check boxes that switch
// the parts of the post-processing picture on and off (scale, source
// geometry, element edges, deformed shape with its own element edges and
// colour bands, isolines, vector field). The results panel fills it from the
// view options, shows it at a place, waits until it hides itself (a click
// outside, or its "X") and reads it back. The popup only keeps the
// deformation panel enabled while "Показывать перемещение" is checked.
#include <QFrame>

class QCheckBox;
class QToolButton;

namespace morvis {

struct ViewOptionsRecord;

class TPopupViewParameters : public QFrame {
  Q_OBJECT

 public:
  explicit TPopupViewParameters(QWidget* owner = nullptr);

  /// The eight check boxes from the options; the deformation panel enabled
  /// exactly when the deformed shape is on.
  void Load(const ViewOptionsRecord& options);
  /// The eight check boxes into the options.
  void Store(ViewOptionsRecord& options) const;
  /// Shows the popup with its top left corner at `place` (screen) and returns
  /// once it has hidden itself.
  void ExecAt(const QPoint& place);

  QCheckBox* ShowScale = nullptr;
  QCheckBox* ShowSource = nullptr;
  QCheckBox* Chart_FE = nullptr;
  QCheckBox* ShowDeform = nullptr;
  QFrame* DeformPanel = nullptr;
  QCheckBox* Deform_FE = nullptr;
  QCheckBox* DeformChart = nullptr;
  QCheckBox* ShowIsolines = nullptr;
  QCheckBox* ShowVectorResults = nullptr;
  QToolButton* Button1 = nullptr;

 signals:
  void Hidden();

 protected:
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void DeformClicked(bool checked);
};

}  // namespace morvis
