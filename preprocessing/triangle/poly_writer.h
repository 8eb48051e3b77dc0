#pragma once
// The mesher's input file ("a_poly.pol"): the planar straight-line graph of
// the model in Triangle's .poly layout with Russian comment lines. Each
// segment carries the number of the geometry edge it was cut from as its
// boundary marker (segment j carries j unless told otherwise), so every mesh
// edge read back names the geometry edge it lies on; region r carries the
// attribute r, so every triangle names its area.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace morvis {

struct PlanePoint {
  long double x = 0;
  long double y = 0;
};

struct PolyRegionSeed {
  long double x = 0;
  long double y = 0;
  long double max_area = 0;  // of the area's triangles; 0 or less: no bound
};

struct PlanarGraph {
  std::vector<PlanePoint> points;              // point i + 1 of the file
  std::vector<std::array<int, 2>> segments;    // point numbers from 1
  /// The boundary marker of each segment; empty: segment j carries j. A
  /// curved edge cut into pieces gives all its pieces the edge's number.
  std::vector<int> segment_markers;
  std::vector<PlanePoint> holes;               // a seed point inside each hole
  std::vector<PolyRegionSeed> regions;         // a seed point inside each area
};

enum class PolyNumberFormat {
  /// 23 columns, " 1.00000000000000E+0000": the model's file as morvis writes it.
  kProjectFile,
  /// The shortest text that reads back as the same double: for exchanges
  /// that must return their input points unchanged.
  kRoundTrip,
};

/// The file text, lines ending in CR LF. Throws ExchangeNumberError for a
/// coordinate or area that is not finite, std::invalid_argument when the
/// markers do not match the segments one for one.
std::string FormatPolyFile(const PlanarGraph& graph, PolyNumberFormat format = PolyNumberFormat::kProjectFile);

/// Writes the file; false with `error` when a number or the file cannot be written.
bool WritePolyFile(const std::filesystem::path& file, const PlanarGraph& graph, std::string& error,
                   PolyNumberFormat format = PolyNumberFormat::kProjectFile);

}  // namespace morvis
