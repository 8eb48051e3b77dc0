#pragma once
// What SOLVE checks before it touches "solvers": a mesh exists and every
// material area has a usable material.
#include <string>

namespace morvis {

class Object_2D;

/// Status 0; 2 with "MORVIS triangulator:  Область не триангулирована" when
/// the mesh has no node, or "MORVIS solver:  Для области \"<name>\" не задан
/// материал, либо задан неверно." for the first area (not a hole) whose
/// material copy is empty, has no density or is not in the base; "MORVIS
/// solver:  Материал ... не положительно определена ..." naming the material
/// and the area when a solid material's stiffness, or the permittivity of an
/// area with the electric potential, is not positive definite (what the
/// solvers refuse).
int CheckMeshAndMaterials(const Object_2D& document, std::string& message);

}  // namespace morvis
