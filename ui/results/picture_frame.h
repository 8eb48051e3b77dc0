#pragma once
// A saved picture of the result view: the colour scale on the left under its
// caption (the quantity and its unit, as the view shows it above the scale),
// the view beside it stretched 20 pixels wider, and above both a strip 15
// pixels high whose left part carries the program's name, release and build
// and, for a modal task, the natural frequency shown.
//
//   (0, 0)-(150, 15)           navy strip; "MORVIS" bold yellow at (1, 0),
//                              "R 8" bold white at (50, 0), the build text in
//                              aqua at (70, 0), all Arial 15 pixels high
//   (0, 15)-(Ws, Hc + 15)      the scale's caption, black on white, wrapped
//   (0, Hc + 15)-(Ws, Hc + Hs + 15)  the scale picture as it stands
//   (Ws, 15)-(Ws + Wv + 20, Hv + 15)  the view, stretched horizontally
//
// The caption takes the room the view gives it above the scale (Hv - Hs),
// or as much as its lines need; the picture is 15 pixels higher than the
// taller of the view and the scale column. Nothing of the scale lies under
// the strip.
#include <QImage>
#include <string>

namespace morvis {

/// "Beta ( Build <version> )", and for a modal task (kind 3) with a current
/// frequency " Frequency: <f>" (at most 15 significant digits).
std::string PictureCaption(const std::string& file_version, int task_kind, const double* frequency);

/// The picture of Wv + Ws + 20 by (the taller of Hv and Hc + Hs) + 15 pixels
/// in `format`; without `scale_caption` Hc is 0.
QImage ComposeResultPicture(const QImage& scale, const QImage& view, const std::string& caption,
                            QImage::Format format, const std::string& scale_caption = {});

}  // namespace morvis
