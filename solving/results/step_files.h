#pragma once
// Numbered step files of frequency (".eg") and time (".tm") runs in
// "solvers": "00000001.eg", "00000002.eg", ... Line 1 holds the frequency or
// time; then per node the node number and the values (".eg": real and
// imaginary parts of u, v, phi, psi; ".tm": u, v, phi, psi).
#include <string>

namespace morvis {

class Object_2D;

enum class StepKind { Frequency, Time };

/// Program folder + "solvers\" + eight-digit step + ".eg" / ".tm".
std::string StepFilePath(int step, StepKind kind);

/// How many step files 1, 2, ... exist (counting stops at the first gap).
int CountStepFiles(StepKind kind);

/// Loads step n into the mesh vertices' result slots (as the file holds
/// them: displacements in metres) and rewrites deform.txt
/// (node, u, v, phi in the four-column DEFORM.TXT layout); `value` := the
/// first number of line 1. False when the file does not exist (nothing
/// changed). ResultFileError naming file and line when it is garbled.
bool LoadStepFile(int step, StepKind kind, Object_2D& document, long double& value);

/// Copies step n (".eg") without its first line to "solvers/deform.txt".
/// False when the step file is missing (an older deform.txt stays) or the
/// copy failed; the old deform.txt is replaced only by a complete copy.
bool CopyStepToDeform(int step);

/// Copies the shape of mode n ("solvers/deform.n", split from deformf.txt)
/// to "solvers/deform.txt", where the field post-processors read it; the
/// modal solver's own DEFORM.TXT holds every mode, of which they would read
/// the first. False as CopyStepToDeform.
bool CopyModeToDeform(int mode);

}  // namespace morvis
