#pragma once
// Output files of the solvers that morvis and the post-processors read: the
// refined mesh DATA21.TXT to DATA25.TXT, the node solution DEFORM.TXT, and
// the solution dumps RHS.TXT / RHS_OLD.TXT, and the setting that asks for
// the dumps.
#include <filesystem>

#include "solvers/common/exchange/record_file.h"
#include "solvers/common/exchange/solver_mesh.h"
#include "solvers/common/mesh/refinement.h"

namespace morvis::solvers {

/// DATA21.TXT (NFULL, coordinates), DATA22.TXT (NE, edges with their mid-edge
/// nodes), DATA23.TXT (NT, triangle rows as read), DATA24.TXT (NREG, region
/// flags), DATA25.TXT (region of each triangle). Call after MTRINC.
void WriteRefinedMesh(const std::filesystem::path& folder, const SolverMesh& mesh);

/// One DEFORM.TXT block: per node n = 1..NFULL "(I5,1X,E21.14,1X,E21.14,1X,E21.14)"
/// with u, v and fi of `solution` (input DOF numbering); a node without a
/// potential (or without DOFs) has 0 there.
void WriteDeformBlock(RecordWriter& out, const SolverMesh& mesh, const DofLayout& dofs,
                      const Array1<double>& solution);

/// DEFORM.TXT is no output of the coupled solvers (harmonic, transient): a
/// run leaves one there, empty when there was none, and never changes an
/// existing one.
void KeepDeformFile(const std::filesystem::path& folder);

/// The settings key of what the solvers write, under the program's key.
inline constexpr const char* kSolverOutputKey = "\\Software\\Halvik\\Morvis\\SolverOutput";

/// True when the settings (platform/settings_store.h) ask for the dump files
/// that no program reads (RHS.TXT, RHS_OLD.TXT, and with floating electrodes
/// NPASS.TXT, XENVS.TXT, DIAGS.TXT, ENVS.TXT): value "DumpFiles" of
/// kSolverOutputKey, 1 or true. By default a run writes none of them.
bool WantsDumpFiles();

/// Values one per line "(E21.14)".
void WriteValueDump(const std::filesystem::path& folder, const std::string& name, const Array1<double>& values);

}  // namespace morvis::solvers
