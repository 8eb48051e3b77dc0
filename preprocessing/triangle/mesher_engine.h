#pragma once
// The call into the Triangle library itself. Only the helper program links it:
// on bad input the library ends the process with exit(), it may loop for ever
// on extreme quality bounds, and it changes the floating-point control state,
// so it never runs inside morvis.
#include <string>

#include "preprocessing/triangle/poly_reader.h"
#include "preprocessing/triangle/triangle_mesh.h"

namespace morvis {

/// Triangulates the graph with the given switches (as MesherSwitchesFor
/// builds them: numbering from 1, edge list and regional attributes on).
/// Point attributes are not passed. The mesher's messages go to standard output.
TriangleMesh TriangulatePoly(const PolyFileContents& poly, const std::string& switches);

}  // namespace morvis
