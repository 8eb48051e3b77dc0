#include "postprocessors/field/field_files.h"

#include <stdexcept>

#include "postprocessors/field/field_names.h"
#include "solvers/common/fortran_format.h"
#include "solvers/common/record_file.h"
#include "solvers/common/solver_error.h"

namespace morvis::field {

using solvers::FortranFormat;
using solvers::FortranValue;
using solvers::RecordWriter;

double AsWritten(double x) {
  try {
    return *solvers::ParseFortranReal(solvers::FormatFortranReal(x, 21, 14));
  } catch (const std::domain_error& e) {
    throw solvers::SolverNumericError(std::string("a field value cannot be written: ") + e.what());
  }
}

void WriteGaussFile(const std::filesystem::path& folder, const std::string& name, const GaussArray& values) {
  static const FortranFormat kLine("(3(E21.14,1X))");
  RecordWriter out(folder, name);
  std::vector<FortranValue> line;
  for (int J = 1; J <= values.rows(); ++J) {
    line.assign({values(J, 1), values(J, 2), values(J, 3)});
    out.Write(kLine, line);
  }
  out.Close();
}

void WriteGaussCoordinates(const std::filesystem::path& folder, const std::string& name,
                           const solvers::Table2<double>& points) {
  static const FortranFormat kLine("(6(E21.14,1X))");
  RecordWriter out(folder, name);
  std::vector<FortranValue> line;
  for (int J = 1; J <= points.rows(); ++J) {
    line.clear();
    for (int c = 1; c <= 6; ++c) line.emplace_back(points(J, c));
    out.Write(kLine, line);
  }
  out.Close();
}

void WriteElementNodes(const std::filesystem::path& folder, const solvers::Table2<int>& nodes) {
  static const FortranFormat kLine("(6(I5,1X))");
  RecordWriter out(folder, kElementNodeFileName);
  std::vector<FortranValue> line;
  for (int J = 1; J <= nodes.rows(); ++J) {
    line.clear();
    for (int l = 1; l <= 6; ++l) line.emplace_back(nodes(J, l));
    out.Write(kLine, line);
  }
  out.Close();
}

void WriteNodalFile(const std::filesystem::path& folder, const std::string& name, const std::vector<double>& values) {
  static const FortranFormat kLine("(E21.14)");
  RecordWriter out(folder, name);
  std::vector<FortranValue> line;
  for (double v : values) {
    line.assign({v});
    out.Write(kLine, line);
  }
  out.Close();
}

}  // namespace morvis::field
