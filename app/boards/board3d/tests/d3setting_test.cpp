/*
 * Saves and loads the perspective board's view settings, and checks what loading makes of missing,
 * out-of-range and older input. The file tests work in a scratch folder: Save, WriteGroup or a
 * plain text fills a file there, Load reads it into a D3Setting, and the fields are compared. The
 * catalogue test instead changes the one global D3Setting, which D3SettingParams reaches through a
 * bound store, so it must unbind the store and restore the defaults before it ends. The clamp
 * table holds the limits that the other tests' values rely on, such as 4 to 80 for the rotation.
 */
#include "app/boards/board3d/d3setting.h"

#include "app/looks/chessmen/pixelgrid.h"
#include "app/settings/rzconfig.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "framework/draw/geometry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using settingstest::ScratchFolder;

// Writes keys of the group "3DSetting" into the file.
void WriteGroup(const DirEntry& path, const std::function<void(RZConfig&)>& write) {
    // The config object lives only for this call, so it is gone before the caller loads the same
    // file.
    RZConfig config(path);
    // Emptying the group first leaves the caller's keys alone in it, so a key the callback does
    // not write is truly missing for Load.
    config.ResetGroup("3DSetting");
    write(config);
}

TEST(D3SettingTest, SaveAndLoadGiveBackEveryStoredField) {
    ScratchFolder folder;
    const DirEntry path = folder.Entry("App.rzini");
    D3Setting saved;
    // Load limits several numbers, so the ones saved here lie inside their ranges, as 7.5 does in
    // 2 to 10; one outside would come back changed. Values away from the defaults, such as Shadows
    // off, show that a field was read and not just left as constructed.
    saved.observer = {10, 20, 30};
    saved.light = D3Light(0.8, 0.4, {1, 2, 3});
    saved.SqSize = 7.5;
    saved.BoardMargin = 2.5;
    saved.Rotation = 12;
    saved.Shadows = false;
    saved.Grating = true;
    saved.Pieces = 1;
    saved.Animation = 5;
    saved.SmoothAnim = true;
    saved.SqMarkSimple = true;
    saved.ColWhitePieces = RgbColor(1, 2, 3);
    saved.ColBlackPieces = RgbColor(4, 5, 6);
    saved.ColWhiteSquares = RgbColor(7, 8, 9);
    saved.ColBlackSquares = RgbColor(10, 11, 12);
    saved.ColBG = RgbColor(13, 14, 15);
    saved.ColMarg = RgbColor(16, 17, 18);
    saved.SizeCoeff = 0.125;
    // These two differ from the defaults 0.00029 and false, so the last checks would notice if
    // either came back from the file.
    saved.zoomAngle = 0.7;
    saved.preview = true;
    saved.Save(path);

    D3Setting loaded;
    loaded.Load(path);
    EXPECT_EQ(loaded.observer, saved.observer);
    EXPECT_EQ(loaded.light.Direction(), saved.light.Direction());
    // Doubles are compared exactly: 0.8 has to come back from the file without any rounding.
    EXPECT_EQ(loaded.light.Intensity(), 0.8);
    EXPECT_EQ(loaded.light.Ambient(), 0.4);
    EXPECT_EQ(loaded.SqSize, 7.5);
    EXPECT_EQ(loaded.BoardMargin, 2.5);
    EXPECT_EQ(loaded.Rotation, 12);
    EXPECT_FALSE(loaded.Shadows);
    EXPECT_TRUE(loaded.Grating);
    EXPECT_EQ(loaded.Pieces, 1);
    EXPECT_EQ(loaded.Animation, 5);
    EXPECT_TRUE(loaded.SmoothAnim);
    EXPECT_TRUE(loaded.SqMarkSimple);
    EXPECT_EQ(loaded.ColWhitePieces, saved.ColWhitePieces);
    EXPECT_EQ(loaded.ColBlackPieces, saved.ColBlackPieces);
    EXPECT_EQ(loaded.ColWhiteSquares, saved.ColWhiteSquares);
    EXPECT_EQ(loaded.ColBlackSquares, saved.ColBlackSquares);
    EXPECT_EQ(loaded.ColBG, saved.ColBG);
    EXPECT_EQ(loaded.ColMarg, saved.ColMarg);
    EXPECT_EQ(loaded.SizeCoeff, 0.125);
    // The zoom angle and the preview mode are not stored.
    EXPECT_EQ(loaded.zoomAngle, 0.00029);
    EXPECT_FALSE(loaded.preview);
}

// The catalogue set of the program forwards its steps to the global view settings once their
// store is bound, and does nothing to them without one.
TEST(D3SettingTest, CatalogueSetRoundTripsTheGlobalSettings) {
    ScratchFolder folder;
    const DirEntry path = folder.Entry("App.rzini");
    D3Setting& global = D3Setting::Global();
    D3SettingStore store;
    // The binding belongs to the class, not to one object, so params reaches the global settings
    // through this local store.
    D3SettingParams::BindStore(&store);
    D3SettingParams params;
    global.Rotation = 40;
    global.Shadows = false;
    params.Save(path);
    // Overwrites the 40 and the switched-off shadows in memory, so finding them again after Load
    // proves they came from the file.
    params.SetDefaults();
    EXPECT_EQ(global.Rotation, D3Setting().Rotation);
    EXPECT_TRUE(global.Shadows);
    params.Load(path);
    EXPECT_EQ(global.Rotation, 40);
    EXPECT_FALSE(global.Shadows);

    // The store is a local object, so its pointer is taken back before it goes out of scope.
    D3SettingParams::BindStore(nullptr);
    // With no store bound this must not reach the global settings: the 40 loaded above stays.
    params.SetDefaults();
    EXPECT_EQ(global.Rotation, 40);
    // The global object outlives the test, so it is put back by hand for whatever runs next in the
    // process.
    global.SetDefaults();
}

TEST(D3SettingTest, MissingKeysKeepTheirFields) {
    ScratchFolder folder;
    const DirEntry path = folder.Entry("Layout.rzini");
    // The light vector is the only key in the group; intensity, ambient and observer have to keep
    // what they held before Load.
    WriteGroup(path, [](RZConfig& config) { config.WriteVector("LightVec", Point3D(0, 3, 4)); });
    D3Setting setting;
    // Unlike the default (57, -1, 83), so a Load that reset missing fields to their defaults would
    // be caught.
    setting.observer = {1, 2, 3};
    setting.Load(path);
    EXPECT_EQ(setting.observer, (D3Vector{1, 2, 3}));
    EXPECT_EQ(setting.light.Intensity(), 1.0);
    EXPECT_EQ(setting.light.Ambient(), 0.27);
    EXPECT_EQ(setting.light.Direction(), (D3Vector{0, 3, 4}));
    // The direction keeps the length it was stored with and is not scaled to 1: the root of 0 + 9
    // + 16 is 5.
    EXPECT_EQ(setting.light.Length(), 5.0);
}

// Numbers from a settings or layout file are kept in the dialog's ranges: a rotation of 0
// would divide by zero when the pieces are turned, huge ones would build huge pieces.
struct ClampCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // Five numbers as written to the file, followed by the same five, in the same order, as Load
    // should leave them.
    std::int16_t rotation;
    std::int16_t pieces;
    std::int16_t animation;
    double squareSize;
    double margin;
    std::int16_t rotationAfter;
    std::int16_t piecesAfter;
    std::int16_t animationAfter;
    double squareSizeAfter;
    double marginAfter;
};

class D3SettingClampTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(D3SettingClampTest, LoadBringsNumbersIntoTheirRanges) {
    const ClampCase& c = GetParam();
    ScratchFolder folder;
    const DirEntry path = folder.Entry("App.rzini");
    // Puts the numbers into the file as they are, past D3Setting, so that the limiting seen below
    // happens in Load.
    WriteGroup(path, [&c](RZConfig& config) {
        config.WriteShort("Rotation", c.rotation);
        config.WriteShort("Pieces", c.pieces);
        config.WriteShort("Animation", c.animation);
        config.WriteDouble("SqSize", c.squareSize);
        config.WriteDouble("BoardMargin", c.margin);
    });
    D3Setting setting;
    setting.Load(path);
    EXPECT_EQ(setting.Rotation, c.rotationAfter);
    EXPECT_EQ(setting.Pieces, c.piecesAfter);
    EXPECT_EQ(setting.Animation, c.animationAfter);
    EXPECT_EQ(setting.SqSize, c.squareSizeAfter);
    EXPECT_EQ(setting.BoardMargin, c.marginAfter);
}

// Zero and Negative meet the lower limits, Huge the upper ones (32767 is the largest 16-bit
// value), and InRange shows that good numbers pass unchanged. For example, a rotation of -5
// becomes 4 and 32767 becomes 80, while 0 is itself a valid lowest value for pieces and animation.
INSTANTIATE_TEST_SUITE_P(
    Values, D3SettingClampTest,
    ::testing::Values(ClampCase{"Zero", 0, 0, 0, 0, 0, 4, 0, 0, 2.0, 0.1},
                      ClampCase{"Negative", -5, -5, -5, -5, -5, 4, 0, 0, 2.0, 0.1},
                      ClampCase{"Huge", 32767, 32767, 32767, 1e9, 1e9, 80, 2, 9, 10.0, 20.0},
                      ClampCase{"InRange", 26, 1, 3, 5.8, 1.0, 26, 1, 3, 5.8, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(D3SettingTest, DefaultsAndResetView) {
    D3Setting setting;
    EXPECT_EQ(setting.observer, (D3Vector{57, -1, 83}));
    EXPECT_EQ(setting.light.Ambient(), 0.27);
    EXPECT_EQ(setting.ColBG, RgbColor(0, 72, 80));
    setting.observer = {1, 1, 1};
    // Not the built-in 0.00029, so the last check shows that ResetView takes the zoom from this
    // field, while the observer returns to its fixed start.
    setting.defaultZoomAngle = 0.2;
    setting.ResetView();
    EXPECT_EQ(setting.observer, (D3Vector{57, -1, 83}));
    EXPECT_EQ(setting.zoomAngle, 0.2);
}

} // namespace

// After an upgrade only the older text file may hold the group: its section is read (and kept
// in the ranges); with neither file, or a text file without the section, nothing changes, not
// even a field out of its range.
TEST(D3SettingTest, TheOlderTextFileAnswersWhileTheBinaryFileHasNoGroup) {
    // Each row gives the rotation and shadows expected after Load. The first expects Shadows=1 to
    // arrive as false, unlike the untouched true of the rows that have no such key to read.
    const struct {
        const char* name;
        const char* text; // the older text file, or null for none
        std::int16_t rotation;
        bool shadows;
    } cases[] = {
        {"Section", "[3DSetting]\nRotation=30\nShadows=1\n", 30, false},
        {"SectionOutOfRange", "[3DSetting]\nRotation=200\n", 80, true},
        {"OtherSection", "[Other]\nRotation=30\nShadows=1\n", 90, true},
        {"NoFile", nullptr, 90, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each row, so that no text file of an earlier row can answer for a later
        // one.
        ScratchFolder folder;
        if (c.text)
            settingstest::WriteWhole(folder / "Layout.ini",
                                     settingstest::Bytes(c.text, c.text + std::strlen(c.text)));
        D3Setting setting;
        // Outside 4 to 80 on purpose. If Load limited the fields without having found a section,
        // 90 would turn into 80; the last two rows expect it to stay 90, while the 200 read from a
        // section does become 80.
        setting.Rotation = 90;
        setting.Load(folder.Entry("Layout.ini"));
        EXPECT_EQ(setting.Rotation, c.rotation);
        EXPECT_EQ(setting.Shadows, c.shadows);
    }
}
