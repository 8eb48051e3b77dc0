// EXT and ADDPLANE.
#include "preprocessing/commands/layered_commands.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "kernel/command/execution/current_document.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/model_numbers.h"
#include "kernel/command/xml/xml_helpers.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/global/warnings.h"
#include "preprocessing/commands/command_support.h"
#include "preprocessing/layered/extrusion.h"
#include "preprocessing/layered/flat_face.h"

namespace morvis {

int Cmd_EXT(tCommandParametersList& parameters, int&, std::string& message, std::string&, int, std::string&) {
  Object_2D* document = CurrentDocument;
  const int surface = IntegerParameter(parameters, "SURFINDEX");
  // A number that names no surface is a bad parameter, as a key point or edge
  // number is, not a fault of the command.
  if (surface < 0 || surface >= document->Volumes.Surfaces()->Count())
    throw BadParameterValue(parameters, "SURFINDEX",
                            "a surface 0.." + std::to_string(document->Volumes.Surfaces()->Count() - 1));
  const long double height = ModelRealParameter(parameters, "HEIGHT");
  const Point3 direction{ModelRealParameter(parameters, "NX"), ModelRealParameter(parameters, "NY"),
                         ModelRealParameter(parameters, "NZ")};
  // The copies lie at most |direction|·|HEIGHT| (a unit normal when no
  // direction is given) from the farthest key point: refused before any is
  // added when that bound could not be written.
  long double farthest = 0;
  for (int v = 1; v < document->Vertices.Count(); ++v)
    if (const VertexData* vertex = document->Vertices.GetItem(v))
      farthest = std::max({farthest, std::fabs(vertex->X), std::fabs(vertex->Y), std::fabs(vertex->Z)});
  const bool given = direction.x != 0 || direction.y != 0 || direction.z != 0;
  const long double step =
      given ? std::max({std::fabs(direction.x), std::fabs(direction.y), std::fabs(direction.z)}) : 1;
  CheckDerivedReal(parameters, "HEIGHT", "координата новой точки", farthest + step * std::fabs(height));
  std::unique_ptr<tVolume> volume;  // only a record of the new faces; not filed
  if (!ExtrudeSurface(surface, document->Volumes, volume, direction, height)) {
    message = "Невозможно выдавить площадь";
    return kCommandFailed;
  }
  return kCommandDone;
}

int Cmd_ADDPLANE(tCommandParametersList&, int&, std::string& message, std::string&, int, std::string& result) {
  Object_2D* document = CurrentDocument;
  std::unique_ptr<tPlaneSurface> patch;
  if (!BuildPlane(document->Vertices, document->Edges, document->Triangles, patch, document->Selection.EdgeSelection)) {
    message = LastWarningText();
    ClearLastWarning();
    return kCommandFailed;
  }
  if (patch == nullptr || patch->Count() == 0) {
    message = "Выбрано пустое разбиение";
    ClearLastWarning();
    return kCommandFailed;
  }
  const int index = document->Surfaces.AddSurface(std::move(patch));
  result = ScalarXml(std::to_string(index));
  tSurfaceSelection& selected = document->Selection.SurfaceSelection;
  selected.Clear();
  selected.Add(index);
  return kCommandDone;
}

}  // namespace morvis
