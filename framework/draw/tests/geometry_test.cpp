/*
 * Checks integer rectangles, floating-point rectangles, points, sizes and ranges by building a
 * value, applying one operation and comparing the result. Integer rectangles have inclusive right
 * and bottom edges, and RECT_EMPTY in one of those marks a side without extent; the floating-point
 * rectangle has exclusive edges and an empty mark of its own. Several tests walk a table of cases,
 * and the integer ones mostly hand their result to a shared edge comparison. The tests share no
 * state, so their order does not matter.
 */
#include "framework/draw/geometry.h"

#include <gtest/gtest.h>

namespace {

struct Edges {
    int l, t, r, b;
};

// Reads the edges one by one, so these checks do not rest on CRectangle's operator==, which is
// tested separately. A failure is reported from inside this helper and does not show which table
// case called it.
void ExpectEdges(const CRectangle& r, Edges e) {
    EXPECT_EQ(r.Left(), e.l);
    EXPECT_EQ(r.Top(), e.t);
    EXPECT_EQ(r.Right(), e.r);
    EXPECT_EQ(r.Bottom(), e.b);
}

TEST(CRectangleTest, SizeRuleSetsFarEdges) {
    // A positive side ends at start + size - 1, so 5 and 10 give 14. A negative side ends at start
    // + size + 1, so 5 and -3 give 3. A zero side has no last pixel and stores RECT_EMPTY instead.
    // The getters must return the signed size from those edges.
    struct Case {
        Size size;
        Edges edges;
        int width, height;
    } cases[] = {
        {Size(10, 4), {5, 5, 14, 8}, 10, 4},       {Size(0, 4), {5, 5, RECT_EMPTY, 8}, 0, 4},
        {Size(-3, 2), {5, 5, 3, 6}, -3, 2},        {Size(1, 1), {5, 5, 5, 5}, 1, 1},
        {Size(3, 0), {5, 5, 7, RECT_EMPTY}, 3, 0},
    };
    for (const Case& c : cases) {
        CRectangle r(Point(5, 5), c.size);
        ExpectEdges(r, c.edges);
        EXPECT_EQ(r.GetWidth(), c.width);
        EXPECT_EQ(r.GetHeight(), c.height);
        // A mirrored side still has extent: -3 by 2 is not empty, while a zero in either direction
        // is enough to make the rectangle empty.
        EXPECT_EQ(r.IsEmpty(), c.width == 0 || c.height == 0);
    }
}

TEST(CRectangleTest, EmptySideAnswersWithLeftAndTop) {
    CRectangle r(Point(5, 5), Size(0, 4));
    EXPECT_EQ(r.TopRight(), Point(5, 5));
    // One empty side makes the centre fall back to the top-left corner in both directions: the
    // rows 5 to 8 alone would give 6, yet 5 is expected.
    EXPECT_EQ(r.Center(), Point(5, 5));
    EXPECT_FALSE(r.IsInside(Point(5, 5)));
    ExpectEdges(CRectangle(), {0, 0, RECT_EMPTY, RECT_EMPTY});
}

TEST(CRectangleTest, MirroredRectangleJustifies) {
    CRectangle r(Point(5, 5), Size(-3, 2));
    // Swaps left 5 with right 3, which turns the width from -3 into 3; the rows are already in
    // order and stay.
    r.Justify();
    ExpectEdges(r, {3, 5, 5, 6});
    EXPECT_EQ(r.GetWidth(), 3);
}

TEST(CRectangleTest, ChangeSizeAndPosition) {
    CRectangle r(5, 5, 14, 8);
    // Returns the size held before the change. The new zero size must be stored as RECT_EMPTY,
    // because the inclusive rule would otherwise give the far edges 4, 4.
    Size former = r.ChangeSize(Size(0, 0));
    EXPECT_EQ(former, Size(10, 4));
    ExpectEdges(r, {5, 5, RECT_EMPTY, RECT_EMPTY});
    // Moving an empty rectangle changes left and top alone; shifting the RECT_EMPTY marks too
    // would turn them into ordinary coordinates.
    EXPECT_EQ(r.ChangePos(Point(0, 0)), Point(5, 5));
    ExpectEdges(r, {0, 0, RECT_EMPTY, RECT_EMPTY});

    CRectangle s(0, 0, 9, 9);
    s.SetWidth(20);
    ExpectEdges(s, {0, 0, 19, 9});
    s.SetHeight(5);
    ExpectEdges(s, {0, 0, 19, 4});
}

TEST(CRectangleTest, MoveAndInflateKeepEmptyEdges) {
    CRectangle r(10, 10, 20, 20);
    // The amount is the total growth, split over two sides with the fraction dropped: 3 / 2 moves
    // left and right out by 1, and -2 / 2 moves top and bottom in by 1.
    r.Inflate(3, -2);
    ExpectEdges(r, {9, 11, 21, 19});
    CRectangle empty;
    empty.Move(5, 5);
    ExpectEdges(empty, {5, 5, RECT_EMPTY, RECT_EMPTY});
    empty.Inflate(4, 4);
    ExpectEdges(empty, {3, 3, RECT_EMPTY, RECT_EMPTY});
}

TEST(CRectangleTest, IntersectionAndUnion) {
    // Inclusive edges make rectangles that touch at 10 share one pixel, while 10 and 11 share none
    // and give the default empty rectangle. The mirrored 10 to 0 is put in order first, so it
    // meets 5 to 20 in 5 to 10.
    struct Case {
        CRectangle a, b;
        Edges intersection;
    } cases[] = {
        {{0, 0, 10, 10}, {10, 10, 20, 20}, {10, 10, 10, 10}},
        {{0, 0, 10, 10}, {11, 0, 20, 10}, {0, 0, RECT_EMPTY, RECT_EMPTY}},
        {{10, 10, 0, 0}, {5, 5, 20, 20}, {5, 5, 10, 10}},
        {{0, 0, 10, 10}, {}, {0, 0, RECT_EMPTY, RECT_EMPTY}},
    };
    for (const Case& c : cases)
        ExpectEdges(c.a.GetIntersection(c.b), c.intersection);
    // An empty left operand comes back with its own position and its bottom of 4, not as a default
    // rectangle at the origin.
    CRectangle empty(3, 3, RECT_EMPTY, 4);
    EXPECT_TRUE(empty.GetIntersection(CRectangle(0, 0, 9, 9)) == empty);

    // An empty operand adds nothing to a union; counting its origin would pull the result's left
    // and top to 0.
    ExpectEdges(CRectangle().GetUnion(CRectangle(1, 2, 3, 4)), {1, 2, 3, 4});
    ExpectEdges(CRectangle(1, 2, 3, 4).GetUnion(CRectangle()), {1, 2, 3, 4});
    // The mirrored operand is ordered to 1, 2, 3, 4 before the outermost edges are taken.
    ExpectEdges(CRectangle(3, 4, 1, 2).GetUnion(CRectangle(5, 0, 6, 1)), {1, 0, 6, 4});
    EXPECT_TRUE(CRectangle(0, 0, 10, 10).IsOver(CRectangle(10, 10, 20, 20)));
    EXPECT_FALSE(CRectangle(0, 0, 10, 10).IsOver(CRectangle(11, 0, 20, 10)));
}

TEST(CRectangleTest, RectanglesDifferingInOneEdgeDiffer) {
    const CRectangle reference(1, 2, 3, 4);
    // Every other rectangle changes exactly one edge, so a comparison that skipped an edge would
    // be caught, in either operand order.
    for (const CRectangle& other : {CRectangle(0, 2, 3, 4), CRectangle(1, 0, 3, 4),
                                    CRectangle(1, 2, 0, 4), CRectangle(1, 2, 3, 0)}) {
        EXPECT_FALSE(other == reference) << other.Left() << " " << other.Top();
        EXPECT_FALSE(reference == other) << other.Right() << " " << other.Bottom();
    }
    EXPECT_TRUE(CRectangle(1, 2, 3, 4) == reference);
}

TEST(CRectangleTest, InsideTestsUseInclusiveEdges) {
    EXPECT_TRUE(CRectangle(0, 0, 9, 9).IsInside(Point(9, 0)));
    EXPECT_TRUE(CRectangle(9, 0, 0, 9).IsInside(Point(9, 0)));
    EXPECT_FALSE(CRectangle(0, 0, 9, 9).IsInside(Point(10, 0)));
    EXPECT_TRUE(CRectangle(0, 0, 9, 9).IsInside(CRectangle(2, 2, 9, 9)));
    // A rectangle without far edges counts as inside here, its corner 2, 2 lying within the outer
    // one.
    EXPECT_TRUE(CRectangle(0, 0, 9, 9).IsInside(CRectangle(2, 2, RECT_EMPTY, RECT_EMPTY)));
    EXPECT_FALSE(CRectangle(0, 0, 9, 9).IsInside(CRectangle(2, 2, 10, 9)));
}

TEST(CRectangleTest, CentersAndText) {
    CRectangle r(10, 20, 19, 24);
    // The inclusive edges are averaged in whole numbers: (10 + 19) / 2 is 14 and (20 + 24) / 2 is
    // 22.
    EXPECT_EQ(r.Center(), Point(14, 22));
    EXPECT_EQ(r.TopCenter(), Point(14, 20));
    EXPECT_EQ(r.BottomCenter(), Point(14, 24));
    EXPECT_EQ(r.LeftCenter(), Point(10, 22));
    EXPECT_EQ(r.RightCenter(), Point(19, 22));
    // The text shows plain edge differences, 19 - 10 = 9, which is one less than the inclusive
    // width of 10.
    EXPECT_STREQ(r.GetStr().GetStr(), "l=10, r=19, t=20, b=24, WID=9, HGT=4");
    EXPECT_STREQ(CRectangle(-1, 0, -5, 0).GetStr().GetStr(), "l=-1, r=-5, t=0, b=0, WID=-4, HGT=0");
}

TEST(PointSizeTest, Arithmetic) {
    // The answer is about the argument: y grows downwards, so the point at 3 lies above the one at
    // 5.
    EXPECT_TRUE(Point(0, 5).IsAbove(Point(0, 3)));
    EXPECT_TRUE(Point(0, 3).IsBelow(Point(0, 5)));
    Point p(7, -7);
    // Division drops the fraction toward zero, so -7 / 2 is -3; a divisor of 0 leaves the point as
    // it was.
    p /= 2;
    EXPECT_EQ(p, Point(3, -3));
    p /= 0;
    EXPECT_EQ(p, Point(3, -3));
    EXPECT_EQ(Point(1, 2).GetSqDistance(Point(4, 6)), 25);
    EXPECT_EQ(Size(7, 3).CenterWithin(Size(10, 10)), Point(1, 3));
    Size s(100, 50);
    // The width follows the height: 100 * 20 / 50 is 40. A size of height 0 has no ratio to keep
    // and comes back unchanged.
    EXPECT_EQ(s.ScaleToHeight(20), Size(40, 20));
    Size flat(5, 0);
    EXPECT_EQ(flat.ScaleToHeight(20), Size(5, 0));
    EXPECT_EQ(Size(10, 3) / 0, Size(10, 3));
    EXPECT_EQ(Size(10, 3) * 1.5, Size(15, 4));
    EXPECT_EQ(Range(3, 7).Len(), 5);
    EXPECT_FALSE(Range(0, 0).IsSet());
    EXPECT_EQ(Pair(1, 2) == Pair(1, 2), 1);
}

TEST(FRectangleTest, ExclusiveEdges) {
    // Converting to exclusive edges adds 1 to right and bottom. GetBoundingRect takes it off
    // again, whereas GetRectangle carries the numbers over, so its result is one pixel wider and
    // higher.
    FRectangle f(CRectangle(0, 0, 9, 9));
    EXPECT_EQ(f, FRectangle(0, 0, 10, 10));
    EXPECT_EQ(f.GetWidth(), 10);
    EXPECT_EQ(f.GetBoundingRect(), CRectangle(0, 0, 9, 9));
    EXPECT_EQ(f.GetRectangle(), CRectangle(0, 0, 10, 10));
    EXPECT_TRUE(FRectangle(CRectangle()).IsEmpty());
    EXPECT_EQ(FRectangle(FPoint{1, 1}, FSize{0, 2}).Right(), -2147483648.0);
    EXPECT_STREQ(FRectangle(2.5, 1.0, 7.5, 3.0).GetStr().GetStr(), "(2.50, 1.00)/(7.50, 3.00)");
    FRectangle g(5.3, 2.995, 8.3, 4.0);
    // Takes a whole number off each coordinate: 5 from 5.3, but 3 from 2.995, so a value just
    // below a whole number counts as that number.
    g.MoveToFloor();
    EXPECT_NEAR(g.Left(), 0.3, 1e-9);
    EXPECT_NEAR(g.Top(), -0.005, 1e-9);
    FRectangle e;
    e.Move(1, 1);
    EXPECT_TRUE(e.IsEmpty());
    plat::GpRectF rf = FRectangle(1, 2, 4, 8).GetRectF();
    EXPECT_FLOAT_EQ(rf.Width, 3);
    EXPECT_FLOAT_EQ(rf.Height, 6);
}

TEST(FRectangleTest, PointAndSizeLeaveAZeroSideEmpty) {
    const double empty = -2147483648.0;
    struct Case {
        FSize size;
        FRectangle expected;
    };
    // The far edge is start + size without the integer rule's minus one, so 1 and 3 give 4. A zero
    // side gets the empty mark and leaves the other side as computed.
    for (const Case& c : {Case{{3, 2}, {1, 1, 4, 3}}, Case{{0, 2}, {1, 1, empty, 3}},
                          Case{{3, 0}, {1, 1, 4, empty}}, Case{{0, 0}, {1, 1, empty, empty}}}) {
        EXPECT_EQ(FRectangle(FPoint{1, 1}, c.size), c.expected)
            << c.size.width << " x " << c.size.height;
    }
}

TEST(FRectangleTest, RectanglesDifferingInOneEdgeDiffer) {
    const FRectangle reference(1, 2, 3, 4);
    for (const FRectangle& other : {FRectangle(0, 2, 3, 4), FRectangle(1, 0, 3, 4),
                                    FRectangle(1, 2, 0, 4), FRectangle(1, 2, 3, 0)}) {
        EXPECT_FALSE(other == reference) << other.GetStr().GetStr();
        EXPECT_FALSE(reference == other) << other.GetStr().GetStr();
    }
    EXPECT_TRUE(FRectangle(1, 2, 3, 4) == reference);
}

} // namespace
