#pragma once
// The pictures of the main window's tool buttons (26 x 26, by image index)
// and the program's icon, painted in code.
#include <QIcon>

namespace morvis {

QIcon ToolbarImage(int index);
QIcon ProgramIcon();

}  // namespace morvis
