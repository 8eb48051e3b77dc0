#pragma once
// The nodal solution the field programs start from, DEFORM.TXT, in its two
// layouts:
//   four-column  "(I5,1X,E21.14,1X,E21.14,1X,E21.14)": node, u, v, potential,
//                as the piezoelectric solvers write it;
//   seven-value  the node lines of a harmonic step file, read free-form
//                (numbers separated by blanks or commas): node, then the real
//                and imaginary parts of u, v, the potential (and of the
//                acoustic potential, not read); the real parts are kept.
// Line k must hold node k: a missing or misplaced line is refused rather than
// giving every later node its neighbour's values. Of the four-column layout
// the first mode is taken, and the lines after it must be whole further modes
// (a modal run writes them all); the seven-value layout ends after node NN.
#include <filesystem>
#include <string_view>

#include "solvers/common/exchange/one_based.h"
#include "solvers/common/exchange/record_file.h"

namespace morvis::field {

enum class DeformLayout { kSevenValue, kFourColumn };

/// One node line of a harmonic step file, read free-form: the node number,
/// then `count` reals (the real and imaginary parts of u, v, fi, psi in that
/// order; a shorter line is refused when fewer than `count` are there, a
/// longer one when it holds more than the node and the eight parts).
struct StepNodeLine {
  long long node = 0;
  double values[8] = {};
};
/// `line` is the last line `in` read; failures name it.
StepNodeLine ParseStepNodeLine(const solvers::RecordReader& in, std::string_view line, int count);
/// True when `line` holds nothing but blanks (a free-form read passes it).
bool IsBlankLine(std::string_view line);

/// NN x 3 table: u, v and the potential of every node. SolverInputError
/// naming the line for a missing, misplaced or short node line.
solvers::Table2<double> ReadDeformFile(const std::filesystem::path& folder, DeformLayout layout, int NN);

}  // namespace morvis::field
