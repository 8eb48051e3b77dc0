#pragma once
// Builds the command registry at start-up (morvis and morvis-run alike).
namespace morvis {

/// Empties the declarations and handlers, then calls every command group's
/// registrar once, in a fixed order (listed in the source). Calling it again
/// rebuilds both lists.
void RegisterAllCommands();

/// Registrars of commands that live with the windows (the view port's S, the
/// value series' XMLVSL). The windowed program installs them before start-up;
/// RegisterAllCommands runs each at its place in the order.
struct WindowCommandRegistrars {
  void (*view_port)() = nullptr;
  void (*value_series)() = nullptr;
};
void SetWindowCommandRegistrars(const WindowCommandRegistrars& registrars);

}  // namespace morvis
