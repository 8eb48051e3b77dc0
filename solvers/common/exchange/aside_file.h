#pragma once
// A result file that morvis or another program reads (a step file,
// DEFORM.TXT, the final state of a transient run) is written aside, under
// its name with "~" in front (no reader takes that for the file, and morvis
// clears it with the other results before a run), and takes its name only
// once it is whole. A run that fails while writing it (a full disk, the
// file-size limit) so never leaves it cut short under the name its readers
// read, and a file there before keeps its contents until it is replaced in
// one rename. RecordWriter writes files this way (Placement::kAside); these
// are the places it uses, and the last step for a file put in place later.
#include <filesystem>
#include <string>

namespace morvis::solvers {

struct AsidePlaces {
  std::filesystem::path target;  ///< the file under its name
  std::filesystem::path aside;   ///< where it is written until it is whole
};

/// The places of file `name` in `folder`: an existing case-variant of the
/// name is the one replaced, and a symbolic link is followed to its target
/// (the aside file then sits beside that). Two case-variants of the name
/// raise SolverOutputError.
AsidePlaces AsidePlacesOf(const std::filesystem::path& folder, const std::string& name);

/// Puts file `name`, written aside and closed, in place. SolverOutputError
/// naming `name` when it cannot; the aside file is then removed.
void PutAsideFileInPlace(const std::filesystem::path& folder, const std::string& name);

/// Removes the aside file of `name`, if there is one (cleaning up: no failure).
void DiscardAsideFile(const std::filesystem::path& folder, const std::string& name) noexcept;

}  // namespace morvis::solvers
