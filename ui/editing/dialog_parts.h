#pragma once
// Small pieces the editing dialogs share.
#include <QString>
#include <initializer_list>

class QWidget;

namespace morvis {

class ExactNumbers;
class ojSpinBox;

/// A number box named `name`: `decimals` digits after the point (0: an
/// integer, shown with up to 4 digits), stepping by `step`, at least `width`
/// pixels wide.
ojSpinBox* MakeNumberBox(QWidget* parent, const QString& name, int decimals, double step, int width = 110);

/// A dialog's apply, add or OK must not take a box whose text is not a
/// number: the box keeps its last number, which would be applied silently
/// while the box shows something else in red. Of `boxes`, the first that is
/// enabled and does not read is focused with its text selected and named in
/// an error box captioned `caption`; the caller then applies nothing. False
/// when every enabled box reads.
bool RefuseUnreadNumber(std::initializer_list<ojSpinBox*> boxes, const char* caption);

/// The same for a number the model's files cannot hold (FitsExchangeFiles),
/// as `numbers` gives it (what the dialog would apply): the command would
/// refuse the line of that value alone, after the dialog's lines before it
/// had gone in. Boxes that are disabled or do not read are passed over.
bool RefuseNumberBeyondFiles(std::initializer_list<ojSpinBox*> boxes, const ExactNumbers& numbers,
                             const char* caption);

/// The unit of length the geometry is drawn in: the open project's own (the
/// unit the main window shows and the solve scales by), the program's unit
/// for new projects when no project exists.
int ProjectUnit();
/// Its name as the windows show it: "мм", "см" or "м".
QString ProjectUnitName();

}  // namespace morvis
