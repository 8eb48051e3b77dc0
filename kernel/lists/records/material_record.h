#pragma once
// One material of the material base: what an area keeps a full copy of and
// the solver writers read. In memory only; the base file holds it as a
// 1272-byte record (the material base reads and writes that form).
#include <array>
#include <cstdint>
#include <string>

namespace morvis {

struct MaterialRecord {
  std::uint8_t Deleted = 0;  // 1: hidden in the base
  std::string Name;          // at most 200 characters
  double DENS = 0;           // density, kg/m³
  std::int32_t TYPE = 0;     // 0 isotropic, 1 anisotropic, 2 piezoelectric, 3 piezoceramic, 4 acoustic medium
  std::array<std::array<double, 6>, 6> CM{};    // elastic stiffness, N/m², by rows
  std::array<std::array<double, 3>, 6> EM{};    // piezoelectric matrix, C/m², 6 rows of 3
  std::array<std::array<double, 3>, 3> EPSM{};  // dielectric permittivity, F/m
  double V = 0;
  double ALPHA = 0;  // damping constant α
  double BETA = 0;   // damping constant β
  double ZETA = 0;   // damping constant ζ of piezoelectric materials
  double E = 0;      // Young's modulus of an isotropic material
  double NU = 0;     // Poisson's ratio of an isotropic material
  double VISC = 0;   // viscosity of an acoustic medium
  double VEL = 0;    // sound velocity of an acoustic medium
  friend bool operator==(const MaterialRecord&, const MaterialRecord&) = default;
};

/// Material types of TYPE.
enum MaterialType : std::int32_t {
  kIsotropicMaterial = 0,
  kAnisotropicMaterial = 1,
  kPiezoelectricMaterial = 2,
  kPiezoceramicMaterial = 3,
  kAcousticMedium = 4,
};

/// The record of a new material: name "< ? >", unit EPSM, VISC and VEL 1,
/// everything else 0. (A value-initialised record, as a new area holds, is
/// all zero.)
MaterialRecord DefaultMaterialRecord();

}  // namespace morvis
