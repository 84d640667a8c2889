#include "platform/window/desktoptheme.h"

#include "platform/window/gdi.h"
#include "platform/window/guiapp.h"
#include "platform/window/syscolor.h"
#include "platform/window/tests/support/desktoppalette.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Sets the application's palette for a test and gives Qt's own back after it.
class DesktopThemeTest : public ::testing::Test {
protected:
    void SetUp() override { plat::EnsureGuiApplication(); }
    void TearDown() override {
        desktoppalette::SetBuiltInPalette();
        desktoppalette::SetBuiltInFont();
    }
};

// The offscreen platform has no desktop theme: Qt's own palette stands, and the program keeps
// its light colours.
TEST_F(DesktopThemeTest, WithoutADesktopPaletteTheProgramKeepsItsOwnColours) {
    EXPECT_FALSE(plat::DesktopSysColor(plat::COLOR_WINDOW).has_value());
    EXPECT_EQ(plat::GetSysColor(plat::COLOR_WINDOW), plat::RGB(255, 255, 255));
    EXPECT_EQ(plat::GetSysColor(plat::COLOR_BTNFACE), plat::RGB(240, 240, 240));
    EXPECT_EQ(plat::GetSysColor(plat::COLOR_HIGHLIGHT), plat::RGB(51, 153, 255));
    EXPECT_EQ(plat::GetSysColor(plat::COLOR_GRAYTEXT), plat::RGB(109, 109, 109));
    EXPECT_EQ(plat::GetSysColor(plat::COLOR_INFOBK), plat::RGB(255, 255, 225));
    EXPECT_EQ(plat::GetSysColor(plat::COLOR_INFOTEXT), plat::RGB(0, 0, 0));
    EXPECT_FALSE(plat::DesktopSetsPalette());
    EXPECT_TRUE(plat::DesktopInterfaceFont().family.empty());
    EXPECT_EQ(plat::InterfaceTextScale(), 1.0);
}

// The program's own shades of a surface stand without a desktop palette and give way to the
// desktop's colour with one; an element the desktop's palette has no role for keeps the
// program's shade either way.
TEST_F(DesktopThemeTest, TheProgramsOwnShadesGiveWayToADesktopPalette) {
    const plat::COLORREF grey = plat::RGB(192, 192, 192);
    EXPECT_EQ(plat::SysColorOr(plat::COLOR_BTNFACE, grey), grey);
    EXPECT_EQ(plat::SysColorOr(plat::COLOR_WINDOWTEXT, 0), 0u);
    desktoppalette::SetDarkDesktopPalette();
    EXPECT_TRUE(plat::DesktopSetsPalette());
    EXPECT_EQ(plat::SysColorOr(plat::COLOR_BTNFACE, grey), plat::RGB(49, 54, 59));
    EXPECT_EQ(plat::SysColorOr(plat::COLOR_WINDOWTEXT, 0), plat::RGB(239, 240, 241));
    constexpr int kDesktopBackground = 1; // no palette role stands for it
    EXPECT_EQ(plat::SysColorOr(kDesktopBackground, grey), grey);
    desktoppalette::SetBuiltInPalette();
    EXPECT_FALSE(plat::DesktopSetsPalette());
    EXPECT_EQ(plat::SysColorOr(plat::COLOR_BTNFACE, grey), grey);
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
                               plat::RGB(255, 255, 255)},
                      RoleCase{"GrayText", plat::COLOR_GRAYTEXT, plat::RGB(161, 169, 177)},
                      RoleCase{"InfoBackground", plat::COLOR_INFOBK, plat::RGB(49, 54, 59)},
                      RoleCase{"InfoText", plat::COLOR_INFOTEXT, plat::RGB(239, 240, 241)}),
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

// Records what the desktop's change reached and in which order: a listener reads the new colours
// before any window hears of them.
std::vector<std::string> heard;

class RecordingListener final : public plat::DesktopThemeListener {
public:
    void DesktopThemeChanged() override {
        heard.push_back("listener " + std::to_string(plat::GetSysColor(plat::COLOR_BTNFACE)));
    }
};

TEST_F(DesktopThemeTest, ListenersHearAChangeBeforeTheWindowsAndNoMoreOnceRemoved) {
    heard.clear();
    plat::WNDCLASS windowClass{};
    windowClass.lpszClassName = "DesktopThemeOrder";
    windowClass.lpfnWndProc = [](plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                                 plat::LPARAM lParam) -> plat::LRESULT {
        if (message == plat::WM_THEMECHANGED)
            heard.push_back("window");
        return plat::DefWindowProc(hwnd, message, wParam, lParam);
    };
    plat::RegisterClass(windowClass);
    const plat::HWND top = plat::CreateWindowEx(
        0, "DesktopThemeOrder", "top", plat::WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, 0);
    RecordingListener listener;
    plat::AddDesktopThemeListener(&listener);
    plat::AddDesktopThemeListener(&listener); // kept once
    desktoppalette::SetDarkDesktopPalette();
    const std::string dark = "listener " + std::to_string(plat::RGB(49, 54, 59));
    EXPECT_EQ(heard, (std::vector<std::string>{dark, "window"}));
    plat::RemoveDesktopThemeListener(&listener);
    heard.clear();
    desktoppalette::SetBuiltInPalette();
    EXPECT_EQ(heard, std::vector<std::string>{"window"});
    plat::DestroyWindow(top);
}

// The em height and the width of a text in the face at the pixel height, as drawn.
struct Measured {
    int emHeight = 0;
    int width = 0;
    bool operator==(const Measured&) const = default;
};

Measured Measure(const char* face, int pixelHeight) {
    const plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    plat::LOGFONT description;
    description.lfHeight = -pixelHeight;
    std::strncpy(description.lfFaceName, face, plat::LF_FACESIZE - 1);
    const plat::HFONT font = plat::CreateFontIndirect(&description);
    const plat::HGDIOBJ old = plat::SelectObject(dc, font);
    plat::TEXTMETRIC metrics;
    plat::GetTextMetrics(dc, &metrics);
    plat::SIZE size{};
    plat::GetTextExtentPoint32A(dc, "Window Wide", 11, &size);
    plat::SelectObject(dc, old);
    plat::DeleteObject(font);
    plat::DeleteDC(dc);
    return {static_cast<int>(metrics.tmHeight - metrics.tmInternalLeading),
            static_cast<int>(size.cx)};
}

// The interface faces take the desktop's interface font, grown by its size against Qt's own
// 9 points (11 pixels at 13 points: 16); the content faces keep theirs.
TEST_F(DesktopThemeTest, InterfaceFacesTakeTheDesktopsFontAndItsSize) {
    EXPECT_EQ(Measure("MS Sans Serif", 11), Measure("Liberation Sans", 11));
    desktoppalette::SetDesktopFont("DejaVu Sans", 13);
    EXPECT_EQ(plat::DesktopInterfaceFont().family, "DejaVu Sans");
    EXPECT_EQ(plat::DesktopInterfaceFont().pointSize, 13.0);
    EXPECT_DOUBLE_EQ(plat::InterfaceTextScale(), 13.0 / 9.0);
    const Measured desktop = Measure("DejaVu Sans", 16);
    EXPECT_EQ(desktop.emHeight, 16);
    for (const char* face : {"MS Sans Serif", "ms shell dlg", "Segoe UI", "Tahoma"})
        EXPECT_EQ(Measure(face, 11), desktop) << face;
    EXPECT_EQ(Measure("Arial", 11), Measure("Liberation Sans", 11)) << "a content face";
    desktoppalette::SetBuiltInFont();
    EXPECT_TRUE(plat::DesktopInterfaceFont().family.empty());
    EXPECT_EQ(Measure("MS Sans Serif", 11), Measure("Liberation Sans", 11));
}

// Only Qt's own font, "Sans Serif" at 9 points, counts as no desktop font: its family at
// another size and another family at 9 points are the desktop's.
TEST_F(DesktopThemeTest, OnlyQtsOwnFontCountsAsNoDesktopFont) {
    const struct {
        const char* family;
        double size;
        const char* taken;
        double scale;
    } cases[] = {{"Sans Serif", 11, "Sans Serif", 11.0 / 9.0},
                 {"DejaVu Sans", 9, "DejaVu Sans", 1.0},
                 {"Sans Serif", 9, "", 1.0}};
    for (const auto& c : cases) {
        desktoppalette::SetDesktopFont(c.family, c.size);
        EXPECT_EQ(plat::DesktopInterfaceFont().family, c.taken) << c.family << " " << c.size;
        EXPECT_DOUBLE_EQ(plat::InterfaceTextScale(), c.scale) << c.family << " " << c.size;
    }
}

} // namespace
