#pragma once
// The order in which command names are listed (HELP shows declarations in
// list order). It follows the usual dictionary order of a Russian/English
// locale rather than byte order: punctuation before digits before letters,
// Latin before Cyrillic, letters compared without case first and small before
// capital only to break a tie.
#include <string_view>

namespace morvis {

/// Negative, zero or positive as `a` sorts before, with or after `b`.
int CompareCommandNames(std::string_view a, std::string_view b);

}  // namespace morvis
