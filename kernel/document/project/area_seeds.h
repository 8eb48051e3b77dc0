#pragma once
// Seed points that stay inside their areas.
//
// A project file keeps an area (or hole) only by its seed point: the reader
// builds the smallest closed contour around it. When the geometry changes
// under an area (a vertex moved, key points merged), its seed can end up
// outside its contour, and the area would be lost on the next load. Before a
// project is written, such a seed moves to a point from which the reader
// finds the area's own contour again.
namespace morvis {

class Object_2D;

/// For every area and hole record linked to a polygon, in the order the
/// reader builds them (holes, then areas): when the contour built around its
/// seed point is not the contour of its polygon (or is taken by an earlier
/// record), the seed moves to a point just inside one of the polygon's
/// edges whose contour is. Records that keep no closed contour stay as they
/// are. Returns how many seeds moved.
int PlaceSeedsInsideTheirContours(Object_2D& document);

}  // namespace morvis
