#pragma once
// harmpost's run in its working folder: read and check every input
// (harmonic_input.h), then POSTPROC. Nothing is written when an input is bad.
#include <filesystem>

#include "postprocessors/harmonic/harmonic_input.h"

namespace morvis::harmonic {

/// The worker, over the complex amplitudes of the chosen step:
///   base files   EL_rz.txt, EL_Srr.txt .. EL_Ez.txt (solid elements),
///                EL_Vr.txt, EL_Vz.txt, EL_P.txt (acoustic elements),
///                EL_UZ.txt, always;
///   MASKAE.TXT   codes 1..5: the EL_ groups of the field passes;
///   MASKAU.TXT   code 0: UZ_Srr .. UZ_Ez averaged over the solid elements
///                of each node, UZ_Vr, UZ_Vz, UZ_P over its acoustic ones;
///                codes 1..5: the UZ_ groups of the field passes.
/// Other codes are passed over; a code listed twice is computed once.
void POSTPROC(const std::filesystem::path& folder, const HarmonicInput& input);

/// ReadHarmonicInput, then POSTPROC.
void RunHarmonicProgram(const std::filesystem::path& folder);

}  // namespace morvis::harmonic
