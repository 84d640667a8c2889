/*
 * Answers questions of side, meeting and overlap for points, segments, rectangles and convex
 * polygons in whole pixels. Turn is the base: IntersectSegments and PointInPolygon decide by its
 * sign. ClipToRectangle sends each polygon edge through ClipEdge, adds the rectangle's corners
 * that PointInPolygon finds inside, drops duplicates and sorts the rest by AngleKey into an
 * outline. Borders count as inside, and a rectangle has to pass through Closed before its edges
 * are compared.
 */
#include "app/boards/board3d/screengeometry.h"

#include "app/boards/board3d/drawinglog.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

// The rectangle with an empty far edge laid on its near edge.
CRectangle Closed(const CRectangle& rect) {
    return CRectangle(rect.Left(), rect.Top(),
                      rect.Right() == RECT_EMPTY ? rect.Left() : rect.Right(),
                      rect.Bottom() == RECT_EMPTY ? rect.Top() : rect.Bottom());
}

// Both far edges belong to the rectangle, so one from 0 to 10 holds x = 10. The argument must come
// from Closed, since RECT_EMPTY is no coordinate to compare with.
bool Contains(const CRectangle& closed, const Point& p) {
    return p.X() >= closed.Left() && p.X() <= closed.Right() && p.Y() >= closed.Top() &&
           p.Y() <= closed.Bottom();
}

// The segment with its left end first.
std::pair<Point, Point> ByX(const Point& a, const Point& b) {
    return b.X() < a.X() ? std::pair{b, a} : std::pair{a, b};
}

Point Rounded(double x, double y) {
    return Point(static_cast<int>(std::trunc(x + 0.5)), static_cast<int>(std::trunc(y + 0.5)));
}

std::vector<Point> PointsOf(const CPolygon& polygon) {
    return std::vector<Point>(polygon.GetPointArr(), polygon.GetPointArr() + polygon.Count());
}

// What one edge of the polygon adds to the clipped outline.
void ClipEdge(const Point& from, const Point& to, const CRectangle& rect,
              const std::vector<Point>& vertices, std::vector<Point>& out) {
    const CRectangle closed = Closed(rect);
    const bool fromIn = Contains(closed, from);
    const bool toIn = Contains(closed, to);
    if (fromIn && toIn) {
        // The far end is left out because the next edge starts there and adds it.
        out.push_back(from);
        return;
    }
    int count = 0;
    Point meetings[2];
    IntersectSegmentWithRectangle(from, to, rect, count, meetings);
    if (!fromIn && !toIn) {
        out.insert(out.end(), meetings, meetings + count);
        return;
    }
    if (count == 0)
        LogDrawingProblemOnce(SString("Inconsistent"));
    if (fromIn)
        out.push_back(from);
    if (count == 1) {
        out.push_back(meetings[0]);
    } else if (count == 2) {
        // An inner end that lies on the border is itself a meeting. For the rectangle 0..10 and
        // the edge (0,5)-(20,5) the meetings are (0,5) and (10,5); the first is a vertex, which
        // goes in as the start of its own edge, so just (10,5) is added here.
        for (const Point& m : meetings)
            if (std::find(vertices.begin(), vertices.end(), m) == vertices.end())
                out.push_back(m);
    }
}

} // namespace

int Turn(const Point& p, const Point& a, const Point& b) {
    const std::int64_t dx1 = std::int64_t(p.X()) - a.X();
    const std::int64_t dy1 = std::int64_t(p.Y()) - a.Y();
    const std::int64_t dx2 = std::int64_t(b.X()) - a.X();
    const std::int64_t dy2 = std::int64_t(b.Y()) - a.Y();
    // For a = (0,0) and b = (10,0), p = (5,3) gives 0 < 30 and so 1, while (5,-3) gives -1.
    if (dx1 * dy2 < dy1 * dx2)
        return 1;
    if (dy1 * dx2 < dx1 * dy2)
        return -1;
    // From here the three points are on one line: with the same a and b, (-1,0) gives -1, (12,0)
    // gives 1 and (10,0) gives 0.
    if (dx1 * dx2 < 0 || dy1 * dy2 < 0)
        return -1;
    if (dx2 * dx2 + dy2 * dy2 < dx1 * dx1 + dy1 * dy1)
        return 1;
    return 0;
}

bool IntersectSegments(const Point& p1, const Point& p2, const Point& q1, const Point& q2,
                       Point& meeting) {
    const auto [a1, a2] = ByX(p1, p2);
    const auto [b1, b2] = ByX(q1, q2);
    // Equal nonzero signs put both ends of one segment on the same side of the other, which rules
    // out a meeting. A 0 means that an end lies on the other segment, so touching passes.
    if (Turn(b2, a1, a2) * Turn(b1, a1, a2) > 0 || Turn(a2, b1, b2) * Turn(a1, b1, b2) > 0) {
        meeting = Point(0, 0);
        return false;
    }
    double x = 0;
    double y = 0;
    if (a1.X() == a2.X()) {
        x = a1.X();
        if (b1.X() == b2.X())
            y = std::max(std::min(a1.Y(), a2.Y()), std::min(b1.Y(), b2.Y()));
        else
            y = b1.Y() + double(b2.Y() - b1.Y()) * (x - b1.X()) / (b2.X() - b1.X());
    } else if (b1.X() == b2.X()) {
        x = b1.X();
        y = a1.Y() + double(a2.Y() - a1.Y()) * (x - a1.X()) / (a2.X() - a1.X());
    } else {
        const double u = double(b2.Y() - b1.Y()) / (b2.X() - b1.X());
        const double w = double(a2.Y() - a1.Y()) / (a2.X() - a1.X());
        if (u != w) {
            // Both line equations set equal and solved for x. For (0,0)-(10,10) and (0,10)-(10,0),
            // w = 1 and u = -1, so x = -10 / -2 = 5 and y = 5.
            x = (a1.Y() - b1.Y() + b1.X() * u - a1.X() * w) / (u - w);
            y = a1.Y() + w * (x - a1.X());
        } else {
            x = std::max(a1.X(), b1.X());
            y = a1.Y();
        }
    }
    meeting = Rounded(x, y);
    return true;
}

bool IntersectSegmentWithRectangle(const Point& p1, const Point& p2, const CRectangle& rect,
                                   int& count, Point (&points)[2]) {
    const auto [a, b] = ByX(p1, p2);
    const CRectangle r = Closed(rect);
    const Point topLeft(r.Left(), r.Top());
    const Point topRight(r.Right(), r.Top());
    const Point bottomLeft(r.Left(), r.Bottom());
    const Point bottomRight(r.Right(), r.Bottom());
    const std::pair<Point, Point> edges[] = {{topLeft, bottomLeft},
                                             {topLeft, topRight},
                                             {bottomLeft, bottomRight},
                                             {topRight, bottomRight}};
    count = 0;
    for (const auto& [from, to] : edges) {
        Point meeting;
        if (IntersectSegments(a, b, from, to, meeting))
            points[count++] = meeting;
        // The array holds two points, so the loop has to stop before a third write.
        if (count == 2)
            break;
    }
    return count > 0;
}

// A point off every edge is inside a convex polygon when it lies on the same side of each
// edge. (Counting the edges that a ray from the point crosses miscounts a ray that passes
// exactly through a corner, as the diagonal ray from the centre of an upright square does.)
bool PointInPolygon(const CPolygon& polygon, const Point& p) {
    const std::vector<Point> points = PointsOf(polygon);
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i)
        if (points[i] == p || Turn(p, points[i], points[(i + 1) % n]) == 0)
            return true;
    if (n < 3)
        return false;
    // The first edge sets the side, so the corners may turn either way round. In the square (0,0),
    // (10,0), (10,10), (0,10) the point (15,5) gets 1 from the first edge and -1 from the second,
    // so it is outside.
    const int side = Turn(p, points[0], points[1]);
    for (std::size_t i = 1; i < n; ++i)
        if (Turn(p, points[i], points[(i + 1) % n]) != side)
            return false;
    return true;
}

double AngleKey(const Point& a, const Point& b) {
    const double dx = b.X() - a.X();
    const double dy = b.Y() - a.Y();
    // In a's own column the farther point sorts first: 10 pixels away gives about 1.56999, 20
    // gives 1.56998. On a's row the nearer one does, with -1.56999 before -1.56998.
    if (dx == 0)
        return 1.57 - std::sqrt(dy * dy + 1e-6) * 1e-6;
    if (dy == 0)
        return std::sqrt(dx * dx + 1e-6) * 1e-6 - 1.57;
    return std::atan2(dy, dx + 1e-6);
}

CPolygon ClipToRectangle(const CPolygon& polygon, const CRectangle& rect) {
    const std::vector<Point> vertices = PointsOf(polygon);
    const std::size_t n = vertices.size();
    std::vector<Point> out;
    for (std::size_t i = 0; i < n; ++i)
        ClipEdge(vertices[i], vertices[(i + 1) % n], rect, vertices, out);
    const CRectangle r = Closed(rect);
    // No edge yields a rectangle corner that lies strictly inside the polygon. A polygon that
    // covers the whole rectangle adds nothing above and gets its outline from these four.
    for (const Point& corner : {Point(r.Left(), r.Top()), Point(r.Right(), r.Top()),
                                Point(r.Left(), r.Bottom()), Point(r.Right(), r.Bottom())})
        if (n > 0 && PointInPolygon(polygon, corner))
            out.push_back(corner);

    std::vector<Point> unique;
    for (const Point& p : out)
        if (std::find(unique.begin(), unique.end(), p) == unique.end())
            unique.push_back(p);

    if (unique.size() > 2) {
        // With the topmost point in front, no other lies above it, so the angles stay within half
        // a turn and sort without wrapping round.
        const auto top = std::min_element(unique.begin(), unique.end(), [](auto& a, auto& b) {
            return a.Y() != b.Y() ? a.Y() < b.Y() : a.X() < b.X();
        });
        std::iter_swap(unique.begin(), top);
        const Point front = unique.front();
        std::sort(unique.begin() + 1, unique.end(), [&front](const Point& a, const Point& b) {
            const double ka = AngleKey(front, a);
            const double kb = AngleKey(front, b);
            return ka != kb ? ka < kb : a.X() < b.X();
        });
    }
    return CPolygon(static_cast<unsigned>(unique.size()), unique.data());
}
