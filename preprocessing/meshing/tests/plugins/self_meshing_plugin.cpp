// A mesher plug-in for the tests of the plug-in route of MESH (task type
// "QMG"): like such plug-ins it fills the mesh lists of the document it is
// handed itself, here with the one triangle (0,0) (1,0) (0,1) of area 1.
#include "kernel/document/project/object_2d.h"
#include "kernel/tasks/plugin_abi.h"

#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT MorvisBool ISMESHGENERATOR(void) { return 1; }

EXPORT MorvisBool BuildMesh2D(void* handle) {
  auto* document = static_cast<morvis::Object_2D*>(handle);
  if (document == nullptr) return 0;
  const int a = document->MeshVertices.AddVertex(0, 0, 0);
  const int b = document->MeshVertices.AddVertex(1, 0, 0);
  const int c = document->MeshVertices.AddVertex(0, 1, 0);
  const int ab = document->MeshEdges.AddEdge(a, b);
  const int bc = document->MeshEdges.AddEdge(b, c);
  const int ac = document->MeshEdges.AddEdge(a, c);
  document->MeshElements.AddElement(a, b, c, ab, bc, ac, 1, 1);
  return 1;
}
