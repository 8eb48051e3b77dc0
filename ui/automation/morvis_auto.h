#pragma once
// The automation object: what another program may ask of the running morvis.
// One object per client; it remembers only whether its client is authorised.
// Commands, variables and the document belong to morvis and outlive it.
//
// Every member either returns its result or raises AutomationError, which
// the bus turns into an error reply: the call fails, morvis goes on.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "ui/resources/program_version.h"

namespace morvis {

/// Status of a command run from outside, as the command's own status.
enum MV_RESULT : std::int32_t { cr_OK = 0, cr_OKHint = 1, cr_FAIL = 2 };

/// A refused or failed call. `name` is the last element of the error's name
/// on the bus ("NotAuthorised", "Busy", "Failed").
class AutomationError : public std::runtime_error {
 public:
  AutomationError(std::string name, const std::string& message)
      : std::runtime_error(message), name_(std::move(name)) {}
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

inline constexpr const char* kAutomationNotAuthorised = "NotAuthorised";
inline constexpr const char* kAutomationBusy = "Busy";
inline constexpr const char* kAutomationFailed = "Failed";
inline constexpr const char* kAutomationBusyText =
    "MORVIS is running another command; send this one when it has finished";

class TMORVIS_Auto {
 public:
  /// Shows the about box modally and returns when it is closed.
  using AboutBox = std::function<void()>;
  explicit TMORVIS_Auto(AboutBox about_box = nullptr) : about_box_(std::move(about_box)) {}

  // IMORVIS_Auto
  static std::string VERSION() { return MORVIS_VERSION; }
  static bool STATUS() { return true; }
  /// True, and the object authorised, when the pair is the configured
  /// account; otherwise false and nothing changes. (The bus server checks
  /// the pair itself, off the user-interface thread, and then calls
  /// MarkAuthorised.)
  bool Auth(const std::string& name, const std::string& password);
  void MarkAuthorised() { authorised_ = true; }
  /// Runs one command line on the program's document as a command file
  /// would (echoed in the console, no undo, the windows redrawn); the
  /// status, the result text in `result_data` and the message in `hint`.
  /// Not authorised: cr_FAIL and a hint to authorise, nothing run. A line
  /// "HELP,<command>" gives the help of that command, as SYNTAX does. Raises
  /// AutomationError "Busy" while another command runs (a long one lets
  /// the windows, and so the bus, work meanwhile).
  MV_RESULT RunCommand(const std::string& command, std::string& result_data, std::string& hint);
  /// The user variable's XML text ("<XML></XML>" when undefined) and its
  /// root attribute "DEFAULT" ("" when undefined). Raise "NotAuthorised" on
  /// an object that is not; the writes also raise "Busy" while a command runs,
  /// and "Failed", with DEF's message, for what DEF refuses (the rule of
  /// variable_definition.h: for VARIABLE also a text that is not XML of the
  /// dialect), storing nothing. The scalar write sets DEFAULT as DEF does.
  std::string GetVARIABLE(const std::string& name) const;
  void SetVARIABLE(const std::string& name, const std::string& value);
  std::string GetPLANEVAR(const std::string& name) const;
  void SetPLANEVAR(const std::string& name, const std::string& value);

  // IMORVIS_About
  static std::int16_t VerMajor() { return 1; }
  static std::int16_t VerMinor() { return 0; }
  static std::string Description() { return "Управляющая оболочка пакета MORVIS"; }
  void ShowAboutBox();

  bool Authorised() const { return authorised_; }

 private:
  void RequireAuthorised() const;
  static void RequireIdle();

  AboutBox about_box_;
  bool authorised_ = false;
};

}  // namespace morvis
