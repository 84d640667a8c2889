// The board settings sets: defaults and design presets, a round trip of the three sets with
// their scenery groups through one file, the 2D keys read only with "type", user designs,
// backgrounds, and stored values out of range.
#include "app/looks/boardsettings/boardparams.h"

#include "app/looks/chessmen/boarddesign.h"
#include "app/looks/chessmen/chessmensetcache.h"
#include "app/looks/chessmen/pixelgrid.h"
#include "app/looks/chessmen/texturelibrary.h"
#include "app/settings/layoutparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/settingssets.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "framework/draw/gradient.h"
#include "framework/window/zwdata.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace {

using settingstest::ScratchFolder;

// The window library's data, which rendered piece sets draw with.
class BoardParamsTest : public ::testing::Test {
protected:
    // The old pointer is read before the new one is set; the other way round, the fixture would
    // save its own data and the previous binding would be lost.
    void SetUp() override { previous = GetPZWData(), SetPZWData(&data); }
    void TearDown() override {
        // The cache is emptied while this test's window data is still bound, so no piece set drawn
        // with it stays cached for a later test.
        PieceSetCache::Clear();
        SetPZWData(previous);
    }

    // A member, so it outlives the test body and TearDown, and the bound pointer stays valid for
    // as long as a test can draw.
    ZWData data;

private:
    // What was bound before the test, possibly null; TearDown puts it back as it was.
    ZWData* previous = nullptr;
};

// Compares the three 8-bit channels exactly and looks at nothing else a Color may hold. Checks
// that expect a system colour use operator== instead.
bool SameRgb(const Color& a, int red, int green, int blue) {
    return a.Get8BitRed() == red && a.Get8BitGreen() == green && a.Get8BitBlue() == blue;
}

// Binds layout settings with the gradient and window-colour switches as asked.
class BoundLayout {
public:
    BoundLayout(bool gradients, bool windowColours) {
        layout.gradients = gradients;
        layout.windowColors = windowColours;
        // Binds the address of the member, not a copy, so the settings apply just as long as this
        // object lives. Declare it in a block that encloses the calls it should affect.
        BindLayoutSettings(&layout);
    }
    // Binds null rather than the earlier settings, so these objects must not be nested: after the
    // inner one ends, the outer one would no longer have an effect.
    ~BoundLayout() { BindLayoutSettings(nullptr); }

private:
    LayoutParams layout;
};

TEST_F(BoardParamsTest, AFreshSetHasTheElegantDesignAndPlainValues) {
    BoardParams set;
    // An ASSERT, because the next line dereferences the pointer and a null design would crash the
    // whole test program.
    ASSERT_NE(set.GetDesign(), nullptr);
    const BoardDesign& design = *set.GetDesign();
    EXPECT_EQ(design.kind, BoardDesign::kColorKind);
    EXPECT_TRUE(SameRgb(design.whitePieceColor, 246, 255, 246));
    EXPECT_TRUE(SameRgb(design.blackPieceColor, 0, 0, 0));
    EXPECT_TRUE(SameRgb(design.lightSquareColor, 238, 238, 238));
    EXPECT_TRUE(SameRgb(design.darkSquareColor, 205, 91, 78));
    EXPECT_TRUE(SameRgb(set.backgroundColor, 67, 27, 11));
    EXPECT_EQ(set.backgroundKind, BoardParams::kPlainBackground);
    EXPECT_EQ(set.frame, 1);
    EXPECT_EQ(set.shadow, 1);
    EXPECT_EQ(set.margin, 3);
    EXPECT_FALSE(set.classicPieces);
    // The font name is the prefix "DiagramTT" followed by the set's diagramFont; the round trip
    // below turns "Other" into "DiagramTTOther" the same way.
    EXPECT_EQ(set.GetDiagramFontName(), SString("DiagramTTArdenix"));
    // Values the settings file may never have held start false.
    EXPECT_FALSE(set.force2D);
    EXPECT_FALSE(set.controlByJoystick);
    EXPECT_FALSE(set.GetScenery().MustReloadBoard);
    // This is a quarter of pi rounded to float and widened to double. The double value
    // 0.7853981633974483 differs from the eighth decimal on and would fail the comparison.
    EXPECT_DOUBLE_EQ(set.cameraAngleY, 0.7853981852531433);
    // The set counts as two-dimensional while threeD is off, and again when force2D is on,
    // whatever threeD says. The three checks walk through these states in turn.
    EXPECT_TRUE(set.IsTwoDimensional());
    set.threeD = true;
    EXPECT_FALSE(set.IsTwoDimensional());
    set.force2D = true;
    EXPECT_TRUE(set.IsTwoDimensional());
}

TEST_F(BoardParamsTest, ScreensOfEightBitsOrFewerGetThePlainGreyDesign) {
    for (const int bits : {8, 4}) {
        SCOPED_TRACE(bits);
        BoardParams set;
        // Asks for the marble design on purpose: at these depths the requested design must give
        // way to the plain one.
        set.ApplyDesignForDepth(BoardParams::kMarbleDesign, bits);
        const BoardDesign& design = *set.GetDesign();
        EXPECT_TRUE(SameRgb(design.lightSquareColor, 192, 192, 192));
        // The dark square is the one value here that depends on the depth: teal with 8 bits, mid
        // grey with 4. The light square is the same grey for both.
        EXPECT_TRUE(bits == 8 ? SameRgb(design.darkSquareColor, 0, 128, 128)
                              : SameRgb(design.darkSquareColor, 128, 128, 128));
        EXPECT_TRUE(set.classicPieces);
        EXPECT_FALSE(set.rounded);
        EXPECT_EQ(set.shadow, 0);
        EXPECT_EQ(set.margin, 1);
        EXPECT_EQ(set.backgroundKind, BoardParams::kPlainBackground);
        EXPECT_TRUE(SameRgb(set.backgroundColor, 192, 192, 192));
    }
}

TEST_F(BoardParamsTest, OtherKindsTakeTheEditionsColoursAndWindowColoursTheShadowGrey) {
    // GetEditionValues is copied twice: one copy is changed for the test, the other keeps the
    // values to put back, as the edition values are shared by all sets.
    BoardEditionValues edition = BoardParams::GetEditionValues();
    const BoardEditionValues saved = edition;
    edition.lightSquareColor = RgbColor(10, 20, 30);
    edition.shadow = 4;
    edition.rounded = false;
    edition.backgroundKind = 7;
    BoardParams::SetEditionValues(edition);
    BoardParams set;
    // Kind 0 stands for a design without a preset of its own, so the square colour, shadow,
    // rounding and background kind should all come from the edition values set above.
    set.ApplyDesignForDepth(0, 32);
    EXPECT_TRUE(SameRgb(set.GetDesign()->lightSquareColor, 10, 20, 30));
    EXPECT_EQ(set.shadow, 4);
    EXPECT_FALSE(set.rounded);
    EXPECT_EQ(set.backgroundKind, 7);
    {
        // Gradients off, window colours on, for this block alone. The elegant design's own brown
        // background must then yield to the system's button shadow colour.
        BoundLayout layout(false, true);
        set.ApplyDesignForDepth(BoardParams::kElegantDesign, 32);
        EXPECT_EQ(set.backgroundKind, BoardParams::kPlainBackground);
        EXPECT_EQ(set.backgroundColor, Color(ColorButtonShadow));
    }
    // The edition values outlive the test, so they are put back for the tests that run after it.
    // The checks above are EXPECTs, which do not return early.
    BoardParams::SetEditionValues(saved);
}

// What one set holds that differs from every default, and the check that it came back.
struct BoardSetCase {
    const char* name;
};

// Builds on the fixture, so the parameterised cases also get window data bound and the piece cache
// cleared.
class BoardRoundTripTest : public BoardParamsTest,
                           public ::testing::WithParamInterface<BoardSetCase> {};

// Saves a set whose values were changed, loads it into a fresh set of the same name and compares.
// A value left at its default would prove nothing, as a key that was never written or read would
// pass too.
TEST_P(BoardRoundTripTest, EveryStoredValueComesBackAndTheSetsStayApart) {
    ScratchFolder folder;
    const DirEntry file = folder.Entry("main.ini");
    const SString name(GetParam().name);
    {
        // A second set goes into the same file first. The later Save under another name must leave
        // this group intact, which the end of the test checks.
        BoardParams other(SString("Elsewhere"));
        other.coordinates = true;
        other.Save(file);
    }
    BoardParams set(name);
    set.coordinates = true;
    set.classicPieces = true;
    set.animation = 9;
    set.proportion = 125;
    set.diagramFont = SString("Other");
    set.fixedPieces = true;
    set.rounded = false;
    set.shadow = 5;
    set.margin = 4;
    set.frame = 6;
    set.replayType = 0;
    // Flipped instead of set to a fixed value, so the test need not know the default; the
    // comparison below uses the value in set for the same reason.
    set.replayControls = !set.replayControls;
    set.antiAlias = false;
    set.transparent = true;
    set.backgroundKind = BoardParams::kUserBackground;
    set.backgroundColor = RgbColor(1, 2, 3);
    // The file is never created. The path must still survive the round trip, while the background
    // drawn from it falls back to the colour.
    set.userBackground = folder.Entry("missing.png");
    set.threeD = true;
    set.directX = false;
    set.force2D = true;
    set.adapter = SString("{adapter}");
    set.canMirror = true;
    set.canShadowRendered = false;
    set.driverSerial = 77;
    set.ShowToolbar = false;
    set.force2DOnBulletServer = true;
    set.showFieldIndicator = false;
    set.controlByJoystick = true;
    // 12.5, -0.25 and 3.0 have exact binary forms, so a difference after loading comes from the
    // storing and not from rounding.
    set.cameraRadius = 12.5;
    set.cameraAngleX = -0.25;
    set.lookAtZ = 3.0;
    set.settingsPage3D = 2;
    set.allow3D = false;
    set.sound3D = false;
    set.GetDesign()->darkSquareColor = RgbColor(90, 60, 30);
    set.GetDesign()->hatched = true;
    set.GetScenery().MultiSample = 4;
    set.GetScenery().MustReloadBoard = true;
    // The wood design is installed: its record is stored and read back.
    std::filesystem::create_directories(folder / "3d" / "MATERIAL" / "Wood");
    // Must point at the scratch folder before the records are read back, since records are read
    // for the design folders found below this root.
    D3SceneryParams::SetDesignRoot(DirEntry(folder.Path().c_str()));
    // The key is lower-case although the folder is "Wood": lookups go by the lower-case name, and
    // MaterialParams lower-cases its own copy.
    set.GetScenery().Designs().insert_or_assign("wood", MaterialParams(SString("Wood")));
    // GetCurrent returns a reference into the map, so 61 lands in the record that Save writes.
    MaterialParams::GetCurrent(set.GetScenery()).SquareSize = 61;
    set.Save(file);

    BoardParams back(name);
    back.Load(file);
    EXPECT_TRUE(back.coordinates);
    EXPECT_TRUE(back.classicPieces);
    EXPECT_EQ(back.animation, 9);
    EXPECT_EQ(back.proportion, 125);
    EXPECT_EQ(back.diagramFont, SString("Other"));
    EXPECT_EQ(back.GetDiagramFontName(), SString("DiagramTTOther"));
    EXPECT_TRUE(back.fixedPieces);
    EXPECT_FALSE(back.rounded);
    EXPECT_EQ(back.shadow, 5);
    EXPECT_EQ(back.margin, 4);
    EXPECT_EQ(back.frame, 6);
    EXPECT_EQ(back.replayType, 0);
    EXPECT_EQ(back.replayControls, set.replayControls);
    EXPECT_FALSE(back.antiAlias);
    EXPECT_TRUE(back.transparent);
    EXPECT_EQ(back.backgroundKind, BoardParams::kUserBackground);
    EXPECT_TRUE(SameRgb(back.backgroundColor, 1, 2, 3));
    EXPECT_EQ(back.userBackground.GetFull(), set.userBackground.GetFull());
    EXPECT_TRUE(back.threeD);
    EXPECT_FALSE(back.directX);
    EXPECT_TRUE(back.force2D);
    EXPECT_EQ(back.adapter, SString("{adapter}"));
    EXPECT_TRUE(back.canMirror);
    EXPECT_FALSE(back.canShadowRendered);
    EXPECT_EQ(back.driverSerial, 77);
    EXPECT_FALSE(back.ShowToolbar);
    EXPECT_TRUE(back.force2DOnBulletServer);
    EXPECT_FALSE(back.showFieldIndicator);
    EXPECT_TRUE(back.controlByJoystick);
    EXPECT_DOUBLE_EQ(back.cameraRadius, 12.5);
    EXPECT_DOUBLE_EQ(back.cameraAngleX, -0.25);
    EXPECT_DOUBLE_EQ(back.lookAtZ, 3.0);
    EXPECT_EQ(back.settingsPage3D, 2);
    EXPECT_FALSE(back.allow3D);
    EXPECT_FALSE(back.sound3D);
    ASSERT_NE(back.GetDesign(), nullptr);
    EXPECT_EQ(back.GetDesign()->kind, BoardDesign::kColorKind);
    EXPECT_TRUE(SameRgb(back.GetDesign()->darkSquareColor, 90, 60, 30));
    EXPECT_TRUE(back.GetDesign()->hatched);
    // Was not changed above, so it must come back as black and not pick up a neighbouring colour's
    // value.
    EXPECT_TRUE(SameRgb(back.GetDesign()->coordinateColor, 0, 0, 0));
    EXPECT_EQ(back.GetScenery().MultiSample, 4);
    EXPECT_TRUE(back.GetScenery().MustReloadBoard);
    // Load does not read the design records; they are read when first asked for, which is here.
    // The design root and the file must therefore still be in place at this point.
    EXPECT_EQ(MaterialParams::GetCurrent(back.GetScenery()).SquareSize, 61);
    // A user background whose file is missing leaves the plain colour.
    EXPECT_TRUE(back.backgroundTexture.IsColor());
    EXPECT_TRUE(SameRgb(back.backgroundTexture.GetColor(), 1, 2, 3));

    // The sets' groups live side by side in the file.
    RZConfig config(file);
    EXPECT_TRUE(config.OpenGroup(name));
    EXPECT_TRUE(config.OpenGroup(name + SString("D3Scenery")));
    // For the set "Board" this is the group "Board3DBoard-wood": owner, fixed part, then the
    // lower-case design name.
    EXPECT_TRUE(config.OpenGroup(name + SString("3DBoard-wood")));
    EXPECT_TRUE(config.OpenGroup(SString("Elsewhere")));
    BoardParams other(SString("Elsewhere"));
    other.Load(file);
    // True shows that the first set's group survived the second Save; classicPieces being false
    // shows that the other set's values did not leak into it.
    EXPECT_TRUE(other.coordinates);
    EXPECT_FALSE(other.classicPieces);
    // The root is static, so an empty entry returns it to the default before later tests look for
    // design folders.
    D3SceneryParams::SetDesignRoot(DirEntry());
}

INSTANTIATE_TEST_SUITE_P(Sets, BoardRoundTripTest,
                         ::testing::Values(BoardSetCase{"Board"}, BoardSetCase{"AnalyseBoard"},
                                           BoardSetCase{"ServerBoard"}),
                         [](const ::testing::TestParamInfo<BoardSetCase>& info) {
                             // Names the cases after their set, such as "Board", instead of by
                             // index. Google Test needs these names unique and made of letters,
                             // digits or underscores.
                             return std::string(info.param.name);
                         });

// Writes one group with the keys the writer puts there.
void WriteGroup(const DirEntry& file, const char* group,
                const std::function<void(RZConfig&)>& write) {
    RZConfig config(file);
    // The group is reset before writing because a test may write it repeatedly, and keys of an
    // earlier case should not carry over.
    config.ResetGroup(SString(group));
    write(config);
}

TEST_F(BoardParamsTest, WithoutTypeTheDesignAndTwoDimensionalKeysStay) {
    ScratchFolder folder;
    const DirEntry file = folder.Entry("board.ini");
    // Leaves out "type" on purpose. 130 would be a usable proportion, so finding 100 after loading
    // shows that the key was skipped, not rejected for its range.
    WriteGroup(file, "Board", [](RZConfig& config) {
        config.WriteInt("Proportion", 130);
        config.WriteInt("BG", 101);
        config.WriteBool("Coordinates", true);
    });
    BoardParams set;
    set.Load(file);
    // Coordinates is not among the keys tied to "type", so it is read even here.
    EXPECT_TRUE(set.coordinates);
    EXPECT_EQ(set.proportion, 100);
    EXPECT_EQ(set.backgroundKind, BoardParams::kPlainBackground);
    EXPECT_EQ(set.GetDesign()->kind, BoardDesign::kColorKind);
}

TEST_F(BoardParamsTest, StoredValuesOutOfRangeKeepTheirDefaults) {
    ScratchFolder folder;
    const DirEntry file = folder.Entry("board.ini");
    WriteGroup(file, "Board", [](RZConfig& config) {
        config.WriteInt("type", -5);
        config.WriteInt("shad", -3);
        config.WriteInt("Animation", 400);
        config.WriteInt("Proportion", 0);
        config.WriteInt("Margin", 1000);
        config.WriteInt("Frame", -1);
        config.WriteInt("3DSettingsPage", -2);
        // NaN makes every ordering comparison false, so a check of the form "below low or above
        // high" would let it through. The radius must still stay at 20.
        config.WriteDouble("CameraPosRadius", std::numeric_limits<double>::quiet_NaN());
        config.WriteDouble("CameraPosAngleX", std::numeric_limits<double>::infinity());
    });
    // The scenery group has its own name, the set's name plus "D3Scenery", and is written beside
    // the "Board" group in the same file.
    WriteGroup(file, "BoardD3Scenery", [](RZConfig& config) {
        config.WriteInt("MultiSample", 99);
        config.WriteInt("GammaRed", 300);
        config.WriteInt("LimitFrameRate", -1);
    });
    BoardParams set;
    set.Load(file);
    EXPECT_EQ(set.GetDesign()->kind, BoardDesign::kColorKind);
    EXPECT_EQ(set.shadow, 1);
    EXPECT_EQ(set.animation, 5);
    EXPECT_EQ(set.proportion, 100);
    EXPECT_EQ(set.margin, 3);
    EXPECT_EQ(set.frame, 1);
    EXPECT_EQ(set.settingsPage3D, 0);
    EXPECT_DOUBLE_EQ(set.cameraRadius, 20.0);
    EXPECT_DOUBLE_EQ(set.cameraAngleX, 0.0);
    EXPECT_EQ(set.GetScenery().MultiSample, 0);
    // 300 does not fit the range, and the value is dropped rather than clamped: the member keeps
    // 128, not the nearest limit.
    EXPECT_EQ(set.GetScenery().GammaRed, 128);
    EXPECT_EQ(set.GetScenery().LimitFrameRate, 0);
}

TEST_F(BoardParamsTest, UserPictureDesignComesFromTheFivePathsAndSurvivesBadFiles) {
    ScratchFolder folder;
    // The pictures are 16 pixels wide so that a width of 16 means loaded and 0 means the bitmap
    // stayed empty.
    PixelGrid(16, 16, 0xC08040).ToBitmap().Save(folder.Entry("light.bmp"));
    PixelGrid(16, 16, 0x604020).ToBitmap().Save(folder.Entry("dark.bmp"));
    // Starts with the two letters of a bitmap file but ends after five bytes, so the file exists
    // and opens yet holds no picture.
    settingstest::WriteWhole(folder / "damaged.bmp", {'B', 'M', 1, 2, 3});
    const DirEntry file = folder.Entry("board.ini");
    struct Case {
        const char* dark;
        bool loaded;
    };
    // Varies just the dark square's path. The other four stay the same, which shows that one bad
    // picture does not stop the others from loading.
    for (const Case& c :
         {Case{"dark.bmp", true}, Case{"damaged.bmp", false}, Case{"missing.bmp", false}}) {
        SCOPED_TRACE(c.dark);
        WriteGroup(file, "Board", [&](RZConfig& config) {
            config.WriteInt("type", BoardParams::kUserBitmapsKind);
            config.WriteDirEntry("deLightBMP", folder.Entry("light.bmp"));
            config.WriteDirEntry("deDarkBMP", folder.Entry(c.dark));
            config.WriteDirEntry("deMarginBMP", folder.Entry("damaged.bmp"));
            config.WriteDirEntry("deWhiteTex", folder.Entry("missing.bmp"));
            config.WriteDirEntry("deBlackTex", folder.Entry("light.bmp"));
        });
        BoardParams set;
        set.Load(file);
        const BoardDesign& design = *set.GetDesign();
        EXPECT_EQ(design.kind, BoardParams::kUserBitmapsKind);
        EXPECT_EQ(design.lightSquareBitmap.GetSize().Width(), 16);
        EXPECT_EQ(design.darkSquareBitmap.GetSize().Width(), c.loaded ? 16 : 0);
        EXPECT_TRUE(design.borderTexture.IsColor());
        // Index 0 is the white pieces' texture, whose file is missing, and index 1 the black
        // pieces', whose file is good.
        EXPECT_EQ(design.pieceTextures[0].GetSize().Width(), 0);
        EXPECT_EQ(design.pieceTextures[1].GetSize().Width(), 16);
        // The path is kept even though its picture could not be read; only the border texture fell
        // back to a colour.
        EXPECT_EQ(set.marginBitmap.GetFull(), folder.Entry("damaged.bmp").GetFull());
    }
}

TEST_F(BoardParamsTest, BackgroundTextureFollowsKindColourAndGradients) {
    ScratchFolder folder;
    BoardParams set;
    set.backgroundColor = RgbColor(100, 100, 100);
    set.backgroundKind = BoardParams::kPlainBackground;
    // Changing the fields does not touch the texture; it is rebuilt from them here. With no layout
    // settings bound, the plain kind gives a single colour.
    set.UpdateBackground();
    EXPECT_TRUE(set.backgroundTexture.IsColor());
    {
        // The fields are unchanged, so the switch from colour to gradient comes from the layout
        // settings alone.
        BoundLayout layout(true, false);
        set.UpdateBackground();
        EXPECT_TRUE(set.backgroundTexture.IsGradient());
        set.backgroundKind = BoardParams::kUserBackground;
        set.userBackground = folder.Entry("missing.jpg");
        set.UpdateBackground();
        // A missing picture gives the plain colour even while gradients are on, unlike the plain
        // kind just above.
        EXPECT_TRUE(set.backgroundTexture.IsColor());
    }
    PixelGrid(8, 8, 0x123456).ToBitmap().Save(folder.Entry("picture.bmp"));
    set.userBackground = folder.Entry("picture.bmp");
    set.UpdateBackground();
    EXPECT_TRUE(set.backgroundTexture.IsBMP());
    // A library background the library does not have is plain grey.
    set.backgroundKind = 99;
    set.UpdateBackground();
    EXPECT_EQ(set.backgroundTexture.GetColor(), Color(ColorGray));
}

TEST_F(BoardParamsTest, DiagramPieceSetsComeFromTheCacheWithTheDiagramFont) {
    BoardParams set;
    // The set comes from the piece cache and is handed back with Release below, not deleted.
    TTFPieceBMPSet* pieces = set.CreateDiagramPieceSet(30);
    ASSERT_NE(pieces, nullptr);
    EXPECT_EQ(pieces->GetKey().fontFamily, SString("DiagramTTArdenix"));
    EXPECT_EQ(pieces->GetKey().size, 30);
    // The set's own shadow starts at 1, so 0 shows that diagram pieces do not take it over.
    EXPECT_EQ(pieces->GetKey().shadow, 0);
    EXPECT_FALSE(pieces->GetKey().antiAlias);
    EXPECT_TRUE(pieces->GetKey().usePieceTextures);
    PieceSetCache::Release(pieces);
}

TEST_F(BoardParamsTest, LibraryDesignsKeepTheirBoardIndexThroughAFile) {
    const TextureLibrary library(GetBoardTextureLibraryName());
    // An ASSERT, since the expected indexes below are asked of this library and would mean nothing
    // if it had not opened.
    ASSERT_TRUE(library.IsOpen());
    ScratchFolder folder;
    const DirEntry file = folder.Entry("board.ini");
    BoardParams set;
    set.ApplyDesignForDepth(BoardParams::kMarbleDesign, 32);
    // kMarbleDesign is what is asked for; what the design then holds as its kind is the library's
    // index of its default marble board, and that index is what must survive the file.
    EXPECT_EQ(set.GetDesign()->kind, library.GetDefaultMarbleInx());
    EXPECT_TRUE(set.GetDesign()->textured);
    EXPECT_EQ(set.backgroundKind, library.GetDefaultMarbleBackgroundInx());
    set.UpdateBackground();
    EXPECT_TRUE(set.backgroundTexture.IsBMP());
    set.Save(file);
    BoardParams back;
    back.Load(file);
    EXPECT_EQ(back.GetDesign()->kind, library.GetDefaultMarbleInx());
    EXPECT_TRUE(back.GetDesign()->textured);
    // UpdateBackground is not called on this set: Load has to rebuild the background texture
    // itself.
    EXPECT_TRUE(back.backgroundTexture.IsBMP());
    EXPECT_EQ(back.backgroundCount, library.GetBoardBackgroundCount());
}

TEST_F(BoardParamsTest, ToggleReplayControlsFlipsTheSwitch) {
    BoardParams set;
    const bool before = set.replayControls;
    set.ToggleReplayControls();
    EXPECT_NE(set.replayControls, before);
}

} // namespace
