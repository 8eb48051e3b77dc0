/*
 * Builds the whole file text in memory and only then touches the disk, so a graph that cannot be
 * formatted leaves an earlier file as it was. The sections follow in the order ParsePolyFile reads
 * them: points, segments, holes, regions, each a count line and then records numbered from 1.
 * Coordinates and areas pass through Real, which picks the notation by format.
 */
#include "preprocessing/triangle/poly_writer.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "platform/case_path.h"
#include "platform/exchange_numbers.h"

namespace morvis {
namespace {

// The finite check comes after the narrowing to double, so a long double that narrows to infinity
// is refused too. to_chars without a precision writes the shortest form, 0.1 as "0.1" and 100000
// as "1e+05", well within 64 characters; it adds no terminating zero, hence the end taken from
// result.ptr.
std::string Real(long double value, PolyNumberFormat format) {
  if (format == PolyNumberFormat::kProjectFile) return FormatSdoReal(value);
  const double d = static_cast<double>(value);
  if (!std::isfinite(d)) throw ExchangeNumberError("Cannot write a value that is not finite to a .pol file");
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string FormatPolyFile(const PlanarGraph& graph, PolyNumberFormat format) {
  // An empty marker list asks for the default numbering; a list of another length would make the
  // segment loop read past its end.
  if (!graph.segment_markers.empty() && graph.segment_markers.size() != graph.segments.size())
    throw std::invalid_argument("FormatPolyFile: one marker per segment expected");
  const std::string eol = "\r\n";
  std::string text;
  text.reserve(64 * (graph.points.size() + graph.segments.size() + graph.holes.size() + graph.regions.size()) + 512);
  text += "# Первая строка: <# точек> <размерность (д.б. 2)> <# признаков> <# граничных маркеров (0 или 1)>" + eol;
  // The header announces one marker, but the point records below leave it out; ParsePolyFile then
  // gives the point marker 0.
  text += std::to_string(graph.points.size()) + " 2 0 1" + eol;
  text += "# Последующие строки: <точка #> <x> <y> [признаки] [граничный маркер]" + eol;
  for (size_t i = 0; i < graph.points.size(); ++i) {
    const PlanePoint& p = graph.points[i];
    text += std::to_string(i + 1) + " " + Real(p.x, format) + " " + Real(p.y, format) + eol;
  }
  text += "# Одна строка: <# отрезков> <# граничных маркеров (0 или 1)>" + eol;
  text += std::to_string(graph.segments.size()) + " 1" + eol;
  text += "# Последующие строки: <отрезок #> <начальная точка><конечная точка> [граничный маркер]" + eol;
  for (size_t j = 0; j < graph.segments.size(); ++j) {
    const int marker = graph.segment_markers.empty() ? static_cast<int>(j + 1) : graph.segment_markers[j];
    // Segment ends already count from 1 and are written as they stand; nothing here checks that
    // the points exist.
    text += std::to_string(j + 1) + " " + std::to_string(graph.segments[j][0]) + " " +
            std::to_string(graph.segments[j][1]) + "  " + std::to_string(marker) + eol;
  }
  text += "# Одна строка: <# вырезов>" + eol;
  text += std::to_string(graph.holes.size()) + eol;
  for (size_t h = 0; h < graph.holes.size(); ++h) {
    const PlanePoint& p = graph.holes[h];
    text += std::to_string(h + 1) + " " + Real(p.x, format) + " " + Real(p.y, format) + eol;
  }
  text += std::to_string(graph.regions.size()) + eol;
  for (size_t r = 0; r < graph.regions.size(); ++r) {
    const PolyRegionSeed& seed = graph.regions[r];
    const std::string number = std::to_string(r + 1);
    // The region number goes out twice, as record number and as attribute: the third region reads
    // "3 x y 3 area".
    text += number + " " + Real(seed.x, format) + " " + Real(seed.y, format) + " " + number + " " +
            Real(seed.max_area, format) + eol;
  }
  return text;
}

bool WritePolyFile(const std::filesystem::path& file, const PlanarGraph& graph, std::string& error,
                   PolyNumberFormat format) {
  std::string text;
  try {
    text = FormatPolyFile(graph, format);
  } catch (const ExchangeNumberError& e) {
    // Only a bad number becomes a message; the invalid_argument for mismatched markers goes on to
    // the caller.
    error = e.what();
    return false;
  }
  try {
    // An AmbiguousPathError from either call in this block ends in the empty handler and so in the
    // same access message as a failed write.
    if (WriteFileNoCase(file, text)) return true;
    std::error_code ignored;  // a half-written file must not be meshed later
    std::filesystem::remove(PathForWrite(file), ignored);
  } catch (const AmbiguousPathError&) {
  }
  error = "Ошибка доступа к файлу " + file.filename().string();
  return false;
}

}  // namespace morvis
