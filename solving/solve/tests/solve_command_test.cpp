// SOLVE and SSOL on a drawn square with a stand-in solver program: the
// solution reaches the vertices, the lists fill, the model goes to the
// solver in metres and comes back in its own units on every path, and every
// failure is status 2 with nothing stale read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "kernel/global/editor_preferences.h"
#include "kernel/command/execution/current_document.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/exchange/input_file.h"
#include "kernel/materials/material_rules.h"
#include "platform/case_path.h"
#include "platform/machine_memory.h"
#include "preprocessing/meshing/conversion/quadratic_mesh.h"
#include "preprocessing/meshing/tests/meshing_test_support.h"
#include "solving/config/solver_config.h"
#include "solving/input/solver_input_files.h"
#include "solving/results/run_inputs.h"
#include "solving/results/postprocessor_params.h"
#include "solving/results/result_view_list.h"
#include "solving/results/solve_watchers.h"
#include "solving/solve/check_mesh.h"
#include "solving/solve/solve_commands.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;

// Positions follow SSOL's aliases: STATPLANE 0, STATSYMM 1, MODALPLANE 2,
// MODALSYMM 3, HARMPLANE 4, HARMSYMM 5, TRANSPLANE 6.
constexpr const char* kFakeTaskFile =
    "[FAKESTAT]\nTriangulator=triangle.slv\nSolver=piezoplane.slv\nSolverEXE=fake_solver\n"
    "[FAKEAXI]\nTriangulator=triangle.slv\nSolver=piezoaxi.slv\nSolverEXE=fake_solver\n"
    "[NOSOLVER]\nTriangulator=triangle.slv\nSolver=\nSolverEXE=fake_solver\n"
    "[FAKEMODAL]\nTriangulator=triangle.slv\nSolver=modalaxi.slv\nSolverEXE=fake_solver\nMultiValue=1\n"
    "[FAKEHARM]\nTriangulator=triangle.slv\nSolver=harmonic.slv\nSolverEXE=fake_solver\nEGMultiValue=1\n"
    "[NOPROGRAM]\nTriangulator=triangle.slv\nSolver=piezoplane.slv\nSolverEXE=missing_solver\n"
    "[FAKETRANS]\nTriangulator=triangle.slv\nSolver=transient.slv\nSolverEXE=fake_solver\nTMMultiValue=1\n";

// An environment variable set for the scope, and as it was after it.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class ScopedFakeSolverMode {
 public:
  explicit ScopedFakeSolverMode(const char* mode) { setenv("MORVIS_FAKE_SOLVER", mode, 1); }
  ~ScopedFakeSolverMode() { unsetenv("MORVIS_FAKE_SOLVER"); }
};

class SolveCommandTest : public testing::MeshingTest {
 protected:
  SolveCommandTest() {
    env_.WriteTaskFile(kFakeTaskFile);
    fs::create_symlink(FAKE_SOLVER_PROGRAM, env_.app_dir() / "fake_solver");
    RegisterSolveCommands();
    CurrentDocument = &document;
    InstallHeadlessResultViewHooks();
    measure_before_ = EditorModes().CurrentMeasure;
    EditorModes().CurrentMeasure = 1;
    document.SetLengthUnit(1);  // a millimetre project: the solver sees metres
    DrawSquare();
    MaterialRecord& material = document.Areas.GetItem(1).Material;
    material.DENS = 7500;
    material.E = 2e11;
    material.NU = 0.3;
    material.CM = IsotropicStiffness(material.E, material.NU);
    material.EPSM = {{{1e-8, 0, 0}, {0, 1e-8, 0}, {0, 0, 1e-8}}};
  }
  ~SolveCommandTest() override {
    EditorModes().CurrentMeasure = measure_before_;
    CurrentDocument = nullptr;
    PostprocessorParams() = TPostprocessor_params{};
  }

  Outcome SolveWith(const char* mode, const std::string& line = "SOLVE,false") {
    ScopedFakeSolverMode fake(mode);
    return Run(line);
  }
  void SelectAndMesh(const std::string& task) {
    ASSERT_EQ(Run("SSOL," + task).status, 0);
    const Outcome meshed = Run("MESH");
    ASSERT_EQ(meshed.status, 0) << meshed.message;
  }
  // One frequency and one time interval, each writing two steps: a step
  // task without one is refused before its solver runs.
  void GiveOneIntervalOfTwoSteps() {
    document.SetOmegaIntervalCount(1);
    document.SetTimeIntervalCount(1);
    for (IntervalData* interval : {&document.OmegaIntervals->GetItem(0), &document.TimeIntervals->GetItem(0)}) {
      interval->To = 1;
      interval->Steps = 2;
      interval->OutputStep = 1;
    }
  }
  long double Slot(int vertex, int slot) const { return document.MeshVertices.GetItem(vertex)->Results[slot]; }
  // Coordinates of the area seeds, the geometry and the mesh, in this order:
  // they must come back unchanged (a solve may add mid-edge nodes at the end).
  std::vector<long double> Coordinates() const {
    std::vector<long double> all;
    for (int i = 1; i < document.Areas.Count(); ++i)
      all.insert(all.end(), {document.Areas.GetItem(i).X, document.Areas.GetItem(i).Y});
    for (const Vertex_List* list : {static_cast<const Vertex_List*>(&document.Vertices),
                                    static_cast<const Vertex_List*>(&document.MeshVertices)})
      for (int i = 1; i < list->Count(); ++i) {
        const Point3 p = list->GetPoint(i);
        all.insert(all.end(), {p.x, p.y, p.z});
      }
    return all;
  }
  void ExpectCoordinatesAsBefore(const std::vector<long double>& before) const {
    const std::vector<long double> now = Coordinates();
    ASSERT_GE(now.size(), before.size());
    EXPECT_EQ(std::vector<long double>(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(before.size())), before);
  }
  bool ConsoleHas(const std::string& text) const {
    for (const std::string& line : services_.console)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  // The nodes the solver was handed: count, then x y z per line.
  std::vector<std::vector<double>> SeenNodes() const {
    std::istringstream in(SolversFile("fake_seen.dat"));
    int count = 0;
    in >> count;
    std::vector<std::vector<double>> nodes(static_cast<std::size_t>(count), std::vector<double>(3));
    for (auto& node : nodes) in >> node[0] >> node[1] >> node[2];
    return nodes;
  }

 private:
  int measure_before_ = 2;
};

TEST_F(SolveCommandTest, StaticSolveReadsDeformIntoTheVertices) {
  SelectAndMesh("STATPLANE");
  EXPECT_EQ(document.TaskType, "FAKESTAT");
  const int corner_nodes = document.MeshVertices.Count() - 1;
  const std::vector<long double> before = Coordinates();

  const Outcome solved = SolveWith("static");
  ASSERT_EQ(solved.status, 0) << solved.message;
  EXPECT_EQ(solved.flags, kRefreshPostprocessing);
  EXPECT_TRUE(document.Solved);
  EXPECT_TRUE(IsQuadraticMesh(document));
  const int nodes = document.MeshVertices.Count() - 1;
  EXPECT_GT(nodes, corner_nodes);
  for (int k : {1, 2, nodes}) {
    SCOPED_TRACE(k);
    EXPECT_DOUBLE_EQ(static_cast<double>(Slot(k, 0)), k / 1000.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(Slot(k, 1)), -k / 1000.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(Slot(k, 2)), k);
    EXPECT_DOUBLE_EQ(static_cast<double>(Slot(k, 8)), std::sqrt(2.0) * k / 1000.0);
  }
  // The solver got the 3-node mesh in metres; the model is back in millimetres.
  const auto seen = SeenNodes();
  ASSERT_EQ(static_cast<int>(seen.size()), corner_nodes);
  for (int k = 1; k <= corner_nodes; ++k) {
    EXPECT_NEAR(seen[k - 1][0], static_cast<double>(document.MeshVertices.GetPoint(k).x) / 1000, 1e-15);
    EXPECT_NEAR(seen[k - 1][1], static_cast<double>(document.MeshVertices.GetPoint(k).y) / 1000, 1e-15);
  }
  ExpectCoordinatesAsBefore(before);
  EXPECT_TRUE(ConsoleHas("fake_solver: fake solver\r\nStop - Program terminated.\r\n"));
}

TEST_F(SolveCommandTest, ASecondSolveHandsTheSolverTheSameThreeNodeMesh) {
  SelectAndMesh("STATPLANE");
  ASSERT_EQ(SolveWith("static").status, 0);
  const auto first_seen = SeenNodes();
  const int first_nodes = document.MeshVertices.Count();
  const Outcome again = SolveWith("static");
  ASSERT_EQ(again.status, 0) << again.message;
  EXPECT_EQ(SeenNodes(), first_seen);
  EXPECT_EQ(document.MeshVertices.Count(), first_nodes);
  EXPECT_DOUBLE_EQ(static_cast<double>(Slot(first_nodes - 1, 2)), first_nodes - 1);
}

TEST_F(SolveCommandTest, ModalAndStepTasksFillTheirLists) {
  struct Case {
    const char* alias;
    const char* mode;
    const char* caption;
    std::vector<std::string> entries;
    long double u_of_node_1;  // what stays loaded
  };
  const Case cases[] = {
      {"MODALSYMM", "modal", "Собственные частоты", {"1) 0.10000000000000E+04", "2) 0.20000000000000E+04"}, 0},
      {"HARMPLANE", "eg", "Номер интервала",
       {"1. Частота = 1.00000000E+003", "2. Частота = 2.00000000E+003", "3. Частота = 3.00000000E+003"}, 0.003L},
      {"TRANSPLANE", "tm", "Номер интервала", {"1. Время = 5.00000000E-001", "2. Время = 1.00000000E+000"}, 0.002L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alias);
    SelectAndMesh(c.alias);
    GiveOneIntervalOfTwoSteps();
    const std::vector<long double> before = Coordinates();
    const Outcome solved = SolveWith(c.mode);
    ASSERT_EQ(solved.status, 0) << solved.message;
    EXPECT_EQ(ResultView().EigenCaption, c.caption);
    EXPECT_TRUE(ResultView().Visible);
    EXPECT_EQ(ResultView().EigenList, c.entries);
    EXPECT_DOUBLE_EQ(static_cast<double>(Slot(1, 0)), static_cast<double>(c.u_of_node_1));
    ExpectCoordinatesAsBefore(before);
  }
  EXPECT_EQ(PostprocessorParams().TaskType, 5);
}

TEST_F(SolveCommandTest, FailedRunsAreStatusTwoAndReadNothing) {
  struct Case {
    const char* name;
    const char* alias;
    const char* mode;
    std::vector<const char*> expected;  // pieces of the message
  };
  const Case cases[] = {
      {"non-zero exit", "STATPLANE", "fail", {"exit code 3", "fake solver", "Error:  ", "matrix is singular"}},
      // Killed from outside while small: no cause is guessed.
      {"killed", "STATPLANE", "crash", {"Решатель (fake_solver) завершился с ошибкой (ended by the system (signal 9))"}},
      {"out of memory by its own figures", "STATPLANE", "nomemory",
       {"Решателю (fake_solver) не хватит памяти: ему нужно около 300 МБ, а процессу отведено не больше 100 МБ",
        "Увеличьте наибольшую площадь треугольника примерно в 3.3 раза: больше всего треугольников"}},
      {"an allocation refused", "STATPLANE", "noalloc",
       {"Решателю (fake_solver) не хватило памяти: система не выделила ему больше. Увеличьте наибольшую площадь "
        "треугольника: больше всего треугольников"}},
      {"garbled DEFORM.TXT", "STATPLANE", "garbled", {"DEFORM.TXT, line 2"}},
      {"no frequency step", "HARMPLANE", "none", {"wrote no frequency step", "00000001.eg is missing"}},
      {"no time step", "TRANSPLANE", "none", {"wrote no time step", "00000001.tm is missing"}},
      {"program missing", "5", "static", {"missing_solver"}},
      {"no solver configured", "2", "static", {"Неправильная конфигурация решателя для задачи (NOSOLVER)"}},
  };
  // The windows showing the run's files hear of every failed run too.
  int ended = 0;
  const int watch = WatchSolves([&ended] { ++ended; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SelectAndMesh(c.alias);
    // Intervals that write steps, so that only the solver can fail to.
    GiveOneIntervalOfTwoSteps();
    document.MeshVertices.GetItem(1)->Results[0] = 42;  // an older solution
    const std::vector<long double> before = Coordinates();
    ended = 0;
    const Outcome solved = SolveWith(c.mode);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(solved.status, 2);
    for (const char* piece : c.expected) EXPECT_NE(solved.message.find(piece), std::string::npos) << solved.message;
    EXPECT_EQ(Slot(1, 0), 42.0L);
    EXPECT_FALSE(document.Solved);
    ExpectCoordinatesAsBefore(before);
    // A step the run was writing when it ended is not left cut beside the others.
    EXPECT_TRUE(ListMatchingNoCase(env_.solvers(), "~*").empty());
  }
  UnwatchSolves(watch);
}

// A solve whose mesh needs more memory than a process of the run may take is
// refused before anything is written, naming what it needs, what there is and
// the area bound to change; MESH says so of the same mesh, and a bound that
// holds the solve refuses nothing. The bound is set small, so the model is
// small: a square of 22 000 triangles, some 133 000 unknowns, 266 MB by the
// size model; MESH's own bound passes it (morvis holds it in some 120 MB).
TEST_F(SolveCommandTest, ASolveBeyondTheMemoryBoundIsRefusedBeforeItStarts) {
  WriteSwitches("-p-q28-a-A-e");
  document.Areas.GetItem(1).MaxTriangleArea = 100.0L / 15000;
  const fs::path marker = env_.solvers() / "old.txt";
  struct Case {
    const char* what;
    const char* bound_mb;
    int mesh_status;
    std::vector<const char*> refusal;  // pieces of SOLVE's (and MESH's) message; none: it solves
  };
  const Case cases[] = {
      {"a bound of 200 MB",
       "200",
       1,
       {"Решателю (fake_solver) не хватит памяти: для сетки из ", " ему нужно не меньше ",
        "а процессу отведено не больше 200 МБ", "Увеличьте наибольшую площадь треугольника примерно в 1.",
        "в области 1 (", "наибольшая площадь треугольника там 0.00666667 (собственное ограничение площади области)"}},
      {"a bound of 1000 MB", "1000", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScopedVariable bound(kMemoryBoundVariable, c.bound_mb);
    ASSERT_EQ(Run("SSOL,STATPLANE").status, 0);
    ASSERT_EQ(Run("MESH").status, c.mesh_status);
    // The mesh read back from the mesher's files is told of the same way.
    const Outcome meshed = Run("MESH,LOAD=TRUE");
    ASSERT_EQ(meshed.status, c.mesh_status) << meshed.message;
    ASSERT_GT(document.MeshElements.Count(), 20000);
    std::ofstream(marker) << "kept";
    const Outcome solved = SolveWith("static");
    if (c.refusal.empty()) {
      EXPECT_EQ(solved.status, 0) << solved.message;
      EXPECT_TRUE(document.Solved);
      continue;
    }
    EXPECT_EQ(solved.status, 2);
    EXPECT_EQ(solved.message.rfind("MORVIS solver:  ", 0), 0u) << solved.message;
    for (const char* piece : c.refusal) {
      EXPECT_NE(solved.message.find(piece), std::string::npos) << solved.message;
      EXPECT_NE(meshed.message.find(piece), std::string::npos) << meshed.message;
    }
    EXPECT_TRUE(fs::exists(marker));  // "solvers" untouched, no program started
    EXPECT_FALSE(fs::exists(env_.solvers() / "fake_seen.dat"));
    EXPECT_FALSE(document.Solved);
  }
}

// A solver that the system kills with SIGKILL when it has grown near its
// bound is said to have lacked memory, with its size and the bound.
TEST_F(SolveCommandTest, ASolverKilledNearItsBoundIsSaidToHaveLackedMemory) {
  const ScopedVariable bound(kMemoryBoundVariable, "64");
  const ScopedVariable held("MORVIS_FAKE_HOLD_MB", "52");
  SelectAndMesh("STATPLANE");
  const Outcome solved = SolveWith("hog");
  EXPECT_EQ(solved.status, 2);
  EXPECT_NE(solved.message.find("Решатель (fake_solver) остановлен системой (сигнал 9), вероятнее всего, из-за "
                                "нехватки памяти: он занимал 5"),
            std::string::npos)
      << solved.message;
  EXPECT_NE(solved.message.find("МБ при пределе 64 МБ. Увеличьте наибольшую площадь треугольника: больше всего"),
            std::string::npos)
      << solved.message;
  EXPECT_FALSE(document.Solved);
}

TEST_F(SolveCommandTest, ChecksComeBeforeAnythingIsTouched) {
  const fs::path marker = env_.solvers() / "old.txt";
  std::ofstream(marker) << "kept";
  ASSERT_EQ(Run("SSOL,STATPLANE").status, 0);
  Outcome out = SolveWith("static");
  EXPECT_EQ(out.status, 2);
  EXPECT_EQ(out.message, "MORVIS triangulator:  Область не триангулирована");
  EXPECT_TRUE(fs::exists(marker));

  ASSERT_EQ(Run("MESH").status, 0);
  document.Areas.GetItem(1).Name = "Пластина";
  document.Areas.GetItem(1).Material.DENS = 0;
  out = SolveWith("static");
  EXPECT_EQ(out.status, 2);
  EXPECT_EQ(out.message, "MORVIS solver:  Для области \"Пластина\" не задан материал, либо задан неверно.");
  EXPECT_TRUE(fs::exists(marker));

  document.Areas.GetItem(1).Material.DENS = 7500;

  // Matrices entered entry by entry, each entry sound with what was there,
  // that are not positive definite once complete: every 2×2 block of the
  // stiffness's first three rows is (C12 = C13 = 0.9·C11, C23 = 0), the three
  // together are not (determinant 1 - 2·0.81 < 0). The solver would refuse
  // its region by number; SOLVE names the material.
  MaterialRecord& material = document.Areas.GetItem(1).Material;
  document.Areas.GetItem(1).MaterialName = "PZT-X";
  const MaterialRecord sound = material;
  struct MatrixCase {
    const char* what;
    std::function<void(MaterialRecord&)> spoil;
    const char* matrix;
  };
  const MatrixCase matrices[] = {
      {"stiffness", [](MaterialRecord& m) {
         m.CM[0][1] = m.CM[1][0] = m.CM[0][2] = m.CM[2][0] = 0.9 * m.CM[0][0];
         m.CM[1][2] = m.CM[2][1] = 0;
       }, "матрица упругости CM"},
      {"stiffness with a zero shear", [](MaterialRecord& m) { m.CM[4][4] = 0; }, "матрица упругости CM"},
      {"permittivity", [](MaterialRecord& m) { m.EPSM[0][1] = m.EPSM[1][0] = 2e-8; },
       "матрица диэлектрической проницаемости EPSM"},
  };
  for (const MatrixCase& c : matrices) {
    SCOPED_TRACE(c.what);
    material = sound;
    c.spoil(material);
    out = SolveWith("static");
    EXPECT_EQ(out.status, 2);
    EXPECT_EQ(out.message, std::string("MORVIS solver:  Материал \"PZT-X\" области \"Пластина\": ") + c.matrix +
                               " не положительно определена, решатель её не примет. Исправьте материал (MPROP или "
                               "редактор материалов).");
    EXPECT_TRUE(fs::exists(marker));
  }
  // An area without the potential needs no permittivity.
  document.Areas.GetItem(1).DofFlags[3] = 0;
  std::string unchecked;
  EXPECT_EQ(CheckMeshAndMaterials(document, unchecked), 0) << unchecked;
  document.Areas.GetItem(1).DofFlags[3] = 1;
  material = sound;

  ASSERT_EQ(Run("SSOL,5").status, 0);  // NOPROGRAM: its program is not in the program folder
  out = SolveWith("static");
  EXPECT_EQ(out.status, 2);
  EXPECT_EQ(out.message.rfind("Программа решателя (missing_solver) для задачи (NOPROGRAM) не найдена", 0), 0u)
      << out.message;
  EXPECT_TRUE(fs::exists(marker));

  document.TaskType = "";
  out = SolveWith("static");
  EXPECT_EQ(out.status, 2);
  EXPECT_EQ(out.message,
            "Task type not selected: begin the command file with NEWFILE or SSOL (for example SSOL,STATSYMM)");
}

// A layered project whose task's solver solves two-dimensional models only:
// SSOL chooses the task and says so (done with a hint); SOLVE refuses before
// "solvers" is touched, instead of handing the solver mesh files it reads as
// another layout, and says what can be done without offering a command that
// throws the drawing away. A solver of three dimensions is let through.
TEST_F(SolveCommandTest, ALayeredProjectIsSolvedOnlyByASolverThatTakesLayers) {
  env_.InstallTestPlugin("layered", "prism.slv");
  env_.WriteTaskFile(std::string(kFakeTaskFile) + "[FAKEPRISM]\nTriangulator=triangle.slv\nSolver=prism.slv\n"
                                                  "SolverEXE=fake_solver\n");
  const fs::path marker = env_.solvers() / "old.txt";
  std::ofstream(marker) << "kept";
  document.SetTaskClass(kLayersTask);
  const std::string plane = "Решатель задачи FAKESTAT (piezoplane.slv) решает только двумерную (не слоистую) задачу";

  Outcome out = Run("SSOL,STATPLANE");
  EXPECT_EQ(out.status, kCommandHint);
  EXPECT_EQ(out.message, plane + " (слоистую модель можно передать наружу: EXPORTG3D, EXPORTG3DLAYERS)");
  EXPECT_EQ(document.TaskType, "FAKESTAT");
  out = SolveWith("static");
  EXPECT_EQ(out.status, kCommandFailed);
  EXPECT_EQ(out.message, "MORVIS solver:  " + plane +
                             "; слоистую модель можно передать наружу (EXPORTG3D, EXPORTG3DLAYERS), а для расчёта "
                             "начертить сечение тела в двумерном проекте");
  EXPECT_TRUE(fs::exists(marker));
  EXPECT_FALSE(fs::exists(env_.solvers() / "fake_seen.dat"));  // no run

  out = Run("SSOL,TRANSSYMM");  // position 7: FAKEPRISM
  EXPECT_EQ(out.status, kCommandDone);
  EXPECT_EQ(out.message, "");
  EXPECT_EQ(document.TaskType, "FAKEPRISM");
  out = SolveWith("static");
  EXPECT_EQ(out.message, "MORVIS triangulator:  Область не триангулирована");  // the next check, not this one
}

// A folder that holds no results of the task's kind: SOLVE,true says so and
// what makes them, whatever the task reads back, and leaves the document's
// mesh as it was.
TEST_F(SolveCommandTest, LoadTrueWithoutResultsSaysSolveFalseMakesThem) {
  GiveOneIntervalOfTwoSteps();
  for (const char* task : {"STATPLANE", "MODALSYMM", "HARMPLANE", "TRANSPLANE"}) {
    SCOPED_TRACE(task);
    SelectAndMesh(task);
    const Outcome out = Run("SOLVE,TRUE");
    EXPECT_EQ(out.status, 2);
    EXPECT_EQ(out.message, "MORVIS solver:  в папке solvers нет результатов этой модели; их даёт SOLVE,false");
    EXPECT_FALSE(IsQuadraticMesh(document));
    EXPECT_FALSE(fs::exists(env_.solvers() / "fake_seen.dat"));  // no run
  }
}

// A folder that holds another run's input files but no results of this
// task's kind: there is nothing of another model to blame, and SOLVE,true
// says that there are no results, with or without the run's record. Before,
// it said that the (absent) results were another mesh's or model's.
TEST_F(SolveCommandTest, LoadTrueWithInputsButNoResultsSaysSolveFalseMakesThem) {
  WriteSwitches("-pa");  // the areas' bounds count
  GiveOneIntervalOfTwoSteps();
  struct Case {
    const char* what;
    const char* task;      // the task read back
    bool remesh;           // meshed anew with another area bound
    bool deform_removed;   // the static run's result gone
    bool record_removed;   // morvis.run gone (a folder copied in)
  };
  const Case cases[] = {
      {"another mesh, the results gone", "STATPLANE", true, true, false},
      {"another mesh, no record, the results gone", "STATPLANE", true, true, true},
      {"the same mesh, the results gone", "STATPLANE", false, true, false},
      {"another task kind on the same mesh", "MODALSYMM", false, false, false},
      {"another task kind, no record", "HARMPLANE", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    document.Areas.GetItem(1).MaxTriangleArea = 10;
    SelectAndMesh("STATPLANE");
    ASSERT_EQ(SolveWith("static").status, 0);
    if (c.remesh) {
      document.Areas.GetItem(1).MaxTriangleArea = 2;
      ASSERT_LE(Run("MESH").status, 1);
    }
    if (std::string(c.task) != "STATPLANE") SelectAndMesh(c.task);
    if (c.deform_removed) {
      ASSERT_TRUE(fs::remove(env_.solvers() / "DEFORM.TXT"));
    }
    if (c.record_removed) {
      ASSERT_TRUE(fs::remove(env_.solvers() / "morvis.run"));
    }
    const Outcome out = Run("SOLVE,TRUE");
    EXPECT_EQ(out.status, 2);
    EXPECT_EQ(out.message, "MORVIS solver:  в папке solvers нет результатов этой модели; их даёт SOLVE,false");
    EXPECT_FALSE(document.Solved);
  }
}

// The model meshed anew with a smaller area bound: the folder's results are
// another mesh's, and SOLVE,true names the mesh as what differs, by the
// run's digest or, without one, by the folder's input files.
TEST_F(SolveCommandTest, LoadTrueAfterAnotherMeshNamesTheMesh) {
  WriteSwitches("-pa");  // the areas' bounds count
  SelectAndMesh("STATPLANE");
  ASSERT_EQ(SolveWith("static").status, 0);
  document.Areas.GetItem(1).MaxTriangleArea = 2;
  ASSERT_LE(Run("MESH").status, 1);
  for (const bool digest : {true, false}) {
    SCOPED_TRACE(digest ? "the run's digest" : "the folder's input files");
    if (!digest) fs::remove(env_.solvers() / "morvis.run");
    const Outcome out = Run("SOLVE,TRUE");
    EXPECT_EQ(out.status, 2);
    EXPECT_EQ(out.message.find("MORVIS solver:  файлы результатов в папке solvers получены для другой сетки ("), 0u)
        << out.message;
    EXPECT_FALSE(document.Solved);
  }
}

TEST_F(SolveCommandTest, LoadTrueOnlyReads) {
  SelectAndMesh("STATPLANE");
  // One line per node of the 6-node mesh the files are read into (a node on
  // every edge), no more.
  const int nodes = document.MeshVertices.Count() - 1 + document.MeshEdges.Count() - 1;
  Outcome out = Run("SOLVE,TRUE");
  EXPECT_EQ(out.status, 2);
  EXPECT_FALSE(fs::exists(env_.solvers() / "fake_seen.dat"));  // no run

  for (const int lines : {nodes + 1, nodes}) {
    std::ostringstream deform;
    for (int k = 1; k <= lines; ++k) deform << k << " 1 2 3\r\n";
    std::ofstream(env_.solvers() / "DEFORM.TXT") << deform.str();
    out = Run("SOLVE,TRUE");
    if (lines > nodes) {
      EXPECT_EQ(out.status, 2);
      EXPECT_NE(out.message.find("DEFORM.TXT, line " + std::to_string(nodes + 1) + ": more node lines"),
                std::string::npos)
          << out.message;
      EXPECT_NE(Slot(1, 2), 3.0L);
    }
  }
  ASSERT_EQ(out.status, 0) << out.message;
  EXPECT_EQ(Slot(1, 2), 3.0L);
}

// A run's identity from an earlier release names its input files byte for
// byte: SOLVE,true still takes that run for the model's own, and still
// refuses it for a model whose files differ from the run's.
TEST_F(SolveCommandTest, AnEarlierReleasesDigestStillNamesItsRun) {
  SelectAndMesh("STATPLANE");
  ASSERT_EQ(SolveWith("static").status, 0);
  // The files the run was handed, as they are in "solvers".
  std::map<std::string, std::string> files;
  {
    const InputFileCapture capture(false);
    std::string message;
    ASSERT_EQ(WriteSolverInputFiles(document, 1, kSolversConfigKey, document.TaskType, message), 0) << message;
    for (const auto& entry : capture.files()) files[entry.first] = SolversFile(entry.first);
  }
  const std::string identity = SolversFile("morvis.run");
  const size_t at = identity.find("inputs ");
  ASSERT_NE(at, std::string::npos) << identity;
  const auto older_release = [&](const std::map<std::string, std::string>& inputs) {
    std::ofstream(env_.solvers() / "morvis.run", std::ios::binary)
        << identity.substr(0, at) << "inputs " << InputsDigest(document.TaskType, inputs, std::nullopt) << "\n";
  };
  older_release(files);
  const Outcome own = Run("SOLVE,TRUE");
  EXPECT_EQ(own.status, 0) << own.message;

  std::map<std::string, std::string> other = files;
  other["cc.txt"] += " ";
  older_release(other);
  const Outcome refused = Run("SOLVE,TRUE");
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.message.find("принадлежат другой модели"), std::string::npos) << refused.message;
}

TEST_F(SolveCommandTest, SsolChoosesByAliasOrPosition) {
  struct Case {
    const char* value;
    int status;
    const char* task;
  };
  const Case cases[] = {
      {"HARMPLANE", 0, "FAKEHARM"}, {"harmplane", 0, "FAKEHARM"}, {"2", 0, "NOSOLVER"},
      {"MODALSYMM", 0, "FAKEMODAL"}, {"CYL3D", 2, nullptr},      {"8", 2, nullptr},
      {"-3", 2, nullptr},           {"PLANE", 2, nullptr},       {"TRANSSYMM", 2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    document.TaskType = "before";
    ResultView().Visible = true;
    const Outcome out = Run(std::string("SSOL,") + c.value);
    EXPECT_EQ(out.status, c.status);
    if (c.status == 0) {
      EXPECT_EQ(document.TaskType, c.task);
      EXPECT_EQ(out.flags, kRefreshMainForm);
      EXPECT_FALSE(ResultView().Visible);
    } else {
      EXPECT_EQ(document.TaskType, "before");
    }
  }
  const Outcome refused = Run("SSOL,CYL3D");
  EXPECT_EQ(refused.message,
            "Некорректный тип задачи. Возможные зачения:\r\nSTATPLANE\r\nSTATSYMM\r\nMODALPLANE\r\nMODALSYMM\r\n"
            "HARMPLANE\r\nHARMSYMM\r\nTRANSPLANE\r\nTRANSSYMM\r\nCYL3D\r\n");
  // TRANSSYMM names position 7, which this task file does not have.
  EXPECT_NE(Run("SSOL,TRANSSYMM").message.find("7"), std::string::npos);
}

}  // namespace
}  // namespace morvis
