// MaterialObject: the base file record by record, its normalisation, its
// notices and its failures.
#include "kernel/materials/material_object.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kernel/global/internal_error.h"
#include "kernel/materials/material_base.h"
#include "kernel/materials/material_record_codec.h"
#include "platform/app_dir.h"
#include "platform/file_replace.h"
#include "kernel/materials/tests/material_bytes.h"
#include "kernel/materials/tests/notice_recorder.h"
#include "kernel/testing/recording_services.h"
#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

using testing::DoubleAt;
using testing::Pairs;

// Exercises a MaterialObject on a real file in a temporary folder, comparing what it reports with
// the bytes on disk and with the message boxes caught by the recording services. BaseWith fills a
// base through the cursor calls; tests then place the cursor before they read, write or delete a
// chosen record. Notice recorders are attached after the setup, so they hold only what the calls
// under test send. Several tests write or cut the file from outside to reach states that the
// object's own calls would not leave.
class MaterialBaseTest : public ::testing::Test {
 protected:
  std::filesystem::path BasePath() const { return dir / "Materials.mb"; }

  // A base holding one live record per name.
  std::unique_ptr<MaterialObject> BaseWith(std::initializer_list<const char*> names) {
    auto base = std::make_unique<MaterialObject>(BasePath());
    for (const char* name : names) {
      MaterialRecord r = DefaultMaterialRecord();
      r.Name = name;
      base->AppendEmpty();
      // Appending is followed by a move to the end because WriteCurrent overwrites the record
      // under the cursor, not the newest one.
      base->GoLast();
      base->WriteCurrent(r);
    }
    return base;
  }

  std::string FileBytes() const { return dir.Read("Materials.mb"); }

  morvis::testing::TempDir dir;
  morvis::testing::ScopedRecordingServices services;
};

TEST_F(MaterialBaseTest, MissingFileIsCreatedEmpty) {
  MaterialObject base(BasePath());
  EXPECT_TRUE(base.Opened());
  EXPECT_TRUE(std::filesystem::exists(BasePath()));
  EXPECT_EQ(base.RecordCount(), 0);
  EXPECT_TRUE(services.messages.empty());
}

TEST_F(MaterialBaseTest, GlobalBaseLiesInTheProgramFolder) {
  // The override has to precede the initialisation, which takes the folder of the global base from
  // it. It is global state too, so it is cleared at the end for the tests that follow.
  SetAppDirOverride(dir.path());
  InitializeMaterialBase();
  ASSERT_NE(GlobalMaterialBase(), nullptr);
  EXPECT_TRUE(GlobalMaterialBase()->Opened());
  EXPECT_TRUE(std::filesystem::exists(BasePath()));
  FinalizeMaterialBase();
  EXPECT_EQ(GlobalMaterialBase(), nullptr);
  SetAppDirOverride({});
}

TEST_F(MaterialBaseTest, ExistingFileIsFoundWithoutRegardToCase) {
  dir.Write("MATERIALS.MB", std::string(kMaterialRecordSize, '\0'));
  MaterialObject base(BasePath());
  EXPECT_EQ(base.RecordCount(), 1);
  // Tells the two names apart only on a case-sensitive file system, where Materials.mb would be a
  // second file beside MATERIALS.MB.
  EXPECT_FALSE(std::filesystem::exists(BasePath()));  // no twin created
}

TEST_F(MaterialBaseTest, AppendedRecordReadsAsTheDefault) {
  auto base = BaseWith({});
  testing::NoticeRecorder listener(base->Links());
  ASSERT_TRUE(base->AppendEmpty());
  base->GoLast();
  MaterialRecord r;
  ASSERT_TRUE(base->ReadCurrent(r));
  EXPECT_EQ(r, DefaultMaterialRecord());
  EXPECT_EQ(r.Name, "< ? >");
  EXPECT_TRUE(listener.kinds.empty());  // appending sends no notice
}

TEST_F(MaterialBaseTest, WritingNormalisesByType) {
  auto base = BaseWith({"A"});
  MaterialRecord elastic = DefaultMaterialRecord();
  // A nonzero value that does not belong to this type of material, so that the zero found in the
  // file proves the normalisation.
  elastic.EM[2][2] = 15.1;
  base->SetCurrentIndex(0);
  ASSERT_TRUE(base->WriteCurrent(elastic));
  // EM starts at byte 512 and has three columns of 8-byte doubles, so [2][2] is element 2·3+2 = 8,
  // at byte 576.
  EXPECT_EQ(DoubleAt(FileBytes(), 512 + 8 * 8), 0.0);  // EM(3,3) stored as zero

  MaterialRecord water = DefaultMaterialRecord();
  water.TYPE = kAcousticMedium;
  water.DENS = 1000;
  water.VEL = 1500;
  water.VISC = 0.001;
  water.ZETA = 9;
  ASSERT_TRUE(base->WriteCurrent(water));
  const std::string bytes = FileBytes();
  EXPECT_EQ(DoubleAt(bytes, 736), 1e6);                            // ALPHA = DENS²
  // 0.001 / (1500² · 1000) is about 4.4e-13; the comparison allows a few units in the last place,
  // as the order of the operations may differ.
  EXPECT_DOUBLE_EQ(DoubleAt(bytes, 744), 0.001 / (1500.0 * 1500.0 * 1000.0));  // BETA
  EXPECT_EQ(DoubleAt(bytes, 752), 0.0);                            // ZETA
  EXPECT_TRUE(services.messages.empty());

  water.VEL = 0;  // no velocity: β cannot be computed
  // The write still succeeds: the coefficient that cannot be computed is stored as zero and the
  // user gets one box.
  ASSERT_TRUE(base->WriteCurrent(water));
  EXPECT_EQ(DoubleAt(FileBytes(), 744), 0.0);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, "Не могу пересчитать коэффициент beta - неправильные параметры среды");
  EXPECT_EQ(services.messages[0].caption, "MORVIS material");
}

TEST_F(MaterialBaseTest, ReadingNormalisesAndTellsWhenBetaCannotBeComputed) {
  // Records as another program or an old base left them, never normalised.
  struct Case {
    double dens, vel;
    bool box;
  };
  // Either a zero velocity or a zero density makes the divisor of BETA zero, so both have to be
  // caught.
  const Case cases[] = {{1000, 1500, false}, {1000, 0, true}, {0, 1500, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "DENS=" << c.dens << " VEL=" << c.vel);
    services.messages.clear();
    MaterialRecord stored = DefaultMaterialRecord();
    stored.Name = "WATER";
    stored.TYPE = kAcousticMedium;
    stored.DENS = c.dens;
    stored.VEL = c.vel;
    stored.VISC = 0.001;
    // Stale values that differ from the expected results, so a read that passed them through
    // unchanged would fail the checks.
    stored.ALPHA = 7;
    stored.BETA = 5;
    stored.ZETA = 9;
    // Encoded directly, because WriteCurrent would normalise the record before it reached the
    // file.
    const MaterialRecordBytes bytes = EncodeMaterialRecord(stored);
    const std::string file(bytes.begin(), bytes.end());
    dir.Write("Materials.mb", file);

    MaterialObject base(BasePath());
    MaterialRecord read;
    ASSERT_TRUE(base.ReadCurrent(read));
    EXPECT_EQ(read.ALPHA, c.dens * c.dens);
    EXPECT_EQ(read.ZETA, 0.0);
    // The condition also keeps the expected value from being computed with a zero divisor.
    EXPECT_DOUBLE_EQ(read.BETA, c.box ? 0.0 : 0.001 / (c.vel * c.vel * c.dens));
    if (c.box) {
      ASSERT_EQ(services.messages.size(), 1u);
      EXPECT_EQ(services.messages[0].text, "Не могу пересчитать коэффициент beta - неправильные параметры среды");
      EXPECT_EQ(services.messages[0].caption, "MORVIS material");
    } else {
      EXPECT_TRUE(services.messages.empty());
    }
    EXPECT_EQ(FileBytes(), file);  // reading writes nothing back
  }
}

TEST_F(MaterialBaseTest, DeleteMarksAndNotifiesThenPackRenumbers) {
  auto base = BaseWith({"A", "B", "C"});
  testing::NoticeRecorder listener(base->Links());
  base->SetCurrentIndex(1);
  ASSERT_TRUE(base->DeleteCurrent());
  // Each pair is old index and new index; -1 says that the record is gone.
  EXPECT_EQ(listener.LastPairs(), Pairs({{1, -1}}));
  EXPECT_EQ(base->RecordCount(), 3);  // only marked
  // The deletion mark is the first byte of a record, so for record 1 it lies at byte
  // kMaterialRecordSize.
  EXPECT_EQ(FileBytes()[kMaterialRecordSize], 1);
  // Deleted records are left out of the list, but the rest keep their file positions: C is still
  // 2.
  EXPECT_EQ(base->GetNames(), (std::vector<MaterialListEntry>{{"A", 0}, {"C", 2}}));

  ASSERT_TRUE(base->Pack());
  ASSERT_EQ(listener.kinds.size(), 2u);
  EXPECT_EQ(listener.kinds[1], kMappingEvent);
  // The mapping covers each record of the old file, the removed one included, so dependants can
  // translate an index they hold: C moves from 2 to 1.
  EXPECT_EQ(listener.LastPairs(), Pairs({{0, 0}, {1, -1}, {2, 1}}));
  EXPECT_EQ(base->RecordCount(), 2);
  EXPECT_EQ(base->GetNames(), (std::vector<MaterialListEntry>{{"A", 0}, {"C", 1}}));
  EXPECT_FALSE(std::filesystem::exists(SideFilePath(BasePath())));
}

TEST_F(MaterialBaseTest, PackThatCannotWriteLeavesTheBase) {
  auto base = BaseWith({"A", "B"});
  base->SetCurrentIndex(0);
  base->DeleteCurrent();
  // Taken after the deletion, which itself changes the file by its mark; only the pack must leave
  // no trace.
  const std::string before = FileBytes();
  // A folder where the packed copy would go makes its writing fail.
  std::filesystem::create_directory(SideFilePath(BasePath()));
  testing::NoticeRecorder listener(base->Links());
  EXPECT_FALSE(base->Pack());
  EXPECT_EQ(FileBytes(), before);
  EXPECT_TRUE(listener.kinds.empty());  // dependants keep their indexes
  EXPECT_FALSE(services.messages.empty());
}

TEST_F(MaterialBaseTest, PackWithoutDeletionsKeepsTheFileAndSendsTheIdentity) {
  auto base = BaseWith({"A", "B"});
  const std::string before = FileBytes();
  testing::NoticeRecorder listener(base->Links());
  ASSERT_TRUE(base->Pack());
  EXPECT_EQ(FileBytes(), before);
  // A pack with nothing to remove still notifies, with each index mapped to itself.
  EXPECT_EQ(listener.LastPairs(), Pairs({{0, 0}, {1, 1}}));
}

TEST_F(MaterialBaseTest, IndexOutsideTheBaseIsAnInternalError) {
  auto base = BaseWith({"A", "B", "C"});
  try {
    // Three records allow 0 to 2.
    base->SetCurrentIndex(5);
    FAIL() << "no internal error";
  } catch (const InternalError& e) {
    EXPECT_NE(std::string(e.what()).find("Material index=5"), std::string::npos) << e.what();
  }
  EXPECT_THROW(base->SetCurrentIndex(-1), InternalError);
}

TEST_F(MaterialBaseTest, UnusableFileGivesOneBoxAndNothingElse) {
  // The parent folder does not exist, so the file can be neither opened nor created.
  MaterialObject base(dir / "no-such-folder" / "Materials.mb");
  EXPECT_FALSE(base.Opened());
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, "Ошибка доступа к файлу \n" + (dir / "no-such-folder" / "Materials.mb").string());
  EXPECT_EQ(services.messages[0].caption, "MORVIS material");
  MaterialRecord r;
  EXPECT_EQ(base.RecordCount(), 0);
  EXPECT_FALSE(base.AppendEmpty());
  EXPECT_FALSE(base.ReadCurrent(r));
  EXPECT_TRUE(base.GetNames().empty());
  // Still the one box from opening: calls on an unopened base fail by their result without telling
  // the user again.
  EXPECT_EQ(services.messages.size(), 1u);
}

TEST_F(MaterialBaseTest, FileOfPartialRecordsIsLeftAlone) {
  // An old base copied in place, or a cut file: misreading it and then
  // writing into it would destroy it.
  const std::string old(2 * 768, 'x');
  // 1536 bytes are one record of 1272 and 264 bytes over, so the length is no multiple of the
  // record size.
  dir.Write("Materials.mb", old);
  MaterialObject base(BasePath());
  EXPECT_FALSE(base.Opened());
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_NE(services.messages[0].text.find("не кратна"), std::string::npos);
  EXPECT_FALSE(base.AppendEmpty());
  EXPECT_EQ(FileBytes(), old);
}

TEST_F(MaterialBaseTest, FileCutBetweenOperationsFailsTheRead) {
  auto base = BaseWith({"A", "B"});
  base->SetCurrentIndex(0);
  // Record 0 is still whole and only record 1 is cut, yet reading record 0 must fail: the length
  // is judged again after opening, for the whole file.
  std::filesystem::resize_file(BasePath(), kMaterialRecordSize + 100);
  MaterialRecord r;
  // A marker value: a failed read must leave the caller's record as it was.
  r.Name = "untouched";
  EXPECT_FALSE(base->ReadCurrent(r));
  EXPECT_EQ(r.Name, "untouched");
  EXPECT_FALSE(services.messages.empty());
  EXPECT_EQ(base->LastError(), services.messages.back().text);
}

TEST_F(MaterialBaseTest, HostileNameLengthIsReportedAndTheRestStaysUsable) {
  auto base = BaseWith({"A", "B", "C"});
  std::string bytes = FileBytes();
  // Byte 1 of a record holds the length of the name. 250 exceeds the 200 characters that a name
  // can have, so record 1 no longer decodes.
  bytes[kMaterialRecordSize + 1] = static_cast<char>(250);
  dir.Write("Materials.mb", bytes);

  // The listing skips the damaged record and goes on, with one box for it.
  EXPECT_EQ(base->GetNames(), (std::vector<MaterialListEntry>{{"A", 0}, {"C", 2}}));
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_NE(services.messages[0].text.find("Запись 1"), std::string::npos);

  MaterialRecord r;
  r.Name = "untouched";
  base->SetCurrentIndex(1);
  EXPECT_FALSE(base->ReadCurrent(r));
  EXPECT_EQ(r.Name, "untouched");
  // Reading all records gives all or nothing: one that cannot be decoded voids the whole result.
  EXPECT_FALSE(base->ReadAllStored().has_value());
  // The damaged record can still be deleted and packed away.
  EXPECT_TRUE(base->DeleteCurrent());
  // Neither deletion nor pack may depend on decoding the record, or the user could not get rid of
  // it.
  EXPECT_TRUE(base->Pack());
  EXPECT_EQ(base->RecordCount(), 2);
  ASSERT_TRUE(base->ReadAllStored().has_value());
}

}  // namespace
}  // namespace morvis
