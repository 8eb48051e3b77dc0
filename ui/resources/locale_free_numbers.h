#pragma once
// Numbers never follow the user's locale: Qt sets the process locale from the
// environment when the application object is made, so this runs right after.
namespace morvis {

/// LC_NUMERIC back to "C" and QLocale::c() as the default for the widgets
/// that show or read numbers. Call after constructing the QApplication.
void UseLocaleFreeNumbers();

}  // namespace morvis
