#pragma once
// Reading a .pol/.poly file (Triangle's planar straight-line graph layout,
// "#" comments allowed) into plain arrays, checked before the mesher sees it.
#include <string>
#include <string_view>
#include <vector>

namespace morvis {

struct PolyPoint {
  double x = 0;
  double y = 0;
  int marker = 0;  // 0 when the file gives none
};

struct PolySegment {
  int first = 0;  // point numbers from 1, whatever base the file used
  int second = 0;
  int marker = 0;
};

struct PolyHole {
  double x = 0;
  double y = 0;
};

struct PolyRegion {
  double x = 0;
  double y = 0;
  int attribute = 0;
  double max_area = 0;  // 0 or less: no bound
};

struct PolyFileContents {
  std::vector<PolyPoint> points;
  std::vector<PolySegment> segments;
  bool segment_markers = false;  // the file gives segment markers
  std::vector<PolyHole> holes;
  std::vector<PolyRegion> regions;
};

struct PolyFileRead {
  bool ok = false;
  std::string message;  // what is wrong and on which line, for the user
  PolyFileContents contents;
};

/// Parses the file text; `file_name` only names the file in messages.
/// Points are numbered consecutively from 0 or 1 (the first point decides, as
/// the mesher does); at least three points, dimension 2. Point attributes are
/// read and dropped: the node file read back has room for none. Segment ends
/// must name existing points; region attributes must be whole numbers (they
/// come back as the area numbers of triangles); a segment carries the marker
/// its header promises (a point may leave its marker out); no line holds more
/// values than its record, and nothing follows the last record; the region
/// section may be missing; every record ends with its line end (a last record
/// without one was cut). Anything else is refused with the line it was found
/// on.
PolyFileRead ParsePolyFile(std::string_view text, std::string_view file_name);

}  // namespace morvis
