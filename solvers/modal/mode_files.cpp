#include "solvers/modal/mode_files.h"

#include "solvers/modal/fortran_fields.h"

namespace morvis::solvers::modal {

std::string ModeNodeLine(int node, double u, double v, double fi) {
  return FortranInteger(node, 5) + ' ' + FortranExponent(u, 21, 14, 'E') + ' ' + FortranExponent(v, 21, 14, 'E') +
         ' ' + FortranExponent(fi, 21, 14, 'E');
}

std::string WriteModeShape(std::ostream& deformf, std::ostream& deform, const std::vector<bool>& has_potential,
                           std::span<const double> solution) {
  size_t unknowns = 0;
  for (bool potential : has_potential) unknowns += potential ? 3 : 2;
  if (unknowns != solution.size())
    return "A mode of " + std::to_string(solution.size()) + " values does not fit " +
           std::to_string(has_potential.size()) + " nodes with " + std::to_string(unknowns) + " unknowns.";

  const int nfull = static_cast<int>(has_potential.size());
  deformf << FortranInteger(nfull, 5) << kRecordEnd;
  size_t c = 0;  // cursor into the solution: u, v (, fi) of each node in turn
  for (int node = 1; node <= nfull; ++node) {
    const bool potential = has_potential[static_cast<size_t>(node - 1)];
    const std::string line =
        ModeNodeLine(node, solution[c], solution[c + 1], potential ? solution[c + 2] : 0.0) + kRecordEnd;
    deformf << line;
    deform << line;
    c += potential ? 3 : 2;
  }
  return {};
}

}  // namespace morvis::solvers::modal
