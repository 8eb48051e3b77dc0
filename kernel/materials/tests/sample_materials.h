#pragma once
// Materials the material tests share.
#include <cstddef>

#include "kernel/lists/records/material_record.h"
#include "kernel/materials/material_rules.h"

namespace morvis::testing {

/// Structural steel as MPROP builds it: E and NU, and the isotropic
/// stiffness they give.
inline MaterialRecord SteelRecord() {
  MaterialRecord r = DefaultMaterialRecord();
  r.Name = "STEEL";
  r.DENS = 7850;
  r.E = 2.1e11;
  r.NU = 0.3;
  r.CM = IsotropicStiffness(r.E, r.NU);
  return r;
}

/// A piezoceramic whose numbers no rounded text gives back, every matrix
/// entry set.
inline MaterialRecord AwkwardCeramicRecord() {
  MaterialRecord r = DefaultMaterialRecord();
  r.Name = "ЦТС-19 партия 7";
  r.TYPE = kPiezoceramicMaterial;
  r.DENS = 7654.321987654321;
  for (std::size_t i = 0; i < 6; ++i)
    for (std::size_t j = 0; j < 6; ++j) r.CM[i][j] = (i == j ? 1.234567890123457e11 : 7.31234567891e10) / (1.0 + 0.1 * j);
  for (std::size_t i = 0; i < 6; ++i)
    for (std::size_t j = 0; j < 3; ++j) r.EM[i][j] = -5.4321098765432 + static_cast<double>(i + j) / 3.0;
  for (std::size_t i = 0; i < 3; ++i) r.EPSM[i][i] = 7.1234567890123e-9 + 1e-12 / 3.0 * static_cast<double>(i);
  r.V = 0.3141592653589793;  // not shown anywhere: must survive
  r.ALPHA = 1.0 / 3.0;
  r.BETA = 2.0 / 7.0;
  r.ZETA = 0.001234567890123;
  r.E = 6.6e10 / 3.0;
  r.NU = 0.3141;
  r.VISC = 1;
  r.VEL = 1;
  return r;
}

}  // namespace morvis::testing
