#pragma once
// The main window's direct edits of the geometry (no command line, no
// journal, no undo), by the drawing tool that is down.
#include <optional>
#include <string>

namespace morvis {

class DrawingToolState;
class Object_2D;

/// "Удалить" and the Delete key: with the vertex tool the flagged vertices;
/// with the segment tool every edge flagged or in the edge selection; with
/// the area tool the triangles of the selected surfaces. Nothing otherwise.
void DeleteSelectedObjects(Object_2D& document, const DrawingToolState& tools);

/// "Выделить всё": flips the selection of every vertex (vertex tool) or edge
/// (segment tool, by its first vertex) on the current layer. False, with
/// nothing changed, when neither tool is down.
bool InvertSelectionOnLayer(Object_2D& document, const DrawingToolState& tools);

/// The three entries of "Разбить": full (vertices onto the edges they lie
/// near, tolerance 5, then crossings), crossings only, vertices only
/// (tolerance 3); all in the document's task class.
enum class SplitKind { kFull, kCrossings, kAtVertices };
void SplitDrawing(Object_2D& document, SplitKind kind);

/// The extrusion of the first selected area: "EXT,<surface>,10.00"; nothing
/// when no area is selected.
std::optional<std::string> ExtrudeSelectedAreaLine(const Object_2D& document);

}  // namespace morvis
