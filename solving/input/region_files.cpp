/*
 * Writes four files of per-region data, all driven by the list RegionAreas returns. Because the
 * texts walk that list in the same order, the n-th record of each file belongs to the same region;
 * filtering or sorting in just one of them would break that match. Only the material constants are
 * checked against the region's flags, and a mismatch stops that text with a refusal.
 */
#include "solving/input/region_files.h"

#include "kernel/document/project/object_2d.h"
#include "kernel/exchange/input_file.h"
#include "kernel/exchange/input_numbers.h"
#include "kernel/exchange/region_list.h"
#include "kernel/exchange/solver_input_error.h"

namespace morvis {
namespace {

using namespace input_numbers;

constexpr int kPsiFlag = 4;  // position of Psi among the six DofFlags

}  // namespace

std::string Data14Text(const Object_2D& document) {
  const auto regions = RegionAreas(document);
  InputText out;
  out.Line(I5(static_cast<long long>(regions.size())));
  for (const SubAreaPoint* area : regions) {
    std::string flags;
    // Flags of 1, 1, 0, 1, 0, 0 give the line " T T F T F F"; a negative flag counts as not set.
    for (std::int32_t flag : area->DofFlags) flags += L(flag);
    out.Line(flags);
  }
  return out.text();
}

std::string Data16Text(const Object_2D& document) {
  InputText out;
  // With no count line, a reader has to take the number of regions from elsewhere, such as the
  // first line of Data14Text.
  for (const SubAreaPoint* area : RegionAreas(document)) out.Line(R(area->RotationAngle));
  return out.text();
}

std::string Data17Text(const Object_2D& document) {
  InputText out;
  for (const SubAreaPoint* area : RegionAreas(document)) {
    out.Line(R(area->Material.ALPHA) + " " + R(area->Material.BETA));
    out.Line(R(area->Material.ZETA));
  }
  return out.text();
}

std::string MaterialConstantsText(const Object_2D& document) {
  InputText out;
  for (const SubAreaPoint* area : RegionAreas(document)) {
    const MaterialRecord& m = area->Material;
    const bool acoustic = m.TYPE == kAcousticMedium;
    // Comparing the two truth values catches both mismatches: an acoustic material without Psi,
    // and Psi on another material. The message then says which one it is.
    if (acoustic != (area->DofFlags[kPsiFlag] > 0))
      throw SolverInputRefusal("область \"" + area->Name + "\": " +
                               (acoustic ? "материал - акустическая среда, а степень свободы Psi не задана"
                                         : "задана степень свободы Psi, а материал - не акустическая среда"));
    // An acoustic region takes one line, any other 1 + 6 + 3 + 3 = 13, so the records differ in
    // length and can't be found by counting lines without knowing the kind.
    if (acoustic) {
      out.Line(R(m.DENS) + " " + R(m.VEL) + " " + R(m.VISC));
      continue;
    }
    out.Line(R(m.DENS));
    // Each line is one stored column, so EM (6 rows of 3) comes out transposed.
    for (int i = 0; i < 6; ++i) {
      std::string line;
      for (int j = 0; j < 6; ++j) line += R(m.CM[j][i]) + " ";
      out.Line(line);
    }
    for (int i = 0; i < 3; ++i) {
      std::string line;
      for (int j = 0; j < 6; ++j) line += R(m.EM[j][i]) + " ";
      out.Line(line);
    }
    for (int i = 0; i < 3; ++i) {
      std::string line;
      for (int j = 0; j < 3; ++j) line += R(m.EPSM[j][i]) + " ";
      out.Line(line);
    }
  }
  return out.text();
}

void WriteData14(const Object_2D& document) {
  WriteInputFile("DATA14.TXT", "Error writing DATA14.TXT", [&] { return Data14Text(document); });
}

void WriteData16(const Object_2D& document) {
  WriteInputFile("DATA16.TXT", "Error writing DATA16.TXT", [&] { return Data16Text(document); });
}

void WriteData17(const Object_2D& document) {
  WriteInputFile("DATA17.TXT", "Error writing DATA17.TXT", [&] { return Data17Text(document); });
}

void WriteMaterialConstants(const Object_2D& document) {
  WriteInputFile("CC.TXT", "Error writing CCTXT.TXT", [&] { return MaterialConstantsText(document); });
}

}  // namespace morvis
