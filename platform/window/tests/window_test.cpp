#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace plat;

// Messages seen by the recording procedure, in order.
std::vector<UINT>& Seen() {
    static std::vector<UINT> seen;
    return seen;
}

LRESULT Recording(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Seen().push_back(message);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Draws a red square over the window's pixels (2, 3) to (11, 12) outside a paint.
void FillRedSquare(HWND hwnd) {
    HDC dc = GetDC(hwnd);
    HBRUSH brush = CreateSolidBrush(0x0000FF);
    RECT area{2, 3, 12, 13};
    FillRect(dc, area, brush);
    DeleteObject(brush);
    ReleaseDC(hwnd, dc);
}

class PlatformWindowTest : public ::testing::Test {
protected:
    void SetUp() override { Seen().clear(); }
    void TearDown() override {
        for (HWND hwnd : windows)
            if (IsWindow(hwnd))
                DestroyWindow(hwnd);
    }
    HWND Make(DWORD style, HWND parent, int width = 100, int height = 60) {
        HWND hwnd = CreateWindowEx(0, "test", "", style, 10, 20, width, height, parent, 0);
        windows.push_back(hwnd);
        return hwnd;
    }
    void Pump() {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
    std::vector<HWND> windows;
};

// A page that opens with the keyboard (a modeless dialog's first control) gives it back when
// it goes or hides, to the window that had it before; a page the keyboard already left takes
// nothing with it, and a window that had it before and is gone too gets nothing.
TEST_F(PlatformWindowTest, AClosingWindowGivesTheKeyboardBackToTheOneThatHadItBefore) {
    const HWND frame = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr);
    const HWND board = Make(WS_CHILD | WS_VISIBLE, frame);
    const HWND list = Make(WS_CHILD | WS_VISIBLE, frame);
    SetFocus(board);
    const HWND page = Make(WS_POPUP | WS_VISIBLE, nullptr);
    const HWND field = Make(WS_CHILD | WS_VISIBLE, page);
    SetFocus(field);
    DestroyWindow(page);
    EXPECT_EQ(GetFocus(), board);
    // A page that hides with the keyboard gives it back too.
    const HWND hidden = Make(WS_POPUP | WS_VISIBLE, nullptr);
    SetFocus(hidden);
    ShowWindow(hidden, SW_HIDE);
    EXPECT_EQ(GetFocus(), board) << "hidden";

    const HWND left = Make(WS_POPUP | WS_VISIBLE, nullptr);
    SetFocus(left);
    SetFocus(list);
    DestroyWindow(left);
    EXPECT_EQ(GetFocus(), list) << "the keyboard had left the page already";

    const HWND other = Make(WS_POPUP | WS_VISIBLE, nullptr);
    SetFocus(Make(WS_CHILD | WS_VISIBLE, other));
    DestroyWindow(list);
    DestroyWindow(other);
    EXPECT_EQ(GetFocus(), nullptr) << "the window that had it before is gone";
}

TEST_F(PlatformWindowTest, CreatesTopLevelAndChildWithFrames) {
    HWND top = Make(WS_OVERLAPPEDWINDOW, nullptr, 200, 150);
    HWND child = Make(WS_CHILD, top, 50, 40);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(IsRealWindow(top));
    EXPECT_EQ(GetParent(child), top);
    RECT client;
    GetClientRect(top, &client);
    EXPECT_EQ(client.right, 200 - 8);
    EXPECT_EQ(client.bottom, 150 - 8 - 23);
    RECT rect;
    GetWindowRect(child, &rect);
    EXPECT_EQ(rect.left, 10 + 4 + 10);
    EXPECT_EQ(rect.top, 20 + 4 + 23 + 20);
    EXPECT_EQ(CreateWindowEx(0, "test", "", WS_CHILD, 0, 0, 1, 1, nullptr, 0), nullptr);
}

TEST_F(PlatformWindowTest, ShowMoveSizeEnableReparent) {
    HWND top = Make(0, nullptr);
    HWND other = Make(0, nullptr);
    HWND child = Make(WS_CHILD, top);
    SetWindowLongPtr(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Recording));
    EXPECT_FALSE(IsWindowVisible(child));
    ShowWindow(child, SW_SHOW);
    EXPECT_FALSE(IsWindowVisible(child)); // the parent is still hidden
    ShowWindow(top, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(child));
    MoveWindow(child, 5, 6, 70, 30, 1);
    EXPECT_EQ(Seen(), (std::vector<UINT>{WM_SHOWWINDOW, WM_MOVE, WM_SIZE}));
    RECT client;
    GetClientRect(child, &client);
    EXPECT_EQ(client.right, 70);
    EXPECT_EQ(client.bottom, 30);
    EnableWindow(child, 0);
    EXPECT_FALSE(IsWindowEnabled(child));
    EXPECT_EQ(SetParent(child, other), top);
    EXPECT_EQ(GetParent(child), other);
}

TEST_F(PlatformWindowTest, SubclassingChainsToThePreviousProcedure) {
    HWND top = Make(0, nullptr);
    const LONG_PTR previous =
        SetWindowLongPtr(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Recording));
    EXPECT_EQ(reinterpret_cast<WNDPROC>(previous), &DefWindowProc);
    EXPECT_EQ(GetWindowLongPtr(top, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&Recording));
    SendMessage(top, WM_USER + 1, 0, 0);
    EXPECT_EQ(Seen().back(), WM_USER + 1);
}

TEST_F(PlatformWindowTest, PaintingDrawsIntoTheBackingImage) {
    HWND top = Make(0, nullptr);
    SetWindowLongPtr(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Recording));
    ShowWindow(top, SW_SHOW);
    Pump();
    EXPECT_NE(std::find(Seen().begin(), Seen().end(), WM_PAINT), Seen().end());
    EXPECT_NE(std::find(Seen().begin(), Seen().end(), WM_ERASEBKGND), Seen().end());
    FillRedSquare(top);
    HDC dc = GetDC(top);
    EXPECT_EQ(GetPixel(dc, 5, 5), 0x0000FFu);
    EXPECT_EQ(GetPixel(dc, 20, 20), GetSysColor(COLOR_WINDOW));
    ReleaseDC(top, dc);
    const auto png = std::filesystem::temp_directory_path() /
                     ("wina_platform_window-" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(SaveWindowImage(top, png.string()));
    EXPECT_GT(std::filesystem::file_size(png), 0u);
    std::filesystem::remove(png);
}

// Erasing a window's background clears only the part that was marked for painting: a row of a
// list marked alone leaves the other rows' pictures standing.
TEST_F(PlatformWindowTest, TheEraseOfAPaintClearsOnlyWhatWasMarked) {
    HWND top = Make(0, nullptr);
    ShowWindow(top, SW_SHOW);
    Pump();
    HDC dc = GetDC(top);
    RECT client;
    GetClientRect(top, &client);
    HBRUSH brush = CreateSolidBrush(0x0000FF);
    FillRect(dc, client, brush);
    DeleteObject(brush);
    ReleaseDC(top, dc);
    RECT marked{2, 3, 12, 13};
    InvalidateRect(top, &marked, 1);
    UpdateWindow(top);
    dc = GetDC(top);
    EXPECT_EQ(GetPixel(dc, 5, 5), GetSysColor(COLOR_WINDOW)) << "the marked part is erased";
    EXPECT_EQ(GetPixel(dc, 20, 20), 0x0000FFu) << "the rest keeps its picture";
    ReleaseDC(top, dc);
}

TEST_F(PlatformWindowTest, ThreadWindowsPaintWhatIsMarkedWithoutTheWindowSystem) {
    HWND top = Make(0, nullptr);
    HWND child = Make(WS_CHILD | WS_VISIBLE, top, 30, 20);
    SetWindowLongPtr(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Recording));
    SetWindowLongPtr(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Recording));
    ShowWindow(top, SW_SHOW);
    // Both windows are marked by their showing; one call paints each once, with no message
    // taken from the queue.
    UpdateThreadWindows();
    EXPECT_EQ(std::count(Seen().begin(), Seen().end(), WM_PAINT), 2);
    Seen().clear();
    UpdateThreadWindows();
    EXPECT_EQ(std::count(Seen().begin(), Seen().end(), WM_PAINT), 0);
    // A window marked again paints alone.
    InvalidateRect(child, nullptr, 1);
    UpdateThreadWindows();
    EXPECT_EQ(std::count(Seen().begin(), Seen().end(), WM_PAINT), 1);
}

// The windows that were painted, once for each WM_PAINT.
std::vector<HWND>& PaintedWindows() {
    static std::vector<HWND> painted;
    return painted;
}

LRESULT PaintRecording(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT)
        PaintedWindows().push_back(hwnd);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A window that a visible child covers whole shows none of its own pixels: it is not painted
// while covered, and once part of it shows (the child hidden or moved aside) it paints what
// was marked meanwhile.
TEST_F(PlatformWindowTest, AWindowAChildCoversWholeIsPaintedOnlyWhenItShows) {
    PaintedWindows().clear();
    HWND top = Make(0, nullptr);
    RECT client;
    GetClientRect(top, &client);
    HWND cover = CreateWindowEx(0, "test", "", WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                                client.bottom, top, 0);
    windows.push_back(cover);
    for (HWND hwnd : {top, cover})
        SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PaintRecording));
    const auto paintsOf = [](HWND hwnd) {
        return std::count(PaintedWindows().begin(), PaintedWindows().end(), hwnd);
    };
    ShowWindow(top, SW_SHOW);
    UpdateThreadWindows();
    Pump();
    EXPECT_EQ(paintsOf(top), 0) << "covered from the start";
    EXPECT_EQ(paintsOf(cover), 1);

    ShowWindow(cover, SW_HIDE);
    UpdateThreadWindows();
    EXPECT_EQ(paintsOf(top), 1) << "shows once the child hides";

    ShowWindow(cover, SW_SHOW);
    InvalidateRect(top, nullptr, 1);
    UpdateThreadWindows();
    Pump();
    EXPECT_EQ(paintsOf(top), 1) << "marked while covered again";
    SetWindowPos(cover, nullptr, 5, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    UpdateThreadWindows();
    EXPECT_EQ(paintsOf(top), 2) << "shows once the child moves aside";
}

// A new size keeps the drawing of a window that shows where it fits, until the repaint the size
// change asks for; a window in a hidden frame (laid out before it shows) lets its backing go, and
// what is drawn on it next starts from white.
TEST_F(PlatformWindowTest, ANewSizeKeepsTheDrawingOnlyOfAWindowThatShows) {
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "in a hidden frame");
        HWND top = Make(0, nullptr);
        HWND child = Make(WS_CHILD | WS_VISIBLE, top, 40, 30);
        if (shown)
            ShowWindow(top, SW_SHOW);
        FillRedSquare(child);
        SetWindowPos(child, nullptr, 0, 0, 80, 50, SWP_NOMOVE | SWP_NOZORDER);
        HDC dc = GetDC(child);
        EXPECT_EQ(GetPixel(dc, 5, 5), shown ? 0x0000FFu : GetSysColor(COLOR_WINDOW));
        EXPECT_EQ(GetPixel(dc, 60, 40), GetSysColor(COLOR_WINDOW));
        ReleaseDC(child, dc);
    }
}

// Takes the thread's messages, dispatching the others, until one of the kind comes.
MSG TakeUntil(UINT kind) {
    MSG msg{};
    while (GetMessage(&msg, nullptr, 0, 0) > 0 && msg.message != kind)
        DispatchMessage(&msg);
    return msg;
}

// While a window is shown the thread waits for the screen's events in Qt's dispatcher: a timer
// falling due ends that wait, and so does a message another thread posts.
TEST_F(PlatformWindowTest, AWaitWithAShownWindowEndsForATimerAndForAnotherThreadsPost) {
    constexpr UINT kFromThread = WM_USER + 17;
    HWND top = Make(WS_OVERLAPPEDWINDOW, nullptr);
    ShowWindow(top, SW_SHOW);
    ASSERT_NE(SetTimer(top, 7, 20, nullptr), 0u);
    // A timer an earlier test's window left may fall due first on a loaded machine: it is
    // dispatched, and the wait goes on until this window's timer comes.
    MSG timer = TakeUntil(WM_TIMER);
    while (timer.hwnd != top && timer.message == WM_TIMER)
        timer = TakeUntil(WM_TIMER);
    EXPECT_EQ(timer.hwnd, top);
    EXPECT_EQ(timer.wParam, 7u);
    KillTimer(top, 7);
    for (WPARAM round = 0; round < 40; ++round) {
        std::thread poster([top, round] { PostMessage(top, kFromThread, round, 0); });
        const MSG taken = TakeUntil(kFromThread);
        poster.join();
        EXPECT_EQ(taken.hwnd, top);
        EXPECT_EQ(taken.wParam, round);
    }
}

TEST_F(PlatformWindowTest, ScrollingMovesThePictureAndWhitensWhatItUncovers) {
    HWND top = Make(0, nullptr, 40, 30);
    ShowWindow(top, SW_SHOW);
    Pump();
    // A picture whose every row has its own colour, so that a moved row can be told apart.
    const auto rowColor = [](int y) { return static_cast<COLORREF>(0x010203 * (y + 1)); };
    HDC dc = GetDC(top);
    RECT client;
    GetClientRect(top, &client);
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            SetPixel(dc, x, y, rowColor(y) + static_cast<COLORREF>(x << 16));
    ReleaseDC(top, dc);
    struct Case {
        int dx;
        int dy;
        POINT probe;  // a pixel that shows the content moved by (dx, dy)
        POINT source; // where it came from
        RECT invalid; // the strip it uncovers
    };
    const Case cases[] = {
        {0, 3, {5, 10}, {5, 7}, {0, 0, client.right, 3}},
        {0, -4, {6, 2}, {6, 6}, {0, client.bottom - 4, client.right, client.bottom}},
        {2, 0, {9, 4}, {7, 4}, {0, 0, 2, client.bottom}},
    };
    for (const Case& c : cases) {
        dc = GetDC(top);
        const COLORREF expected = GetPixel(dc, c.source.x, c.source.y);
        ReleaseDC(top, dc);
        ASSERT_TRUE(ScrollWindow(top, c.dx, c.dy));
        dc = GetDC(top);
        EXPECT_EQ(GetPixel(dc, c.probe.x, c.probe.y), expected) << c.dx << "," << c.dy;
        EXPECT_EQ(GetPixel(dc, c.invalid.left, c.invalid.top), 0xFFFFFFu) << "uncovered is white";
        EXPECT_EQ(GetPixel(dc, c.invalid.right - 1, c.invalid.bottom - 1), 0xFFFFFFu);
        ReleaseDC(top, dc);
    }
    ASSERT_TRUE(ScrollWindow(top, 0, 500));
    dc = GetDC(top);
    EXPECT_EQ(GetPixel(dc, 5, 5), 0xFFFFFFu) << "scrolled past its height: all uncovered";
    ReleaseDC(top, dc);
}

TEST_F(PlatformWindowTest, FocusCaptureAndDestroy) {
    HWND a = Make(0, nullptr);
    HWND b = Make(WS_CHILD, a);
    SetWindowLongPtr(a, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Recording));
    SetFocus(a);
    SetFocus(b);
    EXPECT_EQ(GetFocus(), b);
    EXPECT_EQ(Seen(), (std::vector<UINT>{WM_SETFOCUS, WM_KILLFOCUS}));
    SetCapture(b);
    EXPECT_EQ(GetCapture(), b);
    DestroyWindow(a);
    EXPECT_FALSE(IsWindow(b));
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Seen().back(), WM_DESTROY);
}

} // namespace

namespace {

using namespace plat;

TEST_F(PlatformWindowTest, RegisteredClassesGiveTheirProcedureToNewWindows) {
    // Classes stay registered for the life of the process, so every run takes a new name.
    static int runs = 0;
    const std::string name = "Recorder" + std::to_string(++runs);
    const std::string upper = "RECORDER" + std::to_string(runs);
    const std::string lower = "recorder" + std::to_string(runs);
    EXPECT_FALSE(RegisterClass(WNDCLASS{"", &Recording}));
    EXPECT_FALSE(RegisterClass(WNDCLASS{name, nullptr}));
    EXPECT_FALSE(IsClassRegistered(name));
    ASSERT_TRUE(RegisterClass(WNDCLASS{name, &Recording}));
    EXPECT_FALSE(RegisterClass(WNDCLASS{upper, &DefWindowProc})) << "names compare without case";
    EXPECT_TRUE(IsClassRegistered(lower));

    HWND recorded = CreateWindowEx(0, lower, "", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, 0);
    windows.push_back(recorded);
    EXPECT_EQ(Seen(), std::vector<UINT>{WM_CREATE});
    EXPECT_EQ(GetClassName(recorded), lower);

    Seen().clear();
    Make(WS_OVERLAPPEDWINDOW, nullptr);
    EXPECT_TRUE(Seen().empty()) << "unregistered names run the default procedure";
    EXPECT_EQ(GetClassName(nullptr), "");
}

} // namespace

namespace {

TEST_F(PlatformWindowTest, ControlIdentifiersSiblingsAndStyleChanges) {
    HWND top = Make(WS_OVERLAPPED, nullptr);
    HWND first = CreateWindowEx(0, "test", "", WS_CHILD, 0, 0, 5, 5, top, 11);
    HWND second = CreateWindowEx(0, "test", "", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, top, 12);
    windows.push_back(first);
    windows.push_back(second);
    EXPECT_EQ(GetDlgCtrlID(second), 12);
    EXPECT_EQ(GetDlgCtrlID(nullptr), 0);
    EXPECT_EQ(GetDlgItem(top, 11), first);
    EXPECT_EQ(GetDlgItem(top, 13), nullptr);
    EXPECT_EQ(GetWindow(second, GW_HWNDPREV), first);
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
    EXPECT_EQ(GetWindow(first, GW_HWNDPREV), nullptr);
    EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetWindow(top, GW_HWNDPREV), nullptr);
    const DWORD before = SetWindowStyle(second, 0x0B);
    EXPECT_EQ(before, WS_CHILD | WS_VISIBLE);
    EXPECT_EQ(GetWindowStyle(second), WS_CHILD | WS_VISIBLE | 0x0B);
}

// A move or resize that leaves the order alone keeps a child where it stands among its
// siblings; one asked to the top puts it last, above the others.
TEST_F(PlatformWindowTest, OnlyAMoveToTheTopChangesTheOrderOfTheSiblings) {
    HWND top = Make(WS_OVERLAPPED, nullptr);
    HWND first = CreateWindowEx(0, "test", "", WS_CHILD, 0, 0, 5, 5, top, 11);
    HWND second = CreateWindowEx(0, "test", "", WS_CHILD, 0, 0, 5, 5, top, 12);
    windows.push_back(first);
    windows.push_back(second);
    SetWindowPos(first, nullptr, 3, 4, 6, 7, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), first);
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
    SetWindowPos(first, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), second);
    EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), first);
}

// A dialog window is a captioned top-level window with the dialog frame; a plain captioned
// window, a child with that frame and a caption-less pop-up with it are not.
TEST_F(PlatformWindowTest, ADialogWindowIsATopLevelWindowWithTheDialogFrame) {
    const auto make = [this](DWORD exStyle, DWORD style, HWND parent) {
        HWND hwnd = CreateWindowEx(exStyle, "test", "", style, 0, 0, 50, 50, parent, 0);
        windows.push_back(hwnd);
        return hwnd;
    };
    HWND dialog = make(WS_EX_DLGMODALFRAME, WS_CAPTION | WS_SYSMENU, nullptr);
    HWND plain = make(0, WS_OVERLAPPEDWINDOW, nullptr);
    HWND child = make(WS_EX_DLGMODALFRAME, WS_CHILD, plain);
    HWND popup = make(WS_EX_DLGMODALFRAME, WS_POPUP, nullptr);
    EXPECT_TRUE(IsDialogWindow(dialog));
    EXPECT_FALSE(IsDialogWindow(plain));
    EXPECT_FALSE(IsDialogWindow(child));
    EXPECT_FALSE(IsDialogWindow(popup));
    EXPECT_FALSE(IsDialogWindow(nullptr));
}

// Each key range is named from its first key to its last and not beyond; the keys around them
// have names of their own or none.
TEST(PlatformKeys, EachKeyRangeIsNamedFromItsFirstToItsLastKey) {
    struct Case {
        int key;
        const char* name;
    };
    const Case cases[] = {{'0', "0"},      {'9', "9"},      {'/', ""},        {':', ""},
                          {'A', "A"},      {'Z', "Z"},      {'@', ""},        {'[', ""},
                          {0x60, "Num 0"}, {0x69, "Num 9"}, {0x5F, ""},       {0x6A, ""},
                          {0x70, "F1"},    {0x87, "F24"},   {0x88, ""},       {0x08, "Backspace"},
                          {0x0D, "Enter"}, {0x20, "Space"}, {0x2E, "Delete"}, {0x10, "Shift"}};
    for (const Case& c : cases)
        EXPECT_EQ(GetKeyName(c.key), c.name) << c.key;
}

// Keys held down are known by their code; codes outside 0 to 255 are never held.
TEST(PlatformKeys, OnlyKeyCodesFromZeroTo255AreHeld) {
    for (const int key : {0, 255}) {
        SetKeyDown(key, true);
        EXPECT_LT(GetKeyState(key), 0) << key;
        SetKeyDown(key, false);
        EXPECT_EQ(GetKeyState(key), 0) << key;
    }
    for (const int key : {-1, 256}) {
        SetKeyDown(key, true);
        EXPECT_EQ(GetKeyState(key), 0) << key;
    }
}

} // namespace

namespace {

struct PlacementCase {
    const char* name;
    int showCmd;
    bool maximizedBefore;
    bool zoomedAfter;
};

class WindowPlacementTest : public PlatformWindowTest,
                            public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(WindowPlacementTest, KeepsTheNormalRectangleAndTheShowState) {
    const PlacementCase& test = GetParam();
    HWND top = Make(WS_OVERLAPPEDWINDOW, nullptr, 300, 200);
    ShowWindow(top, SW_SHOW);
    if (test.maximizedBefore)
        ShowWindow(top, SW_SHOWMAXIMIZED);
    WINDOWPLACEMENT before;
    ASSERT_TRUE(GetWindowPlacement(top, &before));
    EXPECT_EQ(before.showCmd,
              static_cast<UINT>(test.maximizedBefore ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL));
    EXPECT_EQ(before.rcNormalPosition.left, 10);
    EXPECT_EQ(before.rcNormalPosition.right, 310) << "the normal rectangle, also when maximised";
    WINDOWPLACEMENT next = before;
    next.showCmd = static_cast<UINT>(test.showCmd);
    next.rcNormalPosition = RECT{-1, -1, 402, 302};
    ASSERT_TRUE(SetWindowPlacement(top, &next));
    EXPECT_EQ(IsZoomed(top) != 0, test.zoomedAfter);
    if (!test.zoomedAfter) {
        RECT rect;
        GetWindowRect(top, &rect);
        EXPECT_EQ(rect.left, -1);
        EXPECT_EQ(rect.bottom, 302);
    }
    // The saved placement brings the window back as it was.
    ASSERT_TRUE(SetWindowPlacement(top, &before));
    EXPECT_EQ(IsZoomed(top) != 0, test.maximizedBefore);
    WINDOWPLACEMENT after;
    GetWindowPlacement(top, &after);
    EXPECT_EQ(after.rcNormalPosition.left, 10);
    EXPECT_EQ(after.rcNormalPosition.bottom, 220);
    EXPECT_FALSE(GetWindowPlacement(nullptr, &after));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlacementTest,
    ::testing::Values(PlacementCase{"NormalToNormal", SW_SHOWNORMAL, false, false},
                      PlacementCase{"MaximisedToNormal", SW_SHOWNORMAL, true, false},
                      PlacementCase{"NormalToMaximised", SW_SHOWMAXIMIZED, false, true},
                      PlacementCase{"MaximisedStaysMaximised", SW_SHOWMAXIMIZED, true, true},
                      PlacementCase{"MaximisedRestored", SW_RESTORE, true, false}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

TEST_F(PlatformWindowTest, FlashingTogglesTheCaptionAndRestoresIt) {
    HWND top = Make(WS_OVERLAPPEDWINDOW, nullptr);
    EXPECT_FALSE(IsWindowFlashed(top));
    EXPECT_FALSE(FlashWindow(top, 1));
    EXPECT_TRUE(IsWindowFlashed(top));
    EXPECT_TRUE(FlashWindow(top, 1)) << "a second invert turns it back";
    EXPECT_FALSE(IsWindowFlashed(top));
    FlashWindow(top, 1);
    EXPECT_TRUE(FlashWindow(top, 0));
    EXPECT_FALSE(IsWindowFlashed(top)) << "without invert the caption is restored";
    EXPECT_FALSE(FlashWindow(nullptr, 1));
}

} // namespace
