/*
 * Keeps one shared ViewOptionsRecord, created on the first call.
 */
#include "kernel/services/view_options.h"

namespace morvis {

ViewOptionsRecord& ViewOptions() {
  static ViewOptionsRecord record;
  return record;
}

}  // namespace morvis
