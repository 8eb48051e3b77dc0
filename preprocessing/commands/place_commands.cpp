// MOVEKP, TRANSLATE, KPNORMAL, EDGEPARAM: what the view windows change in
// place when a key point or an edge is dragged, a selection is moved by an
// offset, a key point's normal is turned or unlinked in its dialog, and the
// edge values no condition word of MV reaches (the imaginary parts of Dn and
// the straight pieces of a Bezier edge).
//
// Each writes the lines that bring the records back at full precision (one
// MOVEKP per key point a TRANSLATE moved). Nothing is cut or joined: a key
// point moved onto an edge stays apart from it until the split commands run.
#include <set>
#include <utility>

#include "kernel/command/execution/current_document.h"
#include "kernel/command/registry/command_parameters.h"
#include "kernel/command/registry/model_numbers.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/services/user_services.h"
#include "preprocessing/commands/command_support.h"
#include "preprocessing/commands/preprocessor_commands.h"

namespace morvis {
namespace {

std::string MoveLine(int number, const VertexData& v) {
  return "MOVEKP," + std::to_string(number) + "," + ExactNumberText(v.X) + "," + ExactNumberText(v.Y) + "," +
         ExactNumberText(v.Z);
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
  return text;
}

// The key points a TRANSLATE moves, each once: the selected ones and both ends
// of every selected edge; or the two ends of one edge.
std::set<int> MovedKeyPoints(const Object_2D& document, int edge) {
  std::set<int> moved;
  const auto add = [&](int v) {
    if (v >= 1 && v < document.Vertices.Count() && document.Vertices.GetItem(v) != nullptr) moved.insert(v);
  };
  if (edge > 0) {
    const EdgeData* e = document.Edges.GetItem(edge);
    add(e->V1);
    add(e->V2);
    return moved;
  }
  for (int v = 1; v < document.Vertices.Count(); ++v)
    if (const VertexData* record = document.Vertices.GetItem(v); record != nullptr && record->Selected) add(v);
  for (int e = 1; e < document.Edges.Count(); ++e)
    if (const EdgeData* record = document.Edges.GetItem(e); record != nullptr && record->Selected) {
      add(record->V1);
      add(record->V2);
    }
  return moved;
}

}  // namespace

int Cmd_MOVEKP(tCommandParametersList& parameters, int& flags, std::string&, std::string& undo, int, std::string&) {
  Object_2D& document = *CurrentDocument;
  const int number = VertexParameter(document, parameters, "NUMBER");
  const long double x = ModelRealParameter(parameters, "X");
  const long double y = ModelRealParameter(parameters, "Y");
  VertexData& vertex = *document.Vertices.GetItem(number);
  const long double z = TextParameter(parameters, "Z") == kNotGiven ? vertex.Z : ModelRealParameter(parameters, "Z");
  undo = MoveLine(number, vertex);
  vertex.X = x;
  vertex.Y = y;
  vertex.Z = z;
  flags = kRefreshGeometry;
  return kCommandDone;
}

int Cmd_TRANSLATE(tCommandParametersList& parameters, int& flags, std::string&, std::string& undo, int, std::string&) {
  Object_2D& document = *CurrentDocument;
  const long double dx = ModelRealParameter(parameters, "DX");
  const long double dy = ModelRealParameter(parameters, "DY");
  const long double dz = ModelRealParameter(parameters, "DZ");
  const int edge = TextParameter(parameters, "EDGE") == kNotGiven ? 0 : EdgeParameter(document, parameters, "EDGE");
  const std::set<int> moved = MovedKeyPoints(document, edge);
  // Every key point's new place is judged before the first one moves.
  for (const int v : moved) {
    const VertexData& vertex = *document.Vertices.GetItem(v);
    const std::string of = " ключевой точки " + std::to_string(v);
    CheckDerivedReal(parameters, "DX", "X" + of, vertex.X + dx);
    CheckDerivedReal(parameters, "DY", "Y" + of, vertex.Y + dy);
    CheckDerivedReal(parameters, "DZ", "Z" + of, vertex.Z + dz);
  }
  std::vector<std::string> inverse;
  for (const int v : moved) {
    VertexData& vertex = *document.Vertices.GetItem(v);
    inverse.push_back(MoveLine(v, vertex));
    vertex.X += dx;
    vertex.Y += dy;
    vertex.Z += dz;
  }
  undo = Joined(inverse);
  flags = kRefreshGeometry;
  return kCommandDone;
}

int Cmd_KPNORMAL(tCommandParametersList& parameters, int& flags, std::string&, std::string& undo, int, std::string&) {
  Object_2D& document = *CurrentDocument;
  const int number = VertexParameter(document, parameters, "NUMBER");
  const long double nx = ModelRealParameter(parameters, "NX");
  const long double ny = ModelRealParameter(parameters, "NY");
  const int side = IntegerInRange(parameters, "SIDE", 0, 2);  // none, "1-2", "2-1"
  // EDGE=0 removes the link; the normal stays for the conditions along it.
  const std::string edge_text = TextParameter(parameters, "EDGE");
  const int edge = edge_text == kNotGiven || edge_text == "0" ? 0 : EdgeParameter(document, parameters, "EDGE");
  VertexData& vertex = *document.Vertices.GetItem(number);
  VertexAttributes& block = vertex.Attributes;
  undo = "KPNORMAL," + std::to_string(number) + "," + ExactNumberText(block.NormalX) + "," +
         ExactNumberText(block.NormalY) + "," + std::to_string(block.NormalPosition) +
         ",EDGE=" + std::to_string(vertex.NormalEdge);
  block.NormalX = nx;
  block.NormalY = ny;
  block.NormalPosition = side;
  if (edge_text != kNotGiven) vertex.NormalEdge = edge;
  flags = kRefreshGeometry;
  return kCommandDone;
}

int Cmd_EDGEPARAM(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo, int,
                  std::string&) {
  Object_2D& document = *CurrentDocument;
  const int number = EdgeParameter(document, parameters, "NUMBER");
  const std::string name = TextParameter(parameters, "NAME");
  EdgeConditions& block = document.Edges.GetItem(number)->Conditions;
  const std::string head = "EDGEPARAM," + std::to_string(number) + "," + name + ",";
  if (name == "STEPS") {
    const int steps = IntegerInRange(parameters, "VALUE", 0, 255);  // a byte of the edge record
    undo = head + std::to_string(block.ApproxStep);
    block.ApproxStep = static_cast<std::uint8_t>(steps);
  } else if (name == "DN_IM_S1" || name == "DN_IM_S2") {
    PackedExtended& field = name == "DN_IM_S1" ? block.Dn_s1Im : block.Dn_s2Im;
    const long double value = ModelRealParameter(parameters, "VALUE");
    undo = head + ExactNumberText(field);
    field = value;
  } else {
    message = "Неверный параметр NAME: STEPS, DN_IM_S1 или DN_IM_S2";
    return kCommandFailed;
  }
  flags = kRefreshGeometry;
  return kCommandDone;
}

}  // namespace morvis
