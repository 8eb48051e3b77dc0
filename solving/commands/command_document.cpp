/*
 * Keeps one process-wide access function and calls it with CurrentDocument on every query, so
 * replacing the function or switching documents takes effect at the next query.
 */
#include "solving/commands/command_document.h"

#include "kernel/command/execution/current_document.h"

namespace morvis {
namespace {

SolutionCommandDocumentAccess& Access() {
  static SolutionCommandDocumentAccess access;
  return access;
}

}  // namespace

void SetSolutionCommandDocumentAccess(SolutionCommandDocumentAccess access) { Access() = std::move(access); }

SolutionCommandDocument CurrentSolutionCommandDocument() {
  if (!Access()) return {};
  return Access()(CurrentDocument);
}

}  // namespace morvis
