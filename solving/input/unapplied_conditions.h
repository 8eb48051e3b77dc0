#pragma once
// What the task's solver will not apply of the conditions the document sets,
// for SOLVE's hint: the solver names the same in its listing
// (solvers/common/conditions/condition_notes.h), but only morvis knows every value the
// user typed.
#include <cstdint>
#include <string>
#include <vector>

namespace morvis {

class Object_2D;

/// One line per edge and condition, in edge order:
///  - stamp loads (SIGMA_N_STAMP, SIGMA_T_STAMP) in a static or harmonic task
///    (task kinds 1, 2, 4), which apply none; in a transient task (5) the
///    tangential ones and a normal one on an edge whose normal displacement
///    is prescribed;
///  - in a harmonic or transient task, an impedance edge (acoustic kind 2)
///    whose typed value IMPEDANCE_S1 + i IMPEDANCE_S2 differs from the
///    impedance the side of its medium absorbs with, which is the one used:
///    rho c rho^2 / ALPHA of the medium's material (rho c with the ALPHA of
///    rho^2 the material base gives a medium; nothing with ALPHA 0).
/// `task` names the task type in the lines. The document must be meshed (the
/// media an edge borders come from its mesh).
std::vector<std::string> UnappliedConditions(const Object_2D& document, std::uint8_t task_kind,
                                             const std::string& task);

}  // namespace morvis
