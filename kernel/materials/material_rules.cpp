/*
 * Checks and derives material values from the arguments alone; only NormalizeMaterialValues
 * changes a record. The two matrix tests differ in reach: KeepsPositiveDefinitePossible looks at
 * the pairs around one entry while a matrix is being filled in, and IsPositiveDefinite factorises
 * the whole matrix. Name comparison goes through MaterialNameKey.
 */
#include "kernel/materials/material_rules.h"

#include <algorithm>
#include <cmath>

#include "platform/cp1251.h"
#include "platform/exchange_numbers.h"
#include "platform/text_case.h"

namespace morvis {

bool NormalizeMaterialValues(MaterialRecord& record) {
  switch (record.TYPE) {
    case kIsotropicMaterial:
    case kAnisotropicMaterial:
      record.EM = {};
      return true;
    case kAcousticMedium: {
      record.ALPHA = record.DENS * record.DENS;
      record.ZETA = 0;
      // With DENS 1000, VEL 1500 and VISC 0.001 this is 2.25E9, so BETA becomes about 4.4E-13.
      // With VEL 0 the result is false, though ALPHA and ZETA have already been set.
      const double b = record.VEL * record.VEL * record.DENS;
      // Written so that a NaN lands in the refusal branch too.
      if (std::fabs(b) > 1e-8) {
        record.BETA = record.VISC / b;
        return true;
      }
      record.BETA = 0;
      return false;
    }
    default:
      return true;
  }
}

// A NaN differs from 0, so in any field tested here it makes the record count as not empty.
bool IsMaterialRecordEmpty(const MaterialRecord& record) {
  for (const auto& row : record.CM)
    for (double v : row)
      if (v != 0) return false;
  for (const auto& row : record.EM)
    for (double v : row)
      if (v != 0) return false;
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j)
      if (i != j && record.EPSM[i][j] != 0) return false;
  return record.DENS == 0 && record.E == 0 && record.NU == 0;
}

bool MaterialHasDensity(const MaterialRecord& record) { return record.DENS != 0; }

// A NaN fails both comparisons and is refused.
bool PoissonRatioPossible(double nu) { return nu > -1 && nu < 0.5; }

bool IsotropicStiffnessUndefined(double nu) { return (1 + nu) * (1 - 2 * nu) == 0; }

// For e = 200 and nu = 0.25, k is 200 / (1.25·0.5) = 320, giving 240 on the normal diagonal, 80
// beside it and 80 on the shear diagonal.
StiffnessMatrix IsotropicStiffness(double e, double nu) {
  const double k = e / ((1 + nu) * (1 - 2 * nu));
  StiffnessMatrix cm{};
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) cm[i][j] = i == j ? (1 - nu) * k : nu * k;
    cm[i + 3][i + 3] = (1 - 2 * nu) / 2 * k;
  }
  return cm;
}

bool MaterialMagnitudeSound(double value) { return FitsExchangeFiles(value); }

template <std::size_t N>
bool IsPositiveDefinite(const std::array<std::array<double, N>, N>& matrix) {
  // L := the Cholesky factor of S = (M + Mᵀ)/2, built column by column in
  // the lower triangle of `l`.
  std::array<std::array<double, N>, N> l{};
  double largest = 0;
  for (std::size_t i = 0; i < N; ++i) largest = std::max(largest, std::fabs(matrix[i][i]));
  // The floor scales with the matrix, so a change of units does not change the verdict. For a zero
  // matrix it is 0, and the first pivot, not being above it, fails.
  const double floor = largest * 1e-14;
  for (std::size_t k = 0; k < N; ++k) {
    double pivot = matrix[k][k];  // S(k,k) − Σ L(k,p)²
    for (std::size_t p = 0; p < k; ++p) pivot -= l[k][p] * l[k][p];
    // This must come before the square root and the division by l[k][k]. Diagonal entries 1 and 1
    // with 2 between them give a second pivot of 1 − 4 = −3.
    if (!(pivot > floor)) return false;  // a NaN fails too
    l[k][k] = std::sqrt(pivot);
    for (std::size_t i = k + 1; i < N; ++i) {
      double sum = (matrix[i][k] + matrix[k][i]) / 2;  // S(i,k) − Σ L(i,p)·L(k,p)
      for (std::size_t p = 0; p < k; ++p) sum -= l[i][p] * l[k][p];
      l[i][k] = sum / l[k][k];
    }
  }
  return true;
}

// The template bodies are visible only here, so callers can link only against the sizes
// instantiated.
template bool IsPositiveDefinite<6>(const std::array<std::array<double, 6>, 6>&);
template bool IsPositiveDefinite<3>(const std::array<std::array<double, 3>, 3>&);

std::string LimitMaterialName(const std::string& name) {
  constexpr std::size_t kLimit = 200;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;  // inside a UTF-8 sequence
    // The test sees the count before the increment, so it fires at the first byte of character 201
    // and the cut falls between characters.
    if (characters++ == kLimit) return name.substr(0, i);
  }
  return name;
}

std::string MaterialNameKey(const std::string& name) { return AnsiUpper(Trim(name)); }

bool SameMaterialName(const std::string& a, const std::string& b) { return MaterialNameKey(a) == MaterialNameKey(b); }

bool MaterialNameFitsBase(const std::string& name) {
  size_t lost = 0;
  Utf8ToCp1251(name, &lost);
  return lost == 0;
}

template <std::size_t N>
bool KeepsPositiveDefinitePossible(const std::array<std::array<double, N>, N>& m, int row, int col) {
  // Row and column must be at least 1, since 0 would wrap to a huge index.
  const auto i = static_cast<std::size_t>(row - 1), j = static_cast<std::size_t>(col - 1);
  if (i == j && !(m[i][i] > 0)) return false;
  // The 2×2 principal blocks through the changed entry.
  for (std::size_t k = 0; k < N; ++k) {
    for (const std::size_t d : {i, j}) {
      if (k == d || m[k][k] == 0 || m[d][d] == 0) continue;
      const double off = (m[d][k] + m[k][d]) / 2;
      // Diagonals 4 and 9 allow a mean of 5 (36 − 25 > 0) but not 7 (36 − 49 < 0). A 7 whose
      // mirror entry is still 0 counts as 3.5 and passes.
      if (!(m[d][d] * m[k][k] - off * off > 0)) return false;
    }
  }
  return true;
}

template bool KeepsPositiveDefinitePossible<6>(const std::array<std::array<double, 6>, 6>&, int, int);
template bool KeepsPositiveDefinitePossible<3>(const std::array<std::array<double, 3>, 3>&, int, int);

}  // namespace morvis
