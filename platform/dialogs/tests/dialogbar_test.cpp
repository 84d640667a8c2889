// Dialog bars: made as visible children of a window from a description or empty, sized by
// their description, and refused without a parent window or with a missing description.
#include "platform/dialogs/dialogbar.h"

#include "platform/dialogs/dialogtemplate.h"
#include "platform/dialogs/tests/dialogtesting.h"

#include <gtest/gtest.h>

#include <string>

namespace plat {
namespace {

class DialogBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDialogClass();
        previousFolder = SetDialogResourceFolder(ARDENIX_TEST_DATA);
        frame = CreateWindowEx(0, "#32770", "", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr, 0);
        frameWnd.m_hWnd = frame;
    }
    void TearDown() override {
        DestroyWindow(frame);
        SetDialogResourceFolder(previousFolder);
    }
    std::string previousFolder;
    HWND frame = nullptr;
    CWnd frameWnd;
};

// A bar from a description is a shown child of its frame with its identifier, and keeps the
// description's window size as its own.
TEST_F(DialogBarTest, ABarFromADescriptionIsAShownChildOfItsSize) {
    CDialogBar bar;
    ASSERT_TRUE(bar.Create(&frameWnd, 101, 0, 59));
    EXPECT_EQ(GetParent(bar.m_hWnd), frame);
    EXPECT_TRUE(GetWindowStyle(bar.m_hWnd) & WS_CHILD);
    EXPECT_TRUE(GetWindowStyle(bar.m_hWnd) & WS_VISIBLE);
    EXPECT_EQ(bar.GetBarId(), 59u);
    RECT area;
    GetWindowRect(bar.m_hWnd, &area);
    const SIZE size = bar.CalcFixedLayout(0, 1);
    EXPECT_EQ(size.cx, area.right - area.left);
    EXPECT_EQ(size.cy, area.bottom - area.top);
    EXPECT_GT(size.cx, 0);
    DestroyWindow(bar.m_hWnd);
}

// Without a description (0) the bar is empty; a missing description, no parent or a parent
// without a window give no bar.
TEST_F(DialogBarTest, EmptyBarsAndRefusals) {
    CDialogBar empty;
    EXPECT_TRUE(empty.Create(&frameWnd, 0, 0, 60));
    EXPECT_NE(empty.m_hWnd, nullptr);
    EXPECT_EQ(GetWindow(empty.m_hWnd, GW_CHILD), nullptr);
    DestroyWindow(empty.m_hWnd);
    CDialogBar missing;
    EXPECT_FALSE(missing.Create(&frameWnd, 999, 0, 61));
    EXPECT_EQ(missing.m_hWnd, nullptr);
    CDialogBar orphan;
    EXPECT_FALSE(orphan.Create(nullptr, 101, 0, 62));
    CWnd noWindow;
    EXPECT_FALSE(orphan.Create(&noWindow, 101, 0, 62));
    EXPECT_EQ(orphan.m_hWnd, nullptr);
}

} // namespace
} // namespace plat
