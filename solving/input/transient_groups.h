#pragma once
// Time functions the transient solver needs beyond those of the edge
// conditions: one per electrode group (AFQ.TXT ... FFQ.TXT), one per punch
// (AST.TXT ... FST.TXT) and one per vertex-force entry (AFF.TXT ... FFF.TXT).
// The solver numbers electrode groups and punches in the order it meets them
// (elements in order, their edges E1, E2, E3, marked edges only) and reads
// the group counts from lines 3 and 4 of GrNomFun.txt; without these files
// such a model cannot run. A group follows the time function of the edge
// that opens it (the solver takes the group's value from that edge too);
// where there is none, and for vertex forces, which carry no time function,
// the neutral function A = 0, B = 1, W = 0, F = 0 keeps the value constant.
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/lists/records/edge_data.h"

namespace morvis {

class Object_2D;

struct TransientGroups {
  /// Coefficient numbers per electrode group; all -1: the neutral function.
  std::vector<ConditionFunction> electrodes;
  /// The same per punch (a geometry edge with SigmaNKind 2).
  std::vector<ConditionFunction> punches;
  /// Two per GRF.TXT vertex with a force kind set.
  int vertex_force_entries = 0;
};

/// The groups as the transient solver will find them in the files.
TransientGroups FindTransientGroups(const Object_2D& document);

/// The lines of one family file: for each time interval, for each item, the
/// value of coefficient `coefficient` (0 A, 1 B, 2 W, 3 F). Refuses a number
/// that names no coefficient record or one with too few values.
std::string GroupCoefficientText(const Object_2D& document, const std::vector<ConditionFunction>& items,
                                 int coefficient);

/// The twelve files, vertex forces first, then electrode groups, then
/// punches; stops at the first failure.
void WriteTransientGroupFunctions(const Object_2D& document);

}  // namespace morvis
