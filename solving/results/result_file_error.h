#pragma once
// A result file that is missing, unreadable or garbled. The message names the
// file and, for a bad line, its number, so a user can look at it; readers
// never fill silent zeros in place of a bad value.
#include <stdexcept>
#include <string>

namespace morvis {

class ResultFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace morvis
