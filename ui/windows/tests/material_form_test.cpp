// The material editor offscreen over a base of its own: values kept at full
// precision, edits taken in the controls' units, the rules of each material
// type, what MPROP refuses, the list after adding, deleting and packing, the
// question before a deletion and Cancel that undoes it, and the areas that
// use a saved material.
#include "ui/windows/materials/material_form.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QGroupBox>
#include <cmath>
#include <memory>

#include "kernel/lists/containers/composite_list.h"
#include "kernel/materials/area_material_index_follower.h"
#include "kernel/materials/material_rules.h"
#include "kernel/materials/tests/sample_materials.h"
#include "kernel/testing/recording_services.h"
#include "platform/testing/temp_dir.h"
#include "ui/dialogs/oj_spin_box.h"
#include "ui/testing/gui_test_app.h"

namespace morvis {
namespace {

MaterialRecord AwkwardCeramic() { return testing::AwkwardCeramicRecord(); }

class MaterialFormTest : public ::testing::Test, public testing::WithGuiApplication {
 protected:
  MaterialFormTest() : base(dir / "Materials.mb") {
    areas.AddAreaPoint(true, "", 0, 0, 0);  // the placeholder
  }

  int Append(const MaterialRecord& record) {
    base.AppendEmpty();
    base.GoLast();
    base.WriteCurrent(record);
    return base.RecordCount() - 1;
  }
  MaterialRecord Stored(int index) {
    MaterialRecord record;
    base.SetCurrentIndex(index);
    base.ReadCurrent(record);
    return record;
  }
  std::unique_ptr<TMaterialForm> OpenForm() {
    auto form = std::make_unique<TMaterialForm>(&base, &areas);
    form->show();
    return form;
  }
  static void Choose(TMaterialForm& form, int position) {
    form.NameList->setCurrentRow(position);
    form.NameListClick();
  }
  static void SetCell(QTableWidget* grid, int column, int row, const char* text) {
    grid->item(row, column)->setText(text);
  }

  testing::ScopedRecordingServices services;
  testing::TempDir dir;
  MaterialObject base;
  Composite_List areas;
};

TEST_F(MaterialFormTest, OkWithoutEditsStoresTheRecordExactlyAndHandsItToTheAreas) {
  const MaterialRecord original = AwkwardCeramic();
  const int index = Append(original);
  const int area = areas.AddAreaPoint(false, "A", 1, 1, 0);
  areas.GetItem(area).MaterialName = original.Name;
  int redraws = 0;
  auto form = OpenForm();
  form->areas_changed = [&] { ++redraws; };
  Choose(*form, 0);
  EXPECT_EQ(form->MaterialName->text().toStdString(), original.Name);
  EXPECT_TRUE(form->MaterialTypeItems[kPiezoceramicMaterial]->isChecked());
  EXPECT_EQ(TMaterialForm::DrawnCellText(TMaterialForm::CellText(form->C, 0, 0)), "12.346");  // shown rounded
  form->BitBtn1->click();

  EXPECT_EQ(Stored(index), original);
  EXPECT_EQ(areas.GetItem(area).Material, original);
  EXPECT_EQ(areas.GetItem(area).MaterialIndex, index);
  EXPECT_EQ(redraws, 1);
  EXPECT_TRUE(services.messages.empty());
}

TEST_F(MaterialFormTest, EditedValuesAreTakenInTheControlsUnits) {
  const MaterialRecord original = AwkwardCeramic();
  const int index = Append(original);
  auto form = OpenForm();
  Choose(*form, 0);
  SetCell(form->C, 0, 0, "14");                  // 10¹⁰ N/m²
  SetCell(form->E, 5, 2, "-3.25");               // C/m²: column 5 is row 6 of EM
  SetCell(form->Eps, 1, 1, "7000");              // 10⁻¹² F/m
  form->Density->SetText("7.5");                 // 10³ kg/m³
  form->MaterialName->setText("PZT");
  form->BitBtn1->click();

  MaterialRecord expected = original;
  expected.CM[0][0] = 14e10;
  expected.EM[5][2] = -3.25;
  expected.EPSM[1][1] = 7000 * 1e-12;
  expected.DENS = 7500;
  expected.Name = "PZT";
  EXPECT_EQ(Stored(index), expected);
  EXPECT_EQ(form->NameList->item(0)->text(), "PZT");
  EXPECT_EQ(form->NameList->currentRow(), 0);
}

// A grid cell or a number box that does not read refuses the save: a box
// used to keep its last number and store it while it showed the typed text.
TEST_F(MaterialFormTest, TextThatIsNotANumberIsRefusedAndNothingIsWritten) {
  const int index = Append(AwkwardCeramic());
  struct Case {
    const char* what;
    const char* cell;  // typed into (3, 1) of the permittivities, or null
    const char* box;   // typed into the density, or null
    const char* named;
  };
  for (const Case& c : {Case{"cell", "7,1x", nullptr, "(3, 1)"}, Case{"density", nullptr, "7.5e", "\"7.5e\""},
                        Case{"empty density", nullptr, "", "\"\""}}) {
    SCOPED_TRACE(c.what);
    services.messages.clear();
    auto form = OpenForm();
    Choose(*form, 0);
    if (c.cell != nullptr) SetCell(form->Eps, 2, 0, c.cell);
    if (c.box != nullptr) form->Density->SetText(c.box);
    form->MaterialName->setText("changed");
    form->BitBtn1->click();
    EXPECT_EQ(Stored(index), AwkwardCeramic());
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].text.find(c.named), std::string::npos) << services.messages[0].text;
    if (c.cell != nullptr) {
      EXPECT_EQ(form->PageControl->currentWidget(), form->Dielectric);
    }
  }
}

// A name no area could find the record by is refused: empty (a saved empty
// name once made the record unreachable), a character the base's code page
// lacks, or another record's name (lookups take the first of twins).
TEST_F(MaterialFormTest, ANameNoLookupCouldReachIsRefused) {
  MaterialRecord steel = DefaultMaterialRecord();
  steel.Name = "Сталь 45";
  Append(steel);
  const int index = Append(AwkwardCeramic());
  struct Case {
    const char* name;
    const char* named;  // a piece of the message; null: stored
  };
  for (const Case& c : {Case{"", "нужно имя"}, Case{"   ", "нужно имя"}, Case{"сталь 45", "запись 1"},
                        Case{"材料", "材料"}, Case{"Сталь 45А", nullptr}}) {
    SCOPED_TRACE(c.name);
    services.messages.clear();
    auto form = OpenForm();
    Choose(*form, 1);
    form->MaterialName->setText(QString::fromUtf8(c.name));
    form->BitBtn1->click();
    if (c.named == nullptr) {
      EXPECT_EQ(Stored(index).Name, c.name);
      EXPECT_TRUE(services.messages.empty());
    } else {
      EXPECT_EQ(Stored(index), AwkwardCeramic());
      ASSERT_EQ(services.messages.size(), 1u);
      EXPECT_NE(services.messages[0].text.find(c.named), std::string::npos) << services.messages[0].text;
    }
  }
}

TEST_F(MaterialFormTest, AnIsotropicStiffnessFollowsYoungsModulusAndPoissonsRatio) {
  MaterialRecord steel = DefaultMaterialRecord();
  steel.Name = "STEEL";
  steel.DENS = 7800;  // a record without one is refused
  const int index = Append(steel);
  auto form = OpenForm();
  Choose(*form, 0);
  EXPECT_TRUE(form->IzotropicPanel->isEnabled());
  EXPECT_EQ(form->C->editTriggers(), QAbstractItemView::NoEditTriggers);
  form->cf_E->SetValue(21);  // 2.1·10¹¹ N/m² in the grid's unit
  form->cf_Nu->SetValue(0.3);
  const double k = 2.1e11 / (1.3 * 0.4);
  const auto cell = [&](int c, int r) { return std::stod(TMaterialForm::CellText(form->C, c, r)); };
  EXPECT_NEAR(cell(0, 0), 0.7 * k / 1e10, 1e-12);
  EXPECT_NEAR(cell(1, 0), 0.3 * k / 1e10, 1e-12);
  EXPECT_NEAR(cell(3, 3), 0.2 * k / 1e10, 1e-12);
  EXPECT_EQ(cell(3, 0), 0);
  // ν = 0.5 has no stiffness: the grid keeps the last one.
  form->cf_Nu->SetValue(0.5);
  EXPECT_NEAR(cell(0, 0), 0.7 * k / 1e10, 1e-12);
  form->cf_Nu->SetValue(0.3);

  form->MaterialTypeItems[kAnisotropicMaterial]->click();
  EXPECT_FALSE(form->IzotropicPanel->isEnabled());
  EXPECT_NE(form->C->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_NEAR(cell(0, 0), 0.7 * k / 1e10, 1e-12) << "switching keeps the values";
  form->BitBtn1->click();
  const MaterialRecord stored = Stored(index);
  const StiffnessMatrix reference = IsotropicStiffness(2.1e11, 0.3);
  for (size_t i = 0; i < 6; ++i)
    for (size_t j = 0; j < 6; ++j) EXPECT_NEAR(stored.CM[i][j], reference[i][j], 1e-4 * 1e10) << i << j;
  EXPECT_EQ(stored.E, 2.1e11);
  EXPECT_EQ(stored.TYPE, kAnisotropicMaterial);
}

TEST_F(MaterialFormTest, AnAcousticMediumStoresItsDampingInSIUnits) {
  MaterialRecord water = DefaultMaterialRecord();
  water.Name = "WATER";
  water.TYPE = kAcousticMedium;
  const int index = Append(water);
  auto form = OpenForm();
  Choose(*form, 0);
  EXPECT_FALSE(form->PageControl->isTabVisible(form->PageControl->indexOf(form->Viscoelastic)));
  EXPECT_FALSE(form->PageControl->isTabVisible(form->PageControl->indexOf(form->Piezomodules)));
  EXPECT_TRUE(form->GroupBox1->isVisible());
  form->Velocity->SetValue(1500);
  form->Viscosity->SetValue(0.001);
  form->Density->SetValue(1);  // 10³ kg/m³
  EXPECT_DOUBLE_EQ(form->alfa->Value(), 1e6);
  EXPECT_NEAR(form->beta->Value(), 0.001 / (1500.0 * 1500.0 * 1000.0), 1e-20);
  form->BitBtn1->click();
  const MaterialRecord stored = Stored(index);
  EXPECT_EQ(stored.DENS, 1000);
  EXPECT_EQ(stored.ALPHA, 1e6);
  EXPECT_DOUBLE_EQ(stored.BETA, 0.001 / (1500.0 * 1500.0 * 1000.0));
}

TEST_F(MaterialFormTest, AddingDeletingAndPackingKeepASensibleSelection) {
  for (const char* name : {"A", "B", "C"}) {
    MaterialRecord r = DefaultMaterialRecord();
    r.Name = name;
    Append(r);
  }
  auto form = OpenForm();
  Choose(*form, 2);
  form->DelBtn->click();  // the last: the new last is selected
  ASSERT_EQ(form->NameList->count(), 2);
  EXPECT_EQ(form->NameList->currentRow(), 1);
  EXPECT_EQ(form->SelectedRecord(), 1);

  Choose(*form, 0);
  form->DelBtn->click();  // "A": record 0 marked deleted, "B" selected
  EXPECT_EQ(form->NameList->currentItem()->text(), "B");
  form->AddBtn->click();
  ASSERT_EQ(form->NameList->count(), 2);
  EXPECT_EQ(form->NameList->currentItem()->text(), "< ? >");
  EXPECT_EQ(form->MaterialName->text(), "< ? >");
  EXPECT_EQ(form->SelectedRecord(), 3);

  Choose(*form, 0);  // "B", record 1
  form->BitBtn3->click();  // pack: records A and C go
  EXPECT_EQ(base.RecordCount(), 2);
  EXPECT_EQ(form->NameList->currentItem()->text(), "B");
  EXPECT_EQ(form->SelectedRecord(), 0);

  Choose(*form, 1);
  form->DelBtn->click();
  Choose(*form, 0);
  form->DelBtn->click();  // the only one left: nothing selected
  EXPECT_EQ(form->NameList->count(), 0);
  EXPECT_EQ(form->SelectedRecord(), -1);
  services.messages.clear();  // the questions before each deletion
  form->BitBtn1->click();     // nothing to save
  EXPECT_TRUE(services.messages.empty());
}

MaterialRecord Steel() { return testing::SteelRecord(); }

// What MPROP refuses is refused here too, with MPROP's own message, on the
// page that shows the value, and nothing reaches the base: a density of
// -2.7 (10³ kg/m³) and a Poisson's ratio of 0.7 once went in and surfaced
// only at SOLVE, naming a region.
TEST_F(MaterialFormTest, WhatMpropRefusesIsRefusedWithItsMessageAndNothingIsWritten) {
  const int index = Append(Steel());
  struct Case {
    const char* what;
    void (*edit)(TMaterialForm&);
    const char* message;
    QWidget* TMaterialForm::*page;
  };
  const Case cases[] = {
      {"density", [](TMaterialForm& f) { f.Density->SetText("-2.7"); },
       "Недопустимое значение DENS=-2700: плотность должна быть больше нуля", &TMaterialForm::General},
      {"Poisson's ratio", [](TMaterialForm& f) { f.cf_Nu->SetText("0.7"); },
       "Недопустимый коэффициент Пуассона NU=0.7: матрица упругости должна быть положительно определённой "
       "(-1 < NU < 0.5)",
       &TMaterialForm::Viscoelastic},
      {"Young's modulus", [](TMaterialForm& f) { f.cf_E->SetText("-21"); },
       "Недопустимое значение E=-210000000000: модуль Юнга должен быть больше нуля", &TMaterialForm::Viscoelastic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    services.messages.clear();
    auto form = OpenForm();
    Choose(*form, 0);
    form->PageControl->setCurrentWidget(form->DempferConsts);
    c.edit(*form);
    form->BitBtn1->click();
    EXPECT_EQ(services.MessageTexts(), std::vector<std::string>{c.message});
    EXPECT_EQ(Stored(index), Steel());
    EXPECT_EQ(form->PageControl->currentWidget(), (*form).*(c.page));
  }
  // A sound value still goes in.
  services.messages.clear();
  auto form = OpenForm();
  Choose(*form, 0);
  form->Density->SetText("7.9");
  form->BitBtn1->click();
  EXPECT_TRUE(services.messages.empty());
  EXPECT_EQ(Stored(index).DENS, 7900);
}

// A material just added holds no density: OK with the density never typed
// is refused as MPROP refuses it, and the record stays empty; once typed it
// goes in.
TEST_F(MaterialFormTest, ANewMaterialNeedsItsDensity) {
  Append(Steel());
  auto form = OpenForm();
  form->AddBtn->click();
  const int record = form->SelectedRecord();
  form->MaterialName->setText("NEW");
  form->cf_E->SetText("21");
  form->cf_Nu->SetText("0.3");
  form->PageControl->setCurrentWidget(form->Viscoelastic);
  services.messages.clear();
  form->BitBtn1->click();
  EXPECT_EQ(services.MessageTexts(),
            std::vector<std::string>{"Недопустимое значение DENS=0: плотность должна быть больше нуля"});
  EXPECT_EQ(form->PageControl->currentWidget(), form->General);
  EXPECT_EQ(Stored(record).E, 0);
  services.messages.clear();
  form->Density->SetText("7.8");
  form->BitBtn1->click();
  EXPECT_TRUE(services.messages.empty()) << services.MessageTexts().front();
  EXPECT_EQ(Stored(record).DENS, 7800);
  EXPECT_EQ(Stored(record).Name, "NEW");
}

// "Удалить" asks first, naming the areas that would lose their material.
// Cancel puts the base back as it was when the window was opened, keeping
// only what OK saved since: the deleted material comes back, with the
// areas' material, and an added one that was never saved goes.
TEST_F(MaterialFormTest, DeletingAsksAndCancelPutsTheBaseBack) {
  AreaMaterialIndexFollower follower(base, areas);  // as the document keeps its areas' indexes
  MaterialRecord ceramic = AwkwardCeramic();
  ceramic.Name = "PZT";
  Append(Steel());
  Append(ceramic);
  const int area = areas.AddAreaPoint(false, "A", 1, 1, 0);
  areas.GetItem(area).MaterialName = "STEEL";
  areas.GetItem(area).MaterialIndex = 0;
  areas.GetItem(area).Material = Steel();
  int redraws = 0;
  auto form = OpenForm();
  form->areas_changed = [&] { ++redraws; };
  const auto names = [&] {
    std::vector<std::string> listed;
    for (int i = 0; i < form->NameList->count(); ++i) listed.push_back(form->NameList->item(i)->text().toStdString());
    return listed;
  };

  Choose(*form, 0);
  services.answers = {MessageAnswer::No};
  form->DelBtn->click();
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_NE(services.messages[0].text.find("\"STEEL\""), std::string::npos) << services.messages[0].text;
  EXPECT_NE(services.messages[0].text.find("Область 1 "), std::string::npos) << services.messages[0].text;
  EXPECT_EQ(names(), (std::vector<std::string>{"STEEL", "PZT"}));
  EXPECT_EQ(areas.GetItem(area).MaterialIndex, 0);

  services.answers = {MessageAnswer::Yes};
  form->DelBtn->click();
  EXPECT_EQ(names(), (std::vector<std::string>{"PZT"}));
  EXPECT_EQ(areas.GetItem(area).MaterialIndex, -1);

  form->AddBtn->click();  // a new material, never saved
  Choose(*form, 0);       // PZT, saved with a new density
  form->Density->SetText("8");
  form->BitBtn1->click();
  ASSERT_EQ(Stored(1).DENS, 8000);
  redraws = 0;

  form->BitBtn2->click();
  EXPECT_EQ(names(), (std::vector<std::string>{"STEEL", "PZT"}));
  EXPECT_EQ(Stored(0), Steel());
  EXPECT_EQ(Stored(1).DENS, 8000);         // OK's save stays
  EXPECT_EQ(Stored(2).Deleted, 1);         // the unsaved one is gone
  EXPECT_EQ(areas.GetItem(area).MaterialIndex, 0);
  EXPECT_EQ(areas.GetItem(area).Material, Steel());
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(form->NameList->currentItem()->text(), "PZT");  // still the one chosen

  // Nothing left to undo: Cancel only shows the stored record again.
  form->BitBtn2->click();
  EXPECT_EQ(names(), (std::vector<std::string>{"STEEL", "PZT"}));
  EXPECT_EQ(redraws, 1);
}

TEST_F(MaterialFormTest, ACommaTypedInACellBecomesAPoint) {
  Append(AwkwardCeramic());
  auto form = OpenForm();
  Choose(*form, 0);
  form->PageControl->setCurrentWidget(form->Piezomodules);
  form->E->setCurrentCell(0, 0);
  QTest::keyClick(form->E, Qt::Key_F2);
  auto* editor = form->E->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->clear();
  QTest::keyClicks(editor, "2,5");
  EXPECT_EQ(editor->text(), "2.5");
}

}  // namespace
}  // namespace morvis
