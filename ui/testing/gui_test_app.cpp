/*
 * Makes the one QApplication on the first call and returns that same object on later calls.
 */
#include "ui/testing/gui_test_app.h"

#include <QApplication>

#include "ui/resources/locale_free_numbers.h"

namespace morvis::testing {

QApplication& GuiApplication() {
  // QApplication keeps a reference to argc and uses argv throughout its life, so these are static.
  static int argc = 1;
  static char name[] = "morvis_ui_test";
  static char* argv[] = {name, nullptr};
  static QApplication* application = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* app = new QApplication(argc, argv);  // lives until the test program ends
    UseLocaleFreeNumbers();
    return app;
  }();
  return *application;
}

}  // namespace morvis::testing
