#pragma once
// What Undo keeps of the solution shown beside a snapshot (the step or
// frequency list and its choice, the results offered and shown, the run the
// solution was read from), so that a model undone to a solved step shows
// and reads its solution as it did then.
namespace morvis {

/// Registers the keeper with the undo snapshots (once is enough; again
/// replaces it).
void KeepResultsWithSnapshots();

}  // namespace morvis
