// EXPORTG3D and EXPORTG3DLAYERS through the command language, in a scratch
// program folder with its "solvers".
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "kernel/command/execution/command_executor.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/document/project/global_document.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/global/view_options.h"
#include "kernel/testing/recording_services.h"
#include "platform/app_dir.h"
#include "platform/case_path.h"
#include "platform/cp1251.h"
#include "platform/file_replace.h"
#include "platform/stop_request.h"
#include "platform/testing/temp_dir.h"
#include "platform/text_case.h"
#include "preprocessing/export/export_commands.h"
#include "preprocessing/export/tests/export_test_model.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;

// The switches the user keeps in "solvers"; the export must leave them so.
constexpr const char* kUserSwitches = "Current Project\r\n-p-q28-a10-a-A-e-Q\r\na_poly.pol\r\n";

class ExportCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetAppDirOverride(dir.path());
    fs::create_directories(solvers);
    dir.Write("solvers/triangle.ini", kUserSwitches);
    FormalCommands().Clear();
    CommandHandlers().Clear();
    RegisterExportCommands();
    document = &CreateGlobalDocument();
    dividing_before = ViewOptions().Dividing;
    // Two layers over the square 0..10; layer 1 also has the square 2..4 as a
    // second area, so the flattened model has two regions.
    document->SetTaskClass(kLayersTask);
    document->Clear();
    document->Layers.GetLayer(0)->Thickness = 1;
    document->Layers.Add(2, 0);
    testing::AddRectangle(*document, 0, 0, 10, 10, 0);
    testing::AddRectangle(*document, 0, 0, 10, 10, 1);
    testing::AddRectangle(*document, 2, 2, 4, 4, 1);
    testing::AddAreaAt(*document, 8, 8, 0, false);
    testing::AddAreaAt(*document, 8, 8, 1, false);
    testing::AddAreaAt(*document, 3, 3, 1, false);
  }
  void TearDown() override {
    ViewOptions().Dividing = dividing_before;
    DestroyGlobalDocument();
    FormalCommands().Clear();
    CommandHandlers().Clear();
    SetAppDirOverride({});
  }
  int Run(const std::string& line, std::string& message) {
    std::string result;
    int flags = 0;
    return ExecuteCommandLine(document, line, result, message, flags, 0, 0);
  }
  std::string Solvers(const std::string& name) const { return ReadFileNoCase(solvers / name).value_or(""); }
  void InstallMesher() const { fs::copy_file(TRI_MAIN_PROGRAM, dir / "tri_main"); }
  // A layered-export program of our own: it notes its folder and arguments.
  void InstallLayeredExportProgram(const std::string& name) const {
    const fs::path program = dir.Write("solvers/" + name, "#!/bin/sh\npwd > layx.log\necho \"$@\" >> layx.log\n");
    ::chmod(program.c_str(), 0755);
  }

  testing::ScopedRecordingServices services;
  testing::TempDir dir;
  fs::path solvers = dir / "solvers";
  Object_2D* document = nullptr;
  bool dividing_before = true;
};

int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(ExportCommandTest, ExportG3DWritesEveryLayerAndKeepsTheDocumentsSourceLists) {
  std::string message;
  ASSERT_EQ(Run("EXPORTG3D", message), kCommandDone) << message;
  const auto bytes = ReadFileNoCase(solvers / "G3D.3DC");
  ASSERT_TRUE(bytes.has_value());
  const std::string text = Cp1251ToUtf8(*bytes);
  // Layer 0 covers the two flattened regions with its one area; layer 1 with
  // its two areas.
  EXPECT_EQ(CountOf(text, "Тип объекта=50\r\n"), 4);
  EXPECT_EQ(CountOf(text, "Слой=0\r\n"), 2);
  EXPECT_EQ(CountOf(text, "Слой=1\r\n"), 2);
  EXPECT_EQ(CountOf(text, "Матерьял=1\r\n"), 2);
  // Two squares of four corners per layer, at the bottom of their layer.
  EXPECT_EQ(CountOf(text, "z=    0.00000000 b=1"), 8);
  EXPECT_EQ(CountOf(text, "z=    1.00000000 b=1"), 8);
  EXPECT_EQ(CountOf(Solvers("ROAREA.TXT"), "\r\n"), 4 * 5);
  // The flattened copy was built aside: the document has none of its own.
  EXPECT_EQ(document->SourceFields, nullptr);

  ASSERT_EQ(Run("EXPORTG3D,FILENAME=FIESTA.TMP", message), kCommandDone) << message;
  EXPECT_EQ(Solvers("FIESTA.TMP"), *bytes);
}

// A name with folders is written where it says: a relative one inside
// "solvers" (or beside it), an absolute one where it points; ROAREA.TXT goes
// beside the description, which it pairs with.
TEST_F(ExportCommandTest, ExportG3DWritesWhereTheNameSaysWithItsEdgesBeside) {
  std::string message;
  ASSERT_EQ(Run("EXPORTG3D", message), kCommandDone) << message;
  const std::string description = Solvers("G3D.3DC"), edges = Solvers("ROAREA.TXT");
  ASSERT_FALSE(description.empty());
  fs::remove(solvers / "G3D.3DC");
  fs::remove(solvers / "ROAREA.TXT");
  fs::create_directories(solvers / "sub");
  fs::create_directories(dir / "exports" / "model");
  const struct {
    std::string name;  // as typed
    fs::path folder;   // where both files are to be
    std::string file;
  } cases[] = {
      {"sub/out.3dc", solvers / "sub", "OUT.3DC"},
      {"../beside.3dc", dir.path(), "BESIDE.3DC"},
      {(dir / "exports" / "model" / "x.3dc").string(), dir / "exports" / "model", "X.3DC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Run("EXPORTG3D,FILENAME=" + c.name, message), kCommandDone) << message;
    EXPECT_EQ(ReadFileNoCase(c.folder / c.file).value_or(""), description);
    EXPECT_EQ(ReadFileNoCase(c.folder / "ROAREA.TXT").value_or(""), edges);
  }
  EXPECT_FALSE(fs::exists(solvers / "G3D.3DC"));
  EXPECT_FALSE(fs::exists(solvers / "ROAREA.TXT"));
}

// Where it cannot write, it says which file (as typed, then where it is on
// disk) and why, and what was there before stays: a description it replaced
// comes back when its edges file cannot be written.
TEST_F(ExportCommandTest, ExportG3DThatCannotWriteSaysWhyAndKeepsWhatWasThere) {
  fs::create_directories(dir / "user" / "ROAREA.TXT");  // a folder where the edges would go
  dir.Write("user/MINE.3DC", "the user's own");
  const fs::path user = dir / "user";
  const fs::path missing = solvers / "NOFOLDER";
  const std::string in_place = std::strerror(EISDIR);
  const struct {
    std::string name;
    std::string message;
  } cases[] = {
      {"NOFOLDER/X.3DC", "Ошибка записи в файл NOFOLDER/X.3DC\r\n" + (missing / "X.3DC").string() + ": нет папки " +
                             missing.string() + " (" + std::strerror(ENOENT) + ")"},
      {(user / "MINE.3DC").string(), "Ошибка записи в файл " + AsciiUpper((user / "MINE.3DC").string()) + "\r\n" +
                                         (user / "ROAREA.TXT").string() +
                                         ": под этим именем папка, а не файл (" + in_place + ")"},
      {(user / "NEW.3DC").string(), "Ошибка записи в файл " + AsciiUpper((user / "NEW.3DC").string()) + "\r\n" +
                                        (user / "ROAREA.TXT").string() +
                                        ": под этим именем папка, а не файл (" + in_place + ")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string message;
    EXPECT_EQ(Run("EXPORTG3D,FILENAME=" + c.name, message), kCommandFailed);
    EXPECT_EQ(message, c.message);
  }
  EXPECT_EQ(dir.Read("user/MINE.3DC"), "the user's own");
  EXPECT_FALSE(fs::exists(user / "NEW.3DC"));
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_TRUE(fs::is_empty(user / "ROAREA.TXT"));
}

// The description written, its edges file fails (here its side file cannot
// be made, where a full disk or the file-size limit would stop the write of
// it): a replacement that fails leaves the ROAREA.TXT that was there as it
// was, and it stays so. The description the export replaced comes back;
// where there was none, the new one goes, being no pair for those edges.
TEST_F(ExportCommandTest, ExportG3DWhoseEdgesCannotBeWrittenKeepsTheEdgesThatWereThere) {
  const fs::path user = dir / "user";
  dir.Write("user/ROAREA.TXT", "the user's edges");
  dir.Write("user/MINE.3DC", "the user's own");
  fs::create_directories(SideFilePath(user / "ROAREA.TXT"));  // a folder where the side file would go
  for (const std::string name : {"MINE.3DC", "NEW.3DC"}) {
    SCOPED_TRACE(name);
    std::string message;
    EXPECT_EQ(Run("EXPORTG3D,FILENAME=" + (user / name).string(), message), kCommandFailed);
    EXPECT_NE(message.find("\r\n" + (user / "ROAREA.TXT").string() + ": "), std::string::npos) << message;
    EXPECT_EQ(dir.Read("user/ROAREA.TXT"), "the user's edges");
  }
  EXPECT_EQ(dir.Read("user/MINE.3DC"), "the user's own");
  EXPECT_FALSE(fs::exists(user / "NEW.3DC"));
}

// With no area there is nothing to export: the command fails, writes no file
// and leaves the files of an earlier export as they were.
TEST_F(ExportCommandTest, ExportG3DWithoutAnAreaFailsAndKeepsAnEarlierExport) {
  std::string message;
  ASSERT_EQ(Run("EXPORTG3D", message), kCommandDone) << message;
  const std::string description = Solvers("G3D.3DC"), edges = Solvers("ROAREA.TXT");
  document->Clear();
  testing::AddRectangle(*document, 0, 0, 10, 10, 0);  // edges, no area
  for (const std::string name : {"G3D.3DC", "NEW.3DC"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Run("EXPORTG3D,FILENAME=" + name, message), kCommandFailed);
    EXPECT_EQ(message,
              "Ошибка записи в файл " + name + "\r\nнет ни одной области для экспорта (задайте области: ADDAREA)");
  }
  EXPECT_EQ(Solvers("G3D.3DC"), description);
  EXPECT_EQ(Solvers("ROAREA.TXT"), edges);
  EXPECT_FALSE(fs::exists(solvers / "NEW.3DC"));
}

// SIGTERM to morvis-run is a stop request: the export ends and says so.
TEST_F(ExportCommandTest, ExportG3DStopsOnAStopRequest) {
  std::string message;
  RequestStop();
  const int status = Run("EXPORTG3D", message);
  ClearStopRequest();
  EXPECT_EQ(status, kCommandFailed);
  EXPECT_EQ(message, "Ошибка записи в файл G3D.3DC\r\nВыполнение остановлено по запросу");
  EXPECT_FALSE(fs::exists(solvers / "G3D.3DC"));
}

// A sub-layer count from a project file sizes one height per sub-layer and
// polygon: beyond its bound the export is refused at once, saying which layer.
TEST_F(ExportCommandTest, ExportG3DRefusesASubLayerCountBeyondItsBound) {
  std::string message;
  document->Layers.GetLayer(1)->SubLayers = kMaxSubLayers;
  ASSERT_EQ(Run("EXPORTG3D", message), kCommandDone) << message;
  const std::string before = Solvers("G3D.3DC");
  EXPECT_NE(Cp1251ToUtf8(before).find("Число высот=10000  ="), std::string::npos);
  document->Layers.GetLayer(1)->SubLayers = 2147483647;
  EXPECT_EQ(Run("EXPORTG3D", message), kCommandFailed);
  EXPECT_EQ(message, "Ошибка записи в файл G3D.3DC\r\nслой 2: подслоёв 2147483647 (не больше 10000)");
  EXPECT_EQ(Solvers("G3D.3DC"), before);  // the earlier export stays
}

TEST_F(ExportCommandTest, LayersWithoutTheProgramAreWrittenButTheCommandSaysItFailed) {
  InstallMesher();
  std::string message;
  EXPECT_EQ(Run("EXPORTG3DLAYERS", message), kCommandFailed);
  EXPECT_EQ(message.rfind("Ошибка записи слоев", 0), 0u);
  EXPECT_NE(message.find("LAYX.EXE не найдена"), std::string::npos) << message;
  for (const char* file : {"Layer0.pol", "Layer1.pol", "Alls.pol", "Layer0.ele", "Layer1.ele", "Alls.ele"})
    EXPECT_TRUE(fs::exists(solvers / file)) << file;
  EXPECT_EQ(Solvers("triangle.ini"), kUserSwitches);
  EXPECT_EQ(Solvers("TRIANGLE.BAK"), kUserSwitches);
  // Layer 1 has its two areas, layer 0 one.
  EXPECT_NE(Solvers("Layer1.pol").find("\r\n2\r\n"), std::string::npos);
}

TEST_F(ExportCommandTest, TheProgramRunsInSolversOnAllsAndEachLayer) {
  InstallMesher();
  InstallLayeredExportProgram("LAYX.EXE");
  const fs::path before = fs::current_path();
  std::string message;
  ASSERT_EQ(Run("EXPORTG3DLAYERS", message), kCommandDone) << message;
  EXPECT_EQ(Solvers("layx.log"), fs::canonical(solvers).string() + "\nAlls Layer0 Layer1\n");
  EXPECT_EQ(fs::current_path(), before);
  EXPECT_EQ(Solvers("triangle.ini"), kUserSwitches);
  EXPECT_EQ(services.progress.back(), -1);  // the busy indicator is closed
}

TEST_F(ExportCommandTest, AMesherFailureIsReportedAndTheSwitchesComeBack) {
  // No mesher in the program folder.
  std::string message;
  EXPECT_EQ(Run("EXPORTG3DLAYERS", message), kCommandFailed);
  EXPECT_NE(message.find("Layer0.pol"), std::string::npos) << message;
  EXPECT_FALSE(fs::exists(solvers / "Layer1.pol"));  // later layers are skipped
  EXPECT_EQ(Solvers("triangle.ini"), kUserSwitches);
}

TEST_F(ExportCommandTest, AFailingProgramFailsTheCommand) {
  InstallMesher();
  const fs::path program = dir.Write("solvers/layx", "#!/bin/sh\nexit 3\n");
  ::chmod(program.c_str(), 0755);
  std::string message;
  EXPECT_EQ(Run("EXPORTG3DLAYERS", message), kCommandFailed);
  EXPECT_NE(message.find("LAYX.EXE"), std::string::npos) << message;
}

}  // namespace
}  // namespace morvis
