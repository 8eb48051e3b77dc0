/*
 * Rewrites commas as points after a user's edit, in a line edit or a grid's cell editor.
 */
#include "ui/windows/point_entry.h"

#include <QLineEdit>

namespace morvis {

void TypeCommaAsPoint(QLineEdit* edit) {
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    if (!text.contains(',')) return;
    // setText moves the cursor to the end, so the position is saved first; it emits no textEdited,
    // so the slot does not re-enter.
    const int cursor = edit->cursorPosition();
    edit->setText(QString(text).replace(',', '.'));
    edit->setCursorPosition(cursor);
  });
}

QWidget* PointCellEditor::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* editor = new QLineEdit(parent);
  TypeCommaAsPoint(editor);
  return editor;
}

}  // namespace morvis
