#pragma once
// The options of the Triangle mesher plug-in: the numbers of the switch line
// in triangle.ini (in the current folder, which morvis makes "solvers" for
// the call), read and written as the switch editor window does it: the line
// decoded, the switch turned on with its number (or off), encoded again and
// saved with "a_poly.pol" as the .pol name.
//
//   MAXAREA   -a  the largest triangle area, in the model's units squared
//   MINANGLE  -q  the smallest triangle angle, degrees, 0 .. below 60
//   STEINER   -S  the largest number of Steiner points added, a whole number
//
// "NAME=value" turns the switch on with that number; "NAME" alone (an empty
// value) turns it off. Names compare without regard to case (command lines
// come upper-cased). A value out of range, a line the mesher would refuse
// afterwards, or a triangle.ini that cannot be read or written is refused
// with a message and leaves the file as it was.
#include <string>
#include <string_view>

namespace morvis::plugin {

/// "MAXAREA=10\r\nMINANGLE=28\r\nSTEINER=" (an empty value: switch off);
/// false with the reason in `text` when triangle.ini cannot be read (missing,
/// unreadable) or is damaged (a switch line the mesher would refuse).
bool MeshOptionValues(std::string& text);

/// A line break, then per option "NAME=value  (kind; meaning)"; fails as
/// MeshOptionValues.
bool MeshOptionListing(std::string& text);

/// Takes "NAME=value" or "NAME"; false with a message when refused.
bool SetMeshOption(std::string_view option, std::string& message);

}  // namespace morvis::plugin
