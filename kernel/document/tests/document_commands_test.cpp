// LOADFILE, NEWFILE and SAVEFILE: loading never loses the open project,
// NEWFILE starts the class it names, callbacks installed by the windows are
// used instead of the headless ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>

#include "command_test_support.h"
#include "golden_project.h"
#include "kernel/tasks/testing/task_test_environment.h"
#include "platform/case_path.h"
#include "platform/testing/file_size_limit.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

TEST_F(DocumentCommandTest, LoadReplacesTheProjectOnlyWhenTheFileReads) {
  File("ADDV,5,5");
  document->FileName = "open.sdo";
  struct Case {
    const char* name;
    std::string file;
    std::string message;
  };
  const std::string bad = WriteProject("bad.sdo", "Shape Description\r\n4.0\r\n$Vertex\r\n1\r\n1 0 0 0 0 0 0 0 0 0 0 0\r\n");
  const Case cases[] = {
      // Command lines are upper-cased: the name as the command has it.
      {"missing", (dir / "missing.sdo").string(),
       "Файл проекта (" + AnsiUpper((dir / "missing.sdo").string()) + ") не найден"},
      {"without edges", bad,
       "В описании геометрии нет ни одного ребра.\nстрока 6: ожидается раздел $Edge, а файл кончается"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome out = File("LOADFILE," + c.file + ",0");
    EXPECT_EQ(out.status, 2);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(out.flags, 31);
    EXPECT_EQ(document->Vertices.Count(), 2);
    EXPECT_EQ(document->FileName, "open.sdo");
  }
  EXPECT_TRUE(services.messages.empty());  // WARNING=0: no boxes

  const int clears = services.console_clears;
  const std::string golden_file = WriteProject("golden.sdo", golden::ProjectText());
  const Outcome out = File("LOADFILE," + golden_file);
  EXPECT_EQ(out.status, 0) << out.message;
  EXPECT_EQ(document->Vertices.Count(), 11);
  EXPECT_EQ(document->Fields.Count(), 3);
  EXPECT_EQ(document->Areas.GetItem(2).Name, "Пьезо слой");
  EXPECT_EQ(document->GetTaskClass(), kLayersTask);
  EXPECT_EQ(document->TimeIntervalCount(), 2);
  EXPECT_EQ(document->Coefficients->Count(), 4);
  EXPECT_EQ(document->FileName, golden_file);  // not the "demo.sdo" it names inside
  EXPECT_EQ(services.console_clears, clears + 1);
}

TEST_F(DocumentCommandTest, NewFileStartsTheClassItNames) {
  document->TaskType = "HARMPLANE";
  struct Case {
    const char* line;
    int status;
    std::uint8_t task_class;
  };
  const Case cases[] = {{"NEWFILE,3D", 0, k3DTask}, {"NEWFILE,LAYERS", 0, kLayersTask}, {"NEWFILE", 0, kPlaneTask}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    File("ADDV,1,1");
    document->FileName = "old.sdo";
    const Outcome out = File(c.line);
    EXPECT_EQ(out.status, c.status);
    EXPECT_EQ(out.flags, 31);
    EXPECT_EQ(document->GetTaskClass(), c.task_class);
    EXPECT_EQ(document->Vertices.Count(), c.task_class == k3DTask ? 0 : 1);
    EXPECT_EQ(document->FileName, "noname.sdo");
    EXPECT_EQ(document->TaskType, "HARMPLANE");
  }
  const Outcome out = File("NEWFILE,CYL");
  EXPECT_EQ(out.status, 2);
  EXPECT_EQ(out.message, "Неверный тип задачи. Ожидается PLANE, LAYERS или 3D");
  EXPECT_EQ(document->GetTaskClass(), kPlaneTask);
}

// NEWFILE,LAYERS makes the layered task whatever the solver (a project may
// hold layers for export alone), but when the task's solver solves
// two-dimensional models only, it says at once that the solve will not take
// the layers.
TEST_F(DocumentCommandTest, NewLayeredTaskSaysWhenItsSolverDoesNotTakeLayers) {
  testing::TaskTestEnvironment env;
  env.InstallTestPlugin("full", "plane.slv");     // a two-dimensional solver
  env.InstallTestPlugin("layered", "prism.slv");  // one of three dimensions
  env.WriteTaskFile("[PLANE]\r\nSolver=plane.slv\r\n[PRISM]\r\nSolver=prism.slv\r\n");
  const struct {
    const char* task;
    const char* line;
    int status;
    std::string message;
  } cases[] = {
      {"PLANE", "NEWFILE,LAYERS", kCommandHint,
       "Решатель задачи PLANE (plane.slv) решает только двумерную (не слоистую) задачу (слоистую модель можно "
       "передать наружу: EXPORTG3D, EXPORTG3DLAYERS)"},
      {"PLANE", "NEWFILE,PLANE", kCommandDone, ""},
      {"PRISM", "NEWFILE,LAYERS", kCommandDone, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.task) + " " + c.line);
    document->TaskType = c.task;
    const Outcome out = File(c.line);
    EXPECT_EQ(out.status, c.status);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(document->GetTaskClass(), std::string(c.line) == "NEWFILE,LAYERS" ? kLayersTask : kPlaneTask);
  }
}

TEST_F(DocumentCommandTest, InstalledCallbacksDoTheWork) {
  std::string loaded;
  bool warned = false;
  document->SetOnLoad([&](Object_2D&, const std::string& file, bool warn, std::string& message) {
    loaded = file;
    warned = warn;
    message = "refused by the window";
    return false;
  });
  std::uint8_t started = 99;
  document->SetOnNew([&](Object_2D&, std::uint8_t task_class, const std::string& file,
                         const std::optional<std::string>& task_type) {
    started = task_class;
    EXPECT_EQ(file, "noname.sdo");
    EXPECT_FALSE(task_type.has_value());
  });
  const Outcome load = File("LOADFILE,x.sdo");
  EXPECT_EQ(load.status, 2);
  EXPECT_EQ(load.message, "refused by the window");
  EXPECT_EQ(loaded, "X.SDO");  // command lines reach handlers in capitals
  EXPECT_TRUE(warned);
  EXPECT_EQ(File("NEWFILE,LAYERS").status, 0);
  EXPECT_EQ(started, kLayersTask);
}

TEST_F(DocumentCommandTest, SaveFileWritesThe50ProjectAndNamesTheDocument) {
  File("ADDV,3,4");
  const Outcome out = File("SAVEFILE," + (dir / "saved.sdo").string());
  EXPECT_EQ(out.status, 0) << out.message;
  // The name arrives in capitals; the folder is found without regard to case.
  const auto written = FindPathNoCase(dir / "SAVED.SDO");
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(document->FileName, AsciiUpper((dir / "saved.sdo").string()));
  Object_2D copy;
  ASSERT_TRUE(copy.LoadFromFile(written->string(), false));
  EXPECT_EQ(copy.Vertices.GetPoint(1), (Point3{3, 4, 0}));

  dir.Write("Twin.sdo", "a");
  dir.Write("TWIN.SDO", "b");
  const Outcome twins = File("SAVEFILE," + (dir / "twin.sdo").string());
  EXPECT_EQ(twins.status, 2);
  EXPECT_NE(twins.message.find("differ only in letter case"), std::string::npos) << twins.message;
}

// A save that fails says so in the program's language, naming the file and
// why: a full disk (here the file-size limit a shell's "ulimit -f" sets,
// which fails a write as a full disk does), a folder that is not there, a
// value no project file can hold. The file there before stays as it was,
// and the box says what the command says.
TEST_F(DocumentCommandTest, AFailedSaveNamesTheFileAndWhy) {
  File("ADDV,3,4");
  const std::string kept = AsciiUpper((dir / "kept.sdo").string());  // command lines reach handlers in capitals
  ASSERT_EQ(File("SAVEFILE," + kept).status, 0);
  const std::string before = dir.Read("KEPT.SDO");
  for (int i = 0; i < 20; ++i) document->Vertices.AddVertex(i, 1, 0);  // a file well past 4 KiB
  const std::string missing = AsciiUpper((dir / "no" / "such" / "x.sdo").string());
  const auto save = [&](const std::string& file) { return File("SAVEFILE," + file); };
  struct Case {
    const char* what;
    std::string message;
    std::function<Outcome()> run;
  };
  // The last one leaves the model with its infinity.
  const Case cases[] = {
      {"the disk full",
       "Ошибка записи файла проекта " + kept + ": достигнут предел размера файла (File too large)",
       [&] {
         const testing::ScopedFileSizeLimit limit(4096);
         EXPECT_TRUE(limit.active());
         return save(kept);
       }},
      {"no such folder",
       "Ошибка доступа к файлу \n" + missing + "\nнет папки " + (dir.path() / "NO" / "SUCH").string() +
           " (No such file or directory)",
       [&] { return save(missing); }},
      {"an infinite coordinate",
       "Ошибка записи файла проекта " + kept + ": значение INF нельзя записать в файл проекта",
       [&] {
         document->Vertices.AddVertex(std::numeric_limits<long double>::infinity(), 0, 0);
         return save(kept);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    services.messages.clear();
    const Outcome out = c.run();
    EXPECT_EQ(out.status, 2);
    EXPECT_EQ(out.message, c.message);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, c.message);
    EXPECT_EQ(dir.Read("KEPT.SDO"), before);
    EXPECT_EQ(document->FileName, kept);  // only a written file names the document
  }
}

}  // namespace
}  // namespace morvis
