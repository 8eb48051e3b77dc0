#pragma once
// Small pieces the editing dialogs share.
#include <QString>

class QWidget;

namespace morvis {

class ojSpinBox;

/// A number box named `name`: `decimals` digits after the point (0: an
/// integer, shown with up to 4 digits), stepping by `step`, at least `width`
/// pixels wide.
ojSpinBox* MakeNumberBox(QWidget* parent, const QString& name, int decimals, double step, int width = 110);

/// The unit of length the geometry is drawn in: the open project's own (the
/// unit the main window shows and the solve scales by), the program's unit
/// for new projects when no project exists.
int ProjectUnit();
/// Its name as the windows show it: "мм", "см" or "м".
QString ProjectUnitName();

}  // namespace morvis
