#include "platform/window/desktoptheme.h"

#include "platform/window/guiapp.h"
#include "platform/window/syscolor.h"
#include "platform/window/tests/support/desktoppalette.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

namespace {

// Sets the application's palette for a test and gives Qt's own back after it.
class DesktopThemeTest : public ::testing::Test {
protected:
    void SetUp() override { plat::EnsureGuiApplication(); }
    void TearDown() override { desktoppalette::SetBuiltInPalette(); }
};

// The offscreen platform has no desktop theme: Qt's own palette stands, and the program keeps
// its light colours.
TEST_F(DesktopThemeTest, WithoutADesktopPaletteTheProgramKeepsItsOwnColours) {
    EXPECT_FALSE(plat::DesktopSysColor(plat::COLOR_WINDOW).has_value());
    EXPECT_EQ(plat::GetSysColor(plat::COLOR_WINDOW), plat::RGB(255, 255, 255));
    EXPECT_EQ(plat::GetSysColor(plat::COLOR_BTNFACE), plat::RGB(240, 240, 240));
    EXPECT_EQ(plat::GetSysColor(plat::COLOR_HIGHLIGHT), plat::RGB(51, 153, 255));
    EXPECT_TRUE(plat::DesktopInterfaceFont().family.empty());
}

struct RoleCase {
    const char* name;
    int index;
    plat::COLORREF expected;
};

class DesktopThemeRoles : public DesktopThemeTest,
                          public ::testing::WithParamInterface<RoleCase> {};

// A desktop's dark palette reaches each element through its role, and a changed palette is
// read again as Qt tells of it.
TEST_P(DesktopThemeRoles, ADarkDesktopPaletteGivesTheElementsColours) {
    desktoppalette::SetDarkDesktopPalette();
    EXPECT_EQ(plat::GetSysColor(GetParam().index), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Elements, DesktopThemeRoles,
    ::testing::Values(RoleCase{"Window", plat::COLOR_WINDOW, plat::RGB(27, 30, 32)},
                      RoleCase{"WindowText", plat::COLOR_WINDOWTEXT, plat::RGB(239, 240, 241)},
                      RoleCase{"Menu", plat::COLOR_MENU, plat::RGB(35, 38, 41)},
                      RoleCase{"MenuText", plat::COLOR_MENUTEXT, plat::RGB(239, 240, 241)},
                      RoleCase{"ButtonFace", plat::COLOR_BTNFACE, plat::RGB(49, 54, 59)},
                      RoleCase{"ButtonText", plat::COLOR_BTNTEXT, plat::RGB(239, 240, 241)},
                      RoleCase{"Highlight", plat::COLOR_HIGHLIGHT, plat::RGB(61, 174, 233)},
                      RoleCase{"HighlightText", plat::COLOR_HIGHLIGHTTEXT,
                               plat::RGB(255, 255, 255)}),
    [](const ::testing::TestParamInfo<RoleCase>& info) { return info.param.name; });

// When the desktop's palette changes, every window hears WM_THEMECHANGED and paints again.
TEST_F(DesktopThemeTest, AChangedPaletteReachesEveryWindow) {
    static int themeChanges = 0;
    themeChanges = 0;
    plat::WNDCLASS windowClass{};
    windowClass.lpszClassName = "DesktopThemeCounter";
    windowClass.lpfnWndProc = [](plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                                 plat::LPARAM lParam) -> plat::LRESULT {
        if (message == plat::WM_THEMECHANGED)
            ++themeChanges;
        return plat::DefWindowProc(hwnd, message, wParam, lParam);
    };
    plat::RegisterClass(windowClass);
    const plat::HWND top = plat::CreateWindowEx(
        0, "DesktopThemeCounter", "top", plat::WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, 0);
    const plat::HWND child = plat::CreateWindowEx(0, "DesktopThemeCounter", "child", plat::WS_CHILD,
                                                  0, 0, 50, 20, top, 1);
    ASSERT_NE(child, nullptr);
    desktoppalette::SetDarkDesktopPalette();
    EXPECT_EQ(themeChanges, 2);
    plat::DestroyWindow(top);
}

} // namespace
