#pragma once
// MODDRV, the natural-frequency solver of modalaxi: natural frequencies and
// mode shapes of an axisymmetric piezoelectric body, K x = lambda M x on the
// free mechanical equations with the potential condensed out.
//
// Sequence: read and check the input (DATA1.TXT, the mesh, materials and
// conditions, and the eigen parameters DATA19.TXT, so that a bad file stops
// the run before any work); the model stage up to the constrained pencil
// (modal_model.h); the block partition (SPLITB) and the Cholesky factor of
// the electric block; the internal files DATA100.TXT to DATA115.TXT
// (block_files.h); the eigen stage EIGDRV, which reads its system from those
// files and writes DATA1000.TXT, DATA116.TXT and DATA300.TXT; then, reading
// DATA110.TXT to DATA116.TXT back, each eigenvector becomes a mode shape in
// DEFORMf.TXT, DEFORM.TXT and the listing REZULT1.TXT.
//
// Failures raise SolverInputError, SolverNumericError or SolverOutputError
// with the reason, which also ends the listing. A failure of the eigen stage
// (the Lanczos iteration, a factorisation, the sizes) comes after the passes
// it completed are written out as frequencies and modes, so what was found is
// kept and the run still ends with the reason and a non-zero exit.
#include <filesystem>

namespace morvis::solvers::piezo {

void MODDRV(const std::filesystem::path& folder);

}  // namespace morvis::solvers::piezo
