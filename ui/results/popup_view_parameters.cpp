#include "ui/results/popup_view_parameters.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QToolButton>
#include <QVBoxLayout>

#include "kernel/services/view_options.h"

namespace morvis {
namespace {

QCheckBox* Box(QWidget* parent, QLayout* layout, const char* caption, const char* hint) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
  box->setToolTip(QString::fromUtf8(hint));
  layout->addWidget(box);
  return box;
}

}  // namespace

TPopupViewParameters::TPopupViewParameters(QWidget* owner)
    : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  setMinimumSize(166, 133);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->setSpacing(0);
  Button1 = new QToolButton(this);
  Button1->setText("X");
  Button1->setToolTip(QString::fromUtf8("Закрыть"));
  Button1->setFixedSize(15, 15);
  layout->addWidget(Button1, 0, Qt::AlignRight);
  ShowScale = Box(this, layout, "Шкала", "Показ шкалы деформаций");
  ShowSource = Box(this, layout, "Исходная геометрия", "Исходная триангуляционая сеть");
  Chart_FE = Box(this, layout, "Границы элементов", "Исходная триангуляционая сеть");
  ShowDeform = Box(this, layout, "Показывать перемещение",
                   "Графический постпроцессинг с визуализацией степени деформации");
  DeformPanel = new QFrame(this);
  DeformPanel->setFrameShape(QFrame::StyledPanel);
  auto* deform = new QVBoxLayout(DeformPanel);
  deform->setContentsMargins(12, 0, 0, 0);
  deform->setSpacing(0);
  Deform_FE = Box(DeformPanel, deform, "Границы элементов", "Триангуляционая сеть с деформацией");
  DeformChart = Box(DeformPanel, deform, "График на деформации", "Графический постпроцессор (вершинные резульаты)");
  DeformChart->setChecked(true);
  layout->addWidget(DeformPanel);
  ShowIsolines = Box(this, layout, "Изолинии", "Показать изолинии");
  ShowVectorResults = Box(this, layout, "Векторное поле", "Показ векторного поля величины деформации");
  FollowShowDeform();

  connect(ShowDeform, &QCheckBox::clicked, this, [this] { FollowShowDeform(); });
  connect(Button1, &QToolButton::clicked, this, [this] { hide(); });
}

void TPopupViewParameters::LoadFrom(const ViewOptionsRecord& options) {
  ShowScale->setChecked(options.ShowScale);
  ShowSource->setChecked(options.ShowSource);
  Chart_FE->setChecked(options.Chart_FE);
  ShowDeform->setChecked(options.ShowDeform);
  Deform_FE->setChecked(options.Deform_FE);
  DeformChart->setChecked(options.DeformChart);
  ShowIsolines->setChecked(options.ShowIsolines);
  ShowVectorResults->setChecked(options.ShowVectorResults);
  FollowShowDeform();
}

void TPopupViewParameters::FollowShowDeform() {
  const bool on = ShowDeform->isChecked();
  DeformPanel->setEnabled(on);
  Deform_FE->setEnabled(on);
  DeformChart->setEnabled(on);
}

void TPopupViewParameters::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A click anywhere else closes it (closing only hides: the owner frees it).
  if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) hide();
}

}  // namespace morvis
