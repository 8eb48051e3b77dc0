/*
 * Writes the passes of a finished eigen stage, in order, to a frequency file and a vector file
 * side by side, then the pass count to a third. Each pass puts a block in the vector file even
 * when it has no vectors.
 */
#include "solvers/modal/eigen_files.h"

namespace morvis::solvers::modal {
void WriteFrequencies(ValueColumnWriter& out, const EigenPass& pass) {
  for (double f : pass.frequencies) out.Real(f);
}

void WritePassVectors(ValueColumnWriter& out, const EigenPass& pass, int n) {
  // The count comes from the stored length: 6 values with n = 3 make 2 vectors. The test on n
  // avoids a division by zero.
  const size_t count = n > 0 ? pass.vectors.size() / static_cast<size_t>(n) : 0;
  out.Integer(static_cast<long long>(count));
  for (size_t k = 0; k < count * static_cast<size_t>(n); ++k) out.Real(pass.vectors[k]);
}

void WritePassCount(ValueColumnWriter& out, int passes_begun) { out.Integer(passes_begun); }

void WriteEigenStageFiles(const EigenStageOutcome& outcome, int n, const std::filesystem::path& folder) {
  ValueColumnWriter data1000(folder, "DATA1000.TXT");
  ValueColumnWriter data116(folder, "DATA116.TXT");
  for (const EigenPass& pass : outcome.passes) {
    WriteFrequencies(data1000, pass);
    WritePassVectors(data116, pass, n);
  }
  data1000.Close();
  data116.Close();
  ValueColumnWriter data300(folder, "DATA300.TXT");
  WritePassCount(data300, outcome.passes_begun);
  data300.Close();
}

}  // namespace morvis::solvers::modal
