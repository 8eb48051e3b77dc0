#include "solvers/acoustic/harmonic_system.h"

#include <cassert>

namespace morvis::solvers::acoustic {

void FormSystem(const CoupledMatrices& matrices, const Array1<EnvIndex>& XENV, double omega,
                EnvelopeMatrix<Complex>& A) {
  const EnvelopeMatrix<double>& K = matrices.K;
  const EnvelopeMatrix<double>& M = matrices.M;
  const EnvelopeMatrix<double>& C = matrices.C;
  assert(K.IsCompact() && M.IsCompact() && C.IsCompact());
  A.Reset(XENV);
  const double w2 = omega * omega;
  const int n = A.size();
  for (int i = 1; i <= n; ++i) A.DIAG(i) = Complex(K.DIAG(i) - w2 * M.DIAG(i), omega * C.DIAG(i));
  // The three envelopes and A's lie row after row over the same profile.
  const EnvIndex size = K.Size();
  if (size > 0) {
    const double* k = K.Row(1);
    const double* m = M.Row(1);
    const double* c = C.Row(1);
    Complex* a = A.Row(1);
    for (EnvIndex j = 0; j < size; ++j) a[j] = Complex(k[j] - w2 * m[j], omega * c[j]);
  }
  for (const PotentialBlock& block : matrices.potential) {
    const Complex change = 1.0 / Complex(1.0, omega * block.TAU) - 1.0;
    for (size_t e = 0; e < block.value.size(); ++e) {
      const int I = block.row[e], J = block.col[e];
      Complex& entry = I == J ? A.DIAG(I) : A.At(I, J);
      entry += change * block.value[e];
    }
  }
}

}  // namespace morvis::solvers::acoustic
