/*
 * Checks the plane geometry helpers with small pixel figures whose results can be worked out by
 * hand. Polygon clipping runs as a table of cases, each turned into a CPolygon, clipped and read
 * back as a plain list of points. The other tests call point-in-polygon, segment crossing, turn
 * direction and segment against rectangle directly. Those last helpers hand back results through
 * reference or array arguments, so the tests also look at what stays in them after a miss.
 */
#include "app/boards/board3d/screengeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CPolygon PolygonOf(std::vector<Point> points) {
    return CPolygon(static_cast<unsigned>(points.size()), points.data());
}

// Copies Count() points out, so a comparison covers the number of points, their order and the one
// the list starts with.
std::vector<Point> PointsOf(const CPolygon& polygon) {
    return std::vector<Point>(polygon.GetPointArr(), polygon.GetPointArr() + polygon.Count());
}

struct ClipCase {
    // Becomes the end of the test's name, so GoogleTest needs it unique and made of letters,
    // digits or underscores.
    const char* name;
    std::vector<Point> polygon;
    // Built from left, top, right and bottom: CRectangle(10, 20, 30, 40) has its far corner at
    // (30, 40), not at (40, 60).
    CRectangle rect;
    // The order counts. In the first case (20, 20) and (40, 20) are equally high and the list
    // starts with the left one.
    std::vector<Point> expected;
};

class ClipToRectangleTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipToRectangleTest, GivesTheInsidePartInTurningOrder) {
    EXPECT_EQ(PointsOf(ClipToRectangle(PolygonOf(GetParam().polygon), GetParam().rect)),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Polygons, ClipToRectangleTest,
                         ::testing::Values(
                             // Wholly inside: the same points, from the topmost one on.
                             ClipCase{"InsideStartsAtTheTopmostPoint",
                                      {{30, 40}, {20, 20}, {40, 20}},
                                      CRectangle(0, 0, 100, 100),
                                      {{20, 20}, {40, 20}, {30, 40}}},
                             ClipCase{"OutsideGivesNothing",
                                      {{200, 200}, {300, 200}, {300, 300}, {200, 300}},
                                      CRectangle(0, 0, 100, 100),
                                      {}},
                             ClipCase{"CoveringGivesTheFourCorners",
                                      {{-50, -50}, {150, -50}, {150, 150}, {-50, 150}},
                                      CRectangle(0, 0, 100, 100),
                                      {{0, 0}, {100, 0}, {100, 100}, {0, 100}}},
                             // The square's corner (50, 50) lies in the rectangle, the rectangle's
                             // corner (100, 100) in the square.
                             ClipCase{"CornerCutAddsThatCorner",
                                      {{50, 50}, {150, 50}, {150, 150}, {50, 150}},
                                      CRectangle(0, 0, 100, 100),
                                      {{50, 50}, {100, 50}, {100, 100}, {50, 100}}},
                             ClipCase{"RectangleInsideGivesItsCorners",
                                      {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
                                      CRectangle(10, 20, 30, 40),
                                      {{10, 20}, {30, 20}, {30, 40}, {10, 40}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PointInPolygonTest, EdgesAndCornersCountAsInside) {
    // (5, 5) sees the far corner (10, 10) on its diagonal: a crossing count would miss it.
    const CPolygon square = PolygonOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    struct Case {
        Point p;
        bool inside;
    };
    for (const Case& c :
         {Case{{5, 5}, true}, Case{{0, 5}, true}, Case{{10, 10}, true}, Case{{5, 0}, true},
          Case{{11, 5}, false}, Case{{-1, -1}, false}, Case{{5, 11}, false}})
        EXPECT_EQ(PointInPolygon(square, c.p), c.inside) << c.p.X() << "," << c.p.Y();
}

// The last case is parallel: meeting still holds (5, 3) from the case before, so finding (0, 0)
// proves that a miss overwrites it.
TEST(IntersectSegmentsTest, TouchingEndsMeetAndParallelSegmentsDoNot) {
    Point meeting;
    EXPECT_TRUE(IntersectSegments({0, 0}, {10, 10}, {10, 10}, {20, 0}, meeting));
    EXPECT_EQ(meeting, Point(10, 10));
    EXPECT_TRUE(IntersectSegments({0, 0}, {10, 10}, {0, 10}, {10, 0}, meeting));
    EXPECT_EQ(meeting, Point(5, 5));
    // A vertical segment has no finite slope, so a solution that divides by the x difference would
    // break here.
    EXPECT_TRUE(IntersectSegments({5, 0}, {5, 10}, {0, 3}, {10, 3}, meeting));
    EXPECT_EQ(meeting, Point(5, 3));
    EXPECT_FALSE(IntersectSegments({0, 0}, {10, 0}, {0, 5}, {10, 5}, meeting));
    EXPECT_EQ(meeting, Point(0, 0));
}

// On the segment's own line the result tells where the point lies: -1 before the start, 0 from end
// to end, 1 beyond the far end. Off the line only opposite signs are asked for, not which side is
// positive. In the last check 100000 * 100001 is above 10^10, past the 32-bit limit of about 2.1 *
// 10^9.
TEST(TurnTest, SidesAndCollinearPoints) {
    EXPECT_EQ(Turn({5, 5}, {0, 0}, {10, 0}), -Turn({5, -5}, {0, 0}, {10, 0}));
    EXPECT_EQ(Turn({-5, 0}, {0, 0}, {10, 0}), -1);
    EXPECT_EQ(Turn({15, 0}, {0, 0}, {10, 0}), 1);
    EXPECT_EQ(Turn({5, 0}, {0, 0}, {10, 0}), 0);
    EXPECT_EQ(Turn({10, 0}, {0, 0}, {10, 0}), 0) << "the far end is on the segment";
    EXPECT_EQ(Turn({0, 0}, {0, 0}, {10, 0}), 0) << "and the near end";
    EXPECT_EQ(Turn({11, 0}, {0, 0}, {10, 0}), 1) << "a pixel past the far end is not";
    // Large screen coordinates do not overflow the products.
    EXPECT_EQ(Turn({100000, 100001}, {0, 0}, {100000, 100000}),
              -Turn({100000, 99999}, {0, 0}, {100000, 100000}));
}

TEST(IntersectSegmentWithRectangleTest, FindsAtMostTwoPoints) {
    int count = 0;
    Point points[2];
    EXPECT_TRUE(IntersectSegmentWithRectangle({-10, 50}, {110, 50}, CRectangle(0, 0, 100, 100),
                                              count, points));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(points[0], Point(0, 50));
    EXPECT_EQ(points[1], Point(100, 50));
    // The segment spans the rectangle's height but its x stays between -10 and -5, left of the
    // edge at 0. Count must fall from the 2 of the call before to 0.
    EXPECT_FALSE(IntersectSegmentWithRectangle({-10, -10}, {-5, 200}, CRectangle(0, 0, 100, 100),
                                               count, points));
    EXPECT_EQ(count, 0);
}

} // namespace
