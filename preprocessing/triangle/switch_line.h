#pragma once
// The mesher's switch line ("-p-q28.5-a0.5-a-A-e-n"): numbers in it, the
// strict check applied before a line reaches the mesher, and the switches
// actually handed to it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvis {

/// The largest minimum angle (switch q, degrees) the mesher is given: the
/// largest its documentation says it often reaches in practice.
inline constexpr double kMaxMinimumAngle = 34;
/// The largest minimum angle the mesher is sure to reach (and so to end on);
/// above it the mesher may add points until the memory runs out.
inline constexpr double kSureMinimumAngle = 28.6;

/// Fixed notation with 10 decimals, trailing zeros and then a trailing point
/// removed: 30 gives "30", 0.05 gives "0.05".
std::string FormatSwitchNumber(double value);

/// The fixed switch set of the layered export: p, q, a, A, e, n, I, S on, with
/// the given minimum angle, maximum area and Steiner-point count
/// (15, 100, 0 give "-p-q15-a100-a-A-e-n-I-S0").
std::string BuildFixedSwitchLine(double min_angle, double max_area, double steiner_points);

/// One switch of a line: its letter and the number written right after it.
struct SwitchToken {
  char letter = 0;
  std::string number;  // empty when none was written
};

/// A switch line read strictly. Every character must be a separator ('-' or a
/// blank), one of the 29 switch letters, or the number right after q, a or S,
/// which ends at a separator or at the end of the line. A line the mesher
/// could misread, loop on or exit on is refused with a message for the user.
struct SwitchLineCheck {
  bool ok = false;
  std::string message;
  std::vector<SwitchToken> tokens;
  std::optional<double> min_angle;   // q: 0 <= angle <= kMaxMinimumAngle degrees
  std::optional<double> max_area;    // a: greater than zero
  std::optional<long> steiner_points;  // S: a whole number >= 0
};
SwitchLineCheck CheckSwitchLine(std::string_view line);

/// The switch text handed to the mesher for a line that passed the check.
/// Morvis reads back nodes with boundary markers, an edge list and one regional
/// attribute per triangle, numbered from 1; so p, e and A are always added, and
/// the switches that would change that numbering or those outputs, or carry
/// wrong markers, are left out: r (needs a mesh we never give), c (hull edges
/// would get marker 1, the conditions of geometry edge 1), v, g (outputs never
/// read), B, N, E (suppress what is read back), z (numbers from 0), o (6-node
/// triangles) and h (prints help and stops).
struct MesherSwitches {
  std::string switches;  // e.g. "pq28.5a0.5aAen"
  std::string dropped;   // letters of the line left out
  std::string added;     // letters added because the line lacked them
};
MesherSwitches MesherSwitchesFor(const SwitchLineCheck& checked);

}  // namespace morvis
