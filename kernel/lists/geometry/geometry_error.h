#pragma once
// Degenerate input to a geometric routine that has no answer for it (a zero
// vector to normalise, a line through one point, parallel lines to solve).
#include <stdexcept>

namespace morvis {

class GeometryError : public std::domain_error {
 public:
  using std::domain_error::domain_error;
};

}  // namespace morvis
