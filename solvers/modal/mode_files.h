#pragma once
// The mode shapes for morvis, one mode at a time, in the order of the
// frequencies of DATA1000.TXT:
//
//   DEFORMf.TXT  per mode a count line "(I5)" with NFULL, then NFULL node lines;
//   DEFORM.TXT   the same node lines, mode after mode, without count lines.
//
// A node line is "(I5,1X,E21.14,1X,E21.14,1X,E21.14)": node number, u, v and
// the potential fi (0.0 at a node without the potential). A node number wider
// than five columns keeps all its digits; a value the 21-column form cannot
// hold is refused with SolverOutputError naming the file.
//
// The mode comes as the full solution in the DOF numbering of the model, node
// after node: u, v, and fi where the node carries the potential. Nodes of any
// other layout are outside what the modal solver handles.
#include <span>
#include <string>
#include <vector>

#include "solvers/common/exchange/record_file.h"

namespace morvis::solvers::modal {

/// The record of a node line.
const FortranFormat& ModeNodeRecord();

/// Writes one mode to both files. `has_potential`[n-1] tells whether node n
/// (1..NFULL) carries fi. Returns an empty string, or why nothing was written
/// (the solution's length does not match the nodes' unknowns).
std::string WriteModeShape(RecordWriter& deformf, RecordWriter& deform, const std::vector<bool>& has_potential,
                           std::span<const double> solution);

}  // namespace morvis::solvers::modal
