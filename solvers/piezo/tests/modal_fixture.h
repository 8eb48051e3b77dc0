#pragma once
// Models, parameters and readers for the tests of modalaxi: rods of
// revolution whose natural frequencies are known in closed form, DATA19.TXT,
// the result files read back, and a dense LAPACK reference of the pencil the
// block files describe.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "solvers/common/factorisation/symmetric_factorisation.h"
#include "solvers/common/testing/program_run.h"
#include "solvers/common/testing/solver_input_model.h"
#include "solvers/piezo/block_files.h"

namespace morvis::solvers::piezo::testing {

/// The aluminium rod of the modal tests: Young's modulus, density, length, radius.
inline constexpr double kYoung = 70e9, kDensity = 2700, kLength = 0.1, kRadius = 0.005;

using solvers::testing::EngineName;
using solvers::testing::kBothEngines;
using solvers::testing::ProgramResult;
using solvers::testing::ReadNodes;
using solvers::testing::RunProgram;
using solvers::testing::SolverInputModel;

/// A solid rod of revolution, radius `radius`, length `length` along z, meshed
/// by `nz` x `nr` cells; the axis (model edge 4) has u = 0. Model edges: 1
/// bottom (z = 0), 2 mantle (r = radius), 3 top (z = length), 4 axis.
SolverInputModel Rod(double radius, double length, int nr, int nz, const solvers::testing::TestRegion& region);

/// Isotropic elastic material with Poisson's ratio 0: a rod's longitudinal
/// modes are then exactly one-dimensional.
solvers::testing::TestRegion ElasticRodRegion(double young, double density);

/// A piezoceramic poled along z whose lateral couplings (c12, c13, e31) are
/// zero, so that its thickness modes are exactly one-dimensional.
solvers::testing::TestMaterial DecoupledPiezoMaterial();

using solvers::testing::EigenInput;
using solvers::testing::WriteEigenInput;

/// DATA1000.TXT.
std::vector<double> ReadFrequencies(const std::filesystem::path& folder);

/// DEFORMf.TXT: per mode, per node u, v, fi.
using Mode = std::vector<std::array<double, 3>>;
std::vector<Mode> ReadModes(const std::filesystem::path& folder);

/// Eigenvalues, ascending, of the pencil of DATA101.TXT and DATA107.TXT to
/// DATA109.TXT condensed onto the mechanical equations densely:
/// K* = Kmm - Kmr Krr^-1 Krm (every other equation r), Mmm; LAPACK dgesv and
/// dsygv.
std::vector<double> CondensedEigenvalues(const std::filesystem::path& folder);
/// The same for a system in memory.
std::vector<double> CondensedEigenvalues(const EigenSystem& system);

/// The number of eigenvalues of that pencil below sigma, from the negative
/// pivots of the program's own shifted factorisation (Sylvester's law): at
/// sigma minus at a negative shift, where the condensed pencil has none.
int CountBelow(const std::filesystem::path& folder, double sigma);

/// Runs modalaxi in `folder`; fails the test (with its output) unless it ends
/// with `expected_exit`. Returns its output.
std::string RunModalaxi(const std::filesystem::path& folder, int expected_exit = 0);

/// The engine RunModalaxi forces from now on; none: the program's choice.
void UseEngine(std::optional<FactorEngine> engine);

/// Fixture of the tests that run every model on both engines
/// (INSTANTIATE_TEST_SUITE_P with kBothEngines and EngineParameterName).
class OnBothEngines : public ::testing::TestWithParam<FactorEngine> {
 protected:
  void SetUp() override { UseEngine(GetParam()); }
  void TearDown() override { UseEngine(std::nullopt); }
};

std::string EngineParameterName(const ::testing::TestParamInfo<FactorEngine>& info);

}  // namespace morvis::solvers::piezo::testing
