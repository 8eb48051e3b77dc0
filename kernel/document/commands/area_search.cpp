/*
 * Runs the document's area detection and turns the way it ended into a command status. An empty
 * `why` stands for success; a stop request, a failed allocation or another standard exception
 * fills it, and the message then gives that reason.
 */
#include "kernel/document/commands/area_search.h"

#include <exception>
#include <new>

#include "kernel/command/execution/command_stop.h"
#include "kernel/command/execution/exception_class_name.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/document/project/object_2d.h"
#include "platform/format_text.h"
#include "platform/stop_request.h"

namespace morvis {

int SearchAreasForCommand(Object_2D& document, std::string& message) {
  // Taken before the search so that the message counts new areas: 3 before and 5 after gives 2.
  const int areas_before = document.Areas.Count();
  std::string why;
  try {
    document.Fields.AutoDetectAreas();
    if (StopRequested()) why = kStoppedMessage;  // the search ends early without a word
  } catch (const std::bad_alloc&) {
    // Caught ahead of std::exception, its base class, which would otherwise report a class name
    // instead.
    why = "не хватило памяти";
  } catch (const std::exception& e) {
    why = ExceptionClassName(e) + ": " + e.what();
  }
  if (why.empty()) return kCommandDone;
  message = FormatText("Поиск областей не закончен: %s (найдено областей: %d)",
                       {why, static_cast<long long>(document.Areas.Count() - areas_before)});
  return kCommandFailed;
}

}  // namespace morvis
