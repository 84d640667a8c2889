/*
 * Writes small map layer files into a temporary folder, builds a ShapeFileLoader on them and
 * checks the shapes, trees and refusal messages it ends up with. The fixture owns the folder and a
 * settings object; a test first saves its files, then sets switches and memory, and constructs the
 * loader last, because the results are read straight from the constructed object. Country results
 * lie in quadtrees, so a recursive counter looks sets up by record number. The last test works on
 * the program's own resource folder instead.
 */
#include "app/looks/worldmap/shapefileloader.h"
#include "app/looks/worldmap/tests/layerfilewriter.h"
#include "app/settings/chessparams.h"
#include "common/testing/testfoldername.h"
#include "common/testing/testfolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A program folder with a "Globe" folder beside it, removed after the test.
class LayerFolders : public testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keep test processes running at the same time out of each
        // other's folders.
        root = fs::temp_directory_path() / ("ardenix-layers-" + std::to_string(::getpid()) + "-" +
                                            ardenix_testing::CurrentTestFolderName());
        // Process ids come round again, so a folder left by an aborted run could bear this name;
        // its files would change which layers are found.
        fs::remove_all(root);
        fs::create_directories(root / "Program");
        fs::create_directories(root / "Globe");
        settings.programFolder = DirEntry(SString((root / "Program").string().c_str()));
        settings.globeFolder = DirEntry(SString((root / "Globe").string().c_str()));
        // 4u << 20 KB is 4,194,304 KB, or 4 GB, far above the memory limits tested below, so
        // memory holds no layer back unless a test lowers it.
        settings.physicalMemoryKB = 4u << 20;
    }
    void TearDown() override { fs::remove_all(root); }

    std::string InProgram(const char* name) const { return (root / "Program" / name).string(); }
    std::string InGlobe(const char* name) const { return (root / "Globe" / name).string(); }

    // A country file of one record with the given number around the longitude.
    void SaveCountry(const std::string& path, std::int32_t number, double longitude) const {
        LayerFileWriter file;
        file.Polygon(number, LayerRing(4, longitude, 10), {0});
        file.Save(path);
    }

    fs::path root;
    MapLayerSettings settings;
};

// Adds up the matches in this node and, recursively, in its children, skipping absent ones. A set
// stored in two nodes would count twice, so an expected 1 also shows that it was filed once.
std::size_t CountLayerSets(const PolygonNode& node, std::int32_t recordId) {
    std::size_t count = 0;
    for (const CountryPolygonSet& set : node.Sets())
        count += set.recordId == recordId;
    for (int q = 0; q < 4; ++q)
        if (node.Child(q))
            count += CountLayerSets(*node.Child(q), recordId);
    return count;
}

TEST_F(LayerFolders, AHeaderOnlyFileGivesNoShapesAndNoMessage) {
    LayerFileWriter().Save(InProgram("lakes.rzw"));
    // An ASSERT, since the expectations below mean nothing if the writer put more than the
    // 100-byte shapefile header into the file.
    ASSERT_EQ(fs::file_size(InProgram("lakes.rzw")), 100u);
    settings.drawLakes = true;
    ShapeFileLoader loader(settings);
    EXPECT_TRUE(loader.Lakes().empty());
    EXPECT_TRUE(loader.Refusals().empty());
    EXPECT_FALSE(loader.IsLoaded()) << "no country file at all";
}

TEST_F(LayerFolders, SmallLakesAreDroppedAndPointRecordsSkipped) {
    LayerFileWriter lakes;
    // 12 points is the largest lake dropped here and the 13 points of record 3 are kept, so the
    // two records pin the limit from both sides.
    lakes.Polygon(1, LayerRing(12, 0, 0), {0});
    lakes.Point(2, 5, 5);
    // The part starts 0, 6 and 9 cut the 13 points into 0-5, 6-8 and 9-12, hence the three
    // polygons expected below. The limit goes by the whole record, as no single part has 13
    // points.
    lakes.Polygon(3, LayerRing(13, 0, 0), {0, 6, 9});
    lakes.Save(InProgram("lakes.rzw"));
    LayerFileWriter countries;
    // Point records stand before and between the polygons, so skipping one must still leave the
    // reader at the start of the next record. Polygons 2 and 4 keep their own numbers.
    countries.Point(1, 1, 1);
    countries.Polygon(2, LayerRing(5, 20, 20), {0});
    countries.Point(3, 1, 1);
    countries.Polygon(4, LayerRing(6, -40, -20), {0});
    countries.Save(InProgram("worldEx.rzw"));
    settings.drawLakes = true;
    ShapeFileLoader loader(settings);
    ASSERT_EQ(loader.Lakes().size(), 1u);
    const CountryPolygonSet& lake = loader.Lakes()[0];
    EXPECT_EQ(lake.polygons.size(), 3u);
    EXPECT_EQ(lake.innerFillColor, MapColour(0, 200, 0));
    EXPECT_EQ(lake.fillColor, MapColour(0, 0, 200));
    EXPECT_TRUE(loader.IsLoaded());
    EXPECT_EQ(CountLayerSets(loader.CountryTree(), 2), 1u);
    EXPECT_EQ(CountLayerSets(loader.CountryTree(), 4), 1u);
    EXPECT_EQ(loader.CountryTree().CountSets(), 2u);
    EXPECT_TRUE(loader.Refusals().empty());
}

TEST_F(LayerFolders, TheOlderWorldFileStandsInWithoutRegionsOrExtras) {
    LayerFileWriter world;
    // The older layout has no shapefile header, so what the writer starts with is thrown away. The
    // bytes are then a zero, and for each shape a point count, the points as pairs of doubles, and
    // another zero.
    world.bytes.clear();
    world.LittleEndian(0);
    for (int record = 0; record < 2; ++record) {
        world.LittleEndian(3);
        for (int i = 0; i < 3; ++i) {
            world.Double(40 + i); // latitude first
            world.Double(-70 + record);
        }
        world.LittleEndian(0);
    }
    // The stream is a temporary, destroyed at the end of this statement; that flushes and closes
    // the file before the loader opens it.
    std::ofstream(InProgram("world.rzw"), std::ios::binary)
        .write(reinterpret_cast<const char*>(world.bytes.data()), world.bytes.size());
    SaveCountry(InProgram("extra1.rzw"), 9, 5);
    settings.drawHiRes = true;
    settings.mapExtra[0] = true;
    ShapeFileLoader loader(settings);
    EXPECT_TRUE(loader.IsLoaded());
    // Shapes from this file carry -1, the same number the built-in regions have. With the five
    // regions added the count would be 7, not 2.
    EXPECT_EQ(CountLayerSets(loader.CountryTree(), -1), 2u);
    EXPECT_EQ(loader.CountryTree().CountSets(), 2u) << "no built-in regions";
    EXPECT_EQ(loader.DetailTree().CountSets(), 0u) << "no extra files";
    // Gathers sets from the root and its direct children only, which is enough to get hold of one
    // of the two shapes.
    std::vector<const CountryPolygonSet*> found;
    const PolygonNode* node = &loader.CountryTree();
    for (const CountryPolygonSet& set : node->Sets())
        found.push_back(&set);
    for (int q = 0; q < 4; ++q)
        if (node->Child(q))
            for (const CountryPolygonSet& set : node->Child(q)->Sets())
                found.push_back(&set);
    ASSERT_FALSE(found.empty());
    // Both shapes have latitudes 40, 41, 42, so it doesn't matter which was found first. Without
    // the swap this would read -70 or -69.
    EXPECT_EQ(found[0]->polygons[0].points[1].latitude, 41) << "points turned to longitude last";
}

// The countries by "DrawHiRes", "extra0.rzw" and the memory.
struct CountryChoice {
    const char* name;
    bool drawHiRes;
    bool extraZero;
    std::uint32_t memoryKB;
    // Expected number of built-in regions, counted by their record number -1.
    std::size_t regions;
    std::size_t detailed;
    bool detailedLoaded;
};

// Found by googletest when it prints a parameter, so a failing case shows its name instead of raw
// bytes.
std::ostream& operator<<(std::ostream& out, const CountryChoice& c) {
    return out << c.name;
}

class CountryChoices : public LayerFolders, public testing::WithParamInterface<CountryChoice> {};

TEST_P(CountryChoices, PickRegionsAndExtras) {
    const CountryChoice& c = GetParam();
    SaveCountry(InProgram("worldEx.rzw"), 1, 30);
    if (c.extraZero)
        SaveCountry(InProgram("extra0.rzw"), 50, 60);
    SaveCountry(InProgram("extra2.rzw"), 52, 70);
    SaveCountry(InProgram("extra3.rzw"), 53, 80);
    settings.drawHiRes = c.drawHiRes;
    settings.physicalMemoryKB = c.memoryKB;
    // The switches count from zero while the files count from one: index 1 belongs to
    // "extra2.rzw". "extra3.rzw" is on disk with its switch left alone, so it must not add to the
    // detail tree.
    settings.mapExtra[1] = true;
    ShapeFileLoader loader(settings);
    EXPECT_EQ(CountLayerSets(loader.CountryTree(), -1), c.regions);
    EXPECT_EQ(CountLayerSets(loader.CountryTree(), 1), 1u);
    EXPECT_EQ(loader.DetailTree().CountSets(), c.detailed);
    EXPECT_EQ(loader.IsDetailedSetLoaded(), c.detailedLoaded);
}

// 92160 KB (90 MB) is just enough for the detailed set and 92159 is one too few, so a change from
// "at least" to "more than" fails here. When the set is not loaded, for want of memory or of
// "extra0.rzw", the five regions appear, but only with drawHiRes on.
INSTANTIATE_TEST_SUITE_P(
    Settings, CountryChoices,
    testing::Values(CountryChoice{"HiResOff", false, true, 1u << 20, 0, 0, false},
                    CountryChoice{"DetailedSet", true, true, 92160, 0, 1, true},
                    CountryChoice{"LittleMemory", true, true, 92159, 5, 1, false},
                    CountryChoice{"NoExtraZero", true, false, 1u << 20, 5, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayerFolders, MemoryGatesAndTheGlobeFolderFirst) {
    // 245760 KB is 240 MB: enough for lakes, too little for rivers and roads.
    settings.physicalMemoryKB = 245760;
    ShapeFileLoader gated(settings);
    EXPECT_TRUE(gated.HasMemoryForLayer(MapLayerLakes));
    EXPECT_FALSE(gated.HasMemoryForLayer(MapLayerRivers));
    EXPECT_FALSE(gated.HasMemoryForLayer(MapLayerRoads));

    SaveCountry(InProgram("worldEx.rzw"), 1, 0);
    SaveCountry(InGlobe("worldEx.rzw"), 2, 0);
    ShapeFileLoader loader(settings);
    EXPECT_EQ(loader.FindMapFile("worldEx.rzw").GetFull(), SString(InGlobe("worldEx.rzw").c_str()));
    EXPECT_EQ(CountLayerSets(loader.CountryTree(), 2), 1u);
    // The globe folder's file replaces the program folder's; the two are not merged.
    EXPECT_EQ(CountLayerSets(loader.CountryTree(), 1), 0u);
    // "roads.rzw" exists in neither folder, so the answer is the program folder's path and doesn't
    // promise that the file is there.
    EXPECT_EQ(loader.FindMapFile("roads.rzw").GetFull(), SString(InProgram("roads.rzw").c_str()));
}

// Lakes, roads and rivers are each read only when their switch is on, whatever the others.
TEST_F(LayerFolders, EachLineLayerIsReadOnlyWhenSwitchedOn) {
    for (const char* name : {"lakes.rzw", "roads.rzw", "rivers.rzw"}) {
        LayerFileWriter layer;
        // 13 points, because a smaller ring would be dropped from the lakes and look like a layer
        // not read.
        layer.Polygon(1, LayerRing(13, 0, 0), {0});
        layer.Save(InProgram(name));
    }
    for (int on = 0; on < 3; ++on) {
        settings.drawLakes = on == 0;
        settings.drawRoads = on == 1;
        settings.drawRivers = on == 2;
        ShapeFileLoader loader(settings);
        EXPECT_EQ(loader.Lakes().size(), on == 0 ? 1u : 0u) << on;
        EXPECT_EQ(loader.Roads().size(), on == 1 ? 1u : 0u) << on;
        EXPECT_EQ(loader.Rivers().size(), on == 2 ? 1u : 0u) << on;
    }
}

// A shape of no parts and no points fills exactly the fixed part of its record, and a last
// part may start at the point count: neither is damage, and the records behind them are read.
TEST_F(LayerFolders, AnEmptyShapeAndAnEmptyLastPartAreNoDamage) {
    LayerFileWriter rivers;
    rivers.Polygon(1, LayerRing(5, 0, 0), {0});
    rivers.Record(2, 3, 0, 0, {}, {});
    const std::vector<double> ring = LayerRing(5, 9, 9);
    // With 5 points, part 0 takes points 0-4 and the part starting at 5 is empty. Record 4 behind
    // it shows that reading goes on.
    rivers.Record(3, 3, 2, 5, {0, 5}, ring);
    rivers.Polygon(4, LayerRing(5, 0, 0), {0});
    rivers.Save(InProgram("rivers.rzw"));
    settings.drawRivers = true;
    ShapeFileLoader loader(settings);
    EXPECT_TRUE(loader.Refusals().empty());
    // The shape without points counts too: it still yields a set.
    EXPECT_EQ(loader.Rivers().size(), 4u);
}

// A damaged second record after a good first one.
struct DamagedRecord {
    const char* name;
    // Both counts are written into the record as given and may contradict the parts and points
    // that really follow.
    std::int32_t partCount;
    std::int32_t pointCount;
    std::vector<std::int32_t> parts;
    std::int32_t pointsWritten;
    // Added to the record's stated length, in the 16-bit words shapefiles use; 0 leaves the length
    // right.
    std::int32_t lengthAdjustWords;
};

std::ostream& operator<<(std::ostream& out, const DamagedRecord& c) {
    return out << c.name;
}

class DamagedRecords : public LayerFolders, public testing::WithParamInterface<DamagedRecord> {};

TEST_P(DamagedRecords, AreRefusedAndTheShapesBeforeStay) {
    const DamagedRecord& c = GetParam();
    LayerFileWriter rivers;
    rivers.Polygon(1, LayerRing(5, 0, 0), {0});
    rivers.Record(2, 3, c.partCount, c.pointCount, c.parts, LayerRing(c.pointsWritten, 9, 9),
                  c.lengthAdjustWords);
    rivers.Polygon(3, LayerRing(5, 0, 0), {0});
    rivers.Save(InProgram("rivers.rzw"));
    settings.drawRivers = true;
    ShapeFileLoader loader(settings);
    // Record 3 is sound but is not read: the first damaged record ends the file, leaving record 1
    // and a single message.
    EXPECT_EQ(loader.Rivers().size(), 1u);
    ASSERT_EQ(loader.Refusals().size(), 1u);
    EXPECT_NE(std::string(loader.Refusals()[0].GetStr()).find("rivers.rzw"), std::string::npos);
}

// Each case breaks one rule. The 12501 parts are all written out, so that count can't be refused
// for missing bytes; {0, 3, 1} stays below the 4 points, so only its order is wrong.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedRecords,
    testing::Values(DamagedRecord{"MorePointsThanBytes", 1, 1000, {0}, 4, 0},
                    DamagedRecord{"MorePartsThanBytes", 400, 4, {0}, 4, 0},
                    DamagedRecord{"NegativePointCount", 1, -1, {0}, 4, 0},
                    DamagedRecord{"NegativePartCount", -2, 4, {0}, 4, 0},
                    DamagedRecord{"PartsBeyondTheLimit", 12501, 4,
                                  std::vector<std::int32_t>(12501, 0), 4, 0},
                    DamagedRecord{"PartIndexBeyondThePoints", 2, 4, {0, 9}, 4, 0},
                    DamagedRecord{"PartIndexesOutOfOrder", 3, 4, {0, 3, 1}, 4, 0},
                    DamagedRecord{"NegativeFirstPart", 1, 4, {-1}, 4, 0},
                    DamagedRecord{"LengthBeyondTheFile", 1, 4, {0}, 4, 100000},
                    DamagedRecord{"LengthShorterThanTheShape", 1, 4, {0}, 4, -60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayerFolders, AWorldFileCountBeyondTheBytesIsRefused) {
    LayerFileWriter world;
    world.bytes.clear();
    world.LittleEndian(0);
    world.LittleEndian(1);
    world.Double(10);
    world.Double(20);
    world.LittleEndian(0);
    // 1 << 28 points of 16 bytes make 2^32 bytes, which wraps to 0 in 32-bit arithmetic. A size
    // check has to be done in a wider type or by dividing, or this count would seem to fit.
    world.LittleEndian(1 << 28);
    world.Double(10);
    std::ofstream(InProgram("world.rzw"), std::ios::binary)
        .write(reinterpret_cast<const char*>(world.bytes.data()), world.bytes.size());
    ShapeFileLoader loader(settings);
    EXPECT_EQ(loader.CountryTree().CountSets(), 1u);
    EXPECT_EQ(loader.Refusals().size(), 1u);
    // A refusal doesn't unload the map: the country read before the damage still counts as loaded.
    EXPECT_TRUE(loader.IsLoaded());
}

TEST(ShapeFileLoaderTest, ByteOrders) {
    // The high bit in 0x84 makes the little-endian value negative, and a byte widened with its
    // sign would turn the big-endian one into 0xFFFFFF84.
    const std::uint8_t bytes[] = {0x01, 0x02, 0x03, 0x84};
    EXPECT_EQ(ShapeFileLoader::ReadBigEndian32(bytes), 0x01020384);
    EXPECT_EQ(ShapeFileLoader::ReadLittleEndian32(bytes), std::int32_t(0x84030201u));
}

} // namespace

namespace {

TEST(MapLayerSettingsTest, FromTheProgramFindTheResourceGlobeFolder) {
    const std::string resources = (fs::path(ARDENIX_SOURCE_DIR) / "resources").string();
    setenv("ARDENIX_RESOURCES", resources.c_str(), 1);
    ChessParams chess;
    chess.DrawLakes = true;
    chess.MapExtra3 = true;
    const MapLayerSettings settings = MapLayerSettings::FromProgram(chess);
    // The variable is process-wide, so it goes before other tests run. The loader below is built
    // after that and has to manage with the folders already stored in the settings.
    unsetenv("ARDENIX_RESOURCES");
    EXPECT_TRUE(settings.drawLakes);
    EXPECT_FALSE(settings.drawRivers);
    EXPECT_TRUE(settings.mapExtra[2]);
    EXPECT_GT(settings.physicalMemoryKB, 0u);
    ShapeFileLoader loader(settings);
    EXPECT_TRUE(loader.HasWorldExFile());
    EXPECT_TRUE(loader.IsLoaded());
    EXPECT_GT(loader.Lakes().size(), 100u);
    EXPECT_TRUE(loader.Refusals().empty());
}

} // namespace
