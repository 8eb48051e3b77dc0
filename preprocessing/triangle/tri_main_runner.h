#pragma once
// Running the mesher helper program tri_main in a folder, in place of the
// call into tri_main.dll: a failure of the mesher (a bad file, an exit inside
// the library, a crash, a run that never ends) comes back as a message and
// never takes morvis down.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/machine_memory.h"

namespace morvis {

inline constexpr std::string_view kTriMainProgramName = "tri_main";
/// tri_main's exit code when the Triangle library stopped the process: the
/// library's own message is then the last lines of standard output.
inline constexpr int kTriMainStoppedInsideMesher = 2;
/// tri_main's exit code when an allocation of its own failed.
inline constexpr int kTriMainOutOfMemory = 3;
/// Meshes of a million triangles take seconds; a run this long has hung.
inline constexpr std::chrono::milliseconds kDefaultMesherTimeLimit{std::chrono::minutes(10)};

/// Half of the machine's memory (a mesh needing more is beyond the machine:
/// the other half is for the rest of the session), or of the limit of the
/// control groups the process runs in (a container) where that is smaller,
/// or less where a resource limit of this process leaves less room; 2^31 when
/// neither memory is known and no limit is set.
std::uint64_t MesherMemoryLimitFor(const MemoryFigures& memory);

/// MesherMemoryLimitFor this machine and process now: the mesher's bound
/// unless a caller sets one.
std::uint64_t DefaultMesherMemoryLimit();

/// Bytes as the messages give them: "12050 МБ" (whole megabytes, rounded up).
std::string MegabytesText(std::uint64_t bytes);

struct MesherRunOptions {
  std::chrono::milliseconds time_limit = kDefaultMesherTimeLimit;
  /// The mesher's resident memory may not grow past this (bytes); past it
  /// the run fails with "out of memory" and the figure.
  std::uint64_t memory_limit = DefaultMesherMemoryLimit();
  /// Called about every 5 ms while the mesher runs (windows pump events here).
  std::function<void()> on_wait;
  /// The helper program; empty: tri_main in the program folder.
  std::filesystem::path program;
};

struct MesherRun {
  bool ok = false;
  std::string message;  // why the run failed, for the user; empty when ok
  /// The mesher ran out of memory: killed at the bound, the system gave it no
  /// more, or the system ended it with signal 9 when it had grown near its
  /// bound (most likely the out-of-memory killer). `message` says which, not
  /// why the mesh grew so large: the caller, which knows the model, does.
  bool out_of_memory = false;
  /// The mesher ran past the time limit and was stopped: `message` says so,
  /// the caller why.
  bool timed_out = false;
  std::string output;   // what the mesher wrote on standard output
  std::string errors;   // what it wrote on standard error
};

/// Runs the helper in `folder`, which must hold triangle.ini and the .pol file
/// it names; ok when the helper ended by itself with exit code 0, which it
/// does only after writing all three output files. The captured output is
/// kept in temporary files without a name; half-written output files of a
/// killed run are removed. A stop request ends the run.
MesherRun RunTriMain(const std::filesystem::path& folder, const MesherRunOptions& options = {});

}  // namespace morvis
