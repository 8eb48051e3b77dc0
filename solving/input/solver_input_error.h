#pragma once
// A solver input file could not be written; the text names the file
// ("Error writing DATA19.TXT"). The writing sequence of a solve stops at the
// first one and reports its own message.
#include <stdexcept>

namespace morvis {

class SolverInputFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace morvis
