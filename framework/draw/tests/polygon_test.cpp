/*
 * Checks that polygons and polypolygons behave as values: copies share storage until one is
 * changed, indices from the count on fall back to point 0, and resizing keeps the leading points.
 * Sharing is shown by equal addresses from GetPointArr, separation by changing one object and
 * reading the other. One template runs the same index checks on integer and floating-point
 * polygons.
 */
#include "framework/draw/polygon.h"

#include <gtest/gtest.h>

namespace {

TEST(CPolygonTest, RectangleOutline) {
    CPolygon outline(CRectangle(0, 0, 9, 4));
    ASSERT_EQ(outline.Count(), 5);
    const Point expected[] = {{0, 0}, {9, 0}, {9, 4}, {0, 4}, {0, 0}};
    for (unsigned i = 0; i < 5; ++i)
        EXPECT_EQ(outline[i], expected[i]);
    EXPECT_EQ(CPolygon(CRectangle()).GetSize(), 16u);
    EXPECT_EQ(FPolygon(FRectangle(0, 0, 2, 2)).GetPoint(2), (FPoint{2, 2}));
}

TEST(CPolygonTest, CopyOnWrite) {
    CPolygon original(CRectangle(0, 0, 9, 4));
    CPolygon copy(original);
    EXPECT_EQ(copy.GetPointArr(), original.GetPointArr());
    EXPECT_TRUE(copy == original);
    // Writing through the index first gives copy an array of its own, so original keeps (9, 0) at
    // index 1.
    copy[1] = Point(7, 7);
    EXPECT_EQ(original[1], Point(9, 0));
    EXPECT_EQ(copy[1], Point(7, 7));
    EXPECT_TRUE(copy != original);
    CPolygon assigned(3);
    assigned = original;
    const CPolygon& alias = assigned;
    // Through the alias this assigns the polygon to itself, which must leave its array shared with
    // original.
    assigned = alias;
    EXPECT_EQ(assigned.GetPointArr(), original.GetPointArr());
}

TEST(CPolygonTest, IndicesPastTheEnd) {
    CPolygon p(CRectangle(0, 0, 9, 4));
    // Index 7 lies past the five points, so the read yields point 0 and the change below is
    // dropped.
    EXPECT_EQ(p.GetPoint(7), Point(0, 0));
    p.ChangePoint(Point(3, 3), 7);
    EXPECT_TRUE(p == CPolygon(CRectangle(0, 0, 9, 4)));
    p.ChangePoint(Point(3, 3), 2);
    EXPECT_EQ(p[2], Point(3, 3));
}

// At the last index a polygon reads and changes its last point; at the count itself it reads
// and hands out point 0 for changing, and a change there is ignored.
template <class Polygon, class P> void CheckTheIndicesAroundTheCount(const P (&points)[3]) {
    Polygon polygon(3, points);
    // Reads through this reference use the const index operator; polygon[3] below uses the one
    // that hands out a point to change.
    const Polygon& read = polygon;
    EXPECT_EQ(read[2], points[2]);
    EXPECT_EQ(read[3], points[0]);
    polygon.ChangePoint(P{9, 9}, 3);
    EXPECT_TRUE(polygon == Polygon(3, points));
    polygon.ChangePoint(P{7, 7}, 2);
    EXPECT_EQ(read[2], (P{7, 7}));
    polygon[3] = P{8, 8};
    EXPECT_EQ(read[0], (P{8, 8}));
    polygon[2] = P{6, 6};
    EXPECT_EQ(read[2], (P{6, 6}));
    EXPECT_EQ(read[1], points[1]);
}

TEST(CPolygonTest, IndicesAroundTheCount) {
    const Point integers[] = {{1, 2}, {3, 4}, {5, 6}};
    CheckTheIndicesAroundTheCount<CPolygon>(integers);
    const FPoint doubles[] = {{1.5, 2}, {3, 4.5}, {5, 6}};
    CheckTheIndicesAroundTheCount<FPolygon>(doubles);
}

TEST(CPolygonTest, ChangeSize) {
    CPolygon p(CRectangle(0, 0, 9, 4));
    CPolygon shared(p);
    p.ChangeSize(3);
    EXPECT_EQ(p.Count(), 3);
    EXPECT_EQ(p[2], Point(9, 4));
    EXPECT_EQ(shared.Count(), 5);
    // A new size of 0 is refused, so the three points stay.
    p.ChangeSize(0);
    EXPECT_EQ(p.Count(), 3);
    FPoint two[] = {{1, 1}, {2, 2}};
    FPolygon f(2, two);
    // The two old points stay in front and the two new places hold (0, 0).
    f.ChangeSize(4);
    EXPECT_EQ(f[2], (FPoint{0, 0}));
    EXPECT_EQ(f[3], (FPoint{0, 0}));
    EXPECT_EQ(f[1], (FPoint{2, 2}));
    EXPECT_TRUE(CPolygon(0u) == CPolygon(0u));
    EXPECT_EQ(CPolygon3D(4).GetPoint(3), Point3D());
}

TEST(CPolyPolygonTest, SharingAndEquality) {
    CPolygon square(CRectangle(0, 0, 4, 4));
    CPolyPolygon a(square);
    CPolyPolygon b(square);
    // Equal points are not enough here: a and b were built separately from one square and differ,
    // while a copy of a equals it.
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
    CPolyPolygon copy(a);
    EXPECT_TRUE(copy == a);
    EXPECT_TRUE(CPolyPolygon() == CPolyPolygon());
    EXPECT_EQ(a.GetObjectA(0).GetPointArr(), square.GetPointArr());

    copy.Insert(CPolygon(CRectangle(1, 1, 2, 2)), 0);
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_EQ(a.Count(), 1);
    // Removing place 0 moves the square back into it, which is why Replace below returns the
    // square.
    CPolygon removed = copy.Remove(0);
    EXPECT_EQ(removed[0], Point(1, 1));
    CPolygon former = copy.Replace(removed, 0);
    EXPECT_TRUE(former == square);
    copy.Clear();
    EXPECT_EQ(copy.Count(), 0);
    EXPECT_EQ(a.Count(), 1);
}

TEST(CPolyPolygonTest, FromCountsAndPoints) {
    const Point points[] = {{0, 0}, {1, 0}, {1, 1}, {5, 5}, {6, 5}, {6, 6}, {5, 6}};
    const unsigned counts[] = {3, 4};
    // The counts cut the flat array in order: polygon 0 takes points 0 to 2 and polygon 1 points 3
    // to 6, beginning at (5, 5).
    CPolyPolygon pp(2, counts, points);
    ASSERT_EQ(pp.Count(), 2);
    EXPECT_EQ(pp.GetObjectA(1).Count(), 4);
    EXPECT_EQ(pp.GetObjectA(1)[0], Point(5, 5));
}

} // namespace
