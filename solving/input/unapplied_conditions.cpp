/*
 * Collects text lines about stamp loads and impedances that the document sets but the task's
 * solver does not apply. UnappliedConditions lets StampLines look at the geometry edges first and,
 * for harmonic and transient tasks, adds what ImpedanceLines finds through the mesh. Both append
 * to one list, so stamp lines come before impedance lines. An empty result means that neither had
 * anything to report.
 */
#include "solving/input/unapplied_conditions.h"

#include <cmath>
#include <map>
#include <set>

#include "kernel/document/project/object_2d.h"
#include "kernel/exchange/edge_markers.h"
#include "kernel/exchange/region_list.h"
#include "kernel/tasks/solver_plugin.h"
#include "platform/number_text.h"

namespace morvis {
namespace {

constexpr std::uint8_t kTaskKindPlaneStatic = 1, kTaskKindAxisymmetricStatic = 2;

std::string Real(long double x) { return FormatScientific(x, 8, 2); }

void StampLines(const Object_2D& document, std::uint8_t task_kind, const std::string& task,
                std::vector<std::string>& lines) {
  // Static and harmonic tasks apply no stamp load at all; a transient task applies normal ones
  // except where the normal displacement is prescribed.
  const bool none_applied =
      task_kind == kTaskKindPlaneStatic || task_kind == kTaskKindAxisymmetricStatic || task_kind == kTaskKindFrequency;
  // Task kinds outside these four give no stamp lines.
  if (!none_applied && task_kind != kTaskKindTime) return;
  const std::string not_applied = " is not applied by this task type (" + task + ")";
  for (int k = 1; k < document.Edges.Count(); ++k) {
    const EdgeData* edge = document.Edges.GetItem(k);
    if (!edge) continue;
    const EdgeConditions& c = edge->Conditions;
    const std::string at = "edge " + std::to_string(k) + ": ";
    if (c.SigmaNKind == 2 && none_applied) lines.push_back(at + "the normal stamp load (SIGMA_N_STAMP)" + not_applied);
    if (c.SigmaNKind == 2 && !none_applied && c.UnOn)
      lines.push_back(at +
                      "the normal stamp load (SIGMA_N_STAMP) on an edge whose normal displacement is prescribed is "
                      "not applied");
    // Reported for all four task kinds, the transient one included, so it does not depend on
    // none_applied.
    if (c.SigmaTKind == 2) lines.push_back(at + "the tangential stamp load (SIGMA_T_STAMP)" + not_applied);
  }
}

void ImpedanceLines(const Object_2D& document, std::vector<std::string>& lines) {
  const std::vector<const SubAreaPoint*> regions = RegionAreas(document);
  const std::vector<std::int32_t> markers = MeshEdgeMarkers(document);
  // The media each impedance edge borders, through the mesh.
  std::map<int, std::set<int>> media;
  for (int t = 1; t < document.MeshElements.Count(); ++t) {
    const ElementData* element = document.MeshElements.GetItem(t);
    if (!element || element->Region < 1 || element->Region > static_cast<int>(regions.size())) continue;
    // An element of a solid region adds nothing, so an edge between a solid and a medium is
    // reported for the medium alone. An edge between two media can give two lines.
    if (regions[static_cast<size_t>(element->Region - 1)]->Material.TYPE != kAcousticMedium) continue;
    for (int e : {element->E1, element->E2, element->E3}) {
      if (e < 1 || e >= static_cast<int>(markers.size())) continue;
      const int g = markers[static_cast<size_t>(e)];
      const EdgeData* edge = g > 0 ? document.Edges.GetItem(g) : nullptr;
      if (edge && edge->Conditions.AcousticKind == 2) media[g].insert(element->Region);
    }
  }
  for (const auto& [g, in] : media)
    for (int r : in) {
      const SubAreaPoint& area = *regions[static_cast<size_t>(r - 1)];
      const MaterialRecord& m = area.Material;
      // The edge is known to exist, since media received its number only after the same lookup
      // succeeded.
      const EdgeConditions& c = document.Edges.GetItem(g)->Conditions;
      const long double rho = m.DENS, alpha = m.ALPHA;
      // With DENS 1000, VEL 1500 and ALPHA 1000000 this is 1500000, the plain rho c; doubling
      // ALPHA halves it to 750000. ALPHA 0 is kept away from the division.
      const long double used = alpha == 0 ? 0 : rho * m.VEL * rho * rho / alpha;
      // The typed real part may differ by one part in 10^9, which absorbs rounding, but the
      // imaginary part must be exactly 0. With ALPHA 0 a line is always written.
      const bool same = alpha != 0 && c.Impedance_s2 == 0 && std::fabs(c.Impedance_s1 - used) <= 1e-9L * used;
      if (same) continue;
      std::string line = "edge " + std::to_string(g) + ": the impedance " + Real(c.Impedance_s1) +
                         (c.Impedance_s2 != 0 ? " + i " + Real(c.Impedance_s2) : std::string()) +
                         " is not used; the side of the medium of area \"" + area.Name + "\" absorbs ";
      if (alpha == 0)
        line += "nothing (ALPHA of its material is 0)";
      else if (alpha == rho * rho)
        line += "as its rho c = " + Real(used);
      else
        line += "with rho c rho^2 / ALPHA of its material = " + Real(used);
      lines.push_back(line);
    }
}

}  // namespace

std::vector<std::string> UnappliedConditions(const Object_2D& document, std::uint8_t task_kind,
                                             const std::string& task) {
  std::vector<std::string> lines;
  StampLines(document, task_kind, task, lines);
  // Other task kinds skip the walk over the mesh.
  if (task_kind == kTaskKindFrequency || task_kind == kTaskKindTime) ImpedanceLines(document, lines);
  return lines;
}

}  // namespace morvis
