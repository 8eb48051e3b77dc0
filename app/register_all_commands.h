#pragma once
// Builds the command registry at start-up (morvis and morvis-run alike).
namespace morvis {

/// Empties the declarations and handlers, then calls every command group's
/// registrar once, in a fixed order (listed in the source). Calling it again
/// rebuilds both lists.
void RegisterAllCommands();

}  // namespace morvis
