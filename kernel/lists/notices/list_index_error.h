#pragma once
// The index error of a plain list: "List index out of bounds (<i>)".
#include <stdexcept>

namespace morvis {

class ListIndexError : public std::out_of_range {
 public:
  explicit ListIndexError(long long index);
};

[[noreturn]] void ThrowListIndexError(long long index);

}  // namespace morvis
