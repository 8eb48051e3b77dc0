#pragma once
// Number entry in the windows of this folder: a typed "," becomes "." at
// once, whatever the locale, in line edits and in grid cells.
#include <QStyledItemDelegate>

class QLineEdit;

namespace morvis {

/// Turns every "," the user types into "." (the cursor stays where it was).
void TypeCommaAsPoint(QLineEdit* edit);

/// A grid's cell editor with TypeCommaAsPoint.
class PointCellEditor : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace morvis
