#pragma once
// What of a nodal result the result view paints and what its scale must say:
// a quantity is painted only on the areas where it is an unknown of the
// solve (u and v nowhere in an acoustic medium, psi only there), the others
// are drawn neutral; and a field whose every value lies below the rounding
// level of the solution's values of its kind (u, v and their imaginary parts
// against the largest displacement component, phi against the largest phi,
// psi against the largest psi) is round-off, which the scale says while it
// keeps the field's own bands and numbers.
#include <cstdint>
#include <string>
#include <vector>

namespace morvis {

class Composite_List;
class Element_List_Old;
class Vertex_List;

/// Neutral colour of an area the quantity is no unknown of ($BBGGRR).
inline constexpr std::int32_t kNeutralAreaColour = 0xC0C0C0;

/// Position among an area's six DofFlags (UX, UY, UZ, PHI, XI, T) of the
/// unknown result slot `slot` is a value of; -1 for a slot every area has
/// (uvsum, which either displacement carries, and derived fields).
int SlotUnknown(int slot);

struct ResultFieldScope {
  /// Per element index: painted with the field (false: drawn neutral).
  std::vector<bool> painted;
  bool any_neutral = false;
  bool any_painted = false;
  /// Range over the nodes of painted elements (0, 0 when none is), with the
  /// vertex that first reached each bound.
  long double min = 0, max = 0;
  int min_vertex = 1, max_vertex = 1;
  /// Every value of the range below the rounding level of its kind's
  /// largest value (and not all one value).
  bool round_off = false;
};

/// The scope of result slot `slot` over the mesh: element e is painted
/// unless its region (e's Region-th area that is no hole) lacks the slot's
/// unknown; elements without such an area are painted.
ResultFieldScope FindResultFieldScope(const Vertex_List& nodes, const Element_List_Old& elements,
                                      const Composite_List& areas, int slot);

/// The lines the scale's caption adds for the scope (none when the field
/// is painted everywhere and is no round-off).
std::vector<std::string> ResultScopeNotes(const ResultFieldScope& scope, int slot);

}  // namespace morvis
