#include "solving/solve/check_mesh.h"

#include "kernel/document/project/object_2d.h"
#include "kernel/materials/material_rules.h"
#include "platform/format_text.h"

namespace morvis {
namespace {

constexpr std::size_t kPhiFlag = 3;  // position of Phi among an area's six DofFlags

// A material entered entry by entry can be checked as a whole only once it is
// complete, which MPROP cannot know; the solver refuses a region whose
// matrices are not positive definite, so the run would end with nothing but
// its region number. Empty when the area's material is sound.
std::string MatrixRefusal(const SubAreaPoint& area) {
  const MaterialRecord& m = area.Material;
  if (m.TYPE == kAcousticMedium) return {};  // no solid constants
  const char* what = nullptr;
  if (!IsPositiveDefinite(m.CM))
    what = "матрица упругости CM";
  else if (area.DofFlags[kPhiFlag] > 0 && !IsPositiveDefinite(m.EPSM))
    what = "матрица диэлектрической проницаемости EPSM";
  if (what == nullptr) return {};
  return "MORVIS solver:  " + FormatText(
                                  "Материал \"%s\" области \"%s\": %s не положительно определена, решатель её не "
                                  "примет. Исправьте материал (MPROP или редактор материалов).",
                                  {area.MaterialName, area.Name, std::string(what)});
}

}  // namespace

int CheckMeshAndMaterials(const Object_2D& document, std::string& message) {
  if (document.MeshVertices.Count() <= 1) {
    message = "MORVIS triangulator:  Область не триангулирована";
    return 2;
  }
  for (int i = 1; i < document.Areas.Count(); ++i) {
    const SubAreaPoint& area = document.Areas.GetItem(i);
    if (area.IsHole) continue;
    if (IsMaterialRecordEmpty(area.Material) || !MaterialHasDensity(area.Material) || area.MaterialIndex == -1) {
      message =
          "MORVIS solver:  " + FormatText("Для области \"%s\" не задан материал, либо задан неверно.", {area.Name});
      return 2;
    }
    message = MatrixRefusal(area);
    if (!message.empty()) return 2;
  }
  return 0;
}

}  // namespace morvis
