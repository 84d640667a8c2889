// The 2D map on real pixels: the flat map and the globe from the program's layer files, the
// zoom steps of the lakes, the visible bounds across 180 degrees, the track, the night
// shading, the Moon's phase, the weather and the names. The flat map and the globe with night,
// Moon and weather are pictured in screenshots/worldmap_flat.png and worldmap_globe.png.
#include "app/core/numbers/randomgenerator.h"
#include "app/core/sky/skyclock.h"
#include "app/looks/worldmap/mappictures.h"
#include "app/looks/worldmap/shapefilegdi.h"
#include "app/looks/worldmap/tests/layerfilewriter.h"
#include "common/testing/testfolders.h"
#include "framework/draw/virtualdevice.h"
#include "framework/window/zwdata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// 2026-03-11 12:00 UTC: a waning half Moon.
constexpr double kMapNoon = 1773230400.0;

GeoPosition MapSpot(double latitude, double longitude) {
    GeoPosition spot;
    spot.latitude = latitude;
    spot.longitude = longitude;
    return spot;
}

class MapPainting : public testing::Test {
protected:
    void SetUp() override {
        previous = GetPZWData();
        SetPZWData(&data);
        SkyClock::Set([] { return kMapNoon; }, [] { return 0; });
    }
    void TearDown() override {
        SkyClock::Set({});
        SetPZWData(previous);
    }

    // The layers of the program: countries, lakes and rivers.
    static MapLayerSettings ProgramLayers() {
        MapLayerSettings layers;
        layers.drawLakes = true;
        layers.drawRivers = true;
        layers.physicalMemoryKB = 4u << 20;
        layers.programFolder = DirEntry(
            SString((fs::path(ARDENIX_SOURCE_DIR) / "resources" / "Globe").string().c_str()));
        return layers;
    }

    // Paints the model at its view size and answers the picture's pixels.
    static MapPixels PaintMap(ShapeFileGDI& map) {
        VirtualDevice target(static_cast<plat::HDC>(nullptr));
        target.SetOutputSize(Size(map.viewWidth, map.viewHeight), false);
        EXPECT_EQ(map.Paint(&target, 0, 0), 1);
        return ReadMapPixels(map.GetMapBitmap());
    }

    static std::uint32_t PixelAt(ShapeFileGDI& map, MapPixels& pixels, const GeoPosition& spot) {
        bool visible = false;
        const MapPoint point = map.GeoToScreen(spot, visible);
        EXPECT_TRUE(visible);
        return pixels.At(std::int32_t(point.x), std::int32_t(point.y));
    }

    static void SaveShot(const Bitmap& bitmap, const char* name) {
        const fs::path shots(ARDENIX_SCREENSHOTS);
        fs::create_directories(shots);
        EXPECT_EQ(bitmap.Save(DirEntry(SString((shots / name).string().c_str()))), ERR_NONE);
    }

    static WeatherStation Station(double latitude, double longitude, std::int32_t sky,
                                  std::int8_t direction, std::int8_t force, double celsius) {
        WeatherStation station;
        station.position = MapSpot(latitude, longitude);
        station.skySymbol = sky;
        station.wind = WeatherWind(direction, force);
        station.temperature = StationTemperature(celsius);
        return station;
    }

private:
    ZWData data;
    ZWData* previous = nullptr;
};

constexpr std::uint32_t kSea = 0x0000C8;
constexpr std::uint32_t kLand = 0x64B464;

TEST_F(MapPainting, FlatMapOfTheProgramsLayers) {
    ShapeFileGDI map(720, 360, MapKindFlat, ProgramLayers());
    map.SetSize(0, 0, 720, 360);
    map.ZoomBy(1);
    ASSERT_NE(ShapeFile::Layers(), nullptr);
    ASSERT_TRUE(ShapeFile::Layers()->IsLoaded());
    EXPECT_GT(ShapeFile::Layers()->CountryTree().CountSets(), 200u);
    MapPixels pixels = PaintMap(map);
    ASSERT_EQ(pixels.width, 720);
    EXPECT_EQ(PixelAt(map, pixels, MapSpot(-30, -140)), kSea) << "the Pacific";
    EXPECT_EQ(PixelAt(map, pixels, MapSpot(51, 10)), kLand) << "Germany";
    EXPECT_EQ(PixelAt(map, pixels, MapSpot(-25, 135)), kLand) << "Australia";
    EXPECT_FALSE(map.dirty);
}

TEST_F(MapPainting, LakesAppearAboveZoomTwelve) {
    const fs::path folder =
        fs::temp_directory_path() / ("ardenix-lakezoom-" + std::to_string(getpid()));
    fs::create_directories(folder);
    LayerFileWriter country;
    country.Polygon(1, {0, 0, 0, 20, 20, 20, 20, 0, 0, 0}, {0});
    country.Save((folder / "worldEx.rzw").string());
    std::vector<double> lake;
    for (int i = 0; i < 16; ++i) {
        const double a = i * 2 * M_PI / 15;
        lake.push_back(10 + 3 * std::cos(a));
        lake.push_back(10 + 3 * std::sin(a));
    }
    LayerFileWriter lakes;
    lakes.Polygon(1, lake, {0});
    lakes.Save((folder / "lakes.rzw").string());
    MapLayerSettings layers;
    layers.drawLakes = true;
    layers.physicalMemoryKB = 1u << 20;
    layers.programFolder = DirEntry(SString(folder.string().c_str()));
    {
        ShapeFileGDI map(200, 200, MapKindFlat, layers);
        map.SetSize(0, 0, 200, 200);
        map.SetCenter(MapSpot(10, 10));
        ASSERT_EQ(ShapeFile::Layers()->Lakes().size(), 1u);
        for (const auto& [zoomValue, lakeShown] : {std::pair{12.0, false}, {12.01, true}}) {
            map.SetZoom(zoomValue);
            MapPixels pixels = PaintMap(map);
            EXPECT_EQ(pixels.At(100, 100) == kSea, lakeShown) << zoomValue;
            EXPECT_EQ(pixels.At(125, 100), kLand) << zoomValue;
        }
    }
    fs::remove_all(folder);
}

TEST_F(MapPainting, GlobeBoundsAcrossTheDateLineAndTheCoveredView) {
    ShapeFileGDI globe(400, 300, MapKindGlobe, MapLayerSettings{});
    globe.SetSize(0, 0, 400, 300);
    globe.CenterOn(MapSpot(0, 180));
    globe.ZoomBy(1);
    PaintMap(globe);
    EXPECT_TRUE(globe.outsideGlobe) << "the whole disk inside the view";
    EXPECT_EQ(globe.minVisibleLongitude, -180);

    globe.SetZoom(4);
    globe.Invalidate();
    PaintMap(globe);
    EXPECT_FALSE(globe.outsideGlobe);
    EXPECT_EQ(globe.minVisibleLongitude, -180) << "the view straddles 180 degrees";
    EXPECT_EQ(globe.maxVisibleLongitude, 180);
    EXPECT_LT(globe.maxVisibleLatitude, 90);

    // A half diagonal of exactly the disk radius: not covered.
    ShapeFileGDI exact(300, 400, MapKindGlobe, MapLayerSettings{});
    exact.SetSize(0, 0, 300, 400);
    exact.CenterOn(MapSpot(0, 0));
    exact.SetZoom(250.0 / 150);
    PaintMap(exact);
    EXPECT_TRUE(exact.outsideGlobe);
}

TEST_F(MapPainting, TrackStartsAtTheAnchorInYellow) {
    ShapeFileGDI map(360, 180, MapKindFlat, MapLayerSettings{});
    map.SetSize(0, 0, 360, 180);
    map.ClearTrack();
    map.AddTrackPoint(MapSpot(-30, 60));
    ASSERT_EQ(map.trackSets.size(), 1u);
    const CountryPolygon& segment = map.trackSets[0].polygons[0];
    ASSERT_EQ(segment.points.size(), 2u);
    EXPECT_EQ(segment.points[0].latitude, 50.10399);
    EXPECT_EQ(segment.points[0].longitude, 8.6872);
    EXPECT_EQ(segment.points[1].latitude, -30);
    EXPECT_EQ(segment.borderColor, MapColour(255, 255, 0));
    EXPECT_EQ(map.trackSets[0].minLatitude, -31);
    VirtualDevice target(static_cast<plat::HDC>(nullptr));
    target.SetOutputSize(Size(360, 180), false);
    map.Paint(&target, 0, 0);
    MapPixels pixels = ReadMapPixels(map.BackBuffer()->GetBitmap(Point(0, 0), Size(360, 180)));
    int yellow = 0;
    for (const std::uint32_t pixel : pixels.pixels)
        yellow +=
            (pixel >> 16 & 0xFF) > 0xC0 && (pixel >> 8 & 0xFF) > 0xC0 && (pixel & 0xFF) < 0x80;
    EXPECT_GT(yellow, 30) << "the segment is drawn over the map";
}

// ShadeNight's three bands, on single pixels.
TEST(MapShading, NightTwilightAndDay) {
    EXPECT_EQ(ShapeFileGDI::ShadePixel(0xC864FF, -0.1), 0x6432 << 8 | 0x7F);
    EXPECT_EQ(ShapeFileGDI::ShadePixel(0xC864FF, -0.08546), 0x64327F) << "twilight with h = 0";
    EXPECT_EQ(ShapeFileGDI::ShadePixel(0xC864FF, 0.01454), 0xC864FFu) << "day";
    const std::uint32_t blend = ShapeFileGDI::ShadePixel(0xC864FF, -0.035);
    EXPECT_GT(blend >> 16, 0x64u);
    EXPECT_LT(blend >> 16, 0xC8u);
}

TEST_F(MapPainting, NightShadingLeavesBlackAndTheDaySide) {
    ShapeFileGDI globe(300, 300, MapKindGlobe, MapLayerSettings{});
    globe.SetSize(0, 0, 300, 300);
    globe.CenterOn(MapSpot(0, 0));
    globe.SetZoom(0.8);
    globe.SetDayNight(true);
    globe.SetBackgroundColor(MapColour(0, 0, 0));
    MapPixels pixels = PaintMap(globe);
    EXPECT_EQ(pixels.At(150, 150), kSea) << "the Sun stands over the Gulf of Guinea at noon";
    // Space beside the disk stays black but for the stars, twenty dots of a few pixels drawn at
    // random places.
    int black = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 20; ++x)
            black += pixels.At(x, y) == 0u;
    EXPECT_GT(black, 20 * 300 - 20 * 9) << "space stays black";
    ShapeFileGDI flat(360, 180, MapKindFlat, MapLayerSettings{});
    flat.SetSize(0, 0, 360, 180);
    flat.SetDayNight(true);
    MapPixels night = PaintMap(flat);
    EXPECT_EQ(night.At(180, 90), kSea);
    EXPECT_EQ(night.At(359, 90), kSea >> 1 & 0x7F7F7F) << "midnight at 180 degrees";
}

// On a globe before a coloured space, the night darkens the disk only: space around it, also in
// the corners of the disk's square, keeps its colour (but for the stars, drawn at random places).
TEST_F(MapPainting, NightShadingStaysOnTheGlobe) {
    const auto paint = [this](bool night) {
        ShapeFileGDI globe(300, 300, MapKindGlobe, MapLayerSettings{});
        globe.SetSize(0, 0, 300, 300);
        // The evening line of the fixture's noon runs down the middle of the disk.
        globe.CenterOn(MapSpot(90, 0));
        globe.SetZoom(0.8);
        globe.SetDayNight(night);
        globe.SetBackgroundColor(MapColour(40, 40, 120));
        return PaintMap(globe);
    };
    MapPixels day = paint(false);
    MapPixels night = paint(true);
    // The disk's radius is 120 pixels: the square from 30 to 270 holds its corners.
    int changedOutside = 0;
    int changedInside = 0;
    for (int y = 30; y < 270; ++y)
        for (int x = 30; x < 270; ++x) {
            const double dx = x + 0.5 - 150;
            const double dy = y + 0.5 - 150;
            const bool outside = dx * dx + dy * dy > 125.0 * 125.0;
            const bool inside = dx * dx + dy * dy < 115.0 * 115.0;
            const bool changed = day.At(x, y) != night.At(x, y);
            changedOutside += outside && changed;
            changedInside += inside && changed;
        }
    EXPECT_LT(changedOutside, 2 * 20 * 9) << "space keeps its colour";
    EXPECT_GT(changedInside, 1000) << "the night side of the disk is darker";
}

// The Moon's dark part painted magenta, row 22 of a 44-pixel picture.
TEST(MapMoonPhase, FullAndNewMoonColumns) {
    const Bitmap moon = MakeMoonPicture();
    MapPixels lit = ReadMapPixels(moon);
    std::vector<int> disk;
    for (int x = 0; x < lit.width; ++x)
        if (lit.At(x, 22) != 0xFF00FF)
            disk.push_back(x);
    ASSERT_FALSE(disk.empty());
    // The columns of the disk that the phase painted dark in the middle row.
    const auto darkened = [&lit](double phase) {
        MapPixels pixels = ReadMapPixels(ShapeFileGDI::MoonPhasePicture(MakeMoonPicture(), phase));
        std::vector<int> columns;
        for (int x = 0; x < pixels.width; ++x)
            if (lit.At(x, 22) != 0xFF00FF && pixels.At(x, 22) == 0xFF00FF)
                columns.push_back(x);
        return columns;
    };
    EXPECT_TRUE(darkened(M_PI).empty()) << "full Moon: only 44 and 45, beyond the disk";
    EXPECT_EQ(darkened(0), disk) << "new Moon: the whole disk";
    EXPECT_EQ(darkened(-2 * M_PI), disk) << "a negative angle is the same Moon";
    const std::vector<int> firstQuarter = darkened(M_PI / 2);
    ASSERT_FALSE(firstQuarter.empty());
    EXPECT_EQ(firstQuarter.front(), disk.front());
    EXPECT_EQ(firstQuarter.back(), 22) << "first quarter: the left half dark";
}

// The centre of the pixels of the colours on a painted map; (-1, -1) when none.
MapPoint CentreOfColours(MapPixels& pixels, const std::vector<std::uint32_t>& colours) {
    double sumX = 0;
    double sumY = 0;
    int count = 0;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (std::find(colours.begin(), colours.end(), pixels.At(x, y)) != colours.end()) {
                sumX += x + 0.5;
                sumY += y + 0.5;
                ++count;
            }
    return count == 0 ? MapPoint{-1, -1} : MapPoint{sumX / count, sumY / count};
}

struct SkyCase {
    const char* name;
    double utcSeconds;
    double latitude;
    double longitude;
};

std::ostream& operator<<(std::ostream& out, const SkyCase& c) {
    return out << c.name;
}

class SunOverTheMap : public testing::TestWithParam<SkyCase> {};

// The Sun stands over the point of the published declination (23.44 degrees at a solstice, 0
// at the equinox) and the longitude of its apparent time (the equation of time of the day).
TEST_P(SunOverTheMap, StandsAtItsPublishedPlace) {
    const SkyCase& c = GetParam();
    ZWData data;
    ZWData* previous = GetPZWData();
    SetPZWData(&data);
    SkyClock::Set([&c] { return c.utcSeconds; }, [] { return 0; });
    ShapeFileGDI map(720, 360, MapKindFlat, MapLayerSettings{});
    map.SetSize(0, 0, 720, 360);
    map.SetShowSun(true);
    VirtualDevice target(static_cast<plat::HDC>(nullptr));
    target.SetOutputSize(Size(720, 360), false);
    ASSERT_EQ(map.Paint(&target, 0, 0), 1);
    MapPixels pixels = ReadMapPixels(map.BackBuffer()->GetBitmap(Point(0, 0), Size(720, 360)));
    SkyClock::Set({});
    SetPZWData(previous);
    const MapPoint sun = CentreOfColours(pixels, {0xFFFF00});
    bool visible = false;
    const MapPoint expected = map.GeoToScreen(MapSpot(c.latitude, c.longitude), visible);
    EXPECT_NEAR(sun.x, expected.x, 1.0) << "half a degree";
    EXPECT_NEAR(sun.y, expected.y, 1.0) << "half a degree";
}

INSTANTIATE_TEST_SUITE_P(Dates, SunOverTheMap,
                         testing::Values(SkyCase{"MarchEquinox2026", 1774017960.0, 0.0, -39.6},
                                         SkyCase{"JuneSolstice2026", 1782030240.0, 23.44, 54.4},
                                         SkyCase{"DecemberSolstice2026", 1797886200.0, -23.44,
                                                 -133.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The Moon on the map at a fixed time: its picture's pixels and their centre.
struct MoonOnTheMap {
    int pixels = 0;
    MapPoint centre;
    MapPoint expected;
    // The lit pixels in the leftmost and in the rightmost column that has any: the straight
    // edge between light and dark has many, the round rim few.
    int leftColumn = 0;
    int rightColumn = 0;
};

MoonOnTheMap PaintMoon(double utcSeconds, const GeoPosition& below, std::int32_t kind) {
    ZWData data;
    ZWData* previous = GetPZWData();
    SetPZWData(&data);
    SkyClock::Set([utcSeconds] { return utcSeconds; }, [] { return 0; });
    ShapeFileGDI map(720, 360, kind, MapLayerSettings{});
    map.SetSize(0, 0, 720, 360);
    map.CenterOn(below);
    map.SetShowMoon(true);
    map.SetBackgroundColor(MapColour(0, 0, 0));
    VirtualDevice target(static_cast<plat::HDC>(nullptr));
    target.SetOutputSize(Size(720, 360), false);
    EXPECT_EQ(map.Paint(&target, 0, 0), 1);
    MapPixels pixels = ReadMapPixels(map.BackBuffer()->GetBitmap(Point(0, 0), Size(720, 360)));
    SkyClock::Set({});
    SetPZWData(previous);
    const std::vector<std::uint32_t> grey = {0xD8D8D0, 0xB0B0A8, 0xB4B4AC, 0xBCBCB4};
    MoonOnTheMap moon;
    moon.centre = CentreOfColours(pixels, grey);
    bool visible = false;
    moon.expected = map.GeoToScreen(below, visible);
    std::vector<int> columns(std::size_t(pixels.width), 0);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (std::find(grey.begin(), grey.end(), pixels.At(x, y)) != grey.end()) {
                ++moon.pixels;
                ++columns[std::size_t(x)];
            }
    const auto first = std::find_if(columns.begin(), columns.end(), [](int n) { return n > 0; });
    const auto last = std::find_if(columns.rbegin(), columns.rend(), [](int n) { return n > 0; });
    if (first != columns.end()) {
        moon.leftColumn = *first;
        moon.rightColumn = *last;
    }
    return moon;
}

// The full Moon of the total eclipse of 2026-03-03 (greatest at 11:33 UTC) stands opposite the
// Sun, over 6.4 N 170.2 W, its whole disk lit; at the new Moon of 2026-03-19 01:23 UTC
// nothing of it shows; at the first quarter of 2026-03-25 19:18 UTC its right half is lit,
// as seen from the north.
TEST(MapMoon, FullNewAndFirstQuarterMoonAtTheirPublishedTimes) {
    int disk = 0;
    MapPixels picture = ReadMapPixels(MakeMoonPicture());
    for (const std::uint32_t pixel : picture.pixels)
        disk += pixel != 0xFF00FF;
    const GeoPosition fullBelow = MapSpot(6.4, -170.2);
    const MoonOnTheMap full = PaintMoon(1772537580.0, fullBelow, MapKindFlat);
    EXPECT_GE(full.pixels, disk - 44) << "the whole disk, but for a column at most";
    EXPECT_NEAR(full.centre.x, full.expected.x, 1.0) << "half a degree";
    EXPECT_NEAR(full.centre.y, full.expected.y, 1.0) << "half a degree";
    EXPECT_EQ(PaintMoon(1773883380.0, MapSpot(-2, 161), MapKindFlat).pixels, 0);
    const MoonOnTheMap quarter = PaintMoon(1774466280.0, MapSpot(0, -70), MapKindFlat);
    EXPECT_GT(quarter.pixels, disk / 3);
    EXPECT_LT(quarter.pixels, disk * 2 / 3);
    EXPECT_GT(quarter.leftColumn, 30) << "the straight edge on the left";
    EXPECT_LT(quarter.rightColumn, 15) << "the round rim on the right";
}

// The globe's space holds twenty stars at the places a seeded generator gives, drawn before
// the disk: with the seed, their pixels are known.
TEST_F(MapPainting, TwentyStarsStandInSpace) {
    RandomGenerator seeded(4711);
    RandomGenerator* previous = RandomGenerator::GetGlobal();
    RandomGenerator::SetGlobal(&seeded);
    ShapeFileGDI globe(300, 300, MapKindGlobe, MapLayerSettings{});
    globe.SetSize(0, 0, 300, 300);
    globe.SetZoom(0.1);
    globe.SetBackgroundColor(MapColour(0, 0, 0));
    MapPixels pixels = PaintMap(globe);
    RandomGenerator::SetGlobal(previous);
    int stars = 0;
    for (const std::uint32_t pixel : pixels.pixels)
        stars += pixel == 0xC8C832u;
    EXPECT_EQ(stars, 20 * 4) << "two by two pixels each";
}

TEST_F(MapPainting, WeatherDrawsOncePerPlaceAndEmptyStationsTakeNoRoom) {
    ShapeFileGDI map(720, 360, MapKindFlat, MapLayerSettings{});
    map.SetSize(0, 0, 720, 360);
    map.showWeather = true;
    VirtualDevice target(static_cast<plat::HDC>(nullptr));
    target.SetOutputSize(Size(720, 360), false);
    map.Paint(&target, 0, 0);
    map.AddWeatherStation(Station(0, 0, 0, -1, -1, -120));
    map.AddWeatherStation(Station(0, 0, 3, 9, 4, 21));
    map.AddWeatherStation(Station(0, 0, 5, 18, 2, 11));
    map.AddWeatherStation(Station(40, 100, 0, 27, 0, -120));
    MapLabelRegion labels;
    map.DrawWeather(labels);
    EXPECT_EQ(labels.Count(), 2u) << "the empty station draws nothing, the third is covered";
}

TEST_F(MapPainting, NamesByLevelAndNoneNeverDrawn) {
    ShapeFileGDI map(720, 360, MapKindFlat, MapLayerSettings{});
    map.SetSize(0, 0, 720, 360);
    VirtualDevice target(static_cast<plat::HDC>(nullptr));
    target.SetOutputSize(Size(720, 360), false);
    map.Paint(&target, 0, 0);
    map.countryNames = {{"nOnE", MapSpot(10, 10), false, 0}, {"Chad", MapSpot(15, 19), false, 0}};
    map.cityNames = {{"Level0", MapSpot(-40, -60), false, 0},
                     {"Level2", MapSpot(-40, 60), false, 2},
                     {"Level4", MapSpot(40, -60), false, 4},
                     {"Flagged", MapSpot(40, 60), true, 0}};
    MapLabelRegion labels;
    map.DrawPlaceNames(labels, ShapeFileGDI::LabelLevel(8));
    EXPECT_EQ(labels.Count(), 3u) << "Chad, Level0 and Level2";
    EXPECT_EQ(ShapeFileGDI::LabelLevel(8.01), 4);
    EXPECT_EQ(ShapeFileGDI::LabelLevel(32.5), 8);
}

// Names of the next level show only above each zoom limit, never at it.
TEST(MapLabels, EachNameLevelStartsJustAboveItsZoom) {
    struct Case {
        double zoom;
        std::int32_t level;
    };
    for (const Case& c : {Case{1, 2}, Case{8, 2}, Case{8.01, 4}, Case{16, 4}, Case{16.01, 6},
                          Case{32, 6}, Case{32.01, 8}, Case{500, 8}})
        EXPECT_EQ(ShapeFileGDI::LabelLevel(c.zoom), c.level) << c.zoom;
}

// A label touching a taken one on any side is covered; one a pixel away is free.
TEST(MapLabels, TouchingLabelsAreCoveredOnEverySide) {
    MapLabelRegion labels;
    labels.Add(CRectangle(100, 100, 150, 120));
    EXPECT_TRUE(labels.Meets(CRectangle(150, 105, 180, 115))) << "right edge";
    EXPECT_TRUE(labels.Meets(CRectangle(70, 105, 100, 115))) << "left edge";
    EXPECT_TRUE(labels.Meets(CRectangle(110, 120, 140, 130))) << "bottom edge";
    EXPECT_TRUE(labels.Meets(CRectangle(110, 90, 140, 100))) << "top edge";
    EXPECT_FALSE(labels.Meets(CRectangle(151, 105, 180, 115))) << "right of it";
    EXPECT_FALSE(labels.Meets(CRectangle(70, 105, 99, 115))) << "left of it";
    EXPECT_FALSE(labels.Meets(CRectangle(110, 121, 140, 130))) << "below it";
    EXPECT_FALSE(labels.Meets(CRectangle(110, 90, 140, 99))) << "above it";
}

// Place names switched off leave the painted map as it is without names; switched on, the
// name shows.
TEST_F(MapPainting, PlaceNamesAreDrawnOnlyWhenShown) {
    const auto paint = [](bool names, bool shown) {
        ShapeFileGDI map(720, 360, MapKindFlat, MapLayerSettings{});
        map.SetSize(0, 0, 720, 360);
        if (names)
            map.cityNames = {{"Level0", MapSpot(-40, -60), false, 0}};
        map.SetShowPlaceNames(shown);
        PaintMap(map);
        return ReadMapPixels(map.BackBuffer()->GetBitmap(Point(0, 0), Size(720, 360))).pixels;
    };
    const std::vector<std::uint32_t> bare = paint(false, true);
    ASSERT_EQ(bare.size(), 720u * 360u);
    EXPECT_EQ(paint(true, false), bare);
    EXPECT_NE(paint(true, true), bare);
}

// Zoomed in beyond 8 the home arrow shows while home is set and is gone once it is hidden;
// at zoom 8 itself it does not show.
TEST_F(MapPainting, TheHomeArrowShowsOnlyWhileHomeIsSetAboveZoomEight) {
    const auto paint = [](double zoom, bool setHome, bool hide) {
        ShapeFileGDI map(720, 360, MapKindFlat, MapLayerSettings{});
        map.SetSize(0, 0, 720, 360);
        map.SetZoom(zoom);
        if (setHome)
            map.SetHome(MapSpot(0, 0));
        if (hide)
            map.HideHome();
        PaintMap(map);
        return ReadMapPixels(map.BackBuffer()->GetBitmap(Point(0, 0), Size(720, 360))).pixels;
    };
    const std::vector<std::uint32_t> bare = paint(10, false, false);
    ASSERT_EQ(bare.size(), 720u * 360u);
    EXPECT_NE(paint(10, true, false), bare);
    EXPECT_EQ(paint(10, true, true), bare);
    EXPECT_EQ(paint(8, true, false), paint(8, false, false));
}

// The force of a station's wind stands right of its arrow; a calm or unknown force shows no
// number.
TEST_F(MapPainting, TheWindsForceIsWrittenRightOfItsArrow) {
    const auto labelArea = [this](std::int8_t force) {
        ShapeFileGDI map(720, 360, MapKindFlat, MapLayerSettings{});
        map.SetSize(0, 0, 720, 360);
        map.showWeather = true;
        map.AddWeatherStation(Station(0, 0, 0, 9, force, -120));
        PaintMap(map);
        MapPixels pixels = ReadMapPixels(map.BackBuffer()->GetBitmap(Point(0, 0), Size(720, 360)));
        bool visible = false;
        const MapPoint point = map.GeoToScreen(MapSpot(0, 0), visible);
        int written = 0;
        for (int y = int(point.y); y < int(point.y) + 16; ++y)
            for (int x = int(point.x) + 32; x < int(point.x) + 48; ++x)
                written += pixels.At(x, y) != kSea;
        return written;
    };
    EXPECT_GT(labelArea(4), 5) << "the 4";
    EXPECT_EQ(labelArea(0), 0) << "calm";
    EXPECT_EQ(labelArea(-1), 0) << "unknown";
}

// The station's picture stands over the place below it on the side of the globe that is seen,
// and nowhere while it is on the far side.
TEST_F(MapPainting, TheStationShowsOnlyOnTheSideThatIsSeen) {
    const std::string file =
        (fs::temp_directory_path() / ("ardenix-mapsats-" + std::to_string(getpid()) + ".tle"))
            .string();
    const double epoch = 1221868800.0 + 0.51782528 * 86400 + 3 * 3600;
    const auto paint = [&](bool farSide) {
        ShapeFileGDI globe(300, 300, MapKindGlobe, MapLayerSettings{});
        globe.SetSize(0, 0, 300, 300);
        globe.SetSatelliteSource(
            "http://127.0.0.1:9/sats.tle", file, [](const std::string&, const std::string& path) {
                std::ofstream(path) << "ISS (ZARYA)\n"
                                       "1 25544U 98067A   08264.51782528 -.00002182  00000-0 "
                                       "-11606-4 0  2927\n"
                                       "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 "
                                       "15.72125391563537\n";
                return true;
            });
        globe.SetClock([epoch] { return epoch; });
        const GeoPosition below = globe.SatellitePosition(SatelliteStation);
        EXPECT_TRUE(below.IsSet());
        const double antipodeLongitude =
            below.longitude > 0 ? below.longitude - 180 : below.longitude + 180;
        globe.CenterOn(farSide ? MapSpot(-below.latitude, antipodeLongitude) : below);
        globe.SetZoom(1);
        globe.showSpacecraft = true;
        PaintMap(globe);
        MapPixels pixels =
            ReadMapPixels(globe.BackBuffer()->GetBitmap(Point(0, 0), Size(300, 300)));
        int panels = 0;
        for (const std::uint32_t pixel : pixels.pixels)
            panels += pixel == 0x2040C0u;
        return panels;
    };
    EXPECT_EQ(paint(false), 20 * 6 - 8 * 6) << "the panels beside the body, 20 by 6 pixels";
    EXPECT_EQ(paint(true), 0);
    fs::remove(file);
}

// The highlighted marker's name stands on yellow in a black frame whose bottom row lies just
// above the marker's point: down the column through the marker, a blank name shows the frame's
// top row, the yellow, the frame's bottom row and the lower half of the marker's red dot;
// across, the yellow fills the frame.
TEST_F(MapPainting, TheHighlightedNameStandsInItsFrameAboveTheMarker) {
    ShapeFileGDI map(400, 200, MapKindFlat, MapLayerSettings{});
    map.SetSize(0, 0, 400, 200);
    map.AddMarker(MapSpot(0, 0), "    ", 1, false);
    map.SetHighlightedName("    ");
    PaintMap(map);
    MapPixels pixels = ReadMapPixels(map.BackBuffer()->GetBitmap(Point(0, 0), Size(400, 200)));
    bool visible = false;
    const MapPoint point = map.GeoToScreen(MapSpot(0, 0), visible);
    std::string column;
    for (int y = int(point.y) - 20; y < int(point.y) + 4; ++y) {
        const std::uint32_t pixel = pixels.At(int(point.x), y);
        column += pixel == 0 ? 'k' : pixel == 0xFFFF00 ? 'y' : pixel == 0xE62800 ? 'r' : '.';
    }
    EXPECT_EQ(column, ".....kyyyyyyyyyyyyykrr..");
    // Across its middle the yellow fills the frame from side to side.
    std::string row;
    for (int x = int(point.x) - 40; x < int(point.x) + 40; ++x) {
        const std::uint32_t pixel = pixels.At(x, int(point.y) - 8);
        row += pixel == 0 ? 'k' : pixel == 0xFFFF00 ? 'y' : '.';
    }
    const std::size_t left = row.find('k');
    const std::size_t right = row.rfind('k');
    ASSERT_NE(left, right) << row;
    EXPECT_EQ(row.substr(left, right - left + 1), "k" + std::string(right - left - 1, 'y') + "k")
        << row;
}

TEST(MapScaleBar, LabelRounding) {
    EXPECT_EQ(ShapeFileGDI::ScaleLabel(9.96f), SString("10.0"));
    EXPECT_EQ(ShapeFileGDI::ScaleLabel(9.9f), SString("9.9"));
    EXPECT_EQ(ShapeFileGDI::ScaleLabel(10.0f), SString("10")) << "whole kilometres from 10";
    EXPECT_EQ(ShapeFileGDI::ScaleLabel(10.4f), SString("10"));
    EXPECT_EQ(ShapeFileGDI::ScaleLabel(1234.5f), SString("1235"));
}

// The places the screenshots dress the map with: two markers, three weather stations, a
// country's and a city's name.
const std::vector<GeoPosition>& DressedSpots() {
    static const std::vector<GeoPosition> spots = {
        MapSpot(52.5, 13.4),   MapSpot(35.7, 139.7), MapSpot(48.1, 11.6), MapSpot(40.7, -74.0),
        MapSpot(-33.9, 151.2), MapSpot(-10, -53),    MapSpot(-1.3, 36.8)};
    return spots;
}

// Compares the dressed picture with the same map, night and Moon and Sun included, left
// undressed: every visible dressed place changes the picture near it (more than 5 pixels
// within 12, the smallest marker being 4 pixels wide), and
// nothing changes farther than 90 pixels from all of them.
void ExpectTheDressingAtItsPlaces(ShapeFileGDI& map, MapPixels& dressed, MapPixels& plain,
                                  const char* name) {
    ASSERT_EQ(dressed.pixels.size(), plain.pixels.size()) << name;
    std::vector<MapPoint> shown;
    for (const GeoPosition& spot : DressedSpots()) {
        bool visible = false;
        const MapPoint point = map.GeoToScreen(spot, visible);
        if (visible)
            shown.push_back(point);
    }
    ASSERT_GE(shown.size(), 4u) << name << ": most places face the viewer";
    const auto changed = [&](std::int32_t x, std::int32_t y) {
        return dressed.At(x, y) != plain.At(x, y);
    };
    for (const MapPoint& point : shown) {
        int near = 0;
        for (std::int32_t y = std::max(0, std::int32_t(point.y) - 12);
             y < std::min(dressed.height, std::int32_t(point.y) + 12); ++y)
            for (std::int32_t x = std::max(0, std::int32_t(point.x) - 12);
                 x < std::min(dressed.width, std::int32_t(point.x) + 12); ++x)
                near += changed(x, y);
        EXPECT_GT(near, 5) << name << ": the place at " << point.x << "," << point.y << " is drawn";
    }
    int far = 0;
    for (std::int32_t y = 0; y < dressed.height; ++y)
        for (std::int32_t x = 0; x < dressed.width; ++x) {
            const bool away = std::all_of(shown.begin(), shown.end(), [&](const MapPoint& p) {
                return std::hypot(p.x - x, p.y - y) > 90;
            });
            far += away && changed(x, y);
        }
    EXPECT_EQ(far, 0) << name << ": nothing is drawn away from the dressed places";
}

TEST_F(MapPainting, ScreenshotsOfTheFlatMapAndTheGlobeShowTheirMarkersWeatherAndNames) {
    // The dressed and the plain map are painted at one instant of the sky: the night's edge
    // moves a pixel in well under a minute, which a slow build spends between the two.
    SkyClock::Set([] { return 1798761600.0; });
    struct RestoreSkyClock {
        ~RestoreSkyClock() { SkyClock::Set({}); }
    } restore;
    // The globe's stars are drawn from one fixed seed, as the global generator would seed
    // from the clock's second.
    const auto paintWithTheSameStars = [](ShapeFileGDI& map) {
        RandomGenerator* const before = RandomGenerator::GetGlobal();
        RandomGenerator stars(4711);
        RandomGenerator::SetGlobal(&stars);
        PaintMap(map);
        RandomGenerator::SetGlobal(before);
    };
    const auto sky = [](ShapeFileGDI& map) {
        map.SetDayNight(true);
        map.SetShowMoon(true);
        map.SetShowSun(true);
        map.showWeather = true;
    };
    const auto dress = [](ShapeFileGDI& map) {
        map.AddWeatherStation(Station(48.1, 11.6, 2, 27, 3, 14));
        map.AddWeatherStation(Station(40.7, -74.0, 12, 9, 6, 8));
        map.AddWeatherStation(Station(-33.9, 151.2, 30, 18, 2, 19));
        map.AddMarker(MapSpot(52.5, 13.4), "Anna", 1, false);
        map.AddMarker(MapSpot(35.7, 139.7), "Kenji", 2, true);
        map.SetHighlightedName("Anna");
        map.countryNames = {{"Brazil", MapSpot(-10, -53), false, 0}};
        map.cityNames = {{"Nairobi", MapSpot(-1.3, 36.8), false, 0}};
    };
    const auto flat = [&](bool dressed, const char* name) {
        ShapeFileGDI map(1024, 512, MapKindFlat, ProgramLayers());
        map.SetSize(0, 0, 1024, 512);
        map.ZoomBy(1);
        sky(map);
        if (dressed)
            dress(map);
        paintWithTheSameStars(map);
        const Bitmap shot = map.BackBuffer()->GetBitmap(Point(0, 0), Size(1024, 512));
        if (name)
            SaveShot(shot, name);
        return ReadMapPixels(shot);
    };
    {
        ShapeFileGDI map(1024, 512, MapKindFlat, ProgramLayers());
        map.SetSize(0, 0, 1024, 512);
        map.ZoomBy(1);
        MapPixels dressed = flat(true, "worldmap_flat.png");
        MapPixels plain = flat(false, nullptr);
        ExpectTheDressingAtItsPlaces(map, dressed, plain, "flat");
    }

    const auto globe = [&](bool dressed, const char* name) {
        ShapeFileGDI map(640, 640, MapKindGlobe, ProgramLayers());
        map.SetBackgroundColor(MapColour(0, 0, 0));
        map.SetSize(0, 0, 640, 640);
        map.CenterOn(MapSpot(30, 20));
        map.SetZoom(0.75);
        sky(map);
        if (dressed)
            dress(map);
        paintWithTheSameStars(map);
        const Bitmap shot = map.BackBuffer()->GetBitmap(Point(0, 0), Size(640, 640));
        if (name)
            SaveShot(shot, name);
        return ReadMapPixels(shot);
    };
    ShapeFileGDI map(640, 640, MapKindGlobe, ProgramLayers());
    map.SetSize(0, 0, 640, 640);
    map.CenterOn(MapSpot(30, 20));
    map.SetZoom(0.75);
    MapPixels dressed = globe(true, "worldmap_globe.png");
    MapPixels plain = globe(false, nullptr);
    ExpectTheDressingAtItsPlaces(map, dressed, plain, "globe");
}

} // namespace
