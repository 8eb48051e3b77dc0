/*
 * Turns the mesh lists of a document into the texts of four solver files. Each text function runs
 * its body through WithIntegerFields, which may call it a second time with wide fields, so the
 * bodies build a fresh InputText and leave the document alone. Records are validated just before
 * their line is formed, and a bad one abandons the whole text by exception. The Write functions
 * pass the text functions to WriteInputFile, which stores the result.
 */
#include "kernel/exchange/mesh_files.h"

#include "kernel/document/project/object_2d.h"
#include "kernel/exchange/edge_markers.h"
#include "kernel/exchange/input_file.h"
#include "kernel/exchange/input_numbers.h"
#include "kernel/exchange/region_list.h"
#include "kernel/exchange/solver_input_error.h"

namespace morvis {
namespace {

using namespace input_numbers;

// Never returns, which is what lets callers use a pointer right after testing it for null.
[[noreturn]] void Refuse(const std::string& what, int index, const std::string& problem) {
  throw SolverInputRefusal(what + " " + std::to_string(index) + ": " + problem);
}

void RefuseIn3D(const Object_2D& document) {
  if (document.GetTaskClass() == k3DTask) throw SolverInputRefusal("у трёхмерной задачи нет этого файла");
}

const EdgeData& MeshEdge(const Object_2D& document, int e) {
  const EdgeData* edge = document.MeshEdges.GetItem(e);
  if (!edge) Refuse("ребро сетки", e, "пустая запись");
  const int nodes = document.MeshVertices.Count();
  // The count includes placeholder 0, so the last valid node is nodes - 1: with a count of 101,
  // ends 1 to 100 pass.
  if (edge->V1 < 1 || edge->V1 >= nodes || edge->V2 < 1 || edge->V2 >= nodes)
    Refuse("ребро сетки", e, "конец не является узлом сетки");
  return *edge;
}

// Guarantees edge numbers between 1 and the last mesh edge, which Data13Text relies on when it
// indexes the markers with them.
const ElementData& Element(const Object_2D& document, int t) {
  const ElementData* element = document.MeshElements.GetItem(t);
  if (!element) Refuse("элемент", t, "пустая запись");
  const int edges = document.MeshEdges.Count();
  for (int e : {element->E1, element->E2, element->E3})
    if (e < 1 || e >= edges) Refuse("элемент", t, "ребро " + std::to_string(e) + " не является ребром сетки");
  return *element;
}

}  // namespace

std::string Data11Text(const Object_2D& document) {
  return WithIntegerFields([&](const IntegerField& F) {
    const Vertex_List& nodes = document.MeshVertices;
    InputText out;
    // Unlike the counts in data12 and data13, this one is padded to a field, so 100000 nodes
    // already overflow 5 columns and switch the file to the wide layout.
    out.Line(F(nodes.Count() - 1));
    for (int k = 1; k < nodes.Count(); ++k) {
      if (!nodes.GetItem(k)) Refuse("узел сетки", k, "пустая запись");
      const Point3 p = nodes.GetPoint(k);
      out.Line(R(p.x) + " " + R(p.y) + " " + R(p.z));
    }
    return out.text();
  });
}

std::string Data12Text(const Object_2D& document) {
  return WithIntegerFields([&](const IntegerField& F) {
    RefuseIn3D(document);
    const bool layers = document.GetTaskClass() == kLayersTask;
    // Fetched once before the loop, so a marker outside the geometry is refused before any line is
    // made.
    const std::vector<std::int32_t> markers = MeshEdgeMarkers(document);
    InputText out;
    out.Line(F.Count(document.MeshEdges.Count() - 1));
    for (int e = 1; e < document.MeshEdges.Count(); ++e) {
      const EdgeData& edge = MeshEdge(document, e);
      // A vertex number such as 123456 throws Overflow here in the classic layout; the lines made
      // so far are dropped and the text starts again in wide fields.
      const std::string ends = F(edge.V1) + F(edge.V2);
      const std::string marker = F(markers[static_cast<size_t>(e)]);
      // An edge from node 12 to node 7 with marker 3 gives the fields 12, 7, 3 in a layers task
      // and 12, 7, 0, 3 otherwise.
      out.Line(layers ? ends + marker : ends + F(0) + marker);
    }
    return out.text();
  });
}

std::string Data13Text(const Object_2D& document) {
  return WithIntegerFields([&](const IntegerField& F) {
    RefuseIn3D(document);
    const std::vector<std::int32_t> markers = MeshEdgeMarkers(document);
    InputText out;
    out.Line(F.Count(document.MeshElements.Count() - 1));
    for (int t = 1; t < document.MeshElements.Count(); ++t) {
      const ElementData& element = Element(document, t);
      bool marked = false;
      // The markers vector has an entry for each mesh edge index, so the numbers Element let
      // through stay in range. Markers 0, 0, 4 make the last field 1; three zeros make it 0.
      for (int e : {element.E1, element.E2, element.E3}) marked = marked || markers[static_cast<size_t>(e)] != 0;
      out.Line(F(element.E1) + F(element.E2) + F(element.E3) + F(marked ? 1 : 0));
    }
    return out.text();
  });
}

std::string Data15Text(const Object_2D& document) {
  return WithIntegerFields([&](const IntegerField& F) {
    // Returns an empty text where Data12Text and Data13Text refuse, so WriteData15 does not fail
    // for this task class.
    if (document.GetTaskClass() == k3DTask) return std::string();
    // A PLANE element's region is a position among the non-hole areas; one
    // beyond them would send the solver outside its region tables.
    const bool plane = document.GetTaskClass() == kPlaneTask;
    const int regions = static_cast<int>(RegionAreas(document).size());
    InputText out;
    for (int t = 1; t < document.MeshElements.Count(); ++t) {
      const ElementData* element = document.MeshElements.GetItem(t);
      if (!element) Refuse("элемент", t, "пустая запись");
      // With four areas of which one is a hole, regions is 3 and an element with Region 4 is
      // refused.
      if (plane && (element->Region < 1 || element->Region > regions))
        Refuse("элемент", t, "область " + std::to_string(element->Region) + " не входит в 1.." + std::to_string(regions));
      out.Line(F(element->Region));
    }
    return out.text();
  });
}

void WriteData11(const Object_2D& document) {
  // The text is made inside WriteInputFile, not before the call, so that a SolverInputRefusal is
  // caught there and gains the file name.
  WriteInputFile("data11.txt", "Error writing DATA11.TXT", [&] { return Data11Text(document); });
}

void WriteData12(const Object_2D& document) {
  WriteInputFile("data12.txt", "Error writing DATA12.TXT", [&] { return Data12Text(document); });
}

void WriteData13(const Object_2D& document) {
  WriteInputFile("data13.txt", "Error writing DATA13.TXT", [&] { return Data13Text(document); });
}

void WriteData15(const Object_2D& document) {
  WriteInputFile("DATA15.TXT", "Error writing DATA15.TXT", [&] { return Data15Text(document); });
}

}  // namespace morvis
