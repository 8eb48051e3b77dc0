/*
 * Writes mesh coordinates, nodal results and edge ends as XML, and reads the results back into a
 * mesh of matching size. Elements are matched by position: list item 0 is a placeholder, so item k
 * pairs with child k - 1. Reading parses the text and compares both counts before the first vertex
 * is changed, so a refused text leaves the mesh as it was.
 */
#include "solving/commands/solution_xml.h"

#include <array>
#include <optional>

#include "kernel/command/xml/mxml.h"
#include "kernel/global/result_names.h"
#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/containers/vertex_list.h"
#include "platform/number_text.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

// Slot of an attribute name "RES<j>", j = 0..54; nothing for any other name.
std::optional<int> ResSlot(const std::string& name) {
  // At least four characters means at least one after the prefix, which is compared without regard
  // to case.
  if (name.size() < 4 || AsciiUpper(name.substr(0, 3)) != "RES") return std::nullopt;
  const auto j = ParseInteger(name.substr(3));
  // The digit test refuses signs and blanks whatever ParseInteger accepts, so "RES07" gives slot 7
  // but "RES+7" gives nothing.
  if (!j || *j < 0 || *j >= kResultCount || name.find_first_not_of("0123456789", 3) != std::string::npos)
    return std::nullopt;
  return static_cast<int>(*j);
}

long double NumberOrZero(const std::string& text) { return ParseReal(text).value_or(0.0L); }

// The result slots a VERTEX element gives: "RES<j>" before the result name.
std::array<long double, kResultCount> SlotsOf(const mXMLNode& vertex) {
  // Starts at zero, so a slot the element does not mention is cleared in the mesh rather than
  // kept.
  std::array<long double, kResultCount> slots{};
  std::array<bool, kResultCount> by_number{};
  for (const auto& attribute : vertex.Attributes()) {
    if (const auto j = ResSlot(attribute.Name)) {
      slots[*j] = NumberOrZero(attribute.Value);
      by_number[*j] = true;
    }
  }
  // A second pass, because by_number must be complete first: RES3="2" beside slot 3's result name
  // with "5" gives 2 in either attribute order.
  for (const auto& attribute : vertex.Attributes()) {
    const int j = FindResultName(attribute.Name);
    if (j >= 0 && !by_number[j]) slots[j] = NumberOrZero(attribute.Value);
  }
  return slots;
}

// Items 1..count-1 of a list whose item 0 is the placeholder.
size_t RealItemCount(int count) { return count > 1 ? static_cast<size_t>(count - 1) : 0; }

// Scans to the end, so the last of several matching children wins; null when there is none.
const mXMLNode* LastChildNamed(const mXMLNode& node, std::string_view name) {
  const mXMLNode* found = nullptr;
  for (size_t i = 0; i < node.ChildCount(); ++i)
    if (SameTextAscii(node.GetChild(i)->Name(), name)) found = node.GetChild(i);
  return found;
}

}  // namespace

std::string BuildSolutionXml(const Vertex_List& vertices, const Edge_List& edges, bool with_values) {
  mXML xml;
  xml.SetText(kEmptyXml);
  mXMLNode* vertex_data = xml.Root().AddChild("VERTEXDATA");
  for (int k = 1; k < vertices.Count(); ++k) {
    mXMLNode* vertex = vertex_data->AddChild("VERTEX");
    const Point3 p = vertices.GetPoint(k);
    vertex->SetAttribute("NUMBER", std::to_string(k));
    vertex->SetAttribute("X", FloatToStr(p.x));
    vertex->SetAttribute("Y", FloatToStr(p.y));
    vertex->SetAttribute("Z", FloatToStr(p.z));
    if (const VertexData* record = with_values ? vertices.GetItem(k) : nullptr) {
      // Zero results can be left out because SlotsOf reads an absent slot as 0.
      for (int j = 0; j < kResultCount; ++j)
        if (record->Results[j] != 0) vertex->SetAttribute(AsciiLower(kResultNames[j]), FloatToStr(record->Results[j], 8));
    }
  }
  mXMLNode* edge_data = xml.Root().AddChild("EDGEDATA");
  for (int k = 1; k < edges.Count(); ++k) {
    mXMLNode* edge = edge_data->AddChild("EDGE");
    // An edge without a record is still written, with both ends 0, so that the EDGE count agrees
    // with the list when the text is applied.
    const EdgeData* record = edges.GetItem(k);
    edge->SetAttribute("NUMBER", std::to_string(k));
    edge->SetAttribute("N1", std::to_string(record ? record->V1 : 0));
    edge->SetAttribute("N2", std::to_string(record ? record->V2 : 0));
  }
  return xml.GetText();
}

bool ApplySolutionXml(const std::string& text, Vertex_List& vertices, const Edge_List& edges, std::string& message) {
  mXML xml;
  try {
    xml.SetText(text);
  } catch (const XmlParseError&) {
    message = "Это не данные решения";
    return false;
  }
  const mXMLNode* vertex_data = LastChildNamed(xml.Root(), "VERTEXDATA");
  if (!vertex_data) {
    message = "Это не данные решения";
    return false;
  }
  const mXMLNode* edge_data = LastChildNamed(xml.Root(), "EDGEDATA");
  // A text without EDGEDATA counts as zero edges and so passes only for a mesh that has none.
  const size_t edge_count = edge_data ? edge_data->ChildCount() : 0;
  // Every child counts here, whatever its name. A vertex list with Count() 4 needs exactly 3
  // children.
  if (vertex_data->ChildCount() != RealItemCount(vertices.Count()) || edge_count != RealItemCount(edges.Count())) {
    message = "Геометрия отличается от данной";
    return false;
  }
  for (int k = 1; k < vertices.Count(); ++k) {
    VertexData* record = vertices.GetItem(k);
    // The count check above guarantees that child k - 1 exists. The whole slot array is replaced,
    // not merged with the old results.
    if (record) record->Results = SlotsOf(*vertex_data->GetChild(static_cast<size_t>(k - 1)));
  }
  return true;
}

}  // namespace morvis
