#pragma once
// A modal run leaves every mode in "deformf.txt" (per mode a count line, then
// that many node lines) and the natural frequencies in "data1000.txt" (one per
// line, exponent letter E or D). Both live in the "solvers" folder.
#include <string>
#include <vector>

namespace morvis {

/// Splits deformf.txt into deform.1, deform.2, ... (count lines not copied);
/// `modes` := how many. Status 0; 2 with "MORVIS postprocessor:  Ошибка
/// доступа к <file>" naming the file (and the line when it is garbled, ends
/// early, or a mode's node count is not `node_count`, the mesh's: the modes
/// of another mesh).
int SplitModesFile(std::size_t node_count, int& modes, std::string& message);

struct EigenFrequencyLine {
  double value = 0;
  std::string text;  ///< the line upper-cased and trimmed, D exponent as E
};

/// Reads data1000.txt (blank lines at its end left out): one frequency for
/// each of the `mode_count` modes, or any number when the run wrote no mode
/// (no eigenvectors asked for). ResultFileError naming the file and line on
/// failure, or when it holds fewer or more frequencies than modes.
std::vector<EigenFrequencyLine> ReadEigenFrequencies(std::size_t mode_count);

}  // namespace morvis
