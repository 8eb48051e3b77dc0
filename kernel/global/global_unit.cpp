/*
 * Ties the shared editor modes and the result-slot mask to program start and end.
 */
#include "kernel/global/global_unit.h"

#include "kernel/global/editor_preferences.h"
#include "kernel/global/result_names.h"

namespace morvis {

void InitializeGlobalUnit() {
  LoadEditorPreferences();
  ResultSlotMask().set();
}

void FinalizeGlobalUnit() { SaveEditorPreferences(); }

}  // namespace morvis
