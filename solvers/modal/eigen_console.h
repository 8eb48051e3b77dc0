#pragma once
// What the eigen stage prints on standard output, which morvis captures and
// shows in its console window. Each line is a list-directed record of the
// Fortran run time: one blank, then the text.
#include <array>
#include <ostream>
#include <string>

#include "solvers/modal/lanczos_pass.h"

namespace morvis::solvers::modal {

/// One record: a blank, the text, the line end.
void PrintRecord(std::ostream& out, const std::string& text);

/// SHSOLV met a zero pivot while serving IDO = -1 or IDO = 1.
void PrintZeroPivot(std::ostream& out, int ido);

/// dsaupd ended with INFO < 0: the code, its reason, the hint.
void PrintSaupdError(std::ostream& out, int info);

/// dseupd ended with INFO != 0: the code, its reason, the hint.
void PrintSeupdError(std::ostream& out, int ierr);

/// The warnings of INFO = 1 (iteration limit) and INFO = 3 (no shifts);
/// nothing for other values.
void PrintInfoWarning(std::ostream& out, int info);

/// Eigenvalues or eigenvectors that are not finite numbers.
void PrintNotFinite(std::ostream& out);

/// The summary of a pass that reached dseupd.
struct PassSummary {
  int n = 0;
  int nev = 0;
  int ncv = 0;
  std::array<char, 2> which{};
  int converged = 0;
  int iterations = 0;
  int op_products = 0;
  double tolerance = 0;
};
void PrintPassSummary(std::ostream& out, const PassSummary& summary);

}  // namespace morvis::solvers::modal
