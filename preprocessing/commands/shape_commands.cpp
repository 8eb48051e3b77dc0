// LINE, RECT, BEZIER: lines, rectangles and Bezier curves given by their
// coordinates, as the view windows draw them with the mouse or take them from
// their line and rectangle dialogs. Ends reuse the key points within the
// geometric tolerance, so a window that snapped an end to a key point hands
// over that point's exact coordinates and the line meets it.
//
// Protected by the journal's snapshot (declared without UNDO), like KP and
// LINEKP.
#include <cmath>
#include <utility>

#include "kernel/command/execution/current_document.h"
#include "kernel/command/registry/model_numbers.h"
#include "kernel/command/xml/xml_helpers.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/lists/geometry/tolerance.h"
#include "kernel/services/user_services.h"
#include "platform/format_text.h"
#include "preprocessing/commands/command_support.h"
#include "preprocessing/commands/drawing/drawing_operations.h"
#include "preprocessing/commands/preprocessor_commands.h"

namespace morvis {
namespace {

constexpr const char* kZeroLength = "Линия нулевой длины";
constexpr const char* kEdgeExists = "Такое ребро уже существует V1:%d V2:%d";

struct Ends {
  long double x1, y1, x2, y2, z;
};

Ends ReadEnds(tCommandParametersList& parameters) {
  return {ModelRealParameter(parameters, "X1"), ModelRealParameter(parameters, "Y1"),
          ModelRealParameter(parameters, "X2"), ModelRealParameter(parameters, "Y2"),
          ModelRealParameter(parameters, "Z")};
}

// The test the line-adding operation makes: half the squared length within
// the tolerance is no line.
bool TooShort(const Ends& e) {
  return !(((e.x1 - e.x2) * (e.x1 - e.x2) + (e.y1 - e.y2) * (e.y1 - e.y2)) / 2 > GeometryTolerance());
}

}  // namespace

int Cmd_LINE(tCommandParametersList& parameters, int& flags, std::string& message, std::string&, int,
             std::string& result) {
  Object_2D& document = *CurrentDocument;
  const Ends e = ReadEnds(parameters);
  const bool dividing = BoolParameter(parameters, "DIVIDING");
  if (TooShort(e)) {
    message = kZeroLength;
    return kCommandFailed;
  }
  const int edge =
      AddLineByCoordinates(document, document.GetTaskClass(), dividing, e.x1, e.y1, e.x2, e.y2, e.z);
  flags = kRefreshGeometry;
  if (edge == -1) {
    message = "Такое ребро уже существует";
    return kCommandFailed;
  }
  result = ScalarXml(std::to_string(edge));
  return kCommandDone;
}

int Cmd_RECT(tCommandParametersList& parameters, int& flags, std::string& message, std::string&, int, std::string&) {
  Object_2D& document = *CurrentDocument;
  const Ends e = ReadEnds(parameters);
  const bool dividing = BoolParameter(parameters, "DIVIDING");
  const long double t = GeometryTolerance();
  if (std::fabs(e.x1 - e.x2) < t || std::fabs(e.y1 - e.y2) < t) {
    message = "Прямоугольник нулевой ширины или высоты";
    return kCommandFailed;
  }
  AddRectangle(document, document.GetTaskClass(), dividing, e.x1, e.y1, e.x2, e.y2, e.z);
  flags = kRefreshGeometry;
  return kCommandDone;
}

int Cmd_BEZIER(tCommandParametersList& parameters, int& flags, std::string& message, std::string&, int,
               std::string& result) {
  Object_2D& document = *CurrentDocument;
  const Ends e = ReadEnds(parameters);
  EdgeConditions block = DefaultEdgeConditions();
  block.IsBezier = 1;
  block.Ctrl1X = ModelRealParameter(parameters, "CX1");
  block.Ctrl1Y = ModelRealParameter(parameters, "CY1");
  block.Ctrl2X = ModelRealParameter(parameters, "CX2");
  block.Ctrl2Y = ModelRealParameter(parameters, "CY2");
  const int steps = IntegerInRange(parameters, "STEPS", 1, 255);  // a byte of the edge record
  block.ApproxStep = static_cast<std::uint8_t>(steps);
  if (TooShort(e)) {
    message = kZeroLength;
    return kCommandFailed;
  }
  // The refusal comes before any key point is added.
  Vertex_List& vertices = document.Vertices;
  const std::uint8_t mode = document.GetTaskClass();
  const int found1 = vertices.FindNearestVertex(false, mode, e.x1, e.y1, e.z, 1);
  const int found2 = vertices.FindNearestVertex(false, mode, e.x2, e.y2, e.z, 1);
  if (found1 != -1 && found1 == found2) {
    message = kZeroLength;
    return kCommandFailed;
  }
  if (found1 != -1 && found2 != -1 && document.Edges.FindEdge(found1, found2, false) != -1) {
    message = FormatText(kEdgeExists, {found1, found2});
    return kCommandFailed;
  }
  const int v1 = found1 != -1 ? found1 : vertices.FindNearestVertex(true, mode, e.x1, e.y1, e.z, 1);
  const int v2 = found2 != -1 ? found2 : vertices.FindNearestVertex(true, mode, e.x2, e.y2, e.z, 1);
  flags = kRefreshGeometry;
  result = ScalarXml(std::to_string(document.Edges.AddEdgeWithAttributes(v1, v2, block)));
  return kCommandDone;
}

}  // namespace morvis
