#pragma once
// An input file as the solvers read it. Some values morvis writes are read
// by no solver or post-processor of the package: the second end's potential
// of each edge in the edge-value tables (the solvers take one potential per
// edge, its first), the two zeros that close those rows, the impedance at the
// end of ReGRUSF.TXT rows (a rho c side absorbs as its medium's rho c), the
// local axes in ImGRVF.TXT (taken from ReGRVF.TXT) and the repeated
// frequency on line 4 of DATA1.TXT. Two files that differ in such values only
// hand every solver the same model, so the run identity compares them in
// this view: each unread value replaced by one mark, everything else byte for
// byte.
//
// A value is marked only where it stands in the layout morvis writes (reals
// of 21 columns, one blank between) and is itself a well-formed real of that
// form: then any reader, by columns or by words, sees the other values in
// the same places. A line of another layout (a file written by hand) is kept
// whole, so that a difference there is never taken for none.
#include <string>
#include <string_view>

namespace morvis {

/// The text of the input file `name` (lower-cased, as InputFileCapture keeps
/// the names) with its unread values marked.
std::string InputReadView(std::string_view name, std::string_view text);

}  // namespace morvis
