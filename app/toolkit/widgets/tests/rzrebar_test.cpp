// The frame's rebar: tool bars joining as bands, the band of a child, the least size of its
// last band, tool-tip texts from the frame's commands (cut to 79 characters, ANSI and wide),
// right clicks and the design background.
#include "app/toolkit/widgets/rzrebar.h"

#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "framework/window/zwinit.h"
#include "platform/controls/toolbarcontrol.h"
#include "platform/controls/tooltipcontrol.h"
#include "platform/window/gdi.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The help texts the frame would give: command 5 has one, 6 a long one, the others none.
SString ReBarTestCommandText(plat::HWND, unsigned command) {
    if (command == 5)
        return SString("Save the game");
    // A hundred characters overrun the 80 places of the ANSI szText, so the cut to 79 and a
    // closing zero can be seen.
    if (command == 6)
        return SString(std::string(100, 'x').c_str());
    // An empty text stands for no help; the tool-tip test asks for it with the commands 0 and 9.
    return SString();
}

// Records the screen points of right clicks.
class ReBarClicks : public LinkHdl {
public:
    // The link hands over an untyped pointer, which must be the address of a Point. The point is
    // copied, so the record does not depend on the sender's object after the call.
    long OnClick(void* point) {
        points.push_back(*static_cast<Point*>(point));
        return 0;
    }
    std::vector<Point> points;
};

// Each test gets a shown parent 400 wide with an empty rebar in it. The text source and the bound
// layout are set outside the fixture's own objects, so TearDown has to take both back before the
// fixture goes.
class RZReBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The toolkit is started before the first window is made, and ZWExit comes after the
        // parent is destroyed.
        ZWInit();
        parent.m_hWnd = plat::CreateWindowEx(0, "rebarparent", "", plat::WS_OVERLAPPED, 0, 0, 400,
                                             120, nullptr, 0);
        plat::ShowWindow(parent.m_hWnd, plat::SW_SHOW);
        ASSERT_TRUE(rebar.Create(&parent));
        RZReBar::SetCommandTextSource(&ReBarTestCommandText);
        // Colour channels are 16 bits wide, so each 8-bit value is moved to the high byte: 250
        // becomes 64000. The background test reads this same colour back.
        layout.backgroundTexture = Texture(Color(250u << 8, 220u << 8, 120u << 8));
        BindLayoutSettings(&layout);
    }
    void TearDown() override {
        RZReBar::SetCommandTextSource(nullptr);
        BindLayoutSettings(nullptr);
        // Destroying the parent also destroys its child windows, so the bands' children need no
        // clean-up of their own in the tests.
        plat::DestroyWindow(parent.m_hWnd);
        ZWExit();
    }
    // Sends the text request of the command as the tool tip of a button would.
    template <class Info> plat::LRESULT AskToolTip(Info& info, plat::UINT code, unsigned command) {
        // The ANSI and the wide structure both begin with the same kind of header, so one template
        // fills either. The text and flags are left to the rebar's answer.
        info.hdr.hwndFrom = tip;
        info.hdr.idFrom = command;
        info.hdr.code = code;
        // SendMessage returns only after the request is handled, so the caller may keep the
        // structure on the stack and read the answer at once.
        return plat::SendMessage(rebar.GetSafeHwnd(), plat::WM_NOTIFY, command,
                                 reinterpret_cast<plat::LPARAM>(&info));
    }

    LayoutParams layout;
    plat::CWnd parent;
    RZReBar rebar;
    // Stays null here: the requests name no real tip window, and the text has to be found from the
    // command alone.
    plat::HWND tip = nullptr;
};

TEST_F(RZReBarTest, TheLastBandTakesTheLeastSizeAboveZero) {
    rebar.SetLastBandMinSize(Size(50, 30)); // no bands: nothing
    plat::CWnd child;
    child.m_hWnd = plat::CreateWindowEx(0, "STATIC", "", plat::WS_CHILD | plat::WS_VISIBLE, 0, 0,
                                        60, 20, rebar.GetSafeHwnd(), 0);
    ASSERT_TRUE(rebar.AddBar(&child, nullptr, nullptr, 0));
    struct Case {
        Size size;
        unsigned width;
        unsigned height;
    };
    // Each side is judged by itself: 24 and 80 are taken over, while 0 and -3 both give 0. In the
    // second round the height falls back to 0 and does not keep the 24 of the first.
    for (const Case& c : {Case{Size(0, 24), 0, 24}, Case{Size(80, -3), 80, 0}}) {
        rebar.SetLastBandMinSize(c.size);
        plat::REBARBANDINFOA info;
        // The mask names the fields to be filled in; the others say nothing about the band.
        info.fMask = plat::RBBIM_CHILDSIZE;
        ASSERT_TRUE(rebar.GetBandInfo(0, &info));
        EXPECT_EQ(info.cxMinChild, c.width);
        EXPECT_EQ(info.cyMinChild, c.height);
    }
}

TEST_F(RZReBarTest, AToolBarJoinsAsABandTwoPixelsTallerOnceItHasButtons) {
    EXPECT_FALSE(rebar.AddToolBar(nullptr, 0));
    plat::CToolBarCtrl bar;
    ASSERT_TRUE(bar.Create(plat::WS_CHILD | plat::WS_VISIBLE | plat::TBSTYLE_FLAT,
                           plat::RECT{0, 0, 300, 30}, &rebar, 9));
    EXPECT_FALSE(rebar.AddToolBar(&bar, plat::RBBS_GRIPPERALWAYS)); // no buttons, no size
    EXPECT_EQ(rebar.GetBandCount(), 0);

    // The list of strings ends with an empty one: the written zero closes "Save" and the literal's
    // own zero closes the list.
    bar.AddStrings("Save\0");
    plat::TBBUTTON button;
    button.idCommand = 5;
    button.fsState = plat::TBSTATE_ENABLED;
    button.iBitmap = -1;
    // Index 0 is the first string added above, "Save".
    button.iString = 0;
    ASSERT_TRUE(bar.AddButtons(1, &button));
    // The expected size is asked of the tool bar, since it depends on how the button is measured.
    // The band must take the width as it is and the height plus 2, so a bar 22 high would need 24.
    plat::SIZE size{0, 0};
    ASSERT_TRUE(bar.GetMaxSize(&size));
    EXPECT_TRUE(rebar.AddToolBar(&bar, plat::RBBS_GRIPPERALWAYS));
    ASSERT_EQ(rebar.GetBandCount(), 1);
    plat::REBARBANDINFOA info;
    info.fMask = plat::RBBIM_CHILD | plat::RBBIM_CHILDSIZE;
    ASSERT_TRUE(rebar.GetBandInfo(0, &info));
    EXPECT_EQ(info.hwndChild, bar.GetSafeHwnd());
    EXPECT_EQ(info.cxMinChild, static_cast<unsigned>(size.cx));
    EXPECT_EQ(info.cyMinChild, static_cast<unsigned>(size.cy + 2));
}

TEST_F(RZReBarTest, EachChildIsFoundInItsOwnBand) {
    plat::CWnd children[3];
    for (plat::CWnd& child : children)
        child.m_hWnd = plat::CreateWindowEx(0, "STATIC", "", plat::WS_CHILD | plat::WS_VISIBLE, 0,
                                            0, 60, 20, rebar.GetSafeHwnd(), 0);
    ASSERT_TRUE(rebar.AddBar(&children[0], nullptr, nullptr, 0));
    ASSERT_TRUE(rebar.AddBar(&children[1], nullptr, nullptr, 0));
    EXPECT_EQ(rebar.FindBand(children[0].m_hWnd), 0);
    EXPECT_EQ(rebar.FindBand(children[1].m_hWnd), 1);
    // This window is a child of the rebar like the other two but was never added, so being a child
    // alone does not make a band.
    EXPECT_EQ(rebar.FindBand(children[2].m_hWnd), -1); // in no band
    EXPECT_EQ(rebar.FindBand(nullptr), -1);
}

TEST_F(RZReBarTest, ToolTipsShowTheCommandsHelpText) {
    plat::NMTTDISPINFOA ansi;
    EXPECT_EQ(AskToolTip(ansi, plat::TTN_NEEDTEXTA, 5), 0);
    EXPECT_EQ(std::string(ansi.szText), "Save the game");
    EXPECT_NE(ansi.uFlags & 0x0200u, 0u) << "the tip keeps the text";
    // The rebar holds the answered text in a member as well, besides the copy in the structure.
    EXPECT_EQ(std::string(rebar.toolTipText.GetStr()), "Save the game");

    plat::NMTTDISPINFOA cut;
    AskToolTip(cut, plat::TTN_NEEDTEXTA, 6);
    EXPECT_EQ(std::string(cut.szText), std::string(79, 'x'));

    plat::NMTTDISPINFOW wide;
    // The same command asked in the wide form must give the same text in 16-bit characters.
    AskToolTip(wide, plat::TTN_NEEDTEXTW, 5);
    EXPECT_EQ(std::u16string(wide.szText), u"Save the game");

    // Every round uses a fresh structure, so an empty text and zero flags cannot be hidden by an
    // earlier answer.
    for (unsigned command : {0u, 9u}) {
        plat::NMTTDISPINFOA none;
        AskToolTip(none, plat::TTN_NEEDTEXTA, command);
        EXPECT_EQ(none.szText[0], 0) << command;
        EXPECT_EQ(none.uFlags, 0u);
    }
    // Command 5 has a text, so the empty answer can only come from the switch.
    rebar.toolTipsOn = false;
    plat::NMTTDISPINFOA off;
    AskToolTip(off, plat::TTN_NEEDTEXTA, 5);
    EXPECT_EQ(off.szText[0], 0);
}

TEST_F(RZReBarTest, RightClicksReportTheScreenPointAndTheBackgroundIsTheDesigns) {
    ReBarClicks clicks;
    rebar.SetRightClickHdl(Link(&clicks, static_cast<Link::Function>(&ReBarClicks::OnClick)));
    // The message packs the client point into one value, x 7 in the low word and y 3 in the high
    // word. The handler gets screen coordinates, so the expected point is converted in place
    // before comparing.
    plat::SendMessage(rebar.GetSafeHwnd(), plat::WM_RBUTTONDOWN, 0, plat::MAKELPARAM(7, 3));
    plat::POINT expected{7, 3};
    plat::ClientToScreen(rebar.GetSafeHwnd(), &expected);
    ASSERT_EQ(clicks.points.size(), 1u);
    EXPECT_EQ(clicks.points[0], Point(expected.x, expected.y));

    plat::CWnd child;
    child.m_hWnd = plat::CreateWindowEx(0, "STATIC", "", plat::WS_CHILD | plat::WS_VISIBLE, 0, 0,
                                        60, 20, rebar.GetSafeHwnd(), 0);
    ASSERT_TRUE(rebar.AddBar(&child, nullptr, nullptr, 0));
    // The whole client area is marked for painting and UpdateWindow paints it at once, so the
    // pixel read below is not an older one.
    plat::InvalidateRect(rebar.GetSafeHwnd(), nullptr, 1);
    plat::UpdateWindow(rebar.GetSafeHwnd());
    plat::RECT client{};
    plat::GetClientRect(rebar.GetSafeHwnd(), &client);
    const plat::HDC dc = plat::GetDC(rebar.GetSafeHwnd());
    // A COLORREF holds blue in the highest of its three bytes: 0x78 is 120, 0xDC is 220 and 0xFA
    // is 250, the colour bound in SetUp.
    EXPECT_EQ(plat::GetPixel(dc, 300, client.bottom / 2), plat::COLORREF(0x78DCFAu));
    plat::ReleaseDC(rebar.GetSafeHwnd(), dc);
}

} // namespace
