/*
 * Formats the eigen stage's messages and writes them as records to the stream the caller passes
 * in. Each message goes through PrintRecord, which puts one blank in front, and most texts bring a
 * second blank of their own, so these lines start with two. The error printers take their reason
 * from the INFO tables, while the pass summary is built from a filled PassSummary. Nothing is kept
 * between calls, so the order of the output is the order in which the stage calls these functions.
 */
#include "solvers/modal/eigen_console.h"

#include <charconv>

#include "solvers/modal/arpack_info.h"

namespace morvis::solvers::modal {
namespace {

std::string Number(double value) {
  char buffer[32];
  // Gives the shortest digits that read back as the same double, whatever the locale, so 0 prints
  // as "0". The longest such form has 24 characters and fits the buffer. No terminating zero is
  // written, which is why the string is built up to r.ptr.
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, r.ptr);
}

}  // namespace

void PrintRecord(std::ostream& out, const std::string& text) { out << ' ' << text << '\n'; }

void PrintZeroPivot(std::ostream& out, int ido) {
  PrintRecord(out, " ");
  // The two texts differ only in the trailing blank, which IDO = -1 has and other values do not.
  PrintRecord(out, ido == -1 ? " Error with _gttrs in _SDRV4. " : " Error with _gttrs in _SDRV4.");
  PrintRecord(out, " ");
}

void PrintSaupdError(std::ostream& out, int info) {
  PrintRecord(out, " ");
  PrintRecord(out, " Error with _saupd, info = " + std::to_string(info));
  PrintRecord(out, " " + DsaupdInfoText(info));
  PrintRecord(out, " Check the documentation of _saupd ");
  PrintRecord(out, " ");
}

void PrintSeupdError(std::ostream& out, int ierr) {
  PrintRecord(out, " ");
  PrintRecord(out, " Error with _seupd, info = " + std::to_string(ierr));
  PrintRecord(out, " " + DseupdInfoText(ierr));
  PrintRecord(out, " Check the documentation of _seupd ");
  PrintRecord(out, " ");
}

void PrintInfoWarning(std::ostream& out, int info) {
  if (info == 1) {
    PrintRecord(out, " ");
    PrintRecord(out, " Maximum number of iterations reached.");
    PrintRecord(out, " ");
  } else if (info == 3) {
    PrintRecord(out, " ");
    // The run of blanks inside the literal is part of the printed line.
    PrintRecord(out, " No shifts could be applied during implicit                        Arnoldi update, try increasing NCV.");
    PrintRecord(out, " ");
  }
}

void PrintNotFinite(std::ostream& out) {
  PrintRecord(out, " ");
  PrintRecord(out, " The eigenvalues are not finite numbers: the shifted system is singular.");
  PrintRecord(out, " ");
}

void PrintPassSummary(std::ostream& out, const PassSummary& s) {
  std::string which;
  // Zero bytes, the default content of `which` and the result for an unknown EigenScheme, are left
  // out so that none reaches the console; the text after the colon is then empty.
  for (char c : s.which)
    if (c != '\0') which += c;
  PrintRecord(out, " ");
  PrintRecord(out, " _SDRV4 ");
  PrintRecord(out, " ====== ");
  PrintRecord(out, " ");
  PrintRecord(out, " Size of the matrix is " + std::to_string(s.n));
  PrintRecord(out, " The number of Ritz values requested is " + std::to_string(s.nev));
  PrintRecord(out, " The number of Arnoldi vectors generated (NCV) is " + std::to_string(s.ncv));
  PrintRecord(out, " What portion of the spectrum: " + which);
  PrintRecord(out, " The number of converged Ritz values is " + std::to_string(s.converged));
  PrintRecord(out, " The number of Implicit Arnoldi update iterations taken is " + std::to_string(s.iterations));
  PrintRecord(out, " The number of OP*x is " + std::to_string(s.op_products));
  PrintRecord(out, " The convergence criterion is " + Number(s.tolerance));
  PrintRecord(out, " ");
}

}  // namespace morvis::solvers::modal
