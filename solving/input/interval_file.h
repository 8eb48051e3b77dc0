#pragma once
// DATA18.TXT: the frequency intervals of a frequency task or the time
// intervals (with the Newmark parameters) of a time task; empty for any other
// task kind. The task kind is the solver plug-in's (TaskKind).
#include <cstdint>
#include <string>

namespace morvis {

class Object_2D;
struct SolverParametersRecord;

/// Frequency task: count (W6), then per interval Steps and OutputStep (W6
/// each, nothing between) and "From To" (R R). Time task: the count line also
/// carries " Gamma BetaNew" (R). An interval with no steps or no output step
/// is refused: the solvers divide by both.
std::string Data18Text(const Object_2D& document, std::uint8_t task_kind, const SolverParametersRecord& parameters);

/// "DATA18.TXT" with SolverParameters().
void WriteData18(const Object_2D& document, std::uint8_t task_kind);

}  // namespace morvis
