#include "solvers/modal/eigen_files.h"

namespace morvis::solvers::modal {
namespace {

const FortranFormat& RealRecord() {
  static const FortranFormat format("(D21.14)");
  return format;
}

const FortranFormat& CountRecord() {
  static const FortranFormat format("(I5)");
  return format;
}

}  // namespace

void WriteFrequencies(RecordWriter& out, const EigenPass& pass) {
  for (double f : pass.frequencies) out.Write(RealRecord(), {f});
}

void WritePassVectors(RecordWriter& out, const EigenPass& pass, int n) {
  const size_t count = n > 0 ? pass.vectors.size() / static_cast<size_t>(n) : 0;
  out.Write(CountRecord(), {static_cast<long long>(count)});
  for (size_t k = 0; k < count * static_cast<size_t>(n); ++k) out.Write(RealRecord(), {pass.vectors[k]});
}

void WritePassCount(RecordWriter& out, int passes_begun) { out.Write(CountRecord(), {passes_begun}); }

void WriteEigenStageFiles(const EigenStageOutcome& outcome, int n, const std::filesystem::path& folder) {
  RecordWriter data1000(folder, "DATA1000.TXT");
  RecordWriter data116(folder, "DATA116.TXT");
  for (const EigenPass& pass : outcome.passes) {
    WriteFrequencies(data1000, pass);
    WritePassVectors(data116, pass, n);
  }
  data1000.Close();
  data116.Close();
  RecordWriter data300(folder, "DATA300.TXT");
  WritePassCount(data300, outcome.passes_begun);
  data300.Close();
}

}  // namespace morvis::solvers::modal
