#pragma once
// What the solvers need per region, in every task class: the degree-of-
// freedom flags (DATA14.TXT), the angle of the local axes (DATA16.TXT), the
// damping constants (DATA17.TXT) and the material constants (CC.TXT), each
// from the non-hole areas in order and their material copies. Values are
// written as stored: no conversion of units.
#include <string>

namespace morvis {

class Object_2D;

/// Count (I5), then the six DofFlags of each region as " T"/" F".
std::string Data14Text(const Object_2D& document);
/// RotationAngle of each region (R), no count line.
std::string Data16Text(const Object_2D& document);
/// Per region "ALPHA BETA" (R R), then ZETA (R).
std::string Data17Text(const Object_2D& document);
/// Per region: an acoustic medium (TYPE 4) "DENS VEL VISC"; any other
/// material DENS, then the stored columns of CM (6 lines of 6), EM (3 lines of
/// 6, so its transpose) and EPSM (3 lines of 3), every value followed by a
/// blank. The solvers pick the layout of a record by the region's Psi flag,
/// so a region whose flag disagrees with its material is refused.
std::string MaterialConstantsText(const Object_2D& document);

void WriteData14(const Object_2D& document);             // "DATA14.TXT"
void WriteData16(const Object_2D& document);             // "DATA16.TXT"
void WriteData17(const Object_2D& document);             // "DATA17.TXT"
void WriteMaterialConstants(const Object_2D& document);  // "CC.TXT"

}  // namespace morvis
