/*
 * These tests cover how a window turns platform messages into calls of its own operations, and
 * what it hands on. A message meets the hooks first, then the window's operation, and, depending
 * on the case, the previous window procedure; WindowProbe logs the operations and RecordingDefault
 * the messages that get through. Sent messages are handled at once, posted ones wait for Pump. The
 * logs of the previous procedures, the hooks and their switch, and the key states live outside the
 * fixture, so a test sets or clears them before it relies on them.
 */
#include "framework/window/window.h"

#include "framework/draw/dcmanager.h"
#include "framework/window/messagerouter.h"
#include "framework/window/toolwindow.h"
#include "framework/window/windowframe.h"
#include "framework/window/workwindow.h"
#include "framework/window/zwdata.h"
#include "framework/window/zwinit.h"
#include "platform/window/accessibility.h"
#include "platform/window/cursorresource.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using plat::HWND;

// A window that records which of its operations were called.
class WindowProbe : public Window {
public:
    using Window::Window;
    void Paint(const CRectangle& area) override {
        calls.push_back("Paint");
        // Paints a red corner over the background, so a test that reads pixels can tell painted
        // ground at (5, 5) from erased ground at (50, 50).
        Erase(Color(0xFF00u, 0u, 0u), CRectangle(0, 0, 11, 11));
        paintArea = area;
    }
    void Resize() override { calls.push_back("Resize"); }
    void Move() override { calls.push_back("Move"); }
    // The answer decides whether the window goes: false refuses the close and the platform window
    // stays.
    bool Close() override {
        calls.push_back("Close");
        return allowClose;
    }
    void Activate() override { calls.push_back("Activate"); }
    void Deactivate() override { calls.push_back("Deactivate"); }
    void OnSetFocus() override { calls.push_back("OnSetFocus"); }
    void OnLoseFocus() override { calls.push_back("OnLoseFocus"); }
    void OnBackgroundErased() override { calls.push_back("OnBackgroundErased"); }
    void MouseButtonDown(const MouseEvent& e) override {
        calls.push_back("MouseButtonDown");
        lastMouse = e;
    }
    void MouseButtonUp(const MouseEvent& e) override {
        calls.push_back("MouseButtonUp");
        lastMouse = e;
    }
    void MouseMove(const MouseEvent& e) override {
        calls.push_back("MouseMove");
        lastMouse = e;
    }
    // Returning true marks a message as handled, here and in the Process operations below. That is
    // why their rows in the routing table expect nothing at the previous procedure.
    bool MouseWheel(const MouseEvent& e) override {
        calls.push_back("MouseWheel");
        lastMouse = e;
        return true;
    }
    void CaptionDClick() override { calls.push_back("CaptionDClick"); }
    // Keeps a copy of each event and answers as the test has set it. False, the default, leaves
    // the key to the key chains, the parent or the previous procedure.
    bool KeyInput(const KeyEvent& e) override {
        calls.push_back("KeyInput");
        keys.push_back(e);
        return handleKeys;
    }
    bool ProcessCommandMsg(unsigned long) override {
        calls.push_back("ProcessCommandMsg");
        return true;
    }
    bool ProcessNotifyMsg(unsigned, long) override {
        calls.push_back("ProcessNotifyMsg");
        return true;
    }
    bool ProcessMenuSelect(unsigned) override {
        calls.push_back("ProcessMenuSelect");
        return true;
    }
    bool ProcessSysKeyUp() override {
        calls.push_back("ProcessSysKeyUp");
        return true;
    }
    bool ProcessSysCommand() override {
        calls.push_back("ProcessSysCommand");
        return true;
    }
    bool ProcessMinMaxInfo(MINMAXINFO*) override {
        calls.push_back("ProcessMinMaxInfo");
        return true;
    }
    bool ProcessDrawItem(DRAWITEMSTRUCT*) override {
        calls.push_back("ProcessDrawItem");
        return true;
    }
    void ActivateApp() override { calls.push_back("ActivateApp"); }
    void DeactivateApp() override { calls.push_back("DeactivateApp"); }
    void HandleEnterMenuLoop() override { calls.push_back("HandleEnterMenuLoop"); }
    void HandleExitMenuLoop() override { calls.push_back("HandleExitMenuLoop"); }
    void OnThemeChanged() override { calls.push_back("OnThemeChanged"); }
    // Raw message numbers go to a list of their own, so that calls holds nothing but operations
    // and can be compared as a whole.
    void OnProcessMsg(unsigned message, unsigned, long) override { messages.push_back(message); }
    // The context the device holds at the moment.
    plat::HDC dcForTest() const { return dc; }

    std::vector<std::string> calls;
    std::vector<unsigned> messages;
    std::vector<KeyEvent> keys;
    MouseEvent lastMouse;
    CRectangle paintArea;
    bool allowClose = true;
    bool handleKeys = false;
};

// The messages the previous procedure of a routed window received.
std::vector<plat::UINT>& PassedOn() {
    static std::vector<plat::UINT> passed;
    return passed;
}

// A window procedure is a plain function without access to the test object, so it writes to a
// shared list. It goes on to DefWindowProc to keep the platform's normal behaviour, such as
// destroying a window on WM_CLOSE.
plat::LRESULT RecordingDefault(HWND hwnd, plat::UINT message, plat::WPARAM w, plat::LPARAM l) {
    PassedOn().push_back(message);
    return plat::DefWindowProc(hwnd, message, w, l);
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZWInit();
        PassedOn().clear();
        // The states of Shift, Ctrl and Alt are not bound to a window, so a key left down by an
        // earlier test would change the key events of this one.
        plat::SetKeyDown(0x10, false);
        plat::SetKeyDown(0x11, false);
        plat::SetKeyDown(0x12, false);
    }
    // Closes the ZWInit of SetUp, so the library is started and ended once per test.
    void TearDown() override { ZWExit(); }
    // A shown top-level probe of 200 x 100 client pixels whose previous procedure records.
    std::unique_ptr<WindowProbe> MakeTop() {
        auto probe = std::make_unique<WindowProbe>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        // Installed before the window is sized and shown. Both logs are emptied at the end, so a
        // test sees none of the messages from creating and showing the window.
        probe->StoreOldWindowProc(&RecordingDefault);
        probe->ChangeSizePixel(Size(200, 100));
        probe->Show();
        Pump();
        probe->calls.clear();
        PassedOn().clear();
        return probe;
    }
    static void Pump() {
        plat::MSG msg;
        // Runs until the queue is empty, so messages that a handler posts meanwhile are handled
        // too.
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
    }
    // Packs a point as mouse and size messages carry it: y in the upper 16 bits, x in the lower.
    // The mask keeps the sign bits of a negative x out of y: (-3, 7) becomes 0x0007FFFD.
    static long Pos(int x, int y) { return static_cast<long>((y & 0xFFFF) << 16 | (x & 0xFFFF)); }
};

TEST_F(WindowTest, CreateShowMoveSizeEnableReparent) {
    auto top = MakeTop();
    WindowProbe child(top.get(), 0, WinKindChild);
    EXPECT_EQ(child.GetParent(), top.get());
    EXPECT_EQ(plat::GetParent(child.GetHWND()), top->GetHWND());
    // A new child is hidden until Show, unlike the parent from MakeTop.
    EXPECT_FALSE(child.IsVisible());
    child.Show();
    EXPECT_TRUE(child.IsVisible());
    EXPECT_TRUE(plat::IsWindowVisible(child.GetHWND()));
    child.SetPosSizePixel(Point(5, 6), Size(40, 30));
    EXPECT_EQ(child.GetPosPixel().X(), 5);
    EXPECT_EQ(child.GetOutputSizePixel().Width(), 40);
    EXPECT_EQ(child.GetOutputSizePixel().Height(), 30);
    // Searches the log instead of comparing it, because showing and moving the child may log other
    // operations as well.
    EXPECT_NE(std::find(child.calls.begin(), child.calls.end(), "Resize"), child.calls.end());
    EXPECT_NE(std::find(child.calls.begin(), child.calls.end(), "Move"), child.calls.end());
    // The child's origin and the point (5, 6) of its parent must be the same place on the screen.
    EXPECT_EQ(child.OutputToScreenPixel(Point(0, 0)).X(),
              top->OutputToScreenPixel(Point(5, 6)).X());
    child.Enable(false);
    EXPECT_FALSE(plat::IsWindowEnabled(child.GetHWND()));
    auto other = MakeTop();
    // The new parent has to be known to the library and to the platform alike, and the former one
    // must drop out of the chain of parents.
    child.ChangeParent(other.get());
    EXPECT_EQ(child.GetParent(), other.get());
    EXPECT_EQ(plat::GetParent(child.GetHWND()), other->GetHWND());
    EXPECT_TRUE(child.IsAParentWin(other.get()));
    EXPECT_FALSE(child.IsAParentWin(top.get()));
}

// A window that listed the device's fonts frees the list when it goes; the sanitizer run of
// these tests reports the entries otherwise.
TEST_F(WindowTest, AWindowThatListedItsFontsFreesTheList) {
    const auto window = MakeTop();
    // An assertion and not an expectation, because the next line reads the first entry of the
    // list.
    ASSERT_GT(window->GetDevFontCount(), 1u);
    EXPECT_GT(window->GetDevFont(0).GetName().Len(), 0u);
}

TEST_F(WindowTest, TextMaximizeControlNumbersAndMousePos) {
    auto top = MakeTop();
    SString text("~File");
    top->SetText(text);
    // The mark for the shortcut letter changes from ~ to & on the way to the platform. The
    // caller's string must keep its ~, so the change may not be made in place.
    EXPECT_STREQ(top->GetText().GetStr(), "&File");
    EXPECT_STREQ(text.GetStr(), "~File");
    WindowProbe hidden(static_cast<CWnd*>(nullptr), 0, WinKindTool);
    // A hidden window only remembers the request; it becomes maximized when it is shown.
    hidden.Maximize();
    EXPECT_FALSE(plat::IsZoomed(hidden.GetHWND()));
    hidden.Show();
    EXPECT_TRUE(plat::IsZoomed(hidden.GetHWND()));
    // The numbers start at 100, and each call uses one up, so even a call whose result is dropped
    // moves the counter.
    EXPECT_EQ(top->GetControlIdCnt(), 100);
    EXPECT_EQ(top->GetControlIdCnt(), 101);
    EXPECT_EQ(top->GetControlIdCnt(), 102);
    // A window that was never created has no platform window to ask; it answers with -1, null and
    // 0.
    Window bare;
    EXPECT_EQ(bare.GetMousePos().X(), -1);
    EXPECT_EQ(bare.GetMousePos().Y(), -1);
    EXPECT_EQ(bare.GetHWND(), nullptr);
    EXPECT_EQ(bare.GetOutputSizePixel().Width(), 0);
}

TEST_F(WindowTest, HourGlassCountsAndNeverGoesBelowZero) {
    // An extra call to switch off must not push the counter to -1, or the next call to switch on
    // would bring it to 0 and show no hourglass.
    Window::ShowHourGlass(false);
    EXPECT_EQ(Window::GetNWait(), 0);
    // A cursor that differs from both the hourglass and the arrow, so that its return can be
    // recognised.
    plat::SetCursor(plat::LoadCursor(plat::IDC_CROSS));
    Window::ShowHourGlass(true);
    Window::ShowHourGlass(true);
    EXPECT_TRUE(Window::IsHourGlass());
    EXPECT_EQ(plat::GetCursor(), plat::LoadCursor(plat::IDC_WAIT));
    // The count runs 1, 2, 1, 0. The cross comes back when it reaches 0, so nested users do not
    // end one another's hourglass.
    Window::ShowHourGlass(false);
    Window::ShowHourGlass(false);
    EXPECT_EQ(Window::GetNWait(), 0);
    EXPECT_EQ(plat::GetCursor(), plat::LoadCursor(plat::IDC_CROSS));
}

TEST_F(WindowTest, PointersByResourceNumberAreTheLayersCursors) {
    WorkWindow window(static_cast<CWnd*>(nullptr), 0);
    // With true as second argument the cursor is expected to change at once, without a mouse move.
    window.ChangePointer(plat::CursorGripperMove, true);
    EXPECT_EQ(plat::GetCursor(), plat::LoadCursor(plat::IDC_SIZEALL));
    window.ChangePointer(plat::CursorSplitHorizontal, true);
    EXPECT_EQ(plat::GetCursor(), plat::LoadCursor(plat::IDC_SIZEWE));
    // An unknown number leaves the current cursor.
    window.ChangePointer(1, true);
    EXPECT_EQ(plat::GetCursor(), plat::LoadCursor(plat::IDC_SIZEWE));
}

// A mouse move over a window shows the window's pointer, unless the hourglass shows.
TEST_F(WindowTest, AMouseMoveShowsThePointerUnlessTheHourGlassShows) {
    auto top = MakeTop();
    top->ChangePointer(plat::CursorGripperMove, false);
    // The cursor is set to something else first, so the check shows that the mouse move brought
    // the window's pointer.
    plat::SetCursor(plat::LoadCursor(plat::IDC_CROSS));
    plat::SendMessage(top->GetHWND(), plat::WM_MOUSEMOVE, 0, Pos(5, 5));
    EXPECT_EQ(plat::GetCursor(), plat::LoadCursor(plat::IDC_SIZEALL));
    Window::ShowHourGlass(true);
    plat::SendMessage(top->GetHWND(), plat::WM_MOUSEMOVE, 0, Pos(6, 5));
    EXPECT_EQ(plat::GetCursor(), plat::LoadCursor(plat::IDC_WAIT));
    // The count is shared by all windows, so leaving it raised would show the hourglass in later
    // tests too.
    Window::ShowHourGlass(false);
}

// A button press in a window that grabs the focus on it gives the focus to the outermost
// window of the chain of its parents, also from two levels down.
TEST_F(WindowTest, AButtonPressGivesTheFocusToTheOutermostParent) {
    auto top = MakeTop();
    top->SetGrabFocusOnMBDown(true);
    Window pane(top.get(), 0, WinKindChild);
    Window inner(&pane, 0, WinKindChild);
    pane.Show();
    inner.Show();
    for (Window* pressed : {&pane, &inner}) {
        // The focus goes back to the innermost window before each press; otherwise the second
        // round would find it on the top window already.
        plat::SetFocus(inner.GetHWND());
        plat::SendMessage(pressed->GetHWND(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, Pos(2, 2));
        EXPECT_EQ(plat::GetFocus(), top->GetHWND()) << (pressed == &pane ? "pane" : "inner");
    }
}

TEST_F(WindowTest, WorkAndToolWindowsAreTopLevelWithTheirFrames) {
    WorkWindow work(static_cast<CWnd*>(nullptr), 0);
    ToolWindow tool(static_cast<CWnd*>(nullptr), 0);
    EXPECT_EQ(work.GetWinImpType(), WinKindWork);
    EXPECT_EQ(tool.GetWinImpType(), WinKindToolWindow);
    // The style is a group of several bits, so the masked value is compared with the whole group:
    // a single bit in common would not be enough.
    EXPECT_EQ(plat::GetWindowStyle(work.GetHWND()) & plat::WS_OVERLAPPEDWINDOW,
              plat::WS_OVERLAPPEDWINDOW);
    // Sets the client area and not the outer size, so the window as a whole comes out higher than
    // 80 by its frame and caption.
    work.ChangeOutputSizePixel(Size(120, 80));
    EXPECT_EQ(work.GetOutputSizePixel().Width(), 120);
    EXPECT_EQ(work.GetOutputSizePixel().Height(), 80);
    EXPECT_GT(work.GetSizePixel().Height(), 80);
    EXPECT_EQ(plat::GetParent(work.GetHWND()), nullptr);
}

TEST_F(WindowTest, ThemeChangeClosesTheHandleFirst) {
    class Themed : public WindowProbe {
    public:
        using WindowProbe::WindowProbe;
        // Any pointer that is not null serves as an open handle here; the test asks just whether
        // it is cleared.
        void Open() { themeHandle = this; }
        void OnThemeChanged() override { handleWhenTold = themeHandle; }
        // Starts out not null, so a null afterwards proves two things: the operation was called,
        // and the handle was already closed by then.
        void* handleWhenTold = this;
    } themed(static_cast<CWnd*>(nullptr), 0, WinKindTool);
    themed.Open();
    plat::SendMessage(themed.GetHWND(), plat::WM_THEMECHANGED, 0, 0);
    EXPECT_EQ(themed.handleWhenTold, nullptr);
}

// A screen reader's action reaches the window with the item it names: the window itself (-1),
// the first item (0) and a later one.
TEST_F(WindowTest, AnAccessibleActionReachesTheWindowWithItsItem) {
    class Acting : public WindowProbe {
    public:
        using WindowProbe::WindowProbe;
        // The answer true becomes the message's result 1.
        bool DoAccessibleAction(int action, int item) override {
            acted.push_back({action, item});
            return true;
        }
        std::vector<std::pair<int, int>> acted;
    } acting(static_cast<CWnd*>(nullptr), 0, WinKindTool);
    acting.StoreOldWindowProc(&RecordingDefault);
    // The item travels as a signed message parameter, so -1 must arrive as -1 and stay distinct
    // from the first item, 0.
    for (const int item : {-1, 0, 3})
        EXPECT_EQ(plat::SendMessage(acting.GetHWND(), plat::WM_ACCESSIBLEACTION,
                                    plat::AccessiblePress, static_cast<plat::LPARAM>(item)),
                  1)
            << "item " << item;
    EXPECT_EQ(acting.acted, (std::vector<std::pair<int, int>>{{plat::AccessiblePress, -1},
                                                              {plat::AccessiblePress, 0},
                                                              {plat::AccessiblePress, 3}}));
}

TEST_F(WindowTest, ParentWrappedWindowIsNotRouted) {
    plat::CWnd existing(plat::CreateWindowEx(0, "x", "", 0, 0, 0, 50, 50, nullptr, 0));
    WindowProbe wrapped;
    // Wrapped as a parent, the window merely serves as one: its messages do not reach the wrapper.
    // SetAsWrap below does take them over.
    wrapped.SetAsParentWrap(&existing);
    plat::SendMessage(existing.m_hWnd, plat::WM_SIZE, 0, Pos(50, 50));
    plat::SendMessage(existing.m_hWnd, plat::WM_LBUTTONDOWN, 0, 0);
    EXPECT_TRUE(wrapped.calls.empty());
    WindowProbe routed;
    routed.SetAsWrap(&existing);
    plat::SendMessage(existing.m_hWnd, plat::WM_SIZE, 0, Pos(50, 50));
    // One entry and no more: the size and the button press sent before the wrap are not delivered
    // later.
    EXPECT_EQ(routed.calls, std::vector<std::string>{"Resize"});
    // The test created this platform window itself, and so it also destroys it.
    plat::DestroyWindow(existing.m_hWnd);
}

TEST_F(WindowTest, ResizeMarkerForcesResizeOnSameSize) {
    auto top = MakeTop();
    const Size size = top->GetSizePixel();
    // Setting the size the window already has causes no Resize.
    top->ChangeSizePixel(size);
    EXPECT_TRUE(top->calls.empty());
    // The marker makes the next size change count even if the size stays the same, which gives
    // exactly one Resize.
    top->SetResizeMarker();
    top->ChangeSizePixel(size);
    EXPECT_EQ(top->calls, std::vector<std::string>{"Resize"});
    // After a size of 0 x 0 the marker is set; after a real size, 10 x 10, it is gone.
    plat::SendMessage(top->GetHWND(), plat::WM_SIZE, 0, 0);
    EXPECT_TRUE(top->HasResizeMarker());
    plat::SendMessage(top->GetHWND(), plat::WM_SIZE, 0, Pos(10, 10));
    EXPECT_FALSE(top->HasResizeMarker());
}

// One row of the routing table: a message with its parameter, the one operation it must call, and
// whether the previous procedure gets it as well.
struct RoutedCase {
    plat::UINT message;
    plat::WPARAM wParam;
    const char* call;
    bool passesOn;
};

TEST_F(WindowTest, EachTranslatedMessageReachesItsOperation) {
    // The parameter separates cases that share a message: WM_ACTIVATE with 1 activates and with 0
    // deactivates. A double click arrives as MouseButtonDown, and the wheel's turn of 120 sits in
    // the upper 16 bits.
    const RoutedCase cases[] = {
        {plat::WM_ACTIVATE, 1, "Activate", true},
        {plat::WM_ACTIVATE, 0, "Deactivate", true},
        {plat::WM_SETFOCUS, 0, "OnSetFocus", true},
        {plat::WM_KILLFOCUS, 0, "OnLoseFocus", true},
        {plat::WM_ACTIVATEAPP, 1, "ActivateApp", true},
        {plat::WM_ACTIVATEAPP, 0, "DeactivateApp", true},
        {plat::WM_GETMINMAXINFO, 0, "ProcessMinMaxInfo", false},
        {plat::WM_DRAWITEM, 0, "ProcessDrawItem", false},
        {plat::WM_NOTIFY, 0, "ProcessNotifyMsg", false},
        {plat::WM_NCLBUTTONDBLCLK, plat::HTCAPTION, "CaptionDClick", true},
        {plat::WM_SYSKEYUP, 0, "ProcessSysKeyUp", false},
        {plat::WM_COMMAND, 7, "ProcessCommandMsg", false},
        {plat::WM_SYSCOMMAND, 0, "ProcessSysCommand", false},
        {plat::WM_MENUSELECT, 3, "ProcessMenuSelect", false},
        {plat::WM_MOUSEMOVE, 0, "MouseMove", true},
        {plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, "MouseButtonDown", true},
        {plat::WM_RBUTTONUP, 0, "MouseButtonUp", true},
        {plat::WM_MBUTTONDBLCLK, 0, "MouseButtonDown", true},
        {plat::WM_MOUSEWHEEL, 120u << 16, "MouseWheel", false},
        {plat::WM_ENTERMENULOOP, 0, "HandleEnterMenuLoop", true},
        {plat::WM_EXITMENULOOP, 0, "HandleExitMenuLoop", true},
        {plat::WM_THEMECHANGED, 0, "OnThemeChanged", true},
    };
    auto top = MakeTop();
    for (const RoutedCase& c : cases) {
        top->calls.clear();
        PassedOn().clear();
        // The same second parameter serves all rows. For messages where the platform puts a
        // pointer there, that is harmless because the probe's overrides do not look at it.
        plat::SendMessage(top->GetHWND(), c.message, c.wParam, Pos(3, 4));
        // Compares the whole log, so a message that called a second operation would fail too.
        EXPECT_EQ(top->calls, std::vector<std::string>{c.call}) << std::hex << c.message;
        EXPECT_EQ(!PassedOn().empty(), c.passesOn) << std::hex << c.message;
        EXPECT_EQ(top->messages.back(), c.message);
    }
}

TEST_F(WindowTest, MouseEventsCarryButtonsClicksAndPosition) {
    auto top = MakeTop();
    const HWND hwnd = top->GetHWND();
    // The buttons come from the key flags and not from the message alone: the right button's
    // message with both flags reports both buttons. The point tests a negative x, which must keep
    // its sign.
    plat::SendMessage(hwnd, plat::WM_RBUTTONDOWN,
                      plat::MK_LBUTTON | plat::MK_RBUTTON | plat::MK_SHIFT, Pos(-3, 7));
    EXPECT_EQ(top->lastMouse.GetButtons(), MouseLeft | MouseRight);
    EXPECT_TRUE(top->lastMouse.IsShift());
    EXPECT_EQ(top->lastMouse.GetClicks(), 1);
    EXPECT_EQ(top->lastMouse.GetPosPixel().X(), -3);
    EXPECT_EQ(top->lastMouse.GetPosPixel().Y(), 7);
    plat::SendMessage(hwnd, plat::WM_LBUTTONDBLCLK, plat::MK_LBUTTON, Pos(1, 1));
    EXPECT_EQ(top->calls.back(), "MouseButtonDown");
    // A double click calls the same operation as a press; the click count of 2 is what tells them
    // apart.
    EXPECT_EQ(top->lastMouse.GetClicks(), 2);
    // The upper 16 bits are a signed number: 0xFF88 is 65416, and 65416 - 65536 = -120.
    plat::SendMessage(hwnd, plat::WM_MOUSEWHEEL, static_cast<plat::WPARAM>(0xFF88u << 16), 0);
    EXPECT_EQ(top->lastMouse.GetWheelDelta(), -120);
    EXPECT_EQ(top->GetMousePos().X(), 0);
}

TEST_F(WindowTest, RefusedCloseKeepsTheWindow) {
    auto top = MakeTop();
    top->allowClose = false;
    plat::PostMessage(top->GetHWND(), plat::WM_CLOSE, 0, 0);
    Pump();
    // The refusal must stop the message here: one Close and nothing after it.
    EXPECT_EQ(top->calls, std::vector<std::string>{"Close"});
    EXPECT_TRUE(plat::IsWindow(top->GetHWND()));
    top->allowClose = true;
    plat::SendMessage(top->GetHWND(), plat::WM_CLOSE, 0, 0);
    EXPECT_FALSE(plat::IsWindow(top->GetHWND()));
}

// A window that leaves closing to the library closes when asked.
TEST_F(WindowTest, AWindowWithoutItsOwnCloseCloses) {
    auto plain = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
    plain->StoreOldWindowProc(&RecordingDefault);
    plain->Show();
    Pump();
    // Kept in a local so that the check after the close asks about the same handle, whatever the
    // window object holds by then.
    const HWND hwnd = plain->GetHWND();
    ASSERT_TRUE(plat::IsWindow(hwnd));
    plat::SendMessage(hwnd, plat::WM_CLOSE, 0, 0);
    EXPECT_FALSE(plat::IsWindow(hwnd));
}

// With visual styles a window that draws the theme's background erases through it; any other
// window, and every window without visual styles, is erased with its own background.
TEST_F(WindowTest, OnlyAThemedWindowWithVisualStylesErasesThroughTheTheme) {
    class Themed : public WindowProbe {
    public:
        using WindowProbe::WindowProbe;
        // Reports success without drawing, so the white surface stays untouched; white therefore
        // stands for the theme's way and blue for the window's own brush.
        bool EraseVisualStyleBackground(plat::HDC) override {
            ++themedErases;
            return true;
        }
        int themedErases = 0;
    };
    const plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    const plat::HBITMAP surface = plat::CreateScreenBitmap(20, 20);
    const plat::HGDIOBJ old = plat::SelectObject(dc, surface);
    const plat::HBRUSH white = plat::CreateSolidBrush(0xFFFFFF);
    for (const bool styles : {false, true}) {
        GetPZWData()->SetVisualStyles(styles);
        Themed themed(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        WindowProbe plain(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        // The cast gives both pointers one type, which the braced list needs.
        for (WindowProbe* window : {static_cast<WindowProbe*>(&themed), &plain}) {
            window->ChangeSizePixel(Size(20, 20));
            window->ChangeBackgroundBrush(Brush(Color(0u, 0u, 255u << 8)));
            // Refilled for each window, since the one before may have left the surface blue.
            plat::FillRect(dc, plat::RECT{0, 0, 20, 20}, white);
            EXPECT_TRUE(window->ProcessEraseBackground(dc));
            const bool throughTheme = styles && window == &themed;
            // Blue reads back as 0xFF0000 because a COLORREF holds red in its lowest byte and blue
            // in its third.
            EXPECT_EQ(plat::GetPixel(dc, 10, 10) & 0xFFFFFF,
                      throughTheme ? plat::COLORREF(0xFFFFFF) : plat::COLORREF(0xFF0000))
                << "styles " << styles << (window == &themed ? ", themed" : ", plain");
        }
        // The themed window is new in each round, so its count starts at 0; without visual styles
        // its override must not be asked at all.
        EXPECT_EQ(themed.themedErases, styles ? 1 : 0) << styles;
    }
    // The setting lives in the library's shared data and is switched off again for what follows.
    GetPZWData()->SetVisualStyles(false);
    plat::DeleteObject(white);
    // The first bitmap goes back into the context before the surface is deleted, because a bitmap
    // must not be deleted while it is selected.
    plat::SelectObject(dc, old);
    plat::DeleteObject(surface);
    plat::DeleteDC(dc);
}

TEST_F(WindowTest, PostedMessagesArriveInOrder) {
    auto top = MakeTop();
    for (plat::UINT m = 1; m <= 5; ++m)
        plat::PostMessage(top->GetHWND(), plat::WM_USER + m, 0, 0);
    // Posting delivers nothing, so the log can be emptied here without losing one of the five
    // messages.
    top->messages.clear();
    Pump();
    EXPECT_EQ(top->messages,
              (std::vector<unsigned>{plat::WM_USER + 1, plat::WM_USER + 2, plat::WM_USER + 3,
                                     plat::WM_USER + 4, plat::WM_USER + 5}));
}

// Hooks of the hook tests and what they saw.
std::vector<char>& HookLog() {
    static std::vector<char> log;
    return log;
}
// A hook is a plain function without an object, so its behaviour is switched through this
// variable. Tests set it before they send.
bool g_consume = false;
// A result other than 0 consumes the message. Both hooks look at WM_USER alone, which keeps other
// traffic out of the log.
int HookA(HWND, unsigned message, unsigned, long) {
    if (message == plat::WM_USER)
        HookLog().push_back('A');
    return message == plat::WM_USER && g_consume;
}
int HookB(HWND, unsigned message, unsigned, long) {
    if (message == plat::WM_USER)
        HookLog().push_back('B');
    return 0;
}

TEST_F(WindowTest, HooksSeeMessagesFirstAndCanConsumeThem) {
    auto top = MakeTop();
    HookLog().clear();
    g_consume = false;
    GlPushWinProcHook(&HookA);
    GlPushWinProcHook(&HookB);
    top->messages.clear();
    plat::SendMessage(top->GetHWND(), plat::WM_USER, 0, 0);
    // The hooks run in the order they were pushed, and the message still reaches the window
    // afterwards.
    EXPECT_EQ(HookLog(), (std::vector<char>{'A', 'B'}));
    EXPECT_EQ(top->messages.size(), 1u);
    g_consume = true;
    HookLog().clear();
    top->messages.clear();
    PassedOn().clear();
    // The consuming hook's result becomes the result of the message. HookB, the window and the
    // previous procedure must not see it.
    EXPECT_EQ(plat::SendMessage(top->GetHWND(), plat::WM_USER, 0, 0), 1);
    EXPECT_EQ(HookLog(), std::vector<char>{'A'});
    EXPECT_TRUE(top->messages.empty());
    EXPECT_TRUE(PassedOn().empty());
    // Pulling the first of two copies leaves the second running.
    g_consume = false;
    // The list goes from A, B to A, then to A, B, B, and the last pull leaves A, B. A pull that
    // removed every copy would log A alone.
    GlPullWinProcHook(&HookB);
    GlPushWinProcHook(&HookB);
    GlPushWinProcHook(&HookB);
    GlPullWinProcHook(&HookB);
    HookLog().clear();
    plat::SendMessage(top->GetHWND(), plat::WM_USER, 0, 0);
    EXPECT_EQ(HookLog(), (std::vector<char>{'A', 'B'}));
    // The hooks apply to every window of the process, so a test takes out what it pushed.
    GlPullWinProcHook(&HookA);
    GlPullWinProcHook(&HookB);
}

// Up to 20 hooks are taken; one more is refused.
TEST_F(WindowTest, HooksBeyondTheLimitAreRefused) {
    constexpr int MaxHooks = 20;
    auto top = MakeTop();
    g_consume = false;
    for (int i = 0; i < MaxHooks; ++i)
        GlPushWinProcHook(&HookB);
    // The list is full with 20 copies of HookB, so this push must change nothing; an A in the log
    // would show that it was taken.
    GlPushWinProcHook(&HookA);
    HookLog().clear();
    plat::SendMessage(top->GetHWND(), plat::WM_USER, 0, 0);
    EXPECT_EQ(HookLog(), std::vector<char>(MaxHooks, 'B'));
    // HookA was refused, so this pull finds nothing. The 20 pulls that follow must then empty the
    // list, which the last message shows.
    GlPullWinProcHook(&HookA);
    for (int i = 0; i < MaxHooks; ++i)
        GlPullWinProcHook(&HookB);
    HookLog().clear();
    plat::SendMessage(top->GetHWND(), plat::WM_USER, 0, 0);
    EXPECT_TRUE(HookLog().empty());
}

// What a pane's previous procedure received.
std::vector<plat::UINT>& PaneReceived() {
    // Separate from PassedOn, so a test can tell whether the pane's or the top window's previous
    // procedure got a key.
    static std::vector<plat::UINT> received;
    return received;
}

plat::LRESULT RecordingPaneDefault(HWND hwnd, plat::UINT message, plat::WPARAM w, plat::LPARAM l) {
    PaneReceived().push_back(message);
    return plat::DefWindowProc(hwnd, message, w, l);
}

// A key that a pane with the keyboard leaves goes to its top-level window instead of the pane's
// previous procedure; a key the pane takes, or one sent to a pane without the keyboard, does
// not go up.
TEST_F(WindowTest, AKeyAFocusedPaneLeavesGoesToItsTopLevelWindow) {
    auto top = MakeTop();
    // The top window takes what arrives, so a key that goes up ends there and is counted once.
    top->handleKeys = true;
    WindowProbe pane(top.get(), 0, WinKindChild);
    pane.StoreOldWindowProc(&RecordingPaneDefault);
    pane.Show();
    struct Case {
        const char* name;
        plat::UINT message;
        bool taken, focused, goesUp;
    };
    for (const Case& c :
         {Case{"left key", plat::WM_KEYDOWN, false, true, true},
          Case{"left character", plat::WM_CHAR, false, true, true},
          Case{"taken key", plat::WM_KEYDOWN, true, true, false},
          Case{"key without the keyboard", plat::WM_KEYDOWN, false, false, false}}) {
        pane.handleKeys = c.taken;
        plat::SetFocus(c.focused ? pane.GetHWND() : top->GetHWND());
        top->keys.clear();
        // Emptied after the focus was set, so the messages of the focus change are not in the log.
        PaneReceived().clear();
        plat::SendMessage(pane.GetHWND(), c.message, 'a', 1);
        EXPECT_EQ(top->keys.size(), c.goesUp ? 1u : 0u) << c.name;
        const bool reachedPrevious = std::find(PaneReceived().begin(), PaneReceived().end(),
                                               c.message) != PaneReceived().end();
        // The pane's previous procedure gets the key only if it neither went up nor was taken. Of
        // the four rows that is the last one, where the pane lacks the keyboard.
        EXPECT_EQ(reachedPrevious, !c.goesUp && !c.taken) << c.name;
    }
}

// A handler of the key chains.
class KeyCounter : public LinkHdl {
public:
    long OnKey(void*) {
        ++count;
        return 0;
    }
    int count = 0;
};

TEST_F(WindowTest, KeyChainsRunForUnhandledKeysAndStack) {
    auto top = MakeTop();
    KeyCounter down, up, extra;
    // The cast turns a member function of KeyCounter into one of LinkHdl. That is valid because
    // the object called through it is a KeyCounter.
    GlAddOnKeyDownHdl(Link(&down, static_cast<Link::Function>(&KeyCounter::OnKey)));
    GlAddOnKeyUpHdl(Link(&up, static_cast<Link::Function>(&KeyCounter::OnKey)));
    plat::SendMessage(top->GetHWND(), plat::WM_KEYDOWN, 0x41, 1);
    EXPECT_EQ(down.count, 1);
    // A key-down that nobody takes goes through the chain and on to the previous procedure as
    // well.
    EXPECT_NE(std::find(PassedOn().begin(), PassedOn().end(), plat::WM_KEYDOWN), PassedOn().end());
    top->handleKeys = true;
    plat::SendMessage(top->GetHWND(), plat::WM_KEYDOWN, 0x41, 1);
    // Still 1: a key the window takes does not reach the chain.
    EXPECT_EQ(down.count, 1);
    PassedOn().clear();
    plat::SendMessage(top->GetHWND(), plat::WM_KEYUP, 0x41, 1);
    // The chain for key-up runs although the window is set to take keys.
    EXPECT_EQ(up.count, 1);
    EXPECT_TRUE(PassedOn().empty()); // key-up never reaches the platform procedure
    top->handleKeys = false;
    // Push sets the present links aside and pop brings them back, dropping what was added in
    // between. The last key therefore counts for the first handler and not for the extra one.
    GlPushKeyLinks();
    GlAddOnKeyDownHdl(Link(&extra, static_cast<Link::Function>(&KeyCounter::OnKey)));
    GlPopKeyLinks();
    plat::SendMessage(top->GetHWND(), plat::WM_KEYDOWN, 0x41, 1);
    EXPECT_EQ(down.count, 2);
    EXPECT_EQ(extra.count, 0);
}

TEST_F(WindowTest, KeyDownWithQueuedCharacterCallsKeyInputOnce) {
    auto top = MakeTop();
    plat::SetKeyDown(0x11, true);
    // The character has to be in the queue before the key-down is sent, since the key-down looks
    // for it there. Both then make one event.
    plat::PostMessage(top->GetHWND(), plat::WM_CHAR, 3, 1);
    plat::SendMessage(top->GetHWND(), plat::WM_KEYDOWN, 'C', 1);
    Pump();
    plat::SetKeyDown(0x11, false);
    ASSERT_EQ(top->keys.size(), 1u);
    EXPECT_EQ(top->keys[0].GetCharCode(), 3);
    // The character code 3 comes from the queued message, the key value from the key-down: C is
    // the third letter, KEY_A + 2. Ctrl is reported apart from the value.
    EXPECT_EQ(top->keys[0].GetKeyCode().GetCode(), 0x202);
    EXPECT_TRUE(top->keys[0].GetKeyCode().IsCtrl());
    // The message counts the first press as 1, while the event counts repetitions, so one press
    // gives 0.
    EXPECT_EQ(top->keys[0].GetRepeat(), 0);
}

// A key or character and the value expected for it, where 0 means that it has none.
struct KeyValueCase {
    unsigned key;
    std::uint16_t value;
};

// Each run of virtual keys (digits, letters, the keypad's digits, the function keys) from its
// first to its last, and the keys just outside; keys up to 0x91 outside them have no value.
TEST_F(WindowTest, VirtualKeysTakeTheValuesOfTheirRuns) {
    auto top = MakeTop();
    // Within a run the value is its first value plus the distance: 0x39 - 0x30 = 9 gives KEY_0 +
    // 9. The keypad's digits share their values with the main row, so a handler cannot tell them
    // apart by value.
    const KeyValueCase cases[] = {
        {0x2F, 0},          {0x30, KEY_0},  {0x39, KEY_0 + 9},   {0x3A, 0},
        {0x40, 0},          {0x41, KEY_A},  {0x5A, KEY_A + 25},  {0x5B, 0},
        {0x5F, 0},          {0x60, KEY_0},  {0x69, KEY_0 + 9},   {0x6A, KEY_MULTIPLY},
        {0x6F, KEY_DIVIDE}, {0x70, KEY_F1}, {0x87, KEY_F1 + 23}, {0x88, 0},
        {0x91, 0},
    };
    for (const KeyValueCase& c : cases) {
        top->keys.clear();
        plat::SendMessage(top->GetHWND(), plat::WM_KEYDOWN, c.key, 1);
        // A key without a value still makes an event. The assertion protects the access to the
        // first entry below.
        ASSERT_EQ(top->keys.size(), 1u) << std::hex << c.key;
        EXPECT_EQ(top->keys[0].GetKeyCode().GetCode(), c.value) << std::hex << c.key;
    }
}

// Keys above 0x91 are the keyboard layout's keys of "+-*/.,<>=", the first equal one winning:
// the first and the last of the table, and a key the table lacks.
TEST_F(WindowTest, HighKeysAreTheLayoutsKeys) {
    auto top = MakeTop();
    ZWData& data = *GetPZWData();
    const auto saved = data.layoutKeyCodes;
    // All positions are emptied first, so keys of the real keyboard layout cannot match by chance.
    data.layoutKeyCodes.fill(0);
    data.layoutKeyCodes[0] = 0xBB;
    data.layoutKeyCodes[3] = 0xBB;
    data.layoutKeyCodes[LayoutKeyCount - 1] = 0xE2;
    // The value is KEY_ADD plus the position in the table. 0xBB stands at 0 and 3 and takes 0, the
    // first; 0xE2 takes the last position; 0x92 is not in the table and has no value.
    const KeyValueCase cases[] = {{0xBB, KEY_ADD}, {0xE2, KEY_ADD + LayoutKeyCount - 1}, {0x92, 0}};
    for (const KeyValueCase& c : cases) {
        top->keys.clear();
        plat::SendMessage(top->GetHWND(), plat::WM_KEYDOWN, c.key, 1);
        ASSERT_EQ(top->keys.size(), 1u) << std::hex << c.key;
        EXPECT_EQ(top->keys[0].GetKeyCode().GetCode(), c.value) << std::hex << c.key;
    }
    data.layoutKeyCodes = saved;
}

// A character alone: digits, capitals and small letters from the first to the last of each
// run, and the characters just outside them, which have no key value.
TEST_F(WindowTest, CharactersTakeTheValuesOfTheirRuns) {
    auto top = MakeTop();
    // Small and capital letters share a key value, so 'a' and 'A' both give KEY_A; the character
    // code checked below keeps them apart.
    const KeyValueCase cases[] = {
        {'/', 0}, {'0', KEY_0}, {'9', KEY_0 + 9},  {':', 0},
        {'@', 0}, {'A', KEY_A}, {'Z', KEY_A + 25}, {'[', 0},
        {'`', 0}, {'a', KEY_A}, {'z', KEY_A + 25}, {'{', 0},
    };
    for (const KeyValueCase& c : cases) {
        top->keys.clear();
        plat::SendMessage(top->GetHWND(), plat::WM_CHAR, c.key, 1);
        ASSERT_EQ(top->keys.size(), 1u) << char(c.key);
        EXPECT_EQ(top->keys[0].GetKeyCode().GetCode(), c.value) << char(c.key);
        EXPECT_EQ(top->keys[0].GetCharCode(), char(c.key));
    }
}

// Pressing Shift, Ctrl or Alt alone is no key input: the window's previous procedure gets it.
TEST_F(WindowTest, ModifierKeysAloneGoToThePreviousProcedure) {
    auto top = MakeTop();
    for (const unsigned key : {0x10u, 0x11u, 0x12u}) {
        PassedOn().clear();
        plat::SendMessage(top->GetHWND(), plat::WM_KEYDOWN, key, 1);
        EXPECT_TRUE(top->keys.empty()) << std::hex << key;
        // Exactly one message: the key-down is handed on once and nothing is added to it.
        EXPECT_EQ(PassedOn(), std::vector<plat::UINT>{plat::WM_KEYDOWN}) << std::hex << key;
    }
}

// A key down with its character queued: when the window takes the key, the previous procedure
// gets the key down handed over, and once more as a key down the window answers it did not
// handle, but not the character; when the window leaves the key, the previous procedure gets
// the character and then the key down, once.
TEST_F(WindowTest, ATakenKeyDownGoesToThePreviousProcedureWithoutItsCharacter) {
    auto top = MakeTop();
    // The previous procedure's messages are listed in order, so the two cases differ in what comes
    // first as well as in what is missing.
    struct Case {
        bool taken;
        std::vector<plat::UINT> passedOn;
    };
    for (const Case& c : {Case{true, {plat::WM_KEYDOWN, plat::WM_KEYDOWN}},
                          Case{false, {plat::WM_CHAR, plat::WM_KEYDOWN}}}) {
        top->handleKeys = c.taken;
        top->keys.clear();
        PassedOn().clear();
        plat::PostMessage(top->GetHWND(), plat::WM_CHAR, 'c', 1);
        plat::SendMessage(top->GetHWND(), plat::WM_KEYDOWN, 'C', 1);
        // Handles a character that was left in the queue. It would show as a second event or as an
        // extra message in the lists below.
        Pump();
        ASSERT_EQ(top->keys.size(), 1u) << (c.taken ? "taken" : "left");
        EXPECT_EQ(top->keys[0].GetCharCode(), 'c');
        EXPECT_EQ(PassedOn(), c.passedOn) << (c.taken ? "taken" : "left");
    }
}

TEST_F(WindowTest, CommandFromRegisteredControlGoesToTheControl) {
    auto top = MakeTop();
    WindowProbe control(top.get(), 0, WinKindChild);
    // The router finds the control by its handle, which the command message carries as its second
    // parameter. Without the entry the command would be the top window's own.
    GlGetPWinMsgRouter()->InsertControl(control.GetHWND(), &control);
    top->calls.clear();
    plat::SendMessage(top->GetHWND(), plat::WM_COMMAND, 5,
                      reinterpret_cast<plat::LPARAM>(control.GetHWND()));
    EXPECT_TRUE(top->calls.empty());
    EXPECT_EQ(control.calls.back(), "ProcessCommandMsg");
    // The entry holds a plain pointer to a local, so it is removed while the control still exists.
    GlGetPWinMsgRouter()->RemoveControl(control.GetHWND());
}

TEST_F(WindowTest, PendingFocusOfADestroyedWindowMovesNothing) {
    auto top = MakeTop();
    auto other = std::make_unique<WindowProbe>(top.get(), 0, WinKindChild);
    // The call only notes the wish; the focus moves with the next message that is routed.
    ZWSetCWndNextFocus(other->GetPCWnd());
    const HWND before = plat::GetFocus();
    // Destroyed between the wish and the message that would carry it out, so the noted window must
    // be forgotten.
    other.reset();
    plat::SendMessage(top->GetHWND(), plat::WM_USER, 0, 0);
    EXPECT_EQ(plat::GetFocus(), before);
    // The same steps with a living window, to show that the message does carry out a pending
    // focus.
    WindowProbe target(top.get(), 0, WinKindChild);
    ZWSetCWndNextFocus(target.GetPCWnd());
    plat::SendMessage(top->GetHWND(), plat::WM_USER, 0, 0);
    EXPECT_EQ(plat::GetFocus(), target.GetHWND());
}

TEST_F(WindowTest, PaintingGoesThroughTheRouterAndReadsBack) {
    auto top = MakeTop();
    top->ChangeBackgroundBrush(Brush(Color(0u, 0xFF00u, 0u)));
    top->Invalidate();
    Pump();
    // The background comes first and each step runs once; the other way round, erasing would wipe
    // out what Paint has drawn.
    EXPECT_EQ(top->calls, (std::vector<std::string>{"OnBackgroundErased", "Paint"}));
    EXPECT_EQ(top->paintArea.Right(), top->GetOutputSizePixel().Width());
    const Color red = top->GetPixel(Point(5, 5));
    // The channels have 16 bits, so shifting by 8 gives the usual 0 to 255.
    EXPECT_EQ(red.GetRed() >> 8, 255);
    EXPECT_EQ(red.GetGreen() >> 8, 0);
    const Color green = top->GetPixel(Point(50, 50));
    EXPECT_EQ(green.GetGreen() >> 8, 255);
    EXPECT_EQ(green.GetRed() >> 8, 0);
}

TEST_F(WindowTest, AlignedBackgroundBitmapsTileAcrossNeighbours) {
    auto top = MakeTop();
    // Four different columns make the position within the tile readable from a single pixel.
    const Color columns[] = {Color(0xFF00u, 0u, 0u), Color(0u, 0xFF00u, 0u), Color(0u, 0u, 0xFF00u),
                             Color(0xFF00u, 0xFF00u, 0u)};
    for (int x = 0; x < 4; ++x)
        top->Erase(columns[x], CRectangle(x, 0, x + 1, 4));
    const Bitmap tile = top->GetBitmap(Point(0, 0), Size(4, 4));
    // Aligned tiles start at the parent's origin, others at the window's own corner.
    for (bool align : {true, false}) {
        Window left(top.get(), 0, WinKindChild);
        Window right(top.get(), 0, WinKindChild);
        for (Window* w : {&left, &right}) {
            w->SetAlignBGBMP(align);
            w->ChangeBackgroundBitmap(tile);
            w->Show();
        }
        left.SetPosSizePixel(Point(1, 20), Size(10, 10));
        right.SetPosSizePixel(Point(11, 20), Size(10, 10));
        Pump();
        // Aligned, the right window's first pixel is at the parent's x 11, tile column 11 % 4 = 3.
        // The left window shows that column at its x 6, since 1 + 6 = 7 and 7 % 4 = 3. Without
        // alignment both windows start with column 0.
        const Color expected = align ? left.GetPixel(Point(6, 0)) : left.GetPixel(Point(0, 0));
        EXPECT_EQ(right.GetPixel(Point(0, 0)), expected) << align;
        // Aligned, the left window at x 1 starts with column 1, green; it shows red there only
        // when it is not aligned.
        EXPECT_EQ(left.GetPixel(Point(0, 0)) == columns[0], !align);
    }
}

TEST_F(WindowTest, UpdateModeOffSuppressesPaintAndErase) {
    auto top = MakeTop();
    top->ChangeBackgroundBrush(Brush(Color(0u, 0xFF00u, 0u)));
    top->ChangeUpdateMode(false);
    top->Invalidate();
    // Sent directly, so a paint message certainly arrives; it must cause neither an erase nor a
    // Paint.
    plat::SendMessage(top->GetHWND(), plat::WM_PAINT, 0, 0);
    EXPECT_TRUE(top->calls.empty());
    top->ChangeUpdateMode(true);
}

TEST_F(WindowTest, ContextIsGivenBackAfterEveryRoutedMessage) {
    auto a = MakeTop();
    auto b = MakeTop();
    EXPECT_NE(a->GethDC(), nullptr);
    EXPECT_NE(b->GethDC(), nullptr); // taking b's context gives a's back
    // Reads the member itself, because GethDC would fetch a context again and hide that it was
    // given back.
    EXPECT_EQ(a->dcForTest(), nullptr);
    // Any routed message will do, here one without an operation of its own: the context goes back
    // when its handling ends.
    plat::SendMessage(b->GetHWND(), plat::WM_USER, 0, 0);
    EXPECT_EQ(b->dcForTest(), nullptr);
}

TEST_F(WindowTest, ScreenshotOfAWorkWindowWithA3DFrame) {
    WindowFrame::SetNColors(1u << 24);
    class Pane : public WorkWindow {
    public:
        Pane() : WorkWindow(static_cast<CWnd*>(nullptr), 0), frame(this, 3, 1, false) {}
        // The frame is drawn by its owner, so it shows only because this override draws it.
        void Paint(const CRectangle&) override { frame.Draw(); }
        WindowFrame3D frame;
    } work;
    work.ChangeBackgroundGradient(VerticalGradient(
        ColorPair(Color(0x2000u, 0x4000u, 0xA000u), Color(0xC000u, 0xE000u, 0xFF00u))));
    work.ChangeOutputSizePixel(Size(240, 160));
    work.SetText("Pane");
    WindowProbe inner(&work, 0, WinKindChild);
    inner.ChangeBackgroundBrush(Brush(Color(0xFF00u, 0xFF00u, 0xFF00u)));
    // The frame gets its position and size first, because PlaceWindow fits the inner window into
    // it.
    work.frame.SetPosPixelMinusFrame(Point(40, 30));
    work.frame.AdaptToWindowSize(Size(160, 100));
    work.frame.PlaceWindow(&inner);
    inner.Show();
    work.Show();
    Pump();
    EXPECT_EQ(work.GetOutputSizePixel().Width(), 240);
    // The point lies 4 pixels left of the position set for the frame. The inner window is white,
    // with a red of 0xFF, so 0xC0 cannot come from its background.
    const Color outer = work.GetPixel(Point(36, 40));
    EXPECT_EQ(outer.GetRed() >> 8, 0xC0);
    // Does nothing if the directory is already there, so repeated runs work.
    std::filesystem::create_directories(ARDENIX_SCREENSHOTS);
    const auto png = std::filesystem::path(ARDENIX_SCREENSHOTS) / "wina_workwindow.png";
    // An assertion, because file_size throws if the file does not exist.
    ASSERT_TRUE(plat::SaveWindowImage(work.GetHWND(), png.string()));
    EXPECT_GT(std::filesystem::file_size(png), 0u);
}

} // namespace
