/*
 * Builds the rod models and materials for the modal tests, runs the solver in a folder and reads
 * its text results back into vectors. It also gives two independent checks on those results: a
 * dense LAPACK solve of the eigenproblem in the block files, and an eigenvalue count taken from
 * pivot signs. A test writes its model, calls RunModalaxi, and only then uses the readers and
 * checks, since they work on what the run left in the folder. The engine choice is shared state
 * that persists between runs until UseEngine changes it.
 */
#include "solvers/piezo/tests/modal_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/exchange_numbers.h"
#include "solvers/common/exchange/one_based.h"
#include "solvers/common/testing/program_run.h"
#include "solvers/piezo/block_files.h"
#include "solvers/piezo/modal_operators.h"

extern "C" {
void dgesv_(const int* n, const int* nrhs, double* a, const int* lda, int* ipiv, double* b, const int* ldb,
            int* info);
// The two trailing lengths are the hidden arguments Fortran expects for the character parameters
// jobz and uplo.
void dsygv_(const int* itype, const char* jobz, const char* uplo, const int* n, double* a, const int* lda, double* b,
            const int* ldb, double* w, double* work, const int* lwork, int* info, std::size_t jobz_length,
            std::size_t uplo_length);
// Weak, so the tests also link with a BLAS lacking this symbol; its address is then null and must
// be tested before a call.
void openblas_set_num_threads(int) __attribute__((weak));
}

namespace morvis::solvers::piezo::testing {

SolverInputModel Rod(double radius, double length, int nr, int nz, const solvers::testing::TestRegion& region) {
  SolverInputModel m = solvers::testing::RectangleModel(0, 0, radius, length, nr, nz, region);
  m.model_edges[3].un_on = 1;  // the axis: its normal is -r
  return m;
}

solvers::testing::TestRegion ElasticRodRegion(double young, double density) {
  return {solvers::testing::ElasticFlags(), 0, solvers::testing::IsotropicMaterial(young, 0.0, density)};
}

solvers::testing::TestMaterial DecoupledPiezoMaterial() {
  solvers::testing::TestMaterial m = solvers::testing::Pzt4Material();
  m.c[0][1] = m.c[1][0] = 0;
  m.c[0][2] = m.c[2][0] = m.c[1][2] = m.c[2][1] = 0;
  // Transverse isotropy about axis 3 requires c66 = (c11 - c12) / 2, which is c11 / 2 now that c12
  // is zero.
  m.c[5][5] = m.c[0][0] / 2;
  m.e[2][0] = m.e[2][1] = 0;
  return m;
}

// A file that cannot be opened gives an empty vector, not an exception, so callers should check
// the size.
std::vector<double> ReadFrequencies(const std::filesystem::path& folder) {
  std::ifstream in(folder / "DATA1000.TXT");
  std::vector<double> values;
  std::string word;
  while (in >> word) {
    // std::stod does not know Fortran's D exponent: it would read 0.5D+05 as 0.5 and silently drop
    // the power of ten.
    std::replace(word.begin(), word.end(), 'D', 'E');
    values.push_back(std::stod(word));
  }
  return values;
}

std::vector<Mode> ReadModes(const std::filesystem::path& folder) {
  std::ifstream in(folder / "DEFORMf.TXT");
  std::vector<Mode> modes;
  int count = 0;
  // Each mode starts with its own node count, so the loop ends when no further count can be read.
  while (in >> count) {
    Mode mode(static_cast<size_t>(count));
    for (int n = 1; n <= count; ++n) {
      int node = 0;
      auto& v = OneBased(mode, n);
      if (!(in >> node >> v[0] >> v[1] >> v[2]) || node != n) throw std::runtime_error("DEFORMf.TXT out of order");
    }
    modes.push_back(std::move(mode));
  }
  return modes;
}

std::vector<double> CondensedEigenvalues(const std::filesystem::path& folder) {
  return CondensedEigenvalues(ReadEigenSystem(folder));
}

std::vector<double> CondensedEigenvalues(const EigenSystem& s) {
  if (openblas_set_num_threads) openblas_set_num_threads(1);
  const int n = s.NEQNS;
  std::vector<int> mech, rest;
  // Equation numbers start at 1, hence the extra element; index 0 stays unused.
  std::vector<bool> is_mech(static_cast<size_t>(n) + 1, false);
  for (int k = 1; k <= s.NMECH; ++k) is_mech[static_cast<size_t>(s.mech_map(k))] = true;
  for (int i = 1; i <= n; ++i) (is_mech[static_cast<size_t>(i)] ? mech : rest).push_back(i);
  const int m = static_cast<int>(mech.size()), r = static_cast<int>(rest.size());
  // Column-major, as LAPACK expects: with 3 rows, (i, j) = (1, 2) is element 2 * 3 + 1 = 7.
  auto at = [](std::vector<double>& a, int rows, int i, int j) -> double& {
    return a[static_cast<size_t>(j) * static_cast<size_t>(rows) + static_cast<size_t>(i)];
  };
  std::vector<double> Kmm(static_cast<size_t>(m) * m), Mmm(static_cast<size_t>(m) * m);
  std::vector<double> Krr(static_cast<size_t>(r) * r), Krm(static_cast<size_t>(r) * m);
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < m; ++j) {
      at(Kmm, m, i, j) = s.K.Value(mech[static_cast<size_t>(i)], mech[static_cast<size_t>(j)]);
      at(Mmm, m, i, j) = s.M.Value(mech[static_cast<size_t>(i)], mech[static_cast<size_t>(j)]);
    }
  for (int i = 0; i < r; ++i) {
    const int p = rest[static_cast<size_t>(i)];
    for (int j = 0; j < r; ++j) at(Krr, r, i, j) = s.K.Value(p, rest[static_cast<size_t>(j)]);
    for (int j = 0; j < m; ++j) at(Krm, r, i, j) = s.K.Value(p, mech[static_cast<size_t>(j)]);
  }
  if (r > 0) {
    // X = Krr^-1 Krm; K* = Kmm - Krm^T X.
    std::vector<double> X = Krm;
    std::vector<int> pivots(static_cast<size_t>(r));
    int info = 0;
    // dgesv overwrites Krr with its factors and X with the solution. X therefore starts as a copy,
    // because the product below still needs the original Krm.
    dgesv_(&r, &m, Krr.data(), &r, pivots.data(), X.data(), &r, &info);
    if (info != 0) throw std::runtime_error("dense reference: the non-mechanical block is singular");
    for (int i = 0; i < m; ++i)
      for (int j = 0; j < m; ++j) {
        double s_ij = 0;
        for (int k = 0; k < r; ++k) s_ij += at(Krm, r, k, i) * at(X, r, k, j);
        at(Kmm, m, i, j) -= s_ij;
      }
  }
  const int itype = 1;
  int lwork = -1, info = 0;
  std::vector<double> w(static_cast<size_t>(m));
  double query = 0;
  // With lwork = -1 this call only reports the best workspace size in query and leaves the
  // matrices intact for the real solve.
  dsygv_(&itype, "N", "L", &m, Kmm.data(), &m, Mmm.data(), &m, w.data(), &query, &lwork, &info, 1, 1);
  lwork = static_cast<int>(query);
  std::vector<double> work(static_cast<size_t>(lwork));
  dsygv_(&itype, "N", "L", &m, Kmm.data(), &m, Mmm.data(), &m, w.data(), work.data(), &lwork, &info, 1, 1);
  if (info != 0) throw std::runtime_error("dense reference: dsygv failed, info = " + std::to_string(info));
  return w;
}

int CountBelow(const std::filesystem::path& folder, double sigma) {
  EnvelopePencil pencil(ReadEigenSystem(folder));
  auto negatives = [&](double shift) {
    const auto status = pencil.ShiftAndFactor(shift);
    if (!status.ok) throw std::runtime_error("CountBelow: " + status.message);
    return pencil.negative_pivots();
  };
  // The constant -1 keeps the shift clear of zero however small the scale; a scale of 1e9 gives
  // -1001.
  const double below_all = -1.0 - 1e-6 * pencil.EigenvalueScale();
  // The non-mechanical equations add the same number of negative pivots at both shifts, so the
  // difference leaves just the eigenvalues: 10 pivots at sigma and 4 at the low shift mean 6 below
  // sigma.
  return negatives(sigma) - negatives(below_all);
}

namespace {
std::optional<FactorEngine> forced_engine;
}  // namespace

void UseEngine(std::optional<FactorEngine> engine) { forced_engine = engine; }

std::string EngineParameterName(const ::testing::TestParamInfo<FactorEngine>& info) {
  return EngineName(info.param);
}

std::string RunModalaxi(const std::filesystem::path& folder, int expected_exit) {
  const ProgramResult run = RunProgram(MODALAXI_PROGRAM, folder, forced_engine);
  // EXPECT rather than ASSERT: a wrong exit code fails the test, but the caller still gets the
  // output and carries on.
  EXPECT_EQ(run.exit_code, expected_exit) << run.output;
  return run.output;
}

}  // namespace morvis::solvers::piezo::testing
