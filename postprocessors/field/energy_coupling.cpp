#include "postprocessors/field/energy_coupling.h"

#include <cmath>

#include "postprocessors/field/constitutive_law.h"

namespace morvis::field {
namespace {

constexpr double kAxisymmetricProductFloor = 1e-60;

// |mixed| / sqrt(elastic electric), 0 when the product vanishes. The root is
// taken of each energy, so a product that underflows cannot divide by zero.
double CouplingCoefficient(double mixed, double elastic, double electric, ModelGeometry geometry) {
  if (geometry == ModelGeometry::kAxisymmetric) {
    if (std::fabs(elastic * electric) < kAxisymmetricProductFloor) return 0.0;
  } else if (elastic == 0.0 || electric == 0.0) {
    return 0.0;
  }
  return std::fabs(mixed) / (std::sqrt(elastic) * std::sqrt(electric));
}

// The three full products, halved, into out[0..2]; their coupling coefficient.
double StoreEnergies(double elastic, double electric, double mixed, ModelGeometry geometry, double out[3]) {
  out[0] = elastic / 2;
  out[1] = electric / 2;
  out[2] = mixed / 2;
  return CouplingCoefficient(out[2], out[0], out[1], geometry);
}

}  // namespace

void StiffnessFormEnergies(const solvers::RegionConstants& m, ModelGeometry geometry, const double S[5],
                           const double E[3], double out[6]) {
  const int n = m.ns;
  double elastic = 0, electric = 0, mixed = 0;
  for (int i = 1; i <= n; ++i) {
    double cS = 0;
    for (int j = 1; j <= n; ++j) cS += m.C(i, j) * S[j];
    elastic += S[i] * cS;
  }
  for (int k = 1; k <= 2; ++k) {
    double epsE = 0, eS = 0;
    for (int l = 1; l <= 2; ++l) epsE += m.eps(k, l) * E[l];
    for (int j = 1; j <= n; ++j) eS += m.e(k, j) * S[j];
    electric += E[k] * epsE;
    mixed += E[k] * eS;
  }
  const double kmix = StoreEnergies(elastic, electric, mixed, geometry, out);
  out[3] = out[0] + out[1];
  out[4] = kmix;
  out[5] = kmix / std::hypot(1.0, kmix);
}

void ComplianceFormEnergies(const solvers::RegionConstants& m, const solvers::Table2<double>& compliance,
                            ModelGeometry geometry, const double S[5], const double E[3], double out[5]) {
  const int n = m.ns;
  double T[5];
  StressAt(m, S, E, T);
  // G = c^-1 e^T (n x 2) and GE = G E.
  double G[5][3] = {}, GE[5] = {};
  for (int i = 1; i <= n; ++i)
    for (int k = 1; k <= 2; ++k) {
      for (int j = 1; j <= n; ++j) G[i][k] += compliance(i, j) * m.e(k, j);
      GE[i] += G[i][k] * E[k];
    }
  double elastic = 0, mixed = 0, electric = 0;
  for (int i = 1; i <= n; ++i) {
    double sT = 0;
    for (int j = 1; j <= n; ++j) sT += compliance(i, j) * T[j];
    elastic += T[i] * sT;
    mixed += T[i] * GE[i];
  }
  // eps~ = eps + e G, applied to E.
  for (int k = 1; k <= 2; ++k) {
    double row = 0;
    for (int l = 1; l <= 2; ++l) {
      double eG = 0;
      for (int j = 1; j <= n; ++j) eG += m.e(k, j) * G[j][l];
      row += (m.eps(k, l) + eG) * E[l];
    }
    electric += E[k] * row;
  }
  const double khom = StoreEnergies(elastic, electric, mixed, geometry, out);
  out[3] = khom;
  out[4] = khom / std::sqrt(1.0 - khom * khom);
}

}  // namespace morvis::field
