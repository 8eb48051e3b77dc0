/*
 * Checks how editor modes and the "Dividing" option travel through a settings file in a temporary
 * directory. The modes, the options and the settings path are program-wide, so the tests set their
 * own starting values and the fixture resets the path afterwards.
 */
#include "kernel/global/editor_preferences.h"

#include <gtest/gtest.h>

#include "kernel/global/view_options.h"
#include "kernel/testing/recording_services.h"
#include "platform/settings_store.h"
#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

class EditorPreferencesTest : public ::testing::Test {
 protected:
  // Without this, later tests would inherit a path into this test's temporary directory.
  void TearDown() override { SetSettingsFile({}); }
  testing::TempDir dir_;
  testing::ScopedRecordingServices services_;
};

TEST_F(EditorPreferencesTest, DefaultsThenRoundTrip) {
  SetSettingsFile(dir_ / "morvis.ini");
  // None of these equals a default, so a load that changed nothing would fail the checks below.
  EditorModes() = {9, 9, 9, 9};
  LoadEditorPreferences();
  EXPECT_EQ(EditorModes().EditMode, 0);
  EXPECT_EQ(EditorModes().TargetMode, 1);
  EXPECT_EQ(EditorModes().PrimitivesMode, 2);
  EXPECT_EQ(EditorModes().CurrentMeasure, 2);

  EditorModes() = {3, 0, 5, 1};
  SaveEditorPreferences();
  EXPECT_EQ(Settings().ReadInteger("\\Software\\Halvik\\Morvis\\preferences\\preprocessor", "PrimitivesMode", -1), 5);
  EditorModes() = {};
  LoadEditorPreferences();
  EXPECT_EQ(EditorModes().EditMode, 3);
  EXPECT_EQ(EditorModes().CurrentMeasure, 1);
  EXPECT_TRUE(services_.messages.empty());
}

TEST_F(EditorPreferencesTest, AWriteFailureIsShownAndValuesStay) {
  // The parent of this path is a plain file, not a folder, so the settings cannot be written
  // there.
  SetSettingsFile(dir_.Write("file", "x") / "morvis.ini");
  EditorModes() = {3, 0, 5, 1};
  SaveEditorPreferences();
  ASSERT_EQ(services_.messages.size(), 1u);
  EXPECT_EQ(services_.messages[0].text, "Access denied to registry key:\n\\Software\\Halvik\\Morvis");
  EXPECT_EQ(services_.messages[0].caption, "MORVIS solver");
  EXPECT_EQ(EditorModes().PrimitivesMode, 5);
}

// "Dividing" lives beside the editor modes under the preferences key.
TEST_F(EditorPreferencesTest, DividingIsOnUnlessTheSettingSaysZero) {
  SetSettingsFile(dir_ / "morvis.ini");
  struct Case {
    const char* stored;  // nullptr: no such value
    bool dividing;
  };
  // The absent value comes first, since all passes share one file and later ones would find stored
  // text.
  for (const Case& c : {Case{nullptr, true}, Case{"0", false}, Case{"1", true}, Case{"yes", true}}) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    if (c.stored) Settings().WriteString("\\Software\\Halvik\\Morvis\\preferences", "Dividing", c.stored);
    // Starting from the opposite value shows that the load really sets the option.
    ViewOptions().Dividing = !c.dividing;
    LoadViewOptionPreferences();
    EXPECT_EQ(ViewOptions().Dividing, c.dividing);
  }
}

}  // namespace
}  // namespace morvis
