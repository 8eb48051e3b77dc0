/*
 * Writes field tables as fixed-format text, one record per element or node, and rounds values in
 * memory to what such text can hold. Real and integer tables share one row writer, while complex
 * values are first split into neighbouring real and imaginary columns. Each writer opens its file,
 * refills one row buffer per record and closes the file explicitly after the last one.
 */
#include "postprocessors/field/field_files.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <type_traits>

#include "platform/number_text.h"
#include "postprocessors/field/field_names.h"
#include "solvers/common/exchange/fortran_format.h"
#include "solvers/common/exchange/record_file.h"
#include "solvers/common/exchange/solver_error.h"

namespace morvis::field {

using solvers::FortranFormat;
using solvers::FortranValue;
using solvers::RecordWriter;

double AsWritten(double x) {
  try {
    // Formats x and parses the text back instead of rounding arithmetically, so the result is
    // exactly what a reader of the file gets: 1/3 becomes 0.33333333333333.
    return *solvers::ParseFortranReal(solvers::FormatFortranReal(x, 21, 14));
  } catch (const std::domain_error& e) {
    throw solvers::SolverNumericError(std::string("a field value cannot be written: ") + e.what());
  }
}

Complex AsWritten(const Complex& z) { return {AsWritten(z.real()), AsWritten(z.imag())}; }

// The bound itself is refused, since 1e99 is 0.1E+100 in this form and needs three exponent
// digits. Infinity and NaN fail the comparison too.
bool FitsFieldFile(double x) { return std::fabs(x) < kLargestFieldValue; }
bool FitsFieldFile(const Complex& z) { return FitsFieldFile(z.real()) && FitsFieldFile(z.imag()); }

std::string ValueText(double x) { return FloatToStr(x); }
std::string ValueText(const Complex& z) { return "(" + FloatToStr(z.real()) + ", " + FloatToStr(z.imag()) + ")"; }

namespace {

// Every row of `table` through `format`, one record per row.
template <class T>
void WriteRows(const std::filesystem::path& folder, const std::string& name, const FortranFormat& format,
               const solvers::Table2<T>& table) {
  RecordWriter out(folder, name, RecordWriter::Placement::kAside);
  if constexpr (std::is_integral_v<T>) {
    // Node numbers past five columns: the wide layout, as the mesh files.
    T largest = 0;
    // The whole table is scanned before the first record, so one layout holds for the entire file:
    // a single node 100000 in the last row widens the first row as well. An empty table leaves the
    // maximum at 0.
    for (int i = 1; i <= table.rows(); ++i)
      for (int j = 1; j <= table.cols(); ++j) largest = std::max(largest, table(i, j));
    out.UseWideIntegersFor(0, largest);
  }
  std::vector<FortranValue> row;
  for (int i = 1; i <= table.rows(); ++i) {
    row.clear();
    for (int j = 1; j <= table.cols(); ++j) row.emplace_back(table(i, j));
    out.Write(format, row);
  }
  out.Close();
}

}  // namespace

void WriteGaussFile(const std::filesystem::path& folder, const std::string& name, const GaussArray& values) {
  static const FortranFormat kLine("(3(E21.14,1X))");
  WriteRows(folder, name, kLine, values);
}

void WriteGaussFile(const std::filesystem::path& folder, const std::string& name, const GaussValues<Complex>& values) {
  static const FortranFormat kLine("(6(E21.14,1X))");  // 3(2(E21.14,1X))
  RecordWriter out(folder, name, RecordWriter::Placement::kAside);
  std::vector<FortranValue> row;
  for (int i = 1; i <= values.rows(); ++i) {
    row.clear();
    for (int j = 1; j <= values.cols(); ++j) {
      // Parts alternate point by point: re1, im1, re2, im2, re3, im3.
      row.emplace_back(values(i, j).real());
      row.emplace_back(values(i, j).imag());
    }
    out.Write(kLine, row);
  }
  out.Close();
}

void WriteGaussCoordinates(const std::filesystem::path& folder, const std::string& name,
                           const solvers::Table2<double>& points) {
  static const FortranFormat kLine("(6(E21.14,1X))");
  WriteRows(folder, name, kLine, points);
}

void WriteElementNodes(const std::filesystem::path& folder, const solvers::Table2<int>& nodes) {
  static const FortranFormat kLine("(6(I5,1X))");
  WriteRows(folder, kElementNodeFileName, kLine, nodes);
}

void WriteNodalFile(const std::filesystem::path& folder, const std::string& name, const std::vector<double>& values) {
  static const FortranFormat kLine("(E21.14)");
  RecordWriter out(folder, name, RecordWriter::Placement::kAside);
  std::vector<FortranValue> line;
  for (double v : values) {
    line.assign({v});
    out.Write(kLine, line);
  }
  out.Close();
}

}  // namespace morvis::field

namespace morvis::field {

void WriteNodalFile(const std::filesystem::path& folder, const std::string& name, const std::vector<Complex>& values) {
  static const FortranFormat kLine("(2(E21.14,1X))");
  RecordWriter out(folder, name, RecordWriter::Placement::kAside);
  std::vector<FortranValue> line;
  for (const Complex& v : values) {
    line.assign({v.real(), v.imag()});
    out.Write(kLine, line);
  }
  out.Close();
}

}  // namespace morvis::field
