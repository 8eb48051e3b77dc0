// The Materials.mb that the build puts beside the program, checked against
// the published constants it was made from, and the table reader behind it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "kernel/materials/material_record_codec.h"
#include "kernel/materials/tests/material_bytes.h"
#include "kernel/materials/tools/material_table.h"

namespace morvis {
namespace {

using testing::DoubleAt;
// Same factor as the table reader applies to EPSM_REL; the permittivity checks below compare
// against it, so the two must agree.
constexpr double kEps0 = 8.8541878128e-12;

// The path is fixed when the test is compiled. A base that cannot be opened gives an empty string,
// which the size checks in the tests then report. Binary mode matters because the bytes of a
// double may look like line ends.
std::string ShippedBase() {
  std::ifstream in(MORVIS_SHIPPED_MATERIAL_BASE, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Record i starts at byte i * kMaterialRecordSize. Nothing here checks that the bytes reach that
// far, so the caller needs at least i + 1 whole records.
MaterialRecord RecordAt(const std::string& bytes, std::size_t i) {
  return DecodeMaterialRecord(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()) + i * kMaterialRecordSize, kMaterialRecordSize));
}

TEST(ShippedMaterialBase, HoldsSteelWaterAndTwoCeramics) {
  const std::string bytes = ShippedBase();
  // An ASSERT, since the reads below would run past the end of a shorter base.
  ASSERT_EQ(bytes.size(), 4 * kMaterialRecordSize);
  // STEEL is record 0: its CM(1,1) = (1 − ν)·E/((1 + ν)(1 − 2ν)) at offset 224.
  EXPECT_EQ(bytes.substr(1, 6), std::string("\x05STEEL", 6));
  // With E = 2.1e11 and ν = 0.3 this is 1.47e11 / 0.52, about 2.83e11. Reading the raw offset
  // keeps the decoder out of it, so encoder and decoder cannot hide a shared layout mistake.
  EXPECT_DOUBLE_EQ(DoubleAt(bytes, 224), 0.7 * 2.1e11 / (1.3 * 0.4));
  EXPECT_EQ(testing::Int32At(bytes, 216), 0);

  const MaterialRecord water = RecordAt(bytes, 1);
  EXPECT_EQ(water.Name, "WATER");
  EXPECT_EQ(water.TYPE, kAcousticMedium);
  EXPECT_EQ(water.ALPHA, 1000.0 * 1000.0);
  EXPECT_DOUBLE_EQ(water.BETA, 0.001 / (1500.0 * 1500.0 * 1000.0));
}

TEST(ShippedMaterialBase, CeramicsAreTransverselyIsotropicAndPoledAlongAxis3) {
  const std::string bytes = ShippedBase();
  struct Ceramic {
    const char* name;
    double c11, c33, c44, e31, e33, e15, eps11, eps33;
  };
  const Ceramic ceramics[] = {{"PZT-4", 13.9e10, 11.5e10, 2.56e10, -5.2, 15.1, 12.7, 730, 635},
                              {"PZT-5A", 12.1e10, 11.1e10, 2.11e10, -5.4, 15.8, 12.3, 916, 830}};
  // The ceramics follow STEEL and WATER, hence record 2 + k.
  for (std::size_t k = 0; k < 2; ++k) {
    const Ceramic& c = ceramics[k];
    const MaterialRecord r = RecordAt(bytes, 2 + k);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(r.Name, c.name);
    EXPECT_EQ(r.TYPE, kPiezoceramicMaterial);
    EXPECT_EQ(r.CM[0][0], c.c11);
    EXPECT_EQ(r.CM[1][1], c.c11);
    EXPECT_EQ(r.CM[2][2], c.c33);
    EXPECT_EQ(r.CM[3][3], c.c44);
    EXPECT_EQ(r.CM[4][4], c.c44);
    for (std::size_t i = 0; i < 6; ++i)
      for (std::size_t j = 0; j < 6; ++j) EXPECT_EQ(r.CM[i][j], r.CM[j][i]);
    // c66 = (c11 − c12)/2 within the rounding of the published figures.
    EXPECT_NEAR(r.CM[5][5], (r.CM[0][0] - r.CM[0][1]) / 2, 0.01 * r.CM[5][5]);
    // EM(j, i) = e_ij.
    EXPECT_EQ(r.EM[0][2], c.e31);
    EXPECT_EQ(r.EM[1][2], c.e31);
    EXPECT_EQ(r.EM[2][2], c.e33);
    // Rows 3 and 4 are the shears 23 and 13, so e15 sits crosswise: row 3 couples to axis 2, row 4
    // to axis 1.
    EXPECT_EQ(r.EM[3][1], c.e15);
    EXPECT_EQ(r.EM[4][0], c.e15);
    EXPECT_EQ(r.EM[5][0] + r.EM[5][1] + r.EM[5][2], 0.0);
    // The constants are relative: 730 becomes about 6.46e-9 F/m.
    EXPECT_DOUBLE_EQ(r.EPSM[0][0], c.eps11 * kEps0);
    EXPECT_DOUBLE_EQ(r.EPSM[2][2], c.eps33 * kEps0);
    EXPECT_EQ(r.EPSM[0][1], 0.0);
  }
}

// A wrong count is noticed only at the next keyword but reported at the property's own line; the
// NU and acoustic checks wait for END and name its line.
TEST(MaterialTable, ErrorsNameTheirLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"MATERIAL A\nDENS 1 2\nEND\n", "line 2: DENS takes 1 numbers, 2 given"},
      {"MATERIAL A\nCM 1 2 3\nEND\n", "line 2: CM takes 36 numbers, 3 given"},
      {"MATERIAL A\nTYPE METAL\nEND\n", "line 2: unknown material type \"METAL\""},
      {"MATERIAL A\nDENS x\nEND\n", "line 2: \"x\" is not a number"},
      {"MATERIAL A\nEND\nMATERIAL a\nEND\n", "line 3: material a given twice"},
      {"MATERIAL A\nE 1\nNU 0.5\nEND\n", "line 4: NU of A is outside -1 < NU < 0.5"},
      {"MATERIAL W\nTYPE ACOUSTIC\nEND\n", "line 3: acoustic medium W needs DENS and VEL"},
      {"MATERIAL A\n", "line 1: material A has no END"},
      {"DENS 1\n", "line 1: DENS outside a material"},
  };
  for (const auto& [table, message] : cases) {
    try {
      ReadMaterialTable(table);
      ADD_FAILURE() << "accepted: " << table;
    } catch (const MaterialTableError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

}  // namespace
}  // namespace morvis
