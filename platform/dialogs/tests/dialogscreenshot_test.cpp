// Pictures of dialogs built from descriptions, written to screenshots/ of the build folder
// for a person to look at: a plain dialog and a tabbed one. Each test checks the buttons'
// texts and that every control drew something inside its own rectangle.
#include "platform/controls/listboxcontrol.h"
#include "platform/controls/tabcontrol.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/tests/dialogtesting.h"
#include "platform/window/gdi.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace plat;

std::string DialogShotPath(const std::string& name) {
    const std::filesystem::path folder(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / name;
    std::filesystem::remove(path);
    return path.string();
}

// The number of different colours on a grid over the window's client area.
std::size_t DialogShotColours(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    std::set<COLORREF> colours;
    const HDC dc = GetDC(hwnd);
    for (int y = 0; y < client.bottom; y += 1)
        for (int x = 0; x < client.right; x += 1)
            colours.insert(GetPixel(dc, x, y));
    ReleaseDC(hwnd, dc);
    return colours.size();
}

// Every child drew something: more than one colour inside its rectangle.
void ExpectEveryControlDrawn(HWND dialog) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        EXPECT_GT(DialogShotColours(child), 1u)
            << GetClassName(child) << " " << GetDlgCtrlID(child);
}

TEST(DialogScreenshotTest, PlainDialogWithOkCancelAndHelp) {
    CDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(TestDialogTemplate(100), nullptr));
    dialog.SetDlgItemText(101, "Magnus Carlsen");
    dialog.SetDlgItemText(103, "2830");
    for (const char* line : {"Blitz", "Rapid", "Classical"})
        SendMessage(dialog.GetDlgItem(106), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    SendMessage(dialog.GetDlgItem(106), LB_SETCURSEL, 1, 0);
    PumpDialogMessages();
    EXPECT_EQ(dialog.GetDlgItemText(IDOK), "OK");
    EXPECT_EQ(dialog.GetDlgItemText(IDCANCEL), "Cancel");
    EXPECT_EQ(dialog.GetDlgItemText(IDHELP), "&Help");
    ExpectEveryControlDrawn(dialog.m_hWnd);
    const std::string png = DialogShotPath("plaindialog.png");
    EXPECT_TRUE(SaveWindowImage(dialog.m_hWnd, png));
    EXPECT_GT(std::filesystem::file_size(png), 0u);
    DestroyWindow(dialog.m_hWnd);
}

TEST(DialogScreenshotTest, TabbedDialog) {
    CDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(TestDialogTemplate(101), nullptr));
    CTabCtrl tabs;
    tabs.m_hWnd = dialog.GetDlgItem(200);
    for (const char* text : {"General", "Board", "Notation"})
        tabs.InsertItem(99, text);
    for (const char* line : {"Figurines", "Short algebraic", "Long algebraic"})
        SendMessage(dialog.GetDlgItem(201), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    SendMessage(dialog.GetDlgItem(201), LB_SETCURSEL, 0, 0);
    BringWindowToTop(dialog.GetDlgItem(201));
    BringWindowToTop(dialog.GetDlgItem(202));
    PumpDialogMessages();
    EXPECT_EQ(dialog.GetDlgItemText(IDOK), "OK");
    EXPECT_EQ(dialog.GetDlgItemText(IDCANCEL), "Cancel");
    EXPECT_EQ(dialog.GetDlgItemText(IDHELP), "Help");
    EXPECT_EQ(tabs.GetItemCount(), 3);
    ExpectEveryControlDrawn(dialog.m_hWnd);
    const std::string png = DialogShotPath("tabbeddialog.png");
    EXPECT_TRUE(SaveWindowImage(dialog.m_hWnd, png));
    EXPECT_GT(std::filesystem::file_size(png), 0u);
    DestroyWindow(dialog.m_hWnd);
}

} // namespace
