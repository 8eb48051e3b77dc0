/*
 * Puts the offending index into the message, so 7 gives "List index out of bounds (7)".
 */
#include "kernel/lists/notices/list_index_error.h"

#include <string>

namespace morvis {

ListIndexError::ListIndexError(long long index)
    : std::out_of_range("List index out of bounds (" + std::to_string(index) + ")") {}

void ThrowListIndexError(long long index) { throw ListIndexError(index); }

}  // namespace morvis
