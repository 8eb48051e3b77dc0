/*
 * Works out where a result is written before it is whole, then renames it into place or removes
 * it. All three functions derive the paths afresh from folder and name, so callers must pass the
 * same pair each time.
 */
#include "solvers/common/exchange/aside_file.h"

#include <system_error>

#include "platform/case_path.h"
#include "platform/file_replace.h"
#include "solvers/common/exchange/output_file.h"
#include "solvers/common/exchange/solver_error.h"

namespace morvis::solvers {

AsidePlaces AsidePlacesOf(const std::filesystem::path& folder, const std::string& name) {
  std::filesystem::path target;
  try {
    target = FollowLinks(PathForWrite(folder / name));
  } catch (const AmbiguousPathError&) {
    throw SolverOutputError("Output file " + name + " exists in two spellings; remove one of them");
  }
  // Built from the resolved target: a link to run/d.txt gives run/~d.txt, in the same directory,
  // so the rename needs no copy.
  return {target, target.parent_path() / ("~" + target.filename().string())};
}

void PutAsideFileInPlace(const std::filesystem::path& folder, const std::string& name) {
  const AsidePlaces places = AsidePlacesOf(folder, name);
  std::error_code error;
  std::filesystem::rename(places.aside, places.target, error);
  if (error) {
    // Cleaning up uses its own error code, so the rename's error survives for the message.
    DiscardAsideFile(folder, name);
    throw OutputFileError(name, error.value());
  }
}

void DiscardAsideFile(const std::filesystem::path& folder, const std::string& name) noexcept {
  try {
    std::error_code ignored;
    std::filesystem::remove(AsidePlacesOf(folder, name).aside, ignored);
  } catch (...) {
    // Two spellings of the name: the scratch file is left for morvis to clear.
  }
}

}  // namespace morvis::solvers
