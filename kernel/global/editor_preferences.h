#pragma once
// The editor modes the windows share, kept under
// "\Software\Halvik\Morvis\preferences\preprocessor".
namespace morvis {

struct EditorPreferences {
  int EditMode = 0;
  int TargetMode = 1;
  int PrimitivesMode = 2;
  int CurrentMeasure = 2;
};

/// The program-wide values.
EditorPreferences& EditorModes();

/// Read (write) the four values; a failure shows "Access denied to registry
/// key:\n\Software\Halvik\Morvis" (caption "MORVIS solver") and keeps the values.
void LoadEditorPreferences();
void SaveEditorPreferences();

}  // namespace morvis
