#pragma once
// The fields of the acoustic medium at the Gauss points of its elements, from
// the velocity potential psi of the harmonic solution (time factor
// exp(i omega t)):
//   V = grad psi                     (Vr, Vz: the particle velocity)
//   P = eta lap psi - i omega rho psi (the pressure; eta the viscosity and
//                                      rho the density of the element's region)
// with lap the axisymmetric Laplacian of the quadratic interpolation of psi
// (MATRIXV). Elements of a solid region keep 0.
//
// Nodal code 0 averages them at the nodes over the acoustic elements only
// (field_passes.h, NodalAverages): a node on a solid surface gets the fit of
// the medium beside it, a node in the solid only gets 0.
#include <filesystem>
#include <vector>

#include "postprocessors/field/field_passes.h"
#include "postprocessors/harmonic/harmonic_input.h"

namespace morvis::harmonic {

/// Names of the three quantities, in file order: "Vr", "Vz", "P".
inline constexpr const char* kAcousticNames[3] = {"Vr", "Vz", "P"};

struct AcousticFields {
  std::vector<field::GaussValues<Complex>> values;  ///< Vr, Vz, P: NEL x 3 each, as written
  std::vector<char> fluid;                          ///< per element (index J - 1): 1 when its region is acoustic
};

/// SolverNumericError for a value the field files cannot hold.
AcousticFields AcousticPass(const HarmonicInput& input);

/// EL_Vr.txt, EL_Vz.txt, EL_P.txt.
void WriteAcousticElementFiles(const std::filesystem::path& folder, const AcousticFields& fields);
/// UZ_Vr.txt, UZ_Vz.txt, UZ_P.txt: the averages over the acoustic elements.
void WriteAcousticNodalFiles(const std::filesystem::path& folder, const solvers::SolverMesh& mesh,
                             const field::BaseFields<Complex>& base, const AcousticFields& fields);

}  // namespace morvis::harmonic
