/*
 * Keeps one program-wide set of editor modes and moves it to and from the settings store under a
 * single preprocessor key. Loading and saving both work on the object that EditorModes returns, so
 * a load changes what holders of that reference see. A standard exception from the store ends in
 * the same message box in both directions and does not reach the caller.
 */
#include "kernel/global/editor_preferences.h"

#include <exception>
#include <string>

#include "kernel/services/user_services.h"
#include "platform/settings_store.h"

namespace morvis {
namespace {

const std::string kPreprocessorKey = std::string(kMorvisKey) + "\\preferences\\preprocessor";

void ReportAccessDenied() {
  Services().MessageBox(std::string("Access denied to registry key:\n") + kMorvisKey, "MORVIS solver",
                        MessageButtons::Ok, MessageKind::Error);
}

}  // namespace

EditorPreferences& EditorModes() {
  static EditorPreferences modes;
  return modes;
}

void LoadEditorPreferences() {
  try {
    const SettingsStore& store = Settings();
    // Values are read into a local first, so an exception at the third one leaves the shared modes
    // unchanged instead of half updated.
    EditorPreferences read;
    read.EditMode = static_cast<int>(store.ReadInteger(kPreprocessorKey, "EditMode", 0));
    read.TargetMode = static_cast<int>(store.ReadInteger(kPreprocessorKey, "TargetMode", 1));
    read.PrimitivesMode = static_cast<int>(store.ReadInteger(kPreprocessorKey, "PrimitivesMode", 2));
    read.CurrentMeasure = static_cast<int>(store.ReadInteger(kPreprocessorKey, "CurrentMeasure", 2));
    EditorModes() = read;
  } catch (const std::exception&) {
    ReportAccessDenied();
  }
}

void SaveEditorPreferences() {
  try {
    SettingsStore& store = Settings();
    const EditorPreferences& modes = EditorModes();
    store.WriteInteger(kPreprocessorKey, "EditMode", modes.EditMode);
    store.WriteInteger(kPreprocessorKey, "TargetMode", modes.TargetMode);
    store.WriteInteger(kPreprocessorKey, "PrimitivesMode", modes.PrimitivesMode);
    store.WriteInteger(kPreprocessorKey, "CurrentMeasure", modes.CurrentMeasure);
  } catch (const std::exception&) {
    ReportAccessDenied();
  }
}

}  // namespace morvis
