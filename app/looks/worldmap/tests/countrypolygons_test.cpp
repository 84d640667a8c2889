/*
 * Checks two things: how a CountryPolygonSet cuts a flat vertex array into polygons, and how a
 * PolygonNode tree files sets by their boxes. The polygon tests build their sets through
 * ThreePartSet, which runs Build. The tree tests use BoxSet, which sets only a kind and a box,
 * enough for placing a set. Where colour offsets matter, a test installs a local RandomGenerator
 * as the global one before the set is built and takes it out again afterwards, so that no later
 * test meets a pointer to a dead object.
 */
#include "app/core/numbers/randomgenerator.h"
#include "app/looks/worldmap/polygonnode.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Latitude comes first here, while the vertex arrays handed to Build hold longitude first.
GeoPosition NodeCorner(double latitude, double longitude) {
    GeoPosition corner;
    corner.latitude = latitude;
    corner.longitude = longitude;
    return corner;
}

// Twelve vertices (longitude i, latitude -i) split at 0, 5 and 9.
CountryPolygonSet ThreePartSet(std::int32_t kind) {
    // Longitude and latitude of a vertex differ in sign, so a swap of the two shows at once in the
    // expected values.
    std::vector<double> vertices;
    for (int i = 0; i < 12; ++i) {
        vertices.push_back(i);
        vertices.push_back(-i);
    }
    // The starts count vertices, not doubles: part 1 starts at vertex 5, which is element 10 of
    // the array. The last part has no successor and runs to the vertex count, 12.
    const std::int32_t starts[] = {0, 5, 9};
    CountryPolygonSet set;
    // The kind must be set before Build, which chooses by it whether colour offsets are drawn and
    // which box the polygons get.
    set.kind = kind;
    set.Build(vertices.data(), 12, starts, 3);
    return set;
}

// A country set whose record box is the given one.
CountryPolygonSet BoxSet(double minLatitude, double minLongitude, double maxLatitude,
                         double maxLongitude) {
    CountryPolygonSet set;
    set.kind = MapLayerCountries;
    // SetBounds takes longitude before latitude, the reverse of this helper's parameters, so the
    // pairs are swapped here.
    set.SetBounds(minLongitude, minLatitude, maxLongitude, maxLatitude);
    return set;
}

TEST(CountryPolygonSetTest, PartsSplitTheVerticesInFileOrder) {
    const CountryPolygonSet set = ThreePartSet(MapLayerLakes);
    ASSERT_EQ(set.polygonCount, 3);
    ASSERT_EQ(set.polygons.size(), 3u);
    // Each size is the next start less the part's own: 5 - 0, 9 - 5 and 12 - 9.
    const int sizes[] = {5, 4, 3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(set.polygons[i].pointCount, sizes[i]);
        EXPECT_EQ(set.polygons[i].points.size(), std::size_t(sizes[i]));
        EXPECT_EQ(set.polygons[i].partIndex, i);
        EXPECT_EQ(set.polygons[i].kind, MapLayerLakes);
    }
    // Vertex 5 is (longitude 5, latitude -5) and opens part 1, so it belongs to this part and not
    // to the end of part 0.
    EXPECT_EQ(set.polygons[1].points[0].longitude, 5);
    EXPECT_EQ(set.polygons[1].points[0].latitude, -5) << "latitude first in memory";
}

TEST(CountryPolygonSetTest, CountriesKeepTheWorldBoxOthersTheirPartBox) {
    const CountryPolygonSet country = ThreePartSet(MapLayerCountries);
    EXPECT_EQ(country.polygons[1].minLatitude, -90);
    EXPECT_EQ(country.polygons[1].maxLongitude, 180);
    const CountryPolygonSet river = ThreePartSet(MapLayerRivers);
    // Part 1 holds the vertices 5 to 8. Its longitudes run from 5 to 8 and its latitudes from -5
    // down to -8, so the least latitude comes from the last vertex.
    EXPECT_EQ(river.polygons[1].minLongitude, 5);
    EXPECT_EQ(river.polygons[1].maxLongitude, 8);
    EXPECT_EQ(river.polygons[1].minLatitude, -8);
    EXPECT_EQ(river.polygons[1].maxLatitude, -5);
}

TEST(CountryPolygonSetTest, CountryOffsetsComeFromTheRandomGeneratorAndAreShared) {
    RandomGenerator random(4711);
    RandomGenerator::SetGlobal(&random);
    const CountryPolygonSet country = ThreePartSet(MapLayerCountries);
    // The global generator is a plain pointer to the local object, so it is cleared before that
    // object goes out of scope. The lake set below is then built with no generator at all.
    RandomGenerator::SetGlobal(nullptr);
    // The limits are exclusive: an offset drawn with the limit 20 lies in 0 to 19.
    EXPECT_LT(country.redOffset, 20);
    EXPECT_LT(country.greenOffset, 30);
    EXPECT_LT(country.blueOffset, 20);
    for (const CountryPolygon& polygon : country.polygons) {
        EXPECT_EQ(polygon.redOffset, country.redOffset);
        EXPECT_EQ(polygon.greenOffset, country.greenOffset);
        EXPECT_EQ(polygon.blueOffset, country.blueOffset);
    }
    const CountryPolygonSet lake = ThreePartSet(MapLayerLakes);
    EXPECT_EQ(lake.redOffset, 0);
    EXPECT_EQ(lake.polygons[0].redOffset, 0);
}

// Both country layers draw red, green and blue offsets from the generator, in that order;
// a lake layer draws none even with a generator set.
TEST(CountryPolygonSetTest, OnlyTheCountryLayersDrawColourOffsets) {
    struct Case {
        const char* name;
        std::int32_t kind;
        bool offsets;
    };
    for (const Case& c : {Case{"countries", MapLayerCountries, true},
                          Case{"detailed countries", MapLayerDetailedCountries, true},
                          Case{"lakes", MapLayerLakes, false}}) {
        // A second generator with the same seed replays the draws that Build is expected to make.
        // Separate statements fix the order red, green, blue; the order matters because each draw
        // moves the generator on.
        RandomGenerator expected(4711);
        const int red = c.offsets ? int(expected.GetRandom(20)) : 0;
        const int green = c.offsets ? int(expected.GetRandom(30)) : 0;
        const int blue = c.offsets ? int(expected.GetRandom(20)) : 0;
        RandomGenerator random(4711);
        RandomGenerator::SetGlobal(&random);
        const CountryPolygonSet set = ThreePartSet(c.kind);
        RandomGenerator::SetGlobal(nullptr);
        EXPECT_EQ(set.redOffset, red) << c.name;
        EXPECT_EQ(set.greenOffset, green) << c.name;
        EXPECT_EQ(set.blueOffset, blue) << c.name;
        // The last polygon is looked at too, to show that the set's offset reached its parts.
        EXPECT_EQ(set.polygons[2].greenOffset, green) << c.name;
    }
    // If all three draws were zero, a set with offsets would look like one without, and the cases
    // above would prove nothing. The sum differs from zero as soon as one offset does.
    RandomGenerator probe(4711);
    EXPECT_NE(probe.GetRandom(20) + probe.GetRandom(30) + probe.GetRandom(20), 0u)
        << "the seed must give offsets that show";
}

TEST(CountryPolygonSetTest, ColoursAndIdsReachOnlyThePolygonsBuilt) {
    CountryPolygonSet set;
    set.kind = MapLayerLakes;
    // No polygons exist yet, so these two calls have nothing to pass the colour and the id on to,
    // and Build does not catch up on it. Callers must set both after Build.
    set.SetFillColor(Color(0u, 0u, 200u << 8));
    set.SetRecordId(7);
    const double vertices[] = {0, 0, 1, 1, 2, 0};
    // Build takes an array of starts; with a single part the address of one integer will do.
    const std::int32_t start = 0;
    set.Build(vertices, 3, &start, 1);
    EXPECT_EQ(set.polygons[0].fillColor, Color()) << "colours set before Build stay white";
    EXPECT_EQ(set.polygons[0].recordId, 0);
    // The same calls again, now with a polygon to reach.
    set.SetFillColor(Color(0u, 0u, 200u << 8));
    set.SetRecordId(7);
    EXPECT_EQ(set.polygons[0].fillColor, Color(0u, 0u, 200u << 8));
    EXPECT_EQ(set.polygons[0].recordId, 7);
}

TEST(CountryPolygonTest, CopiesShareNoScratchBuffers) {
    CountryPolygonSet set = ThreePartSet(MapLayerLakes);
    // Copy construction and assignment are separate functions, so both are tried. The vertices
    // travel with the copy, but it starts with no buffer capacity of its own.
    const CountryPolygon copy(set.polygons[0]);
    EXPECT_EQ(copy.BufferCapacity(), 0);
    EXPECT_EQ(copy.pointCount, 5);
    CountryPolygon assigned;
    assigned = set.polygons[2];
    EXPECT_EQ(assigned.BufferCapacity(), 0);
    EXPECT_EQ(assigned.points.size(), 3u);
}

TEST(CountryPolygonSetTest, LiesInsideOnlyStrictly) {
    const GeoPosition minimum = NodeCorner(0, 0);
    const GeoPosition maximum = NodeCorner(10, 10);
    EXPECT_TRUE(BoxSet(1, 1, 9, 9).LiesInside(minimum, maximum));
    // The box's least latitude equals the corner's, 0, and equality is not inside. The next box
    // meets the maximum longitude 10 in the same way, and the last one passes it with 11.
    EXPECT_FALSE(BoxSet(0, 1, 9, 9).LiesInside(minimum, maximum)) << "touches the edge";
    EXPECT_FALSE(BoxSet(1, 1, 9, 10).LiesInside(minimum, maximum));
    EXPECT_FALSE(BoxSet(1, 1, 9, 11).LiesInside(minimum, maximum));
}

TEST(PolygonNodeTest, SetsGoToTheDeepestQuadrantThatHoldsThem) {
    // The root splits at latitude 0 and longitude 0. A set moves down only when its box lies
    // strictly inside a quadrant, so a box that crosses or touches a dividing line is kept by the
    // node itself.
    PolygonNode root(NodeCorner(-90, -180), NodeCorner(90, 180));
    root.Insert(BoxSet(-5, -10, 5, 10));   // crosses the root's meridian and equator
    root.Insert(BoxSet(10, 0, 20, 30));    // touches the meridian: stays
    root.Insert(BoxSet(10, 100, 20, 120)); // north-east, then deeper
    root.Insert(BoxSet(-80, -170, -60, -100));
    EXPECT_EQ(root.Sets().size(), 2u);
    // Sets kept by one node stay in the order of insertion: the box from longitude -10 came first.
    EXPECT_EQ(root.Sets()[0].minLongitude, -10);
    ASSERT_NE(root.Child(3), nullptr);
    ASSERT_NE(root.Child(0), nullptr);
    // No set went to the south-east or the north-west, and a child that nothing needed is null.
    // Callers must test for that before following a child.
    EXPECT_EQ(root.Child(1), nullptr);
    EXPECT_EQ(root.Child(2), nullptr);
    // In the north-east node (0..90, 0..180) the box 10..20, 100..120 lies in quadrant 1
    // (latitudes 0..45, longitudes 90..180).
    const PolygonNode* northEast = root.Child(3);
    EXPECT_TRUE(northEast->Sets().empty());
    ASSERT_NE(northEast->Child(1), nullptr);
    EXPECT_EQ(northEast->Child(1)->Minimum().longitude, 90);
    // CountSets takes in the whole subtree: two sets at the root, one below child 3 and one below
    // child 0.
    EXPECT_EQ(root.CountSets(), 4u);
}

// South-west, south-east, north-west and north-east are the quadrants 0 to 3: a set inside
// each goes to its own child.
TEST(PolygonNodeTest, EachQuadrantTakesTheSetsInsideIt) {
    PolygonNode root(NodeCorner(-90, -180), NodeCorner(90, 180));
    root.Insert(BoxSet(-20, -120, -10, -100)); // south-west
    root.Insert(BoxSet(-20, 100, -10, 120));   // south-east
    root.Insert(BoxSet(10, -120, 20, -100));   // north-west
    root.Insert(BoxSet(10, 100, 20, 120));     // north-east
    EXPECT_TRUE(root.Sets().empty());
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        const PolygonNode* child = root.Child(quadrant);
        ASSERT_NE(child, nullptr) << quadrant;
        // CountSets is used instead of Sets because the set may have sunk further: the box 10..20,
        // 100..120 ends up below child 3, not in it.
        EXPECT_EQ(child->CountSets(), 1u) << quadrant;
        // The quadrant number carries two choices: 2 and 3 are the northern half, with least
        // latitude 0, and the odd numbers are the eastern half, with least longitude 0. Quadrant 2
        // thus starts at (0, -180).
        EXPECT_EQ(child->Minimum().latitude, quadrant >= 2 ? 0 : -90) << quadrant;
        EXPECT_EQ(child->Minimum().longitude, quadrant % 2 ? 0 : -180) << quadrant;
    }
}

// A view touching the node's south-west corner, or only its south or west edge, still
// meets it; one a degree beyond misses.
TEST(PolygonNodeTest, ViewsTouchingTheSouthAndWestEdgesMeetTheNode) {
    PolygonNode node(NodeCorner(0, 0), NodeCorner(45, 90));
    // MissesView takes the view's minimum corner and then its maximum. Here only the maximum (0,
    // 0) meets the node, in a single point.
    EXPECT_FALSE(node.MissesView(NodeCorner(-10, -10), NodeCorner(0, 0)));
    EXPECT_FALSE(node.MissesView(NodeCorner(-10, 10), NodeCorner(0, 20)));
    EXPECT_FALSE(node.MissesView(NodeCorner(10, -10), NodeCorner(20, 0)));
    EXPECT_TRUE(node.MissesView(NodeCorner(-10, 10), NodeCorner(-1, 20)));
    EXPECT_TRUE(node.MissesView(NodeCorner(10, -10), NodeCorner(20, -1)));
}

TEST(PolygonNodeTest, ViewTestStopsAtNodesOutsideTheView) {
    PolygonNode node(NodeCorner(0, 0), NodeCorner(45, 90));
    EXPECT_FALSE(node.MissesView(NodeCorner(-10, -10), NodeCorner(10, 10)));
    // One view lies wholly north of the node (50 is above 45), the next wholly west (-1 is below
    // 0). Being apart in one direction is enough to miss.
    EXPECT_TRUE(node.MissesView(NodeCorner(50, 0), NodeCorner(60, 10)));
    EXPECT_TRUE(node.MissesView(NodeCorner(0, -30), NodeCorner(10, -1)));
    EXPECT_FALSE(node.MissesView(NodeCorner(45, 90), NodeCorner(50, 100))) << "touching counts";
}

} // namespace
