#pragma once
// The run whose results this process has read into its document, and how
// more of it is read: a chosen step, a mode, the per-step value files, the
// fields of the post-processor.
//
// SOLVE reads a run back under the lock on "solvers"; the later reads come at
// the user's choice, when another process sharing the program folder may
// have solved there since and replaced the files under the same names. Each
// of them therefore takes the lock, as MESH and SOLVE do, and goes on only
// while the folder still holds the run that was read (its identity,
// run_identity.h) and the document still has the mesh the run was read into.
// Otherwise it fails saying why, and reads nothing.
#include <cstdint>
#include <string>

#include "platform/folder_lock.h"

namespace morvis {

class Object_2D;

/// Why the results now in "solvers" must not be read into `document`: their
/// identity names another mesh (another model's run, or one meshed anew
/// since). Empty when they may be, or carry no mesh (an older release's
/// identity, or none: the node counts of the files are then all there is).
std::string ForeignFolderRun(const Object_2D& document);

/// The results now in "solvers" become the run this process reads into
/// `document`, with the mesh it has now; a folder whose results carry no
/// identity (an older release's, a package's) gets one naming that mesh and
/// `inputs` (the digest of the solver's input files, empty when not known).
/// `made_here`: this process has just run the solver there, and the run
/// ended well; its identity is written whole in place of the word that it
/// was under way. Empty, or why not: the identity names another mesh
/// (ForeignFolderRun), or could not be written.
std::string AdoptFolderRun(const Object_2D& document, const std::string& inputs = {}, bool made_here = false);

/// No run is read any more: the folder is being cleared for a new one.
void ForgetReadRun();

/// The run read, as a value: an undo snapshot keeps it with the solution it
/// was read into, and puts it back with that solution (the folder may hold
/// another run's files by then, which the checks below then refuse).
struct ReadRunState {
  bool read = false;
  std::string token;
  const Object_2D* document = nullptr;
  std::uint64_t mesh = 0;  // fingerprint of the mesh the run was read into
};
ReadRunState CurrentReadRun();
void PutBackReadRun(const ReadRunState& state);

/// Why more of the read run must not be read into `document`: none was read,
/// the mesh changed since, or the folder holds another run's results (naming
/// who made them). Empty when it may be read.
std::string ReadRunFailure(const Object_2D& document);

/// While it lives, this process holds "solvers" for reading the run it has
/// just made or adopted (SOLVE, under its own lock): a ReadRunAccess made
/// meanwhile takes no lock of its own, which the same process could never get.
class ScopedRunReading {
 public:
  ScopedRunReading();
  ~ScopedRunReading();
  ScopedRunReading(const ScopedRunReading&) = delete;
  ScopedRunReading& operator=(const ScopedRunReading&) = delete;
};

/// The right to read more of the read run into `document` for the lifetime
/// of the object: the lock on "solvers" (waiting for another process as MESH
/// and SOLVE do) and a read run still in the folder. A read run that is
/// already gone is told at once, without waiting for the lock.
class ReadRunAccess {
 public:
  /// `purpose` names the read for those who wait ("POSTEG").
  ReadRunAccess(const Object_2D& document, const std::string& purpose);

  bool granted() const { return failure_.empty(); }
  /// Why not, for the user; empty when granted.
  const std::string& failure() const { return failure_; }

 private:
  FolderLock lock_;
  std::string failure_;
};

}  // namespace morvis
