/*
 * Words the note on which triangle area bound holds for an area. Each call loads the switches
 * anew, lets AreaBoundOf choose between the area's own value and the overall one, and turns the
 * chosen source into text.
 */
#include "ui/viewport/document/mesher_area_bound.h"

#include "kernel/tasks/solvers_folder.h"
#include "platform/format_text.h"
#include "preprocessing/triangle/area_bound.h"
#include "preprocessing/triangle/triangulator_params.h"

namespace morvis {

MesherBoundNote MesherBoundNoteFor(double own, const std::string& unit) {
  const MesherSwitchSettings settings = LoadMesherSwitches(SolversFolderPath() / kTriangleIniName);
  // Unreadable switches set the overriding mark even when the area has no value of its own.
  if (!settings.ok) return {"Ключи триангулятора не прочитаны: " + settings.message, true};
  const AreaTriangleBound bound = AreaBoundOf(settings.check, own);
  const std::string area_unit = unit + "²";
  switch (bound.source) {
    case AreaTriangleBound::Source::kNone:
      // With no bound in force, a positive own value is marked as not kept.
      return {"Ключ триангулятора MAXAREA выключен: площадь треугольников не ограничена", own > 0};
    case AreaTriangleBound::Source::kOverall:
      return {FormatText(own > 0 ? "Действует ключ триангулятора MAXAREA: %s %s, он меньше"
                                 : "Действует ключ триангулятора MAXAREA: %s %s",
                         {FormatSwitchNumber(bound.area), area_unit}),
              own > 0};
    case AreaTriangleBound::Source::kOwn:
      // The own value holds, so the note below only reports the overall limit, if there is one.
      break;
  }
  if (!settings.check.max_area) return {"Ключ триангулятора MAXAREA: без общего предела", false};
  return {FormatText("Ключ триангулятора MAXAREA: %s %s", {FormatSwitchNumber(*settings.check.max_area), area_unit}),
          false};
}

}  // namespace morvis
