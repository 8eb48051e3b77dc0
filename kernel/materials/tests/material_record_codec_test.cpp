// The 1272-byte record of Materials.mb, checked byte by byte.
#include "kernel/materials/material_record_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "kernel/materials/tests/material_bytes.h"

namespace morvis {
namespace {

using testing::DoubleAt;
using testing::Int32At;

// Pins the stored form of a material record by encoding known records and looking at the bytes at
// fixed offsets, apart from the decoder. DistinctRecord supplies a record whose fields can be told
// apart, used both for the offsets and for the round trip. The remaining tests cover the name's
// character set and length limit, and the refusal of records that are too short or claim too long
// a name.
std::string Bytes(const MaterialRecordBytes& b) { return std::string(b.begin(), b.end()); }

MaterialRecord DistinctRecord() {
  MaterialRecord r;
  r.Deleted = 1;
  r.Name = "PZT";
  r.DENS = 7500;
  r.TYPE = kPiezoceramicMaterial;
  // Each matrix element carries its own position, so a swapped row and column shows: CM[1][4] is
  // 205, EM[4][0] is -51 and EPSM[2][1] is 8e-9.
  for (std::size_t i = 0; i < 6; ++i)
    for (std::size_t j = 0; j < 6; ++j) r.CM[i][j] = 100.0 * double(i + 1) + double(j + 1);
  for (std::size_t i = 0; i < 6; ++i)
    for (std::size_t j = 0; j < 3; ++j) r.EM[i][j] = -10.0 * double(i + 1) - double(j + 1);
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) r.EPSM[i][j] = 1e-9 * double(3 * i + j + 1);
  r.V = 1.5;
  r.ALPHA = 2.5;
  r.BETA = 3.5;
  r.ZETA = 4.5;
  r.E = 5.5;
  r.NU = 0.25;
  r.VISC = 6.5;
  r.VEL = 7.5;
  return r;
}

TEST(MaterialRecordLayout, SteelStiffnessSitsAtOffset224) {
  MaterialRecord steel = DefaultMaterialRecord();
  steel.Name = "STEEL";
  // Isotropic stiffness for a modulus of 2.1e11 and a Poisson ratio of 0.3: E / ((1 + 0.3)(1 -
  // 0.6)), and the first diagonal term is 0.7 times that, about 2.83e11.
  const double k = 2.1e11 / (1.3 * 0.4);
  steel.CM[0][0] = 0.7 * k;
  const std::string bytes = Bytes(EncodeMaterialRecord(steel));
  ASSERT_EQ(bytes.size(), 1272u);
  EXPECT_EQ(DoubleAt(bytes, 224), 0.7 * k);
  // The name is stored as a length byte and then its characters, without a terminator being
  // counted.
  EXPECT_EQ(bytes.substr(1, 6), std::string("\x05STEEL", 6));
}

TEST(MaterialRecordLayout, EveryFieldAtItsOffset) {
  const MaterialRecord r = DistinctRecord();
  const std::string b = Bytes(EncodeMaterialRecord(r));
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(DoubleAt(b, 208), r.DENS);
  EXPECT_EQ(Int32At(b, 216), 3);
  struct Scalar {
    std::size_t offset;
    double value;
  };
  for (const Scalar& s : {Scalar{728, r.V}, {736, r.ALPHA}, {744, r.BETA}, {752, r.ZETA}, {760, r.E}, {768, r.NU},
                          {776, r.VISC}, {784, r.VEL}})
    EXPECT_EQ(DoubleAt(b, s.offset), s.value) << "offset " << s.offset;
  // Matrices by rows: CM(2,5), EM(5,1) (6 rows of 3), EPSM(3,2).
  EXPECT_EQ(DoubleAt(b, 224 + 8 * (1 * 6 + 4)), r.CM[1][4]);
  // Row 4 of three columns gives element 12, at byte 512 + 96 = 608; a matrix stored by columns
  // would have another value there.
  EXPECT_EQ(DoubleAt(b, 512 + 8 * (4 * 3 + 0)), r.EM[4][0]);
  EXPECT_EQ(DoubleAt(b, 656 + 8 * (2 * 3 + 1)), r.EPSM[2][1]);
  // Padding behind the name and the type, and the reserved tail, are zero.
  EXPECT_EQ(b.substr(1 + 1 + 3, 207 - 4), std::string(203, '\0'));
  // The 4-byte type ends at 220 and the first matrix starts at 224.
  EXPECT_EQ(b.substr(220, 4), std::string(4, '\0'));
  // The last field, VEL, ends at 792, and 480 more bytes fill the record to 1272.
  EXPECT_EQ(b.substr(792), std::string(480, '\0'));
}

TEST(MaterialRecordLayout, RoundTripKeepsEveryField) {
  const MaterialRecord r = DistinctRecord();
  EXPECT_EQ(DecodeMaterialRecord(EncodeMaterialRecord(r)), r);
}

TEST(MaterialRecordLayout, NameIsWindows1251CutTo200Characters) {
  MaterialRecord r;
  r.Name = "Сталь";
  std::string b = Bytes(EncodeMaterialRecord(r));
  EXPECT_EQ(b.substr(1, 6), std::string("\x05\xD1\xF2\xE0\xEB\xFC", 6));

  std::string long_name;
  for (int i = 0; i < 210; ++i) long_name += "Ж";
  r.Name = long_name;
  b = Bytes(EncodeMaterialRecord(r));
  // Where char is signed, 200 would read as -56 without the cast.
  EXPECT_EQ(static_cast<unsigned char>(b[1]), 200u);
  EXPECT_EQ(DecodeMaterialRecord(EncodeMaterialRecord(r)).Name, long_name.substr(0, 400));  // 200 × 2 UTF-8 bytes
  EXPECT_EQ(DoubleAt(b, 208), 0.0);  // the cut name did not run into DENS
}

TEST(MaterialRecordLayout, HostileOrShortRecordsAreRefused) {
  MaterialRecordBytes bytes = EncodeMaterialRecord(DefaultMaterialRecord());
  // The longest length still accepted; 201 is the first to be refused.
  bytes[1] = 200;
  EXPECT_NO_THROW(DecodeMaterialRecord(bytes));
  for (int length : {201, 255}) {
    bytes[1] = static_cast<std::uint8_t>(length);
    EXPECT_THROW(DecodeMaterialRecord(bytes), MaterialRecordError) << length;
  }
  // Back to a valid length, so that the missing last byte is the only reason left for the refusal.
  bytes[1] = 3;
  EXPECT_THROW(DecodeMaterialRecord(std::span<const std::uint8_t>(bytes).first(1271)), MaterialRecordError);
}

}  // namespace
}  // namespace morvis
