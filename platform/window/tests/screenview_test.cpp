// The screen's view of top-level windows on Qt's offscreen platform: what it shows without
// being asked again, the pictures it paints when exposed again, the places the window system
// gives it from outside, the pop-ups that bypass the window manager and the key messages it
// posts.
#include "common/testing/generouswait.h"
#include "platform/window/gdi.h"
#include "platform/window/guiapp.h"
#include "platform/window/screen.h"
#include "platform/window/tests/support/countedsurface.h"
#include "platform/window/tests/support/screenviewdriver.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace plat;

constexpr COLORREF Red = 0x0000C0; // COLORREF is 0x00BBGGRR
constexpr COLORREF Blue = 0xC00000;

// The colour the painting procedure paints with.
COLORREF& Colour() {
    static COLORREF colour = Red;
    return colour;
}

// What one window procedure received.
struct Received {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool controlDown = false; // GetKeyState(VK_CONTROL) when the message arrived
    bool altDown = false;     // GetKeyState(VK_MENU) when the message arrived
};

std::vector<Received>& Log() {
    static std::vector<Received> log;
    return log;
}

// Paints the whole client area in one colour and records every message.
LRESULT PaintingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Log().push_back(
        Received{message, wParam, lParam, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0});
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

// Takes the queue's messages and the screen's events until the condition holds or the time
// has passed; whether it holds.
bool PumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds patience = ardenix_testing::kGenerousWait) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        MSG msg;
        if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        else
            MsgWaitForMultipleObjects(0, nullptr, 0, 5, 0);
    }
    return true;
}

// Takes what arrives for a short while.
void Pump() {
    PumpUntil([] { return false; }, std::chrono::milliseconds(60));
}

class ScreenViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGuiApplication();
        if (!IsClassRegistered("ScreenViewPainting"))
            RegisterClass(WNDCLASS{"ScreenViewPainting", &PaintingProc});
        Log().clear();
        Colour() = Red;
    }
    void TearDown() override {
        for (HWND hwnd : windows)
            if (IsWindow(hwnd))
                DestroyWindow(hwnd);
        SetScreenOverride(nullptr, nullptr);
        Pump();
    }
    // A top-level window of the painting class with a title of its own.
    HWND Make(DWORD style, int x = 40, int y = 30, int width = 200, int height = 150,
              DWORD exStyle = 0) {
        const std::string title = "view " + std::to_string(windows.size() + 1);
        HWND hwnd = CreateWindowEx(exStyle, "ScreenViewPainting", title, style, x, y, width, height,
                                   nullptr, 0);
        windows.push_back(hwnd);
        return hwnd;
    }
    // Whether the screen shows the colour in the corners of the window's client area.
    static bool Shows(HWND hwnd, COLORREF colour) {
        RECT client;
        GetClientRect(hwnd, &client);
        return screenview::ShownPixel(hwnd, 0, 0) == colour &&
               screenview::ShownPixel(hwnd, client.right - 1, client.bottom - 1) == colour;
    }
    static bool ShowsPainted(HWND hwnd) { return Shows(hwnd, Colour()); }
    static int Count(UINT message) {
        int count = 0;
        for (const Received& received : Log())
            count += received.message == message;
        return count;
    }
    std::vector<HWND> windows;
};

// --- painting ---

struct PaintCase {
    const char* name;
    DWORD style;
};

std::ostream& operator<<(std::ostream& out, const PaintCase& test) {
    return out << test.name;
}

class ScreenViewPaintTest : public ScreenViewTest,
                            public ::testing::WithParamInterface<PaintCase> {};

TEST_P(ScreenViewPaintTest, ShowsWhatTheWindowPaintedWithoutAFurtherInvalidation) {
    HWND hwnd = Make(GetParam().style);
    ShowWindow(hwnd, SW_SHOW);
    ASSERT_TRUE(PumpUntil([] { return Count(WM_PAINT) > 0; }));
    EXPECT_TRUE(PumpUntil([hwnd] { return ShowsPainted(hwnd); }))
        << "the screen still shows the window as it was before WM_PAINT";
}

TEST_P(ScreenViewPaintTest, ShowsItsPixelsAgainWhenShownAgainWithoutPainting) {
    HWND hwnd = Make(GetParam().style);
    ShowWindow(hwnd, SW_SHOW);
    ASSERT_TRUE(PumpUntil([hwnd] { return ShowsPainted(hwnd); }));
    ShowWindow(hwnd, SW_HIDE);
    ASSERT_TRUE(PumpUntil([hwnd] { return !screenview::IsExposed(hwnd); }));
    // With redrawing off no WM_PAINT comes: the exposed view shows the pixels kept.
    SetRedraw(hwnd, 0);
    Log().clear();
    ShowWindow(hwnd, SW_SHOW);
    EXPECT_TRUE(PumpUntil([hwnd] { return ShowsPainted(hwnd); }));
    EXPECT_EQ(Count(WM_PAINT), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenViewPaintTest,
                         ::testing::Values(PaintCase{"Frame", WS_OVERLAPPEDWINDOW},
                                           PaintCase{"Dialog", WS_CAPTION | WS_SYSMENU},
                                           PaintCase{"PopUp", WS_BORDER}),
                         [](const ::testing::TestParamInfo<PaintCase>& info) {
                             return std::string(info.param.name);
                         });

// How a shown window draws new pixels.
struct DrawCase {
    const char* name;
    void (*draw)(HWND hwnd);
};

std::ostream& operator<<(std::ostream& out, const DrawCase& test) {
    return out << test.name;
}

void Invalidated(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, 0);
}

void DrawnOutsidePainting(HWND hwnd) {
    const HDC dc = GetDC(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    const HBRUSH brush = CreateSolidBrush(Colour());
    FillRect(dc, client, brush);
    DeleteObject(brush);
    ReleaseDC(hwnd, dc);
}

class ScreenViewDrawTest : public ScreenViewTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(ScreenViewDrawTest, ShowsWhatTheShownWindowDrawsLater) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW);
    ShowWindow(hwnd, SW_SHOW);
    ASSERT_TRUE(PumpUntil([hwnd] { return Shows(hwnd, Red); }));
    Colour() = Blue;
    GetParam().draw(hwnd);
    EXPECT_TRUE(PumpUntil([hwnd] { return Shows(hwnd, Blue); }))
        << "the screen keeps the pixels it showed first";
}

INSTANTIATE_TEST_SUITE_P(Ways, ScreenViewDrawTest,
                         ::testing::Values(DrawCase{"Invalidated", &Invalidated},
                                           DrawCase{"DrawnOutsidePainting", &DrawnOutsidePainting}),
                         [](const ::testing::TestParamInfo<DrawCase>& info) {
                             return std::string(info.param.name);
                         });

// What happens to a shown surface before the window system exposes it again (as the window
// manager's framing of a window it has exposed already does), and the pictures it paints more:
// an unchanged picture is shown from the store, a changed one painted once.
struct ExposeAgainCase {
    const char* name;
    void (*change)(screenview::CountedSurface& surface);
    int paintsMore;
};

std::ostream& operator<<(std::ostream& out, const ExposeAgainCase& test) {
    return out << test.name;
}

class ScreenViewExposeAgainTest : public ScreenViewTest,
                                  public ::testing::WithParamInterface<ExposeAgainCase> {};

TEST_P(ScreenViewExposeAgainTest, PaintsOnlyAPictureThatChanged) {
    screenview::CountedSurface surface;
    ASSERT_TRUE(PumpUntil([&] {
        surface.TakeEvents();
        return surface.Exposed() && surface.Paints() > 0;
    }));
    const int first = surface.Paints();
    GetParam().change(surface);
    surface.ExposeAgain();
    EXPECT_EQ(surface.Paints() - first, GetParam().paintsMore);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ScreenViewExposeAgainTest,
    ::testing::Values(ExposeAgainCase{"Unchanged", [](screenview::CountedSurface&) {}, 0},
                      ExposeAgainCase{
                          "UpdateAskedFor",
                          [](screenview::CountedSurface& surface) { surface.AskForUpdate(); }, 1}),
    [](const ::testing::TestParamInfo<ExposeAgainCase>& info) {
        return std::string(info.param.name);
    });

// A window's first picture is painted into its store while the window system maps the window
// (before the interface thread waits); pixels drawn after that and before the expose are what
// the expose shows.
TEST_F(ScreenViewTest, TheFirstExposeShowsWhatWasDrawnAfterTheFirstPicture) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW);
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    ASSERT_FALSE(screenview::IsExposed(hwnd)) << "the view was exposed as it was shown";
    screenview::PaintShownViewsAhead();
    Colour() = Blue;
    DrawnOutsidePainting(hwnd);
    ASSERT_TRUE(PumpUntil([hwnd] { return screenview::IsExposed(hwnd); }));
    EXPECT_TRUE(Shows(hwnd, Blue)) << "the expose shows the picture painted before";
}

// A window shown and destroyed before the interface thread waits leaves nothing to paint.
TEST_F(ScreenViewTest, AWindowDestroyedBeforeItsFirstPictureIsNotPainted) {
    HWND gone = Make(WS_OVERLAPPEDWINDOW);
    HWND kept = Make(WS_OVERLAPPEDWINDOW, 300, 30);
    ShowWindow(gone, SW_SHOW);
    ShowWindow(kept, SW_SHOW);
    UpdateWindow(kept);
    DestroyWindow(gone);
    screenview::PaintShownViewsAhead();
    EXPECT_TRUE(PumpUntil([kept] { return ShowsPainted(kept); }));
}

// --- places given from outside ---

struct OutsideCase {
    const char* name;
    int dx, dy;         // how far the window system moves the view
    int grownX, grownY; // how much it grows
};

std::ostream& operator<<(std::ostream& out, const OutsideCase& test) {
    return out << test.name;
}

class ScreenViewOutsideTest : public ScreenViewTest,
                              public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(ScreenViewOutsideTest, ReachesTheWindowItsMessagesAndItsPixels) {
    const OutsideCase& test = GetParam();
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW);
    ShowWindow(hwnd, SW_SHOW);
    ASSERT_TRUE(PumpUntil([hwnd] { return ShowsPainted(hwnd); }));
    RECT before;
    GetWindowRect(hwnd, &before);
    const RECT view = screenview::ViewRect(hwnd);
    const RECT given{view.left + test.dx, view.top + test.dy, view.right + test.dx + test.grownX,
                     view.bottom + test.dy + test.grownY};
    Log().clear();

    ASSERT_TRUE(screenview::PlaceFromOutside(hwnd, given));
    ASSERT_TRUE(PumpUntil([&] {
        RECT rect;
        GetWindowRect(hwnd, &rect);
        return rect.left == before.left + test.dx && rect.top == before.top + test.dy &&
               rect.right == before.right + test.dx + test.grownX &&
               rect.bottom == before.bottom + test.dy + test.grownY;
    })) << "the window's rectangle stays where it was";
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    EXPECT_EQ(origin.x, given.left);
    EXPECT_EQ(origin.y, given.top);
    RECT client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, given.right - given.left);
    EXPECT_EQ(client.bottom, given.bottom - given.top);

    const bool moved = test.dx != 0 || test.dy != 0;
    const bool sized = test.grownX != 0 || test.grownY != 0;
    EXPECT_EQ(Count(WM_MOVE), moved ? 1 : 0);
    EXPECT_EQ(Count(WM_SIZE), sized ? 1 : 0);
    for (const Received& received : Log()) {
        if (received.message == WM_MOVE)
            EXPECT_EQ(received.lParam, MAKELPARAM(given.left, given.top));
        if (received.message == WM_SIZE)
            EXPECT_EQ(received.lParam, MAKELPARAM(client.right, client.bottom));
    }
    EXPECT_TRUE(PumpUntil([hwnd] { return ShowsPainted(hwnd); }))
        << "the whole client area is painted again at its new size";
}

INSTANTIATE_TEST_SUITE_P(Places, ScreenViewOutsideTest,
                         ::testing::Values(OutsideCase{"Move", 70, 45, 0, 0},
                                           OutsideCase{"Grow", 0, 0, 120, 90},
                                           OutsideCase{"Shrink", 0, 0, -80, -60},
                                           OutsideCase{"MoveAndGrow", -30, 25, 60, 40}),
                         [](const ::testing::TestParamInfo<OutsideCase>& info) {
                             return std::string(info.param.name);
                         });

// A window without a sizing frame keeps the size the layer gave it: a size the window system
// reports otherwise (one from before the layer's last resize) changes nothing but its place.
TEST_F(ScreenViewTest, AWindowWithoutASizingFrameTakesOnlyAPlaceFromOutside) {
    HWND hwnd = Make(WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU);
    ShowWindow(hwnd, SW_SHOW);
    ASSERT_TRUE(PumpUntil([hwnd] { return ShowsPainted(hwnd); }));
    RECT before;
    GetWindowRect(hwnd, &before);
    const RECT view = screenview::ViewRect(hwnd);
    Log().clear();

    const RECT given{view.left + 40, view.top + 30, view.right - 100, view.bottom - 20};
    ASSERT_TRUE(screenview::PlaceFromOutside(hwnd, given));
    ASSERT_TRUE(PumpUntil([&] {
        RECT rect;
        GetWindowRect(hwnd, &rect);
        return rect.left == before.left + 40;
    })) << "the window's place stays where it was";
    RECT rect;
    GetWindowRect(hwnd, &rect);
    EXPECT_EQ(rect.top, before.top + 30);
    EXPECT_EQ(rect.right - rect.left, before.right - before.left);
    EXPECT_EQ(rect.bottom - rect.top, before.bottom - before.top);
    EXPECT_EQ(Count(WM_MOVE), 1);
    EXPECT_EQ(Count(WM_SIZE), 0);
}

TEST_F(ScreenViewTest, TheLayersOwnPlacesSendNoSecondMessages) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW);
    ShowWindow(hwnd, SW_SHOW);
    ASSERT_TRUE(PumpUntil([] { return Count(WM_PAINT) > 0; }));
    Log().clear();
    MoveWindow(hwnd, 100, 80, 300, 220, 1);
    Pump();
    EXPECT_EQ(Count(WM_MOVE), 1);
    EXPECT_EQ(Count(WM_SIZE), 1);
    RECT rect;
    GetWindowRect(hwnd, &rect);
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.top, 80);
    EXPECT_EQ(rect.right, 400);
    EXPECT_EQ(rect.bottom, 300);
}

// --- pop-ups and maximized windows ---

struct PopupCase {
    const char* name;
    DWORD style;
    bool popup;
};

std::ostream& operator<<(std::ostream& out, const PopupCase& test) {
    return out << test.name;
}

class ScreenViewPopupTest : public ScreenViewTest,
                            public ::testing::WithParamInterface<PopupCase> {};

TEST_P(ScreenViewPopupTest, OnlyPopUpsBypassTheWindowManager) {
    HWND hwnd = Make(GetParam().style);
    ShowWindow(hwnd, SW_SHOW);
    EXPECT_EQ(screenview::BypassesWindowManager(hwnd), GetParam().popup);
}

INSTANTIATE_TEST_SUITE_P(Styles, ScreenViewPopupTest,
                         ::testing::Values(PopupCase{"Frame", WS_OVERLAPPEDWINDOW, false},
                                           PopupCase{"Dialog", WS_CAPTION | WS_SYSMENU, false},
                                           PopupCase{"CaptionlessMain", WS_SYSMENU, false},
                                           PopupCase{"Menu", WS_BORDER, true},
                                           PopupCase{"ToolTip", 0, true}),
                         [](const ::testing::TestParamInfo<PopupCase>& info) {
                             return std::string(info.param.name);
                         });

// What the window manager learns of a window: whether it is a dialog (its title bar offering
// only to close it) and whether the user may size it (only with a sizing frame; otherwise the
// manager shows no sizing handle below it).
struct DecorationCase {
    const char* name;
    DWORD style;
    DWORD exStyle;
    bool dialog;
    bool fixedSize;
};

std::ostream& operator<<(std::ostream& out, const DecorationCase& test) {
    return out << test.name;
}

class ScreenViewDecorationTest : public ScreenViewTest,
                                 public ::testing::WithParamInterface<DecorationCase> {};

TEST_P(ScreenViewDecorationTest, TheWindowManagerLearnsTheKindAndWhetherItSizes) {
    const DecorationCase& test = GetParam();
    HWND hwnd = Make(test.style, 40, 30, 200, 150, test.exStyle);
    ShowWindow(hwnd, SW_SHOW);
    EXPECT_EQ(screenview::ShowsAsDialogWithOnlyClose(hwnd), test.dialog);
    EXPECT_EQ(screenview::HasFixedSize(hwnd), test.fixedSize);
    // A size the layer gives it later is the new fixed size.
    MoveWindow(hwnd, 60, 50, 260, 190, 1);
    RECT client;
    GetClientRect(hwnd, &client);
    const RECT view = screenview::ViewRect(hwnd);
    EXPECT_EQ(view.right - view.left, client.right);
    EXPECT_EQ(view.bottom - view.top, client.bottom);
    EXPECT_EQ(screenview::HasFixedSize(hwnd), test.fixedSize);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, ScreenViewDecorationTest,
    ::testing::Values(
        DecorationCase{"Frame", WS_OVERLAPPEDWINDOW, 0, false, false},
        DecorationCase{"FixedMain", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, false, true},
        DecorationCase{"Dialog", WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, true, true},
        DecorationCase{"SizingDialog", WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, WS_EX_DLGMODALFRAME,
                       true, false}),
    [](const ::testing::TestParamInfo<DecorationCase>& info) {
        return std::string(info.param.name);
    });

// Once the window layer runs, the screen the program asks of the system is the display's: here
// a laptop's screen with a panel at the top.
TEST_F(ScreenViewTest, TheSystemsScreenIsTheDisplays) {
    const RECT screen{0, 0, 1366, 768};
    const RECT area{0, 27, 1366, 768};
    SetScreenOverride(&screen, &area);
    std::int32_t width = 0, height = 0;
    GetPrimaryScreenSize(width, height);
    const ScreenRect work = GetDesktopWorkArea();
    SetScreenOverride(nullptr, nullptr);
    EXPECT_EQ(width, 1366);
    EXPECT_EQ(height, 768);
    EXPECT_EQ(work.top, 27);
    EXPECT_EQ(work.right, 1366);
    EXPECT_EQ(work.bottom, 768);
}

struct WorkAreaCase {
    const char* name;
    RECT workArea;
};

std::ostream& operator<<(std::ostream& out, const WorkAreaCase& test) {
    return out << test.name;
}

class MaximizedWindowTest : public ScreenViewTest,
                            public ::testing::WithParamInterface<WorkAreaCase> {};

TEST_P(MaximizedWindowTest, CaptionAndClientFillTheWorkArea) {
    const RECT screen{0, 0, 1600, 1000};
    const RECT& area = GetParam().workArea;
    SetScreenOverride(&screen, &area);
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW);
    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, 0, 0);
    const int caption = -frame.top - frame.bottom; // the caption: the top edge less a border
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    RECT client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(origin.x, area.left);
    EXPECT_EQ(origin.y - caption, area.top) << "the caption starts at the work area's top";
    EXPECT_EQ(origin.x + client.right, area.right);
    EXPECT_EQ(origin.y + client.bottom, area.bottom) << "the bottom edge stays on the screen";
    // Restored, the window takes its own rectangle again.
    ShowWindow(hwnd, SW_RESTORE);
    RECT rect;
    GetWindowRect(hwnd, &rect);
    EXPECT_EQ(rect.left, 40);
    EXPECT_EQ(rect.bottom, 30 + 150);
}

INSTANTIATE_TEST_SUITE_P(Screens, MaximizedWindowTest,
                         ::testing::Values(WorkAreaCase{"WholeScreen", RECT{0, 0, 1600, 1000}},
                                           WorkAreaCase{"PanelAtTop", RECT{0, 30, 1600, 1000}},
                                           WorkAreaCase{"PanelsAround", RECT{48, 0, 1560, 960}}),
                         [](const ::testing::TestParamInfo<WorkAreaCase>& info) {
                             return std::string(info.param.name);
                         });

// --- keys ---

// One key press as the window system reports it: the key, the modifiers held before it went
// down and the text it types; and the messages the window gets.
struct KeyCase {
    const char* name;
    int key;
    unsigned held;
    const char* text;
    UINT message;     // the key message posted
    bool altContext;  // bit 29 of its data
    UINT charMessage; // the character message posted after it, 0 for none
};

std::ostream& operator<<(std::ostream& out, const KeyCase& test) {
    return out << test.name;
}

class ScreenViewKeyTest : public ScreenViewTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ScreenViewKeyTest, PostsTheKeyMessagesOfTheCombination) {
    const KeyCase& test = GetParam();
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW);
    ShowWindow(hwnd, SW_SHOW);
    PumpUntil([] { return Count(WM_PAINT) > 0; });
    Log().clear();
    ASSERT_TRUE(screenview::ReportKey(hwnd, true, test.key, test.held, test.text));
    const size_t expected = test.charMessage ? 2 : 1;
    std::vector<Received> keys;
    PumpUntil([&] {
        keys.clear();
        for (const Received& received : Log())
            if (received.message >= WM_KEYDOWN && received.message <= WM_SYSCHAR)
                keys.push_back(received);
        return keys.size() >= expected;
    });
    ASSERT_EQ(keys.size(), expected);
    EXPECT_EQ(keys[0].message, test.message);
    EXPECT_EQ(keys[0].wParam, static_cast<WPARAM>(test.key));
    EXPECT_EQ((keys[0].lParam & (1 << 29)) != 0, test.altContext);
    if (test.charMessage)
        EXPECT_EQ(keys[1].message, test.charMessage);
}

constexpr unsigned Shift = screenview::HeldShift;
constexpr unsigned Ctrl = screenview::HeldCtrl;
constexpr unsigned Alt = screenview::HeldAlt;
constexpr int F9 = 0x78;

INSTANTIATE_TEST_SUITE_P(
    Combinations, ScreenViewKeyTest,
    ::testing::Values(KeyCase{"F9", F9, 0, "", WM_KEYDOWN, false, 0},
                      KeyCase{"Letter", 'O', 0, "o", WM_KEYDOWN, false, WM_CHAR},
                      KeyCase{"ShiftF9", F9, Shift, "", WM_KEYDOWN, false, 0},
                      KeyCase{"CtrlN", 'N', Ctrl, "\x0e", WM_KEYDOWN, false, WM_CHAR},
                      KeyCase{"CtrlF9", F9, Ctrl, "", WM_KEYDOWN, false, 0},
                      KeyCase{"AltF", 'F', Alt, "f", WM_SYSKEYDOWN, true, WM_SYSCHAR},
                      KeyCase{"AltF9", F9, Alt, "", WM_SYSKEYDOWN, true, 0},
                      KeyCase{"AltKey", VK_MENU, 0, "", WM_SYSKEYDOWN, true, 0},
                      KeyCase{"CtrlAltO", 'O', Ctrl | Alt, "\x0f", WM_KEYDOWN, true, WM_CHAR},
                      KeyCase{"CtrlAltF", 'F', Ctrl | Alt, "\x06", WM_KEYDOWN, true, WM_CHAR},
                      KeyCase{"CtrlAltF9", F9, Ctrl | Alt, "", WM_KEYDOWN, true, 0},
                      KeyCase{"AltAfterCtrl", VK_MENU, Ctrl, "", WM_KEYDOWN, true, 0},
                      KeyCase{"CtrlShiftAltO", 'O', Ctrl | Shift | Alt, "\x0f", WM_KEYDOWN, true,
                              WM_CHAR}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// A modal dialog disables its owner: a click on the owner reaches none of its windows until
// it is enabled again, as on Windows.
TEST_F(ScreenViewTest, ADisabledWindowTakesNoClicks) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW);
    ShowWindow(hwnd, SW_SHOW);
    PumpUntil([] { return Count(WM_PAINT) > 0; });
    EnableWindow(hwnd, 0);
    Log().clear();
    ASSERT_TRUE(screenview::ReportClick(hwnd, 20, 20));
    EnableWindow(hwnd, 1);
    ASSERT_TRUE(screenview::ReportClick(hwnd, 30, 40));
    // The clicks' messages arrive in order: once the second is in, the first would be too.
    ASSERT_TRUE(PumpUntil([] { return Count(WM_LBUTTONUP) > 0; }))
        << "the enabled window heard nothing";
    std::vector<LPARAM> pressed;
    for (const Received& received : Log())
        if (received.message == WM_LBUTTONDOWN)
            pressed.push_back(received.lParam);
    EXPECT_EQ(pressed, std::vector<LPARAM>{MAKELPARAM(30, 40)});
}

// A sideways scroll (a touchpad's, a tilted wheel's) turns the wheel by nothing up or down:
// it gives no wheel message, which every window would read as a turn towards the user (the
// globe zoomed out). A notch either way gives its delta.
TEST_F(ScreenViewTest, OnlyATurnUpOrDownGivesAWheelMessage) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW);
    ShowWindow(hwnd, SW_SHOW);
    PumpUntil([] { return Count(WM_PAINT) > 0; });
    Log().clear();
    ASSERT_TRUE(screenview::ReportWheel(hwnd, 20, 20, 0, 120));
    ASSERT_TRUE(screenview::ReportWheel(hwnd, 20, 20, -120));
    ASSERT_TRUE(screenview::ReportWheel(hwnd, 20, 20, 0, -15));
    ASSERT_TRUE(screenview::ReportWheel(hwnd, 20, 20, 120));
    // The messages arrive in order: once the last is in, the others would be too.
    ASSERT_TRUE(PumpUntil([] { return Count(WM_MOUSEWHEEL) >= 2; }));
    std::vector<int> deltas;
    for (const Received& received : Log())
        if (received.message == WM_MOUSEWHEEL)
            deltas.push_back(static_cast<std::int16_t>(received.wParam >> 16));
    EXPECT_EQ(deltas, (std::vector<int>{-120, 120}));
}

TEST_F(ScreenViewTest, APunctuationKeyTypesItsCharacter) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW);
    ShowWindow(hwnd, SW_SHOW);
    PumpUntil([] { return Count(WM_PAINT) > 0; });
    Log().clear();
    ASSERT_TRUE(screenview::ReportKey(hwnd, true, screenview::kSlashKey, 0, "/"));
    ASSERT_TRUE(PumpUntil([] { return Count(WM_CHAR) > 0; })) << "'/' typed nothing";
    for (const Received& received : Log())
        if (received.message == WM_CHAR)
            EXPECT_EQ(received.wParam, static_cast<WPARAM>('/'));
    EXPECT_EQ(Count(WM_KEYDOWN), 0) << "the key has no virtual-key code of its own";
}

TEST_F(ScreenViewTest, TheKeyStateFollowsTheKeyMessagesRead) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW);
    ShowWindow(hwnd, SW_SHOW);
    PumpUntil([] { return Count(WM_PAINT) > 0; });
    Log().clear();
    // A quick Ctrl+N: the screen reports all three keys before the first message is read.
    screenview::ReportKey(hwnd, true, VK_CONTROL, 0, "");
    screenview::ReportKey(hwnd, true, 'N', Ctrl, "\x0e");
    screenview::ReportKey(hwnd, false, VK_CONTROL, Ctrl, "");
    EXPECT_FALSE(GetKeyState(VK_CONTROL) < 0) << "no key message has been read yet";
    PumpUntil([] { return Count(WM_KEYUP) > 0; });
    int letters = 0;
    for (const Received& received : Log()) {
        if (received.message == WM_KEYDOWN && received.wParam == 'N') {
            ++letters;
            EXPECT_TRUE(received.controlDown) << "Ctrl was held when N went down";
        }
    }
    EXPECT_EQ(letters, 1);
    EXPECT_FALSE(GetKeyState(VK_CONTROL) < 0) << "the release was read";
}

// A click tells which modifiers are held: an Alt whose release was never read (it went to a
// message box that Alt+N closed) is not held for the next click, and an Alt held with the
// click is.
TEST_F(ScreenViewTest, AClickCarriesTheModifiersHeldWithIt) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW);
    ShowWindow(hwnd, SW_SHOW);
    PumpUntil([] { return Count(WM_PAINT) > 0; });
    for (const bool held : {false, true}) {
        SetKeyDown(VK_MENU, !held);
        Log().clear();
        ASSERT_TRUE(screenview::ReportClick(hwnd, 20, 20, held ? screenview::HeldAlt : 0));
        ASSERT_TRUE(PumpUntil([] { return Count(WM_LBUTTONUP) > 0; })) << "no click heard";
        for (const Received& received : Log())
            if (received.message == WM_LBUTTONDOWN || received.message == WM_LBUTTONUP)
                EXPECT_EQ(received.altDown, held) << "message " << received.message;
    }
    SetKeyDown(VK_MENU, false);
}

} // namespace
