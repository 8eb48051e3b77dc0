// MPROP over a material base and an area list.
#include "kernel/materials/mprop_command.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "kernel/materials/material_messages.h"
#include "kernel/materials/material_record_codec.h"
#include "kernel/testing/recording_services.h"
#include "platform/format_text.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

using morvis::testing::ScopedFileSizeLimit;

std::string PoissonRatioRefusal(const std::string& nu) {
  return "Недопустимый коэффициент Пуассона NU=" + nu +
         ": матрица упругости должна быть положительно определённой (-1 < NU < 0.5)";
}

class MpropTest : public ::testing::Test {
 protected:
  MpropTest() : base(dir / "Materials.mb") {
    areas.AddAreaPoint(true, "", 0, 0, 0);  // the placeholder hole
    AddArea("STEEL");
    AddArea("steel");
    AddArea("WATER");
  }

  void AddArea(const std::string& material) {
    const int i = areas.AddAreaPoint(false, "", 1, 1, 0);
    areas.GetItem(i).MaterialName = material;
  }

  // One call as the parser binds it: every parameter present, "#" when not given.
  int Mprop(const std::string& name, const std::string& prop, const std::string& value, const std::string& i1 = "#",
            const std::string& i2 = "#") {
    tCommandParametersList parameters;
    const std::pair<const char*, std::string> bound[] = {
        {"NAME", name}, {"PROP", prop}, {"VALUE", value}, {"INDEX1", i1}, {"INDEX2", i2}};
    for (const auto& [n, v] : bound) parameters.Append({n, "", v});
    message.clear();
    return Cmd_MPROP(&base, areas, parameters, message);
  }

  MaterialRecord Stored(int index) {
    const auto records = base.ReadAllStored();
    return records.value().at(static_cast<std::size_t>(index));
  }

  // A call MPROP refuses, the record named "STEEL" or `name`.
  struct RefusedCall {
    const char *prop, *value, *i1, *i2;
    std::string message;
  };
  // Each call fails with its message and leaves the base's every byte.
  void ExpectRefused(const std::string& name, std::initializer_list<RefusedCall> calls) {
    const std::string before = dir.Read("Materials.mb");
    for (const RefusedCall& c : calls) {
      SCOPED_TRACE(std::string(c.prop) + "=" + c.value);
      EXPECT_EQ(Mprop(name, c.prop, c.value, c.i1, c.i2), 2);
      EXPECT_EQ(message, c.message);
      EXPECT_EQ(dir.Read("Materials.mb"), before);
    }
  }

  morvis::testing::TempDir dir;
  morvis::testing::ScopedRecordingServices services;
  MaterialObject base;
  Composite_List areas;
  std::string message;
};

TEST_F(MpropTest, YoungsModulusAndPoissonRatioBuildTheIsotropicStiffness) {
  ASSERT_EQ(Mprop("STEEL", "E", "2.1E11"), 0) << message;
  ASSERT_EQ(Mprop("STEEL", "NU", "0.3"), 0) << message;
  ASSERT_EQ(base.RecordCount(), 1);
  const MaterialRecord steel = Stored(0);
  EXPECT_EQ(steel.Name, "STEEL");
  const double k = 2.1e11 / (1.3 * 0.4);
  for (std::size_t i = 0; i < 6; ++i)
    for (std::size_t j = 0; j < 6; ++j) {
      double expected = 0;
      if (i < 3 && j < 3) expected = i == j ? 0.7 * k : 0.3 * k;
      if (i >= 3 && i == j) expected = 0.2 * k;
      EXPECT_NEAR(steel.CM[i][j], expected, 1e-12 * k) << i << "," << j;
    }
  // Areas whose material name upper-cased is STEEL get the record.
  EXPECT_EQ(areas.GetItem(1).Material, steel);
  EXPECT_EQ(areas.GetItem(2).Material, steel);
  EXPECT_EQ(areas.GetItem(3).Material, MaterialRecord{});
}

TEST_F(MpropTest, MatrixEntriesGoToRowAndColumn) {
  ASSERT_EQ(Mprop("PZT", "TYPE", "PIEZOCERAMICS"), 0);
  ASSERT_EQ(Mprop("PZT", "CM", "7.78E10", "1", "2"), 0);
  ASSERT_EQ(Mprop("PZT", "EM", "12.7", "5", "1"), 0);
  ASSERT_EQ(Mprop("PZT", "EPSM", "5.6E-9", "3", "3"), 0);
  const MaterialRecord pzt = Stored(0);
  EXPECT_EQ(pzt.TYPE, kPiezoceramicMaterial);
  EXPECT_EQ(pzt.CM[0][1], 7.78e10);
  EXPECT_EQ(pzt.CM[1][0], 0.0);
  EXPECT_EQ(pzt.EM[4][0], 12.7);
  EXPECT_EQ(pzt.EPSM[2][2], 5.6e-9);
  EXPECT_EQ(pzt.EPSM[0][0], 1.0);  // default record's unit diagonal kept
}

TEST_F(MpropTest, AcousticMediumIsNormalisedInBaseAndAreas) {
  const std::pair<const char*, const char*> settings[] = {
      {"TYPE", "ACOUSTIC"}, {"DENS", "1000"}, {"VEL", "1500"}, {"VISC", "0.001"}};
  for (const auto& [prop, value] : settings)
    ASSERT_EQ(Mprop("WATER", prop, value), 0) << prop;
  const MaterialRecord water = Stored(0);
  EXPECT_EQ(water.ALPHA, 1e6);
  EXPECT_DOUBLE_EQ(water.BETA, 0.001 / (1500.0 * 1500.0 * 1000.0));
  EXPECT_EQ(areas.GetItem(3).Material, water);
}

TEST_F(MpropTest, ExistingMaterialIsFoundByItsTrimmedUpperCaseName) {
  MaterialRecord r = DefaultMaterialRecord();
  r.Name = "  Steel ";
  r.Deleted = 1;
  base.AppendEmpty();
  base.SetCurrentIndex(0);
  base.WriteCurrent(r);
  ASSERT_EQ(Mprop("STEEL", "DENS", "7850"), 0);
  EXPECT_EQ(base.RecordCount(), 1);
  const MaterialRecord found = Stored(0);
  EXPECT_EQ(found.Deleted, 0);  // back to life
  EXPECT_EQ(found.DENS, 7850);
  EXPECT_EQ(found.Name, "  Steel ");
}

// A record holds 200 characters of a name: a longer name is refused rather
// than cut, so two names equal in their first 200 characters never share a
// record. Cyrillic letters count as one character each, as the base stores them.
TEST_F(MpropTest, NamesPastWhatARecordHoldsAreRefusedNotCut) {
  const std::string longest = std::string(199, 'N') + "Я";
  ASSERT_EQ(Mprop(longest, "DENS", "1"), 0) << message;
  EXPECT_EQ(Stored(0).Name, longest);
  for (const std::string& name : {std::string(201, 'N'), longest + "A", longest + "B"}) {
    SCOPED_TRACE(name.size());
    ExpectRefused(name, {{"DENS", "2", "#", "#",
                          "Имя материала длиннее 200 символов (столько вмещает запись базы материалов): \"" + name +
                              "\""}});
  }
  EXPECT_EQ(base.RecordCount(), 1);
  EXPECT_EQ(Stored(0).DENS, 1);
}

TEST_F(MpropTest, RefusedCallsLeaveTheBaseAlone) {
  const std::string props = "TYPE, DENS, E, NU, ALPHA, BETA, ZETA, VISC, V, VEL, CM, EM, EPSM";
  const std::string types = "ISOTROPIC, ANISOTROPIC, PIEZOELECTRIC, PIEZOCERAMICS, ACOUSTIC";
  ExpectRefused("STEEL", {
      {"DENSITY", "1", "#", "#", "Неправильное значение PROP.\r\nВозможные значения:\r\n" + props},
      {"dens", "1", "#", "#", "Неправильное значение PROP.\r\nВозможные значения:\r\n" + props},
      {"TYPE", "STEEL", "#", "#", "Неверный тип материала\r\nВозможные значения:\r\n" + types},
      {"DENS", "abc", "#", "#", "Неверный параметер VALUE=abc (a number)"},
      {"CM", "1.2.3", "1", "1", "Неверный параметер VALUE=1.2.3 (a number)"},
      {"ALPHA", "#", "#", "#", "Неверный параметер VALUE not given (a number)"},
      {"CM", "1", "7", "1", "Неверный индекс элемента (вне 1..6)"},
      {"CM", "1", "#", "#", "Неверный индекс элемента (вне 1..6)"},
      {"EM", "1", "6", "4", "Неверный индекс элемента (вне 1..6,1..3)"},
      {"EPSM", "1", "0", "1", "Неверный индекс элемента (вне 1..3)"},
      {"NU", "0.5", "#", "#", PoissonRatioRefusal("0.5")},
      {"NU", "-1", "#", "#", PoissonRatioRefusal("-1")},
  });
  EXPECT_EQ(base.RecordCount(), 0);
  EXPECT_EQ(areas.GetItem(1).Material, MaterialRecord{});
}

TEST_F(MpropTest, ModulusWithAStoredPoissonRatioOfOneHalfIsRefused) {
  MaterialRecord r = DefaultMaterialRecord();
  r.Name = "RUBBER";
  r.NU = 0.5;  // as an editor or an old base may have left it
  base.AppendEmpty();
  base.SetCurrentIndex(0);
  base.WriteCurrent(r);
  EXPECT_EQ(Mprop("RUBBER", "E", "1E6"), 2);
  EXPECT_EQ(Stored(0), r);
}

TEST_F(MpropTest, MissingParameterOrBaseFails) {
  tCommandParametersList incomplete;
  incomplete.Append({"NAME", "", "STEEL"});
  EXPECT_EQ(Cmd_MPROP(&base, areas, incomplete, message), 2);
  EXPECT_EQ(message, "Неверный параметер");

  tCommandParametersList parameters;
  for (const char* n : {"NAME", "PROP", "VALUE", "INDEX1", "INDEX2"}) parameters.Append({n, "", "#"});
  parameters.GetItem(0).Value = "STEEL";
  parameters.GetItem(1).Value = "DENS";
  parameters.GetItem(2).Value = "1";
  EXPECT_EQ(Cmd_MPROP(nullptr, areas, parameters, message), 2);
  EXPECT_NE(message.find("Ошибка доступа к файлу"), std::string::npos);

  MaterialObject unusable(dir / "missing-folder" / "Materials.mb");
  EXPECT_EQ(Cmd_MPROP(&unusable, areas, parameters, message), 2);
  EXPECT_EQ(message, "Ошибка доступа к файлу \n" + (dir / "missing-folder" / "Materials.mb").string());
  EXPECT_EQ(areas.GetItem(1).Material, MaterialRecord{});
}

TEST_F(MpropTest, FailedWriteFailsTheCommand) {
  ASSERT_EQ(Mprop("STEEL", "DENS", "7850"), 0);
  ASSERT_EQ(Mprop("WATER", "DENS", "1000"), 0);
  const std::string before = dir.Read("Materials.mb");
  const MaterialRecord water = Stored(1);
  const std::string failure = MaterialFileWriteText(dir / "Materials.mb", std::strerror(EFBIG), true);
  // Files may not grow past one record: the new base, written whole beside
  // the old one, fits for none of a new material, a change of the second
  // and a change of the first.
  for (const char* name : {"PZT", "WATER", "STEEL"}) {
    int status = -1;
    {
      ScopedFileSizeLimit limit(kMaterialRecordSize);
      ASSERT_TRUE(limit.active());
      status = Mprop(name, "DENS", "5");
    }
    EXPECT_EQ(status, 2) << name;
    EXPECT_EQ(message, failure) << name;
  }
  // No failure left a trace: the base as it was, the area without a copy.
  EXPECT_EQ(dir.Read("Materials.mb"), before);
  EXPECT_EQ(areas.GetItem(3).Material, water);  // from the sound call before
  EXPECT_EQ(services.messages.size(), 3u);     // one box per failure
}

}  // namespace
}  // namespace morvis

namespace morvis {
namespace {

// What no material can have never reaches the base: the call fails naming
// the property and the base keeps every byte.
TEST_F(MpropTest, ValuesNoMaterialCanHaveAreRefusedNamingTheProperty) {
  // A material entered entry by entry: the diagonals first, then a coupling.
  for (const char* i : {"1", "2", "3", "4", "5", "6"}) ASSERT_EQ(Mprop("PZT", "CM", "1E11", i, i), 0) << message;
  ASSERT_EQ(Mprop("PZT", "CM", "6E10", "1", "3"), 0) << message;  // its partner (3,1) still 0
  ASSERT_EQ(Mprop("PZT", "CM", "6E10", "3", "1"), 0) << message;
  ASSERT_EQ(Mprop("PZT", "EPSM", "5E-9", "3", "3"), 0) << message;
  ASSERT_EQ(Mprop("PZT", "DENS", "7500"), 0) << message;
  const std::string stiffness = "матрица упругости должна быть положительно определённой";
  const std::string permittivity = "матрица диэлектрической проницаемости должна быть положительно определённой";
  ExpectRefused("PZT", {
      {"DENS", "-7500", "#", "#", "Недопустимое значение DENS=-7500: плотность должна быть больше нуля"},
      {"DENS", "0", "#", "#", "Недопустимое значение DENS=0: плотность должна быть больше нуля"},
      {"DENS", "1E400", "#", "#", "Недопустимое значение DENS=1E400: нужно конечное число"},
      {"ALPHA", "-1E400", "#", "#", "Недопустимое значение ALPHA=-1E400: нужно конечное число"},
      {"CM", "1E309", "1", "2", "Недопустимое значение CM=1E309: нужно конечное число"},
      {"E", "-2E11", "#", "#", "Недопустимое значение E=-2E11: модуль Юнга должен быть больше нуля"},
      {"NU", "0.7", "#", "#", PoissonRatioRefusal("0.7")},
      {"VEL", "0", "#", "#", "Недопустимое значение VEL=0: скорость звука должна быть больше нуля"},
      {"CM", "-1E11", "2", "2", "Недопустимое значение CM(2,2)=-1E11: " + stiffness},
      {"CM", "0", "4", "4", "Недопустимое значение CM(4,4)=0: " + stiffness},
      // With (3,1) = 6E10 the mean coupling is 1.3E11 > √(C11·C33).
      {"CM", "2E11", "1", "3", "Недопустимое значение CM(1,3)=2E11: " + stiffness},
      {"CM", "3E10", "1", "1", "Недопустимое значение CM(1,1)=3E10: " + stiffness},  // 3E10·1E11 < 6E10²
      {"EPSM", "-5E-9", "3", "3", "Недопустимое значение EPSM(3,3)=-5E-9: " + permittivity},
      {"EPSM", "1", "1", "3", "Недопустимое значение EPSM(1,3)=1: " + permittivity},
  });
  // A sound coupling is taken.
  EXPECT_EQ(Mprop("PZT", "CM", "5E10", "1", "2"), 0) << message;
}

// Values the solvers could not be given: a viscosity below 0, magnitudes the
// input files cannot carry (a denormal density reaches them as 0), and what a
// record derives from a sound value (the stiffness of a nearly incompressible
// solid, an acoustic medium's damping) when it is no finite number or too
// large.
TEST_F(MpropTest, ValuesTheSolversCannotBeGivenAreRefused) {
  ASSERT_EQ(Mprop("RUBBER", "NU", "0.49"), 0) << message;
  ASSERT_EQ(Mprop("RUBBER", "E", "1E6"), 0) << message;
  const std::string range = ": нужен 0 или число от 1E-99 до 1E+99 по модулю";
  ExpectRefused("RUBBER", {
      {"DENS", "1E-320", "#", "#", "Недопустимое значение DENS=1E-320" + range},
      {"DENS", "1E-100", "#", "#", "Недопустимое значение DENS=1E-100" + range},
      {"ALPHA", "-1E100", "#", "#", "Недопустимое значение ALPHA=-1E100" + range},
      {"EPSM", "1E-120", "1", "1", "Недопустимое значение EPSM=1E-120" + range},
      {"E", "1E308", "#", "#", "Недопустимое значение E=1E308" + range},
      // Below 1E+100, but 1E+100 in the 15 digits of the input files.
      {"DENS", "9.999999999999999E99", "#", "#", "Недопустимое значение DENS=9.999999999999999E99" + range},
      // k = E / (1.49 · 0.02): C11 = 0.51·k is past the bound, though E is not.
      {"E", "9E99", "#", "#",
       "Недопустимое значение E=9E99: из него следует CM(1,1)=1.54026845637584E101, а нужно конечное число "
       "меньше 1E+100 по модулю"},
      {"VISC", "-1", "#", "#", "Недопустимое значение VISC=-1: вязкость не может быть отрицательной"},
  });
  ASSERT_EQ(Mprop("RUBBER", "E", "1E98"), 0) << message;  // C11 = 1.7E99
  ExpectRefused("RUBBER", {{"NU", "0.4999999", "#", "#",
                            "Недопустимое значение NU=0.4999999: из него следует CM(1,1)=1.66666711106321E104, а "
                            "нужно конечное число меньше 1E+100 по модулю"}});

  ASSERT_EQ(Mprop("WATER", "TYPE", "ACOUSTIC"), 0) << message;
  ASSERT_EQ(Mprop("WATER", "VEL", "1500"), 0) << message;
  ExpectRefused("WATER", {{"DENS", "1E60", "#", "#",
                           "Недопустимое значение DENS=1E60: из него следует ALPHA=1E120, а нужно конечное число "
                           "меньше 1E+100 по модулю"}});
  // Zero stays what it always was: no viscosity, no damping.
  EXPECT_EQ(Mprop("WATER", "VISC", "0"), 0) << message;
  EXPECT_EQ(Mprop("WATER", "DENS", "1000"), 0) << message;
  EXPECT_EQ(Stored(1).BETA, 0);
}

// Names the base's code page cannot hold would collapse into one record
// ("α-QUARTZ" and "β-QUARTZ" both "?-QUARTZ"): they are refused, and so is
// writing a record under such a name by any other way.
TEST_F(MpropTest, NamesTheCodePageCannotHoldAreRefused) {
  const std::string refusal = "Имя материала \"%s\" нельзя записать в базу материалов: в нём есть символы, "
                              "которых нет в кодовой странице Windows-1251";
  for (const std::string name : {"α-QUARTZ", "β-QUARTZ", "水"}) {
    EXPECT_EQ(Mprop(name, "DENS", "2650"), 2);
    EXPECT_EQ(message, FormatText(refusal, {name}));
  }
  EXPECT_EQ(base.RecordCount(), 0);
  MaterialRecord r = DefaultMaterialRecord();
  r.Name = "α-QUARTZ";
  EXPECT_EQ(base.AppendRecord(r), -1);
  EXPECT_EQ(base.LastError(), FormatText(refusal, {r.Name}));
  EXPECT_EQ(base.RecordCount(), 0);
  // Cyrillic names are the code page's own.
  EXPECT_EQ(Mprop("КВАРЦ", "DENS", "2650"), 0) << message;
  EXPECT_EQ(Stored(0).Name, "КВАРЦ");
}

// One name, one record: MPROP finds a live record of the name in any case
// before it would revive a deleted one, and appends only when the base has
// neither.
TEST_F(MpropTest, NeverMakesASecondRecordOfAName) {
  for (const auto& [name, deleted] : {std::pair<const char*, std::uint8_t>{"Quartz", 1}, {" quartz ", 0}}) {
    MaterialRecord r = DefaultMaterialRecord();
    r.Name = name;
    r.Deleted = deleted;
    ASSERT_GE(base.AppendRecord(r), 0);
  }
  ASSERT_EQ(Mprop("QUARTZ", "DENS", "2650"), 0) << message;
  EXPECT_EQ(base.RecordCount(), 2);
  EXPECT_EQ(Stored(0).Deleted, 1);  // the deleted twin stays deleted
  EXPECT_EQ(Stored(0).DENS, 0);
  EXPECT_EQ(Stored(1).DENS, 2650);
  ASSERT_EQ(Mprop("КВАРЦ", "DENS", "1"), 0);
  ASSERT_EQ(Mprop("кварц", "DENS", "2"), 0);  // Cyrillic letters too: the parser leaves them as typed
  EXPECT_EQ(base.RecordCount(), 3);
  EXPECT_EQ(Stored(2).DENS, 2);
}

}  // namespace
}  // namespace morvis
