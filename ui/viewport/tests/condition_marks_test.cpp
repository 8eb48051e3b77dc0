// Conditions drawn on their edges and key points: the labels in the words of
// the condition commands, and the marks beside the edge in the geometry view.
#include "ui/viewport/engine/condition_marks.h"

#include <gtest/gtest.h>

#include "ui/testing/gui_test_app.h"
#include "ui/viewport/canvas/colour_value.h"
#include "ui/viewport/testing/view_test_document.h"
#include "ui/viewport/engine/view_port.h"

namespace morvis {
namespace {

TEST(ConditionMarks, LabelsNameWhatIsSwitchedOn) {
  struct Case {
    EdgeConditions block;
    const char* label;
  };
  std::vector<Case> cases(10, Case{DefaultEdgeConditions(), ""});
  cases[1].block.UnOn = 1;
  cases[1].block.Un_s2 = 0.5;  // two ends differ
  cases[1].label = "UN=0..0.5";
  cases[2].block.PhiKind = 1;
  cases[2].block.Phi_s1 = cases[2].block.Phi_s2 = 100;
  cases[2].block.ContactGroup = 2;
  cases[2].label = "PHI=100 CONTACT=2";
  cases[3].block.SigmaNKind = 2;
  cases[3].block.SigmaN_s1 = cases[3].block.SigmaN_s2 = 1e6;
  cases[3].block.SigmaN_s1Im = cases[3].block.SigmaN_s2Im = -2;  // an imaginary part
  cases[3].label = "SIGMA_N_STAMP=1E6-2i";
  cases[4].block.AcousticKind = 2;
  cases[4].block.Impedance_s1 = cases[4].block.Impedance_s2 = 1.5e6;
  cases[4].block.HardWall = 1;
  cases[4].label = "IMPEDANCE=1.5E6 HARDWALL";
  cases[5].block.Un_s1 = 3;  // off: its value is not shown
  cases[6].block.AcousticKind = 2;  // the edge dialog's one impedance box
  cases[6].block.Impedance_s1 = 1.5e6;
  cases[6].label = "IMPEDANCE=1.5E6";
  cases[7].block.AcousticKind = 2;  // MV,n,IMPEDANCE_S2,7 alone
  cases[7].block.Impedance_s2 = 7;
  cases[7].label = "IMPEDANCE=0 IMPEDANCE_S2=7";
  cases[8].block.PhiKind = 1;  // MV,n,PHI_S1,100 alone: the edge is held at 100
  cases[8].block.Phi_s1 = 100;
  cases[8].label = "PHI=100";
  cases[9].block.PhiKind = 2;  // an electrode whose second value is set apart
  cases[9].block.Phi_s1 = 100;
  cases[9].block.Phi_s2 = 50;
  cases[9].block.Phi_s2Im = 1;
  cases[9].label = "PHI_STAMP=100 PHI_STAMP_S2=50+1i";
  for (const Case& c : cases) EXPECT_EQ(EdgeConditionLabel(c.block), c.label) << c.label;

  VertexAttributes vertex;
  vertex.UnxKind = 2;
  vertex.FtyKind = 1;
  vertex.Fty = 12.5;
  EXPECT_EQ(VertexConditionLabel(vertex), "UN=0 FY=12.5");
}

TEST(ConditionMarks, GeometryViewDrawsThemBesideTheirEdges) {
  testing::GuiApplication();
  testing::ViewTestDocument doc;
  ViewSurface surface;
  surface.Initialize(200, 150);
  ViewPort port(&surface);
  port.Document = &doc;
  ViewTransform t;  // world (0, 0) at pixel (20, 120), 0.1 per pixel
  t.ScaleX = t.ScaleY = 0.1L;
  t.OriginX = -2;
  t.OriginY = 12;
  port.SetTransform(t);
  doc.Loop({{0, 0}, {16, 0}, {16, 8}, {0, 8}});
  doc.edges.GetItem(1)->Conditions.UnOn = 1;  // the bottom edge, pixels (20..180, 120)
  const auto navy_above = [&](int from_y, int to_y) {
    int n = 0;
    for (int x = 20; x <= 180; ++x)
      for (int y = from_y; y <= to_y; ++y) n += surface.Image().pixelColor(x, y) == QColorOf(0x800000);
    return n;
  };
  port.SetMode(kGeometryMode);
  port.Redraw();
  // Ticks on the edge's left (above it: it runs to the right) and the label beyond them.
  EXPECT_GT(navy_above(114, 119), 50);
  EXPECT_GT(navy_above(100, 113), 0);
  // The top edge has none: nothing drawn below it.
  int below_top = 0;
  for (int x = 30; x <= 170; ++x) below_top += surface.Image().pixelColor(x, 42) == QColorOf(0x800000);
  EXPECT_EQ(below_top, 0);
  // Other views show no conditions.
  port.SetMode(kMeshMode);
  port.Redraw();
  EXPECT_EQ(navy_above(100, 119), 0);
}

}  // namespace
}  // namespace morvis
