#pragma once
// A session bus of the test's own: a dbus-daemon started for it, never the
// user's session (there may be none, as on CI). Services named in
// `service_dir` are started on demand with `environment` added to the
// daemon's own. The daemon is stopped with the object, or with the test
// process should that die first.
#include <filesystem>
#include <map>
#include <string>

#include "platform/testing/temp_dir.h"

namespace morvis::testing {

class PrivateSessionBus {
 public:
  /// How long a service the bus starts may take to claim its name.
  static constexpr int kServiceStartMs = 180000;

  explicit PrivateSessionBus(const std::filesystem::path& service_dir = {},
                             const std::map<std::string, std::string>& environment = {});
  ~PrivateSessionBus();
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

  /// The address clients connect to.
  const std::string& address() const { return address_; }

  /// The bus every test of this program uses as its session bus
  /// (DBUS_SESSION_BUS_ADDRESS points at it), started on first use.
  static PrivateSessionBus& ForThisProgram();

 private:
  TempDir dir_;
  std::string address_;
  int pid_ = -1;
};

}  // namespace morvis::testing
