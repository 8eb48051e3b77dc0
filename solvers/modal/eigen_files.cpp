#include "solvers/modal/eigen_files.h"

#include "solvers/modal/fortran_fields.h"

namespace morvis::solvers::modal {
namespace {

void WriteReal(std::ostream& out, double value) { out << FortranExponent(value, 21, 14, 'D') << kRecordEnd; }

}  // namespace

void WriteFrequencies(std::ostream& out, const EigenPass& pass) {
  for (double f : pass.frequencies) WriteReal(out, f);
}

void WritePassVectors(std::ostream& out, const EigenPass& pass, int n) {
  const size_t count = n > 0 ? pass.vectors.size() / static_cast<size_t>(n) : 0;
  out << FortranInteger(static_cast<long long>(count), 5) << kRecordEnd;
  for (size_t k = 0; k < count * static_cast<size_t>(n); ++k) WriteReal(out, pass.vectors[k]);
}

void WritePassCount(std::ostream& out, int passes_begun) { out << FortranInteger(passes_begun, 5) << kRecordEnd; }

void WriteEigenStageFiles(const EigenStageOutcome& outcome, int n, std::ostream& data1000, std::ostream& data116,
                          std::ostream& data300) {
  for (const EigenPass& pass : outcome.passes) {
    WriteFrequencies(data1000, pass);
    WritePassVectors(data116, pass, n);
  }
  WritePassCount(data300, outcome.passes_begun);
}

}  // namespace morvis::solvers::modal
