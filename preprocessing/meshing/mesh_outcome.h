#pragma once
// How a meshing run ended, in the terms of a command result.
#include <string>
#include <utility>

#include "kernel/command/registry/command_handlers.h"

namespace morvis {

struct MeshOutcome {
  int status = kCommandDone;  // kCommandDone, kCommandHint (done, with a remark) or kCommandFailed
  std::string message;        // why it failed, or the remark
};

inline MeshOutcome MeshFailed(std::string message) { return {kCommandFailed, std::move(message)}; }

}  // namespace morvis
