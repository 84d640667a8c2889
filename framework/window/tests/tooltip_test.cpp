/*
 * Shows a real tool tip over a host window and checks its text and its picture mode by reading
 * pixels. The fixture starts the library and registers one tool covering the host's 200 by 100
 * area; Hover relays a made-up mouse move and waits until the tip is visible. Tests change text,
 * picture or scalars, then call ForceUpdate and Pump, because the pixels change only with a new
 * painting. The text area can be measured only once the tip has its size, so the full-size
 * pictures are made after hovering.
 */
#include "framework/window/tooltip.h"

#include "framework/window/tests/pumpuntil.h"
#include "framework/window/zwinit.h"
#include "platform/window/gdi.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// The old bitmap is selected back before the device context is deleted, so the new one is free
// when the Bitmap is built from it and the handle is deleted.
Bitmap Filled(int width, int height, plat::COLORREF color) {
    const plat::HBITMAP handle = plat::CreateScreenBitmap(width, height);
    const plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    const plat::HGDIOBJ previous = plat::SelectObject(dc, handle);
    const plat::HBRUSH brush = plat::CreateSolidBrush(color);
    plat::FillRect(dc, plat::RECT{0, 0, width, height}, brush);
    plat::DeleteObject(brush);
    plat::SelectObject(dc, previous);
    plat::DeleteDC(dc);
    Bitmap bitmap(handle);
    plat::DeleteObject(handle);
    return bitmap;
}

constexpr plat::COLORREF Blue = 0xFF0000;
// The leading "@" followed by more text asks for picture mode, and the blanks and line breaks give
// the tip its size.
const char* const Filler = "@G\n                              \n \n \n ";

class ToolTipTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZWInit();
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(200, 100));
        host->Show();
        tip = std::make_unique<ToolTip>(host.get());
        plat::RECT whole{0, 0, 200, 100};
        tip->AddTool(host->GetPCWnd(), "Hello", &whole, 0);
        tip->SetDelayTime(1);
        // The automatic delay pops the tip after ten times the initial delay; a loaded machine
        // can take longer than that between showing and reading pixels, so the tip stays up.
        plat::SendMessage(tip->GetHWND(), plat::TTM_SETDELAYTIME, plat::TTDT_AUTOPOP, 60000);
        Pump();
    }
    void TearDown() override {
        // The tip was made with the host as its parent, so it goes first; the library is shut down
        // last.
        tip.reset();
        host.reset();
        ZWExit();
    }
    static void Pump() {
        plat::MSG msg;
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
    }
    // Moves the mouse over the host and waits until the tip shows.
    void Hover() {
        plat::MSG move;
        move.hwnd = host->GetHWND();
        move.message = plat::WM_MOUSEMOVE;
        // The point (20, 20) lies inside the registered tool, otherwise the tip would not react.
        move.lParam = plat::MakePointParam(20, 20);
        tip->RelayEvent(move);
        PumpUntil([this] { return Shown(); });
        // Being visible does not mean being painted, so the messages still waiting are handled
        // before a test reads pixels.
        Pump();
    }
    bool Shown() const { return plat::IsWindowVisible(tip->GetHWND()) != 0; }
    plat::COLORREF Pixel(int x, int y) const {
        const plat::HDC dc = plat::GetDC(tip->GetHWND());
        const plat::COLORREF color = plat::GetPixel(dc, x, y);
        plat::ReleaseDC(tip->GetHWND(), dc);
        return color;
    }
    // The text area's width and height, as the picture is laid out in it.
    plat::SIZE TextArea() const {
        plat::RECT window;
        plat::GetWindowRect(tip->GetHWND(), &window);
        // With 0 as its argument the message turns the window's rectangle into that of the text,
        // without the margins and border.
        plat::SendMessage(tip->GetHWND(), plat::TTM_ADJUSTRECT, 0,
                          reinterpret_cast<plat::LPARAM>(&window));
        return plat::SIZE{window.right - window.left, window.bottom - window.top};
    }
    std::unique_ptr<Window> host;
    std::unique_ptr<ToolTip> tip;
};

TEST_F(ToolTipTest, ShowsTheToolTextAfterTheDelay) {
    EXPECT_EQ(tip->GetToolCount(), 1);
    Hover();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(plat::GetWindowText(tip->GetHWND()), "Hello");
    tip->SetText(SString("World"));
    EXPECT_EQ(plat::GetWindowText(tip->GetHWND()), "World");
    tip->Pop();
    EXPECT_FALSE(Shown());
    // The tool is removed under the id 0 with which SetUp added it.
    tip->DelTool(host->GetPCWnd(), 0);
    EXPECT_EQ(tip->GetToolCount(), 0);
}

TEST_F(ToolTipTest, SingleAtSignDoesNotSwitchPictureMode) {
    // A lone "@" is ordinary text; at least one more character, as in "@x", is needed to switch to
    // the picture.
    tip->SetText(SString("@"));
    Hover();
    EXPECT_FALSE(tip->GetPCToolTipCtrl()->IsDrawBitmap());
    tip->SetText(SString("@x"));
    tip->ForceUpdate();
    Pump();
    EXPECT_TRUE(tip->GetPCToolTipCtrl()->IsDrawBitmap());
}

// The main program gives the tip the picture's size with filler lines; the picture here is
// made as large as the text area.
TEST_F(ToolTipTest, StretchedPictureWithCentreCross) {
    tip->SetText(SString(Filler));
    Hover();
    ASSERT_TRUE(Shown());
    const plat::SIZE area = TextArea();
    tip->SetBitmap(Filled(area.cx, area.cy, Blue), true);
    tip->EnableDrawBitmap(true);
    tip->SetScalarX(0.5f);
    tip->SetScalarY(0.5f);
    tip->ForceUpdate();
    Pump();
    const int x = -1;
    const int y = -1;
    // The cross centre is the scalar's share of the area, shifted by -1 and cut to a whole pixel:
    // a width of 101 gives -1 + 50.5 = 49.5 and so 49.
    const int cx = static_cast<int>(std::trunc(x + area.cx * 0.5f));
    const int cy = static_cast<int>(std::trunc(y + area.cy * 0.5f));
    const plat::COLORREF yellow = static_cast<unsigned long>(Color(ColorYellow));
    EXPECT_EQ(Pixel(cx, cy - 1), yellow);
    // The arms reach 4 pixels from the centre, so the pixel 5 away is blue again.
    EXPECT_EQ(Pixel(cx + 4, cy), yellow);
    EXPECT_EQ(Pixel(cx - 4, cy), yellow);
    EXPECT_EQ(Pixel(cx, cy), Blue) << "the centre itself is not marked";
    EXPECT_EQ(Pixel(cx + 5, cy), Blue);
    EXPECT_EQ(Pixel(0, 0), Blue) << "stretched over the text area";
}

TEST_F(ToolTipTest, ResetScalarsMarkTheBottomLeft) {
    tip->SetText(SString(Filler));
    Hover();
    const plat::SIZE area = TextArea();
    tip->SetBitmap(Filled(area.cx, area.cy, Blue), true);
    // Only the X scalar is set, and alone it does not move the cross, which stays at the left edge
    // instead of the middle.
    tip->SetScalarX(0.5f);
    tip->EnableDrawBitmap(true);
    tip->ForceUpdate();
    Pump();
    const plat::COLORREF yellow = static_cast<unsigned long>(Color(ColorYellow));
    // The cross centre is (x, y + H) with x = y = -1.
    EXPECT_EQ(Pixel(0, area.cy - 1), yellow);
    // The centre column is -1, just outside the tip, so only the right arm can be seen, in columns
    // 0 to 3.
    EXPECT_EQ(Pixel(-1 + 4, area.cy - 1), yellow);
    EXPECT_EQ(Pixel(3, 3), Blue);
}

TEST_F(ToolTipTest, PictureModeDrawsForPlainTextToo) {
    tip->SetBitmap(Filled(8, 8, Blue), false);
    tip->EnableDrawBitmap(true);
    tip->SetText(SString("A longer plain text\nwith two lines"));
    Hover();
    ASSERT_TRUE(Shown());
    plat::RECT window;
    plat::GetWindowRect(tip->GetHWND(), &window);
    plat::RECT text = window;
    plat::SendMessage(tip->GetHWND(), plat::TTM_ADJUSTRECT, 0,
                      reinterpret_cast<plat::LPARAM>(&text));
    // An unstretched picture is centred in the text area and shifted by -1. With a text width of
    // 108 that begins 3 pixels inside the window, x is 50 + 3 - 1 = 52.
    const int x = (text.right - text.left - 8) / 2 + (text.left - window.left) - 1;
    const int y = (text.bottom - text.top - 8) / 2 + (text.top - window.top) - 1;
    // Three pixels in from the corner is well inside the 8 by 8 picture.
    EXPECT_EQ(Pixel(x + 3, y + 3), Blue);
    tip->EnableDrawBitmap(false);
    tip->ForceUpdate();
    Pump();
    EXPECT_NE(Pixel(x + 3, y + 3), Blue) << "ordinary tips show their text again";
}

} // namespace
