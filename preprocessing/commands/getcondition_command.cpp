// GETCONDITION: the conditions of a key point, mesh node, edge or mesh edge
// as the attributes of an XML result; only the conditions switched on.
#include <utility>

#include "kernel/command/execution/current_document.h"
#include "kernel/command/registry/command_parameters.h"
#include "kernel/command/xml/mxml.h"
#include "kernel/document/project/object_2d.h"
#include "preprocessing/commands/command_support.h"
#include "preprocessing/commands/condition_words.h"
#include "preprocessing/commands/preprocessor_commands.h"

namespace morvis {
namespace {

using C = EdgeCondition;

// Coordinates are written in every case; a condition group adds a pair of attributes, real part
// then imaginary, under names built by VertexWordText.
void ReportVertex(mXMLNode& root, const VertexData& vertex) {
  root.SetAttribute("X", ResultNumberText(vertex.X));
  root.SetAttribute("Y", ResultNumberText(vertex.Y));
  root.SetAttribute("Z", ResultNumberText(vertex.Z));
  // The helpers below are handed this local copy, not the record in the document's list.
  VertexAttributes block = vertex.Attributes;
  for (const int group : {kGroupUnx, kGroupUty, kGroupFnx, kGroupFty}) {
    const int kind = VertexKind(block, group);
    // Only kinds 1 and 2 are reported; a group of any other kind leaves no attribute, so a reader
    // must take a missing name as "not set", not as zero.
    if (kind != 1 && kind != 2) continue;
    for (const bool imaginary : {false, true})
      root.SetAttribute(VertexWordText(group, kind, imaginary), ResultNumberText(VertexValue(block, group, imaginary)));
  }
}

void ReportEdge(mXMLNode& root, const EdgeData& edge) {
  root.SetAttribute("KP1", std::to_string(edge.V1));
  root.SetAttribute("KP2", std::to_string(edge.V2));
  EdgeConditions block = edge.Conditions;
  // Each condition of kind 1 or 2 gives four attributes: real part at ends 1 and 2, then imaginary
  // part at ends 1 and 2. The kind also goes into the name, so a reader can tell kind 2 from kind
  // 1.
  for (const C condition : {C::kUn, C::kUt, C::kPhi, C::kSigmaN, C::kSigmaT}) {
    const int kind = EdgeKind(block, condition);
    if (kind != 1 && kind != 2) continue;
    for (const bool imaginary : {false, true})
      for (const int end : {1, 2})
        root.SetAttribute(EdgeWordText(condition, end, imaginary, kind == 2),
                          ResultNumberText(EdgeValue(block, condition, end, imaginary)));
  }
  // Kind 1 yields ACOUSTIC alone; kind 2 yields ACOUSTIC and both impedances.
  if (block.AcousticKind == 1 || block.AcousticKind == 2) {
    root.SetAttribute("ACOUSTIC", "TRUE");
    if (block.AcousticKind == 2) {
      root.SetAttribute("IMPEDANCE_S1", ResultNumberText(block.Impedance_s1));
      root.SetAttribute("IMPEDANCE_S2", ResultNumberText(block.Impedance_s2));
    }
  }
  // The switch decides, not the values: with DnOn set, zeros are written too.
  if (block.DnOn != 0) {
    root.SetAttribute("DN_S1", ResultNumberText(block.Dn_s1));
    root.SetAttribute("DN_S2", ResultNumberText(block.Dn_s2));
  }
  if (block.HardWall != 0) root.SetAttribute("HARDWALL", "TRUE");
  if (block.ContactGroup != 0) root.SetAttribute("CONTACT", std::to_string(block.ContactGroup));
}

}  // namespace

// Looks the record up by TYPE and NUMBER and hands it to the matching report function. The
// document is only read, and flags is left as the caller set it.
int Cmd_GETCONDITION(tCommandParametersList& parameters, int&, std::string& message, std::string&, int,
                     std::string& result) {
  Object_2D* document = CurrentDocument;
  const std::string type = TextParameter(parameters, "TYPE");
  // At most one of the two list pointers is non-null; later branches rely on this to tell vertices
  // from edges.
  const Vertex_List* vertices = type == "KP" ? &document->Vertices : type == "NODE" ? &document->MeshVertices : nullptr;
  const Edge_List* edges = type == "EDGE" ? &document->Edges : type == "MESHEDGE" ? &document->MeshEdges : nullptr;
  if (vertices == nullptr && edges == nullptr) {
    message = "Не опознан тип обьекта, возможные варианты KP, NODE, EDGE. MESHEDGE";
    return kCommandFailed;
  }
  const int number = IntegerParameter(parameters, "NUMBER");
  mXML xml;
  xml.SetText(kEmptyXml);
  if (vertices != nullptr) {
    // Valid numbers run from 1 to Count() - 1: with Count() = 5, 1 to 4 pass, while 0 and 5 give
    // null without reaching GetItem. An empty slot ends in the same failure.
    const VertexData* vertex = number >= 1 && number < vertices->Count() ? vertices->GetItem(number) : nullptr;
    if (vertex == nullptr) {
      message = type == "KP" ? "Неправильный номер ключевой точки !" : "Неправильный номер ребра !";
      return kCommandFailed;
    }
    ReportVertex(xml.Root(), *vertex);
  } else {
    const EdgeData* edge = number >= 1 && number < edges->Count() ? edges->GetItem(number) : nullptr;
    if (edge == nullptr) {
      message = "Неправильный номер ключевой точки !";
      return kCommandFailed;
    }
    ReportEdge(xml.Root(), *edge);
  }
  // Assigned only on success, so a failed call leaves result untouched.
  result = xml.GetText();
  return kCommandDone;
}

}  // namespace morvis
