#pragma once
// What the transient solvers write at every output step:
//  - the step file NNNNNNNN.TM (NNNNNNNN the running number, 00000001 first):
//    line 1 the time "(E21.14)", then one line for every node of the refined
//    mesh "(I5,1X,E21.14,1X,E21.14,1X,E21.14,1X,E21.14)": node, u, v, fi,
//    psi (0 for an unknown the node does not have);
//  - the listing block: "Решение системы исходная нумерация",
//    " Время = <T> c." and a line "УЗЕЛ N=" per node;
//  - the final state AIM1.TXT and AI.TXT: the two latest levels, one
//    "(E21.14)" value per line in the solver's order, rewritten every time,
//    which a later run reads back as AIM10.TXT and AI0.TXT.
// The step file and the final state are written aside and renamed once
// whole (solvers/common/exchange/aside_file.h): a failed write names the file and
// leaves none cut short.
#include <filesystem>
#include <string>

#include "solvers/common/exchange/one_based.h"
#include "solvers/common/exchange/record_file.h"
#include "solvers/common/exchange/solver_mesh.h"
#include "solvers/common/exchange/step_file_names.h"
#include "solvers/common/mesh/refinement.h"

namespace morvis::solvers::transient {

/// Writes step file `NFILE` at time T for `solution` (solver order, global
/// frame) and appends the block to `listing`.
void WriteTransientStep(const std::filesystem::path& folder, int NFILE, double T, const SolverMesh& mesh,
                        const DofLayout& dofs, const Array1<double>& solution, RecordText& listing);

/// AIM1.TXT (U_prev) and AI.TXT (U_cur).
void WriteFinalState(const std::filesystem::path& folder, const Array1<double>& U_prev, const Array1<double>& U_cur);

}  // namespace morvis::solvers::transient
