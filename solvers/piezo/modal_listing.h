#pragma once
// The listing REZULT1.TXT of the natural-frequency solver (Windows-1251, as
// the user reads it on the morvis side), one method per kind of line, in
// the order the run writes them.
#include <filesystem>
#include <string>

#include "solvers/common/record_file.h"

namespace morvis::solvers::piezo {

class ModalListing {
 public:
  explicit ModalListing(const std::filesystem::path& folder);

  /// " OMEGA=" with line 3 of DATA1.TXT (only echoed).
  void Omega(double OMEGA);
  /// Five lines: 1, c1, c2, sqrt(c1 / c2), sqrt(c1 c2).
  void ScaleFactors(double c1, double c2);
  /// The flag of the electric block's factorisation: 0 done, 1 failed.
  void ElectricFlag(int flag);
  void SolutionHeader();
  void Node(int n, double u, double v, double fi);
  /// The reason a run stopped, as the last line.
  void Failure(const std::string& reason);
  void Close();

 private:
  RecordWriter out_;
};

}  // namespace morvis::solvers::piezo
