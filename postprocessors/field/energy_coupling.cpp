#include "postprocessors/field/energy_coupling.h"

#include <cmath>

#include "postprocessors/field/constitutive_law.h"

namespace morvis::field {
namespace {

constexpr double kAxisymmetricProductFloor = 1e-60;

bool ProductVanishes(const double& elastic, const double& electric, ModelGeometry geometry) {
  if (geometry == ModelGeometry::kAxisymmetric) return std::fabs(elastic * electric) < kAxisymmetricProductFloor;
  return elastic == 0.0 || electric == 0.0;
}

bool ProductVanishes(const Complex& elastic, const Complex& electric, ModelGeometry geometry) {
  if (geometry == ModelGeometry::kAxisymmetric) return Modulus(elastic * electric) < kAxisymmetricProductFloor;
  return elastic == 0.0 || electric == 0.0;
}

// |mixed| / sqrt(elastic electric), 0 when the product vanishes. A real
// product has its root taken of each energy, so that one that underflows
// cannot divide by zero; a complex one past the guard cannot underflow, and
// its root is the principal root of the product (the roots of the factors
// would differ from it in sign).
double CouplingCoefficient(double mixed, double elastic, double electric, ModelGeometry geometry) {
  if (ProductVanishes(elastic, electric, geometry)) return 0.0;
  return std::fabs(mixed) / (std::sqrt(elastic) * std::sqrt(electric));
}

Complex CouplingCoefficient(const Complex& mixed, const Complex& elastic, const Complex& electric,
                            ModelGeometry geometry) {
  if (ProductVanishes(elastic, electric, geometry)) return 0.0;
  return Modulus(mixed) / PrincipalRoot(elastic * electric);
}

// The three full products, halved, into out[0..2]; their coupling coefficient.
template <class T>
T StoreEnergies(const T& elastic, const T& electric, const T& mixed, ModelGeometry geometry, T out[3]) {
  out[0] = elastic / 2.0;
  out[1] = electric / 2.0;
  out[2] = mixed / 2.0;
  return CouplingCoefficient(out[2], out[0], out[1], geometry);
}

// kmix -> khomv: k / sqrt(1 + k^2).
double ToComplianceForm(double k) { return k / std::hypot(1.0, k); }
Complex ToComplianceForm(const Complex& k) { return k / PrincipalRoot(1.0 + k * k); }

}  // namespace

template <class T>
void StiffnessFormEnergies(const solvers::RegionConstants& m, ModelGeometry geometry, const T S[5], const T E[3],
                           T out[6]) {
  const int n = m.ns;
  T elastic{}, electric{}, mixed{};
  for (int i = 1; i <= n; ++i) {
    T cS{};
    for (int j = 1; j <= n; ++j) cS += m.C(i, j) * S[j];
    elastic += S[i] * cS;
  }
  for (int k = 1; k <= 2; ++k) {
    T epsE{}, eS{};
    for (int l = 1; l <= 2; ++l) epsE += m.eps(k, l) * E[l];
    for (int j = 1; j <= n; ++j) eS += m.e(k, j) * S[j];
    electric += E[k] * epsE;
    mixed += E[k] * eS;
  }
  const T kmix = StoreEnergies(elastic, electric, mixed, geometry, out);
  out[3] = out[0] + out[1];
  out[4] = kmix;
  out[5] = ToComplianceForm(kmix);
}

template <class T>
void ComplianceFormEnergies(const solvers::RegionConstants& m, const solvers::Table2<double>& compliance,
                            ModelGeometry geometry, const T S[5], const T E[3], T out[5]) {
  const int n = m.ns;
  T stress[5];
  StressAt(m, S, E, stress);
  // G = c^-1 e^T (n x 2, real) and GE = G E.
  double G[5][3] = {};
  T GE[5] = {};
  for (int i = 1; i <= n; ++i)
    for (int k = 1; k <= 2; ++k) {
      for (int j = 1; j <= n; ++j) G[i][k] += compliance(i, j) * m.e(k, j);
      GE[i] += G[i][k] * E[k];
    }
  T elastic{}, mixed{}, electric{};
  for (int i = 1; i <= n; ++i) {
    T sT{};
    for (int j = 1; j <= n; ++j) sT += compliance(i, j) * stress[j];
    elastic += stress[i] * sT;
    mixed += stress[i] * GE[i];
  }
  // eps~ = eps + e G, applied to E.
  for (int k = 1; k <= 2; ++k) {
    T row{};
    for (int l = 1; l <= 2; ++l) {
      double eG = 0;
      for (int j = 1; j <= n; ++j) eG += m.e(k, j) * G[j][l];
      row += (m.eps(k, l) + eG) * E[l];
    }
    electric += E[k] * row;
  }
  const T khom = StoreEnergies(elastic, electric, mixed, geometry, out);
  out[3] = khom;
  out[4] = khom / PrincipalRoot(1.0 - khom * khom);
}

template void StiffnessFormEnergies<double>(const solvers::RegionConstants&, ModelGeometry, const double[5],
                                            const double[3], double[6]);
template void StiffnessFormEnergies<Complex>(const solvers::RegionConstants&, ModelGeometry, const Complex[5],
                                             const Complex[3], Complex[6]);
template void ComplianceFormEnergies<double>(const solvers::RegionConstants&, const solvers::Table2<double>&,
                                             ModelGeometry, const double[5], const double[3], double[5]);
template void ComplianceFormEnergies<Complex>(const solvers::RegionConstants&, const solvers::Table2<double>&,
                                              ModelGeometry, const Complex[5], const Complex[3], Complex[5]);

}  // namespace morvis::field
