// Conversion of the "MORVIS 7.79" (768-byte) and "MORVIS 7.76" (936-byte,
// extended reals) material bases; fixtures are built here from their layouts.
#include "kernel/materials/old_material_bases.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kernel/materials/material_record_codec.h"
#include "kernel/materials/tests/material_bytes.h"
#include "kernel/testing/recording_services.h"
#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;
using testing::DoubleAt;

// A "MORVIS 7.79" record: the first 768 bytes of today's layout.
std::string Record779(const std::string& name, double dens, int type, double cm11, double e) {
  std::string r(768, '\0');
  // Byte 0 stays zero; the name is a length byte at 1 and its characters from 2. Replacing exactly
  // as many bytes as the name has keeps the record at 768.
  r[1] = static_cast<char>(name.size());
  r.replace(2, name.size(), name);
  testing::PutDoubleAt(r, 208, dens);
  testing::PutInt32At(r, 216, type);
  testing::PutDoubleAt(r, 224, cm11);
  // The eight bytes at 760 are the last ones the old record has.
  testing::PutDoubleAt(r, 760, e);
  return r;
}

// A "MORVIS 7.76" record: name in 256 bytes, then extended reals.
struct Old776 {
  std::string name;  // Windows-1251 bytes
  double dens = 0, e = 0, nu = 0;
  // Entries a test leaves alone are written as zero, so a nonzero value in a converted matrix can
  // only come from one that was set.
  double cm[6][6] = {}, em[6][3] = {}, epsm[3][3] = {};
  int type = 0;
};

// Matrices go row by row, ten bytes an entry: cm[2][0] is entry 12, at 272 + 120 = 392. The bytes
// between fields, such as 266 to 271 after the density, stay zero.
std::string Record776(const Old776& m) {
  std::string r(936, '\0');
  r[0] = static_cast<char>(m.name.size());
  r.replace(1, m.name.size(), m.name);
  auto put = [&r](std::size_t offset, double v) { r.replace(offset, 10, testing::ExtendedBytes(v)); };
  put(256, m.dens);
  for (std::size_t i = 0; i < 36; ++i) put(272 + 10 * i, m.cm[i / 6][i % 6]);
  for (std::size_t i = 0; i < 18; ++i) put(632 + 10 * i, m.em[i / 3][i % 3]);
  for (std::size_t i = 0; i < 9; ++i) put(816 + 10 * i, m.epsm[i / 3][i % 3]);
  put(912, m.e);
  put(922, m.nu);
  testing::PutInt32At(r, 932, m.type);
  return r;
}

class OldBasesTest : public ::testing::Test {
 protected:
  std::vector<MaterialRecord> Target() const {
    const std::string bytes = dir.Read("new.mb");
    // A value-returning function cannot use ASSERT, so a torn target is only reported here and the
    // loop below decodes just the whole records.
    EXPECT_EQ(bytes.size() % kMaterialRecordSize, 0u);
    std::vector<MaterialRecord> records;
    for (std::size_t at = 0; at + kMaterialRecordSize <= bytes.size(); at += kMaterialRecordSize)
      records.push_back(DecodeMaterialRecord(
          std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()) + at, kMaterialRecordSize)));
    return records;
  }

  morvis::testing::TempDir dir;
  morvis::testing::ScopedRecordingServices services;
};

TEST_F(OldBasesTest, Base779KeepsItsBytesAndGainsAZeroTail) {
  const std::string old = Record779("STEEL", 7850, 0, 2.8e11, 2.1e11) + Record779("\xC2\xEE\xE4\xE0", 1000, 4, 0, 0);
  const fs::path source = dir.Write("old.mb", old);
  ASSERT_TRUE(ConvertMaterialBase768(source, dir / "new.mb"));
  const std::string converted = dir.Read("new.mb");
  ASSERT_EQ(converted.size(), 2 * kMaterialRecordSize);
  // Offsets are spelled out as numbers: record 1 starts at 1272 in the target but at 768 in the
  // source, and 768 + 504 = 1272.
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(converted.substr(i * 1272, 768), old.substr(i * 768, 768));
    EXPECT_EQ(converted.substr(i * 1272 + 768, 504), std::string(504, '\0'));
  }
  const auto records = Target();
  EXPECT_EQ(records[0].E, 2.1e11);
  EXPECT_EQ(records[0].CM[0][0], 2.8e11);
  EXPECT_EQ(records[1].Name, "Вода");
  EXPECT_TRUE(services.messages.empty());
}

TEST_F(OldBasesTest, Base776FieldsAreRoundedIntoPlace) {
  Old776 pzt;
  for (int i = 0; i < 230; ++i) pzt.name += static_cast<char>(i < 115 ? 'A' : '\xC6');  // 'Ж'
  // Overwritten further down by the raw ten-byte value, so the converted density is not 7500.
  pzt.dens = 7500;
  pzt.e = 6.3e10;
  pzt.nu = 0.31;
  pzt.cm[0][0] = 13.9e10;
  // Set on one side of the diagonal only: if rows and columns were swapped, the checked entry
  // would come out as 0.
  pzt.cm[2][0] = 7.43e10;
  pzt.em[2][2] = 15.1;
  pzt.em[4][0] = 12.7;
  pzt.epsm[2][2] = 5.62e-9;
  pzt.epsm[0][1] = -1e-12;
  pzt.type = 3;
  std::string old = Record776(pzt);
  // DENS written with more precision than a double keeps: 1/3 in extended.
  old.replace(256, 10, std::string("\xAB\xAA\xAA\xAA\xAA\xAA\xAA\xAA\xFD\x3F", 10));
  ASSERT_TRUE(ConvertMaterialBase936(dir.Write("old.mb", old), dir / "new.mb"));

  const auto records = Target();
  ASSERT_EQ(records.size(), 1u);
  const MaterialRecord& r = records[0];
  std::string expected_name(115, 'A');
  // 115 + 85 = 200 characters, though 285 bytes of UTF-8, so the cut has to count characters and
  // not bytes of the converted text.
  for (int i = 0; i < 85; ++i) expected_name += "Ж";
  EXPECT_EQ(r.Name, expected_name);  // the first 200 of 230 characters
  EXPECT_EQ(r.DENS, 1.0 / 3.0);
  EXPECT_EQ(r.E, 6.3e10);
  EXPECT_EQ(r.NU, 0.31);
  EXPECT_EQ(r.TYPE, 3);
  EXPECT_EQ(r.CM[0][0], 13.9e10);
  EXPECT_EQ(r.CM[2][0], 7.43e10);
  EXPECT_EQ(r.EM[2][2], 15.1);
  EXPECT_EQ(r.EM[4][0], 12.7);
  EXPECT_EQ(r.EPSM[2][2], 5.62e-9);
  EXPECT_EQ(r.EPSM[0][1], -1e-12);
  EXPECT_EQ(r.EPSM[0][0], 0.0);  // not the unit matrix of a new record
  // The old layout has no place for these values, so they must come out as zero.
  for (double v : {r.V, r.ALPHA, r.BETA, r.ZETA, r.VISC, r.VEL}) EXPECT_EQ(v, 0.0);
  EXPECT_EQ(r.Deleted, 0);
}

TEST_F(OldBasesTest, EmptySourceGivesEmptyTarget) {
  ASSERT_TRUE(ConvertMaterialBase936(dir.Write("old.mb", ""), dir / "new.mb"));
  EXPECT_TRUE(fs::exists(dir / "new.mb"));
  EXPECT_EQ(fs::file_size(dir / "new.mb"), 0u);
  EXPECT_TRUE(services.messages.empty());
}

// The source is 2 · 768 + 100 bytes. The conversion returns false, yet the two whole records must
// already be in the target.
TEST_F(OldBasesTest, PartialLastRecordKeepsTheWholeOnesAndReports) {
  const std::string old = Record779("A", 1, 0, 0, 0) + Record779("B", 2, 0, 0, 0) + std::string(100, '\0');
  EXPECT_FALSE(ConvertMaterialBase768(dir.Write("old.mb", old), dir / "new.mb"));
  EXPECT_EQ(Target().size(), 2u);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, "Ошибка конвертации");
  EXPECT_EQ(services.messages[0].caption, "MORVIS Material Import");
}

TEST_F(OldBasesTest, SourceIsNeverItsOwnTarget) {
  const std::string old = Record779("A", 1, 0, 0, 0);
  const fs::path source = dir.Write("sub/old.mb", old);
  fs::create_symlink(source, dir / "link.mb");
  // The same file by its own path, through dot segments, in another letter case and through a
  // link. Where the file system tells case apart, OLD.MB names no existing file and is still
  // refused.
  for (const fs::path& target : {source, dir / "sub" / ".." / "sub" / "old.mb", dir / "sub" / "OLD.MB",
                                 dir / "link.mb"}) {
    // Cleared on each pass so that the count below is of this target's messages alone.
    services.messages.clear();
    EXPECT_FALSE(ConvertOldMaterialBase(OldMaterialFormat::kMorvis779, source, target)) << target;
    ASSERT_EQ(services.messages.size(), 1u) << target;
    EXPECT_EQ(services.messages[0].text, "Требуется указать отличное от оригинала имя файла");
    EXPECT_EQ(services.messages[0].caption, "MORVIS material");
    // Opening the target for writing would have emptied the source, so its bytes are compared
    // after each refusal.
    EXPECT_EQ(dir.Read("sub/old.mb"), old);
  }
}

TEST_F(OldBasesTest, UnopenableFilesAreNamed) {
  const fs::path missing = dir / "missing.mb";
  EXPECT_FALSE(ConvertMaterialBase936(missing, dir / "new.mb"));
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, "Ошибка доступа к файлу:" + missing.string());
  EXPECT_EQ(services.messages[0].caption, "MORVIS Material");
  // A source that cannot be opened must not leave an empty target behind.
  EXPECT_FALSE(fs::exists(dir / "new.mb"));

  const fs::path bad_target = dir / "no-folder" / "new.mb";
  // The source exists and, being empty, is valid, which leaves the target's missing folder as the
  // only cause of failure.
  EXPECT_FALSE(ConvertMaterialBase768(dir.Write("old.mb", ""), bad_target));
  EXPECT_EQ(services.messages.back().text, "Ошибка доступа к файлу:" + bad_target.string());
}

}  // namespace
}  // namespace morvis
