// The conversion wizard of old material bases offscreen: its pages, the
// converter each format runs, the refusal of one file as source and target,
// the question before an existing target is replaced, and Cancel, which
// writes nothing.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "kernel/materials/material_record_codec.h"
#include "kernel/materials/material_rules.h"
#include "kernel/materials/tests/material_bytes.h"
#include "kernel/testing/recording_services.h"
#include "platform/testing/temp_dir.h"
#include "ui/dialogs/convert_material_form.h"
#include "ui/testing/gui_test_app.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;

// An old "MORVIS 7.79" record: today's first 768 bytes (length byte at 1,
// name from 2, DENS at 208).
std::string OldRecord779(const std::string& name, double dens) {
  std::string r(kMaterialRecordSize779, '\0');
  r[1] = static_cast<char>(name.size());
  r.replace(2, name.size(), name);
  testing::PutDoubleAt(r, 208, dens);
  return r;
}

// An old "MORVIS 7.76" record: length byte at 0, name from 1, DENS as an
// extended real at 256.
std::string OldRecord776(const std::string& name, double dens) {
  std::string r(kMaterialRecordSize776, '\0');
  r[0] = static_cast<char>(name.size());
  r.replace(1, name.size(), name);
  r.replace(256, 10, testing::ExtendedBytes(dens));
  return r;
}

class ConvertMaterialFormTest : public ::testing::Test, public testing::WithGuiApplication {
 protected:
  ConvertMaterialFormTest() { wizard_.show(); }

  // Goes through the three pages of `wizard` as a user does and presses OK.
  static void RunWizard(TConvert_material_form& wizard, const fs::path& source, OldMaterialFormat format,
                        const fs::path& target) {
    wizard.show();
    wizard.FileName()->setText(QString::fromStdString(source.string()));
    wizard.NextButton(0)->click();
    wizard.FormatItem(format)->click();
    wizard.NextButton(1)->click();
    wizard.FileRes()->setText(QString::fromStdString(target.string()));
    ASSERT_EQ(wizard.PageIndex(), 2);
    wizard.OkButton()->click();
  }

  std::vector<MaterialRecord> Records(const std::string& name) const {
    const std::string bytes = dir_.Read(name);
    EXPECT_EQ(bytes.size() % kMaterialRecordSize, 0u);
    std::vector<MaterialRecord> records;
    for (std::size_t at = 0; at + kMaterialRecordSize <= bytes.size(); at += kMaterialRecordSize)
      records.push_back(DecodeMaterialRecord(
          std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()) + at, kMaterialRecordSize)));
    return records;
  }

  testing::TempDir dir_;
  testing::ScopedRecordingServices services_;
  TConvert_material_form wizard_;
};

TEST_F(ConvertMaterialFormTest, NextAndPrevWalkThePages) {
  EXPECT_EQ(wizard_.windowTitle(), "Конвертация старых форматов *.mb");
  for (int page = 0; page < 3; ++page)
    EXPECT_EQ(wizard_.Pages()->widget(page)->windowTitle(), QString("Шаг %1").arg(page + 1));
  EXPECT_EQ(wizard_.PageIndex(), 0);
  EXPECT_EQ(wizard_.PrevButton(0), nullptr);

  wizard_.NextButton(0)->click();
  EXPECT_EQ(wizard_.PageIndex(), 1);
  EXPECT_EQ(wizard_.FormatItem(OldMaterialFormat::kMorvis776)->text(), "MORVIS 7.76");
  EXPECT_EQ(wizard_.FormatItem(OldMaterialFormat::kMorvis779)->text(), "MORVIS 7.79");
  // No format is taken for granted: Next waits for a choice.
  EXPECT_FALSE(wizard_.Format().has_value());
  wizard_.NextButton(1)->click();
  EXPECT_EQ(wizard_.PageIndex(), 1);
  wizard_.FormatItem(OldMaterialFormat::kMorvis779)->click();
  EXPECT_EQ(wizard_.Format(), OldMaterialFormat::kMorvis779);

  wizard_.NextButton(1)->click();
  EXPECT_EQ(wizard_.PageIndex(), 2);
  EXPECT_EQ(wizard_.NextButton(2), nullptr);
  wizard_.PrevButton(2)->click();
  EXPECT_EQ(wizard_.PageIndex(), 1);
  EXPECT_EQ(wizard_.Format(), OldMaterialFormat::kMorvis779);  // kept on the way back
  wizard_.PrevButton(1)->click();
  EXPECT_EQ(wizard_.PageIndex(), 0);
  EXPECT_TRUE(wizard_.isVisible());
  EXPECT_TRUE(services_.messages.empty());
}

TEST_F(ConvertMaterialFormTest, EachFormatRunsItsConverter) {
  // Two records each: the other format's record size does not divide the
  // file, so a swapped converter would report a partial record.
  struct Case {
    OldMaterialFormat format;
    std::string source;
  };
  const Case cases[] = {
      {OldMaterialFormat::kMorvis776, OldRecord776("STEEL", 7850) + OldRecord776("WATER", 1000)},
      {OldMaterialFormat::kMorvis779, OldRecord779("STEEL", 7850) + OldRecord779("WATER", 1000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.format));
    services_.messages.clear();
    fs::remove(dir_ / "new.mb");  // a new target each time: no question
    TConvert_material_form wizard;
    RunWizard(wizard, dir_.Write("old.mb", c.source), c.format, dir_ / "new.mb");

    // Done, and said so with what the new base holds.
    EXPECT_EQ(services_.MessageTexts(),
              std::vector<std::string>{"В файл " + (dir_ / "new.mb").string() +
                                       " записана база материалов, материалов в ней: 2 (STEEL, WATER)."});
    const std::vector<MaterialRecord> records = Records("new.mb");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Name, "STEEL");
    EXPECT_EQ(records[0].DENS, 7850);
    EXPECT_EQ(records[1].Name, "WATER");
    EXPECT_EQ(records[1].DENS, 1000);
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
  }
}

TEST_F(ConvertMaterialFormTest, OneFileAsSourceAndTargetIsRefused) {
  const std::string old = OldRecord779("STEEL", 7850);
  const fs::path source = dir_.Write("old.mb", old);
  RunWizard(wizard_, source, OldMaterialFormat::kMorvis779, source);
  ASSERT_EQ(services_.messages.size(), 1u);
  EXPECT_EQ(services_.messages[0].text, "Требуется указать отличное от оригинала имя файла");
  EXPECT_EQ(services_.messages[0].caption, "MORVIS material");
  EXPECT_EQ(dir_.Read("old.mb"), old);
  EXPECT_FALSE(wizard_.isVisible());  // OK closes the wizard either way

  // Another spelling of the same file gets past the text comparison; the
  // converter still refuses to truncate its own source.
  services_.messages.clear();
  TConvert_material_form again;
  RunWizard(again, source, OldMaterialFormat::kMorvis779, dir_.path() / "." / "old.mb");
  EXPECT_EQ(services_.MessageTexts(), std::vector<std::string>{"Требуется указать отличное от оригинала имя файла"});
  EXPECT_EQ(dir_.Read("old.mb"), old);
}

TEST_F(ConvertMaterialFormTest, CancelOnAnyPageWritesNothing) {
  const fs::path source = dir_.Write("old.mb", OldRecord779("STEEL", 7850));
  const fs::path target = dir_ / "new.mb";
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page);
    TConvert_material_form wizard;
    wizard.show();
    wizard.FileName()->setText(QString::fromStdString(source.string()));
    wizard.FileRes()->setText(QString::fromStdString(target.string()));
    wizard.FormatItem(OldMaterialFormat::kMorvis779)->click();
    for (int step = 0; step < page; ++step) wizard.NextButton(step)->click();
    ASSERT_EQ(wizard.PageIndex(), page);
    wizard.CancelButton(page)->click();
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
  }
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(services_.messages.empty());
}

// A target that exists (the program's own base, say) is replaced only after
// a question that says what it holds; No writes nothing and leaves the
// wizard open for another target.
TEST_F(ConvertMaterialFormTest, AnExistingTargetIsReplacedOnlyAfterAQuestionSayingWhatItHolds) {
  const fs::path source = dir_.Write("old.mb", OldRecord779("BRASS", 8500) + OldRecord779("GLASS", 2500));
  struct Case {
    const char* what;
    std::string target;    // the target's bytes before the import
    const char* question;  // a piece of the question
  };
  std::string base;
  for (const char* name : {"STEEL", "WATER", "GONE", "PZT-4", "PZT-5A"}) {
    MaterialRecord r = DefaultMaterialRecord();
    r.Name = name;
    r.Deleted = std::string(name) == "GONE" ? 1 : 0;
    const MaterialRecordBytes bytes = EncodeMaterialRecord(r);
    base.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  const Case cases[] = {
      {"a base", base, "материалов в ней: 4 (STEEL, WATER, PZT-4, PZT-5A)"},
      {"not a base", "not a base", "(10 байт) и не похож на базу материалов"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    services_.messages.clear();
    const fs::path target = dir_.Write("Materials.mb", c.target);
    services_.answers = {MessageAnswer::No};
    TConvert_material_form wizard;
    RunWizard(wizard, source, OldMaterialFormat::kMorvis779, target);
    ASSERT_EQ(services_.messages.size(), 1u);
    EXPECT_EQ(services_.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_NE(services_.messages[0].text.find(c.question), std::string::npos) << services_.messages[0].text;
    EXPECT_NE(services_.messages[0].text.find(target.string()), std::string::npos) << services_.messages[0].text;
    EXPECT_EQ(dir_.Read("Materials.mb"), c.target);
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_EQ(wizard.PageIndex(), 2);

    services_.answers = {MessageAnswer::Yes};
    wizard.OkButton()->click();
    const std::vector<MaterialRecord> records = Records("Materials.mb");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Name, "BRASS");
    EXPECT_EQ(records[1].Name, "GLASS");
    EXPECT_FALSE(wizard.isVisible());
  }
  // A new target is written without a question, and the success is said.
  services_.messages.clear();
  TConvert_material_form wizard;
  RunWizard(wizard, source, OldMaterialFormat::kMorvis779, dir_ / "fresh.mb");
  ASSERT_EQ(services_.messages.size(), 1u);
  EXPECT_EQ(services_.messages[0].buttons, MessageButtons::Ok);
  EXPECT_NE(services_.messages[0].text.find("материалов в ней: 2 (BRASS, GLASS)"), std::string::npos);
  EXPECT_EQ(Records("fresh.mb").size(), 2u);
}

}  // namespace
}  // namespace morvis
