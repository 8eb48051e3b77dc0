#pragma once
// Which run's results the "solvers" folder holds.
//
// Every process started from one program folder shares "solvers": a solve of
// one replaces the result files of another under the same names. Beside the
// results morvis therefore keeps a small file of its own, "morvis.run" (no
// console program reads or writes it, and no exchange file changes for it):
// a token drawn at random for the run whose results the folder holds, for
// the user a line saying who made it, a line naming the mesh the results
// were read into ("mesh " and its fingerprint) and one naming everything the
// solver read ("inputs " and the digest of its input files), so that another
// model never takes them for its own, even on the same mesh. A solve writes
// the file as "unfinished" before its solver starts and whole only once the
// solver has ended well and its results were read: a run cut short (the
// program killed, morvis killed) leaves the word, and its results are never
// taken for whole. Clearing the folder for a new run, or copying a package
// into it, removes the file: the results there are then no run's that any
// process has read.
#include <optional>
#include <string>

namespace morvis {

inline constexpr const char* kRunIdentityFileName = "morvis.run";

struct RunIdentity {
  std::string token;   ///< 32 hexadecimal digits
  std::string holder;  ///< "SOLVE, программа morvis (процесс 4711), с 10:15:02"
  std::string mesh;    ///< the mesh's fingerprint; empty in a file of an older release
  std::string inputs;  ///< the digest of the solver's input files; empty in a file of an older release
  bool finished = true;  ///< false while the run is under way, and after one cut short
};

/// The identity the folder holds; nullopt when it holds none (or one that
/// cannot be read, which is the same to a reader: not its run).
std::optional<RunIdentity> FolderRunIdentity();

/// A new identity for the results now in the folder, written whole (never a
/// half file in place of the old one); `purpose` says what made them, `mesh`
/// is the fingerprint of the mesh they belong to (empty: none is named).
/// Nullopt, with `failure` saying why, when it cannot be written.
std::optional<RunIdentity> WriteFolderRunIdentity(const std::string& purpose, std::string& failure,
                                                  const std::string& mesh = {}, const std::string& inputs = {});

/// "решение в папке solvers не закончено (holder): …": why the results of a
/// run that did not finish are neither read nor copied.
std::string UnfinishedRunText(const RunIdentity& identity);

/// Marks the folder's results as those of a run under way (written before
/// its solver starts); the same failures as above.
std::optional<RunIdentity> WriteUnfinishedRunIdentity(const std::string& purpose, std::string& failure);

/// Removes the folder's identity (the caller holds the folder's lock): the
/// results there are no longer the run anyone read. False when it is there
/// and cannot be removed.
bool DiscardFolderRunIdentity();

}  // namespace morvis
