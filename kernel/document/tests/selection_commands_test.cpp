// SEL and SELXML over the vertex, edge and surface selections.
#include <gtest/gtest.h>

#include "command_test_support.h"

namespace morvis {
namespace {

// Runs SEL and SELXML lines through File and compares the document's vertex, edge and surface
// selections with expected index lists. SetUp gives the document known element counts and stores
// index lists in variables, which the XML mode reads by name. The tests rely on those counts,
// because they decide which index is the first to be refused.
class SelectionTest : public DocumentCommandTest {
 protected:
  void SetUp() override {
    DocumentCommandTest::SetUp();
    for (int i = 1; i <= 6; ++i) document->Vertices.AddVertex(i, 0, 0);  // 7 with the placeholder
    document->Edges.AddEdge(1, 2);
    document->Edges.AddEdge(2, 3);
    document->Edges.AddEdge(3, 4);  // 4 with the placeholder
    // Surfaces get no placeholder, so three calls give indices 0 to 2 and the 3 listed in M is out
    // of range.
    for (int i = 0; i < 3; ++i) document->Surfaces.NewSurface();
    VariableList().SetValue("L", "<XML ><I >0</I><I >2</I> </XML>");
    VariableList().SetValue("M", "<XML ><I >0</I><I >3</I> </XML>");
    VariableList().SetValue("BAD", "<XML ><I >1</I>");
  }
  std::vector<std::int32_t> Members(const tGeoUnion& selection) { return selection.Members(); }
};

// The rows share one document, so each starts from the selection that earlier rows left, and
// reordering them changes the results. A refused line can still alter the selection: S without a
// number turns {3} into {}, and list M, holding 0 and 3, turns {0, 2} into {0}.
TEST_F(SelectionTest, ModesInSequence) {
  const tSceneSelection& s = document->Selection;
  struct Case {
    const char* line;
    int status;
    const char* message;
    const tGeoUnion* selection;
    std::vector<std::int32_t> members;
  };
  const Case cases[] = {
      {"SEL,S,V,5", 0, "", &s.VertexSelection, {5}},
      {"SEL,A,V,6", 0, "", &s.VertexSelection, {5, 6}},
      {"SEL,A,V,6", 0, "", &s.VertexSelection, {5, 6}},
      {"SEL,U,V,5", 0, "", &s.VertexSelection, {6}},
      {"SEL,U,V,4", 0, "", &s.VertexSelection, {6}},
      {"SEL,A,V,7", 2, "Неверный индекс вершины", &s.VertexSelection, {6}},
      {"SEL,NONE,V", 0, "", &s.VertexSelection, {}},
      {"SEL,ALL,E", 0, "", &s.EdgeSelection, {0, 1, 2, 3}},
      {"SEL,XML,S,L", 0, "", &s.SurfaceSelection, {0, 2}},
      {"SEL,XML,S,M", 2, "Неверный индекс поверхности", &s.SurfaceSelection, {0}},
      {"SEL,ALL,S", 0, "", &s.SurfaceSelection, {0, 1, 2}},
      {"SEL,XML,E,UNDEFINED", 0, "", &s.EdgeSelection, {}},
      {"SEL,S,E,-1", 2, "Неверный индекс ребра", &s.EdgeSelection, {}},
      {"SEL,A,V,3", 0, "", &s.VertexSelection, {3}},
      {"SEL,S,V", 2, "Не задан номер элемента (NUM)", &s.VertexSelection, {}},
      {"SEL,A,V,ABC", 2, "Неверный номер элемента: ABC", &s.VertexSelection, {}},
      {"SEL,X,V", 2, "Неверный параметер MODE=X (NONE, S, U, A, ALL or XML)", &s.VertexSelection, {}},
      {"SEL,SET,E,1", 2, "Неверный параметер MODE=SET (NONE, S, U, A, ALL or XML)", &s.EdgeSelection, {}},
      {"SEL,S,Q,1", 0, "", &s.VertexSelection, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Outcome out = File(c.line);
    EXPECT_EQ(out.status, c.status);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(out.flags, 0);  // SEL redraws nothing itself
    EXPECT_EQ(Members(*c.selection), c.members);
  }
  const Outcome bad = File("SEL,XML,V,BAD");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.message.rfind("Переменная BAD не содержит списка индексов", 0), 0u) << bad.message;
}

// Members keep the order in which they were added, 3 before 1, and the trip through the variable
// must preserve it. Emptying the selection in between shows that the list comes from K.
TEST_F(SelectionTest, SelXmlKeepsASelectionInAVariable) {
  File("SEL,S,E,3");
  File("SEL,A,E,1");
  const Outcome kept = File("$K=SELXML,E");
  EXPECT_EQ(kept.status, 0);
  File("SEL,NONE,E");
  EXPECT_EQ(File("SEL,XML,E,K").status, 0);
  EXPECT_EQ(Members(document->Selection.EdgeSelection), (std::vector<std::int32_t>{3, 1}));
  const Outcome wrong = File("SELXML,Q");
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.message, "Неверный тип выделения: Q");
}

TEST_F(SelectionTest, SelectionsFollowTheirLists) {
  File("SEL,S,V,6");
  // Deleting vertex 2 moves the later ones down by one, so the selected 6 must become 5 to stay on
  // the same vertex.
  document->Vertices.Delete(2);
  EXPECT_EQ(Members(document->Selection.VertexSelection), (std::vector<std::int32_t>{5}));
  File("SEL,ALL,V");
  document->Clear();
  EXPECT_TRUE(document->Selection.VertexSelection.Members().empty());
}

}  // namespace
}  // namespace morvis
