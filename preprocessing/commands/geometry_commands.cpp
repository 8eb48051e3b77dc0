// KP, KPS, LINEKP, CIRCLE, ARC: key points, edges between them, and the
// polygonal circles and arcs.
#include <algorithm>
#include <cmath>
#include <utility>

#include "kernel/command/execution/current_document.h"
#include "kernel/command/registry/model_numbers.h"
#include "kernel/command/xml/xml_helpers.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/global/view_options.h"
#include "kernel/lists/geometry/geometry_error.h"
#include "kernel/lists/geometry/lines_2d.h"
#include "kernel/lists/geometry/tolerance.h"
#include "kernel/services/user_services.h"
#include "platform/format_text.h"
#include "preprocessing/commands/command_support.h"
#include "preprocessing/commands/drawing/drawing_operations.h"
#include "preprocessing/commands/drawing/edge_condition_ends.h"
#include "preprocessing/commands/preprocessor_commands.h"

namespace morvis {
namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;
constexpr long double kTwoPi = 6.283185307179586477L;
// More division points than anyone draws; a bound keeps a typing slip from
// filling the memory.
constexpr int kMaxDivisions = 100000;
constexpr const char* kTooFewDivisions = "Слишком мало точек деления (минимум = 3)";

// The two points lie within the tolerance of each other in the plan.
bool SamePlace(const Point3& p, const Point3& q) {
  const long double t = GeometryTolerance();
  return std::fabs(p.x - q.x) < t && std::fabs(p.y - q.y) < t;
}

// Divisions of a circle or an arc: at least 3 (else the command's own
// message), at most kMaxDivisions.
bool ReadDivisions(tCommandParametersList& parameters, int minimum, int& n, std::string& message) {
  n = IntegerParameter(parameters, "STEPS");
  if (n < minimum) {
    message = kTooFewDivisions;
    return false;
  }
  if (n > kMaxDivisions)
    throw BadParameterValue(parameters, "STEPS", std::to_string(minimum) + ".." + std::to_string(kMaxDivisions));
  return true;
}

// A circle or arc with a radius 0: its points would fall onto one line.
BadParameter ZeroRadius(tCommandParametersList& parameters, long double rx) {
  return BadParameterValue(parameters, rx == 0 ? "RX" : "RY", "a radius other than 0");
}

// The points of an ellipse lie within x ± rx, y ± ry: refused before the
// first is added when they could not all be written.
void CheckEllipseFits(tCommandParametersList& parameters, long double x, long double y, long double rx,
                      long double ry) {
  CheckDerivedReal(parameters, "RX", "X", std::fabs(x) + std::fabs(rx));
  CheckDerivedReal(parameters, "RY", "Y", std::fabs(y) + std::fabs(ry));
}

// KPS SPLIT: edge b = (v1, v2) becomes (a, v2), and (v1, a) is added with
// the conditions of its part of b; Dividing cuts the new line where it meets
// other edges.
int SplitEdgeAtKeyPoint(Object_2D& document, int a, int b, std::string& message) {
  const EdgeData edge = *std::as_const(document.Edges).GetItem(b);
  const int v1 = edge.V1, v2 = edge.V2;
  const Point3 p = document.Vertices.GetPoint(a), p1 = document.Vertices.GetPoint(v1),
               p2 = document.Vertices.GetPoint(v2);
  if (a == v1 || a == v2 || SamePlace(p, p1) || SamePlace(p, p2)) {
    message = "Вершина лежит на конце ребра";  // a piece would have no length
    return kCommandFailed;
  }
  const bool first_drawn = document.Edges.FindEdge(v1, a, false) != -1;
  const bool second_drawn = document.Edges.FindEdge(a, v2, false) != -1;
  if (first_drawn && second_drawn) {
    message = "Ребро уже разделено в этой вершине";
    return kCommandFailed;
  }
  // The end values at the key point's foot on the edge.
  long double t = 0;
  const long double dx = p2.x - p1.x, dy = p2.y - p1.y;
  if (dx != 0 || dy != 0) t = std::clamp(((p.x - p1.x) * dx + (p.y - p1.y) * dy) / (dx * dx + dy * dy), 0.0L, 1.0L);
  EdgeConditions first, second;
  CutConditions(edge.Conditions, t, first, second);

  const std::uint8_t mode = document.GetTaskClass();
  const bool dividing = ViewOptions().Dividing;
  if (second_drawn) {
    // (a, v2) is there already: b itself becomes the piece (v1, a).
    document.Edges.SetEnds(b, v1, a);
    document.Edges.GetItem(b)->Conditions = first;
    if (dividing) SplitEdgeAgainstEdges(document, mode, b, 1);
    return kCommandDone;
  }
  document.Edges.SetEnds(b, a, v2);
  document.Edges.GetItem(b)->Conditions = second;
  if (!first_drawn) AddLineWithAttributes(document, mode, v1, a, dividing, first);
  return kCommandDone;
}

// KPS MERGE: ties vertex a to edge b (its normal follows the edge) and moves
// it onto the edge's line; the edge is not cut.
int TieKeyPointToEdge(Object_2D& document, int a, int b, std::string& message) {
  const EdgeData* edge = std::as_const(document.Edges).GetItem(b);
  const Point3 p1 = document.Vertices.GetPoint(edge->V1), p2 = document.Vertices.GetPoint(edge->V2);
  if (SamePlace(p1, p2)) {
    message = "Ребро нулевой длины";  // it has no line to move onto
    return kCommandFailed;
  }
  VertexData* vertex = document.Vertices.GetItem(a);
  vertex->NormalEdge = b;
  vertex->Attributes.NormalPosition = 1;
  document.Vertices.SetNormal(a, 1, edge->V1, edge->V2);
  const Point3 p = document.Vertices.GetPoint(a);
  try {
    const LineCoefficients line = LineCoefficients2D(p1, p2);
    const Point3 foot = SolveLines2D(line, LineThroughPoint2D(p, line.A, line.B));
    vertex->X = foot.x;
    vertex->Y = foot.y;
  } catch (const GeometryError&) {
    // Unreachable for an edge of length; the vertex then stays where it is.
  }
  return kCommandDone;
}

}  // namespace

int Cmd_KP(tCommandParametersList& parameters, int& flags, std::string&, std::string&, int, std::string& result) {
  Object_2D* document = CurrentDocument;
  const long double x = ModelRealParameter(parameters, "X");
  const long double y = ModelRealParameter(parameters, "Y");
  const long double z = ModelRealParameter(parameters, "Z");
  flags = kRefreshGeometry;
  result = ScalarXml(std::to_string(document->Vertices.AddVertex(x, y, z)));
  return kCommandDone;
}

int Cmd_KPS(tCommandParametersList& parameters, int& flags, std::string& message, std::string&, int, std::string&) {
  Object_2D* document = CurrentDocument;
  const int a = VertexParameter(*document, parameters, "VERTEX");
  const int b = EdgeParameter(*document, parameters, "EDGE");
  const std::string operation = TextParameter(parameters, "OPERATION");
  if (operation != "SPLIT" && operation != "MERGE") {
    message = "Operation difers from SPLIT or MERGE";
    return kCommandFailed;
  }
  flags = kRefreshGeometry;
  return operation == "SPLIT" ? SplitEdgeAtKeyPoint(*document, a, b, message)
                              : TieKeyPointToEdge(*document, a, b, message);
}

int Cmd_LINEKP(tCommandParametersList& parameters, int& flags, std::string& message, std::string&, int,
               std::string& result) {
  Object_2D* document = CurrentDocument;
  // DIVIDING is declared for symmetry with CIRCLE and ARC; LINEKP never cuts.
  const int a = VertexParameter(*document, parameters, "KP1");
  const int b = VertexParameter(*document, parameters, "KP2");
  flags = kRefreshGeometry;
  const Point3 p = document->Vertices.GetPoint(a), q = document->Vertices.GetPoint(b);
  if (a == b || (SamePlace(p, q) && std::fabs(p.z - q.z) < GeometryTolerance())) {
    message = "Линия нулевой длины";
    return kCommandFailed;
  }
  if (document->Edges.FindEdge(a, b, false) != -1) {
    message = FormatText("Такое ребро уже существует V1:%d V2:%d", {a, b});
    return kCommandFailed;
  }
  result = ScalarXml(std::to_string(document->Edges.AddEdge(a, b)));
  return kCommandDone;
}

int Cmd_CIRCLE(tCommandParametersList& parameters, int& flags, std::string& message, std::string&, int, std::string&) {
  Object_2D* document = CurrentDocument;
  const std::string mode_text = TextParameter(parameters, "MODE");
  if (mode_text != "PLANE" && mode_text != "LAYERS") throw BadParameterValue(parameters, "MODE", "PLANE or LAYERS");
  const std::uint8_t mode = mode_text == "PLANE" ? kPlaneTask : kLayersTask;
  const long double x = ModelRealParameter(parameters, "X");
  const long double y = ModelRealParameter(parameters, "Y");
  const long double rx = ModelRealParameter(parameters, "RX");
  const long double ry = ModelRealParameter(parameters, "RY");
  const long double z = ModelRealParameter(parameters, "Z");
  int n = 0;
  if (!ReadDivisions(parameters, 3, n, message)) return kCommandFailed;
  const bool dividing = BoolParameter(parameters, "DIVIDING");
  if (rx == 0 || ry == 0) throw ZeroRadius(parameters, rx);  // the points would fall onto one line
  CheckEllipseFits(parameters, x, y, rx, ry);
  flags = kRefreshGeometry;
  const long double step = kTwoPi / n;
  Vertex_List& vertices = document->Vertices;
  const int first = vertices.AddVertex(x + rx, y, z);
  int previous = first;
  for (int k = 1; k < n; ++k) {
    const int next = vertices.AddVertex(x + rx * std::cos(k * step), y + ry * std::sin(k * step), z);
    AddLineByVertices(*document, mode, previous, next, dividing);
    previous = next;
  }
  AddLineByVertices(*document, mode, previous, first, dividing);
  return kCommandDone;
}

int Cmd_ARC(tCommandParametersList& parameters, int& flags, std::string& message, std::string&, int, std::string&) {
  Object_2D* document = CurrentDocument;
  const long double x = ModelRealParameter(parameters, "X");
  const long double y = ModelRealParameter(parameters, "Y");
  const long double rx = ModelRealParameter(parameters, "RX");
  const long double ry = ModelRealParameter(parameters, "RY");
  const long double z = ModelRealParameter(parameters, "Z");
  const long double start = RealParameter(parameters, "STANG");
  const long double sweep = RealParameter(parameters, "ENDANG") - start;
  if (!(0 < sweep && sweep < 360)) {
    message = "Угол дуги должен принадлежать интервалу (0; 360) градусов";
    return kCommandFailed;
  }
  int n = 0;
  if (!ReadDivisions(parameters, 3, n, message)) return kCommandFailed;
  const bool dividing = BoolParameter(parameters, "DIVIDING");
  if (rx == 0 || ry == 0) throw ZeroRadius(parameters, rx);
  CheckEllipseFits(parameters, x, y, rx, ry);
  flags = kRefreshGeometry;
  Vertex_List& vertices = document->Vertices;
  auto point_at = [&](long double degrees) {
    const long double theta = degrees * kPi / 180;
    return vertices.AddVertex(x + rx * std::cos(theta), y + ry * std::sin(theta), z);
  };
  int previous = point_at(start);
  for (int i = 1; i <= n; ++i) {
    const int next = point_at(start + sweep / n * i);
    AddLineByVertices(*document, document->GetTaskClass(), previous, next, dividing);
    previous = next;
  }
  return kCommandDone;
}

}  // namespace morvis
