/*
 * Pins how FormatText fills the % directives of a message from a list of typed arguments, and that
 * a template which does not match its arguments throws FormatTextError instead of giving text.
 */
#include "platform/format_text.h"

#include <gtest/gtest.h>

namespace morvis {
namespace {

TEST(FormatText, DirectivesOfTheProgramsMessages) {
  EXPECT_EQ(FormatText("Parameter %s not found ", {"AREA"}), "Parameter AREA not found ");
  EXPECT_EQ(FormatText("%d of %d", {3, 10}), "3 of 10");
  EXPECT_EQ(FormatText("%f", {1.0}), "1.00");
  EXPECT_EQ(FormatText("%.4f|%8.2f|%-6d|", {3.14159, -2.5, 42}), "3.1416|   -2.50|42    |");
  EXPECT_EQ(FormatText("%e", {1.0}), "1.00000000000000E+000");
  EXPECT_EQ(FormatText("%g %g", {0.5, 1e20}), "0.5 1E20");
  // Precision depends on the directive: %.3d pads 7 with zeros to 007, while %.2s below cuts abc
  // to ab.
  EXPECT_EQ(FormatText("%x %.3d %n", {255, 7, 1234567.891}), "FF 007 1,234,567.89");
  EXPECT_EQ(FormatText("100%% %.2s", {"abc"}), "100% ab");
  EXPECT_EQ(FormatText("%f", {2}), "2.00");  // an integer where a real is expected
}

TEST(FormatText, MismatchesAreErrors) {
  EXPECT_THROW(FormatText("%d", {"text"}), FormatTextError);
  EXPECT_THROW(FormatText("%s", {1}), FormatTextError);
  EXPECT_THROW(FormatText("%s %s", {"one"}), FormatTextError);
  EXPECT_THROW(FormatText("50%", {}), FormatTextError);
  EXPECT_THROW(FormatText("%q", {1}), FormatTextError);
}

}  // namespace
}  // namespace morvis
