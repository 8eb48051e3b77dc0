#pragma once
// The INFO codes of ARPACK's dsaupd and dseupd as sentences a user can act on:
// what ARPACK objects to, and which of the eigen parameters (DATA19.TXT) or
// which property of the model causes it.
#include <string>

namespace morvis::solvers::modal {

/// Reason for an INFO code of dsaupd (negative: error; 1, 3: warnings).
std::string DsaupdInfoText(int info);

/// Reason for an INFO code of dseupd (negative: error).
std::string DseupdInfoText(int info);

}  // namespace morvis::solvers::modal
