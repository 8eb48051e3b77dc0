// triangle.ini: the editor's decoding and encoding, the file, and what a
// mesher run takes from it.
#include "preprocessing/triangle/triangulator_params.h"

#include <gtest/gtest.h>

#include "platform/testing/file_size_limit.h"
#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

using testing::TempDir;

// The letters come out in the order of kTriangleSwitchLetters, whatever the order in the switch
// line.
std::string Checked(const TriangulatorParams& params) {
  std::string letters;
  for (int i = 0; i < kTriangleSwitchCount; ++i)
    if (params.checked[i]) letters += kTriangleSwitchLetters[i];
  return letters;
}

TEST(TriangulatorParams, DecodeAndEncodeAgain) {
  TriangulatorParams params;
  // The line holds a twice, once with a number and once bare, yet a single ticked a stands for
  // both, and encoding writes both forms again.
  params.switch_line = "-p-q28.5-a0.5-a-A-e-n";
  params.DecodeSwitches();
  EXPECT_EQ(Checked(params), "pqaAen");
  // 28.5 and 0.5 are exact in binary, so comparing without a tolerance is sound.
  EXPECT_EQ(params.min_angle, 28.5);
  EXPECT_EQ(params.max_area, 0.5);
  EXPECT_EQ(params.steiner_points, 0);
  params.EncodeSwitches();
  EXPECT_EQ(params.switch_line, "-p-q28.5-a0.5-a-A-e-n");
}

TEST(TriangulatorParams, NumbersOfAbsentSwitchesAreZero) {
  TriangulatorParams params;
  params.switch_line = "-p-a12-a-A-e";
  // Non-zero values set beforehand show that decoding resets the numbers of absent switches
  // instead of leaving them alone.
  params.min_angle = 5;
  params.steiner_points = 5;
  params.DecodeSwitches();
  EXPECT_EQ(params.min_angle, 0);
  EXPECT_EQ(params.steiner_points, 0);
  EXPECT_EQ(params.max_area, 12);

  // max_area still holds 12 from the decoding above, but with a unticked the encoded line must not
  // mention it.
  params.checked = {};
  params.checked[TriangleSwitchIndex('p')] = params.checked[TriangleSwitchIndex('S')] = true;
  params.steiner_points = 40;
  params.EncodeSwitches();
  EXPECT_EQ(params.switch_line, "-p-S40");
}

TEST(TriangulatorParams, TheFileItself) {
  TempDir dir;
  TriangulatorParams params;
  params.switch_line = "-p-q30-a5-a-A-e";
  std::string error;
  ASSERT_TRUE(params.SaveIni(dir / "triangle.ini", "a_poly.pol", error)) << error;
  // Saving ends each of the three lines with \r\n, the last one included.
  EXPECT_EQ(dir.Read("triangle.ini"), "Current Project\r\n-p-q30-a5-a-A-e\r\na_poly.pol\r\n");

  TriangulatorParams loaded;
  ASSERT_TRUE(loaded.LoadIni(dir / "TRIANGLE.INI", error)) << error;  // any case
  EXPECT_EQ(loaded.switch_line, "-p-q30-a5-a-A-e");
  EXPECT_EQ(loaded.pol_name, "a_poly.pol");

  EXPECT_FALSE(loaded.LoadIni(dir / "absent.ini", error));
  // The message names the file without its folder, so it does not depend on where the temporary
  // folder lies.
  EXPECT_EQ(error, "Ошибка доступа к файлу absent.ini");

  // The three numbers land in q, a and S in that order, and S is written even when it is 0.
  ASSERT_TRUE(WriteTriangleIni("Layer1.pol", dir / "layer.ini", 15, 100, 0, error)) << error;
  EXPECT_EQ(dir.Read("layer.ini"), "Current Project\r\n-p-q15-a100-a-A-e-n-I-S0\r\nLayer1.pol\r\n");

  // Without room for the new options the earlier ones stay.
  const testing::ScopedFileSizeLimit limit(20);
  // Without a working limit the save below would succeed, and the test would fail for a misleading
  // reason.
  ASSERT_TRUE(limit.active());
  // The new text needs 17 + 8 + 12 = 37 bytes, more than the limit of 20, so the save runs out of
  // room within the second line.
  params.switch_line = "-p-q20";
  EXPECT_FALSE(params.SaveIni(dir / "triangle.ini", "a_poly.pol", error));
  EXPECT_EQ(error, "Ошибка доступа к файлу triangle.ini");
  // The old text must survive whole, neither cut short nor mixed with the new options.
  EXPECT_EQ(dir.Read("triangle.ini"), "Current Project\r\n-p-q30-a5-a-A-e\r\na_poly.pol\r\n");
}

TEST(MesherSwitchSettings, DefaultAreaAndTheSwitchesHandedOn) {
  TempDir dir;
  // Plain \n line ends are accepted here, although SaveIni writes \r\n.
  dir.Write("triangle.ini", "Current Project\n-p-q28-a2.5-a-A-e-z\na_poly.pol\n");
  const MesherSwitchSettings settings = LoadMesherSwitches(dir / "triangle.ini");
  ASSERT_TRUE(settings.ok) << settings.message;
  EXPECT_EQ(settings.default_max_area, 2.5);
  EXPECT_EQ(settings.pol_name, "a_poly.pol");
  // The dashes between switches go and both forms of a stay, while z is kept apart in dropped,
  // which tri_main reports on its output.
  EXPECT_EQ(settings.mesher.switches, "pq28a2.5aAe");
  EXPECT_EQ(settings.mesher.dropped, "z");

  dir.Write("triangle.ini", "Current Project\n-p-a-A-e\na_poly.pol\n");
  EXPECT_EQ(LoadMesherSwitches(dir / "triangle.ini").default_max_area, 0);  // no bound given
}

TEST(MesherSwitchSettings, RefusedFiles) {
  struct Case {
    const char* text;  // nullptr: no file
    const char* message;
  };
  // An explicit a0 is an error, unlike the bare a above, which only means that no bound was given.
  // The names refused must not lead out of the folder or act as a pattern: tri_main deletes old
  // results by the base name, and "*.pol" would turn that into "*.nod".
  const Case cases[] = {
      {nullptr, "Ошибка доступа к файлу triangle.ini"},
      {"Current Project\n-p-a0-a\na_poly.pol\n", "Максимальная площадь элемента (ключ a) должна быть больше нуля: 0"},
      {"Current Project\n-p-a1\n", "В файле triangle.ini нет имени .pol-файла (третья строка)"},
      {"Current Project\n-p-a1\n../x.pol\n", "Недопустимое имя .pol-файла в triangle.ini: ../x.pol"},
      {"Current Project\n-p-a1\n/tmp/x.pol\n", "Недопустимое имя .pol-файла в triangle.ini: /tmp/x.pol"},
      {"Current Project\n-p-a1\nsub\\x.pol\n", "Недопустимое имя .pol-файла в triangle.ini: sub\\x.pol"},
      {"Current Project\n-p-a1\n*.pol\n", "Недопустимое имя .pol-файла в triangle.ini: *.pol"},
      {"Current Project\n-p-a1\n..\n", "Недопустимое имя .pol-файла в triangle.ini: .."},
  };
  for (const Case& c : cases) {
    // A fresh folder for each case keeps the file of the previous one from being read.
    TempDir dir;
    if (c.text) dir.Write("triangle.ini", c.text);
    const MesherSwitchSettings settings = LoadMesherSwitches(dir / "triangle.ini");
    EXPECT_FALSE(settings.ok) << (c.text ? c.text : "no file");
    // Comparing the whole message proves that the file was refused for the intended reason and not
    // for another one.
    EXPECT_EQ(settings.message, c.message);
  }
}

}  // namespace
}  // namespace morvis
