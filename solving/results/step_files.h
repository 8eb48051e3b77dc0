#pragma once
// Numbered step files of frequency (".eg") and time (".tm") runs in
// "solvers": "00000001.eg", "00000002.eg", ... Line 1 holds the frequency or
// time; then per node the node number and the values (".eg": real and
// imaginary parts of u, v, phi, psi; ".tm": u, v, phi, psi).
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace morvis {

class Object_2D;

enum class StepKind { Frequency, Time };

/// Program folder + "solvers\" + eight-digit step + ".eg" / ".tm".
std::string StepFilePath(int step, StepKind kind);

/// The step files 1, 2, ... up to the first gap, found with one look at the
/// folder (a run of thousands of steps is listed without a search per step).
/// ResultFileError when a step has two files whose names differ only in
/// letter case: which is meant cannot be told.
std::vector<std::filesystem::path> ListStepFiles(StepKind kind);

/// How many step files 1, 2, ... exist (counting stops at the first gap).
int CountStepFiles(StepKind kind);

/// The frequency or time of a step: the first number of its file's first
/// line, read without the rest of the file (ResultFileError naming the file
/// and line 1 when it is missing or not a number). A damaged node line is
/// found when the step is loaded.
long double ReadStepValue(const std::filesystem::path& file, StepKind kind);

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
