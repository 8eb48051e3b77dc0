#pragma once
// Pictures of the about box and the busy indicator, painted in code so the
// program carries no image files of its own.
#include <QImage>

namespace morvis {

/// The about picture, 450 x 300: the program's name on a dark gradient.
QImage AboutPicture();

/// The busy indicator's picture, 69 x 96: an hourglass.
QImage BusyPicture();

}  // namespace morvis
