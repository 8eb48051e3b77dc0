#pragma once
// The options of a solver plug-in: solver parameters kept in morvis'
// settings, read and written through the host table. An option's name is the
// parameter's value name, compared without regard to case; its value is
// checked against the parameter's kind and range before it is stored.
#include <string>
#include <string_view>
#include <vector>

#include "solving/config/solver_parameter_table.h"
#include "solving/plugins/kit/plugin_kit.h"

namespace morvis::plugin {

class OptionSet {
 public:
  /// The parameters named by `refs`; a name missing from the parameter table
  /// is a fault of the plug-in and stops the build of the set (std::logic_error).
  explicit OptionSet(const std::vector<OptionRef>& refs);

  /// "Name=value" per option, CR LF between (GetOpts).
  std::string Values() const;
  /// A line break, then per option "Name=value  (kind; meaning)" (GetOptionString).
  std::string Listing() const;
  /// Takes "Name=value": true when stored; false with a message naming the
  /// accepted options when the name is unknown, the value is missing or of the
  /// wrong kind, or the settings cannot be written.
  bool Set(std::string_view option, std::string& message) const;

 private:
  std::string CurrentValue(const SolverParameterEntry& entry) const;
  std::string AcceptedNames() const;

  std::vector<const SolverParameterEntry*> entries_;
};

}  // namespace morvis::plugin
