// The first result view of a session shows the model whole, whichever road
// opened the project and solved it: the colour scale that appears with the
// first solution takes its room from the drawing, and a view fitted before
// it (when the project was opened) is fitted again to the room left.
#include <gtest/gtest.h>

#include <QAction>
#include <optional>
#include <ostream>
#include <string>

#include "kernel/document/project/object_2d.h"
#include "ui/mainform/main_form.h"
#include "ui/mainform/view_windows.h"
#include "ui/shell/console_model.h"
#include "ui/shell/mv_console.h"
#include "ui/tests/window_project_test.h"
#include "ui/viewport/engine/view_port.h"
#include "ui/views/view_port_form.h"
#include "ui/views/view_surface_widget.h"

namespace morvis {
namespace {

enum class OpenRoad { kMenu, kTypedLoadfile, kCommandFile };
enum class SolveRoad { kF9, kTypedMeshAndSolve, kMeshAndComputeItems };

struct FitRoad {
  const char* name;
  OpenRoad open;
  SolveRoad solve;
};

void PrintTo(const FitRoad& road, std::ostream* out) { *out << road.name; }

class ResultViewFitTest : public testing::SolvedDiskTest, public ::testing::WithParamInterface<FitRoad> {
 protected:
  void Open(const std::string& file) {
    switch (GetParam().open) {
      case OpenRoad::kMenu:
        form->Dialogs().open_project = [file] { return std::optional(file); };
        MenuItem("Файл/Считать задачу")->trigger();
        break;
      case OpenRoad::kTypedLoadfile: Type("LOADFILE," + file); break;
      case OpenRoad::kCommandFile: FromFile(CommandFile("open.inp", "LOADFILE," + file + "\n")); break;
    }
  }
  void Solve() {
    switch (GetParam().solve) {
      case SolveRoad::kF9: form->Action("SolveAll")->trigger(); break;
      case SolveRoad::kTypedMeshAndSolve:
        Type("MESH");
        Type("SOLVE,false");
        break;
      case SolveRoad::kMeshAndComputeItems:
        form->Action("MakeMesh")->trigger();
        form->Action("Compute")->trigger();
        break;
    }
  }
  void Type(const std::string& line) {
    ConsoleModel& console = run.program.Console()->model();
    console.SetEditLine(line);
    console.RunEditLine();
  }
  /// Whether the world point lies inside the result view's drawing, as it
  /// is drawn now (the view is not shown again, which could fit it).
  bool InResultView(long double x, long double y) {
    TViewPortForm* window = form->Views().Get(ViewWindow::kResult);
    const ViewPort& port = *window->Port();
    const int px = port.WorldToPixelX(x), py = port.WorldToPixelY(y);
    return px >= 0 && px < window->ShapeImage->width() && py >= 0 && py < window->ShapeImage->height();
  }
};

// Opened, not yet solved in this session: the result view has no colour
// scale when the project arrives; the disk spans (0, 0) to (10, 2).
TEST_P(ResultViewFitTest, TheFirstSolutionOfAnOpenedProjectIsShownWhole) {
  const std::string disk = SavedDisk();
  ASSERT_EQ(Run("NEWFILE"), 0);
  TViewPortForm* result = form->Views().Get(ViewWindow::kResult);
  ASSERT_FALSE(result->ScalePanel->isVisible());
  Open(disk);
  ASSERT_EQ(document->Vertices.Count(), 5) << "the disk is open";
  Solve();
  ASSERT_TRUE(document->Solved);
  ASSERT_TRUE(result->isVisible()) << "the solution brought the result view forward";
  EXPECT_TRUE(result->ScalePanel->isVisible());
  for (const auto& [x, y] : {std::pair{0.0L, 0.0L}, {10.0L, 0.0L}, {10.0L, 2.0L}, {0.0L, 2.0L}})
    EXPECT_TRUE(InResultView(x, y)) << "(" << double(x) << ", " << double(y) << ")";

  // Solved again at the same size, the view keeps the zoom the user chose
  // (the menu's meshing fits every view: the mesh is kept here).
  result->ZoomIn->click();
  const ViewTransform zoomed = result->Port()->Transform();
  Type("SOLVE,false");
  EXPECT_EQ(result->Port()->Transform().ScaleX, zoomed.ScaleX);
  EXPECT_EQ(result->Port()->Transform().OriginX, zoomed.OriginX);
}

INSTANTIATE_TEST_SUITE_P(Roads, ResultViewFitTest,
                         ::testing::Values(FitRoad{"MenuOpenThenF9", OpenRoad::kMenu, SolveRoad::kF9},
                                           FitRoad{"TypedLoadfileThenTypedMeshAndSolve", OpenRoad::kTypedLoadfile,
                                                   SolveRoad::kTypedMeshAndSolve},
                                           FitRoad{"CommandFileThenMeshAndComputeItems", OpenRoad::kCommandFile,
                                                   SolveRoad::kMeshAndComputeItems}),
                         [](const ::testing::TestParamInfo<FitRoad>& road) { return std::string(road.param.name); });

}  // namespace
}  // namespace morvis
