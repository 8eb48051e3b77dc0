/*
 * Turns the contents of a .pol file into the flat arrays the Triangle library expects, runs it
 * once and copies its output into a mesh. The input vectors own their memory and must outlive the
 * call, while the output arrays come from the library and are released by OutputRecord when the
 * function returns, after the copy is complete. Node numbers pass through unchanged in both
 * directions.
 */
#include "preprocessing/triangle/mesher_engine.h"

#include <triangle.h>

#include <vector>

namespace morvis {
namespace {

// The arrays the library allocates in an output record; the hole and region
// lists it only copies from the input and must not be freed.
struct OutputRecord {
  // Zeroing matters twice: a null pointer tells the library to allocate that array itself, and the
  // destructor skips those it never filled.
  triangulateio io{};
  ~OutputRecord() {
    for (void* p : {static_cast<void*>(io.pointlist), static_cast<void*>(io.pointattributelist),
                    static_cast<void*>(io.pointmarkerlist), static_cast<void*>(io.trianglelist),
                    static_cast<void*>(io.triangleattributelist), static_cast<void*>(io.trianglearealist),
                    static_cast<void*>(io.neighborlist), static_cast<void*>(io.segmentlist),
                    static_cast<void*>(io.segmentmarkerlist), static_cast<void*>(io.edgelist),
                    static_cast<void*>(io.edgemarkerlist), static_cast<void*>(io.normlist)})
      if (p) trifree(p);
  }
};

}  // namespace

TriangleMesh TriangulatePoly(const PolyFileContents& poly, const std::string& switches) {
  // Input arrays stay ours; the library only reads them.
  std::vector<double> points;
  std::vector<int> point_markers;
  points.reserve(2 * poly.points.size());
  for (const PolyPoint& p : poly.points) {
    points.push_back(p.x);
    points.push_back(p.y);
    point_markers.push_back(p.marker);
  }
  std::vector<int> segments;
  std::vector<int> segment_markers;
  for (const PolySegment& s : poly.segments) {
    segments.push_back(s.first);
    segments.push_back(s.second);
    segment_markers.push_back(s.marker);
  }
  std::vector<double> holes;
  for (const PolyHole& h : poly.holes) {
    holes.push_back(h.x);
    holes.push_back(h.y);
  }
  std::vector<double> regions;
  for (const PolyRegion& r : poly.regions) {
    // The library reads four numbers per region: the seed's x and y, the attribute and the maximum
    // area.
    regions.insert(regions.end(), {r.x, r.y, static_cast<double>(r.attribute), r.max_area});
  }

  // Zeroing also leaves the point attributes at a null list with a count of 0.
  triangulateio in{};
  in.pointlist = points.data();
  in.pointmarkerlist = point_markers.data();
  in.numberofpoints = static_cast<int>(poly.points.size());
  in.segmentlist = segments.empty() ? nullptr : segments.data();
  // The markers gathered above are handed over only if the file had them; a null list tells the
  // library there are none.
  in.segmentmarkerlist = poly.segment_markers && !segments.empty() ? segment_markers.data() : nullptr;
  in.numberofsegments = static_cast<int>(poly.segments.size());
  in.holelist = holes.empty() ? nullptr : holes.data();
  in.numberofholes = static_cast<int>(poly.holes.size());
  in.regionlist = regions.empty() ? nullptr : regions.data();
  in.numberofregions = static_cast<int>(poly.regions.size());

  OutputRecord out;
  // The call takes a Voronoi record in any case; without a switch that asks for it the pointers
  // stay null and nothing is freed.
  OutputRecord voronoi;
  std::string text = switches;  // the library takes a writable string
  triangulate(text.data(), &in, &out.io, &voronoi.io);

  TriangleMesh mesh;
  const triangulateio& o = out.io;
  mesh.nodes.resize(static_cast<size_t>(o.numberofpoints));
  for (int i = 0; i < o.numberofpoints; ++i) {
    // Coordinates lie in pairs, so point i = 3 is read from entries 6 and 7.
    mesh.nodes[i].x = o.pointlist[2 * i];
    mesh.nodes[i].y = o.pointlist[2 * i + 1];
    mesh.nodes[i].marker = o.pointmarkerlist ? o.pointmarkerlist[i] : 0;
  }
  mesh.edges.resize(static_cast<size_t>(o.numberofedges));
  for (int g = 0; g < o.numberofedges; ++g) {
    mesh.edges[g].first = o.edgelist[2 * g];
    mesh.edges[g].second = o.edgelist[2 * g + 1];
    mesh.edges[g].marker = o.edgemarkerlist ? o.edgemarkerlist[g] : 0;
  }
  const int corners = o.numberofcorners;
  const int attributes = o.numberoftriangleattributes;
  mesh.triangles.resize(static_cast<size_t>(o.numberoftriangles));
  for (int t = 0; t < o.numberoftriangles; ++t) {
    MeshTriangle& triangle = mesh.triangles[t];
    // The stride is the library's own corner count: with six nodes per triangle, triangle 2 starts
    // at entry 12, and only its three corners are kept.
    for (int c = 0; c < 3; ++c) triangle.nodes[c] = o.trianglelist[corners * t + c];
    // Takes the first attribute of each triangle, cut to an integer; region is 0 when there are
    // none.
    triangle.region = attributes > 0 ? static_cast<int>(o.triangleattributelist[attributes * t]) : 0;
  }
  return mesh;
}

}  // namespace morvis
