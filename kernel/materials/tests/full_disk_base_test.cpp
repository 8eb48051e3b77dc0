// A write of the material base that cannot complete (a file-size limit met
// inside a record, a full file system) leaves the base byte for byte as it
// was, no side file behind, and says that the disk is full: MPROP and the
// editor's operations (Add, OK, Delete, pack) alike.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "kernel/materials/material_messages.h"
#include "kernel/materials/material_record_codec.h"
#include "kernel/materials/mprop_command.h"
#include "kernel/testing/recording_services.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/small_file_system.h"
#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;

// Four records (5088 bytes) as another program wrote them; the third is
// marked deleted, so that a pack has something to remove.
std::string FourRecords() {
  std::string bytes;
  for (const char* name : {"A", "B", "C", "D"}) {
    MaterialRecord r = DefaultMaterialRecord();
    r.Name = name;
    r.DENS = 1000;
    r.Deleted = std::string(name) == "C" ? 1 : 0;
    const MaterialRecordBytes record = EncodeMaterialRecord(r);
    bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
  }
  return bytes;
}

// MPROP as a command line binds it.
int Mprop(MaterialObject& base, const std::string& name, const std::string& prop, const std::string& value,
          std::string& message) {
  tCommandParametersList parameters;
  const std::pair<const char*, std::string> bound[] = {
      {"NAME", name}, {"PROP", prop}, {"VALUE", value}, {"INDEX1", "#"}, {"INDEX2", "#"}};
  for (const auto& [n, v] : bound) parameters.Append({n, "", v});
  Composite_List areas;
  return Cmd_MPROP(&base, areas, parameters, message);
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool NoSideFiles(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".saving") return false;
  return true;
}

// The base opens again whole: four records, no box about its length.
bool OpensWhole(const fs::path& file) {
  morvis::testing::ScopedRecordingServices quiet;
  MaterialObject base(file);
  return base.Opened() && base.RecordCount() == 4 && quiet.messages.empty();
}

class FullDiskBaseTest : public ::testing::Test {
 protected:
  fs::path BasePath() const { return dir / "Materials.mb"; }

  morvis::testing::TempDir dir;
  morvis::testing::ScopedRecordingServices services;
};

// The limits lie inside a record: the new base would cross them part way
// through its last record. Before, a write in place stopped there and left a
// base whose length is no whole number of records, which every later run
// refused whole.
TEST_F(FullDiskBaseTest, AWriteThatCrossesTheFileSizeLimitLeavesTheBaseByteForByte) {
  using Write = std::function<bool(MaterialObject&, std::string&)>;
  const auto mprop = [](const char* name, const char* prop, const char* value) -> Write {
    return [=](MaterialObject& base, std::string& message) { return Mprop(base, name, prop, value, message) == 0; };
  };
  const auto write_record = [](int index) -> Write {
    return [=](MaterialObject& base, std::string&) {
      base.SetCurrentIndex(index);
      MaterialRecord r;
      if (!base.ReadCurrent(r)) return false;
      r.DENS = 5;
      return base.WriteCurrent(r);
    };
  };
  struct Case {
    const char* what;
    rlim_t limit;
    Write write;
    bool fits;
  };
  const Case cases[] = {
      {"MPROP adding a material (its record crosses 6 KB)", 6144, mprop("NEWMAT1", "TYPE", "ISOTROPIC"), false},
      {"MPROP changing the last material", 5000, mprop("D", "DENS", "5"), false},
      {"the editor's Add", 6144, [](MaterialObject& base, std::string&) { return base.AppendEmpty(); }, false},
      {"the editor's OK", 5000, write_record(3), false},
      {"the editor's Delete", 5000,
       [](MaterialObject& base, std::string&) {
         base.SetCurrentIndex(1);
         return base.DeleteCurrent();
       },
       false},
      {"a pack (three records remain)", 3000, [](MaterialObject& base, std::string&) { return base.Pack(); }, false},
      // The new base fits below the limit: the change is made.
      {"MPROP changing a material", 6144, mprop("B", "DENS", "5"), true},
  };
  const std::string before = FourRecords();
  const std::string full = MaterialFileWriteText(BasePath(), std::strerror(EFBIG), true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("Materials.mb", before);
    MaterialObject base(BasePath());
    ASSERT_TRUE(base.Opened());
    services.messages.clear();
    std::string message;
    bool done = false;
    {
      morvis::testing::ScopedFileSizeLimit limit(c.limit);
      ASSERT_TRUE(limit.active());
      done = c.write(base, message);
    }
    EXPECT_TRUE(NoSideFiles(dir.path()));
    if (c.fits) {
      EXPECT_TRUE(done) << message;
      EXPECT_FALSE(dir.Read("Materials.mb") == before) << "the change was not made";
      EXPECT_TRUE(OpensWhole(BasePath()));
      continue;
    }
    EXPECT_FALSE(done);
    EXPECT_TRUE(dir.Read("Materials.mb") == before) << "the base changed: " << dir.Read("Materials.mb").size() << " bytes";
    EXPECT_EQ(base.LastError(), full);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, full);
    EXPECT_EQ(services.messages[0].caption, "MORVIS material");
    if (!message.empty()) {
      EXPECT_EQ(message, full);  // MPROP's status-2 message
    }
    EXPECT_TRUE(OpensWhole(BasePath()));
  }
}

// The same on a file system that is really full: room for the base and part
// of a copy of it, not the whole new base.
TEST_F(FullDiskBaseTest, AFullFileSystemLeavesTheBaseByteForByte) {
  const std::string before = FourRecords();
  const auto pages = [](std::size_t bytes) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
  };
  const std::size_t room = pages(before.size()) + pages(before.size() + kMaterialRecordSize) -
                           static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const int result = morvis::testing::RunOnSmallFileSystem(room, [&](const fs::path& folder) {
    const fs::path file = folder / "Materials.mb";
    {
      std::ofstream out(file, std::ios::binary);
      out << before;
      if (!out.flush()) return 1;
    }
    MaterialObject base(file);
    if (!base.Opened()) return 2;
    std::string message;
    if (Mprop(base, "NEWMAT1", "TYPE", "ISOTROPIC", message) != 2) return 3;
    if (message != MaterialFileWriteText(file, std::strerror(ENOSPC), true)) return 4;
    if (ReadBytes(file) != before) return 5;
    if (!NoSideFiles(folder)) return 6;
    if (!OpensWhole(file)) return 7;
    return 0;
  });
  if (result == morvis::testing::kNoSmallFileSystem) GTEST_SKIP() << "no small file system can be mounted here";
  // 3: the write went through; 4: another message; 5: the base changed.
  EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace morvis
