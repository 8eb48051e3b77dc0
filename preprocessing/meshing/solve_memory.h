#pragma once
// What the task's solver program will need for a mesh, known before it runs:
// SOLVE refuses a mesh whose solve does not fit in the memory bound of a
// process of the run (MemoryBoundNow, platform/machine_memory.h) before it
// writes a file, and MESH warns of it as soon as the mesh is made, so that
// the two say the same of one model.
//
// The size model counts the unknowns the solvers will number (every node of
// the 6-node mesh, the corners and one on every edge, takes the unknowns of
// the areas around it: DofFlags) and takes, per unknown, what a solver
// program held at its peak, measured by hand with /usr/bin/time on the
// package's examples meshed ever finer (the MUMPS path, which the solvers
// take past 20 000 unknowns; solvers/README.md has the table):
//   static (piezoplane, piezoaxi)  2 260-2 370 bytes from 6·10^4 to 10^6 unknowns
//   harmonic (acouplane, acouaxi)  6 000-6 300 bytes per worker process
//   transient (tranplane, tranaxi) 4 500-4 700 bytes
//   modal (modalaxi)               2 000 bytes and 48 bytes per entry of the
//                                  envelope of its matrices, which only the
//                                  program's ordering tells
// rounded down, so that the estimate stays below the need: it refuses only
// what the program would refuse itself. The programs check their own
// figure once they know it (the factor's size after the ordering or MUMPS's
// analysis, modalaxi's envelope) and stop before they take the memory; this
// estimate spares the user the wait, and the files.
#include <cstdint>
#include <string>

namespace morvis {

class Object_2D;

/// Bytes per unknown of the size model (rounded down from the measured).
inline constexpr std::uint64_t kStaticSolveBytesPerUnknown = 2000;
inline constexpr std::uint64_t kHarmonicSolveBytesPerUnknown = 5000;
inline constexpr std::uint64_t kTransientSolveBytesPerUnknown = 3800;
inline constexpr std::uint64_t kModalSolveBytesPerUnknown = 1700;

enum class SolveKind { kStatic, kModal, kHarmonic, kTransient };

/// The kind of the task type's solve, by the task file's flags.
SolveKind SolveKindOf(const std::string& task);

struct SolveMemoryEstimate {
  std::uint64_t unknowns = 0;
  std::uint64_t triangles = 0;
  std::uint64_t bytes = 0;  ///< the solver program's peak, at least
};

/// The estimate for the document's 3-node mesh (a 6-node one counts its
/// mid-edge nodes once: they are the edges' nodes).
SolveMemoryEstimate EstimateSolveMemory(const Object_2D& document, SolveKind kind);

/// "" when the estimate fits in `bound`; else what the user is told: the
/// program, the memory it needs, the memory there is, and the area bound to
/// change and by how much. `program`: the task's solver program (its
/// "SolverEXE").
std::string SolveMemoryRefusal(const Object_2D& document, const SolveMemoryEstimate& estimate, std::uint64_t bound,
                               const std::string& program);

/// What to change, for a run that needs `needed` bytes against `bound`: the
/// area whose triangles are most of the mesh and its triangle bound, and
/// about how many times larger to make it (the memory of a solve grows with
/// the triangles; no factor when `needed` is 0, not known). Read from the
/// document's mesh and triangle.ini.
std::string AreaBoundAdvice(const Object_2D& document, std::uint64_t needed, std::uint64_t bound);

}  // namespace morvis
