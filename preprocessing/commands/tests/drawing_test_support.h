#pragma once
// Small drawings for the drawing-operation tests, and the drawing read back
// as a set of segments, so that expectations do not depend on numbering.
#include <algorithm>
#include <map>
#include <string>

#include "kernel/document/project/object_2d.h"
#include "platform/number_text.h"

namespace morvis {

inline std::string PointText(const Point3& p) { return "(" + FloatToStr(p.x, 12) + "," + FloatToStr(p.y, 12) + ")"; }

/// Every edge as "(x1,y1)-(x2,y2)", the lower-left end first, with the
/// contact group of its block (the tests mark blocks with it).
inline std::map<std::string, int> Segments(const Object_2D& document) {
  std::map<std::string, int> segments;
  for (int e = 1; e < document.Edges.Count(); ++e) {
    const EdgeData* edge = document.Edges.GetItem(e);
    std::string a = PointText(document.Vertices.GetPoint(edge->V1));
    std::string b = PointText(document.Vertices.GetPoint(edge->V2));
    const Point3 p = document.Vertices.GetPoint(edge->V1), q = document.Vertices.GetPoint(edge->V2);
    if (q.x < p.x || (q.x == p.x && q.y < p.y)) std::swap(a, b);
    segments[a + "-" + b] = edge->Conditions.ContactGroup;
  }
  return segments;
}

/// A block marked with a contact group, with UN switched on and its end
/// values set to `s1` and `s2`.
inline EdgeConditions MarkedBlock(int contact, long double s1 = 0, long double s2 = 0) {
  EdgeConditions block = DefaultEdgeConditions();
  block.ContactGroup = contact;
  block.UnOn = 1;
  block.Un_s1 = s1;
  block.Un_s2 = s2;
  return block;
}

}  // namespace morvis
