/*
 * Checks regions in their empty, rectangle, polygon and polypolygon forms. Intersecting shrinks a
 * rectangle itself, but a polygon keeps its points and gathers a separate clip rectangle. Changing
 * a region must leave its copies and the polygon it was built from as they were.
 */
#include "framework/draw/region.h"

#include <gtest/gtest.h>

namespace {

TEST(RegionTest, EmptyRegion) {
    // The braces matter: with CRectangle() in their place the line would declare a function.
    Region empty(CRectangle{});
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetType(), REGION_EMPTY);
    EXPECT_EQ(empty.GetBoundRect(), CRectangle(0, 0, RECT_EMPTY, RECT_EMPTY));
    EXPECT_EQ(empty.CreateHRGN(), nullptr);
    EXPECT_EQ(empty.GetClipRect(), CRectangle()) << "an empty region has no clip";
    Region full(CRectangle(0, 0, 9, 9));
    EXPECT_FALSE(empty == full);
    EXPECT_FALSE(full == empty);
    EXPECT_TRUE(empty == Region());
}

TEST(RegionTest, RectangleIntersectsAndMoves) {
    Region r(CRectangle(0, 0, 9, 9));
    Region shared(r);
    r.Intersect(CRectangle(5, 5, 30, 30));
    EXPECT_EQ(r.GetBoundRect(), CRectangle(5, 5, 9, 9));
    EXPECT_EQ(shared.GetBoundRect(), CRectangle(0, 0, 9, 9));
    // The region is now (5, 5, 9, 9), which does not meet a rectangle starting at 20, so nothing
    // is left.
    r.Intersect(CRectangle(20, 20, 30, 30));
    EXPECT_TRUE(r.IsEmpty());

    Region m(CRectangle(0, 0, 9, 9));
    Region copy(m);
    m.Move(3, 4);
    EXPECT_EQ(m.GetBoundRect(), CRectangle(3, 4, 12, 13));
    EXPECT_EQ(copy.GetBoundRect(), CRectangle(0, 0, 9, 9));
    EXPECT_TRUE(Region(CRectangle(1, 1, 2, 2)) == Region(CRectangle(1, 1, 2, 2)));
}

TEST(RegionTest, AssignmentSharesTheOtherRegion) {
    Region target(CRectangle(0, 0, 9, 9));
    {
        const Region source(CRectangle(20, 20, 30, 30));
        target = source;
        EXPECT_TRUE(target == source);
    }
    EXPECT_EQ(target.GetBoundRect(), CRectangle(20, 20, 30, 30)) << "outlives its source";
    const Region& same = target;
    target = same;
    EXPECT_EQ(target.GetBoundRect(), CRectangle(20, 20, 30, 30));
}

TEST(RegionTest, PolygonKeepsShapeAndTakesClip) {
    const Point tri[] = {{10, 10}, {20, 10}, {15, 30}};
    CPolygon polygon(3, tri);
    Region r(polygon);
    EXPECT_EQ(r.GetType(), REGION_POLYGON);
    r.Intersect(CRectangle(0, 0, 12, 12));
    // The clips combine to the larger left and top, 5, and the smaller right and bottom, 12.
    r.Intersect(CRectangle(5, 5, 40, 40));
    EXPECT_EQ(r.GetClipRect(), CRectangle(5, 5, 12, 12));
    // The bounds gather from the origin.
    EXPECT_EQ(r.GetBoundRect(), CRectangle(0, 0, 20, 30));
    EXPECT_EQ(r.CreateHRGN(), nullptr);
    // Moving shifts the region's own points only: the source polygon and the clip stay where they
    // were.
    r.Move(1, 1);
    EXPECT_EQ(polygon[0], Point(10, 10));
    EXPECT_EQ(r.GetClipRect(), CRectangle(5, 5, 12, 12));
    EXPECT_FALSE(r == Region(polygon));
    // Polygon regions compare by their points, so one built from a separate array with the same
    // corners is equal.
    EXPECT_TRUE(Region(polygon) == Region(CPolygon(3, tri)));
}

TEST(RegionTest, PolyPolygonMovesEveryPoint) {
    CPolyPolygon pp(CPolygon(CRectangle(2, 2, 4, 4)));
    pp.Insert(CPolygon(CRectangle(-5, 1, -1, 3)), 1);
    Region r(pp);
    // The x values run from -5 to 4, but the y values start at 1, so the top stays at the origin's
    // 0. After the move by 10 the x values run from 5 to 14 and the left edge becomes 0 too.
    EXPECT_EQ(r.GetBoundRect(), CRectangle(-5, 0, 4, 4));
    r.Move(10, 0);
    EXPECT_EQ(r.GetBoundRect(), CRectangle(0, 0, 14, 4));
    EXPECT_EQ(pp.GetObjectA(0)[0], Point(2, 2));
}

TEST(RegionTest, CreateHrgnTakesTheNumbersAsTheyStand) {
    plat::HRGN h = Region(CRectangle(0, 0, 9, 9)).CreateHRGN();
    ASSERT_NE(h, nullptr);
    // The right and bottom numbers are exclusive in the handle: 8 is inside and 9 is not.
    EXPECT_TRUE(plat::PtInRegion(h, 8, 8));
    EXPECT_FALSE(plat::PtInRegion(h, 9, 9));
    plat::DeleteObject(h);
}

} // namespace
