// A window shown before a long work on the interface thread: PutShownWindowsOnScreen takes in
// the window system's events until the screen shows it, drawn as it stands (also what it was
// given to draw after it was shown, as a message box given its text), so that the screen shows
// it while the work runs without the thread taking in another event. The screen here is Qt's
// offscreen platform, whose views are shown when their expose event is taken in.
#include "common/testing/generouswait.h"
#include "platform/window/gdi.h"
#include "platform/window/guiapp.h"
#include "platform/window/shownwindows.h"
#include "platform/window/tests/support/screenviewdriver.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// A namespace of its own: the window tests build as one unit.
namespace shownwindows {

using namespace plat;

constexpr COLORREF kFirst = 0x0000C0; // COLORREF is 0x00BBGGRR
constexpr COLORREF kSecond = 0xC00000;

COLORREF& Colour() {
    static COLORREF colour = kFirst;
    return colour;
}

// Paints the whole client area in the colour of the moment.
LRESULT PaintingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT)
        return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT paint;
    BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    const HBRUSH brush = CreateSolidBrush(Colour());
    FillRect(paint.hdc, client, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &paint);
    return 0;
}

// How the window comes to its picture: painted when shown, or given another picture to draw
// (marked for painting) right after it was shown.
struct ShownCase {
    const char* name;
    DWORD style;
    bool changedAfterShowing;
};

std::ostream& operator<<(std::ostream& out, const ShownCase& test) {
    return out << test.name;
}

class ShownWindowsTest : public ::testing::TestWithParam<ShownCase> {
protected:
    void SetUp() override {
        EnsureGuiApplication();
        if (!IsClassRegistered("ShownWindowsPainting"))
            RegisterClass(WNDCLASS{"ShownWindowsPainting", &PaintingProc});
        Colour() = kFirst;
    }
    void TearDown() override {
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
        PutShownWindowsOnScreen(std::chrono::milliseconds(0));
    }
    // Whether the screen shows the colour in the corners of the window's client area.
    bool Shows(COLORREF colour) const {
        RECT client;
        GetClientRect(hwnd, &client);
        return screenview::ShownPixel(hwnd, 0, 0) == colour &&
               screenview::ShownPixel(hwnd, client.right - 1, client.bottom - 1) == colour;
    }
    HWND hwnd = nullptr;
};

TEST_P(ShownWindowsTest, TheScreenShowsTheWindowDrawnWithoutAnotherEventTakenIn) {
    const std::string title = std::string("shown ") + GetParam().name;
    hwnd = CreateWindowEx(0, "ShownWindowsPainting", title, GetParam().style, 60, 40, 240, 120,
                          nullptr, 0);
    ASSERT_NE(hwnd, nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    if (GetParam().changedAfterShowing) {
        Colour() = kSecond;
        InvalidateRect(hwnd, nullptr, 1);
    }
    // Without the window system's events the screen does not show the window yet.
    ASSERT_FALSE(Shows(Colour()));

    EXPECT_TRUE(PutShownWindowsOnScreen(ardenix_testing::kGenerousWait));
    EXPECT_TRUE(Shows(Colour())) << "the screen does not show the window's picture";
}

INSTANTIATE_TEST_SUITE_P(Windows, ShownWindowsTest,
                         ::testing::Values(ShownCase{"PaintedWhenShown", 0, false},
                                           ShownCase{"GivenItsTextAfterShowing", 0, true},
                                           ShownCase{"WithTitleBar", WS_CAPTION, true}),
                         [](const ::testing::TestParamInfo<ShownCase>& info) {
                             return std::string(info.param.name);
                         });

// A shown window the screen shows already, and no window at all: nothing to wait for.
TEST(ShownWindows, NothingToShowEndsAtOnce) {
    EnsureGuiApplication();
    EXPECT_TRUE(PutShownWindowsOnScreen(std::chrono::milliseconds(0)));
}

} // namespace shownwindows
