#pragma once
// The automatic area search (Skew_fields::AutoDetectAreas) as the commands
// AUTOAREAS and AUTOAREA run it: a search that did not run to its end says
// why, instead of failing without a word or passing for done.
#include <string>

namespace morvis {

class Object_2D;

/// Status 0 when the search of `document` ran to its end. Status 2 with
/// `message` when it did not: memory ran out, a stop was requested, or the
/// search failed (in the words of its exception). The areas it found before
/// stay (the command's snapshot undoes them); the message counts them.
int SearchAreasForCommand(Object_2D& document, std::string& message);

}  // namespace morvis
