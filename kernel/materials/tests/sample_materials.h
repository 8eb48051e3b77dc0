#pragma once
// Materials the material tests share.
#include "kernel/lists/material_record.h"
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

}  // namespace morvis::testing
