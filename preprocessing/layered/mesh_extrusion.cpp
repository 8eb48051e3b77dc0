/*
 * Extrudes a meshed layered task once, checking every precondition before the first change, and
 * translates a refused outcome into the text for the user.
 */
#include "preprocessing/layered/mesh_extrusion.h"

#include "kernel/document/project/object_2d.h"
#include "preprocessing/meshing/conversion/quadratic_mesh.h"

namespace morvis {

MeshExtrusion ExtrudeLayeredMesh(Object_2D& document) {
  if (!document.Meshed || document.GetTaskClass() != kLayersTask) return MeshExtrusion::kNoLayeredMesh;
  // Tested before the 6-node check: an extruded mesh is 6-node too, so the reverse order would
  // report the wrong reason.
  if (document.SourceAsLayers()) return MeshExtrusion::kAlreadyExtruded;
  // A 6-node mesh has mid-edge nodes in its triangles' chains: prisms over
  // it would stand on the wrong corners.
  if (IsQuadraticMesh(document)) return MeshExtrusion::kAlreadyQuadratic;
  document.SetSourceAsLayers(true);
  // The flag is read back because the setter's refusal shows only as a flag still false.
  if (!document.SourceAsLayers()) return MeshExtrusion::kRefusedByLayers;
  BuildQuadraticMesh(document);
  BuildVertexElementLinks(document);
  return MeshExtrusion::kExtruded;
}

const char* MeshExtrusionRefusal(MeshExtrusion outcome) {
  switch (outcome) {
    case MeshExtrusion::kNoLayeredMesh:
      return "Выдавить можно только построенное разбиение слоистой задачи.";
    case MeshExtrusion::kAlreadyExtruded:
      return "Разбиение уже выдавлено. Чтобы выдавить его по нынешним слоям, постройте разбиение заново.";
    case MeshExtrusion::kAlreadyQuadratic:
      return "Разбиение уже преобразовано в шестиузловое и не может быть выдавлено. Постройте разбиение заново.";
    case MeshExtrusion::kExtruded:
    case MeshExtrusion::kRefusedByLayers:
      break;
  }
  // Reached by the two outcomes without a text, so callers must test for null before printing.
  return nullptr;
}

}  // namespace morvis
