/*
 * Checks the state behind the 2D map without painting it: zoom limits, projection changes, marker
 * search, connection arcs, satellite places and the edge tests that decide what is visible. A test
 * typically builds a small model with empty layer settings, calls it, then reads its fields or its
 * projection back. Living models share one counted layer store, so a model must go out of scope
 * before a later test can expect that store to be gone. The satellite test supplies its own fetch
 * function and clock, which keeps it off the network and repeatable.
 */
#include "app/core/astronomy/satellitetracker.h"
#include "app/looks/worldmap/shapefilegdi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// A model of the 2D renderer without layer files.
class ModelOnly : public ShapeFileGDI {
public:
    ModelOnly(std::int32_t width, std::int32_t height, std::int32_t kind)
        : ShapeFileGDI(width, height, kind, MapLayerSettings{}) {}
};

GeoPosition ModelPlace(double latitude, double longitude) {
    GeoPosition place;
    place.latitude = latitude;
    place.longitude = longitude;
    return place;
}

TEST(ShapeFileTest, FlatZoomStaysAtTheWholeWorld) {
    // Zoom 2 is both the start and the floor, so ZoomOut changes nothing. One step in goes from 2
    // to 3, and the projection has to carry the same value as the model.
    ModelOnly flat(400, 200, MapKindFlat);
    EXPECT_EQ(flat.GetZoom(), 2);
    flat.ZoomOut();
    EXPECT_EQ(flat.GetZoom(), 2);
    flat.ZoomIn();
    EXPECT_EQ(flat.GetZoom(), 3);
    EXPECT_EQ(flat.Projection().GetZoom(), 3);
}

TEST(ShapeFileTest, GlobeZoomIsRefusedPastTheLargestRadius) {
    ModelOnly globe(600, 600, MapKindGlobe);
    globe.CenterOn(ModelPlace(0, 0));
    ASSERT_EQ(globe.globeRadius, 300);
    // One step multiplies the zoom by 1.5, so this start lands on 27961, where 300 x 27961 =
    // 8388300 still fits under the limit. A further step would give about 12.6 million and leaves
    // the zoom as it was, not clamped to the limit.
    globe.SetZoom(27961.0 / 1.5);
    globe.ZoomIn();
    EXPECT_NEAR(globe.GetZoom(), 27961.0, 1e-6) << "300 x 27961 stays under 8388352";
    globe.ZoomIn();
    EXPECT_NEAR(globe.GetZoom(), 27961.0, 1e-6) << "the next step is refused";
    globe.SetZoom(0.01);
    globe.ZoomOut();
    EXPECT_LT(globe.GetZoom(), 0.01) << "the globe has no lower limit";
}

TEST(ShapeFileTest, CenterOnTakesHalfTheSmallerSide) {
    ModelOnly globe(640, 480, MapKindGlobe);
    // Cleared by hand, so the check below proves that CenterOn does not mark the picture for
    // repainting by itself.
    globe.dirty = false;
    globe.CenterOn(ModelPlace(48, 11));
    EXPECT_EQ(globe.globeRadius, 240);
    EXPECT_EQ(globe.GetZoom(), 1);
    EXPECT_EQ(globe.Projection().GetRadius(), 240);
    EXPECT_EQ(globe.Projection().GetCenter().latitude, 48);
    EXPECT_FALSE(globe.dirty);
    ModelOnly tall(300, 500, MapKindGlobe);
    tall.CenterOn(ModelPlace(0, 0));
    EXPECT_EQ(tall.globeRadius, 150);
}

TEST(ShapeFileTest, ToggleProjectionTwiceComesBackAtTheDefaults) {
    ModelOnly model(640, 480, MapKindFlat);
    // The size and the zoom step move the first projection off its defaults. After two toggles the
    // width is 100 and not 640, and the zoom 2 and not 3, so neither is carried over.
    model.SetSize(0, 0, 640, 480);
    model.ZoomIn();
    EXPECT_NE(dynamic_cast<GlobeMapProjection*>(model.ToggleProjection()), nullptr);
    EXPECT_EQ(model.ProjectionKind(), MapKindGlobe);
    MapProjection* back = model.ToggleProjection();
    EXPECT_NE(dynamic_cast<FlatMapProjection*>(back), nullptr);
    EXPECT_EQ(model.ProjectionKind(), MapKindFlat);
    int width = 0;
    int height = 0;
    back->GetViewSize(width, height);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(back->GetZoom(), 2);
}

TEST(ShapeFileTest, NearestMarkerFirstOfEqualsAndNeverFromAfar) {
    ModelOnly model(100, 100, MapKindFlat);
    std::int32_t distance = 0;
    GeoMarker marker;
    // Without markers the search fails, yet it still writes its starting distance of 20000 km to
    // the output.
    EXPECT_FALSE(model.FindNearestMarker(ModelPlace(0, 0), distance, marker));
    EXPECT_EQ(distance, 20000);
    model.AddMarker(ModelPlace(0, 179.9), "antipode", 1, false);
    EXPECT_FALSE(model.FindNearestMarker(ModelPlace(0, 0), distance, marker))
        << "20000 km or more away is never found";
    // Both places lie ten degrees from the origin, so only the order of adding decides: the later
    // marker must be strictly nearer to win. The distance comes back cut to whole kilometres.
    model.AddMarker(ModelPlace(0, 10), "east", 2, false);
    model.AddMarker(ModelPlace(0, -10), "west", 3, false);
    ASSERT_TRUE(model.FindNearestMarker(ModelPlace(0, 0), distance, marker));
    EXPECT_EQ(marker.text, SString("east"));
    EXPECT_EQ(distance, std::int32_t(ModelPlace(0, 0).DistanceKm(ModelPlace(0, 10))));
    model.ClearMarkers();
    EXPECT_TRUE(model.Markers().empty());
}

TEST(ShapeFileTest, ConnectionArcsMeetAtTheMidpointAndSkipUnsetEnds) {
    ModelOnly model(100, 100, MapKindFlat);
    // Coordinates come in pairs of latitude and longitude, and 0, 0 counts as unset. The first
    // source is unset and owns the target 10, 10; the second, at 10, 0, owns 20, 20 and 0, 40. Two
    // targets with two half arcs each make four. If the skipped source left its target unread, the
    // second source would start at 10, 10. The target 0, 40 still counts, as only one of its
    // coordinates is zero.
    const float sources[] = {0, 0, 10, 0};
    const float targets[] = {10, 10, 20, 20, 0, 40};
    const std::int32_t perSource[] = {1, 2};
    model.BuildConnectionArcs(2, perSource, sources, targets);
    ASSERT_EQ(model.connectionArcs.size(), 4u) << "the unset source's target is consumed";
    const GeoPosition middle = ModelPlace(10, 0).Interpolate(ModelPlace(20, 20), 0.5);
    EXPECT_EQ(model.connectionArcs[0].from.latitude, 10);
    EXPECT_DOUBLE_EQ(model.connectionArcs[0].to.latitude, middle.latitude);
    EXPECT_DOUBLE_EQ(model.connectionArcs[1].from.longitude, middle.longitude);
    EXPECT_EQ(model.connectionArcs[1].to.latitude, 20);
    EXPECT_EQ(model.connectionArcs[3].to.longitude, 40);
}

TEST(ShapeFileTest, ModelsShareOneLayerStore) {
    // Holds only while no other model is alive in the process.
    EXPECT_EQ(ShapeFile::Layers(), nullptr);
    {
        ModelOnly first(100, 100, MapKindFlat);
        ShapeFileLoader* store = ShapeFile::Layers();
        ASSERT_NE(store, nullptr);
        {
            ModelOnly second(100, 100, MapKindGlobe);
            EXPECT_EQ(ShapeFile::Layers(), store);
            EXPECT_EQ(store->userCount, 2);
        }
        EXPECT_EQ(store->userCount, 1);
    }
    EXPECT_EQ(ShapeFile::Layers(), nullptr);
}

TEST(ShapeFileTest, SpacecraftPlacesFromTheFetchedElements) {
    ModelOnly model(100, 100, MapKindFlat);
    EXPECT_FALSE(model.IsInView(95, 0));
    // The process number keeps test runs in parallel from sharing the file.
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("ardenix-sats-" + std::to_string(getpid()) + ".tle"))
                                 .string();
    int fetches = 0;
    model.SetSatelliteSource(
        "ftp://example.invalid/sats.tle", file,
        [&](const std::string&, const std::string&) { return ++fetches, true; });
    GeoPosition none = model.SatellitePosition(SatelliteStation);
    EXPECT_FALSE(none.IsSet());
    EXPECT_EQ(none.nation, 0);
    EXPECT_EQ(fetches, 0) << "no HTTP address, no fetch";

    model.SetSatelliteSource(
        "http://127.0.0.1:9/sats.tle", file, [&](const std::string&, const std::string& path) {
            ++fetches;
            std::ofstream(path) << "ISS (ZARYA)\n"
                                   "1 25544U 98067A   08264.51782528 -.00002182  00000-0 "
                                   "-11606-4 0  2927\n"
                                   "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 "
                                   "15.72125391563537\n";
            return true;
        });
    // Three hours after the epoch in the element lines, day 264.51782528 of 2008; the first term
    // is midnight UTC of that day.
    const double epoch = 1221868800.0 + 0.51782528 * 86400 + 3 * 3600;
    model.SetClock([epoch] { return epoch; });
    const GeoPosition station = model.SatellitePosition(SatelliteStation);
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(station.nation, 246);
    EXPECT_GE(station.longitude, -180);
    EXPECT_LE(station.longitude, 180);
    // The orbit is inclined by 51.6416 degrees, which bounds the latitude below it.
    EXPECT_LE(std::abs(station.latitude), 51.7);

    // A separate tracker with the same file and clock gives the expected latitude, so the file
    // must stay until the end of the test.
    SatelliteTracker tracker(file);
    tracker.SetClock([epoch] { return epoch; });
    tracker.Setup(SatelliteStation);
    ASSERT_TRUE(tracker.HasPosition());
    EXPECT_DOUBLE_EQ(station.latitude, tracker.GetLatitude());
    const GeoPosition shuttle = model.SatellitePosition(SatelliteShuttle);
    EXPECT_FALSE(shuttle.IsSet()) << "no set of that kind in the file";
    EXPECT_EQ(fetches, 1) << "fetched once";
    std::filesystem::remove(file);
}

} // namespace

namespace {

// The clip box from longitude 10 to 30 and latitude 20 to 40: a rectangle meets it up to and
// including its edges, and an empty box meets nothing.
TEST(MapClipBoxTest, MeetsUpToAndIncludingItsEdges) {
    struct Case {
        const char* name;
        std::int32_t x1, y1, x2, y2;
        bool meets;
    };
    const MapClipBox box{10, 20, 30, 40};
    for (const Case& c :
         {Case{"inside", 15, 25, 20, 30, true}, Case{"at the east edge", 30, 25, 35, 30, true},
          Case{"east of it", 31, 25, 35, 30, false}, Case{"at the west edge", 0, 25, 10, 30, true},
          Case{"west of it", 0, 25, 9, 30, false}, Case{"at the north edge", 15, 40, 20, 45, true},
          Case{"north of it", 15, 41, 20, 45, false},
          Case{"at the south edge", 15, 0, 20, 20, true},
          Case{"south of it", 15, 0, 20, 19, false}})
        EXPECT_EQ(box.Meets(c.x1, c.y1, c.x2, c.y2), c.meets) << c.name;
    EXPECT_FALSE(MapClipBox{}.Meets(-1000, -1000, 1000, 1000)) << "the empty box";
    // Compared edge by edge, the rectangle would pass, since 0 <= 20 and 50 >= 40; a crossed box
    // therefore has to be recognised as empty first.
    EXPECT_FALSE((MapClipBox{10, 40, 30, 20}.Meets(0, 0, 50, 50))) << "latitudes crossed";
}

// The visible bounds are inclusive on all four sides.
TEST(ShapeFileTest, APlaceOnTheVisibleBoundsIsInView) {
    ModelOnly model(100, 100, MapKindFlat);
    // Set directly, so the test depends on neither a paint nor the projection. Each case below
    // moves at most one coordinate off zero, so a failure points at one bound.
    model.minVisibleLatitude = -10;
    model.maxVisibleLatitude = 10;
    model.minVisibleLongitude = -20;
    model.maxVisibleLongitude = 20;
    struct Case {
        double latitude, longitude;
        bool inView;
    };
    for (const Case& c : {Case{0, 0, true}, Case{10, 0, true}, Case{10.01, 0, false},
                          Case{-10, 0, true}, Case{-10.01, 0, false}, Case{0, 20, true},
                          Case{0, 20.01, false}, Case{0, -20, true}, Case{0, -20.01, false}})
        EXPECT_EQ(model.IsInView(c.latitude, c.longitude), c.inView)
            << c.latitude << ", " << c.longitude;
}

} // namespace
