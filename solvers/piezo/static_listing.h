#pragma once
// The listing REZULT1.TXT of the static solvers (Windows-1251, as the user
// reads it on the morvis side), one method per kind of line, in the order the
// run writes them.
#include <filesystem>
#include <string>

#include "solvers/common/record_file.h"

namespace morvis::solvers::piezo {

class StaticListing {
 public:
  explicit StaticListing(const std::filesystem::path& folder);

  void NodeGraph(int NFULL, int xadj_end);
  void Omega(double OMEGA);
  void DofNumbering(int NFULL, int chadj_end, int NEQNS, int uadj_end);
  void Envelope(int NEQNS, long long xenv_end, long long ENVSZE);
  void AfterConditions(int NEQNS, long long xenvs_end);
  void Flag(int IFLAG);
  void SolutionHeader();
  void Node(int n, double u, double v, double fi);
  /// The reason a run stopped, as the last line.
  void Failure(const std::string& reason);
  void Close();

 private:
  RecordWriter out_;
};

}  // namespace morvis::solvers::piezo
