#pragma once
// Documents for the solver-input tests, built through the document's lists
// as meshing leaves them: geometry vertices first among the mesh nodes, mesh
// edges marked with the geometry edge they lie on, elements numbered by
// region (the position among the non-hole areas).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "kernel/document/project/object_2d.h"

namespace morvis::testing {

/// Isotropic elastic material (TYPE 0) from Young's modulus and Poisson's ratio.
MaterialRecord IsotropicMaterial(double young, double poisson, double density);
/// A piezoceramic (TYPE 3) poled along material axis 3: PZT-4 constants.
MaterialRecord Pzt4Material();

inline constexpr std::array<std::int32_t, 6> kElasticFlags{1, 1, 0, 0, 0, 0};
inline constexpr std::array<std::int32_t, 6> kPiezoFlags{1, 1, 0, 1, 0, 0};

/// Appends a non-hole area with its seed, flags and material copy.
int AddRegion(Object_2D& document, const std::string& name, long double x, long double y,
              const std::array<std::int32_t, 6>& flags, const MaterialRecord& material, long double angle = 0);

/// Adds geometry vertices and the edges between consecutive pairs of `edges`
/// (vertex numbers from 1); returns nothing, numbers follow the order given.
void AddGeometry(Object_2D& document, const std::vector<std::array<long double, 2>>& vertices,
                 const std::vector<std::array<int, 2>>& edges);

/// Meshes the rectangle [x0, x0 + w] × [y0, y0 + h] as an nx × ny grid of
/// cells cut into two triangles. Every geometry vertex must be a grid point
/// and becomes the mesh node of its own number; a mesh edge on a (straight)
/// geometry edge carries that edge's number as marker (as far as the marker
/// field holds it); `region_of` gives the region of a cell by its centre.
void MeshRectangle(Object_2D& document, long double x0, long double y0, long double w, long double h, int nx,
                   int ny, const std::function<int(long double x, long double y)>& region_of);

/// The geometry edge's condition block, for setting conditions.
EdgeConditions& ConditionsOf(Object_2D& document, int edge);
/// The geometry vertex's attribute block.
VertexAttributes& AttributesOf(Object_2D& document, int vertex);

}  // namespace morvis::testing
