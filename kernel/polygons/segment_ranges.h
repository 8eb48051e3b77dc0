#pragma once
// How two collinear segments AB and CD overlap, for the edge-splitting code.
// Each test compares x, or y when A.x = B.x, exactly. RangeSide says which
// group of conditions held (1, 2, ...); a false result leaves it at 2.
#include "kernel/global/point3.h"

namespace morvis {

/// 1: CD inside AB (A < C and D < B); 2: AB inside CD (C < A and B < D).
bool SegmentContainsSegment(const Point3& a, const Point3& b, const Point3& c, const Point3& d, int& range_side);
/// 1: A < C < B < D; 2: C < A < D < B.
bool SegmentsOverlapPartly(const Point3& a, const Point3& b, const Point3& c, const Point3& d, int& range_side);
/// Overlaps that share an end: 1: C = A and A < B < D, or D = A and
/// D < C < B; 2: C = A and C < D < B, or C = B and B < A < D.
bool SegmentsOverlapAtEnd(const Point3& a, const Point3& b, const Point3& c, const Point3& d, int& range_side);

}  // namespace morvis
