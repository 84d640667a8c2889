/*
 * Checks the flat and the globe projection in both directions, from a position to a view pixel and
 * back. Tables of cases with values worked out by hand feed the parameterised tests, and
 * MakeProjection sets up either projection behind the common base class. Further tests cover the
 * defaults, the clamping at the edge of the world, round trips through both directions and the
 * reduction of longitudes into one turn.
 */
#include "app/looks/worldmap/mapprojection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

namespace {

// The nation keeps the value that GeoPosition gives it.
GeoPosition MapPlace(double latitude, double longitude) {
    GeoPosition place;
    place.latitude = latitude;
    place.longitude = longitude;
    return place;
}

// One projection case: the view, the position and where it lands.
struct ProjectionCase {
    const char* name;
    bool globe;
    int size;
    double zoom;
    double latitude;
    double longitude;
    // A hidden position is expected to answer (0, 0), so x and y alone cannot tell it from a true
    // corner pixel; the flag must be read with them.
    bool visible;
    double x;
    double y;
};

// The test framework finds this operator by itself and uses it to print the parameter of a failed
// case.
std::ostream& operator<<(std::ostream& out, const ProjectionCase& c) {
    return out << (c.globe ? "globe " : "flat ") << c.size << " zoom " << c.zoom << " ("
               << c.latitude << ", " << c.longitude << ")";
}

std::unique_ptr<MapProjection> MakeProjection(bool globe, int size, double zoom) {
    std::unique_ptr<MapProjection> projection;
    if (globe)
        projection = std::make_unique<GlobeMapProjection>();
    else
        projection = std::make_unique<FlatMapProjection>();
    projection->SetViewSize(size, size);
    projection->SetZoom(zoom);
    return projection;
}

class GeoToScreenCases : public testing::TestWithParam<ProjectionCase> {};

TEST_P(GeoToScreenCases, LandsWhereExpected) {
    const ProjectionCase& c = GetParam();
    auto projection = MakeProjection(c.globe, c.size, c.zoom);
    // Starts as the opposite of what is expected, so a GeoToScreen that left the flag untouched
    // would fail.
    bool visible = !c.visible;
    const MapPoint point = projection->GeoToScreen(MapPlace(c.latitude, c.longitude), visible);
    EXPECT_EQ(visible, c.visible);
    EXPECT_NEAR(point.x, c.x, 1e-9);
    EXPECT_NEAR(point.y, c.y, 1e-9);
}

// On the flat map zoom 2 fits the whole world into the view: 180 E lies 50 pixels from the middle
// of 100. Zoom 4 doubles that, so 90 E reaches the same edge. On the globe 45 N rises by 100 * sin
// 45, and a quarter turn away, exactly on the rim, already counts as hidden.
INSTANTIATE_TEST_SUITE_P(
    Views, GeoToScreenCases,
    testing::Values(ProjectionCase{"FlatCentre", false, 100, 2, 0, 0, true, 50, 50},
                    ProjectionCase{"FlatNorthEastCorner", false, 100, 2, 90, 180, true, 100, 0},
                    ProjectionCase{"FlatSouthWestCorner", false, 100, 2, -90, -180, true, 0, 100},
                    ProjectionCase{"FlatZoomFour", false, 100, 4, 45, 90, true, 100, 0},
                    ProjectionCase{"GlobeCentre", true, 200, 1, 0, 0, true, 100, 100},
                    ProjectionCase{"GlobeNorth", true, 200, 1, 45, 0, true, 100,
                                   100 - 100 * std::sqrt(0.5)},
                    ProjectionCase{"GlobeFarSide", true, 200, 1, 0, 180, false, 0, 0},
                    ProjectionCase{"GlobeQuarterTurnHidden", true, 200, 1, 0, 90, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapProjectionTest, DefaultsAndTheGlobeCentreTerms) {
    GlobeMapProjection globe;
    int width = 0;
    int height = 0;
    globe.GetViewSize(width, height);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 100);
    EXPECT_EQ(globe.GetRadius(), 100);
    EXPECT_EQ(globe.GetZoom(), 2.0);
    EXPECT_FALSE(globe.GetCenter().IsSet());

    // Moving the centre to 30 N turns the point 30 N on the centre meridian to the middle.
    globe.SetViewSize(200, 200);
    globe.SetZoom(1);
    // Were the centre's latitude left out, 30 N would land at y = 100 - 100 * sin 30 = 50 and not
    // in the middle.
    globe.SetCenter(MapPlace(30, 10));
    bool visible = false;
    MapPoint middle = globe.GeoToScreen(MapPlace(30, 10), visible);
    EXPECT_TRUE(visible);
    EXPECT_NEAR(middle.x, 100, 1e-9);
    EXPECT_NEAR(middle.y, 100, 1e-9);
    globe.SetCenter(globe.GetCenter());
    middle = globe.GeoToScreen(MapPlace(30, 10), visible);
    EXPECT_NEAR(middle.y, 100, 1e-9) << "setting the centre to itself changes nothing";
}

TEST(MapProjectionTest, FlatScreenToGeoClampsToTheWorld) {
    // The defaults are used as they are: 100 x 100 pixels at zoom 2, so a pixel spans 3.6 degrees
    // of longitude and 1.8 of latitude. Pixel (75, 25) is 25 pixels east and north of the middle,
    // which gives 90 E and 45 N.
    FlatMapProjection flat;
    const GeoPosition corner = flat.ScreenToGeo(0, 0);
    EXPECT_DOUBLE_EQ(corner.latitude, 90);
    EXPECT_DOUBLE_EQ(corner.longitude, -180);
    // Unclamped, this pixel would give latitude 180 and longitude -360.
    const GeoPosition outside = flat.ScreenToGeo(-50, -50);
    EXPECT_DOUBLE_EQ(outside.latitude, 90);
    EXPECT_DOUBLE_EQ(outside.longitude, -180);
    const GeoPosition inside = flat.ScreenToGeo(75, 25);
    EXPECT_DOUBLE_EQ(inside.latitude, 45);
    EXPECT_DOUBLE_EQ(inside.longitude, 90);
    EXPECT_EQ(inside.nation, 0);
}

// A view pixel back to a position on the globe, 200 x 200 with radius 100 at zoom 1.
struct GlobePixelCase {
    const char* name;
    // Only the latitude of the centre varies; its longitude is 0 in all cases.
    double centreLatitude;
    int x;
    int y;
    double latitude;
    double longitude;
};

std::ostream& operator<<(std::ostream& out, const GlobePixelCase& c) {
    return out << "centre " << c.centreLatitude << " pixel (" << c.x << ", " << c.y << ")";
}

class GlobeScreenToGeoCases : public testing::TestWithParam<GlobePixelCase> {};

TEST_P(GlobeScreenToGeoCases, FindsThePosition) {
    const GlobePixelCase& c = GetParam();
    GlobeMapProjection globe;
    globe.SetViewSize(200, 200);
    globe.SetZoom(1);
    globe.SetCenter(MapPlace(c.centreLatitude, 0));
    const GeoPosition place = globe.ScreenToGeo(c.x, c.y);
    EXPECT_NEAR(place.latitude, c.latitude, 1e-9);
    EXPECT_NEAR(place.longitude, c.longitude, 1e-9);
}

// The angle from the centre is the arc sine of distance over radius. Over the pole, 50 pixels of
// 100 make 30 degrees, hence latitude 60, and the direction of the pixel gives the longitude:
// right is 90 E, below is 0. A pixel 200 from the centre is off the disk and answers as the rim
// does.
INSTANTIATE_TEST_SUITE_P(Pixels, GlobeScreenToGeoCases,
                         testing::Values(GlobePixelCase{"CentrePixel", 0, 100, 100, 0, 0},
                                         GlobePixelCase{"EastRim", 0, 200, 100, 0, 90},
                                         GlobePixelCase{"OutsideTheDisk", 0, 300, 100, 0, 90},
                                         GlobePixelCase{"NorthPoleEast", 90, 150, 100, 60, 90},
                                         GlobePixelCase{"NorthPoleBelow", 90, 100, 150, 60, 0},
                                         GlobePixelCase{"OffCentre", 30, 100, 100, 30, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MapProjectionTest, RoundTripsOnBothViews) {
    for (const bool globe : {false, true}) {
        auto projection = MakeProjection(globe, 400, globe ? 1.5 : 3);
        projection->SetRadius(120);
        projection->SetCenter(MapPlace(20, -40));
        // The pixels must lie on the globe's disk and inside the flat world. Others are pulled to
        // the edge by ScreenToGeo and would not come back to where they started.
        for (const auto& [x, y] : {std::pair{200, 200}, {250, 180}, {120, 300}, {330, 90}}) {
            const GeoPosition place = projection->ScreenToGeo(x, y);
            bool visible = false;
            const MapPoint back = projection->GeoToScreen(place, visible);
            EXPECT_TRUE(visible) << globe << " " << x << "," << y;
            EXPECT_NEAR(back.x, x, 1e-4) << globe;
            EXPECT_NEAR(back.y, y, 1e-4) << globe;
        }
    }
}

TEST(MapProjectionTest, AdjustLongitudeReducesIntoHalfTurns) {
    EXPECT_EQ(AdjustLongitude(1.0), 1.0);
    // The lower end -pi belongs to the range and is returned unchanged.
    EXPECT_EQ(AdjustLongitude(-M_PI), -M_PI);
    // The turn subtracted is 2 pi rounded to single precision, about 1.7e-7 more than the exact
    // value; the tight tolerance tells the two apart.
    EXPECT_NEAR(AdjustLongitude(4.0), 4.0 - 6.2831854820251465, 1e-15);
    EXPECT_NEAR(AdjustLongitude(-4.0), -4.0 + 6.2831854820251465, 1e-15);
    // Taking off five such rounded turns would miss by about 8.7e-7, far outside this tolerance,
    // so angles of several turns have to be reduced more exactly than by repeating the single
    // step.
    EXPECT_NEAR(AdjustLongitude(10 * M_PI + 0.5), 0.5, 1e-12);
    EXPECT_NEAR(AdjustLongitude(-7 * M_PI), -M_PI, 1e-9);
}

} // namespace
