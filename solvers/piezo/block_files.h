#pragma once
// The internal block files of a natural-frequency run: the model stage
// writes them, while the eigen stage and the mode recovery take the same
// blocks from its memory (EigenSystemOf, RecoveryBlocksOf). ReadEigenSystem
// reads the pencil back from the files: the tests check through it that the
// files hold the system whose eigenvalues the run reports. One value per
// line unless said otherwise; integers "(I5)" (a wider number keeps all its
// digits, so no count or pointer caps the model), reals "(D21.14)".
//
// An envelope is written as its row pointers X(1..n+1) (X(1) = 1, row i
// holds columns i - (X(i+1) - X(i)) .. i - 1) and its X(n+1) + 1 values: the
// X(n+1) - 1 stored entries, then two entries without meaning (written as 0).
//
//   DATA100  NEQNS; "(4I5)" NMECH, NMECH, NELEC, NCPL (four wider fields,
//            "(4I12)", when a count needs more than five columns); c1; c2
//   DATA101  pointers of Kuu (NMECH + 1), then the mechanical map (NMECH
//            solver positions)
//   DATA102  values of Kuu           DATA103  diagonal of Kuu
//   DATA104  pointers of Muu (those of Kuu)
//   DATA105  values of Muu           DATA106  diagonal of Muu
//   DATA107  pointers of the constrained full system (NEQNS + 1)
//   DATA108  values of the constrained K, then those of the constrained M
//   DATA109  diagonal of K, diagonal of M, DSIGN (-1 for a potential, else +1)
//   DATA110  pointers of the electric block A
//   DATA111  values of the factor of A  DATA112  diagonal of the factor
//   DATA113  coupling rows (mechanical block index), DATA114 columns
//            (electric block index), DATA115 values, NCPL lines each
//
// The readers check what they index with (pointers, maps, triplet indices)
// and raise SolverInputError naming the file when a value is out of place.
#include <filesystem>

#include "solvers/common/factorisation/envelope_matrix.h"
#include "solvers/piezo/block_partition.h"

namespace morvis::solvers::piezo {

/// Scale factors of DATA100.TXT: an eigenvalue lambda is the frequency
/// sqrt(|lambda / c2 * c1|), so with 1 and 1 the circular frequency.
inline constexpr double kScaleC1 = 1.0;
inline constexpr double kScaleC2 = 1.0;

/// Writes DATA100.TXT to DATA115.TXT: the constrained pencil K, M (one
/// profile), DSIGN, and the blocks; `blocks.A` already holds its Cholesky
/// factor.
void WriteBlockFiles(const std::filesystem::path& folder, const EnvelopeMatrix<double>& K,
                     const EnvelopeMatrix<double>& M, const Array1<double>& DSIGN, const BlockPartition& blocks);

/// The pencil the eigen stage works on.
struct EigenSystem {
  int NEQNS = 0;
  int NMECH = 0;
  double c1 = 1.0;
  double c2 = 1.0;
  EnvelopeMatrix<double> K;   ///< constrained full stiffness
  EnvelopeMatrix<double> M;   ///< constrained full mass, same profile
  Array1<int> mech_map;       ///< mechanical block index -> solver position
  EnvelopeMatrix<double> Muu; ///< mechanical mass block
  int potentials = 0;         ///< equations of DSIGN -1 (DATA109.TXT's third block)
};

/// The pencil as DATA100.TXT to DATA109.TXT hold it.
EigenSystem ReadEigenSystem(const std::filesystem::path& folder);

/// The same system from the model stage's memory: what ReadEigenSystem reads
/// from the files WriteBlockFiles writes for these arguments, but for the
/// rounding of every value to the files' 15 digits.
EigenSystem EigenSystemOf(const EnvelopeMatrix<double>& K, const EnvelopeMatrix<double>& M,
                          const Array1<double>& DSIGN, const BlockPartition& blocks);

/// What the mode recovery takes: the factored electric block and the
/// coupling (DATA110.TXT to DATA115.TXT on file).
struct RecoveryBlocks {
  int NMECH = 0;
  int NELEC = 0;
  EnvelopeMatrix<double> A_factor;  ///< Cholesky factor of the electric block
  CouplingTriplets C;
};

/// The blocks from the model stage's memory (the factor of A and the
/// coupling unrounded).
RecoveryBlocks RecoveryBlocksOf(const BlockPartition& blocks);

}  // namespace morvis::solvers::piezo
