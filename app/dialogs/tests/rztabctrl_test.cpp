// The program's tab control: focus cycling, clicks and their links, the background texture
// and owner-drawn tabs with their own text colours, pictured in screenshots/tabcontrol.png.
#include "app/dialogs/rztabctrl.h"

#include "app/core/system/systeminfo.h"
#include "platform/controls/commoncontrols.h"
#include "platform/window/gdi.h"
#include "platform/window/guiapp.h"
#include "platform/window/syscolor.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// Records what the control's links were called with.
class TabLinkRecorder : public LinkHdl {
public:
    long OnSelect(void* control) {
        // Takes focusIndex at the moment of the call, so the recorded value also shows that the
        // control had updated it before calling the link.
        selected.push_back(static_cast<RZTabCtrl*>(control)->focusIndex);
        return 0;
    }
    long OnRightClick(void* point) {
        // Copies the coordinates, so the record does not depend on the caller's point after the
        // call.
        const auto* at = static_cast<const plat::POINT*>(point);
        rightClicks.push_back({at->x, at->y});
        return 0;
    }
    std::vector<int> selected;
    std::vector<plat::POINT> rightClicks;
};

// Three tabs of a tab control in a plain parent window.
class RZTabCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::EnsureGuiApplication();
        parent.m_hWnd = plat::CreateWindowEx(0, "tabparent", "", plat::WS_OVERLAPPED, 0, 0, 320,
                                             120, nullptr, 0);
        ASSERT_TRUE(
            tabs.Create(plat::WS_CHILD | plat::WS_VISIBLE, plat::RECT{0, 0, 320, 120}, &parent, 7));
        for (const char* title : {"General", "Board", "Clocks"})
            tabs.InsertItem(tabs.GetItemCount(), title);
        tabs.selectLink = Link(&links, static_cast<Link::Function>(&TabLinkRecorder::OnSelect));
        tabs.rightClickLink =
            Link(&links, static_cast<Link::Function>(&TabLinkRecorder::OnRightClick));
    }
    void TearDown() override { plat::DestroyWindow(parent.m_hWnd); }
    // A left click in the middle of the tab.
    void ClickTab(int index) {
        plat::RECT rect{};
        ASSERT_TRUE(tabs.GetItemRect(index, &rect));
        // SendMessage returns after the control has handled the click, so callers can check the
        // outcome at once. The point is the middle of the tab: one reaching from 100 to 160 is
        // clicked at x = 130.
        plat::SendMessage(tabs.m_hWnd, plat::WM_LBUTTONDOWN, 0,
                          plat::MAKELPARAM(unsigned(rect.left + rect.right) / 2,
                                           unsigned(rect.top + rect.bottom) / 2));
    }

    plat::CWnd parent;
    RZTabCtrl tabs;
    TabLinkRecorder links;
};

TEST_F(RZTabCtrlTest, StartsGreyWithTheWindowTextColourOnEveryTab) {
    RZTabCtrl fresh;
    EXPECT_EQ(static_cast<unsigned long>(fresh.backColour), 0xC0C0C0ul);
    EXPECT_EQ(fresh.backBrush, nullptr);
    EXPECT_FALSE(fresh.ignoreClicks);
    for (plat::COLORREF colour : fresh.tabTextColours)
        EXPECT_EQ(colour, plat::GetSysColor(plat::COLOR_WINDOWTEXT));
    EXPECT_TRUE(plat::GetWindowStyle(tabs.m_hWnd) & plat::TCS_OWNERDRAWFIXED);
}

TEST_F(RZTabCtrlTest, CycleFocusWrapsAtBothEnds) {
    struct Case {
        int from;
        bool backwards;
        int to;
    };
    // With three tabs, going back from 0 wraps to 2 and going on from 2 wraps to 0; the two cases
    // starting at 1 are plain steps. Each case sets its own start, so their order does not matter.
    for (const Case& c :
         {Case{0, true, 2}, Case{2, false, 0}, Case{1, false, 2}, Case{1, true, 0}}) {
        tabs.SetCurSel(c.from);
        tabs.CycleFocus(c.backwards);
        EXPECT_EQ(tabs.GetCurSel(), c.to) << c.from << (c.backwards ? " back" : " on");
    }
    plat::SendMessage(tabs.m_hWnd, plat::TCM_DELETEALLITEMS, 0, 0);
    tabs.CycleFocus(true); // no tabs: nothing happens
    EXPECT_EQ(tabs.GetCurSel(), -1);
}

TEST_F(RZTabCtrlTest, ClicksSelectAndReportUnlessIgnored) {
    ClickTab(2);
    EXPECT_EQ(tabs.GetCurSel(), 2);
    EXPECT_EQ(tabs.focusIndex, 2);
    EXPECT_EQ(links.selected, std::vector<int>{2});
    tabs.ignoreClicks = true;
    ClickTab(1);
    EXPECT_EQ(tabs.GetCurSel(), 2);
    EXPECT_EQ(links.selected.size(), 1u);
    // ignoreClicks is still set here. It holds back left clicks, but a right click still reaches
    // its link, with the coordinates of the message.
    plat::SendMessage(tabs.m_hWnd, plat::WM_RBUTTONDOWN, 0, plat::MAKELPARAM(30, 9));
    ASSERT_EQ(links.rightClicks.size(), 1u);
    EXPECT_EQ(links.rightClicks[0].x, 30);
    EXPECT_EQ(links.rightClicks[0].y, 9);
    EXPECT_EQ(tabs.GetCurSel(), 2) << "a right click selects nothing";
}

TEST_F(RZTabCtrlTest, BackgroundTextureGivesTheTabColourAndANewBrush) {
    // The channels carry the 8-bit value in their high byte, so 100 is passed as 100 << 8 = 25600.
    Color expected(100u << 8, 150u << 8, 200u << 8);
    // The control lightens the colour only above 8 bits of colour depth; the expectation follows
    // the depth found, so the test holds on either kind of display.
    if (SystemInfo::GetColorDepth() > 8)
        expected.Lighten(10, 1);
    Brush* first = tabs.ChangeBackgroundTexture(Texture(Color(100u << 8, 150u << 8, 200u << 8)));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, tabs.backBrush.get());
    EXPECT_EQ(static_cast<unsigned long>(tabs.backColour), static_cast<unsigned long>(expected));
    EXPECT_EQ(static_cast<unsigned long>(first->GetColor()), static_cast<unsigned long>(expected));
    // Without a window the colour stays as it was; the texture is still taken.
    RZTabCtrl windowless;
    windowless.ChangeBackgroundTexture(Texture(Color(0u, 0u, 0u)));
    EXPECT_TRUE(windowless.texture.IsColor());
    // The black texture does not become the tab colour, but the starting grey of 192 is still
    // lightened above 8 bits, so the result is not simply the initial 0xC0C0C0.
    Color grey(192u << 8, 192u << 8, 192u << 8);
    if (SystemInfo::GetColorDepth() > 8)
        grey.Lighten(10, 1);
    EXPECT_EQ(static_cast<unsigned long>(windowless.backColour), static_cast<unsigned long>(grey));
}

// Counts the pixels of the colour inside the rectangle of the control.
int CountColour(plat::HWND window, const plat::RECT& rect, plat::COLORREF colour) {
    const plat::HDC dc = plat::GetDC(window);
    int count = 0;
    // The right and bottom edges are excluded, so a rectangle filled entirely with the colour
    // gives exactly width times height.
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            count += plat::GetPixel(dc, x, y) == colour ? 1 : 0;
    plat::ReleaseDC(window, dc);
    return count;
}

// Counts the pixels inside the rectangle whose red is well above green and blue.
int CountReddish(plat::HWND window, const plat::RECT& rect) {
    const plat::HDC dc = plat::GetDC(window);
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) {
            const plat::COLORREF pixel = plat::GetPixel(dc, x, y);
            // Red is the lowest byte of a COLORREF. Halfway between the text red (192, 0, 0) and a
            // fill of (200, 220, 255) lies (196, 110, 127), which still counts because 196 exceeds
            // 170 and 187; the fill itself does not, its red being the smallest channel.
            const int r = int(pixel & 0xFF), g = int((pixel >> 8) & 0xFF), b = int(pixel >> 16);
            count += (r > g + 60 && r > b + 60) ? 1 : 0;
        }
    plat::ReleaseDC(window, dc);
    return count;
}

TEST_F(RZTabCtrlTest, OwnerDrawnTabsInTheirColoursOnTheTexture) {
    const plat::COLORREF red = 0x0000C0;
    tabs.tabTextColours[1] = red;
    tabs.ChangeBackgroundTexture(Texture(Color(200u << 8, 220u << 8, 255u << 8)));
    // Set directly, this leaves the brush and tab colour from the call above in place. Tabs and
    // background now differ clearly, so each can be checked by its own colour.
    tabs.texture = Texture(Color(40u << 8, 90u << 8, 40u << 8)); // the control's background
    // Marks the whole control for repainting and paints it now; otherwise the pixels read below
    // could be from before the colours changed.
    plat::InvalidateRect(tabs.m_hWnd, nullptr, 1);
    plat::UpdateWindow(tabs.m_hWnd);
    const plat::COLORREF tabColour = static_cast<unsigned long>(tabs.backColour);
    plat::RECT first{};
    plat::RECT second{};
    plat::RECT third{};
    ASSERT_TRUE(tabs.GetItemRect(0, &first));
    ASSERT_TRUE(tabs.GetItemRect(1, &second));
    ASSERT_TRUE(tabs.GetItemRect(2, &third));
    EXPECT_GT(CountColour(tabs.m_hWnd, first, tabColour), 0) << "tabs are filled with the brush";
    // Text is smoothed: count pixels where red clearly dominates.
    EXPECT_GT(CountReddish(tabs.m_hWnd, second), 0) << "tab 1 is written in its colour";
    // The first tab keeps the default text colour, so red here would mean that one tab's colour
    // had spread to another.
    EXPECT_EQ(CountReddish(tabs.m_hWnd, first), 0);
    // Right of the last tab the background shows the texture.
    const plat::RECT beside{third.right + 4, 0, 316, third.bottom - 4};
    // 40, 90, 40 is 28, 5A, 28 in hexadecimal; red and blue are equal, so byte order plays no
    // part. The count must equal the area, so a single pixel of another colour fails.
    EXPECT_EQ(CountColour(tabs.m_hWnd, beside, 0x285A28),
              (beside.right - beside.left) * (beside.bottom - beside.top));
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(plat::SaveWindowImage(tabs.m_hWnd, (shots / "tabcontrol.png").string()));
}

} // namespace
