// What the meshing commands ask of the task's mesher plug-in: the plug-in
// route of MESH, the mesher options, and the registration of the commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "kernel/command/execution/current_document.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/tasks/current_plugin.h"
#include "platform/stop_request.h"
#include "meshing_test_support.h"
#include "preprocessing/meshing/mesh_commands.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;

class MeshPluginTest : public testing::MeshingTest {
 protected:
  MeshPluginTest() {
    fs::copy_file(SELF_MESHING_PLUGIN, env_.solvers() / "self_meshing.slv");
    env_.InstallTestPlugin("full", "options.slv");
    env_.InstallTestPlugin("bare", "bare.slv");
    env_.WriteTaskFile(
        "[QMG]\r\nTriangulator=self_meshing.slv\r\n"
        "[OPTIONS]\r\nTriangulator=options.slv\r\n"
        "[STATPLANE]\r\nTriangulator=triangle.slv\r\n");
    DrawSquare();
  }
};

TEST_F(MeshPluginTest, AQmgTaskIsMeshedByItsPlugin) {
  document.TaskType = "QMG";
  document.Solved = true;
  WriteSwitches("-p-x");  // the Triangle route would refuse this line: it is not used
  const auto out = Run("MESH");
  ASSERT_EQ(out.status, 0) << out.message;
  EXPECT_TRUE(document.Meshed);
  EXPECT_FALSE(document.Solved);
  ASSERT_EQ(document.MeshElements.Count(), 2);
  EXPECT_EQ(document.MeshElements.GetItem(1)->N3, 3);
  EXPECT_TRUE(SolversFile("a_poly.pol").empty());
}

TEST_F(MeshPluginTest, APluginThatBuildsNoMeshFails) {
  document.TaskType = "QMG";
  // One answers yes and builds nothing; the other has no BuildMesh2D at all.
  for (const char* plugin : {"options.slv", "bare.slv"}) {
    SCOPED_TRACE(plugin);
    env_.WriteTaskFile(std::string("[QMG]\r\nTriangulator=") + plugin + "\r\n");
    const auto out = Run("MESH");
    EXPECT_EQ(out.status, 2);
    EXPECT_EQ(out.message, "Триангулятор задачи (QMG) не построил сетку");
    EXPECT_FALSE(document.Meshed);
  }
}

TEST_F(MeshPluginTest, MeshOptionsGoToTheTasksMesher) {
  struct Case {
    const char* task;
    const char* line;
    int status;
    std::string message;
    std::string result;
  };
  const Case cases[] = {
      {"OPTIONS", "SETMESHOPT,GOOD,1", 0, "", ""},
      {"OPTIONS", "SETMESHOPT,HINT,1", 1, "принято с замечанием", ""},
      {"OPTIONS", "SETMESHOPT,BAD,2", 2, "Параметр триангулятора BAD=2 не установлен:\r\nне принято: BAD=2", ""},
      {"OPTIONS", "GETMESHOPT", 1, "Значения возвращены успешно", "A=1\r\nB=2"},
      {"OPTIONS", "LISTMESHOPT", 1, "Возможные значения параметров:\r\n" + std::string(10000, 'x') + "end", ""},
      // The shipped Triangle plug-in: its options are the numbers of triangle.ini.
      {"STATPLANE", "SETMESHOPT,Q,30", 2,
       "Параметр триангулятора Q=30 не установлен:\r\nНеизвестный параметр (Q). Допустимые параметры: MAXAREA, "
       "MINANGLE, STEINER",
       ""},
      // What was refused and why: the mesher reaches no larger smallest angle.
      {"STATPLANE", "SETMESHOPT,MINANGLE,45", 2,
       "Параметр триангулятора MINANGLE=45 не установлен:\r\nЗначение (45) не подходит для параметра MINANGLE: "
       "нужно число от 0 до 34 (большего наименьшего угла триангулятор не достигает: он добавлял бы точки, пока не "
       "исчерпает память); пусто - без ключа -q",
       ""},
      {"STATPLANE", "GETMESHOPT", 1, "Значения возвращены успешно", "MAXAREA=\r\nMINANGLE=\r\nSTEINER="},
      {"NOSUCH", "GETMESHOPT", 2, "Триангулятор для задачи (NOSUCH) не найден", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SCOPED_TRACE(c.task);
    UnloadSolverPlugin();  // a task without a mesher must not find the last one loaded
    document.TaskType = c.task;
    const auto out = Run(c.line);
    EXPECT_EQ(out.status, c.status);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(out.result, c.result);
    EXPECT_EQ(out.flags, 0);
  }
}

// A triangle.ini that cannot be read is a failure with its reason, never
// empty values given as success; the file stays as it was.
TEST_F(MeshPluginTest, MeshOptionsThatCannotBeReadAreRefused) {
  const std::string refused = "Библиотека не поддердивает программируемые параметры:\r\n";
  const std::string no_access = "Не удалось прочитать triangle.ini: Ошибка доступа к файлу triangle.ini";
  const fs::path ini = env_.solvers() / "triangle.ini";
  struct Case {
    const char* what;
    std::function<void()> damage;
    std::string reason;
  };
  const Case cases[] = {
      {"missing", [&] { fs::remove(ini); }, no_access},
      // Unreadable: a folder in its place (a file without read permission
      // would not do: the tests may run as root, who reads it anyway).
      {"a folder in its place", [&] {
         fs::remove(ini);
         fs::create_directory(ini);
       }, no_access},
      {"a damaged number", [&] { WriteSwitches("-p-q2x5-A"); },
       "Файл triangle.ini повреждён: Неверное число после ключа q: 2x5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.damage();
    const std::string before = SolversFile("triangle.ini");
    for (const char* line : {"GETMESHOPT", "LISTMESHOPT"}) {
      SCOPED_TRACE(line);
      const auto out = Run(line);
      EXPECT_EQ(out.status, 2);
      EXPECT_EQ(out.message, refused + c.reason);
      EXPECT_EQ(out.result, "");
    }
    EXPECT_EQ(SolversFile("triangle.ini"), before);
    fs::remove_all(ini);
  }
  // Written whole again, it reads as before.
  WriteSwitches("-p-q28-a10-a");
  const auto out = Run("GETMESHOPT");
  EXPECT_EQ(out.status, 1);
  EXPECT_EQ(out.result, "MAXAREA=10\r\nMINANGLE=28\r\nSTEINER=");
}

// A line without VALUE (or with "#", a parameter not given) passes the name
// alone: the shipped Triangle plug-in then turns that switch off.
TEST_F(MeshPluginTest, ANameWithoutValueTurnsTheSwitchOff) {
  document.TaskType = "OPTIONS";
  for (const char* line : {"SETMESHOPT,MAXAREA", "SETMESHOPT,MAXAREA,#", "SETMESHOPT,NAME=MAXAREA"}) {
    SCOPED_TRACE(line);
    const auto out = Run(line);
    EXPECT_EQ(out.status, 2);
    EXPECT_EQ(out.message, "Параметр триангулятора MAXAREA не установлен:\r\nне принято: MAXAREA");
  }
  UnloadSolverPlugin();
  document.TaskType = "STATPLANE";
  WriteSwitches("-p-q28-a10-a-A-e-S5-Q");
  const std::pair<const char*, const char*> steps[] = {
      {"SETMESHOPT,STEINER", "-p-q28-a10-a-A-e-Q"},
      {"SETMESHOPT,MINANGLE,#", "-p-a10-a-A-e-Q"},
      {"SETMESHOPT,MAXAREA", "-p-A-e-Q"},
      {"SETMESHOPT,MAXAREA,0.5", "-p-a0.5-a-A-e-Q"},
  };
  for (const auto& [line, switches] : steps) {
    SCOPED_TRACE(line);
    const auto out = Run(line);
    EXPECT_EQ(out.status, 0) << out.message;
    EXPECT_EQ(SolversFile("triangle.ini"), std::string("Current Project\r\n") + switches + "\r\na_poly.pol\r\n");
  }
}

// Without a task type (a command file that began with neither NEWFILE nor
// SSOL) the mesher commands say how to choose one.
TEST_F(MeshPluginTest, WithoutATaskTypeTheMesherCommandsSayHowToChooseOne) {
  document.TaskType = "";
  for (const char* line : {"SETMESHOPT,MAXAREA,1", "GETMESHOPT", "LISTMESHOPT", "MESH"}) {
    SCOPED_TRACE(line);
    const auto out = Run(line);
    EXPECT_EQ(out.status, 2);
    EXPECT_EQ(out.message,
              "Task type not selected: begin the command file with NEWFILE or SSOL (for example SSOL,STATSYMM)");
  }
}

TEST_F(MeshPluginTest, AutoAreaFindsTheRegionsOfTheDrawing) {
  document.Clear();
  testing::AddPolygon(document, {{{0, 0}}, {{10, 0}}, {{10, 10}}, {{0, 10}}});
  const auto out = Run("AUTOAREA");
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.flags, 2);
  ASSERT_EQ(document.Areas.Count(), 2);
  EXPECT_FALSE(document.Areas.GetItem(1).IsHole);
  // A search a stop request cuts short says so, as AUTOAREAS does.
  testing::AddPolygon(document, {{{20, 0}}, {{30, 0}}, {{30, 10}}, {{20, 10}}});
  RequestStop();
  const auto stopped = Run("AUTOAREA");
  ClearStopRequest();
  EXPECT_EQ(stopped.status, 2);
  EXPECT_EQ(stopped.message, "Поиск областей не закончен: Выполнение остановлено по запросу (найдено областей: 0)");
  EXPECT_EQ(document.Areas.Count(), 2);
}

TEST(MeshCommandRegistration, DeclaresTheFiveCommands) {
  FormalCommands().Clear();
  RegisterMeshCommands();
  const std::pair<const char*, const char*> declared[] = {
      {"MESH", "MESH, LOAD=FALSE"}, {"SETMESHOPT", "SETMESHOPT, NAME, VALUE=#"}, {"GETMESHOPT", "GETMESHOPT"},
      {"LISTMESHOPT", "LISTMESHOPT"}, {"AUTOAREA", "AUTOAREA"}};
  for (const auto& [name, syntax] : declared) {
    const tFormalCommand* command = FormalCommands().FindCommand(name);
    ASSERT_NE(command, nullptr) << name;
    EXPECT_EQ(command->GetSyntax(), syntax);
    EXPECT_EQ(command->Undo, 0);  // the executor snapshots before each
  }
  EXPECT_EQ(FormalCommands().FindCommand("MESH")->Help, "Триангуляция, либо загрузка старых результатов");
  FormalCommands().Clear();
}

}  // namespace
}  // namespace morvis
