/*
 * Keeps one program-wide pointer to the services in force, with a headless object answering while
 * it is null.
 */
#include "kernel/services/user_services.h"

#include "kernel/services/headless_services.h"

namespace morvis {
namespace {

UserServices*& Installed() {
  static UserServices* installed = nullptr;
  return installed;
}

}  // namespace

UserServices& Services() {
  static HeadlessServices headless;
  return Installed() ? *Installed() : headless;
}

void SetServices(UserServices* services) { Installed() = services; }

ScopedServices::ScopedServices(UserServices& services) : previous_(Installed()) {
  Installed() = &services;
}

// Nested scopes must end in reverse order, or an outdated pointer returns.
ScopedServices::~ScopedServices() { Installed() = previous_; }

}  // namespace morvis
