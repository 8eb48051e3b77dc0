/*
 * Makes the number boxes of the editing dialogs, stops an apply when a box holds something that
 * cannot be taken, and tells which unit of length to show. Both refusals stop at the first bad
 * box. The one for file limits passes over text that does not read, so a dialog has to run
 * RefuseUnreadNumber as well.
 */
#include "ui/editing/dialog_parts.h"

#include <QLineEdit>

#include "kernel/document/project/global_document.h"
#include "kernel/document/project/model_units.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/global/editor_preferences.h"
#include "kernel/services/user_services.h"
#include "platform/exchange_numbers.h"
#include "platform/format_text.h"
#include "ui/dialogs/oj_spin_box.h"
#include "ui/editing/editing_texts.h"
#include "ui/editing/exact_numbers.h"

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

bool RefuseUnreadNumber(std::initializer_list<ojSpinBox*> boxes, const char* caption) {
  for (ojSpinBox* box : boxes) {
    // A null entry is allowed and skipped. A disabled box is not judged, whatever its text.
    if (box == nullptr || !box->Enabled() || box->TextValid()) continue;
    box->edit()->setFocus();
    box->edit()->selectAll();
    Services().MessageBox(FormatText(texts::kNotANumber, {box->GetText()}), caption, MessageButtons::Ok,
                          MessageKind::Error);
    return true;
  }
  return false;
}

bool RefuseNumberBeyondFiles(std::initializer_list<ojSpinBox*> boxes, const ExactNumbers& numbers,
                             const char* caption) {
  for (ojSpinBox* box : boxes) {
    // The test is on the value that numbers gives, while the message quotes the text in the box.
    if (box == nullptr || !box->Enabled() || !box->TextValid() || FitsExchangeFiles(numbers.Get(box))) continue;
    box->edit()->setFocus();
    box->edit()->selectAll();
    Services().MessageBox(FormatText(texts::kNumberBeyondFiles, {box->GetText()}), caption, MessageButtons::Ok,
                          MessageKind::Error);
    return true;
  }
  return false;
}

int ProjectUnit() {
  // The program's unit is only what the next new project takes: a project
  // read from a file keeps the unit it was drawn in.
  const Object_2D* document = GlobalDocument();
  // The document is asked at each call, so the answer follows a change of project.
  return document != nullptr ? document->GetLengthUnit() : EditorModes().CurrentMeasure;
}

QString ProjectUnitName() { return QString::fromUtf8(LengthUnitShownName(ProjectUnit())); }

}  // namespace morvis
