#pragma once
// The window the result windows opened on demand belong to (the time-history
// and value-series windows): the main window, so that they close with the
// program. Without one they are top-level windows of their own.
#include <QWidget>

namespace morvis {

void SetResultWindowsOwner(QWidget* owner);
QWidget* ResultWindowsOwner();

}  // namespace morvis
