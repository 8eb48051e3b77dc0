#pragma once
// A modal run leaves every mode in "deformf.txt" (per mode a count line, then
// that many node lines) and the natural frequencies in "data1000.txt" (one per
// line, exponent letter E or D). Both live in the "solvers" folder.
#include <string>
#include <vector>

namespace morvis {

/// Splits deformf.txt into deform.1, deform.2, ... (count lines not copied).
/// Status 0; 2 with "MORVIS postprocessor:  Ошибка доступа к <file>" naming
/// the file (and the line when it is garbled or ends early).
int SplitModesFile(std::string& message);

struct EigenFrequencyLine {
  double value = 0;
  std::string text;  ///< the line upper-cased and trimmed, D exponent as E
};

/// Reads data1000.txt. ResultFileError naming the file and line on failure.
std::vector<EigenFrequencyLine> ReadEigenFrequencies();

}  // namespace morvis
