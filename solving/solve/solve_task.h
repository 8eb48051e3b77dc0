#pragma once
// The work of SOLVE below the command: check, clear "solvers", convert to
// metres, write the input files, run the solver, convert back, read the
// solution into the document.
#include <string>

namespace morvis {

class Object_2D;

/// `run` false: only read what is already in "solvers" (SOLVE,LOAD=TRUE),
/// when it is the results of a run that finished, of the input files this
/// document would hand the solver now (solving/README.md).
/// Status 0 or 1 from the result readers; 2 with `message` on failure (a
/// layered project whose task's solver solves two-dimensional models only is
/// refused before anything is touched: kernel/tasks/layered_tasks.h). The
/// document's coordinates are in model units again on every way out.
int SolveTask(Object_2D& document, bool run, std::string& message);

}  // namespace morvis
