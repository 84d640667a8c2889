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
        window = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        window->ChangeOutputSizePixel(Size(40, 40));
        window->Erase(Color(0u, 0u, 0u), CRectangle(0, 0, 41, 41));
        device = window.get();
    }
    void TearDown() override {
        WindowFrame::SetNColors(0);
        window.reset();
        ZWExit();
    }
    int Level(int x, int y) { return device->GetPixel(Point(x, y)).GetRed() >> 8; }
    std::unique_ptr<Window> window;
    OutputDevice* device = nullptr;
};

TEST_F(WindowFrameTest, PlacesTheFrameAroundTheWindow) {
    WindowFrame frame(device, 2, 1);
    frame.SetPosPixelMinusFrame(Point(10, 10));
    frame.AdaptToWindowSize(Size(100, 50));
    EXPECT_EQ(frame.GetPosPixel().X(), 7);
    EXPECT_EQ(frame.GetPosPixel().Y(), 7);
    EXPECT_EQ(frame.GetSizePixel().Width(), 106);
    EXPECT_EQ(frame.GetSizePixel().Height(), 56);
    EXPECT_EQ(frame.GetWindowPosPixel().X(), 10);
    EXPECT_EQ(frame.GetWindowSizePixel().Width(), 100);
    EXPECT_EQ(frame.GetRectangle().Right(), 7 + 107 - 1);
}

TEST_F(WindowFrameTest, Shaded3DFrameUsesGreyLevels) {
    WindowFrame::SetNColors(1u << 24);
    WindowFrame3D frame(device, 3, 0, false);
    frame.SetPosSizePixel(Point(0, 0), Size(20, 20));
    frame.Draw();
    EXPECT_EQ(Level(0, 5), 0xc0);
    EXPECT_EQ(Level(1, 5), 0xd5);
    EXPECT_EQ(Level(2, 5), 0xea);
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
    EXPECT_EQ(Level(0, 5), 0);
    WindowFrame plain(device, 1, 0);
    plain.SetColor(Color(0xFF00u, 0u, 0u));
    plain.SetPosSizePixel(Point(0, 0), Size(20, 20));
    plain.Draw();
    EXPECT_EQ(Level(0, 5), 255);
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
    EXPECT_EQ(Level(1, 5), 191);
    EXPECT_EQ(Level(19, 5), 128);
    EXPECT_EQ(Level(18, 5), 192);
}

TEST(VisualStylistTest, MissingThemeLibraryAnswersDefaults) {
    UXThemeLib library;
    EXPECT_FALSE(library.IsThemeActive());
    EXPECT_EQ(library.OpenThemeData(nullptr, "Button"), nullptr);
    EXPECT_STREQ(library.GetCurrentThemeName().GetStr(), "?");
    const UXThemeLib& constant = library;
    EXPECT_EQ(library.GetThemeSysColor(nullptr, 5), Color(0u, 0u, 0u));
    EXPECT_EQ(constant.GetThemeSysColor(nullptr, 5), Color(0xFFFFu, 0xFFFFu, 0xFFFFu));
    EXPECT_EQ(library.GetThemeColor(nullptr, 1, 0), Color(0xFFFFu, 0xFFFFu, 0xFFFFu));
    EXPECT_FALSE(library.SetWindowTheme(nullptr, "", ""));
    EXPECT_EQ(library.GetMajorVersion(), -1);
    VisualStylist stylist(nullptr, "NoSuchClass", 1, 0);
    EXPECT_FALSE(stylist.IsValid());
    EXPECT_EQ(stylist.GetBackgroundColor(), Color(0xFFFFu, 0u, 0xFFFFu));
    WindowFrame frame(nullptr, 1, 0);
    EXPECT_FALSE(frame.DrawWithStylist());
}

} // namespace
