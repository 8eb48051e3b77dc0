#pragma once
// What every way of starting the program does before the first command runs,
// and what it does at the end: the windowed morvis and the headless morvis-run
// share this, so a command file behaves the same under both.
namespace morvis {

/// Preferences and result slots, the material base beside the program, the
/// global document (CurrentDocument), the solver parameters, and every
/// command of the language.
void InitializeProgram();

/// Frees the global document, writes the preferences back and closes the
/// material base.
void FinalizeProgram();

}  // namespace morvis
