#pragma once
// Binds the windows of this folder to the main window: the list windows of
// SWIN and of the "Списки" page, the 3-D view, the layer manager, the
// preferences, the material editor, the navigator pad, the file preview of
// the open dialog, the solver configuration and its parameter dialogs, and
// the task manager. Start-up calls InstallWindows once the main window
// exists and ShowNavigator once it is shown.
namespace morvis {

class Object_2D;
class TMainForm;
class TMorvisDaosForm;
class TFilePreview;
class TMaterialForm;

/// Makes the windows that live for the whole run (navigator pad, file
/// preview, material editor; owned by the main window) and binds every
/// window action. `document` must outlive the main window.
void InstallWindows(TMainForm& form, Object_2D& document);

/// Shows the navigator pad and, through it, the geometry view.
void ShowNavigator(TMainForm& form);

/// The windows InstallWindows made (nullptr before).
TMorvisDaosForm* NavigatorPad(const TMainForm& form);
TFilePreview* FilePreview(const TMainForm& form);
TMaterialForm* MaterialEditor(const TMainForm& form);

}  // namespace morvis
