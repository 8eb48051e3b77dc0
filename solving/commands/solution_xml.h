#pragma once
// The nodal solution as the program's small XML text, out (SOL) and back in
// (APPLYSOL):
//   <XML > <VERTEXDATA > <VERTEX NUMBER="k" X=".." Y=".." Z=".." u=".." ... > </VERTEX> ...
//   </VERTEXDATA> <EDGEDATA > <EDGE NUMBER="k" N1="a" N2="b" > </EDGE> ... </EDGEDATA> </XML>
// one VERTEX per mesh vertex 1..n and one EDGE per mesh edge 1..m. A vertex
// carries the result slots that are not zero, each under its result name in
// lower case, in 8 significant digits; without `with_values` (a mesh not
// solved) only its number and coordinates.
#include <string>

namespace morvis {

class Vertex_List;
class Edge_List;

std::string BuildSolutionXml(const Vertex_List& vertices, const Edge_List& edges, bool with_values = true);

/// Puts a solution text back into the mesh vertices' result slots. Slot j of
/// vertex k takes the k-th VERTEX's attribute "RES<j>", or else the attribute
/// named by the slot's result name (what BuildSolutionXml writes), or else 0;
/// a value that is not a number reads as 0. Nothing changes on failure:
/// false with "Это не данные решения" (no VERTEXDATA, or not the XML
/// dialect) or "Геометрия отличается от данной" (other vertex or edge counts).
bool ApplySolutionXml(const std::string& text, Vertex_List& vertices, const Edge_List& edges, std::string& message);

}  // namespace morvis
