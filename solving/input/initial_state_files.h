#pragma once
// The state of the two time levels before the first step of a transient run
// (Ai0.txt the later, AiM10.txt the earlier): at rest, all zero. The solver
// reads one value per equation from them; three zeros are written for every
// node of the 6-node mesh (one node per mesh vertex and per mesh edge), the
// placeholder items counted.
#include <string>

namespace morvis {

class Object_2D;

/// 3 × (mesh vertex count + mesh edge count) lines of 0 (R).
std::string InitialStateText(const Object_2D& document);

void WriteInitialState0(const Object_2D& document);   // "Ai0.txt"
void WriteInitialStateM1(const Object_2D& document);  // "AiM10.txt"

}  // namespace morvis
