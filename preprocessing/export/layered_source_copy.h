#pragma once
// The flattened source geometry of a LAYERS task, built in a copy of the
// drawing. The exports read it there, so they never replace the document's
// own source lists, which a layered mesh built by MESH refers to.
#include <memory>

namespace morvis {

class Object_2D;

/// A new document holding the drawing of `document` (vertices, edges, areas,
/// area polygons, layers, class) with its source lists built
/// (ChangeSourceAsLayers). Exceptions of the build pass to the caller.
std::unique_ptr<Object_2D> MakeLayeredSourceCopy(const Object_2D& document);

}  // namespace morvis
