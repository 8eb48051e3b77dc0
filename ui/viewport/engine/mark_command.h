#pragma once
// The console command S: marks one edge or key point of the geometry view.
// "S,NUM,TYPE=EDGE": with TYPE "EDGE" or "KP", NUM an index of the edge or
// vertex list. S on another item moves the mark to it; S on the marked item
// again removes the mark. The mark is the selection byte of the record and
// the geometry view's SelectedEdge or SelectedVertex.
#include <cstdint>
#include <string>

namespace morvis {

class Edge_List;
class Vertex_List;
class ViewPort;
class tCommandParametersList;

/// Declares and binds S.
void RegisterViewPortCommands();

int Cmd_S(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo, int journalling,
          std::string& result);

/// The engine of the geometry view, whose marks S moves (not owned);
/// nullptr while there is none, and S then keeps the marks itself.
void SetGeometryViewPort(ViewPort* port);
ViewPort* GeometryViewPort();

/// Moves the mark of `selected` to edge `number`: false, and nothing changed,
/// when the number is not an edge 1..Count-1 with a record.
bool MarkEdge(Edge_List& edges, std::int32_t number, std::int32_t& selected);
/// The same over the key points.
bool MarkVertex(Vertex_List& vertices, std::int32_t number, std::int32_t& selected);

}  // namespace morvis
