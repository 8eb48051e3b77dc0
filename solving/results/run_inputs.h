#pragma once
// Everything a run's solver read, as one digest: the task type and every
// input file morvis wrote for it (the mesh, the regions, the materials'
// constants, the conditions, the intervals, the solver's options), by name
// and as the solvers read it (input_read_view.h): byte for byte but for the
// values no solver reads. Two models give the same digest only when the
// solver was handed the same values, so results are never taken for another
// model's, even on the same mesh with other loads, conditions, materials or
// options, and never refused for a value that no solver reads.
#include <map>
#include <optional>
#include <string>

namespace morvis {

/// How the files are seen: as the solvers read them, or byte for byte (as
/// earlier releases wrote the digest into the run's identity).
enum class InputsView { kRead, kBytes };

/// 32 hexadecimal digits for the input files `files` (lower-cased name ->
/// text, as InputFileCapture keeps them) of a run of task type `task`.
std::string InputsDigest(const std::string& task, const std::map<std::string, std::string>& files,
                         InputsView view = InputsView::kRead);

/// The same (as the solvers read them) for the files "solvers" holds under
/// the names of `files` (what a run with those inputs found there); nullopt
/// when it holds none of them.
std::optional<std::string> FolderInputsDigest(const std::string& task, const std::map<std::string, std::string>& files);

}  // namespace morvis
