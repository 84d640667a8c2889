/*
 * Builds a dialog with three pages on a tab control from resource descriptions, and checks through
 * window styles, focus and rectangles which page shows and where it stands. The fixture registers
 * the message catalog and creates the dialog first, then binds the control to the dialog's tab
 * window and hands it over, since pages are refused while the dialog has no control. Dialog and
 * control must drop their link when the control is replaced or destroyed.
 */
#include "app/dialogs/rztabbeddialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/tests/labelfit.h"
#include "platform/window/gdi.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace plat;

// A tabbed dialog of the test data's descriptions with three pages.
class RZTabbedDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ARDENIX_RESOURCES", ARDENIX_TEST_DATA, 1);
        SetProgramMessageManager(&messages);
        ASSERT_TRUE(dialog.Create(510, nullptr));
        tabs.m_hWnd = dialog.GetDlgItem(200);
        dialog.SetTabControl(&tabs);
        EXPECT_EQ(tabs.GetDialog(), &dialog);
        EXPECT_TRUE(dialog.AddPage(500, &pages[0], "General"));
        EXPECT_TRUE(dialog.AddPage(500, &pages[1], "Board"));
        EXPECT_TRUE(dialog.AddPage(500, &pages[2], "Clocks"));
    }
    void TearDown() override {
        DestroyWindow(dialog.m_hWnd);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }
    ProgramMessageManager messages{0};
    RZTabbedDialog dialog{510, nullptr};
    // Members die in reverse order: pages, this control, then the dialog, so the control goes
    // before its dialog after each test.
    RZTabDiaCtrl tabs;
    CDialog pages[3];
};

TEST_F(RZTabbedDialogTest, AddingSelectsTheFirstTabAndShowPageSwitches) {
    EXPECT_EQ(tabs.GetItemCount(), 3);
    EXPECT_EQ(tabs.GetCurSel(), 0);
    EXPECT_EQ(dialog.GetPage(2), &pages[2]);
    EXPECT_EQ(dialog.GetPage(3), nullptr);
    EXPECT_EQ(dialog.GetPage(-1), nullptr);
    EXPECT_EQ(GetParent(pages[1].m_hWnd), tabs.m_hWnd);
    dialog.ShowPage(&pages[2]);
    EXPECT_EQ(tabs.GetCurSel(), 2);
    EXPECT_TRUE(GetWindowStyle(pages[2].m_hWnd) & WS_VISIBLE);
    EXPECT_FALSE(GetWindowStyle(pages[0].m_hWnd) & WS_VISIBLE);
    EXPECT_FALSE(GetWindowStyle(pages[1].m_hWnd) & WS_VISIBLE);
    EXPECT_EQ(GetFocus(), pages[2].m_hWnd);
    // ShowPage went from page to tab; here the tab is selected first and ShowSelectedPage shows
    // the page belonging to it.
    tabs.SetCurSel(1);
    dialog.ShowSelectedPage();
    EXPECT_TRUE(GetWindowStyle(pages[1].m_hWnd) & WS_VISIBLE);
    EXPECT_FALSE(GetWindowStyle(pages[2].m_hWnd) & WS_VISIBLE);
    RZTabDiaCtrl other;
    dialog.SetTabControl(&other);
    EXPECT_EQ(tabs.GetDialog(), nullptr);
    dialog.SetTabControl(&tabs);
}

// A tab control that goes before its dialog (a member of a derived dialog does) leaves the
// dialog without one: nothing reaches the gone control, pages can no longer be added.
TEST_F(RZTabbedDialogTest, ATabControlThatGoesFirstIsForgotten) {
    {
        RZTabDiaCtrl shortLived;
        dialog.SetTabControl(&shortLived);
        EXPECT_EQ(tabs.GetDialog(), nullptr);
    }
    EXPECT_EQ(dialog.GetTabControl(), nullptr);
    CDialog extra;
    EXPECT_FALSE(dialog.AddPage(500, &extra, "Extra"));
    EXPECT_EQ(dialog.GetPageCount(), 3);
}

TEST_F(RZTabbedDialogTest, CenterPagesPlacesEachPageByTheTabsFormula) {
    dialog.CenterPages();
    RECT control;
    GetWindowRect(tabs.m_hWnd, &control);
    RECT item;
    ASSERT_TRUE(tabs.GetItemRect(0, &item));
    for (const CDialog& page : pages) {
        RECT own;
        GetWindowRect(page.m_hWnd, &own);
        const int width = own.right - own.left;
        const int height = own.bottom - own.top;
        EXPECT_EQ(own.left - control.left, ((control.right - control.left) - width) / 2);
        // Centres the page in the height left below the tabs. With a control 300 high, a tab from
        // 2 to 22 and a page 200 high, the offset is 22 + (300 - 200 - 20) / 2 = 62.
        EXPECT_EQ(own.top - control.top,
                  item.bottom +
                      ((control.bottom - control.top) - height - (item.bottom - item.top)) / 2);
    }
    dialog.ShowPage(&pages[0]);
    // Works off the waiting messages, paint requests among them, before the picture is taken.
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    EXPECT_EQ(GetWindowText(dialog.GetDlgItem(IDOK)), GetUiMessageText(3).GetStr());
    // The comparison above would also pass if both sides read NOTEXT, so that case is ruled out
    // separately.
    EXPECT_NE(GetWindowText(dialog.GetDlgItem(IDOK)), "NOTEXT");
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    ExpectLabelsFit(dialog.m_hWnd, "rztabbeddialog");
    EXPECT_TRUE(SaveWindowImage(dialog.m_hWnd, (shots / "rztabbeddialog.png").string()));
}

} // namespace
