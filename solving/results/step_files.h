#pragma once
// Numbered step files of frequency (".eg") and time (".tm") runs in
// "solvers": "00000001.eg", "00000002.eg", ... Line 1 holds the frequency or
// time; then per node the node number and the values (".eg": real and
// imaginary parts of u, v, phi, psi; ".tm": u, v, phi, psi).
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "solving/results/result_file_error.h"

namespace morvis {

class Object_2D;

enum class StepKind { Frequency, Time };

/// Program folder + "solvers\" + eight-digit step + ".eg" / ".tm".
std::string StepFilePath(int step, StepKind kind);

/// The step files 1, 2, ... up to the first gap, found with one look at the
/// folder (a run of thousands of steps is listed without a search per step).
/// ResultFileError when a step has two files whose names differ only in
/// letter case: which is meant cannot be told.
/// `stem` lists the per-result files of the steps instead ("00000001UZ_P.tm"
/// for stem "UZ_P"), as the chart of one node over the steps reads them.
std::vector<std::filesystem::path> ListStepFiles(StepKind kind, std::string_view stem = {});

/// How many step files 1, 2, ... exist (counting stops at the first gap).
int CountStepFiles(StepKind kind);

/// The frequency or time of a step: the first number of its file's first
/// line, read without the rest of the file (ResultFileError naming the file
/// and line 1 when it is missing or not a number). A damaged node line is
/// found when the step is loaded.
long double ReadStepValue(const std::filesystem::path& file, StepKind kind);

/// What a step file holds of one node: the step's frequency or time and the
/// numbers of the node's line (the node number first).
struct StepNodeLine {
  long double value = 0;
  std::vector<long double> numbers;
};

/// A step file's line of a node ends the file before the node: the run has
/// no such node (another mesh's, or a number past the mesh's).
class StepNodeMissing : public ResultFileError {
 public:
  using ResultFileError::ResultFileError;
};

/// Reads line 1 and the line of `node` of a step file with the same line
/// reader and number rules as LoadStepFile, in either integer layout (the
/// wide one's mark is no line), with `per_line` numbers on the node line
/// (the node number and the values). The node's line is line node + 1, as
/// the solvers write it, and nothing past it is read; node lines in another
/// order are searched for the one that names the node. ResultFileError
/// naming the file and the line when line 1 holds no number or a node line
/// read is not a node number and its values; StepNodeMissing when no line
/// names the node.
StepNodeLine ReadStepNodeLine(const std::filesystem::path& file, StepKind kind, std::size_t node, std::size_t per_line);

/// Loads step n into the mesh vertices' result slots (as the file holds
/// them: displacements in metres) and rewrites deform.txt
/// (node, u, v, phi in the four-column DEFORM.TXT layout); `value` := the
/// first number of line 1. False when the file does not exist (nothing
/// changed). ResultFileError naming file and line, nothing changed, when it
/// is garbled, is not one line for each node of the mesh (a node number
/// missing, twice, or past the mesh's), or has more or fewer node lines
/// than the mesh has nodes; ResultFileError "Ошибка доступа к файлу" when
/// deform.txt cannot be written (the vertices hold the step then).
bool LoadStepFile(int step, StepKind kind, Object_2D& document, long double& value);

/// Copies step n (".eg") without its first line to "solvers/deform.txt".
/// False when the step file is missing (an older deform.txt stays) or the
/// copy failed; the old deform.txt is replaced only by a complete copy.
/// ResultFileError naming the line, deform.txt untouched, when the step has
/// not `node_count` node lines (the mesh's).
bool CopyStepToDeform(int step, std::size_t node_count);

/// Copies the shape of mode n ("solvers/deform.n", split from deformf.txt)
/// to "solvers/deform.txt", where the field post-processors read it; the
/// modal solver's own DEFORM.TXT holds every mode, of which they would read
/// the first. False and ResultFileError as CopyStepToDeform.
bool CopyModeToDeform(int mode, std::size_t node_count);

}  // namespace morvis
