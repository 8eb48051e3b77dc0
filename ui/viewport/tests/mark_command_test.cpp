// The command S: moving the mark between edges and key points, through the
// command language on a real document.
#include <gtest/gtest.h>

#include "kernel/command/execution/command_executor.h"
#include "kernel/command/execution/current_document.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/services/user_services.h"
#include "kernel/testing/recording_services.h"
#include "ui/viewport/engine/mark_command.h"
#include "ui/viewport/engine/view_port.h"

namespace morvis {
namespace {

// The steps share one list and one selected number, so each starts from what the step before left
// behind. Reordering or removing a step changes what the later ones should expect.
TEST(MarkEdge, MarkMovesAndToggles) {
  Vertex_List vertices;
  Edge_List edges(&vertices);
  for (int i = 0; i < 6; ++i) vertices.AddVertex(i, 0, 0);
  // Item 0 stands as a placeholder, so real edges are numbered from 1 and Count() is 5. That makes
  // 5 the first number past the end and 4 the last one accepted.
  edges.AddEdge(0, 0);
  for (int i = 1; i < 5; ++i) edges.AddEdge(i, i + 1);  // edges 1..4

  struct Step {
    int number;
    bool accepted;
    int selected_after;
    std::vector<int> marked;  // edges whose selection byte is set afterwards
  };
  const Step steps[] = {
      {3, true, 3, {3}},
      {3, true, 0, {}},      // the marked item again: the mark goes
      {3, true, 3, {3}},
      {4, true, 4, {4}},     // another item: the mark moves
      {0, false, 4, {4}},    // the placeholder
      {5, false, 4, {4}},    // the edge count
      {-2, false, 4, {4}},
      {1, true, 1, {1}},
  };
  // Zero means that nothing is marked, which works because the placeholder can never be marked.
  std::int32_t selected = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.number);
    EXPECT_EQ(MarkEdge(edges, s.number, selected), s.accepted);
    EXPECT_EQ(selected, s.selected_after);
    // The bytes are gathered from the whole list, item 0 included, so a mark left behind on a
    // former edge shows up as well as a missing one.
    std::vector<int> marked;
    for (int i = 0; i < edges.Count(); ++i)
      if (edges.GetItem(i)->Selected) marked.push_back(i);
    EXPECT_EQ(marked, s.marked);
  }
}

TEST(MarkVertex, EmptyItemsAreRefused) {
  Vertex_List vertices;
  vertices.AddVertex(0, 0, 0);
  vertices.AddVertex(1, 0, 0);
  vertices.Add(nullptr);
  // Number 2 lies inside the list here, so the refusal comes from the null item and not from the
  // range.
  vertices.SetItem(2, nullptr);  // an empty item
  std::int32_t selected = 0;
  EXPECT_FALSE(MarkVertex(vertices, 2, selected));
  EXPECT_TRUE(MarkVertex(vertices, 1, selected));
  EXPECT_EQ(selected, 1);
}

// The command registries, the geometry view port and CurrentDocument are global, so the fixture
// sets them up before each test and resets them afterwards.
class CommandSTest : public ::testing::Test {
 protected:
  CommandSTest() {
    FormalCommands().Clear();
    CommandHandlers().Clear();
    RegisterViewPortCommands();
    for (int i = 1; i <= 5; ++i) document.Vertices.AddVertex(i, i, 0);  // vertices 1..5
    for (int i = 1; i < 5; ++i) document.Edges.AddEdge(i, i + 1);      // edges 1..4
  }
  ~CommandSTest() override {
    // A test's view port is a local of its body and is already destroyed by now, so the global
    // pointer to it must be dropped.
    SetGeometryViewPort(nullptr);
    FormalCommands().Clear();
    CommandHandlers().Clear();
    // The document member is destroyed after this body, and the global pointer must not outlive
    // it.
    CurrentDocument = nullptr;
  }

  struct Outcome {
    int status;
    int flags;
    std::string message;
  };
  Outcome Run(const std::string& line) {
    Outcome out{-1, 0, {}};
    std::string result;
    out.status = ExecuteCommandLine(&document, line, result, out.message, out.flags, 0, 0);
    return out;
  }

  // Declared before the document, so the services are constructed first and destroyed last.
  testing::ScopedRecordingServices services;
  Object_2D document;
};

TEST_F(CommandSTest, MarksAnEdgeAndAKeyPointOfTheGeometryView) {
  ViewSurface surface;
  ViewPort geometry(&surface);
  SetGeometryViewPort(&geometry);

  Outcome out = Run("S,3");
  EXPECT_EQ(out.status, kCommandDone);
  EXPECT_EQ(out.flags, kRefreshGeometry);
  EXPECT_EQ(document.Edges.GetItem(3)->Selected, 1);
  EXPECT_EQ(geometry.SelectedEdge, 3);

  out = Run("S,2,TYPE=KP");
  EXPECT_EQ(out.status, kCommandDone);
  EXPECT_EQ(document.Vertices.GetItem(2)->Selected, 1);
  EXPECT_EQ(geometry.SelectedVertex, 2);
  // Edges and key points carry separate marks: marking key point 2 leaves edge 3 marked.
  EXPECT_EQ(geometry.SelectedEdge, 3);

  // TYPE=EDGE equals giving no type: this moves the mark from 3 to 4, and the plain S,4 after it
  // hits the same edge and clears it.
  Run("S,4,TYPE=EDGE");
  EXPECT_EQ(document.Edges.GetItem(3)->Selected, 0);
  EXPECT_EQ(document.Edges.GetItem(4)->Selected, 1);
  Run("S,4");
  EXPECT_EQ(document.Edges.GetItem(4)->Selected, 0);
  EXPECT_EQ(geometry.SelectedEdge, 0);
}

// The message names the parameter, the value given and the numbers it takes.
TEST_F(CommandSTest, BadParametersFailAndChangeNothing) {
  // A mark is set first so that a failing command has something it could disturb.
  Run("S,2");
  // Number 5 fails as an edge but would pass as a key point, whose range ends one later. The last
  // number exceeds 32 bits, and the message still quotes it as typed.
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"S,0", "Неверный параметер NUM=0 (an edge 1..4)"},
      {"S,5", "Неверный параметер NUM=5 (an edge 1..4)"},
      {"S,3,TYPE=LINE", "Неверный параметер TYPE=LINE (EDGE or KP)"},
      {"S,ABC", "Неверный параметер NUM=ABC (an edge 1..4)"},
      {"S,6,TYPE=KP", "Неверный параметер NUM=6 (a key point 1..5)"},
      {"S,99999999999", "Неверный параметер NUM=99999999999 (an edge 1..4)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Outcome out = Run(c.line);
    EXPECT_EQ(out.status, kCommandFailed);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(out.flags, 0);
  }
  for (int i = 1; i < document.Edges.Count(); ++i) EXPECT_EQ(document.Edges.GetItem(i)->Selected, i == 2) << i;
  for (int i = 1; i < document.Vertices.Count(); ++i) EXPECT_EQ(document.Vertices.GetItem(i)->Selected, 0) << i;
}

// With no view port to hold the number, the earlier mark must still be found: marking 3 clears 1,
// and marking 3 again clears it.
TEST_F(CommandSTest, WorksWithoutAGeometryView) {
  EXPECT_EQ(Run("S,1,TYPE=KP").status, kCommandDone);
  EXPECT_EQ(Run("S,3,TYPE=KP").status, kCommandDone);
  EXPECT_EQ(document.Vertices.GetItem(1)->Selected, 0);
  EXPECT_EQ(document.Vertices.GetItem(3)->Selected, 1);
  Run("S,3,TYPE=KP");
  EXPECT_EQ(document.Vertices.GetItem(3)->Selected, 0);
}

}  // namespace
}  // namespace morvis
