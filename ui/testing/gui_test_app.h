#pragma once
// The application object the window tests need, made once per test program
// (offscreen unless QT_QPA_PLATFORM says otherwise), with locale-free numbers.
class QApplication;

namespace morvis::testing {

QApplication& GuiApplication();

/// As a fixture's first base or member: the application exists before any
/// widget member is made.
struct WithGuiApplication {
  WithGuiApplication() { GuiApplication(); }
};

}  // namespace morvis::testing
