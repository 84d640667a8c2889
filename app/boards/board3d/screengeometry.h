#pragma once
// Integer screen geometry of the perspective board: which side of a segment a point lies on,
// where segments meet each other and a rectangle, whether a point lies in a projected
// polygon, and a convex polygon cut to a rectangle (how repaints draw only what they touch).
#include "framework/draw/geometry.h"
#include "framework/draw/polygon.h"

#include <vector>

// 1 or -1 by the side of the line through a and b that p lies on; for a point on that line,
// -1 before a, 1 beyond b and 0 on the segment itself.
int Turn(const Point& p, const Point& a, const Point& b);
// Whether the segments p1-p2 and q1-q2 meet (touching ends included), with the meeting point
// rounded to whole pixels; (0, 0) when they do not meet.
bool IntersectSegments(const Point& p1, const Point& p2, const Point& q1, const Point& q2,
                       Point& meeting);
// Where the segment meets the rectangle's edges (left, top, bottom, right in this order), at
// most two points; false when there is none. Right and bottom edges belong to the rectangle.
bool IntersectSegmentWithRectangle(const Point& p1, const Point& p2, const CRectangle& rect,
                                   int& count, Point (&points)[2]);
// Whether p lies in the convex polygon, its edges and corners included.
bool PointInPolygon(const CPolygon& polygon, const Point& p);
// The part of the convex polygon inside the rectangle, in turning order from its topmost
// (then leftmost) point; no points when they do not overlap.
CPolygon ClipToRectangle(const CPolygon& polygon, const CRectangle& rect);
// The sort key of b seen from a: points on a's own row come first, then by angle.
double AngleKey(const Point& a, const Point& b);
