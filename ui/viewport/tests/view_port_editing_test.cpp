// The geometry view's mouse handlers and drawing tools: the command lines
// they send (within the snapping rules), picking, rubber-band selection,
// dragging, and what they ask of the drawing-tool windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/command/xml/xml_helpers.h"
#include "kernel/global/editor_preferences.h"
#include "kernel/global/view_options.h"
#include "platform/number_text.h"
#include "ui/testing/gui_test_app.h"
#include "ui/viewport/testing/view_test_document.h"
#include "ui/viewport/engine/view_port.h"

namespace morvis {
namespace {

// The windows, remembered instead of shown.
class FakeDialogs : public GeometryDialogs {
 public:
  bool visible[5] = {};
  int vertex_shown = 0;
  int edge_shown = 0;
  int vertex_number = 0;
  bool link_down = false;
  CollisionAnswer answer = kCollisionCancel;
  int questions = 0;
  long double line_start[2] = {}, line_end[2] = {}, rect_end[2] = {};

  bool IsVisible(ToolDialog d) const override { return visible[static_cast<int>(d)]; }
  void SetVisible(ToolDialog d, bool on) override { visible[static_cast<int>(d)] = on; }
  void ShowVertex(int index, const VertexData&, int) override {
    vertex_shown = vertex_number = index;
    visible[0] = true;
  }
  int VertexNumber() const override { return vertex_number; }
  void ShowVertexPlace(long double, long double) override {}
  bool LinkToEdgeDown() const override { return link_down; }
  void ReleaseLinkToEdge() override { link_down = false; }
  void ShowEdge(int index, const EdgeData&, int) override {
    edge_shown = index;
    visible[1] = true;
  }
  void SetLineStart(long double x, long double y) override { line_start[0] = x, line_start[1] = y; }
  void SetLineEnd(long double x, long double y) override { line_end[0] = x, line_end[1] = y; }
  void SetLineType(int) override {}
  void SetRectangleStart(long double, long double) override {}
  void SetRectangleEnd(long double x, long double y) override { rect_end[0] = x, rect_end[1] = y; }
  void SetCircleCentre(long double, long double) override {}
  void SetCircle(long double, long double, long double, long double, long double) override {}
  CollisionAnswer AskCollision() override {
    ++questions;
    return answer;
  }
  void FocusView() override {}
};

class ViewPortEditingTest : public ::testing::Test {
 protected:
  ViewPortEditingTest() {
    testing::GuiApplication();
    modes_before = EditorModes();
    dividing_before = ViewOptions().Dividing;
    surface.Initialize(200, 150);
    port = std::make_unique<ViewPort>(&surface);
    port->Document = &doc;
    port->Dialogs = &dialogs;
    port->SetMode(kGeometryMode);
    // World (0, 0) at pixel (40, 120), 1/8 per pixel: every pixel is an exact world value.
    ViewTransform t;
    t.ScaleX = t.ScaleY = 0.125L;
    t.OriginX = -5;
    t.OriginY = 15;
    port->SetTransform(t);
    port->HookMouse(true);
    // Lines are remembered; KP also adds its key point, as the command would.
    port->SendLine = [this](const std::string& line) {
      sent.push_back(line);
      CommandReply reply{0, ""};
      if (line.rfind("KP,", 0) == 0) {
        const std::string rest = line.substr(3);
        const size_t comma = rest.find(',');
        const int v = doc.Vertex(*ParseReal(rest.substr(0, comma)), *ParseReal(rest.substr(comma + 1, rest.find(',', comma + 1) - comma - 1)));
        reply.result = ScalarXml(std::to_string(v));
      }
      return reply;
    };
  }
  ~ViewPortEditingTest() override {
    port.reset();
    EditorModes() = modes_before;
    ViewOptions().Dividing = dividing_before;
  }

  static void Tools(int edit, int target, int primitive) {
    EditorModes().EditMode = edit;
    EditorModes().TargetMode = target;
    EditorModes().PrimitivesMode = primitive;
  }
  static MouseEventArgs At(int x, int y, Qt::MouseButton button = Qt::LeftButton, bool shift = false) {
    MouseEventArgs e;
    e.Button = button;
    e.X = x;
    e.Y = y;
    if (shift) e.Modifiers = Qt::ShiftModifier;
    return e;
  }
  void Press(int x, int y, Qt::MouseButton b = Qt::LeftButton, bool shift = false) { surface.OnMouseDown(At(x, y, b, shift)); }
  void Move(int x, int y) { surface.OnMouseMove(At(x, y, Qt::NoButton)); }
  void Release(int x, int y, Qt::MouseButton b = Qt::LeftButton, bool shift = false) {
    surface.OnMouseUp(At(x, y, b, shift));
  }
  void Drag(int x1, int y1, int x2, int y2) {
    Press(x1, y1);
    Move((x1 + x2) / 2, (y1 + y2) / 2);
    Move(x2, y2);
    Release(x2, y2);
  }
  std::vector<int> Selected() const {
    std::vector<int> selected;
    for (int i = 1; i < doc.vertices.Count(); ++i)
      if (doc.vertices.GetItem(i)->Selected) selected.push_back(i);
    return selected;
  }

  EditorPreferences modes_before;
  bool dividing_before = false;
  testing::ViewTestDocument doc;
  ViewSurface surface;
  FakeDialogs dialogs;
  std::unique_ptr<ViewPort> port;
  std::vector<std::string> sent;
};

// A square 0..8 x 0..4 (pixels 40..104 x 88..120).
void Square(testing::ViewTestDocument& doc) { doc.Loop({{0, 0}, {8, 0}, {8, 4}, {0, 4}}); }

TEST_F(ViewPortEditingTest, PolylineSendsOneLinePerSegmentUntilTheRightButton) {
  Square(doc);
  Tools(3, 1, 3);
  ViewOptions().Dividing = true;
  Press(42, 121);  // within 5 pixels of (0, 0): the chain starts there
  Release(42, 121);
  Move(70, 60);
  Press(72, 56);
  Release(72, 56);
  Press(100, 56);
  Release(100, 56);
  Press(100, 56, Qt::RightButton);  // ends the chain
  Release(100, 56, Qt::RightButton);
  Press(140, 40);  // a new chain
  Release(140, 40);
  Press(150, 40);
  Release(150, 40);
  EXPECT_EQ(sent, (std::vector<std::string>{"LINE,0,0,4,8,0,True", "LINE,4,8,7.5,8,0,True",
                                            "LINE,12.5,10,13.75,10,0,True"}));
  EXPECT_EQ(dialogs.line_start[0], 13.75L);  // the next segment starts where this one ended
}

TEST_F(ViewPortEditingTest, SegmentRectangleAndCircleSendTheirLines) {
  Square(doc);
  ViewOptions().Dividing = false;
  Tools(3, 1, 2);
  Drag(103, 89, 120, 56);  // starts on the corner (8, 4)
  Press(130, 60);  // a click without a drag draws nothing
  Release(130, 60);
  Tools(3, 1, 5);
  Drag(105, 121, 136, 80);  // the pressed corner meets (8, 0)
  EXPECT_DOUBLE_EQ(static_cast<double>(dialogs.rect_end[0]), 12.0);
  Drag(150, 100, 151, 60);  // one pixel wide is 1/8: a rectangle
  EXPECT_EQ(sent, (std::vector<std::string>{"LINE,8,4,10,8,0,False", "RECT,8,0,12,5,0,False",
                                            "RECT,13.75,2.5,13.875,7.5,0,False"}));

  // A Bezier curve from the corner (8, 4): its inner points 1.5 times as far from the origin.
  sent.clear();
  Tools(3, 1, 4);
  Drag(103, 89, 120, 56);
  EXPECT_EQ(sent, std::vector<std::string>{"BEZIER,8,4,10,8,12,6,15,12,0"});

  // The ellipse from pixel (100, 100) to (160, 130) at 0.1 per pixel, origin (0, 0).
  sent.clear();
  ViewOptions().Dividing = true;
  ViewTransform t;
  t.ScaleX = t.ScaleY = 0.1L;
  port->SetTransform(t);
  doc.vertices.GetItem(1)->X = 1000;  // no key point near the drag
  Tools(3, 1, 7);
  Drag(100, 100, 160, 130);
  // Centre (13.00, world y of row 115), radii rounded to whole units (3, 1.5 -> 2), 30/3 points.
  EXPECT_EQ(sent, std::vector<std::string>{"CIRCLE,PLANE,13.00,-11.50,3.00,2.00,0,10,True"});
}

TEST_F(ViewPortEditingTest, KeyPointsMeetOrAddAndAskAboutTheEdgeUnderThem) {
  Square(doc);
  Tools(3, 0, 1);
  Press(45, 120);  // 5 pixels from key point 1: reused, no line
  Release(45, 120);
  Press(40, 126);  // 6 pixels away: a new key point, no edge under it
  Release(40, 126);
  ViewTransform t;  // 0.1 per pixel, origin (0, 0): two decimals as a snap
  t.ScaleX = t.ScaleY = 0.1L;
  dialogs.answer = kCollisionSplit;
  port->SetTransform(t);
  Press(173, 41);
  EXPECT_EQ(sent, (std::vector<std::string>{"KP,0.00,-0.75,0", "KP,17.30,-4.10,0"}));
  EXPECT_EQ(dialogs.questions, 0);  // nothing under the second
  EXPECT_EQ(dialogs.vertex_shown, 6);

  // Back on the first view: a press on edge 1 asks, and the answer goes out as KPS.
  sent.clear();
  ViewTransform back;
  back.ScaleX = back.ScaleY = 0.125L;
  back.OriginX = -5;
  back.OriginY = 15;
  port->SetTransform(back);
  Press(60, 120);
  EXPECT_EQ(dialogs.questions, 1);
  EXPECT_EQ(sent, (std::vector<std::string>{"KP,2.50,0.00,0", "KPS,7,1,SPLIT"}));
  // A press on a corner asks nothing about the edges that end there.
  Press(40, 120);
  EXPECT_EQ(dialogs.questions, 1);
}

TEST_F(ViewPortEditingTest, RubberBandSelectsTheKeyPointsInsideItsBorder) {
  Square(doc);
  doc.Vertex(4, 2);
  Tools(0, 0, 1);
  doc.vertices.GetItem(1)->Selected = 1;
  // From bottom right to top left; key point 3 (8, 4) at pixel (104, 88) lies on the border.
  Drag(104, 105, 60, 88);
  EXPECT_EQ(Selected(), (std::vector<int>{3, 5}));

  // With Shift the earlier selection stays; without, a press clears it first.
  Press(35, 125, Qt::LeftButton, true);
  Move(45, 115);
  Release(45, 115, Qt::LeftButton, true);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 3, 5}));
  Drag(35, 83, 45, 93);  // around key point 4 only
  EXPECT_EQ(Selected(), std::vector<int>{4});
  EXPECT_TRUE(sent.empty());

  // In a layered task only the current layer's key points are candidates;
  // the others lose their selection unless Shift is held.
  doc.task_class = 1;
  doc.vertices.GetItem(2)->Z = 1;
  doc.vertices.GetItem(2)->Selected = 1;
  Press(30, 130, Qt::LeftButton, true);
  Move(110, 80);
  Release(110, 80, Qt::LeftButton, true);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3, 4, 5}));
  Press(30, 130);
  doc.vertices.GetItem(2)->Selected = 1;
  Move(110, 80);
  Release(110, 80);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 3, 4, 5}));
}

TEST_F(ViewPortEditingTest, PickingAVertexOrAnEdgeShowsItsDialog) {
  Square(doc);
  doc.Vertex(8.125, 4);  // two pixels from key point 3: the lower index wins
  Tools(0, 0, 1);
  Press(105, 88);
  EXPECT_EQ(dialogs.vertex_shown, 3);
  EXPECT_FALSE(dialogs.visible[1]);
  Press(43, 120);  // exactly 3 pixels from key point 1
  EXPECT_EQ(dialogs.vertex_shown, 1);
  Press(44, 120);  // 4 pixels: a band starts instead
  EXPECT_TRUE(port->RubberBand);
  Release(44, 120);

  Tools(0, 1, 4);
  Press(72, 92);  // 4 pixels from the top edge (8, 4)-(0, 4)
  EXPECT_EQ(dialogs.edge_shown, 3);
  EXPECT_FALSE(dialogs.visible[0]);
  EXPECT_EQ(dialogs.line_start[0], 8);  // the line dialog shows the edge's ends
  EXPECT_TRUE(doc.edges.GetItem(3)->Selected);
  EXPECT_EQ(port->FetchEdge(0).Conditions.ApproxStep, 1);  // the default block, selection kept
  EXPECT_TRUE(doc.edges.GetItem(3)->Selected);
}

TEST_F(ViewPortEditingTest, DraggingGoesToTheDocumentAsOneLineAtTheRelease) {
  Square(doc);
  Tools(1, 0, 1);
  Press(104, 121);  // key point 2 (8, 0)
  Move(110, 110);
  // While the mouse moves the key point sits under the cursor.
  EXPECT_EQ(doc.vertices.GetItem(2)->X, 8.75L);
  Move(120, 100);
  Release(120, 100);
  EXPECT_EQ(sent, std::vector<std::string>{"MOVEKP,2,10,2.5"});
  // Put back: the command moves it, and its inverse brings it here.
  EXPECT_EQ(doc.vertices.GetItem(2)->X, 8);
  EXPECT_EQ(doc.vertices.GetItem(2)->Y, 0);

  // An edge keeps its shape and its offset to the cursor.
  sent.clear();
  Tools(1, 1, 2);
  Press(70, 119);  // on edge 1, one pixel above it
  Move(78, 111);
  EXPECT_EQ(doc.vertices.GetItem(1)->X, 1);
  EXPECT_EQ(doc.vertices.GetItem(2)->Y, 1);
  Release(78, 111);
  EXPECT_EQ(sent, std::vector<std::string>{"TRANSLATE,1,1,0,EDGE=1"});
  EXPECT_EQ(doc.vertices.GetItem(1)->X, 0);

  // A press and release without a move sends nothing.
  sent.clear();
  Press(70, 120);
  Release(70, 120);
  EXPECT_TRUE(sent.empty());
}

TEST_F(ViewPortEditingTest, TyingAKeyPointToAnEdgeGoesThroughKps) {
  Square(doc);
  doc.Vertex(4, 1);
  dialogs.visible[0] = true;
  dialogs.link_down = true;
  dialogs.vertex_number = 5;
  dialogs.answer = kCollisionLink;
  Tools(0, 0, 1);
  Press(72, 119);
  EXPECT_EQ(sent, std::vector<std::string>{"KPS,5,1,MERGE"});
  EXPECT_FALSE(dialogs.link_down);
  EXPECT_EQ(Selected(), std::vector<int>{5});
}

TEST_F(ViewPortEditingTest, MeshNodesOfHarmonicTasksFeedTheTimeHistory) {
  const std::uint8_t task_before = ViewOptions().TaskType;
  std::vector<std::vector<int>> picks;
  port->OnMeshNodePick = [&](int node, int edge, int tolerance) { picks.push_back({node, edge, tolerance}); };
  doc.Node(4, 2);  // pixel (72, 104)
  port->SetMode(kMeshMode);
  ViewOptions().TaskType = 4;
  Press(74, 105);
  Press(74, 105, Qt::RightButton);  // the left button only
  ViewOptions().TaskType = 3;       // a modal task has no history
  Press(74, 105);
  ViewOptions().TaskType = task_before;
  EXPECT_EQ(picks, (std::vector<std::vector<int>>{{1, -1, 10}}));
}

TEST_F(ViewPortEditingTest, ApplyingAVertexWritesItsConditionsIntoEverySelectedOne) {
  Square(doc);
  for (int v : {1, 2, 3}) doc.vertices.GetItem(v)->Selected = 1;
  VertexData record = *doc.vertices.GetItem(1);
  record.X = 0.5;
  record.Attributes.UnxKind = 1;
  record.Attributes.Unx = 0.25;
  port->ApplyVertex(1, record);
  EXPECT_EQ(sent, (std::vector<std::string>{"MOVEKP,1,0.5,0,0", "MV,1,UX,0.25,KP", "MV,2,UX,0.25,KP",
                                            "MV,3,UX,0.25,KP"}));
  sent.clear();
  port->ApplyVertex(1, *doc.vertices.GetItem(1));  // OK without changes
  EXPECT_TRUE(sent.empty());
}

}  // namespace
}  // namespace morvis
