// ADDAREA, AUTOAREAS, AREAM and AREAS over a drawn square and the material
// base of the program folder.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/stop_request.h"
#include "preprocessor_test_support.h"

namespace morvis {
namespace {

class AreaCommandTest : public PreprocessorCommandTest {
 protected:
  /// The square (x0, 0)-(x0 + 4, 4) at height z, from key points and lines.
  void DrawSquare(int x0, int z = 0) {
    const int first = document->Vertices.Count();
    const std::string zt = "," + std::to_string(z);
    Draw({"KP," + std::to_string(x0) + ",0" + zt, "KP," + std::to_string(x0 + 4) + ",0" + zt,
          "KP," + std::to_string(x0 + 4) + ",4" + zt, "KP," + std::to_string(x0) + ",4" + zt});
    for (int i = 0; i < 4; ++i)
      Draw({"LINEKP," + std::to_string(first + i) + "," + std::to_string(first + (i + 1) % 4)});
  }
  const SubAreaPoint& Area(int i) { return document->Areas.GetItem(i); }
};

TEST_F(AreaCommandTest, AddAreaMakesAHoleAnAreaWithMaterialOrAHint) {
  AddMaterial("Steel", 7800);
  DrawSquare(0);
  DrawSquare(10);
  DrawSquare(20);

  const Outcome hole = File("ADDAREA,1,1");
  EXPECT_EQ(hole.status, 0);
  EXPECT_EQ(hole.flags, kRefreshAreas);
  EXPECT_EQ(hole.Default(), "1");
  EXPECT_EQ(Area(1).IsHole, 1);
  EXPECT_EQ(Area(1).Name, "Без имени");
  EXPECT_EQ(Area(1).MaterialName, "Материал не задан");

  const Outcome steel = File("ADDAREA,11,1,MATERIAL=STEEL");
  EXPECT_EQ(steel.status, 0);
  EXPECT_EQ(steel.Default(), "2");
  EXPECT_EQ(Area(2).IsHole, 0);
  EXPECT_EQ(Area(2).MaterialName, "STEEL");
  EXPECT_EQ(Area(2).MaterialIndex, 0);
  EXPECT_EQ(Area(2).Material.DENS, 7800);
  EXPECT_EQ(Area(2).Color, 0xC0C0C0);  // three records: colour 3 of the table
  EXPECT_EQ(Area(2).DofFlags, (std::array<std::int32_t, 6>{1, 1, 0, 1, 0, 0}));

  const Outcome unknown = File("ADDAREA,21,1,MATERIAL=GOLD");
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.message, "Материал не найден!");
  EXPECT_EQ(Area(3).IsHole, 0);
  EXPECT_EQ(Area(3).MaterialIndex, -1);
  EXPECT_EQ(Area(3).Color, kDefaultAreaColor);

  // HOLE=FALSE without a material: the areas view's new area, still to get one.
  DrawSquare(30);
  const Outcome plain = File("ADDAREA,31,1,HOLE=FALSE");
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(Area(4).IsHole, 0);
  EXPECT_EQ(Area(4).Name, "\tБез имени");
  EXPECT_EQ(Area(4).MaterialName, "Материал не задан");
  EXPECT_EQ(Area(4).Color, kDefaultAreaColor);
  EXPECT_EQ(document->Fields.GetItem(3)->IsHole(), 0);

  // Each polygon is selected when made and follows its area.
  ASSERT_EQ(document->Fields.Count(), 4);
  EXPECT_EQ(document->Fields.GetItem(0)->IsHole(), 1);
  EXPECT_EQ(document->Fields.GetItem(1)->AreaIndex(), 2);
  EXPECT_EQ(document->Fields.GetItem(3)->Selected(), 1);
  EXPECT_EQ(document->Fields.GetItem(1)->Selected(), 0);
}

TEST_F(AreaCommandTest, AddAreaRefusesASeedWithoutANewContour) {
  DrawSquare(0);
  ASSERT_EQ(File("ADDAREA,1,1").status, 0);
  struct Case {
    const char* line;
    const char* message;
  };
  for (const Case& c : std::vector<Case>{
           {"ADDAREA,2,2", "Область в этой точке уже задана"},
           {"ADDAREA,50,1", "Точка не лежит внутри замкнутого контура"},
           {"ADDAREA,1,1,Z=1.5", "Неверный параметер Z=1.5 (a whole number)"},
           {"ADDAREA,X,1", "Неверный параметер X=X (a finite number)"},
       }) {
    SCOPED_TRACE(c.line);
    const Outcome out = File(c.line);
    EXPECT_EQ(out.status, 2);
    EXPECT_EQ(out.message, c.message);
  }
  EXPECT_EQ(document->Areas.Count(), 2);
  EXPECT_EQ(document->Fields.Count(), 1);
}

TEST_F(AreaCommandTest, AddAreaWithoutZTakesTheCurrentLayer) {
  DrawSquare(0, 2);
  document->SetCurrentLayer(2);
  ASSERT_EQ(File("ADDAREA,1,1").status, 0);
  EXPECT_EQ(Area(1).Z, 2);
  EXPECT_EQ(document->Fields.GetItem(0)->Layer(), 2);
}

// A base with two records of one name: the area takes the first live one,
// as loading the project and MPROP do, so that the results do not change
// across a save and a load.
TEST_F(AreaCommandTest, MaterialsMatchWithoutRegardToCaseAndTheFirstLiveOneWins) {
  const int deleted = AddMaterial("Pzt-4", 7700);
  GlobalMaterialBase()->SetCurrentIndex(deleted);
  GlobalMaterialBase()->DeleteCurrent();
  AddMaterial("pzt-4 ", 7500);
  AddMaterial("PZT-4", 7600);
  DrawSquare(0);
  ASSERT_EQ(File("ADDAREA,1,1,MATERIAL=Pzt-4").status, 0);
  EXPECT_EQ(Area(1).MaterialIndex, 1);
  EXPECT_EQ(Area(1).Material.DENS, 7500);
  ASSERT_EQ(File("AREAM,1,PZT-4").status, 0);
  EXPECT_EQ(Area(1).MaterialIndex, 1);
}

TEST_F(AreaCommandTest, AutoAreasFindsEveryEnclosedRegion) {
  DrawSquare(0);
  Draw({"KP,8,0", "KP,8,4", "LINEKP,2,5", "LINEKP,5,6", "LINEKP,6,3"});  // a second square on the right
  const Outcome out = File("AUTOAREAS");
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.flags, kRefreshAreas);
  EXPECT_EQ(document->Areas.Count(), 3);
  EXPECT_EQ(document->Fields.Count(), 2);
  EXPECT_EQ(File("AUTOAREAS").status, 0);  // nothing new the second time
  EXPECT_EQ(document->Areas.Count(), 3);
}

// A search that does not run to its end says why, and never passes for done:
// the memory it needs grows with the drawing, and a process that may have no
// more ("ulimit -v") runs out of it; a stop request (Ctrl+C) ends it early.
TEST_F(AreaCommandTest, AnAreaSearchThatDoesNotEndSaysWhy) {
  DrawSquare(0);  // one area the search would find
  // Then 20 000 loose edges: the search's own tables of them take megabytes
  // (and its run over them minutes, which neither case below waits for).
  for (int k = 0; k < 20000; ++k) {
    const int a = document->Vertices.AddVertex(10 + k, 0, 0);
    const int b = document->Vertices.AddVertex(10 + k, 1, 0);
    document->Edges.AddEdge(a, b);
  }
  const int areas = document->Areas.Count();
  {
    SCOPED_TRACE("a stop request");
    RequestStop();
    const Outcome out = File("AUTOAREAS");
    ClearStopRequest();
    EXPECT_EQ(out.status, kCommandFailed);
    EXPECT_EQ(out.message, "Поиск областей не закончен: Выполнение остановлено по запросу (найдено областей: 0)");
    EXPECT_EQ(document->Areas.Count(), areas);
  }
  {
    SCOPED_TRACE("a memory limit");
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves memory no limit of the address space allows (the stop was tested)";
#endif
    // In a child whose address space may not grow past what it holds now.
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(report[0]);
      std::string result, message;
      message.reserve(4096);
      int flags = 0;
      long pages = 0;
      if (std::ifstream statm("/proc/self/statm"); !(statm >> pages)) ::_exit(100);
      const rlim_t now = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
      const rlimit limit{now + (512u << 10), RLIM_INFINITY};  // room for the command's parsing alone
      ::alarm(60);  // a search that found room after all does not hold the test up
      if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(101);
      const int status = ExecuteCommandLine(document, "AUTOAREAS", result, message, flags, 0, 0);
      const char code = static_cast<char>(status);
      if (::write(report[1], &code, 1) != 1 || ::write(report[1], message.data(), message.size()) < 0) ::_exit(102);
      ::_exit(0);
    }
    ::close(report[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
    ::close(report[0]);
    int exit_status = 0;
    ASSERT_EQ(::waitpid(child, &exit_status, 0), child);
    ASSERT_TRUE(WIFEXITED(exit_status) && WEXITSTATUS(exit_status) == 0) << exit_status;
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said[0], kCommandFailed);
    EXPECT_EQ(said.substr(1), "Поиск областей не закончен: не хватило памяти (найдено областей: 0)");
  }
}

TEST_F(AreaCommandTest, AreaMaterialAndSwitches) {
  AddMaterial("PZT", 7500);
  DrawSquare(0);
  ASSERT_EQ(File("ADDAREA,1,1,MATERIAL=PZT").status, 0);
  const std::int32_t colour = Area(1).Color;

  ASSERT_EQ(File("AREAM,1").status, 0);  // "#": a hole
  EXPECT_EQ(Area(1).IsHole, 1);
  EXPECT_EQ(document->Fields.GetItem(0)->IsHole(), 1);
  const Outcome back = File("AREAM,1,PZT");
  EXPECT_EQ(back.status, 0);
  EXPECT_EQ(back.flags, kRefreshAreas);
  EXPECT_EQ(Area(1).IsHole, 0);
  EXPECT_EQ(Area(1).Color, colour);  // AREAM keeps the colour
  const Outcome unknown = File("AREAM,1,GOLD");
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(Area(1).MaterialName, "PZT");

  ASSERT_EQ(File("AREAS,1,XI").status, 0);
  EXPECT_EQ(Area(1).DofFlags[4], 1);
  ASSERT_EQ(File("AREAS,1,UX,FALSE").status, 0);
  EXPECT_EQ(Area(1).DofFlags, (std::array<std::int32_t, 6>{0, 1, 0, 1, 1, 0}));

  struct Case {
    const char* line;
    const char* message;
  };
  for (const Case& c : std::vector<Case>{
           {"AREAS,1,UZZ", "Неверный тип значения\r\nОжидается:\r\nUX, UY, UZ, PHI, XI, T"},
           {"AREAS,2,UX", "Неверный индекс области"},
           {"AREAS,1,UX,MAYBE", "Неверный параметер SWITCH=MAYBE (TRUE or FALSE)"},
           {"AREAM,0,PZT", "Неверный индекс области"},
           {"AREAM,X,PZT", "Неверный параметер INDEX=X (a whole number)"},
       }) {
    SCOPED_TRACE(c.line);
    const Outcome out = File(c.line);
    EXPECT_EQ(out.status, 2);
    EXPECT_EQ(out.message, c.message);
  }
}

}  // namespace
}  // namespace morvis
