#include "kernel/document/project/model_units.h"

#include <string>

#include "kernel/document/project/object_2d.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

// The one table of the three units: what UNITS takes and the project file
// stores, what the windows show, and how many of them make a metre.
struct LengthUnit {
  const char* name;
  const char* shown;
  long double per_meter;
};
constexpr LengthUnit kLengthUnits[] = {{"MM", "мм", 1000.0L}, {"CM", "см", 100.0L}, {"M", "м", 1.0L}};

const LengthUnit* UnitOf(int measure) {
  return IsLengthUnit(measure) ? &kLengthUnits[measure - 1] : nullptr;
}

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
    if (vertex == nullptr) continue;
    scaling.Apply(vertex->X);
    scaling.Apply(vertex->Y);
    scaling.Apply(vertex->Z);
  }
}

void ScaleModel(Object_2D& document, const Scaling& scaling) {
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
  const LengthUnit* unit = UnitOf(measure);
  return unit != nullptr ? unit->name : "";
}

const char* LengthUnitShownName(int measure) {
  const LengthUnit* unit = UnitOf(measure);
  return unit != nullptr ? unit->shown : "";
}

int LengthUnitOfExactName(std::string_view name) {
  for (int measure = 1; measure <= 3; ++measure)
    if (name == LengthUnitName(measure)) return measure;
  return 0;
}

int LengthUnitOfName(std::string_view name) { return LengthUnitOfExactName(AsciiUpper(name)); }

long double ModelUnitFactor(int current_measure) {
  const LengthUnit* unit = UnitOf(current_measure);
  return unit != nullptr ? unit->per_meter : 1.0L;
}

long double DocumentUnitFactor(const Object_2D& document) { return ModelUnitFactor(document.GetLengthUnit()); }

void ScaleModelToMeters(Object_2D& document) { ScaleModel(document, {DocumentUnitFactor(document), true}); }

void ScaleModelFromMeters(Object_2D& document) { ScaleModel(document, {DocumentUnitFactor(document), false}); }

bool IsLengthResult(int slot) { return slot == 0 || slot == 1 || slot == 4 || slot == 5 || slot == 8; }

long double ResultUnitFactor(int slot, long double document_factor) {
  return IsLengthResult(slot) ? document_factor : 1.0L;
}

}  // namespace morvis
