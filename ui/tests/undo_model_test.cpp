// Undo and Redo in the running program give back the model of the step they
// go to, whole: its areas keep their materials, its mesh and its solution
// come back with it, so MESH and SOLVE give what they gave then and a SOLVE
// redone finds its mesh. Every road: typed in the console, the Правка menu,
// the task menu's keys, a command file; on a project opened from its file
// and on one made by a command file; several levels deep.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "kernel/document/project/object_2d.h"
#include "kernel/global/view_options.h"
#include "kernel/lists/records/material_record.h"
#include "ui/mainform/main_form.h"
#include "ui/results/results_panel.h"
#include "ui/shell/mv_console.h"
#include "ui/tests/window_project_test.h"
#include "ui/views/view_port_form.h"

namespace morvis {
namespace {

// Everything of a model that Undo must give back, record for record.
struct ModelImage {
  std::vector<VertexData> vertices;
  std::vector<EdgeData> edges;
  // Seed, switches, name, colour, material name and index, material record.
  using Area = std::tuple<long double, long double, std::array<std::int32_t, 6>, std::uint8_t, long double, std::string,
                          std::int32_t, std::string, std::int32_t, MaterialRecord>;
  std::vector<Area> areas;
  std::vector<std::tuple<long double, long double, std::int32_t, std::int32_t>> intervals;  // time, then frequency
  bool meshed = false;
  bool solved = false;
  std::vector<VertexData> mesh_vertices;
  std::vector<ElementData> elements;
  int mesh_edges = 0;
  friend bool operator==(const ModelImage&, const ModelImage&) = default;
};

template <class List>
auto Records(const List& list) {
  std::vector<std::remove_cvref_t<decltype(*list.GetItem(0))>> all;
  for (int i = 0; i < list.Count(); ++i)
    if (const auto* item = list.GetItem(i)) all.push_back(*item);
  return all;
}

ModelImage ImageOf(const Object_2D& d) {
  ModelImage image;
  image.vertices = Records(d.Vertices);
  image.edges = Records(d.Edges);
  for (int i = 0; i < d.Areas.Count(); ++i) {
    const SubAreaPoint& a = d.Areas.GetItem(i);
    image.areas.emplace_back(a.X, a.Y, a.DofFlags, a.IsHole, a.MaxTriangleArea, a.Name, a.Color, a.MaterialName,
                             a.MaterialIndex, a.Material);
  }
  for (const TIntervalList* list : {d.TimeIntervals.get(), d.OmegaIntervals.get()})
    for (int i = 0; list != nullptr && i < list->Count(); ++i)
      image.intervals.emplace_back(list->GetItem(i).From, list->GetItem(i).To, list->GetItem(i).Steps,
                                   list->GetItem(i).OutputStep);
  image.meshed = d.Meshed;
  image.solved = d.Solved;
  image.mesh_vertices = Records(d.MeshVertices);
  image.elements = Records(d.MeshElements);
  image.mesh_edges = d.MeshEdges.Count();
  return image;
}

// Which parts of two images differ, for the failure messages.
std::string Differences(const ModelImage& a, const ModelImage& b) {
  std::string parts;
  const auto part = [&](bool same, const char* name) {
    if (!same) parts += std::string(parts.empty() ? "" : ", ") + name;
  };
  part(a.vertices == b.vertices, "key points");
  part(a.edges == b.edges, "edges");
  part(a.areas == b.areas, "areas");
  part(a.intervals == b.intervals, "intervals");
  part(a.meshed == b.meshed, "meshed");
  part(a.solved == b.solved, "solved");
  part(a.mesh_vertices == b.mesh_vertices, "mesh nodes");
  part(a.elements == b.elements, "elements");
  part(a.mesh_edges == b.mesh_edges, "mesh edges");
  return parts.empty() ? "none" : parts;
}

// What an image says in a failure message.
std::string Summary(const ModelImage& image) {
  return std::to_string(image.vertices.size()) + " key points, " + std::to_string(image.areas.size()) + " areas, " +
         (image.meshed ? "meshed (" + std::to_string(image.mesh_vertices.size()) + " nodes)" : "not meshed") +
         (image.solved ? ", solved" : "");
}

class UndoModelTest : public testing::SolvedDiskTest {
 protected:
  void Typed(const std::string& line) {
    TMVConsole& console = *run.program.Console();
    console.CommandEdit->setText(QString::fromStdString(line));
    QTest::keyClick(console.CommandEdit, Qt::Key_Return);
  }
  /// A key of the main window's menus (F9, Shift+F9 ...).
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    form->activateWindow();
    QApplication::setActiveWindow(form);
    QTest::keyClick(form, key, modifiers);
  }
  /// The same disk as SavedDisk, made by a command file through RUN, with
  /// time and frequency intervals besides.
  void DiskByCommandFile() {
    const std::string file = CommandFile(
        "disk.inp",
        "NEWFILE\nSSOL,STATSYMM\nSETSOLVOPT,OMEGA,0\nUNITS,MM\nKP,0,0\nKP,10,0\nKP,10,2\nKP,0,2\nLINEKP,1,2\n"
        "LINEKP,2,3\nLINEKP,3,4\nLINEKP,4,1\nADDAREA,5,1,MATERIAL=PZT-4\nMV,1,UN_S1,0\nMV,1,UN_S2,0\nMV,4,UN_S1,0\n"
        "MV,4,UN_S2,0\nMV,1,PHI_S1,0\nMV,3,PHI_S1,100\nTIME,0,1,SUB=4\nOMEGA,1000,2000,SUB=5\n");
    ASSERT_EQ(Run("RUN," + file), 0);
  }
  /// The console's history, for the failure messages.
  std::string History() const { return run.program.Console()->LogMemo->toPlainText().toStdString(); }
  bool SaidNotMeshed() const { return History().find("не триангулирована") != std::string::npos; }
  std::string Boxes() const {
    std::string all;
    for (const testing::ShownBox& box : run.boxes) all += box.caption + ": " + box.text + "\n";
    return all;
  }
};

// A project opened from its file or made by a command file, meshed; changes
// made and undone by each road, one level or several: the model is back as
// it was, its mesh with it, and meshing again gives the same mesh without
// a word about materials.
TEST_F(UndoModelTest, EveryUndoRoadGivesBackTheModelAndItsMesh) {
  const std::string disk = SavedDisk();
  struct Source {
    const char* how;
    std::function<void()> make;
  };
  const Source sources[] = {
      {"opened with LOADFILE", [&] { ASSERT_EQ(Run("LOADFILE," + disk), 0); }},
      {"opened from the menu",
       [&] {
         form->Dialogs().open_project = [&] { return std::optional(disk); };
         MenuItem("Файл/Считать задачу")->trigger();
       }},
      {"made by RUN", [&] { DiskByCommandFile(); }},
  };
  struct Road {
    const char* how;
    std::function<void()> change_and_undo;
  };
  const Road roads[] = {
      {"typed, one level",
       [&] {
         Typed("KP,50,50");
         Typed("UNDO");
       }},
      {"typed, three levels",
       [&] {
         for (const char* line : {"KP,50,50", "MV,2,PHI_S1,7", "AREAM,1,MATERIAL=PZT-4"}) Typed(line);
         for (int k = 0; k < 3; ++k) Typed("UNDO");
       }},
      {"the menu, two levels",
       [&] {
         ASSERT_EQ(Run("KP,50,50"), 0);
         ASSERT_EQ(Run("KP,60,60"), 0);
         MenuItem("Правка/Вернуть")->trigger();
         MenuItem("Правка/Вернуть")->trigger();
       }},
      {"a command file, \"Из файла ...\"",
       [&] { FromFile(CommandFile("undoes.inp", "KP,50,50\nMV,2,PHI_S1,7\nUNDO\n")); }},
  };
  for (const Source& source : sources) {
    for (const Road& road : roads) {
      SCOPED_TRACE(std::string(source.how) + ", undone " + road.how);
      run.boxes.clear();
      source.make();
      ASSERT_EQ(Run("MESH"), 0) << Boxes();
      const ModelImage meshed = ImageOf(*document);
      ASSERT_TRUE(meshed.meshed);
      ASSERT_GE(meshed.areas.size(), 2u);
      ASSERT_GE(std::get<8>(meshed.areas[1]), 0) << "PZT-4 is in the base";

      road.change_and_undo();
      const ModelImage undone = ImageOf(*document);
      EXPECT_TRUE(undone == meshed) << "undone: " << Summary(undone) << "; was: " << Summary(meshed);

      // Shift+F9: the same mesh again, and no box.
      const std::uint64_t generation = document->MeshGeneration();
      Key(Qt::Key_F9, Qt::ShiftModifier);
      EXPECT_NE(document->MeshGeneration(), generation) << "meshed again";
      EXPECT_EQ(Boxes(), "");
      EXPECT_TRUE(ImageOf(*document) == meshed) << Summary(ImageOf(*document));
    }
  }
}

// F9 meshes and solves, as two steps: Undo takes the solution back and keeps
// the mesh it was solved on, Redo solves it again; undone twice the mesh
// goes too, and redone twice both come back. From the menu, by the keys and
// typed.
TEST_F(UndoModelTest, RedoAfterUndoingASolveSolvesTheSameMeshAgain) {
  const std::string disk = SavedDisk();
  struct Road {
    const char* how;
    std::function<void()> undo, redo;
  };
  const Road roads[] = {
      {"the menu", [&] { MenuItem("Правка/Вернуть")->trigger(); }, [&] { MenuItem("Правка/Повторить")->trigger(); }},
      {"typed", [&] { Typed("UNDO"); }, [&] { Typed("REDO"); }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.how);
    ASSERT_EQ(Run("LOADFILE," + disk), 0);
    run.boxes.clear();
    ASSERT_EQ(Run("MESH"), 0);
    const ModelImage meshed = ImageOf(*document);
    ASSERT_EQ(Run("NEWFILE"), 0);
    ASSERT_EQ(Run("LOADFILE," + disk), 0);
    const ModelImage opened = ImageOf(*document);

    Key(Qt::Key_F9);  // "Решить задачу": mesh, then solve
    ASSERT_TRUE(document->Solved) << Boxes();
    ASSERT_NEAR(MidPotential().value_or(0), 50, 1e-6);
    const ModelImage solved = ImageOf(*document);

    road.undo();
    EXPECT_TRUE(ImageOf(*document) == meshed) << Summary(ImageOf(*document));
    EXPECT_FALSE(MidPotential().has_value());
    run.boxes.clear();  // VALUE's "Task not solved yet"
    road.redo();
    EXPECT_FALSE(SaidNotMeshed()) << History();
    EXPECT_EQ(Boxes(), "");
    EXPECT_TRUE(document->Solved);
    EXPECT_NEAR(MidPotential().value_or(0), 50, 1e-6);
    EXPECT_TRUE(ImageOf(*document) == solved) << Summary(ImageOf(*document));

    road.undo();
    road.undo();
    EXPECT_TRUE(ImageOf(*document) == opened) << Summary(ImageOf(*document));
    road.redo();
    EXPECT_TRUE(ImageOf(*document) == meshed) << Summary(ImageOf(*document));
    road.redo();
    EXPECT_NEAR(MidPotential().value_or(0), 50, 1e-6);
    EXPECT_TRUE(ImageOf(*document) == solved) << Summary(ImageOf(*document));
    EXPECT_EQ(Boxes(), "");

    // Ctrl+F9 after an Undo of the solve solves the mesh it kept.
    road.undo();
    Key(Qt::Key_F9, Qt::ControlModifier);
    EXPECT_NEAR(MidPotential().value_or(0), 50, 1e-6);
    EXPECT_EQ(Boxes(), "");
  }
}

// Changes after a solve undone level by level: each level is the model of
// that step, the solution with it, so VALUE reads what it read then; the
// levels of the conditions, the intervals and the materials too.
TEST_F(UndoModelTest, EachLevelAfterASolveIsTheModelOfThatStep) {
  DiskByCommandFile();
  MenuItem("Задача/Решить задачу")->trigger();
  ASSERT_NEAR(MidPotential().value_or(0), 50, 1e-6);
  std::vector<ModelImage> levels = {ImageOf(*document)};
  for (const char* line : {"MV,3,PHI_S1,60", "TIME,1,3,SUB=2", "KP,50,50", "AREAM,1,MATERIAL=NO SUCH MATERIAL"}) {
    ASSERT_LE(Run(line), 1) << line;
    levels.push_back(ImageOf(*document));
  }
  ASSERT_TRUE(levels.back().solved) << "nothing above drops the solution";
  for (size_t level = levels.size() - 1; level-- > 0;) {
    MenuItem("Правка/Вернуть")->trigger();
    EXPECT_TRUE(ImageOf(*document) == levels[level]) << "level " << level << ": " << Summary(ImageOf(*document))
                                                     << "; differ: " << Differences(ImageOf(*document), levels[level]);
  }
  EXPECT_NEAR(MidPotential().value_or(0), 50, 1e-6);
  // The conditions of the first level solve as they did.
  Key(Qt::Key_F9, Qt::ControlModifier);
  EXPECT_NEAR(MidPotential().value_or(0), 50, 1e-6);
  EXPECT_EQ(Boxes(), "");
}

// A layered task meshed and extruded in the window: undone two levels after
// it, the layered model is back as it was built (its polygons, prisms and
// flattened drawing), so its export is the same file.
TEST_F(UndoModelTest, ALayeredModelComesBackAsItWasBuilt) {
  ASSERT_TRUE(form->Project().NewProject(kLayersTask));
  document->Layers.GetLayer(0)->Thickness = 4;
  document->Layers.Add(2, 0);
  std::vector<std::int32_t> corners;
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{30, 0}, std::pair{30, 20}, std::pair{0, 20}})
    corners.push_back(document->Vertices.AddVertex(x, y, 0));
  for (size_t k = 0; k < 4; ++k) document->Edges.AddEdge(corners[k], corners[(k + 1) % 4]);
  const int field = document->Fields.AddFieldAtPoint({15, 10, 0});
  ASSERT_GE(field, 0);
  const int area = document->Areas.AddAreaPoint(false, "", 15, 10, 0);
  document->Fields.GetItem(field)->SetAreaIndex(area);
  ASSERT_LE(Run("AREAM," + std::to_string(area) + ",MATERIAL=PZT-4"), 1);
  ASSERT_EQ(Run("MESH"), 0) << Boxes();
  form->Action("ExtrudeMesh")->trigger();
  ASSERT_TRUE(document->SourceAsLayers());

  const auto layered = [&] {
    std::vector<std::tuple<int, int, int, std::vector<std::int32_t>, std::vector<Point3>>> fields;
    for (int f = 0; f < document->MeshFields.Count(); ++f) {
      const Skew_field& p = *document->MeshFields.GetItem(f);
      std::vector<std::int32_t> indexes;
      std::vector<Point3> places;
      for (const SimpleVertex& v : p.Vertices().Items()) {
        indexes.push_back(v.VertexIndex);
        places.push_back(v.Point);
      }
      fields.emplace_back(p.Layer(), p.Mark(), p.AreaIndex(), indexes, places);
    }
    std::vector<std::array<std::int32_t, 5>> prisms;
    for (int l = 0; l < document->MeshLayers.Count(); ++l)
      for (int k = 0; k < document->MeshLayers.GetLayer(l)->Count(); ++k)
        prisms.push_back(document->MeshLayers.GetLayer(l)->GetItem(k)->Nodes());
    const int source = document->HasSourceGeometry ? document->SourceVertices->Count() : -1;
    return std::make_tuple(fields, prisms, document->MeshAreas.Count(), source, document->SourceAsLayers());
  };
  const auto exported = [&] {
    const std::string file = run.File("layers.3dc");
    EXPECT_EQ(Run("EXPORTG3D,FILENAME=" + file), 0);
    return testing::FileBytesNoCase(file);
  };
  const ModelImage image = ImageOf(*document);
  const auto built = layered();
  ASSERT_FALSE(std::get<1>(built).empty());
  const std::string file = exported();
  ASSERT_FALSE(file.empty());

  ASSERT_EQ(Run("KP,50,50"), 0);
  ASSERT_EQ(Run("KP,60,60"), 0);
  MenuItem("Правка/Вернуть")->trigger();
  MenuItem("Правка/Вернуть")->trigger();
  EXPECT_TRUE(ImageOf(*document) == image) << Differences(ImageOf(*document), image);
  const auto back = layered();
  EXPECT_TRUE(std::get<0>(back) == std::get<0>(built)) << "the polygons";
  EXPECT_TRUE(std::get<1>(back) == std::get<1>(built)) << "the prisms";
  EXPECT_EQ(std::get<2>(back), std::get<2>(built));
  EXPECT_EQ(std::get<3>(back), std::get<3>(built));
  EXPECT_EQ(std::get<4>(back), std::get<4>(built));
  EXPECT_EQ(exported(), file);
  EXPECT_EQ(Boxes(), "");
}

// A modal task solved and a mode chosen: undone after a change, the step
// list, the chosen mode and the run it came from are back with the mesh, so
// the window lists the mode and POSTEG reads it again; once another solve
// has replaced the folder's files, the step undone to refuses to read them
// as its own.
TEST_F(UndoModelTest, AnUndoneModalSolutionListsAndReadsItsModes) {
  std::filesystem::create_symlink(std::filesystem::path(MORVIS_PROGRAM_DIR) / "modalaxi",
                                  run.environment.app_dir() / "modalaxi");
  const std::string modes =
      CommandFile("modes.inp",
                  "NEWFILE\nSSOL,MODALSYMM\nSETSOLVOPT,TASKTYPE,1\nSETSOLVOPT,W1,50000\nSETSOLVOPT,W2,400000\n"
                  "SETSOLVOPT,EIGENNUM,6\nSETSOLVOPT,NEV,1E-8\nSETSOLVOPT,MAXITERNUM,5000\nSETSOLVOPT,NEEDVECTOR,1\n"
                  "SETMESHOPT,MAXAREA,0.05\nUNITS,MM\nKP,0,0\nKP,10,0\nKP,10,0.5\nKP,0,0.5\nLINEKP,1,2\nLINEKP,2,3\n"
                  "LINEKP,3,4\nLINEKP,4,1\nADDAREA,5,0.25,MATERIAL=PZT-4\nMV,1,UN_S1,0\nMV,1,UN_S2,0\nMV,1,PHI_S1,0\n"
                  "MV,3,PHI_S1,0\nMV,4,UN_S1,0\nMV,4,UN_S2,0\nMESH\nSOLVE,false\n");
  ASSERT_LE(Run("RUN," + modes), 1) << Boxes();
  std::string list;
  ASSERT_EQ(Run("EGLIST", &list), 0);
  ASSERT_TRUE(document->Solved) << History();
  ASSERT_EQ(Run("POSTEG,1"), 0);  // the second mode
  const ModelImage chosen = ImageOf(*document);
  const int step = ViewOptions().CurrentStep;
  QListWidget* shown = form->Views().Get(ViewWindow::kResult)->ResultsPanel()->EigenList;
  const int entries = shown->count();
  ASSERT_GE(entries, 2) << list;

  ASSERT_EQ(Run("KP,50,50"), 0);
  Typed("UNDO");
  EXPECT_TRUE(ImageOf(*document) == chosen) << Differences(ImageOf(*document), chosen);
  std::string again;
  EXPECT_EQ(Run("EGLIST", &again), 0);
  EXPECT_EQ(again, list);
  EXPECT_EQ(ViewOptions().CurrentStep, step);
  EXPECT_EQ(shown->count(), entries);
  // Read again from the run's files: the first mode, then the chosen one.
  run.boxes.clear();
  EXPECT_EQ(Run("POSTEG,0"), 0);
  EXPECT_FALSE(ImageOf(*document).mesh_vertices == chosen.mesh_vertices);
  EXPECT_EQ(Run("POSTEG,1"), 0);
  EXPECT_TRUE(ImageOf(*document) == chosen);
  EXPECT_EQ(Boxes(), "");

  // Another solve (of other conditions) takes the folder: the step undone to
  // keeps its own mode in its nodes and reads no file of the other run.
  ASSERT_EQ(Run("MV,3,PHI_S1,10"), 0);
  Key(Qt::Key_F9, Qt::ControlModifier);
  ASSERT_TRUE(document->Solved) << History();
  MenuItem("Правка/Вернуть")->trigger();
  MenuItem("Правка/Вернуть")->trigger();
  EXPECT_TRUE(ImageOf(*document) == chosen) << Differences(ImageOf(*document), chosen);
  run.boxes.clear();
  EXPECT_EQ(Run("POSTEG,0"), 2);
  EXPECT_NE(Boxes().find("заменены другим запуском"), std::string::npos) << Boxes();
  EXPECT_TRUE(ImageOf(*document).mesh_vertices == chosen.mesh_vertices) << "nothing of the other run read";
}

}  // namespace
}  // namespace morvis
