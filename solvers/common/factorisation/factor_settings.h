#pragma once
// The user's factorisation settings: which engine factorises, from what size
// the automatic choice looks past the envelope, MUMPS's ordering and its
// threads. The choice itself is engine_choice.h's.

namespace morvis::solvers {

/// Which engine factorises.
enum class FactorEngine { kAutomatic, kEnvelope, kMumps };

/// The fill-reducing ordering MUMPS uses (its ICNTL(7)); the Debian build
/// has SCOTCH (nested dissection), PORD and the minimum-degree family.
enum class MumpsOrdering { kScotch, kPord, kAmd, kAmf, kQamd, kAutomatic };

struct FactorSettings {
  FactorEngine engine = FactorEngine::kAutomatic;
  /// kAutomatic: MUMPS for systems of this many unknowns and more.
  int crossover = 20000;
  MumpsOrdering ordering = MumpsOrdering::kScotch;
  /// Threads of OpenBLAS and SCOTCH under MUMPS (process-wide settings of
  /// those libraries; SCOTCH's is taken once, from the first MUMPS engine).
  int blas_threads = 1;
};

/// The settings key of the factorisation, under the program's key, in the
/// spelling settings files already hold.
inline constexpr const char* kFactorisationKey = "\\Software\\Halvik\\Morvis\\Factorization";

/// The factorisation settings of this user (platform/settings_store.h), key
/// kFactorisationKey: "Engine" ("auto", "envelope" or "mumps", any case),
/// "Crossover" (unknowns), "Ordering" ("scotch", "pord", "amd", "amf", "qamd",
/// "auto"), "BlasThreads". A missing value keeps its default; a value that is
/// not understood raises SolverInputError naming it (solver_error.h).
FactorSettings ReadFactorSettings();

}  // namespace morvis::solvers
