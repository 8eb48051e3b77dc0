// Mesher plug-in of the Triangle route. MESH meshes through the Triangle
// exchange files itself (a_poly.pol, triangle.ini) and only requires a valid
// mesher plug-in for the task type; this one says so. It builds no mesh of
// its own: BuildMesh2D, which MESH calls only for a plug-in that meshes the
// document directly, declines. It has no options (the switches live in
// triangle.ini, edited by the mesher parameter window).
#include "solving/plugins/kit/plugin_kit.h"

namespace morvis::plugin {

const PluginIdentity& ThisPlugin() {
  static const PluginIdentity identity{false, true, 255, 2, 8, 0,
                                       "Генератор треугольной сетки Triangle (a_poly.pol, triangle.ini)"};
  return identity;
}

}  // namespace morvis::plugin

MORVIS_PLUGIN_EXPORT MorvisBool BuildMesh2D(void* /*document*/) { return 0; }
