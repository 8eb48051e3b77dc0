// The preferences dialog through EditPreferences, offscreen: what it shows
// of the stored values, what OK stores and puts in force, Cancel, and the
// tolerance it refuses.
#include "ui/windows/preferences/preferences_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "kernel/document/project/object_2d.h"
#include "kernel/global/view_options.h"
#include "kernel/lists/geometry/tolerance.h"
#include "kernel/testing/recording_services.h"
#include "platform/settings_store.h"
#include "solving/config/testing/solving_test_environment.h"
#include "ui/dialogs/oj_spin_box.h"
#include "ui/testing/gui_test_app.h"
#include "ui/windows/tests/modal_answers.h"

namespace morvis {
namespace {

// Drives the preferences dialog through EditPreferences, which returns only when the dialog is
// closed. Each test therefore queues an answer first; ModalAnswers runs it from its timer while
// the dialog is open, and the answer fills in the form and clicks a button. After the call the
// test looks at what was left behind: the stored settings, the view options, the geometry
// tolerance and the document's task class.
class PreferencesFormTest : public ::testing::Test, public testing::WithGuiApplication {
 protected:
  testing::SolvingTestEnvironment environment;
  testing::ScopedRecordingServices services;
  testing::ModalAnswers answers;
  ScopedTolerance tolerance{kDefaultTolerance};
  Object_2D document;
};

TEST_F(PreferencesFormTest, EmptySettingsShowTheDefaults) {
  answers.Then<TPreferencesForm>([](TPreferencesForm& form) {
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Настройки"));
    EXPECT_EQ(form.size(), QSize(480, 331));
    EXPECT_EQ(form.Pages->tabText(0), QString::fromUtf8("Задача"));
    EXPECT_EQ(form.Pages->tabText(1), QString::fromUtf8("Сцена"));
    EXPECT_TRUE(form.TaskClassItems[0]->isChecked());
    EXPECT_EQ(form.TaskClassItems[0]->text(), QString::fromUtf8("Плоская"));
    EXPECT_TRUE(form.Dividing_CB->isChecked());
    EXPECT_FALSE(form.OGL_Select_CB->isChecked());
    EXPECT_TRUE(form.BitCountItems[1]->isChecked());
    EXPECT_FALSE(form.Line_Antialiasing_CB->isChecked());
    EXPECT_FALSE(form.Full_Antialising_CB->isChecked());
    EXPECT_EQ(form.PolynomDegree_CB->currentText(), "Linear");
    EXPECT_EQ(form.PrecisionSB->GetText(), "1.00000000E-0011");
    // The answer has to close the dialog itself. ModalAnswers handles a window once and then
    // ignores it, so a dialog left open would keep EditPreferences waiting.
    form.CancelButton->click();
  });
  EXPECT_FALSE(EditPreferences(true, &document));
  // Shows that the checks inside the answer really ran; they would be skipped silently if no
  // dialog had opened.
  EXPECT_EQ(answers.answered, 1);
}

TEST_F(PreferencesFormTest, OkStoresWhatTheDialogShowsAndPutsItInForce) {
  const std::string key = kPreferencesKey;
  Settings().WriteInteger(key, "Bits per pixel", 24);
  Settings().WriteInteger(key, "Task class", 2);  // 3-D: no item of its own
  answers.Then<TPreferencesForm>([](TPreferencesForm& form) {
    EXPECT_TRUE(form.BitCountItems[2]->isChecked());   // 24 shows as "32"
    EXPECT_TRUE(form.TaskClassItems[1]->isChecked());  // "Слоистая"
    form.OGL_Select_CB->setChecked(true);
    form.PolynomDegree_CB->setCurrentIndex(3);
    form.PrecisionSB->SetText("1e-7");
    form.OkButton->click();
  });
  EXPECT_TRUE(EditPreferences(true, &document));
  const PreferenceValues stored = ReadPreferences();
  // Neither of these two was touched in the dialog. OK stores the value of the selected item, so
  // 24 is rewritten as 32 and task class 2 as 1.
  EXPECT_EQ(stored.BitsPerPixel, 32);
  EXPECT_EQ(stored.TaskClass, 1);
  EXPECT_TRUE(stored.OpenGL);
  EXPECT_EQ(stored.PolynomDegree, 3);
  EXPECT_EQ(static_cast<double>(stored.Precision), 1e-7);
  EXPECT_EQ(document.GetTaskClass(), kLayersTask);
  EXPECT_TRUE(ViewOptions().UseOpenGL);
  EXPECT_EQ(ViewOptions().InterpolationRule, 3);
  // Compared without narrowing: where long double is wider than double, this holds only for
  // exactly the double nearest to 1e-7, not for 1e-7L.
  EXPECT_EQ(GeometryTolerance(), static_cast<long double>(1e-7));
}

TEST_F(PreferencesFormTest, AfterCancelTheStoredValuesAreInForceNotTheOnesShown) {
  // The stored 2 differs from both the default and the 4 chosen below, so the checks can tell
  // which one is in force.
  Settings().WriteInteger(kPreferencesKey, "Polynom degree", 2);
  answers.Then<TPreferencesForm>([](TPreferencesForm& form) {
    form.PolynomDegree_CB->setCurrentIndex(4);
    form.Dividing_CB->setChecked(false);
    form.CancelButton->click();
  });
  EXPECT_FALSE(EditPreferences(true, &document));
  EXPECT_EQ(ViewOptions().InterpolationRule, 2);
  // Nothing is stored for this one, so its default of true comes into force although the box was
  // cleared.
  EXPECT_TRUE(ViewOptions().Dividing);
  EXPECT_EQ(ReadPreferences().PolynomDegree, 2);
}

// Zero, and a text that is not a number (which kept the last tolerance while
// the box showed the text), are refused and the dialog stays.
TEST_F(PreferencesFormTest, AToleranceOfZeroOrNoNumberIsRefusedAndTheDialogStays) {
  answers.Then<TPreferencesForm>([this](TPreferencesForm& form) {
    for (const char* bad : {"0", "1e-7x", ""}) {
      // Cleared each round, so that a count of 1 means one message for each refused text.
      services.messages.clear();
      form.PrecisionSB->SetText(bad);
      form.OkButton->click();
      EXPECT_TRUE(form.isVisible()) << bad;
      EXPECT_EQ(services.messages.size(), 1u) << bad;
    }
    // The same answer goes on with the same dialog, since a refusal leaves it open; a valid text
    // then lets OK through.
    form.PrecisionSB->SetText("2e-9");
    form.OkButton->click();
  });
  EXPECT_TRUE(EditPreferences(true, &document));
  EXPECT_EQ(static_cast<double>(ReadPreferences().Precision), 2e-9);
}

}  // namespace
}  // namespace morvis
