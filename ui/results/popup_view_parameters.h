#pragma once
// TPopupViewParameters: the small borderless panel of eight check boxes that
// switch the parts of the result picture on and off. The results panel makes
// it, sets it from ViewOptions, shows it and reads it back when it closes;
// the popup itself only keeps the deformation boxes usable while "Показывать
// перемещение" is ticked, and hides itself when it loses the focus or its
// "X" is pressed.
#include <QWidget>

class QCheckBox;
class QFrame;
class QToolButton;

namespace morvis {

struct ViewOptionsRecord;

class TPopupViewParameters : public QWidget {
  Q_OBJECT

 public:
  explicit TPopupViewParameters(QWidget* owner = nullptr);

  /// The eight boxes from the options (DeformPanel enabled as ShowDeform says).
  void LoadFrom(const ViewOptionsRecord& options);
  /// ShowDeform's rule: DeformPanel, Deform_FE and DeformChart follow it.
  void FollowShowDeform();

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

 protected:
  void changeEvent(QEvent* event) override;
};

}  // namespace morvis
