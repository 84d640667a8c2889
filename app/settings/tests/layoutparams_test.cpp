/*
 * Checks the design settings of a window in three layers, LayoutParams, ChessLayoutParams and
 * QuarnLayoutParams: how they are stored in the "Layout" group, which defaults they take from
 * screen and desktop, and which background and text colours follow from them. Tests write a group
 * through RZConfig or save a layout, then load it into another object or compare the stored keys
 * and bytes. The fixture installs its own ZWData, which supplies the named colours and the
 * visual-style switch. Since defaults are chosen in the constructor, a test sets the desktop or
 * screen state before it creates a layout.
 */
#include "app/settings/layoutparams.h"

#include "app/settings/designcolor.h"
#include "app/settings/frameparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "framework/draw/gradient.h"
#include "framework/draw/virtualdevice.h"
#include "framework/window/zwdata.h"
#include "platform/system/sysinfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using settingstest::Bytes;
using settingstest::ByteWriter;
using settingstest::ReadWhole;
using settingstest::ScratchFolder;
using settingstest::StoreFile;

// Packs red into the lowest byte, then green, then blue: Rgb(240, 230, 198) passes 0xC6E6F0 to
// ColorFromRGB.
Color Rgb(unsigned red, unsigned green, unsigned blue) {
    return ColorFromRGB(red | green << 8 | blue << 16);
}

// Named colours need the framework's colour table.
class LayoutParamsTest : public ::testing::Test {
protected:
    // Remembers the table in use before installing this one. TearDown puts it back, because data
    // ends with the fixture and the global pointer would otherwise refer to a destroyed object.
    void SetUp() override {
        previous = GetPZWData();
        SetPZWData(&data);
    }
    void TearDown() override { SetPZWData(previous); }
    DirEntry MainFile() const { return folder.Entry("App.ini"); }
    // Layouts are given the .ini name, while the binary store lies beside it under this one.
    std::filesystem::path StoredFile() const { return folder / "App.rzini"; }

    ZWData data;
    ZWData* previous = nullptr;
    ScratchFolder folder;
};

// The keys of "Layout" in the stored file, in stored order.
std::vector<std::string> StoredKeys(const DirEntry& path) {
    // Without a "Layout" group the list is empty, so a failed save shows up as a difference in the
    // comparison.
    RZConfig config(path);
    std::vector<std::string> keys;
    if (!config.OpenGroup("Layout"))
        return keys;
    for (int i = 0; i < config.GetKeyCount(); ++i)
        keys.emplace_back(config.GetKeyName(i).GetStr());
    return keys;
}

// A colour item has type 18 and three numbers, one per channel, with the 8-bit value moved up by
// eight bits: 240 is stored as 61440. The key follows the value, as with the other item types.
ByteWriter& ColorItem(ByteWriter& out, const std::string& key, unsigned r, unsigned g, unsigned b) {
    return out.U8(18)
        .I32(std::int32_t(r << 8))
        .I32(std::int32_t(g << 8))
        .I32(std::int32_t(b << 8))
        .Str(key);
}

// Fixes the stored form, so that files written earlier stay readable. Items lie in alphabetical
// order of their keys, whatever order the layout writes them in. Type 1 is a switch of one byte, 8
// a number, 18 a colour and 25 a text. A new setting in this layer changes the expected bytes
// here.
TEST_F(LayoutParamsTest, ChessLayoutGroupIsByteExact) {
    ChessLayoutParams layout;
    layout.backgroundType = 100;
    layout.backgroundColor = Rgb(240, 230, 198);
    layout.userTextColor = Rgb(0, 0, 128);
    layout.textColor = Rgb(0, 0, 128);
    layout.gradients = true;
    layout.lastLayout = "Mine";
    layout.Save(MainFile());

    ByteWriter area;
    area.Group("Layout").U8(1).U8(0).Str("AppWasThemed");
    ColorItem(area, "BGCol", 240, 230, 198);
    area.U8(8).I32(100).Str("BGType").U8(1).U8(1).Str("DrawTextHQ");
    ColorItem(area, "FontClr", 0, 0, 128);
    ColorItem(area, "FontClrUser", 0, 0, 128);
    area.U8(1).U8(1).Str("Gradients").U8(1).U8(1).Str("GridWinTitles");
    area.U8(1).U8(0).Str("LargeTB").U8(25).Str("Mine").Str("LastLayout");
    area.U8(1).U8(1).Str("LikesTraining").U8(1).U8(0).Str("ListFullDate");
    area.U8(8).I32(8).Str("Splitter").U8(25).Str("C:\\*.bmp").Str("UserBMP");
    area.U8(1).U8(0).Str("WinClrs").U8(1).U8(0).Str("XPStyle");
    // StoreFile puts the file's frame around the group, so the whole file is compared and an
    // additional item would fail too.
    EXPECT_EQ(ReadWhole(StoredFile()), StoreFile(area.bytes));
}

TEST_F(LayoutParamsTest, EachLayerWritesItsKeysAndTheFrameworkKeys) {
    const std::vector<std::string> framework = {
        "AppWasThemed", "BGCol",     "BGType",        "DrawTextHQ", "FontClr",
        "FontClrUser",  "Gradients", "GridWinTitles", "LargeTB",    "ListFullDate",
        "Splitter",     "UserBMP",   "WinClrs",       "XPStyle"};
    std::vector<std::string> chess = framework;
    // The positions keep the list alphabetical: index 9 lies between "LargeTB" and "ListFullDate".
    // The product's keys go in at 6 and then at 14, where the second position already counts the
    // two keys inserted first.
    chess.insert(chess.begin() + 9, {"LastLayout", "LikesTraining"});
    std::vector<std::string> product = chess;
    product.insert(product.begin() + 6, {"FontEngText", "FontTutor"});
    product.insert(product.begin() + 14, {"RecordEvals", "RecordExpected"});

    // The three saves share one file and go from the smallest set to the largest. Each set
    // contains the one before it: 14 keys, then 16, then 20.
    LayoutParams base;
    base.Save(MainFile());
    EXPECT_EQ(StoredKeys(MainFile()), framework);
    ChessLayoutParams chessLayout;
    chessLayout.Save(MainFile());
    EXPECT_EQ(StoredKeys(MainFile()), chess);
    QuarnLayoutParams productLayout;
    productLayout.Save(MainFile());
    EXPECT_EQ(StoredKeys(MainFile()), product);
}

TEST_F(LayoutParamsTest, ProductSetRoundTrips) {
    QuarnLayoutParams stored;
    stored.recordEvals = true;
    stored.likesTraining = false;
    stored.lastLayout = "Analysis";
    stored.backgroundType = 100;
    stored.backgroundColor = Rgb(1, 2, 3);
    // Only the user's text colour is set here. After loading it must also be the text colour in
    // effect, since window colours are off.
    stored.userTextColor = Rgb(9, 8, 7);
    stored.largeToolBar = true;
    stored.userBitmap = "C:\\pictures\\wall.bmp";
    // The loaded font is compared by height alone, because the face may depend on the fonts
    // installed.
    stored.tutorFont = Font("FigurineRZ ScriptSP", 21);
    stored.Save(MainFile());

    QuarnLayoutParams loaded;
    loaded.Load(MainFile());
    EXPECT_TRUE(loaded.recordEvals);
    EXPECT_FALSE(loaded.recordExpected);
    EXPECT_FALSE(loaded.likesTraining);
    EXPECT_STREQ(loaded.lastLayout.GetStr(), "Analysis");
    EXPECT_EQ(loaded.backgroundType, 100);
    EXPECT_EQ(loaded.backgroundColor, Rgb(1, 2, 3));
    EXPECT_EQ(loaded.textColor, Rgb(9, 8, 7));
    EXPECT_TRUE(loaded.largeToolBar);
    EXPECT_STREQ(loaded.userBitmap.GetStr(), "C:\\pictures\\wall.bmp");
    EXPECT_EQ(loaded.tutorFont.GetHeight(), 21);
}

// The evaluation record takes texts only while it is open and "RecordEvals" is set; a record
// that cannot be opened stays closed, and reopening appends.
TEST_F(LayoutParamsTest, TheEvaluationRecordAppendsOnlyWhenOpenAndSwitchedOn) {
    QuarnLayoutParams design;
    design.recordEvals = true;
    EXPECT_FALSE(design.RecordEvaluation(SString("closed")));
    // The parent folder does not exist, and opening does not create it.
    EXPECT_FALSE(design.OpenEvaluationRecord(SString((folder.Path() / "no/such/folder").c_str())));
    EXPECT_FALSE(design.IsEvaluationRecordOpen());
    const std::filesystem::path path = folder.Path() / "evals.txt";
    ASSERT_TRUE(design.OpenEvaluationRecord(SString(path.c_str())));
    EXPECT_TRUE(design.RecordEvaluation(SString("Engine: +0.25  e4 e5")));
    // Switching the setting off does not close the record. It stays open, but the text is refused
    // and must not appear in the file.
    design.recordEvals = false;
    EXPECT_FALSE(design.RecordEvaluation(SString("off")));
    design.CloseEvaluationRecord();
    design.recordEvals = true;
    // Opening the same path again must keep the first line, which is why two lines are expected
    // below.
    ASSERT_TRUE(design.OpenEvaluationRecord(SString(path.c_str())));
    EXPECT_TRUE(design.RecordEvaluation(SString("second")));
    design.CloseEvaluationRecord();
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    // The first eight characters are a time with colons at positions 2 and 5. They differ from run
    // to run, so the text is compared from position 8 on and the time only by its colons.
    EXPECT_EQ(lines[0].substr(8), " - Engine: +0.25  e4 e5");
    EXPECT_EQ(lines[1].substr(8), " - second");
    EXPECT_EQ(lines[0][2], ':');
    EXPECT_EQ(lines[0][5], ':');
}

// "Splitter" is clamped on load: a hand-edited file cannot give the grids unusable splitters.
// The pane font follows the screen's width: 12 below 800 pixels, 14 up to 1000, 16 above.
int measuredWidth = 0;
// Installed as a plain function pointer, which cannot carry a captured value, so the width is
// passed through the variable above.
bool MeasureWidth(plat::ScreenRect& screen, plat::ScreenRect& workArea) {
    screen = plat::ScreenRect{0, 0, measuredWidth, 768};
    workArea = screen;
    return true;
}

TEST_F(LayoutParamsTest, ThePaneFontFollowsTheScreenWidth) {
    plat::SetScreenMeasure(&MeasureWidth);
    for (const auto& [width, height] :
         {std::pair{799, 12}, std::pair{800, 14}, std::pair{1000, 14}, std::pair{1001, 16}}) {
        // The constructor measures the screen, so the width has to be set before the layout is
        // created.
        measuredWidth = width;
        QuarnLayoutParams layout;
        EXPECT_EQ(layout.engineTextFont.GetHeight(), height) << width;
        // The second font is three units smaller than the first: a width of 799 gives 12 and 9, a
        // width of 1001 gives 16 and 13.
        EXPECT_EQ(layout.tutorFont.GetHeight(), height - 3) << width;
    }
    // The measure is global to the process. Left in place, it would give later tests the width
    // 1001.
    plat::SetScreenMeasure(nullptr);
}

// On a screen of 32 bits a pixel (the platform's) the defaults draw gradients.
TEST_F(LayoutParamsTest, ThirtyTwoBitScreensDrawGradientsByDefault) {
    // The default depends on the colour depth, so the test stops here if the platform reports
    // another one.
    ASSERT_EQ(plat::GetScreenColorDepth(), 32);
    QuarnLayoutParams layout;
    layout.SetDefaults();
    EXPECT_TRUE(layout.gradients);
}

TEST_F(LayoutParamsTest, SplitterIsKeptWithinThreeToTwenty) {
    const struct {
        int stored, loaded;
    } cases[] = {{25, 20}, {1, 3}, {0, 3}, {-7, 3}, {3, 3}, {20, 20}, {12, 12}};
    for (const auto& c : cases) {
        {
            // The block ends config before the layout loads. There is no call to Save, so the
            // number reaches the file when config is destroyed.
            RZConfig config(MainFile());
            config.ResetGroup("Layout");
            config.WriteInt("Splitter", c.stored);
        }
        LayoutParams layout;
        layout.Load(MainFile());
        // Values outside the range go to the nearer end: 25 becomes 20, and -7 becomes 3. The ends
        // 3 and 20 themselves stay as they are.
        EXPECT_EQ(layout.splitter, c.loaded) << "stored " << c.stored;
    }
}

// A new board window's layout starts in the plain design on a themed desktop and in wood on
// one without visual styles.
TEST_F(LayoutParamsTest, TheFirstDesignIsPlainOnAThemedDesktopAndWoodElsewhere) {
    // The switch is read while a layout is constructed, so it is set before each one. Type 0 is
    // the wood texture.
    data.SetVisualStyles(false);
    EXPECT_EQ(QuarnLayoutParams().backgroundType, 0);
    data.SetVisualStyles(true);
    EXPECT_EQ(QuarnLayoutParams().backgroundType, LayoutParams::kPlainColor);
}

// A background chosen for a themed desktop is not applied once the theme is gone. The file says
// the last run was themed, the desktop now says otherwise, and Load reports the difference in
// themeChanged.
TEST_F(LayoutParamsTest, ThemeGoneSinceLastRunIgnoresStoredBackground) {
    {
        RZConfig config(MainFile());
        config.ResetGroup("Layout");
        config.WriteBool("AppWasThemed", true);
        config.WriteBool("XPStyle", true);
        config.WriteInt("BGType", 4);
        config.WriteColor("BGCol", Rgb(10, 20, 30));
    }
    data.SetVisualStyles(false);
    LayoutParams layout;
    // Marks that differ from the stored type 4 and colour (10, 20, 30), so it is visible that Load
    // left both fields alone.
    layout.backgroundType = 100;
    layout.backgroundColor = Rgb(99, 99, 99);
    layout.Load(MainFile());
    EXPECT_TRUE(layout.themeChanged);
    EXPECT_FALSE(layout.xpStyle); // the desktop is not themed now
    EXPECT_EQ(layout.backgroundType, 100);
    EXPECT_EQ(layout.backgroundColor, Rgb(99, 99, 99));
    // Saving records the present state of the desktop, not the one read from the file.
    layout.Save(MainFile());
    RZConfig config(MainFile());
    config.OpenGroup("Layout");
    // Starts as true, so the false expected below can come only from the file.
    bool wasThemed = true;
    ASSERT_TRUE(config.ReadBool("AppWasThemed", wasThemed));
    EXPECT_FALSE(wasThemed);
}

TEST_F(LayoutParamsTest, WindowColoursDecideTheTextColourInEffect) {
    // With window colours on, the user's colour in the file is passed over for the system's window
    // text colour. With them off, textColor takes the user's (200, 0, 0), but GetTextColor gives
    // black, so the two are not interchangeable.
    for (bool windowColors : {false, true}) {
        {
            RZConfig config(MainFile());
            config.ResetGroup("Layout");
            config.WriteBool("WinClrs", windowColors);
            config.WriteColor("FontClrUser", Rgb(200, 0, 0));
        }
        LayoutParams layout;
        layout.Load(MainFile());
        EXPECT_EQ(layout.textColor, windowColors ? Color(ColorWindowText) : Rgb(200, 0, 0));
        EXPECT_EQ(layout.GetTextColor(), Color(windowColors ? ColorWindowText : ColorBlack));
    }
}

// The product's SetDefaults resets the framework's settings and its own, such as splitter back to
// 8, but leaves those of the chess layer in between. Called on a plain chess layout, SetDefaults
// resets these too, and lastLayout becomes "noname".
TEST_F(LayoutParamsTest, ResettingKeepsTheChessLayerKeysOfTheProductSet) {
    QuarnLayoutParams layout;
    layout.likesTraining = false;
    layout.lastLayout = "Kept";
    layout.splitter = 15;
    layout.recordExpected = true;
    layout.SetDefaults();
    EXPECT_FALSE(layout.likesTraining);
    EXPECT_STREQ(layout.lastLayout.GetStr(), "Kept");
    EXPECT_EQ(layout.splitter, 8);
    EXPECT_FALSE(layout.recordExpected);

    ChessLayoutParams chess;
    chess.likesTraining = false;
    chess.lastLayout = "Gone";
    chess.SetDefaults();
    EXPECT_TRUE(chess.likesTraining);
    EXPECT_STREQ(chess.lastLayout.GetStr(), "noname");
}

// Which background each design kind gives, per layer, on a true-colour and on low-colour
// screens. An empty colour means the background colour stays as it was.
struct DesignCase {
    const char* name;
    int layer; // 0 framework, 1 chess, 2 product
    // 0 default, 1 elegant, 2 wood, 3 marble, 4 metal, 5 edition, 6 for a desktop with or without
    // a theme, depending on the layer. Another number acts like the default.
    int kind;
    // Bits per pixel. At 4 and 8 bits the depth decides the background and the kind no longer
    // matters.
    int depth;
    // Textures have small numbers starting at 0; 100 is a plain colour.
    int type;
    std::optional<Color> color;
    bool windowColors;
};

// Returns the layer through the base pointer, so the design call reaches the override of the class
// created. Any number other than 0 and 1 gives the product's layout.
std::unique_ptr<LayoutParams> MakeLayer(int layer) {
    if (layer == 0)
        return std::make_unique<LayoutParams>();
    if (layer == 1)
        return std::make_unique<ChessLayoutParams>();
    return std::make_unique<QuarnLayoutParams>();
}

TEST_F(LayoutParamsTest, DesignKindsGiveTheirBackgrounds) {
    // The edition's colour is shared by all layouts and not held in one object, so it is set once
    // for the table and put back at the end of the test.
    LayoutEditionValues edition;
    edition.designColor = Rgb(230, 235, 240);
    LayoutParams::SetEditionValues(edition);
    const Color grey = Rgb(212, 208, 200);
    // No design gives this colour, so finding it afterwards proves that the design did not touch
    // the field.
    const Color mark = Rgb(1, 1, 1);
    // The same kind can differ by layer: marble is the grey plain colour in the framework but
    // texture 1 in the other two. Elegant has its own colour in each layer. With 16 colours the
    // background becomes a plain system colour, and with 256 colours window colours are switched
    // on as well.
    const DesignCase cases[] = {
        {"BaseDefault", 0, 0, 32, 100, grey, false},
        {"BaseElegant", 0, 1, 32, 100, Rgb(255, 226, 198), false},
        {"BaseWood", 0, 2, 32, 0, std::nullopt, false},
        {"BaseMarble", 0, 3, 32, 100, grey, false},
        {"BaseMetal", 0, 4, 32, 4, std::nullopt, false},
        {"BaseEdition", 0, 5, 32, 100, grey, false},
        {"BaseThemeless", 0, 6, 32, 100, std::nullopt, false},
        {"Base16Colours", 0, 2, 4, 100, Color(ColorMenu), false},
        {"Base256Colours", 0, 1, 8, 100, Color(ColorMenu), true},
        {"ChessDefault", 1, 0, 32, 100, Rgb(230, 235, 240), false},
        {"ChessElegant", 1, 1, 32, 100, Rgb(240, 230, 198), false},
        {"ChessWood", 1, 2, 32, 0, std::nullopt, false},
        {"ChessMarble", 1, 3, 32, 1, std::nullopt, false},
        {"ChessMetal", 1, 4, 32, 4, std::nullopt, false},
        {"ChessEdition", 1, 5, 32, 100, Rgb(230, 235, 240), false},
        {"ChessVisualStyle", 1, 6, 32, 100, Rgb(230, 235, 240), false},
        {"Chess16Colours", 1, 3, 4, 100, Color(ColorLightGray), false},
        {"Chess256Colours", 1, 6, 8, 100, Color(ColorLightGray), true},
        {"ProductDefault", 2, 0, 32, 100, Rgb(230, 235, 240), false},
        {"ProductElegant", 2, 1, 32, 100, Rgb(255, 240, 228), false},
        {"ProductWood", 2, 2, 32, 0, std::nullopt, false},
        {"ProductMarble", 2, 3, 32, 1, std::nullopt, false},
        {"ProductMetal", 2, 4, 32, 4, std::nullopt, false},
        {"ProductEdition", 2, 5, 32, 100, Rgb(230, 235, 240), false},
        {"ProductThemeless", 2, 6, 32, 100, std::nullopt, false},
        {"ProductUnknownKind", 2, 9, 24, 100, Rgb(230, 235, 240), false},
        {"Product16Colours", 2, 4, 4, 100, Color(ColorLightGray), false},
    };
    for (const DesignCase& c : cases) {
        std::unique_ptr<LayoutParams> layout = MakeLayer(c.layer);
        // Type 55 is in no row, so a design that forgot to set the type would fail.
        layout->backgroundType = 55;
        layout->backgroundColor = mark;
        layout->ApplyDesignForDepth(c.kind, c.depth);
        EXPECT_EQ(layout->backgroundType, c.type) << c.name;
        EXPECT_EQ(layout->backgroundColor, c.color.value_or(mark)) << c.name;
        EXPECT_EQ(layout->windowColors, c.windowColors) << c.name;
    }
    LayoutParams::SetEditionValues(LayoutEditionValues());
}

TEST_F(LayoutParamsTest, FrameworkDesignReplacesTheTextureAtOnce) {
    LayoutParams layout;
    layout.ApplyDesignForDepth(1, 32);
    EXPECT_EQ(layout.backgroundTexture.GetColor(), Rgb(255, 226, 198));
    // A framework layout rebuilds its texture within the design call. A chess layout sets only
    // type and colour, and its texture keeps (5, 5, 5) until UpdateBackgroundTexture runs.
    ChessLayoutParams chess;
    chess.backgroundTexture = Texture(Rgb(5, 5, 5));
    chess.ApplyDesignForDepth(1, 32);
    EXPECT_EQ(chess.backgroundTexture.GetColor(), Rgb(5, 5, 5));
}

TEST_F(LayoutParamsTest, ChessTextureAndDerivedColours) {
    ChessLayoutParams layout;
    layout.backgroundType = 100;
    layout.backgroundColor = Rgb(100, 100, 100);
    layout.UpdateBackgroundTexture();
    EXPECT_EQ(layout.backgroundTexture.GetColor(), Rgb(100, 100, 100));
    // The light and dark colours are reached through pointers that can be null, so both are
    // checked before they are read. They are derived from the plain colour when the texture is
    // updated.
    ASSERT_NE(DesignLightColor(), nullptr);
    ASSERT_NE(DesignDarkColor(), nullptr);
    EXPECT_EQ(*DesignLightColor(), Color(Rgb(100, 100, 100)).Lighten(25, 25, 0));
    EXPECT_EQ(*DesignDarkColor(), Color(Rgb(100, 100, 100)).Darken(10));

    // A missing user bitmap keeps light grey and the visual-style switch.
    layout.backgroundType = 101;
    layout.userBitmap = (folder / "missing.bmp").c_str();
    layout.xpStyle = true;
    layout.UpdateBackgroundTexture();
    EXPECT_EQ(layout.backgroundTexture.GetColor(), Color(ColorLightGray));
    EXPECT_TRUE(layout.xpStyle);

    // A texture number beyond the library's textures becomes the first one.
    layout.backgroundType = 7;
    // The correction is written back into the layout, so a later save stores 0 and not 7.
    layout.UpdateBackgroundTexture();
    EXPECT_EQ(layout.backgroundType, 0);
    EXPECT_EQ(layout.backgroundTexture.GetColor(), Color(ColorLightGray));
}

TEST_F(LayoutParamsTest, BarBackgroundTextureAndOptionalPane) {
    LayoutParams layout;
    layout.backgroundColor = Rgb(10, 200, 30);
    // The bar uses the built texture, so a changed background colour shows only after rebuilding.
    // The window colours below need no rebuild, because GetBarBackground looks at that switch on
    // each call.
    layout.RebuildTexture();
    EXPECT_EQ(layout.GetBarBackground().GetColor(), Rgb(10, 200, 30));
    layout.windowColors = true;
    EXPECT_EQ(layout.GetBarBackground().GetColor(), Color(ColorMenu));

    FrameParams frame;
    // The pane is shown only if the setting is on and life is below 20: 19 still shows it and 20
    // does not. With the setting off, a low life does not help.
    const struct {
        bool flag;
        int life;
        bool shown;
    } cases[] = {{true, 0, true}, {true, 19, true}, {true, 20, false}, {false, 3, false}};
    for (const auto& c : cases) {
        layout.optionalPane = c.flag;
        frame.life = c.life;
        EXPECT_EQ(TestOptionalPaneSetting(layout, frame), c.shown) << c.flag << " " << c.life;
    }
}

// Compares channel by channel, since a drawn gradient need not reach its nominal colour exactly in
// a given pixel.
bool LayoutNear(const Color& got, const Color& want, int tolerance) {
    return std::abs(got.Get8BitRed() - want.Get8BitRed()) <= tolerance &&
           std::abs(got.Get8BitGreen() - want.Get8BitGreen()) <= tolerance &&
           std::abs(got.Get8BitBlue() - want.Get8BitBlue()) <= tolerance;
}

TEST_F(LayoutParamsTest, PaintBackgroundGradientOrSolid) {
    const Color base = Rgb(60, 90, 150);
    VirtualDevice device{static_cast<plat::HDC>(nullptr)};
    // With 100 by 100 pixels a coordinate equals a percentage, so the gradient's centre at 35 % is
    // the pixel (35, 35).
    ASSERT_TRUE(device.SetOutputSize(Size(100, 100), false));
    LayoutParams layout;

    layout.gradients = true;
    layout.windowColors = false;
    layout.PaintBackground(device, base);
    // Windows fill gradient backgrounds through the device's background texture.
    const Texture background = device.GetBackgroundTexture();
    // Stops the test if the background is no gradient, because the next line uses the gradient
    // pointer.
    ASSERT_TRUE(background.IsGradient());
    // PaintBackground only sets the device's background texture, so the gradient has to be drawn
    // before pixels can be read.
    background.GetPGradient()->FillRect(&device, CRectangle(0, 0, 99, 99));
    // White at the centre point (35 %, 35 %), the lightened edge colours near the corners.
    EXPECT_TRUE(LayoutNear(device.GetPixel(Point(35, 35)), Color(ColorWhite), 12))
        << device.GetPixel(Point(35, 35)).GetTestStr().GetStr();
    const Color corner = device.GetPixel(Point(0, 0));
    EXPECT_FALSE(LayoutNear(corner, Color(ColorWhite), 12)) << corner.GetTestStr().GetStr();

    for (bool windowColors : {true, false}) {
        layout.windowColors = windowColors;
        // The first round shows that window colours suppress the gradient even when gradients are
        // on, the second that a layout without gradients is solid too.
        layout.gradients = windowColors; // gradients on with window colours, or off
        layout.PaintBackground(device, base);
        // Erase fills the device with its background and so covers the gradient drawn before.
        // Centre and corners must then have the same colour.
        device.Erase();
        EXPECT_EQ(device.GetPixel(Point(35, 35)), base);
        EXPECT_EQ(device.GetPixel(Point(0, 0)), base);
        EXPECT_EQ(device.GetPixel(Point(99, 99)), base);
    }
}

} // namespace
