#pragma once
// The post-processing state shared with the result display: task kind of the
// current solver plug-in, which result slots the view offers, the slot shown,
// the chosen step and the natural frequencies. It is the program-wide view
// record, so the windows and solver management never hold two copies.
#include <cstdint>

#include "kernel/global/view_options.h"

namespace morvis {

/// Fields used here: TaskType (task kind: 1..3 single solution, 3 modal, 4
/// frequency, 5 time), AvailableResults (allowed slots), ResultSlot (current
/// result value), CurrentStep (-1 none), Frequencies (natural frequencies).
using TPostprocessor_params = ViewOptionsRecord;

/// The one record (the same object as ViewOptions()).
TPostprocessor_params& PostprocessorParams();

/// Sets the allowed slots for a task kind: 1..3 u, v, phi, uvsum; 4 adds psi
/// and the imaginary parts; 5 u, v, phi, psi, uvsum. Any other kind leaves the
/// set as it was; returns whether the set was changed.
bool SetAllowedResultsForTaskKind(TPostprocessor_params& params, std::uint8_t task_kind);

/// The result shown becomes the first one offered (u) when the offered set
/// no longer holds it: a field computed for another step is not shown as
/// this one's.
void KeepShownResultOffered(TPostprocessor_params& params);

}  // namespace morvis
