#pragma once
// Everything a run's solver read, as one digest: the task type and every
// input file morvis wrote for it (the mesh, the regions, the materials'
// constants, the conditions, the intervals, the solver's options), by name
// and as the task's solver program reads them (input_read_view.h): the files
// it opens and any file not known to be passed over, byte for byte but for
// the values it does not read. Two models give the same digest only when
// the program was handed the same values, so results are never taken for
// another model's, even on the same mesh with other loads, conditions,
// materials or options, and never refused for a value that the program
// does not read. A program of another origin may read anything: its files
// are seen byte for byte.
#include <map>
#include <optional>
#include <string>

#include "solving/results/input_read_view.h"

namespace morvis {

/// Who reads the files: one of the package's programs, or nullopt for byte
/// for byte (a program of another origin; the digest earlier releases wrote
/// into the run's identity).
using InputsReader = std::optional<SolverProgram>;

/// The reader of the task type's files: its "SolverEXE" when that starts
/// one of the package's programs.
InputsReader TaskInputsReader(const std::string& task);

/// 32 hexadecimal digits for the input files `files` (lower-cased name ->
/// text, as InputFileCapture keeps them) of a run of task type `task`, as
/// `reader` reads them.
std::string InputsDigest(const std::string& task, const std::map<std::string, std::string>& files,
                         const InputsReader& reader);

/// The same for the files "solvers" holds under the names of `files` (what a
/// run with those inputs found there); nullopt when it holds none of them.
std::optional<std::string> FolderInputsDigest(const std::string& task, const std::map<std::string, std::string>& files,
                                              const InputsReader& reader);

/// Whether the mesh "solvers" holds differs from that of `files`: its
/// nodes, edges or elements (data11.txt, data12.txt, data13.txt) are not
/// those of `files`. False when the folder lacks one of them: nothing tells.
/// It names the cause of a refusal, never decides one.
bool FolderMeshDiffers(const std::map<std::string, std::string>& files);

}  // namespace morvis
