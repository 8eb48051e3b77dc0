// The eight preferences: their defaults, the settings round trip, the pixel
// depth items, and what putting them in force changes (and refuses).
#include "ui/windows/preferences/preferences.h"

#include <gtest/gtest.h>

#include "kernel/document/project/object_2d.h"
#include "kernel/global/view_options.h"
#include "kernel/lists/geometry/tolerance.h"
#include "platform/settings_store.h"
#include "solving/config/testing/solving_test_environment.h"

namespace morvis {
namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  testing::SolvingTestEnvironment environment;  // settings and program folder of its own
  ScopedTolerance tolerance{kDefaultTolerance};
};

TEST_F(PreferencesTest, EmptySettingsReadAsTheDefaultsAndWrittenValuesReadBack) {
  EXPECT_EQ(ReadPreferences(), PreferenceValues{});
  const PreferenceValues chosen{1, true, 32, true, true, false, 4, 2.5e-7L};
  ASSERT_TRUE(WritePreferences(chosen));
  const PreferenceValues read = ReadPreferences();
  EXPECT_EQ(read.TaskClass, 1);
  EXPECT_TRUE(read.OpenGL);
  EXPECT_EQ(read.BitsPerPixel, 32);
  EXPECT_TRUE(read.LineAntialiasing && read.FullAntialiasing);
  EXPECT_FALSE(read.Dividing);
  EXPECT_EQ(read.PolynomDegree, 4);
  EXPECT_EQ(static_cast<double>(read.Precision), 2.5e-7);
}

TEST_F(PreferencesTest, ValuesThatAreNotNumbersReadAsTheirDefaults) {
  const std::string key = kPreferencesKey;
  Settings().WriteString(key, "Bits per pixel", "many");
  Settings().WriteString(key, "Precision", "fine");
  Settings().WriteString(key, "Dividing", "");
  const PreferenceValues read = ReadPreferences();
  EXPECT_EQ(read.BitsPerPixel, 16);
  EXPECT_EQ(read.Precision, 1e-11L);
  EXPECT_TRUE(read.Dividing);
}

TEST(PreferenceBitItems, TheNearestPowerOfTwoWithinTheThreeItems) {
  struct Case {
    int bits;
    int item;
  };
  for (const Case c : {Case{8, 0}, Case{16, 1}, Case{32, 2}, Case{24, 2}, Case{12, 1}, Case{4, 0}, Case{0, 0},
                       Case{-16, 0}, Case{1 << 20, 2}})
    EXPECT_EQ(BitCountItem(c.bits), c.item) << c.bits << " bits";
  EXPECT_EQ(BitsOfItem(0), 8);
  EXPECT_EQ(BitsOfItem(1), 16);
  EXPECT_EQ(BitsOfItem(2), 32);
}

TEST_F(PreferencesTest, ApplyingPutsEveryValueInForce) {
  Object_2D document;
  ApplyPreferences({1, true, 8, true, false, false, 3, 1e-6L}, &document);
  EXPECT_EQ(document.GetTaskClass(), kLayersTask);
  const ViewOptionsRecord& options = ViewOptions();
  EXPECT_TRUE(options.UseOpenGL);
  EXPECT_EQ(options.BitsPerPixel, 8);
  EXPECT_TRUE(options.LineAntialiasing);
  EXPECT_FALSE(options.PolygonAntialiasing);
  EXPECT_FALSE(options.Dividing);
  EXPECT_EQ(options.InterpolationRule, 3);
  EXPECT_EQ(GeometryTolerance(), 1e-6L);
}

// Values a hand-edited settings file may hold must not reach the drawing or
// the pre-processor as they are.
TEST_F(PreferencesTest, RefusedValuesLeaveSaneOnesInForce) {
  Object_2D document;
  ApplyPreferences({7, false, 16, false, false, true, 9, 0}, &document);
  EXPECT_EQ(document.GetTaskClass(), kPlaneTask);     // no class 7
  EXPECT_EQ(ViewOptions().InterpolationRule, 1);       // "Linear"
  EXPECT_EQ(GeometryTolerance(), kDefaultTolerance);   // a tolerance of 0 would match nothing
  ApplyPreferences({0, false, 16, false, false, true, 1, -1e-3L}, &document);
  EXPECT_EQ(GeometryTolerance(), kDefaultTolerance);
}

}  // namespace
}  // namespace morvis
