#pragma once
// The files the eigen stage leaves for morvis and for the model stage:
//
//   DATA1000.TXT  per pass, one line "(D21.14)" per kept mode: its frequency;
//                 no count line, passes one after another.
//   DATA116.TXT   per pass a line "(I5)" with the number of eigenvectors that
//                 follow, then each vector as N lines "(D21.14)" in the order
//                 of the eigen unknowns (for modalaxi: mechanical-block order).
//   DATA300.TXT   one line "(I5)": the number of passes begun.
//
// With NeedVector off a pass has no vectors, so its DATA116.TXT count is 0
// and no mode shape is made from it; DATA1000.TXT still lists its frequencies.
// Numbers go through the family's one-value-per-line writer: a value the
// 21-column form cannot hold (1e99 and above) is refused with
// SolverOutputError naming the file.
#include <filesystem>

#include "solvers/common/exchange/value_columns.h"
#include "solvers/modal/eigen_stage.h"

namespace morvis::solvers::modal {

/// DATA1000.TXT lines of one pass.
void WriteFrequencies(ValueColumnWriter& out, const EigenPass& pass);

/// DATA116.TXT block of one pass; n is the length of each vector.
void WritePassVectors(ValueColumnWriter& out, const EigenPass& pass, int n);

/// DATA300.TXT.
void WritePassCount(ValueColumnWriter& out, int passes_begun);

/// All three files of a finished stage, in `folder`.
void WriteEigenStageFiles(const EigenStageOutcome& outcome, int n, const std::filesystem::path& folder);

}  // namespace morvis::solvers::modal
