/*
 * Turns the INFO integer of either ARPACK routine into one sentence of text. Both public functions
 * first ask a shared table for the codes that mean the same in dsaupd and dseupd, and only when
 * that has no entry do they go on to a switch of their own. A code listed in both places would
 * therefore get the shared text. An unlisted code still gives a sentence holding its number, so
 * callers can append the result without testing it.
 */
#include "solvers/modal/arpack_info.h"

namespace morvis::solvers::modal {
namespace {

// Codes both routines share, with the same meaning.
const char* SharedInfoText(int info) {
  switch (info) {
    case -1: return "N must be positive: the model has no free mechanical equation.";
    case -2: return "NEV must be positive: EigenNum asks for no eigenvalue.";
    case -3: return "NCV must be greater than NEV and at most N: EigenNum is too large for the Lanczos basis, "
                    "or the model has too few free mechanical equations.";
    // WhichFromScheme turns an EigenScheme outside 1..5 into two zero bytes, so a bad scheme
    // number shows up here as a refused WHICH.
    case -5: return "WHICH must be one of LA, SA, LM, SM or BE: EigenScheme is not 1..5.";
    case -6: return "BMAT must be I or G.";
    case -7: return "The work array WORKL is too short.";
    case -8: return "The tridiagonal eigenvalue computation (LAPACK dsteqr) failed.";
    case -9: return "The starting vector is zero.";
    case -10: return "IPARAM(7), the mode, must be 1..5.";
    case -11: return "Mode 1 and BMAT = G are incompatible.";
    // Null means "not a shared code" and sends the caller to its own switch; it must be tested
    // before it is made into a std::string.
    default: return nullptr;
  }
}

}  // namespace

std::string DsaupdInfoText(int info) {
  if (const char* shared = SharedInfoText(info)) return shared;
  switch (info) {
    case 0: return "Normal exit.";
    case 1: return "The maximum number of iterations (MaxIterNum) was taken; IPARAM(5) Ritz values converged.";
    case 3: return "No shifts could be applied during a cycle of the implicitly restarted iteration; "
                   "NCV is too small for NEV.";
    case -4: return "The maximum number of iterations must be greater than zero: MaxIterNum is not positive.";
    // Kept out of the shared table because -12 differs between the routines: here it is the shift
    // strategy, in dseupd the clash of NEV and BE, which dsaupd reports as -13.
    case -12: return "IPARAM(1), the shift strategy, must be 0 or 1.";
    case -13: return "NEV and WHICH = BE are incompatible: EigenScheme BE needs EigenNum of at least 2.";
    case -9999: return "No Lanczos factorization could be built; IPARAM(5) holds the size reached.";
    default: return "Unknown dsaupd code " + std::to_string(info) + ".";
  }
}

std::string DseupdInfoText(int info) {
  if (const char* shared = SharedInfoText(info)) return shared;
  switch (info) {
    case 0: return "Normal exit.";
    case -12: return "NEV and WHICH = BE are incompatible: EigenScheme BE needs EigenNum of at least 2.";
    case -14: return "dsaupd found no eigenvalue to sufficient accuracy.";
    case -15: return "HOWMNY must be A or S when eigenvectors are wanted.";
    case -16: return "HOWMNY = S is not implemented.";
    case -17: return "dseupd counted a different number of converged Ritz values than dsaupd: "
                     "the iteration's data was changed between the two calls.";
    default: return "Unknown dseupd code " + std::to_string(info) + ".";
  }
}

}  // namespace morvis::solvers::modal
