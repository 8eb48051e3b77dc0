/*
 * Writes this solver's own listing lines through the inherited writer, one number per record, in
 * fixed Fortran layouts.
 */
#include "solvers/piezo/modal_listing.h"

#include <cmath>

namespace morvis::solvers::piezo {

void ModalListing::ScaleFactors(double c1, double c2) {
  static const FortranFormat kReal("(D21.14)");
  for (double value : {1.0, c1, c2, std::sqrt(c1 / c2), std::sqrt(c1 * c2)}) out_.Write(kReal, {value});
}

void ModalListing::ElectricFlag(int flag) { out_.Write("(I5)", {flag}); }

}  // namespace morvis::solvers::piezo
