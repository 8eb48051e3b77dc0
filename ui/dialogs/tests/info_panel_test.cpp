/*
 * Checks how a coordinate pair is written and that the panel passes it to its callback only
 * between Enable and Disable.
 */
#include "ui/dialogs/info_panel.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvis {
namespace {

// Six significant digits: 1234567 needs seven and becomes 1.23457E6, while 100000 fits and stays
// plain. The exponent has no plus sign or padding zeros.
TEST(InfoPanel, CoordinatesInGeneralFormatWithSixDigits) {
  struct Case {
    long double x, y;
    const char* text;
  } const cases[] = {
      {0, 0, "X:0 Y:0"},
      {1.5, -2.25, "X:1.5 Y:-2.25"},
      {3.14159265, 1234567.0, "X:3.14159 Y:1.23457E6"},
      {0.000001234, 100000, "X:1.234E-6 Y:100000"},
  };
  for (const Case& c : cases) EXPECT_EQ(TInfoPanel::CoordinatesText(c.x, c.y), c.text);
}

TEST(InfoPanel, WritesTheStatusTextOnlyWhileEnabled) {
  TInfoPanel panel;
  std::vector<std::string> shown;
  panel.status_text = [&](const std::string& text) { shown.push_back(text); };
  panel.ShowCoordinates(1, 2);
  EXPECT_TRUE(shown.empty());  // off when made
  panel.Enable();
  panel.ShowCoordinates(1, 2);
  panel.Disable();
  panel.ShowCoordinates(3, 4);
  EXPECT_EQ(shown, std::vector<std::string>{"X:1 Y:2"});
}

}  // namespace
}  // namespace morvis
