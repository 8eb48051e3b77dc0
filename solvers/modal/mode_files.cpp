/*
 * Writes one mode to two record files that receive the same node lines, the first of them also a
 * count line. The mode comes as a packed vector, so a cursor walks it by two or three values a
 * node.
 */
#include "solvers/modal/mode_files.h"
#include "solvers/common/exchange/one_based.h"

namespace morvis::solvers::modal {

const FortranFormat& ModeNodeRecord() {
  static const FortranFormat format("(I5,1X,E21.14,1X,E21.14,1X,E21.14)");
  return format;
}

std::string WriteModeShape(RecordWriter& deformf, RecordWriter& deform, const std::vector<bool>& has_potential,
                           std::span<const double> solution) {
  size_t unknowns = 0;
  for (bool potential : has_potential) unknowns += potential ? 3 : 2;
  // Tested before the first write, so a refused mode leaves both files as they were and the cursor
  // below cannot run past the solution. Flags {true, false} need 3 + 2 = 5 values.
  if (unknowns != solution.size())
    return "A mode of " + std::to_string(solution.size()) + " values does not fit " +
           std::to_string(has_potential.size()) + " nodes with " + std::to_string(unknowns) + " unknowns.";

  const int nfull = static_cast<int>(has_potential.size());
  deformf.UseWideIntegersFor(0, nfull);
  deform.UseWideIntegersFor(0, nfull);
  static const FortranFormat kCount("(I5)");
  // ModeNodeRecord, each line formatted in place.
  static const NumberLine kNodeLine("", 5, {{" ", 1}, {" ", 1}, {" ", 1}}, 21, 14, 'E');
  deformf.Write(kCount, {nfull});
  size_t c = 0;  // cursor into the solution: u, v (, fi) of each node in turn
  for (int node = 1; node <= nfull; ++node) {
    const bool potential = OneBased(has_potential, node);
    const double values[] = {solution[c], solution[c + 1], potential ? solution[c + 2] : 0.0};
    deformf.WriteNumberLine(kNodeLine, node, values);
    deform.WriteNumberLine(kNodeLine, node, values);
    c += potential ? 3 : 2;
  }
  return {};
}

}  // namespace morvis::solvers::modal
