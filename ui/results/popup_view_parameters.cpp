/*
 * Builds the check box popup and carries its state to and from a ViewOptionsRecord. A caller runs
 * Load, then ExecAt, which blocks in a local event loop until the popup hides, then Store; nothing
 * is written to the options while the popup is open. DeformClicked ties the two nested boxes to
 * ShowDeform, both on a user's click and when the state is set from code.
 */
#include "ui/results/popup_view_parameters.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "kernel/global/view_options.h"

namespace morvis {
namespace {

// The box belongs to `parent`, which deletes it; boxes given DeformPanel as parent are also greyed
// together with it.
QCheckBox* CheckBoxNamed(QWidget* parent, QLayout* layout, const char* name, const char* caption, const char* hint) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
  box->setObjectName(name);
  box->setToolTip(QString::fromUtf8(hint));
  layout->addWidget(box);
  return box;
}

}  // namespace

TPopupViewParameters::TPopupViewParameters(QWidget* owner)
    : QFrame(owner, Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("PopupViewParameters");
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  // At least its designed size, larger where the font needs it: the eight
  // boxes never overlap or lose their captions.
  setMinimumSize(166, 133);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->setSpacing(0);
  ShowScale = CheckBoxNamed(this, layout, "ShowScale", "Шкала", "Показ шкалы деформаций");
  ShowSource = CheckBoxNamed(this, layout, "ShowSource", "Исходная геометрия", "Исходная триангуляционая сеть");
  Chart_FE = CheckBoxNamed(this, layout, "Chart_FE", "Границы элементов", "Исходная триангуляционая сеть");
  ShowDeform = CheckBoxNamed(this, layout, "ShowDeform", "Показывать перемещение",
                   "Графический постпроцессинг с визуализацией степени деформации");
  // A panel of its own, so that the two boxes are indented by 12 pixels and enabled or disabled as
  // a group.
  DeformPanel = new QFrame(this);
  DeformPanel->setObjectName("DeformPanel");
  auto* deform_layout = new QVBoxLayout(DeformPanel);
  deform_layout->setContentsMargins(12, 0, 0, 0);
  deform_layout->setSpacing(0);
  Deform_FE = CheckBoxNamed(DeformPanel, deform_layout, "Deform_FE", "Границы элементов", "Триангуляционая сеть с деформацией");
  DeformChart = CheckBoxNamed(DeformPanel, deform_layout, "DeformChart", "График на деформации",
                    "Графический постпроцессор (вершинные резульаты)");
  layout->addWidget(DeformPanel);
  ShowIsolines = CheckBoxNamed(this, layout, "ShowIsolines", "Изолинии", "Показать изолинии");
  ShowVectorResults = CheckBoxNamed(this, layout, "ShowVectorResults", "Векторное поле",
                          "Показ векторного поля величины деформации");
  DeformChart->setChecked(true);
  // ShowDeform starts unchecked, so the nested boxes start disabled; DeformChart keeps its check
  // mark all the same.
  DeformClicked(false);

  // In no layout: resizeEvent places it. Created after the boxes, it is stacked above the
  // ShowScale row it overlaps and gets the clicks there.
  Button1 = new QToolButton(this);
  Button1->setObjectName("Button1");
  Button1->setText("X");
  Button1->setToolTip(QString::fromUtf8("Закрыть"));
  Button1->setFixedSize(15, 15);
  // The larger of each dimension wins: a hint of 140 x 150 gives 166 x 150.
  resize(sizeHint().expandedTo(minimumSize()));
  connect(Button1, &QToolButton::clicked, this, &QWidget::hide);
  connect(ShowDeform, &QCheckBox::clicked, this, &TPopupViewParameters::DeformClicked);
}

// Only the enabled state changes. The check marks stay, so Store still writes the values of
// disabled boxes.
void TPopupViewParameters::DeformClicked(bool checked) {
  DeformPanel->setEnabled(checked);
  Deform_FE->setEnabled(checked);
  DeformChart->setEnabled(checked);
}

void TPopupViewParameters::Load(const ViewOptionsRecord& options) {
  ShowScale->setChecked(options.ShowScale);
  ShowSource->setChecked(options.ShowSource);
  Chart_FE->setChecked(options.Chart_FE);
  ShowDeform->setChecked(options.ShowDeform);
  Deform_FE->setChecked(options.Deform_FE);
  DeformChart->setChecked(options.DeformChart);
  ShowIsolines->setChecked(options.ShowIsolines);
  ShowVectorResults->setChecked(options.ShowVectorResults);
  // setChecked does not emit clicked, so the connection to DeformClicked stays silent here and the
  // panel has to be updated by hand.
  DeformClicked(options.ShowDeform);
}

void TPopupViewParameters::Store(ViewOptionsRecord& options) const {
  options.ShowScale = ShowScale->isChecked();
  options.ShowSource = ShowSource->isChecked();
  options.Chart_FE = Chart_FE->isChecked();
  options.ShowDeform = ShowDeform->isChecked();
  options.Deform_FE = Deform_FE->isChecked();
  options.DeformChart = DeformChart->isChecked();
  options.ShowIsolines = ShowIsolines->isChecked();
  options.ShowVectorResults = ShowVectorResults->isChecked();
}

void TPopupViewParameters::ExecAt(const QPoint& place) {
  move(place);
  QEventLoop loop;
  // Connected before show(), so that the first hiding already ends the loop.
  connect(this, &TPopupViewParameters::Hidden, &loop, &QEventLoop::quit);
  show();
  loop.exec();
}

void TPopupViewParameters::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // At width 166 the button starts at 149 and ends at 164, which leaves 2 pixels to the edge.
  Button1->move(width() - 17, 2);  // the top right corner
}

void TPopupViewParameters::hideEvent(QHideEvent* event) {
  QFrame::hideEvent(event);
  // "X" and a click outside both end in a hide event, so this one signal releases ExecAt in either
  // case.
  emit Hidden();
}

}  // namespace morvis
