// The link button: its text drawn in blue and underlined 3 pixels below the text's extent;
// pictured in screenshots/linkbutton.png.
#include "app/toolkit/widgets/curlbutton.h"

#include "platform/controls/commoncontrols.h"
#include "platform/window/gdi.h"
#include "platform/window/guiapp.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(CUrlButtonTest, TheTextIsBlueAndUnderlined) {
    plat::EnsureGuiApplication();
    plat::CWnd parent;
    parent.m_hWnd =
        plat::CreateWindowEx(0, "linkparent", "", plat::WS_OVERLAPPED, 0, 0, 220, 40, nullptr, 0);
    plat::ShowWindow(parent.m_hWnd, plat::SW_SHOW);
    CUrlButton button;
    ASSERT_TRUE(button.Create("www.example.org",
                              plat::WS_CHILD | plat::WS_VISIBLE | plat::BS_OWNERDRAW,
                              plat::RECT{0, 0, 200, 30}, &parent, 5));
    const plat::HDC dc = plat::GetDC(button.m_hWnd);
    plat::DRAWITEMSTRUCT item;
    item.hwndItem = button.m_hWnd;
    item.hDC = dc;
    item.rcItem = plat::RECT{0, 0, 200, 30};
    button.DrawItem(item);
    plat::SIZE extent{0, 0};
    plat::GetTextExtentPoint32A(dc, "www.example.org", 15, &extent);
    ASSERT_GT(extent.cx, 10);
    // The underline runs from the left edge to the text's width, 3 below its height.
    EXPECT_EQ(plat::GetPixel(dc, 1, extent.cy + 3), CUrlButton::kLinkColour);
    EXPECT_EQ(plat::GetPixel(dc, extent.cx - 1, extent.cy + 3), CUrlButton::kLinkColour);
    EXPECT_NE(plat::GetPixel(dc, extent.cx + 3, extent.cy + 3), CUrlButton::kLinkColour);
    // Some of the text's pixels are blue.
    int blue = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < extent.cx; ++x)
            blue += y != extent.cy + 3 && plat::GetPixel(dc, x, y) == CUrlButton::kLinkColour;
    EXPECT_GT(blue, 10);
    plat::ReleaseDC(button.m_hWnd, dc);
    const std::filesystem::path shots = ARDENIX_SCREENSHOTS;
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(plat::SaveWindowImage(button.m_hWnd, (shots / "linkbutton.png").string()));
    plat::DestroyWindow(parent.m_hWnd);
}

} // namespace
