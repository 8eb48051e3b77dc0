#pragma once
// The main window's part of editing: "Преобразования..." (the selection
// moved by a vector), the time and frequency interval editors, the
// drawing-tool windows each tool button shows (put aside while another view
// is the stage), and the end of a polyline when its tool button is pressed
// again.
namespace morvis {

class Object_2D;
class TMainForm;

/// Binds the window actions "Transform", "TimeIntervals" and
/// "FrequencyIntervals" and the tool buttons' windows of `form`, over
/// `document`, which outlives the window.
void BindEditingActions(TMainForm& form, Object_2D& document);

}  // namespace morvis
