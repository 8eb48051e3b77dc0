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

/// The name of the program's unit of length ("мм", "см", "м"); empty for a
/// unit number out of its range.
QString CurrentUnitName();

}  // namespace morvis
