#include "ui/editing/dialog_parts.h"

#include "kernel/global/editor_preferences.h"
#include "ui/dialogs/oj_spin_box.h"
#include "ui/editing/editing_texts.h"

namespace morvis {

ojSpinBox* MakeNumberBox(QWidget* parent, const QString& name, int decimals, double step, int width) {
  auto* box = new ojSpinBox(parent);
  box->setObjectName(name);
  box->SetDecimalPart(decimals);
  if (decimals == 0) box->SetHigherPart(4);
  box->SetStep(step);
  box->setMinimumSize(width, 20);
  return box;
}

QString CurrentUnitName() {
  const int measure = EditorModes().CurrentMeasure;
  return measure >= 1 && measure <= 3 ? QString::fromUtf8(texts::kUnitNames[measure - 1]) : QString();
}

}  // namespace morvis
