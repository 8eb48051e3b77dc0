/*
 * Scales the model's coordinates between its length unit and metres, and maps unit numbers to
 * names and factors. Both directions go through ScaleModel, which changes the document in place
 * and keeps no record of it. Calls must therefore be paired, with the same unit set at both: 25 mm
 * becomes 0.025, and a second ScaleModelToMeters would divide it again.
 */
#include "kernel/document/model_units.h"

#include <string>

#include "kernel/document/object_2d.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

// To metres divides and back multiplies (not a multiplication by 1/factor,
// which is not exact in binary), so a value comes back as it went.
struct Scaling {
  long double factor;
  bool to_meters;
  void Apply(long double& value) const { value = to_meters ? value / factor : value * factor; }
};

// Items 1 and up: item 0 is the placeholder at the origin.
void ScaleVertices(Vertex_List& vertices, const Scaling& scaling) {
  for (int i = 1; i < vertices.Count(); ++i) {
    VertexData* vertex = vertices.GetItem(i);
    // An item may be null and is then passed over.
    if (vertex == nullptr) continue;
    scaling.Apply(vertex->X);
    scaling.Apply(vertex->Y);
    scaling.Apply(vertex->Z);
  }
}

void ScaleModel(Object_2D& document, const Scaling& scaling) {
  // A model already in metres is left untouched.
  if (scaling.factor == 1.0L) return;
  for (int i = 1; i < document.Areas.Count(); ++i) {
    SubAreaPoint& area = document.Areas.GetItem(i);
    scaling.Apply(area.X);
    scaling.Apply(area.Y);
    scaling.Apply(area.Z);
  }
  ScaleVertices(document.Vertices, scaling);
  ScaleVertices(document.MeshVertices, scaling);
}

}  // namespace

bool IsLengthUnit(int measure) { return measure >= 1 && measure <= 3; }

const char* LengthUnitName(int measure) {
  switch (measure) {
    case 1: return "MM";
    case 2: return "CM";
    case 3: return "M";
    default: return "";
  }
}

int LengthUnitOfName(std::string_view name) {
  const std::string upper = AsciiUpper(name);
  // The comparison needs LengthUnitName to return capitals; "cm" becomes "CM" and gives 2. The
  // result 0 means no known unit, and an empty name gives it too.
  for (int measure = 1; measure <= 3; ++measure)
    if (upper == LengthUnitName(measure)) return measure;
  return 0;
}

long double ModelUnitFactor(int current_measure) {
  switch (current_measure) {
    case 1: return 1000.0L;
    case 2: return 100.0L;
    default: return 1.0L;
  }
}

// The unit is read from the document at each call, so a changed unit takes effect at once.
long double DocumentUnitFactor(const Object_2D& document) { return ModelUnitFactor(document.GetLengthUnit()); }

void ScaleModelToMeters(Object_2D& document) { ScaleModel(document, {DocumentUnitFactor(document), true}); }

void ScaleModelFromMeters(Object_2D& document) { ScaleModel(document, {DocumentUnitFactor(document), false}); }

bool IsLengthResult(int slot) { return slot == 0 || slot == 1 || slot == 4 || slot == 5 || slot == 8; }

long double ResultUnitFactor(int slot, long double document_factor) {
  // Slots that hold no length get factor 1, so a caller can multiply any slot: with 1000, slot 4
  // gets 1000 and slot 2 gets 1.
  return IsLengthResult(slot) ? document_factor : 1.0L;
}

}  // namespace morvis
