/*
 * Exercises the common base of controls through a small probe control whose window procedure and
 * platform object log the messages they get. Input sent to the probe passes its wrapper first and
 * then the procedure; a colour request sent to the parent is handed back to the probe's platform
 * object. Both logs sit in one static record that SetUp empties, so a test sees only its own
 * messages. The last test uses the same fixture for the tool tip of a plain child window.
 */
#include "framework/window/control.h"

#include "framework/window/messagerouter.h"
#include "framework/window/tests/controlfixture.h"
#include "framework/window/tooltip.h"

#include <vector>

namespace {

// What the test class's procedure and object received.
struct Seen {
    std::vector<plat::UINT> procedure;
    std::vector<plat::UINT> reflected;
};
// The window procedure is a free function with no object to write to, so the record is reached
// through this function. All probes share it: a test with two probes gets their messages mixed.
Seen& Received() {
    static Seen seen;
    return seen;
}

plat::LRESULT ProbeProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM w, plat::LPARAM l) {
    // Logged before default processing, so any message that processing sends to the same window
    // comes later in the log.
    Received().procedure.push_back(message);
    return plat::DefWindowProc(hwnd, message, w, l);
}

// A platform-control object that answers colour requests with its own brush.
class ProbeWnd : public plat::CWnd {
public:
    plat::BOOL OnChildNotify(plat::UINT message, plat::WPARAM, plat::LPARAM,
                             plat::LRESULT* result) override {
        // Logged before the test of its kind, so messages left unanswered are recorded too.
        Received().reflected.push_back(message);
        if (message != plat::WM_CTLCOLOREDIT)
            return 0;
        *result = 77;
        // A nonzero return means the message is answered and the result is filled in; 0 leaves it
        // to further processing.
        return 1;
    }
};

class ProbeControl : public Control {
public:
    // The order matters: the window class must exist before a window is made from it, and the
    // identifier and the translated style are arguments of the creation. FinishControlCreate comes
    // last, once there is a native control. Each probe registers the class again and ignores the
    // result.
    ProbeControl(Window* parentWindow, int style) {
        plat::RegisterClass(plat::WNDCLASS{"ProbeControl", &ProbeProc});
        const int id = AttachToParent(parentWindow);
        unsigned long platformStyle = plat::WS_CHILD | plat::WS_VISIBLE;
        // Adds the bits for the control's flags to the child and visible bits already set.
        TranslateControlStyles(platformStyle, style);
        CreateNativeControl(new ProbeWnd, "ProbeControl", platformStyle, 0,
                            plat::RECT{0, 0, 70, 20},
                            parentWindow ? parentWindow->GetPCWnd() : nullptr, id);
        FinishControlCreate();
    }
    using Control::ProcessCommandMsg;
    void MouseButtonDown(const MouseEvent&) override { ++downs; }
    int downs = 0;
};

class ControlBaseTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The record is static and outlives each fixture object, so without this a test would
        // start with the messages of the one before.
        Received() = Seen{};
    }
};

TEST_F(ControlBaseTest, ConsecutiveIdentifiersAndNoneWithoutParent) {
    ProbeControl first(parentWindow.get(), 0);
    ProbeControl second(parentWindow.get(), 0);
    // Only the difference is checked, so the test does not depend on where the parent starts
    // counting.
    EXPECT_EQ(plat::GetDlgCtrlID(second.GetHWND()), plat::GetDlgCtrlID(first.GetHWND()) + 1);
    EXPECT_EQ(plat::GetParent(first.GetHWND()), parentWindow->GetHWND());
    EXPECT_EQ(first.GetParent(), parentWindow.get());
    EXPECT_TRUE(first.IsVisible());
    ProbeControl lonely(nullptr, 0);
    // Without a parent there is nothing to number the control, so its identifier is 0, yet the
    // native control is still made.
    EXPECT_EQ(plat::GetDlgCtrlID(lonely.GetHWND()), 0);
    EXPECT_NE(lonely.GetHWND(), nullptr);
}

TEST_F(ControlBaseTest, CommonStyleFlagsBecomePlatformBits) {
    struct Case {
        int flags;
        plat::DWORD bits;
    };
    // Flags add up independently: 0x0131 is 0x0001, 0x0010, 0x0020 and 0x0100 together, giving
    // 0x800000 + 0x10000 + 0x20000 + 0x4000 = 0x834000. Flag 0x0200 adds no bits.
    const Case cases[] = {{0x0001, 0x800000}, {0x0010, 0x10000}, {0x0020, 0x20000},
                          {0x0100, 0x4000},   {0x0200, 0},       {0x0131, 0x834000}};
    for (const Case& c : cases) {
        ProbeControl control(parentWindow.get(), c.flags);
        const plat::DWORD style = plat::GetWindowStyle(control.GetHWND());
        // The mask drops the top byte, which holds the child and visible bits that every probe
        // has.
        EXPECT_EQ(style & 0x00FFFFFFu, c.bits) << c.flags;
    }
}

TEST_F(ControlBaseTest, CommandNotificationReachesParentDefaultProcessing) {
    ProbeControl control(parentWindow.get(), 0);
    // False means the control did not consume the notification, so the parent goes on with its own
    // processing.
    EXPECT_FALSE(control.ProcessCommandMsg(0x12345));
    const plat::LRESULT answer =
        plat::SendMessage(parentWindow->GetHWND(), plat::WM_COMMAND,
                          plat::MAKEWPARAM(plat::GetDlgCtrlID(control.GetHWND()), 0),
                          reinterpret_cast<plat::LPARAM>(control.GetHWND()));
    EXPECT_EQ(answer, 0); // not consumed: the parent's previous procedure answered
}

TEST_F(ControlBaseTest, MouseReachesWrapperAndThenNativeControl) {
    ProbeControl control(parentWindow.get(), 0);
    plat::SendMessage(control.GetHWND(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, Pos(3, 3));
    EXPECT_EQ(control.downs, 1);
    // The wrapper's handler does not swallow the press: had it done so, the log would not end with
    // this message.
    EXPECT_EQ(Received().procedure.back(), plat::WM_LBUTTONDOWN);
}

TEST_F(ControlBaseTest, ColourRequestIsReflectedToTheControlObject) {
    ProbeControl control(parentWindow.get(), 0);
    const plat::HDC dc = plat::GetDC(control.GetHWND());
    // The request goes to the parent with the control's handle in the last parameter, which is how
    // the parent finds the object to ask. The 77 set in OnChildNotify has to come back unchanged
    // as the answer.
    const plat::LRESULT answer = plat::SendMessage(
        parentWindow->GetHWND(), plat::WM_CTLCOLOREDIT, reinterpret_cast<plat::WPARAM>(dc),
        reinterpret_cast<plat::LPARAM>(control.GetHWND()));
    plat::ReleaseDC(control.GetHWND(), dc);
    EXPECT_EQ(answer, 77);
    // Exactly one entry: creating the control reflected nothing. The assertion also guards the
    // index below.
    ASSERT_EQ(Received().reflected.size(), 1u);
    EXPECT_EQ(Received().reflected[0], plat::WM_CTLCOLOREDIT);
}

TEST_F(ControlBaseTest, DestructionLeavesTheRouterAndDestroysTheNativeControl) {
    // Kept outside the block, because the handle is still needed after the control is destroyed.
    plat::HWND hwnd = nullptr;
    {
        ProbeControl control(parentWindow.get(), 0);
        hwnd = control.GetHWND();
        // Shows that the router knew the handle, which gives the null result after the block its
        // meaning.
        ASSERT_EQ(GlGetPWinMsgRouter()->FindWindow(hwnd), &control);
    }
    EXPECT_FALSE(plat::IsWindow(hwnd));
    EXPECT_EQ(GlGetPWinMsgRouter()->FindWindow(hwnd), nullptr);
    // A late command from the gone handle goes to the parent itself, not to a dangling wrapper.
    plat::SendMessage(parentWindow->GetHWND(), plat::WM_COMMAND, 0,
                      reinterpret_cast<plat::LPARAM>(hwnd));
}

} // namespace

namespace {

TEST_F(ControlBaseTest, WindowToolTipComesAndGoesWithItsText) {
    Window child(parentWindow.get(), 0, WinKindChild);
    child.SetToolTip(SString("Tip"));
    ASSERT_NE(child.GetPToolTip(), nullptr);
    EXPECT_EQ(child.GetPToolTip()->GetToolCount(), 1);
    child.SetToolTip(SString("Other"));
    // A second text replaces the first on the same tool instead of adding another.
    EXPECT_EQ(child.GetPToolTip()->GetToolCount(), 1);
    child.SetToolTip(SString(""));
    EXPECT_EQ(child.GetPToolTip(), nullptr);
    // Enabling makes the tool tip object even though no text is set at this point, and disabling
    // removes it again.
    child.EnableToolTips(true, 100);
    ASSERT_NE(child.GetPToolTip(), nullptr);
    plat::SendMessage(child.GetHWND(), plat::WM_MOUSEMOVE, 0, Pos(2, 2)); // relayed
    child.EnableToolTips(false, 0);
    EXPECT_EQ(child.GetPToolTip(), nullptr);
}

} // namespace
