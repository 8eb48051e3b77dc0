/*
 * Runs SOL and APPLYSOL as command lines through the fixture's Execute, on a mesh of three
 * vertices and three edges, and checks status, message and XML. Values go into the vertex slots
 * through Result; SOL writes them out as VERTEXDATA followed by EDGEDATA, and APPLYSOL reads such
 * text from a variable and puts them back. The solved_ flag links the two: SOL lists no values
 * while it is false, and APPLYSOL sets it. Status 0 is success, 1 a listing without values and 2 a
 * failure.
 */
#include <gtest/gtest.h>

#include "kernel/command/xml/mxml.h"
#include "solving/tests/command_test_fixture.h"

namespace morvis {
namespace {

using SolCommand = SolutionCommandTest;

// A mesh whose SOLVE failed (or never ran) has no solution to list: its
// slots hold zeros or an older run's values. SOL lists the mesh alone, every
// vertex with its number and coordinates and no slot, and says why.
TEST_F(SolCommand, AnUnsolvedMeshIsListedWithoutValues) {
  Result(1, "u") = 1.5e-3L;  // left by an older run
  solved_ = false;
  const Outcome out = Execute("SOL");
  EXPECT_EQ(out.status, 1);
  EXPECT_EQ(out.message, "Task not solved yet: the mesh vertices are listed without values");
  mXML xml;
  xml.SetText(out.result);
  ASSERT_EQ(xml.Root().ChildCount(), 2u);
  const mXMLNode* vertices = xml.Root().GetChild(0);
  ASSERT_EQ(vertices->ChildCount(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    const mXMLNode* vertex = vertices->GetChild(k);
    // Four attributes make a vertex without slots; the leftover u of vertex 1 would make five.
    ASSERT_EQ(vertex->Attributes().size(), 4u) << k;
    EXPECT_EQ(vertex->GetAttribute("NUMBER"), std::to_string(k + 1));
  }
  EXPECT_EQ(vertices->GetChild(1)->GetAttribute("X"), "0.5");
  EXPECT_EQ(xml.Root().GetChild(1)->ChildCount(), 3u);
}

TEST_F(SolCommand, ASolutionOfZerosListsOnlyNumbersAndCoordinates) {
  const Outcome out = Execute("SOL");
  ASSERT_EQ(out.status, 0);
  EXPECT_EQ(out.flags, 0);
  mXML xml;
  xml.SetText(out.result);
  ASSERT_EQ(xml.Root().ChildCount(), 2u);
  const mXMLNode* vertices = xml.Root().GetChild(0);
  const mXMLNode* edges = xml.Root().GetChild(1);
  EXPECT_EQ(vertices->Name(), "VERTEXDATA");
  EXPECT_EQ(edges->Name(), "EDGEDATA");
  ASSERT_EQ(vertices->ChildCount(), 3u);
  const mXMLNode* second = vertices->GetChild(1);
  EXPECT_EQ(second->Name(), "VERTEX");
  // Zero slots are left out, so this vertex looks just like one of an unsolved mesh; the status 0
  // checked above is what tells the two apart.
  ASSERT_EQ(second->Attributes().size(), 4u);
  EXPECT_EQ(second->GetAttribute("NUMBER"), "2");
  EXPECT_EQ(second->GetAttribute("X"), "0.5");
  EXPECT_EQ(second->GetAttribute("Y"), "0");
  ASSERT_EQ(edges->ChildCount(), 3u);
  // Edges refer to vertices by number, counted from 1: the third runs from vertex 3 back to vertex
  // 1.
  EXPECT_EQ(edges->GetChild(2)->GetAttribute("NUMBER"), "3");
  EXPECT_EQ(edges->GetChild(2)->GetAttribute("N1"), "3");
  EXPECT_EQ(edges->GetChild(2)->GetAttribute("N2"), "1");
}

TEST_F(SolCommand, NonZeroSlotsAreWrittenUnderTheirNamesInEightDigits) {
  Result(1, "u") = 1.5e-3L;
  Result(1, "Srr") = 1.0L / 3.0L;
  mXML xml;
  xml.SetText(Execute("SOL").result);
  const mXMLNode* first = xml.Root().GetChild(0)->GetChild(0);
  EXPECT_EQ(first->Attributes().size(), 6u);
  EXPECT_EQ(first->GetAttribute("u"), "0.0015");
  EXPECT_EQ(first->GetAttribute("srr"), "0.33333333");
  EXPECT_EQ(first->Attributes().back().Name, "srr");  // written in lower case
}

// SOL's own output applied again brings the solution back (to its 8 digits)
// instead of clearing every slot.
TEST_F(SolCommand, SolFedBackToApplysolRestoresTheSolution) {
  Result(1, "u") = 1.5e-3L;
  Result(2, "phi") = -12.25L;
  Result(3, "Srr") = 1.0L / 3.0L;
  ASSERT_EQ(Execute("$S=SOL").status, 0);
  // A non-zero filler: a slot that APPLYSOL passed over would still read 7, so the zeros expected
  // below must have been written by the command.
  for (int k = 1; k <= 3; ++k) mesh_vertices_.GetItem(k)->Results.fill(7);

  const Outcome out = Execute("APPLYSOL,S");
  EXPECT_EQ(out.status, 0) << out.message;
  EXPECT_EQ(out.flags, 8);
  // An exact comparison with a long double literal: where that type is wider than double, parsing
  // "0.0015" through a double would give a neighbouring value and fail here.
  EXPECT_EQ(Result(1, "u"), 1.5e-3L);
  EXPECT_EQ(Result(2, "phi"), -12.25L);
  EXPECT_EQ(Result(3, "Srr"), 0.33333333L);
  EXPECT_EQ(Result(1, "v"), 0);  // absent slots are zero
  EXPECT_EQ(Result(3, "T3"), 0);
}

TEST_F(SolCommand, ApplysolTakesNumberedResultsFirst) {
  mXML xml;
  xml.SetText(kEmptyXml);
  mXMLNode* vertices = xml.Root().AddChild("VERTEXDATA");
  mXMLNode* first = vertices->AddChild("VERTEX");
  first->SetAttribute("RES0", "2.5");
  first->SetAttribute("u", "9");     // RES0 names the same slot and wins
  first->SetAttribute("RES54", "abc");  // not a number: 0
  first->SetAttribute("phi", "3");
  vertices->AddChild("VERTEX");
  vertices->AddChild("VERTEX")->SetAttribute("RES8", "-1E-3");
  mXMLNode* edges = xml.Root().AddChild("EDGEDATA");
  // Bare edges are enough to be accepted: three of them match the mesh, and they carry no N1 or N2
  // to compare.
  for (int i = 0; i < 3; ++i) edges->AddChild("EDGE");
  VariableList().SetValue("X", xml.GetText());
  // An earlier value that the command has to clear: 0 is expected afterwards.
  Result(1, "T3") = 5;
  solved_ = false;

  ASSERT_EQ(Execute("APPLYSOL,X").status, 0);
  EXPECT_TRUE(solved_);  // the mesh holds a solution: SOL and VALUE read it
  EXPECT_EQ(Result(1, "u"), 2.5L);
  EXPECT_EQ(Result(1, "phi"), 3);
  EXPECT_EQ(Result(1, "T3"), 0);
  EXPECT_EQ(Result(3, "uvsum"), -1e-3L);
}

TEST_F(SolCommand, ApplysolRefusesOtherDataAndChangesNothing) {
  Result(2, "u") = 4;
  ASSERT_EQ(Execute("$S=SOL").status, 0);
  mXML more;
  more.SetText(VariableList().GetValue("S"));
  more.Root().GetChild(0)->AddChild("VERTEX");  // one vertex too many
  VariableList().SetValue("MORE", more.GetText());
  mXML fewer_edges;
  fewer_edges.SetText(kEmptyXml);
  // The vertices match the mesh, so the refusal can only come from the edges, two against three.
  for (int i = 0; i < 3; ++i) fewer_edges.Root().NodeByPath("VERTEXDATA")->AddChild("VERTEX");
  for (int i = 0; i < 2; ++i) fewer_edges.Root().NodeByPath("EDGEDATA")->AddChild("EDGE");
  VariableList().SetValue("FEWER", fewer_edges.GetText());
  VariableList().SetValue("EMPTY", kEmptyXml);
  VariableList().SetValue("BROKEN", "<XML><VERTEXDATA>");
  // The saved text holds 4 for this slot. The first three vertices in MORE fit the mesh, so an
  // APPLYSOL that wrote values before comparing the counts would leave 4 here instead of 5.
  Result(2, "u") = 5;

  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"APPLYSOL,EMPTY", "Это не данные решения"},
      {"APPLYSOL,UNDEFINED", "Это не данные решения"},
      {"APPLYSOL,BROKEN", "Это не данные решения"},
      {"APPLYSOL,MORE", "Геометрия отличается от данной"},
      {"APPLYSOL,FEWER", "Геометрия отличается от данной"},
  };
  for (const auto& c : cases) {
    const Outcome out = Execute(c.line);
    EXPECT_EQ(out.status, 2) << c.line;
    EXPECT_EQ(out.message, c.message) << c.line;
  }
  EXPECT_EQ(Result(2, "u"), 5);
}

TEST_F(SolCommand, WithoutADocumentBothFail) {
  SetSolutionCommandDocumentAccess({});
  EXPECT_EQ(Execute("SOL").status, 2);
  EXPECT_EQ(Execute("APPLYSOL,S").status, 2);
}

}  // namespace
}  // namespace morvis
