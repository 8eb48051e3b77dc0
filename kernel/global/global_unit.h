#pragma once
// Start-up and end of the program-wide helpers.
namespace morvis {

/// At start-up: reads the editor-mode preferences and opens every result slot.
void InitializeGlobalUnit();
/// At program end: writes the editor-mode preferences back.
void FinalizeGlobalUnit();

}  // namespace morvis
