/*
 * Checks the geometry and the drawn pixels of window frames, and the answers given when no theme
 * library is present. The fixture paints a small tool window black and the tests draw frames on
 * it, then read single pixels back through Level, where 0 means untouched. The colour count that
 * selects between shades and pens is static in WindowFrame, so tests that depend on it set it
 * before drawing, and the fixture sets it to 0 afterwards. The theme test stands apart and needs
 * neither window nor library start-up.
 */
#include "framework/window/windowframe.h"

#include "framework/window/visualstylist.h"
#include "framework/window/window.h"
#include "framework/window/zwinit.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class WindowFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZWInit();
        // The cast chooses the constructor taking a CWnd; a bare nullptr would also match the one
        // taking a Window.
        window = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        window->ChangeOutputSizePixel(Size(40, 40));
        // Black is the background every pixel check relies on. The rectangle reaches past the 40 x
        // 40 output size so that no edge pixel is left unpainted.
        window->Erase(Color(0u, 0u, 0u), CRectangle(0, 0, 41, 41));
        device = window.get();
    }
    // The window has to be destroyed while the library is still running, hence the reset before
    // ZWExit.
    void TearDown() override {
        WindowFrame::SetNColors(0);
        window.reset();
        ZWExit();
    }
    // Colour channels are 16 bits wide, so the shift reduces them to 0 to 255: 0xFF00 gives 255
    // and 0x8000 gives 128. Only red is read, so a test colour without red would look like the
    // background.
    int Level(int x, int y) { return device->GetPixel(Point(x, y)).GetRed() >> 8; }
    std::unique_ptr<Window> window;
    OutputDevice* device = nullptr;
};

TEST_F(WindowFrameTest, PlacesTheFrameAroundTheWindow) {
    // Two pixels of frame and one of gap put 3 pixels on each side: the position becomes 10 - 3 =
    // 7 and the size 100 + 2 * 3 = 106 by 50 + 6 = 56.
    WindowFrame frame(device, 2, 1);
    frame.SetPosPixelMinusFrame(Point(10, 10));
    frame.AdaptToWindowSize(Size(100, 50));
    EXPECT_EQ(frame.GetPosPixel().X(), 7);
    EXPECT_EQ(frame.GetPosPixel().Y(), 7);
    EXPECT_EQ(frame.GetSizePixel().Width(), 106);
    EXPECT_EQ(frame.GetSizePixel().Height(), 56);
    EXPECT_EQ(frame.GetWindowPosPixel().X(), 10);
    EXPECT_EQ(frame.GetWindowSizePixel().Width(), 100);
    // This is 113, the position 7 plus the width 106, so it lies one past the last covered pixel,
    // 112.
    EXPECT_EQ(frame.GetRectangle().Right(), 7 + 107 - 1);
}

TEST_F(WindowFrameTest, PlacesTheWindowInsideTheFrame) {
    WindowFrame frame(device, 2, 1);
    frame.SetPosPixelMinusFrame(Point(10, 10));
    frame.AdaptToWindowSize(Size(100, 50));
    Window inside(window.get(), 0, WinKindChild);
    frame.PlaceWindow(&inside);
    EXPECT_EQ(inside.GetPosPixel(), Point(10, 10));
    EXPECT_EQ(inside.GetSizePixel(), Size(100, 50));
    // A null window must be tolerated; the check is simply that the call returns.
    frame.PlaceWindow(nullptr);
}

// A frame of two rings at (5, 5) of 20 x 20 pixels covers 5 to 24 on both axes: each side's two
// rings are drawn, and neither the pixel beyond the side nor the third ring inside is touched.
TEST_F(WindowFrameTest, APlainFrameCoversExactlyItsRings) {
    WindowFrame frame(device, 2, 0);
    frame.SetColor(Color(0xFF00u, 0u, 0u));
    frame.SetPosSizePixel(Point(5, 5), Size(20, 20));
    frame.Draw();
    struct Side {
        const char* name;
        Point outside, outer, inner, third;
    };
    // Each row walks inward across the middle of one side, far enough from the corners that no
    // neighbouring side can light the pixel.
    for (const Side& s : {Side{"top", {15, 4}, {15, 5}, {15, 6}, {15, 7}},
                          Side{"left", {4, 15}, {5, 15}, {6, 15}, {7, 15}},
                          Side{"right", {25, 15}, {24, 15}, {23, 15}, {22, 15}},
                          Side{"bottom", {15, 25}, {15, 24}, {15, 23}, {15, 22}}}) {
        EXPECT_EQ(Level(s.outside.X(), s.outside.Y()), 0) << s.name;
        EXPECT_EQ(Level(s.outer.X(), s.outer.Y()), 255) << s.name;
        EXPECT_EQ(Level(s.inner.X(), s.inner.Y()), 255) << s.name;
        EXPECT_EQ(Level(s.third.X(), s.third.Y()), 0) << s.name;
    }
    // The corners beyond the frame stay untouched.
    for (const Point p : {Point(25, 5), Point(5, 25), Point(25, 24), Point(24, 25)})
        EXPECT_EQ(Level(p.X(), p.Y()), 0) << p.X() << "," << p.Y();
}

// A 3D frame one ring thick, or drawn with at most 256 colours, takes its light and dark pens:
// raised, light at the top and left and dark at the right and bottom; sunken, the other way.
TEST_F(WindowFrameTest, ThinOrFewColourFramesTakeTheirPens) {
    // The using declarations make the pen setters public for this test and inherit the base
    // constructors.
    class Frame : public WindowFrame3D {
    public:
        using WindowFrame3D::SetDarkPen;
        using WindowFrame3D::SetLightPen;
        using WindowFrame3D::WindowFrame3D;
    };
    struct Case {
        const char* name;
        unsigned long colors;
        short thickness;
        bool sunken;
    };
    for (const Case& c :
         {Case{"thin raised", 1ul << 24, 1, false}, Case{"thin sunken", 1ul << 24, 1, true},
          Case{"256 colours, three rings", 256, 3, false}}) {
        // All cases share one canvas, so without this a pixel lit by the previous case could pass
        // for one drawn by this case.
        window->Erase(Color(0u, 0u, 0u), CRectangle(0, 0, 41, 41));
        WindowFrame::SetNColors(c.colors);
        Frame frame(device, c.thickness, 0, c.sunken);
        frame.SetLightPen(Pen(Color(0xFF00u, 0xFF00u, 0xFF00u), 1, 0));
        frame.SetDarkPen(Pen(Color(0x8000u, 0x8000u, 0x8000u), 1, 0));
        frame.SetPosSizePixel(Point(0, 0), Size(20, 20));
        frame.Draw();
        const int topLeft = c.sunken ? 128 : 255;
        const int bottomRight = c.sunken ? 255 : 128;
        const int last = c.thickness - 1;
        // Probes the innermost ring. With three rings that is x = 2, where a shaded frame would
        // give 0xea (234), so 255 there proves that the light pen was used. At x = 17 both ways of
        // drawing give 128, so the right side alone could not tell them apart.
        EXPECT_EQ(Level(last, 10), topLeft) << c.name;
        EXPECT_EQ(Level(10, last), topLeft) << c.name;
        EXPECT_EQ(Level(19 - last, 10), bottomRight) << c.name;
        EXPECT_EQ(Level(10, 19 - last), bottomRight) << c.name;
        EXPECT_EQ(Level(c.thickness, 10), 0) << c.name;
        EXPECT_EQ(Level(19 - c.thickness, 10), 0) << c.name;
    }
}

TEST_F(WindowFrameTest, Shaded3DFrameUsesGreyLevels) {
    WindowFrame::SetNColors(1u << 24);
    WindowFrame3D frame(device, 3, 0, false);
    frame.SetPosSizePixel(Point(0, 0), Size(20, 20));
    frame.Draw();
    // The left side brightens inward in steps of 21, from 192 through 213 to 234.
    EXPECT_EQ(Level(0, 5), 0xc0);
    EXPECT_EQ(Level(1, 5), 0xd5);
    EXPECT_EQ(Level(2, 5), 0xea);
    // The right side starts at the same 192 but darkens inward in steps of 32, to 160 and then
    // 128.
    EXPECT_EQ(Level(19, 5), 49152 >> 8);
    EXPECT_EQ(Level(18, 5), 40960 >> 8);
    EXPECT_EQ(Level(17, 5), 32769 >> 8);
    EXPECT_EQ(Level(5, 5), 0); // inside stays untouched
}

TEST_F(WindowFrameTest, ThinFrameUsesItsPensAndHiddenDrawsNothing) {
    WindowFrame::SetNColors(1u << 24);
    WindowFrame3D hidden(device, 2, 0, true);
    hidden.SetPosSizePixel(Point(0, 0), Size(20, 20));
    hidden.Hide();
    hidden.Draw();
    // Has to be checked before the plain frame below is drawn, since that one lights the same
    // pixel.
    EXPECT_EQ(Level(0, 5), 0);
    WindowFrame plain(device, 1, 0);
    plain.SetColor(Color(0xFF00u, 0u, 0u));
    plain.SetPosSizePixel(Point(0, 0), Size(20, 20));
    plain.Draw();
    EXPECT_EQ(Level(0, 5), 255);
    // The far corner belongs to the frame; a side drawn one pixel short would leave it black.
    EXPECT_EQ(Level(19, 19), 255);
}

TEST_F(WindowFrameTest, RoundFrameBlendsInward) {
    class Round : public WindowFrame3DRound {
    public:
        using WindowFrame3D::SetDarkPen;
        using WindowFrame3D::SetLightPen;
        using WindowFrame3DRound::WindowFrame3DRound;
    } frame(device, 2, 0, false);
    frame.SetLightPen(Pen(Color(0xFF00u, 0xFF00u, 0xFF00u), 1, 0));
    frame.SetDarkPen(Pen(Color(0x8000u, 0x8000u, 0x8000u), 1, 0));
    frame.SetPosSizePixel(Point(0, 0), Size(20, 20));
    frame.Draw();
    EXPECT_EQ(Level(0, 5), 255);
    // The inner ring mixes both pens: halfway between 0xFF00 and 0x8000 is 49024, which shifts
    // down to 191. The right side is expected at 192, so its blend is not the same value, and the
    // two must not be merged into one constant.
    EXPECT_EQ(Level(1, 5), 191);
    EXPECT_EQ(Level(19, 5), 128);
    EXPECT_EQ(Level(18, 5), 192);
    // Two rings: the third on either side stays untouched.
    EXPECT_EQ(Level(2, 5), 0);
    EXPECT_EQ(Level(17, 5), 0);
}

TEST(VisualStylistTest, MissingThemeLibraryAnswersDefaults) {
    UXThemeLib library;
    EXPECT_FALSE(library.IsThemeActive());
    EXPECT_EQ(library.OpenThemeData(nullptr, "Button"), nullptr);
    EXPECT_STREQ(library.GetCurrentThemeName().GetStr(), "?");
    const UXThemeLib& constant = library;
    EXPECT_EQ(library.GetThemeSysColor(nullptr, 5), Color(0u, 0u, 0u));
    // The const reference selects the const overload, whose default is white, while the non-const
    // call above answers black for the same arguments.
    EXPECT_EQ(constant.GetThemeSysColor(nullptr, 5), Color(0xFFFFu, 0xFFFFu, 0xFFFFu));
    EXPECT_EQ(library.GetThemeColor(nullptr, 1, 0), Color(0xFFFFu, 0xFFFFu, 0xFFFFu));
    EXPECT_FALSE(library.SetWindowTheme(nullptr, "", ""));
    EXPECT_EQ(library.GetMajorVersion(), -1);
    VisualStylist stylist(nullptr, "NoSuchClass", 1, 0);
    EXPECT_FALSE(stylist.IsValid());
    // An invalid stylist answers with its own magenta default instead of passing on the black or
    // white of the library.
    EXPECT_EQ(stylist.GetBackgroundColor(), Color(0xFFFFu, 0u, 0xFFFFu));
    EXPECT_EQ(stylist.GetThemeSysColor(5), Color(0xFFFFu, 0u, 0xFFFFu));
    WindowFrame frame(nullptr, 1, 0);
    EXPECT_FALSE(frame.DrawWithStylist());
}

} // namespace
