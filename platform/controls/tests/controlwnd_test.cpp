#include "platform/controls/controlwnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace plat;

std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY)
        Log().push_back("parent");
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A control class that answers its reflected notification with the code it was told to.
LRESULT EchoProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == OCM_NOTIFY) {
        Log().push_back("reflected");
        return reinterpret_cast<NMHDR*>(lParam)->code == 1 ? 7 : 0;
    }
    if (message == WM_USER)
        return 11;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// An object that takes WM_USER + 1 itself.
class Taker : public CControlWnd {
public:
    BOOL OnWndMsg(UINT message, WPARAM, LPARAM, LRESULT* result) override {
        if (message != WM_USER + 1)
            return 0;
        *result = 42;
        return 1;
    }
};

class ControlWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterClass(WNDCLASS{"ctlbars notify parent", &ParentProc});
        RegisterControlClass("ctlbars echo", &EchoProc);
        Log().clear();
        parent = CreateWindowEx(0, "ctlbars notify parent", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                nullptr, 0);
    }
    void TearDown() override { DestroyWindow(parent); }
    HWND parent = nullptr;
};

TEST_F(ControlWndTest, ReflectedFirstThenTheParent) {
    Taker control;
    ASSERT_TRUE(control.CreateEx(0, "ctlbars echo", WS_CHILD, RECT{0, 0, 10, 10}, parent, 9));
    EXPECT_EQ(control.GetDlgCtrlID(), 9);
    NMHDR block;
    EXPECT_EQ(SendControlNotify(control.GetSafeHwnd(), 1, &block), 7);
    EXPECT_EQ(Log(), (std::vector<std::string>{"reflected"}));
    EXPECT_EQ(block.idFrom, 9u);
    EXPECT_EQ(block.hwndFrom, control.GetSafeHwnd());
    Log().clear();
    SendControlNotify(control.GetSafeHwnd(), 2, &block);
    EXPECT_EQ(Log(), (std::vector<std::string>{"reflected", "parent"}));
}

TEST_F(ControlWndTest, SubclassedObjectSeesMessagesFirst) {
    Taker control;
    ASSERT_TRUE(control.CreateEx(0, "ctlbars echo", WS_CHILD, RECT{0, 0, 10, 10}, parent, 9));
    EXPECT_EQ(control.SendMessage(WM_USER + 1, 0, 0), 0);
    ASSERT_TRUE(control.SubclassWindow());
    EXPECT_EQ(control.SendMessage(WM_USER + 1, 0, 0), 42);
    EXPECT_EQ(control.SendMessage(WM_USER, 0, 0), 11) << "the rest reaches the class procedure";
    EXPECT_EQ(control.DefWindowProc(WM_USER, 0, 0), 11);
}

} // namespace
