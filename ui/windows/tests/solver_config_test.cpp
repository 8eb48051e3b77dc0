// The solver configuration window and the solver parameter dialogs,
// offscreen: switches read and written per task type, the two choices of
// form, "Save All", and the parameters stored, refused or kept exact.
#include "ui/windows/solverconfig/solver_config_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "kernel/testing/recording_services.h"
#include "platform/settings_store.h"
#include "solving/config/solver_config.h"
#include "solving/config/solver_parameters.h"
#include "solving/config/testing/solving_test_environment.h"
#include "ui/dialogs/oj_spin_box.h"
#include "ui/testing/gui_test_app.h"
#include "ui/windows/solverconfig/solver_parameter_dialogs.h"
#include "ui/windows/tests/modal_answers.h"

namespace morvis {
namespace {

// Tests two kinds of window that share the settings store. The configuration form is built
// directly and writes each task type's switches under a key of its own, made from this prefix and
// the task type's name. The parameter dialogs are modal, so their answers are queued before the
// call that opens them; on OK they change the global SolverParameters() record and the settings.
// Refusals are counted through the recorded messages.
const std::string kTaskKey = std::string(kSolversConfigKey) + "\\";

class SolverConfigTest : public ::testing::Test, public testing::WithGuiApplication {
 protected:
  // Reads the settings directly, not through the form. The optional keeps "never written" apart
  // from a stored "unchecked", which matters because a missing switch counts as checked.
  std::optional<std::string> Stored(const std::string& task, const std::string& name) const {
    return Settings().Read(kTaskKey + task, name);
  }
  testing::SolvingTestEnvironment environment;
  testing::ScopedRecordingServices services;
  testing::ModalAnswers answers;
};

TEST_F(SolverConfigTest, ANeverConfiguredTaskTypeSelectsEveryFileAndTheSingleForms) {
  environment.InstallShippedTasks();  // which task types have steps
  TSolverConfigForm form(nullptr, 1, {"STATPLANE", "HARMSYMM"});
  EXPECT_EQ(form.windowTitle(), "Solver Configuration");
  EXPECT_EQ(form.TaskType->toolTip(), "HARMSYMM");
  EXPECT_EQ(form.Switches.size(), 19u);  // every switch but "GR"
  for (const auto& [name, box] : form.Switches) EXPECT_TRUE(box->isChecked()) << name;
  EXPECT_TRUE(form.IsStatVibroItems[1]->isChecked());  // "other"
  EXPECT_TRUE(form.NonStatTypeItems[0]->isChecked());
  ASSERT_EQ(services.messages.size(), 1u);  // and the missing "NonStatType" is said once
  EXPECT_NE(services.messages[0].text.find("HARMSYMM"), std::string::npos);
  form.close();
  // A static task has no steps: nothing is said about it.
  TSolverConfigForm static_form(nullptr, 0, {"STATPLANE", "HARMSYMM"});
  EXPECT_TRUE(static_form.NonStatTypeItems[0]->isChecked());
  // Still the one message of the first form, as the list is not cleared in between.
  EXPECT_EQ(services.messages.size(), 1u);
  static_form.close();
}

TEST_F(SolverConfigTest, ClicksWriteOnlyTheShownTaskTypeAndAnotherTaskTypeReloads) {
  Settings().WriteString(kTaskKey + "B", "DATA11", "unchecked");
  Settings().WriteString(kTaskKey + "B", "CC", "Checked");  // only "checked" itself selects
  Settings().WriteString(kTaskKey + "B", "NonStatType", "1");
  Settings().WriteString(kTaskKey + "B", "IsStatVibro", "0");
  TSolverConfigForm form(nullptr, 0, {"A", "B"});
  // click() is needed here: it emits the clicked signal that a user's click would, while
  // setChecked() changes the box without it and so stores nothing.
  form.Switches["DATA14"]->click();
  form.IsStatVibroItems[0]->click();
  EXPECT_EQ(Stored("A", "DATA14"), "unchecked");
  EXPECT_EQ(Stored("A", "IsStatVibro"), "0");
  EXPECT_FALSE(Stored("B", "DATA14").has_value());

  // Choosing "B" reloads every control from B's own key. DATA14 was cleared under "A" but is
  // checked again, since B has nothing stored for it.
  form.TaskType->setCurrentIndex(1);
  EXPECT_FALSE(form.Switches["DATA11"]->isChecked());
  EXPECT_FALSE(form.Switches["CC"]->isChecked());
  EXPECT_TRUE(form.Switches["DATA14"]->isChecked());
  EXPECT_TRUE(form.IsStatVibroItems[0]->isChecked());
  EXPECT_TRUE(form.NonStatTypeItems[1]->isChecked());
  form.close();
}

TEST_F(SolverConfigTest, SaveAllWritesEveryControl) {
  TSolverConfigForm form(nullptr, 0, {"A"});
  form.Switches["GRF"]->setChecked(false);  // not clicked: only "Save All" writes it
  form.NonStatTypeItems[1]->setChecked(true);
  form.SaveAllButton->click();
  for (const SolverConfigSwitch& config : kSolverConfigSwitches) {
    // An entry without a caption has no box in the window, so there is no value to expect for it.
    if (config.caption == nullptr) continue;
    EXPECT_EQ(Stored("A", config.value_name), std::string(config.value_name) == "GRF" ? "unchecked" : "checked")
        << config.value_name;
  }
  EXPECT_EQ(Stored("A", "NonStatType"), "1");
  // This choice was never touched: "Save All" also turns a default that was only shown into a
  // stored value.
  EXPECT_EQ(Stored("A", "IsStatVibro"), "1");
  EXPECT_TRUE(form.isVisible());
  form.OkButton->click();
  EXPECT_FALSE(form.isVisible());
}

TEST_F(SolverConfigTest, AParameterDialogStoresItsValuesAndTheNextStartReadsThemBack) {
  answers.Then<TSolverParameterDialog>([](TSolverParameterDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "DATA1.TXT parameters");
    // Each number says what it selects.
    for (auto [field, meaning] : {std::pair{"TaskTypeHint", "2 — плоское напряжённое состояние"},
                                  {"SchemeHint", "профиль"}, {"OmegaHint", "рад/с"}}) {
      const auto* hint = dialog.findChild<QLabel*>(field);
      ASSERT_NE(hint, nullptr) << field;
      EXPECT_TRUE(hint->text().contains(QString::fromUtf8(meaning))) << hint->text().toStdString();
    }
    dialog.Field("TaskType")->SetText("2");
    dialog.Field("Scheme")->SetText("5");
    dialog.Field("Omega")->SetText("123.456");
    dialog.OkButton->click();
  });
  EXPECT_TRUE(ShowData1ParametersDialog(nullptr));
  // Empties the record as a new start would, so the values below can only have come from the
  // settings.
  SolverParameters() = SolverParametersRecord{};
  LoadSolverParameters();
  EXPECT_EQ(SolverParameters().TaskType, 2);
  EXPECT_EQ(SolverParameters().Scheme, 5);
  EXPECT_EQ(static_cast<double>(SolverParameters().Omega), 123.456);
}

TEST_F(SolverConfigTest, OutOfRangeOrNonNumbersAreRefusedAndUntouchedRealsKeptExactly) {
  SolverParameters().Gamma = 1.0L / 3;  // no rounded text gives it back
  answers.Then<TSolverParameterDialog>([this](TSolverParameterDialog& dialog) {
    // A well-formed number, but outside the accepted range: the dialog stays open with one
    // message, and the same answer then corrects the field.
    dialog.Field("BetaNew")->SetText("1e300");
    dialog.OkButton->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(services.messages.size(), 1u);
    dialog.Field("BetaNew")->SetText("0.3");
    dialog.OkButton->click();
  });
  EXPECT_TRUE(ShowData18ParametersDialog(nullptr));
  // Compared as a full long double, unlike the typed BetaNew below. Gamma would fail here if OK
  // had read it back from rounded text.
  EXPECT_EQ(SolverParameters().Gamma, 1.0L / 3);
  EXPECT_EQ(static_cast<double>(SolverParameters().BetaNew), 0.3);

  answers.Then<TSolverParameterDialog>([](TSolverParameterDialog& dialog) {
    dialog.Field("Scheme")->SetText("0");  // the solver's storage would be empty
    dialog.OkButton->click();
    EXPECT_TRUE(dialog.isVisible());
    dialog.CancelButton->click();
  });
  EXPECT_FALSE(ShowData1ParametersDialog(nullptr));
  // Neither the refused OK nor the Cancel reached the record, which keeps the 3 it had before.
  EXPECT_EQ(SolverParameters().Scheme, 3);
  EXPECT_FALSE(Settings().Read(SolverParameterKey("\\data1.ini"), "Scheme").has_value());
}

TEST_F(SolverConfigTest, TheEigenDialogShowsTheBandOnlyForAnInterval) {
  answers.Then<TData19form>([this](TData19form& dialog) {
    EXPECT_FALSE(dialog.W1->isVisible());
    dialog.FrequencyItems[1]->click();
    EXPECT_TRUE(dialog.W1->isVisible());
    EXPECT_TRUE(dialog.W2Label->isVisible());
    EXPECT_EQ(dialog.Nev->text(), "1E-6");
    dialog.Nev->setText("fine");
    dialog.OkButton->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(services.messages.size(), 1u);
    // A decimal comma is accepted as well as a point: this is read as 1.5e-7.
    dialog.Nev->setText("1,5e-7");
    dialog.SchemeItems[3]->click();  // SM
    dialog.W2->SetText("250");
    dialog.NeedVector->setChecked(false);
    dialog.OkButton->click();
  });
  EXPECT_TRUE(ShowData19ParametersDialog(nullptr));
  const SolverParametersRecord& p = SolverParameters();
  EXPECT_EQ(p.EigenTaskType, 1);
  EXPECT_EQ(static_cast<double>(p.Nev), 1.5e-7);
  // The scheme items count from 0 but the stored scheme from 1, so item 3 gives 4. The frequency
  // choice above is stored as its index, with no shift.
  EXPECT_EQ(p.EigenScheme, 4);
  EXPECT_EQ(p.W2, 250);
  EXPECT_FALSE(p.NeedVector);
  EXPECT_EQ(Settings().Read(SolverParameterKey("\\data19.ini"), "Scheme"), "4");
}

TEST_F(SolverConfigTest, ATaskKindOpensTheDialogsOfWhatItsSolverReads) {
  std::vector<std::string> opened;
  // Asking for any QDialog lets each answer take whichever dialog comes next, so the titles record
  // the real order. Accepting each one lets the sequence go on to the next.
  for (int i = 0; i < 3; ++i)
    answers.Then<QDialog>([&opened](QDialog& dialog) {
      opened.push_back(dialog.windowTitle().toStdString());
      dialog.accept();
    });
  EXPECT_TRUE(EditSolverParametersOfTaskKind(nullptr, 4));
  EXPECT_EQ(opened, (std::vector<std::string>{"DATA1.TXT parameters", "DATA17.TXT parameters",
                                              "DATA18.TXT parameters"}));
  answers.Then<QDialog>([&opened](QDialog& dialog) {
    opened.push_back(dialog.windowTitle().toStdString());
    dialog.reject();
  });
  EXPECT_FALSE(EditSolverParametersOfTaskKind(nullptr, 3));
  EXPECT_EQ(opened.back(), "DATA19.TXT parameters");
  // An unknown task kind returns false and opens nothing.
  EXPECT_FALSE(EditSolverParametersOfTaskKind(nullptr, 255));
  // No answers are left by now, so one dialog too many, for any of the three kinds, would have
  // been closed by ModalAnswers and counted here.
  EXPECT_EQ(answers.unanswered, 0);
}

}  // namespace
}  // namespace morvis
