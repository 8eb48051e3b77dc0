#pragma once
// The small PLANE model of the golden files: two 1 x 0.5 mm squares side by
// side, a piezoceramic (region 1) and a steel one (region 2), with a hole
// area between them in the area list. Geometry vertices 1 (0, 0),
// 2 (1, 0), 3 (1, 0.5), 4 (0, 0.5), 5 (2, 0), 6 (2, 0.5) mm; edges 1: 1-2,
// 2: 2-3 (between the squares), 3: 3-4, 4: 4-1, 5: 2-5, 6: 5-6, 7: 6-3. The
// mesh has the six vertices as nodes, nine edges and four triangles.
//
// Conditions: edge 1 a roller (Un = 0) and grounded (Phi = 0); edge 3 a
// floating electrode of group 1 carrying the charge 1e-9; edge 4 a
// tangential displacement 1e-6 .. 2e-6 (imaginary part 3e-7 at its start);
// edge 5 a tangential stress -1000 .. -2000, an impedance boundary
// (1.5e6) and a hard wall; edge 6 a punch of 5e5; edge 7 a normal stress
// -1e6 .. -2e6 (imaginary part 4e5 at its start) and a normal induction
// 1e-3 .. 2e-3. Vertex 1 pinned; vertex 5 held along its local axis
// (0.6, 0.8) at 1e-6; vertex 6 loaded by 10 along x and -5 along its local
// tangent of the normal (0, 1), imaginary part 2 of the first force.
#include "kernel/document/project/object_2d.h"

namespace morvis::testing {

void BuildGoldenPlaneModel(Object_2D& document);

}  // namespace morvis::testing
