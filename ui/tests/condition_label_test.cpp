// The label the geometry view draws beside an edge with a potential, in the
// running program, offscreen: it says the value the solvers hold the edge at
// (the first one), whichever road set the condition, and names a second
// value set apart by its own word.
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "kernel/document/project/object_2d.h"
#include "ui/mainform/main_form.h"
#include "ui/mainform/view_windows.h"
#include "ui/startup/testing/running_main_window.h"
#include "ui/viewport/canvas/view_surface.h"
#include "ui/views/view_port_form.h"
#include "ui/views/view_surface_widget.h"

namespace morvis {
namespace {

// The label's ink: the dark blue of condition labels (nothing else of a
// drawing without supports is drawn in it; the grid is grey, the axes light).
bool LabelInk(const QColor& c) { return c.blue() > 90 && c.red() < 80 && c.green() < 80; }

// Width in pixels from the first to the last column holding label ink; 0 without any.
int InkWidth(const QImage& image) {
  int first = image.width(), last = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (LabelInk(image.pixelColor(x, y))) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return last < first ? 0 : last - first + 1;
}

// The ink width of `text` drawn as the view draws a condition label.
int LabelWidth(const std::string& text) {
  ViewSurface surface;
  surface.Initialize(600, 40);
  QtCanvas& canvas = surface.Canvas();
  canvas.SetBrushStyle(BrushStyle::Clear);
  canvas.SetFontName("Sans Serif");
  canvas.SetFontColor(0x800000);
  canvas.TextOut(10, 10, text);
  surface.ReleaseCanvas();
  return InkWidth(surface.Image());
}

class ConditionLabelTest : public testing::RunningMainWindowTest {
 protected:
  /// The ink width of the labels in the geometry view as it is drawn now.
  int DrawnLabelWidth() {
    form->ShowStage(0);
    TViewPortForm* geometry = form->Views().Get(ViewWindow::kGeometry);
    geometry->FitToWindow();
    return InkWidth(geometry->ShapeImage->Surface().Image());
  }
};

TEST_F(ConditionLabelTest, AnEdgePotentialIsLabelledWithTheValueTheSolversHoldItAt) {
  const std::string saved = run.File("phi.sdo");
  struct Case {
    const char* road;
    std::vector<std::string> lines;  // after a 20 × 10 rectangle, whose edge 3 is its right side
    const char* label;
  };
  const Case cases[] = {
      {"typed, first end only", {"MV,3,PHI_S1,100"}, "PHI=100"},
      {"typed electrode, first end only", {"MV,3,PHI_STAMP_S1,100"}, "PHI_STAMP=100"},
      {"saved and loaded again", {"MV,3,PHI_S1,100", "SAVEFILE," + saved, "NEWFILE", "LOADFILE," + saved}, "PHI=100"},
      {"second end set apart", {"MV,3,PHI_S1,100", "MV,3,PHI_S2,50"}, "PHI=100 PHI_S2=50"},
      {"both ends alike", {"MV,3,PHI_S1,100", "MV,3,PHI_S2,100"}, "PHI=100"},
  };
  // Labels are told apart by their widths (a pixel of a glyph's edge may
  // blend with the grid under it differently).
  ASSERT_GT(LabelWidth("PHI=100..0") - LabelWidth("PHI=100"), 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.road);
    ASSERT_EQ(Run("NEWFILE"), 0);
    ASSERT_EQ(Run("RECT,0,0,20,10"), 0);
    for (const std::string& line : c.lines) ASSERT_EQ(Run(line), 0) << line;
    ASSERT_EQ(document->Edges.Count(), 5);
    EXPECT_NEAR(DrawnLabelWidth(), LabelWidth(c.label), 1) << c.label;
  }
}

}  // namespace
}  // namespace morvis
