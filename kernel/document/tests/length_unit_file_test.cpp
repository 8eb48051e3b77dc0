// The project's length unit in its project file: kept by the 5.0 layout,
// left out of the older ones, and taken from the program when a file has none.
#include <gtest/gtest.h>

#include <string>

#include "golden_project.h"
#include "kernel/document/project/model_units.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/document/project/project_load.h"
#include "kernel/document/project/sdo_writer.h"
#include "kernel/global/editor_preferences.h"
#include "sdo_test_support.h"

namespace morvis {
namespace {

class LengthUnitFileTest : public SdoFileTest {
 protected:
  void SetUp() override {
    SdoFileTest::SetUp();
    saved_ = EditorModes();
  }
  void TearDown() override {
    EditorModes() = saved_;
    SdoFileTest::TearDown();
  }

  /// The golden project without its unit section, as files written before
  /// the section existed are: the line after the file name left empty.
  static std::string GoldenWithoutUnits() {
    std::string text = golden::ProjectText();
    const std::string section = "$Units\r\nMM\r\n";
    text.erase(text.find(section), section.size());
    text.insert(text.find("demo.sdo\r\n") + 10, "\r\n");
    return text;
  }

 private:
  EditorPreferences saved_;
};

TEST_F(LengthUnitFileTest, EveryUnitComesBackFromA50File) {
  for (int unit : {1, 2, 3}) {
    SCOPED_TRACE(unit);
    EditorModes().CurrentMeasure = unit;
    Object_2D document;
    document.Vertices.AddVertex(150, -20, 0);
    const std::string file = (dir / "unit.sdo").string();
    ASSERT_TRUE(SaveSdoFile50(document, file));
    EXPECT_NE(dir.Read("unit.sdo").find(std::string("$Units\r\n") + LengthUnitName(unit) + "\r\n"),
              std::string::npos);

    // Read back while the program is set to some other unit.
    EditorModes().CurrentMeasure = unit % 3 + 1;
    Object_2D copy;
    ASSERT_TRUE(copy.LoadFromFile(file, true)) << ::testing::PrintToString(services.MessageTexts());
    EXPECT_EQ(copy.GetLengthUnit(), unit);
  }
}

TEST_F(LengthUnitFileTest, AFileWithoutTheSectionTakesTheProgramsUnit) {
  const std::string file = WriteProject("old.sdo", GoldenWithoutUnits());
  for (int unit : {1, 3}) {
    SCOPED_TRACE(unit);
    EditorModes().CurrentMeasure = unit;
    Object_2D document;
    ASSERT_TRUE(document.LoadFromFile(file, true)) << ::testing::PrintToString(services.MessageTexts());
    EXPECT_EQ(document.GetLengthUnit(), unit);
    // The sections before it are all read.
    EXPECT_EQ(document.Layers.GetLayer(0)->SubLayers, 3);
  }
}

TEST_F(LengthUnitFileTest, OlderLayoutsLeaveTheUnitOut) {
  EditorModes().CurrentMeasure = 3;
  Object_2D source;
  ASSERT_TRUE(source.LoadFromFile(WriteProject("golden.sdo", golden::ProjectText()), true));
  ASSERT_EQ(source.GetLengthUnit(), 1);
  for (SdoVersion version : {SdoVersion::k40, SdoVersion::k33}) {
    const std::string text = FormatSdoText(source, version, "x.sdo");
    EXPECT_EQ(text.find("$Units"), std::string::npos);
    const std::string file = WriteProject("older.sdo", text);
    Object_2D copy;
    ASSERT_TRUE(copy.LoadFromFile(file, true));
    EXPECT_EQ(copy.GetLengthUnit(), 3);
  }
}

TEST_F(LengthUnitFileTest, AnUnknownUnitIsADamagedFileAndTheOpenProjectStays) {
  EditorModes().CurrentMeasure = 2;
  const std::pair<const char*, const char*> cases[] = {{"KM", "единица длины \"KM\" неизвестна"},
                                                       {"", "единица длины: значений 0, а ожидается 1"}};
  for (const auto& [unit_line, why] : cases) {
    SCOPED_TRACE(unit_line);
    std::string text = golden::ProjectText();
    text.replace(text.find("$Units\r\nMM"), 10, std::string("$Units\r\n") + unit_line);
    Object_2D document;
    document.Vertices.AddVertex(7, 8, 0);
    ASSERT_TRUE(document.SetLengthUnit(3));
    services.messages.clear();
    std::string message;
    EXPECT_FALSE(LoadProject(document, WriteProject("bad.sdo", text), false, message));
    EXPECT_EQ(message, std::string("Испорченный файл или неправильный формат\nстрока 153: ") + why);
    EXPECT_EQ(document.GetLengthUnit(), 3);
    EXPECT_EQ(document.Vertices.Count(), 2);
  }
}

// The mend this section exists for: a project saved in millimetres and
// opened while the program is in centimetres is still solved in millimetres.
TEST_F(LengthUnitFileTest, AMillimetreProjectOpenedInCentimetresScalesByAThousand) {
  EditorModes().CurrentMeasure = 1;
  Object_2D saved;
  saved.Vertices.AddVertex(150, -20, 0);
  const std::string file = (dir / "mm.sdo").string();
  ASSERT_TRUE(SaveSdoFile50(saved, file));

  EditorModes().CurrentMeasure = 2;
  Object_2D open;  // the program's document, in centimetres until the load
  ASSERT_EQ(open.GetLengthUnit(), 2);
  std::string message;
  ASSERT_TRUE(LoadProject(open, file, false, message)) << message;
  EXPECT_EQ(open.GetLengthUnit(), 1);
  ScaleModelToMeters(open);
  EXPECT_EQ(open.Vertices.GetItem(1)->X, 0.15L);
  EXPECT_EQ(open.Vertices.GetItem(1)->Y, -0.02L);
}

}  // namespace
}  // namespace morvis
