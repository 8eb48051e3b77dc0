#pragma once
// The listing REZULT1.TXT that every piezoelectric solver writes
// (Windows-1251, as the user reads it on the morvis side): the lines all of
// them share. Each solver's listing adds the lines of its own stages.
#include <filesystem>
#include <string>

#include "solvers/common/record_file.h"
#include "solvers/common/symmetric_factorization.h"

namespace morvis::solvers::piezo {

class RezultListing {
 public:
  explicit RezultListing(const std::filesystem::path& folder);

  /// " OMEGA=" with line 3 of DATA1.TXT.
  void Omega(double OMEGA);
  void SolutionHeader();
  void Node(int n, double u, double v, double fi);
  /// The engine that factorised the system, how often, and the time it took.
  void Factorisation(int NEQNS, const FactorStatistics& statistics);
  /// A warning the user must see (a natural frequency no pass found).
  void Warning(const std::string& text);
  /// The reason a run stopped, as the last line.
  void Failure(const std::string& reason);
  void Close();

 protected:
  RecordWriter out_;
};

}  // namespace morvis::solvers::piezo
