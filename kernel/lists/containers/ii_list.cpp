/*
 * Shows the warning for a lost master outside the template, so the header needs no user services.
 */
#include "kernel/lists/containers/ii_list.h"

#include "kernel/services/user_services.h"

namespace morvis {

void ShowIIListLostMaster(const std::string& sink_name) {
  Services().MessageBox("Внимание! Зависимый объект  был удален раньше, чем " + sink_name, "Баг",
                        MessageButtons::Ok, MessageKind::Warning);
}

}  // namespace morvis
