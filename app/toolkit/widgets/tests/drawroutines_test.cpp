// The toolkit's drawing routines: aspect fitting and centring, outlines and bevelled frames,
// grip dots and splitter bars, and picture files looked up by base name.
#include "app/toolkit/widgets/drawroutines.h"

#include "app/core/system/systeminfo.h"
#include "framework/draw/virtualdevice.h"
#include "framework/window/zwdata.h"
#include "platform/window/gdiobject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

// A colour memory device filled white, or with the colour given (the button light of the
// desktop is white too).
class RoutineCanvas : public VirtualDevice {
public:
    RoutineCanvas(int width, int height, const Color& background = Color(ColorWhite))
        : VirtualDevice(static_cast<plat::HDC>(nullptr)) {
        SetOutputSize(Size(width, height), false);
        Erase(background, CRectangle(0, 0, width, height));
        ChangePen(Pen(Color(ColorBlack), 1, plat::PS_SOLID));
    }
    Color At(int x, int y) { return GetPixel(Point(x, y)); }
};

class DrawRoutinesTest : public ::testing::Test {
protected:
    void SetUp() override { previous = GetPZWData(), SetPZWData(&data); }
    void TearDown() override { SetPZWData(previous); }

private:
    ZWData data;
    ZWData* previous = nullptr;
};

struct AspectCase {
    const char* name;
    double ratio;
    Size box;
    Size expected;
};

class FitToAspectTest : public ::testing::TestWithParam<AspectCase> {};

TEST_P(FitToAspectTest, LargestSizeOfTheRatioInsideTheBox) {
    const AspectCase& c = GetParam();
    const Size fitted = FitToAspect(c.ratio, c.box);
    EXPECT_EQ(fitted.Width(), c.expected.Width());
    EXPECT_EQ(fitted.Height(), c.expected.Height());
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, FitToAspectTest,
    ::testing::Values(AspectCase{"HalfInTallBox", 0.5, Size(200, 300), Size(150, 300)},
                      AspectCase{"TwoInTallBox", 2.0, Size(200, 300), Size(200, 100)},
                      AspectCase{"ExactFit", 2.0, Size(200, 100), Size(200, 100)},
                      AspectCase{"ThirdTruncated", 1.0 / 3.0, Size(100, 100), Size(33, 100)},
                      AspectCase{"ZeroRatio", 0.0, Size(200, 300), Size(1, 1)},
                      AspectCase{"NegativeRatio", -1.0, Size(200, 300), Size(1, 1)}),
    [](const ::testing::TestParamInfo<AspectCase>& info) { return std::string(info.param.name); });

TEST(CenteredOffsetTest, IntegerAndExactHalves) {
    const Point offset = GetCenteredOffset(Size(10, 21), Size(25, 40));
    EXPECT_EQ(offset.X(), 7);
    EXPECT_EQ(offset.Y(), 9);
    const FPoint exact = GetCenteredOffset(FSize{10, 21}, FSize{25, 40});
    EXPECT_DOUBLE_EQ(exact.x, 7.5);
    EXPECT_DOUBLE_EQ(exact.y, 9.5);
}

TEST_F(DrawRoutinesTest, OutlineTreatsEmptyFarEdgesAsTheNearOnes) {
    RoutineCanvas canvas(20, 20);
    DrawRectOutline(canvas, CRectangle(2, 3, 10, 8));
    EXPECT_EQ(canvas.At(2, 3), Color(ColorBlack));
    EXPECT_EQ(canvas.At(10, 8), Color(ColorBlack));
    EXPECT_EQ(canvas.At(6, 8), Color(ColorBlack));
    EXPECT_EQ(canvas.At(6, 5), Color(ColorWhite));
    DrawRectOutline(canvas, CRectangle(12, 2, RECT_EMPTY, 15)); // a vertical line
    EXPECT_EQ(canvas.At(12, 10), Color(ColorBlack));
    EXPECT_EQ(canvas.At(13, 10), Color(ColorWhite));
}

TEST_F(DrawRoutinesTest, FourRingFramesHaveABlackOuterShadow) {
    RoutineCanvas canvas(60, 30);
    Draw3DFrame(canvas, CRectangle(0, 0, 24, 24), 4);
    Draw3DFrame(canvas, CRectangle(30, 0, 54, 24), 3);
    EXPECT_EQ(canvas.At(24, 12), Color(ColorBlack));        // outer right edge, four rings
    EXPECT_EQ(canvas.At(12, 24), Color(ColorBlack));        // outer bottom edge
    EXPECT_EQ(canvas.At(23, 12), Color(ColorButtonShadow)); // the next ring
    EXPECT_EQ(canvas.At(12, 0), Color(ColorButtonLight));   // top
    EXPECT_EQ(canvas.At(3, 12), Color(ColorButtonLight));   // fourth ring on the left
    EXPECT_EQ(canvas.At(4, 12), Color(ColorWhite));
    EXPECT_EQ(canvas.At(54, 12), Color(ColorButtonShadow)); // three rings: no black
    EXPECT_EQ(canvas.At(42, 24), Color(ColorButtonShadow));
}

// The picture's background: light and shadow lines show against it.
const Color kRoutineGround(Color(90u << 8, 160u << 8, 90u << 8));

TEST_F(DrawRoutinesTest, FrameRingsStopAtTheirCount) {
    RoutineCanvas canvas(30, 30, kRoutineGround);
    Draw3DFrame(canvas, CRectangle(0, 0, 24, 24), 4);
    EXPECT_EQ(canvas.At(3, 12), Color(ColorButtonLight)); // the fourth ring, left and top
    EXPECT_EQ(canvas.At(12, 3), Color(ColorButtonLight));
    EXPECT_EQ(canvas.At(21, 12), Color(ColorButtonShadow)); // and right and bottom
    EXPECT_EQ(canvas.At(12, 21), Color(ColorButtonShadow));
    EXPECT_EQ(canvas.At(4, 12), kRoutineGround); // no fifth ring
    EXPECT_EQ(canvas.At(12, 4), kRoutineGround);
    EXPECT_EQ(canvas.At(20, 12), kRoutineGround);
    EXPECT_EQ(canvas.At(12, 20), kRoutineGround);
}

// Each ring's light top and left edges run one pixel past its right and bottom edges, where the
// outer rings' shadow covers them, and past the frame itself beside the outer ring's corners;
// the shadow owns the top-right, bottom-right and bottom-left corners (black on the outer ring
// of four).
TEST_F(DrawRoutinesTest, FrameRingsMeetAtTheirCorners) {
    RoutineCanvas canvas(30, 30, kRoutineGround);
    Draw3DFrame(canvas, CRectangle(0, 0, 24, 24), 4);
    for (int k = 0; k < 4; ++k) {
        const Color shadow(k == 0 ? ColorBlack : ColorButtonShadow);
        EXPECT_EQ(canvas.At(k, k), Color(ColorButtonLight)) << "top left, ring " << k;
        EXPECT_EQ(canvas.At(24 - k, k), shadow) << "top right, ring " << k;
        EXPECT_EQ(canvas.At(k, 24 - k), shadow) << "bottom left, ring " << k;
        EXPECT_EQ(canvas.At(24 - k, 24 - k), shadow) << "bottom right, ring " << k;
    }
    EXPECT_EQ(canvas.At(25, 0), Color(ColorButtonLight));
    EXPECT_EQ(canvas.At(0, 25), Color(ColorButtonLight));
    EXPECT_EQ(canvas.At(25, 1), kRoutineGround);
    EXPECT_EQ(canvas.At(1, 25), kRoutineGround);
}

TEST_F(DrawRoutinesTest, RaisedLinesAreLightAboveAndDarkBelow) {
    RoutineCanvas canvas(40, 20);
    Draw3DLine(canvas, Point(30, 10), Point(5, 10), 4, true); // h = 2, q = 1
    EXPECT_EQ(canvas.At(15, 9), Color(ColorButtonLight));
    EXPECT_EQ(canvas.At(15, 11), Color(ColorButtonShadow));
    Draw3DLine(canvas, Point(5, 16), Point(30, 16), 4, false);
    EXPECT_EQ(canvas.At(15, 15), Color(ColorButtonShadow));
    EXPECT_EQ(canvas.At(15, 17), Color(ColorButtonLight));
}

TEST_F(DrawRoutinesTest, ALineDrawnFromEitherEndIsTheSamePicture) {
    struct Case {
        const char* name;
        Point from;
        Point to;
    };
    for (bool raised : {true, false})
        for (const Case& c : {Case{"horizontal", Point(5, 15), Point(25, 15)},
                              Case{"vertical", Point(15, 5), Point(15, 25)},
                              Case{"falling", Point(5, 5), Point(25, 25)},
                              Case{"rising", Point(5, 25), Point(25, 5)}}) {
            RoutineCanvas forward(32, 32, kRoutineGround);
            RoutineCanvas backward(32, 32, kRoutineGround);
            Draw3DLine(forward, c.from, c.to, 4, raised);
            Draw3DLine(backward, c.to, c.from, 4, raised);
            int differing = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    differing += forward.At(x, y) == backward.At(x, y) ? 0 : 1;
            EXPECT_EQ(differing, 0) << c.name << (raised ? " raised" : " sunken");
        }
}

TEST_F(DrawRoutinesTest, SlopedLinesKeepTheirLightSide) {
    // On row 15 of a line through (15, 15): a raised line is light left of it and dark right
    // of it, falling or rising; a sunken falling line swaps them, a sunken rising one does not.
    struct Case {
        const char* name;
        Point from;
        Point to;
        bool raised;
        int lightColumn;
        int shadowColumn;
    };
    for (const Case& c : {Case{"FallingRaised", Point(5, 5), Point(25, 25), true, 13, 17},
                          Case{"FallingSunken", Point(5, 5), Point(25, 25), false, 17, 13},
                          Case{"RisingRaised", Point(5, 25), Point(25, 5), true, 13, 17},
                          Case{"RisingSunken", Point(5, 25), Point(25, 5), false, 13, 17}}) {
        RoutineCanvas canvas(32, 32, kRoutineGround);
        Draw3DLine(canvas, c.from, c.to, 4, c.raised);
        EXPECT_EQ(canvas.At(c.lightColumn, 15), Color(ColorButtonLight)) << c.name;
        EXPECT_EQ(canvas.At(c.shadowColumn, 15), Color(ColorButtonShadow)) << c.name;
        EXPECT_EQ(canvas.At(15, 15), kRoutineGround) << c.name;
    }
}

TEST_F(DrawRoutinesTest, GripDotsMixTheTableWithTheColour) {
    RoutineCanvas canvas(8, 8);
    const Color base(30u << 8, 60u << 8, 90u << 8);
    DrawGripDots(canvas, Point(2, 2), base);
    // (2 x 218 + 30) / 3 = 155, (2 x 218 + 60) / 3 = 165, (2 x 218 + 90) / 3 = 175.
    EXPECT_EQ(canvas.At(2, 2), Color(155u << 8, 165u << 8, 175u << 8));
    // Row 3, column 2: t = 254.
    EXPECT_EQ(canvas.At(4, 5), Color(((2 * 254 + 30) / 3) << 8, ((2 * 254 + 60) / 3) << 8,
                                     ((2 * 254 + 90) / 3) << 8));
    EXPECT_EQ(canvas.At(6, 2), Color(ColorWhite)); // four columns
    EXPECT_EQ(canvas.At(2, 6), Color(ColorWhite)); // and four rows
}

TEST_F(DrawRoutinesTest, SplitterBarsShowGripsOverTheirMiddleEightyPixels) {
    RoutineCanvas canvas(220, 20);
    const Color face(200u << 8, 200u << 8, 200u << 8);
    DrawSplitterBar(canvas, Point(0, 4), Point(200, 4), face, 8, false);
    Color lighter = face;
    lighter.Lighten(30, 0);
    Color darker = face;
    darker.Darken(50);
    EXPECT_EQ(canvas.At(50, 4), lighter);
    EXPECT_EQ(canvas.At(50, 11), darker);
    EXPECT_EQ(canvas.At(50, 6), face);
    EXPECT_EQ(canvas.At(50, 12), Color(ColorWhite)); // eight rows
    // half = 100, margin 60: grips from x = 60 while they start before 140, at cross 2.
    auto isGrip = [&](int x) { return !(canvas.At(x, 6) == face) || !(canvas.At(x, 7) == face); };
    EXPECT_FALSE(isGrip(59));
    EXPECT_TRUE(isGrip(60));
    EXPECT_TRUE(isGrip(138));
    EXPECT_FALSE(isGrip(140));
    // No band below width 2; at 2, a light row and a dark one.
    RoutineCanvas thin(20, 20);
    DrawBevelBand(thin, Point(0, 5), Point(19, 5), face, 1, false);
    EXPECT_EQ(thin.At(10, 5), Color(ColorWhite));
    DrawBevelBand(thin, Point(0, 10), Point(19, 10), face, 2, false);
    EXPECT_EQ(thin.At(10, 10), lighter);
    EXPECT_EQ(thin.At(10, 11), darker);
    EXPECT_EQ(thin.At(10, 12), Color(ColorWhite));
}

TEST_F(DrawRoutinesTest, BitmapFilesArePreferredAsBmpThenJpgThenPng) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("drawroutines_bitmaps_" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(root / "home");
    std::filesystem::create_directories(root / "Bitmaps");
    const char* savedHome = std::getenv("HOME");
    const std::string oldHome = savedHome ? savedHome : "";
    setenv("HOME", (root / "home").string().c_str(), 1);
    {
        SystemInfo info((root / "Ardenix11").string().c_str());
        // The path with the framework's separators turned into Linux ones.
        auto found = [](const char* name) {
            std::string path = FindBitmapFile(SString(name)).GetFull().GetStr();
            std::replace(path.begin(), path.end(), '\\', '/');
            return std::filesystem::path(path);
        };
        std::ofstream(root / "Bitmaps" / "both.bmp") << "x";
        std::ofstream(root / "Bitmaps" / "both.jpg") << "x";
        std::ofstream(root / "Bitmaps" / "photo.jpg") << "x";
        std::ofstream(root / "Bitmaps" / "only.png") << "x";
        EXPECT_EQ(found("both"), root / "Bitmaps" / "both.bmp");
        EXPECT_EQ(found("photo"), root / "Bitmaps" / "photo.jpg");
        EXPECT_EQ(found("only"), root / "Bitmaps" / "only.png");
        EXPECT_EQ(found("missing"), root / "Bitmaps" / "missing.png");
        Bitmap bitmap;
        EXPECT_EQ(LoadBitmapFile(bitmap, SString("missing")).GetSize().Width(), 0);
    }
    if (savedHome)
        setenv("HOME", oldHome.c_str(), 1);
    std::filesystem::remove_all(root);
}

} // namespace
