/*
 * Drives real tool bars and a rebar inside a small host window and reads the results back from the
 * platform controls. The fixture starts the library, shows the host and builds bars from a
 * CommandIds list; tests then send mouse and notification messages directly, so no user input is
 * needed. Small subclasses of the window, tool bar, command target and link classes record what
 * the bar passes on. Bars are locals of the tests and so are destroyed before TearDown drops their
 * parent, the host, and shuts the library down.
 */
#include "framework/window/toolbar.h"

#include "framework/window/commandids.h"
#include "framework/window/rebar.h"
#include "framework/window/zwinit.h"
#include "platform/controls/commoncontrols.h"
#include "platform/controls/controlwnd.h"
#include "platform/window/gdi.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using plat::HWND;

// Paints through a memory device context. The brush is deleted only after its use, and the
// previous bitmap is selected back before the context goes, because a bitmap should not be deleted
// while it is still selected. The handle belongs to this function and is deleted once the Bitmap
// has been built from it.
Bitmap FilledBitmap(int width, int height, plat::COLORREF color) {
    const plat::HBITMAP handle = plat::CreateScreenBitmap(width, height);
    const plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    const plat::HGDIOBJ previous = plat::SelectObject(dc, handle);
    const plat::HBRUSH brush = plat::CreateSolidBrush(color);
    plat::FillRect(dc, plat::RECT{0, 0, width, height}, brush);
    plat::DeleteObject(brush);
    plat::SelectObject(dc, previous);
    plat::DeleteDC(dc);
    Bitmap bitmap(handle);
    plat::DeleteObject(handle);
    return bitmap;
}

// A top-level window that records the commands its controls send.
class Host : public Window {
public:
    Host() : Window(static_cast<CWnd*>(nullptr), 0, WinKindTool) {}
    bool ProcessCommandMsg(unsigned long command) override {
        // Only the low 16 bits are the command id; the high word of a command message can carry a
        // notification code. A value of 0x00010065 is thus recorded as 101.
        commands.push_back(command & 0xFFFF);
        return true;
    }
    std::vector<unsigned long> commands;
};

// A tool bar that records hot-item changes.
class HotBar : public ToolBar {
public:
    using ToolBar::ToolBar;
    void OnHotItemChange(unsigned id) override { hot.push_back(id); }
    using ToolBar::EnableButton;
    std::vector<unsigned> hot;
};

// A command target with an update handler for some commands and a handler for others.
class ToolBarTarget : public plat::CCmdTarget {
public:
    // Returning 0 tells the caller that no update handler exists, so it goes on to ask
    // HasCommandHandler. The one chosen id is disabled and reported as handled, which ends the
    // matter for that button.
    plat::BOOL OnUpdateCommand(plat::UINT id, plat::CCmdUI* update) override {
        if (id != disabledByHandler)
            return 0;
        update->Enable(0);
        return 1;
    }
    plat::BOOL HasCommandHandler(plat::UINT id) override {
        // Recording the id shows which buttons the update pass still had to ask about.
        asked.push_back(id);
        return id == handled ? 1 : 0;
    }
    // The value 0 matches none of the button ids used here, so the default means no update handler
    // and no command handler.
    unsigned disabledByHandler = 0;
    unsigned handled = 0;
    std::vector<unsigned> asked;
};

class Receiver : public LinkHdl {
public:
    long OnRightClick(void* argument) {
        // The point is copied, so the test does not depend on the caller's variable after the
        // handler has returned.
        points.push_back(*static_cast<plat::POINT*>(argument));
        return 0;
    }
    std::vector<plat::POINT> points;
};

// The id under which a separator's tool-tip item is looked up: -1 converted to unsigned.
constexpr unsigned Separator = 0xFFFFFFFFu;

class ToolBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The library has to be up before the first window is made; TearDown goes the other way
        // round, host first.
        ZWInit();
        host = std::make_unique<Host>();
        host->ChangeOutputSizePixel(Size(400, 120));
        host->Show();
        Pump();
    }
    void TearDown() override {
        host.reset();
        ZWExit();
    }
    static void Pump() {
        plat::MSG msg;
        // Handles what is already waiting, including paints, and returns when the queue is empty;
        // it does not wait for later messages.
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
    }
    // Open (red image), a separator, Save (green image), Close (no image).
    static void Fill(CommandIds& ids) {
        // The ids differ from the positions on purpose of the checks: position 2 is command 103,
        // so mixing up the two shows. In a COLORREF red is the low byte, hence 0x0000FF for a red
        // image.
        ids.Add(101, SString("Open"), FilledBitmap(16, 16, 0x0000FF), SString());
        ids.AddSeparator();
        ids.Add(103, SString("Save"), FilledBitmap(16, 16, 0x00FF00), SString("Save the game"));
        ids.Add(105, SString("Close"), Bitmap(), SString());
    }
    std::unique_ptr<HotBar> MakeBar(CommandIds& ids) {
        auto bar = std::make_unique<HotBar>(host.get(), 0);
        // The buttons must be in before GetMaxSize is asked, as the size depends on them. The
        // final Pump lets the bar paint, so that tests can read its pixels.
        bar->AddCommandIds(ids);
        bar->ChangeSizePixel(bar->GetMaxSize());
        bar->Show();
        Pump();
        return bar;
    }
    // Takes a position, separators included, not a command id. The rectangle is in the bar's
    // client coordinates, which the mouse messages below expect too.
    static plat::RECT ItemRect(ToolBar& bar, int position) {
        plat::RECT rect;
        bar.GetPCToolBarCtrl()->GetItemRect(position, &rect);
        return rect;
    }
    // Presses and releases at the centre of the button. SendMessage returns only after the message
    // is handled, so the command has normally been recorded when Click returns.
    static void Click(ToolBar& bar, int position) {
        const plat::RECT r = ItemRect(bar, position);
        const plat::LPARAM at =
            plat::MakePointParam((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        plat::SendMessage(bar.GetHWND(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, at);
        plat::SendMessage(bar.GetHWND(), plat::WM_LBUTTONUP, 0, at);
    }
    static plat::COLORREF PixelAt(ToolBar& bar, int x, int y) {
        const plat::HDC dc = plat::GetDC(bar.GetHWND());
        const plat::COLORREF color = plat::GetPixel(dc, x, y);
        plat::ReleaseDC(bar.GetHWND(), dc);
        return color;
    }
    std::unique_ptr<Host> host;
};

TEST_F(ToolBarTest, FilledFromCommandIds) {
    CommandIds ids;
    Fill(ids);
    auto bar = MakeBar(ids);
    RZToolBarCtrl& ctrl = *bar->GetPCToolBarCtrl();
    EXPECT_EQ(ctrl.GetDlgCtrlID(), 0xD888);
    // Masking and comparing with the same value demands that each of these bits is set and leaves
    // the other style bits open.
    EXPECT_EQ(plat::GetWindowStyle(bar->GetHWND()) & 0x4000190Cu, 0x4000190Cu);
    ASSERT_EQ(ctrl.GetButtonCount(), 4);
    plat::TBBUTTON button;
    ctrl.GetButton(1, &button);
    EXPECT_EQ(button.fsStyle, plat::BTNS_SEP | plat::BTNS_AUTOSIZE);
    ctrl.GetButton(2, &button);
    EXPECT_EQ(button.idCommand, 103);
    // Images are counted without the separator, texts with it. Save is the third entry, so its
    // text index is 2, but its image is only the second and has index 1.
    EXPECT_EQ(button.iBitmap, 1);
    EXPECT_EQ(button.iString, 2);
    EXPECT_EQ(button.fsState, plat::TBSTATE_ENABLED);
    char text[32] = {};
    // The message answers the length of the text, 4 for "Save".
    EXPECT_EQ(plat::SendMessage(bar->GetHWND(), plat::TB_GETBUTTONTEXTA, 103,
                                reinterpret_cast<plat::LPARAM>(text)),
              4);
    EXPECT_STREQ(text, "Save");
    // Every entry got a tool-tip item, the separator under -1.
    EXPECT_EQ(bar->GetToolTipItemCount(), 4);
    EXPECT_EQ(std::string(bar->GetToolTipText(Separator).GetStr()), "");
    EXPECT_EQ(std::string(bar->GetToolTipText(103).GetStr()), "Save the game");
    ASSERT_NE(bar->GetPCToolTipCtrl(), nullptr);
    EXPECT_EQ(bar->GetPCToolTipCtrl()->GetToolCount(), 4);
    // The height must exceed that of the 16-pixel images; the desired width is reported as 0.
    EXPECT_GT(bar->GetDesiredSize().Height(), 16);
    EXPECT_EQ(bar->GetDesiredSize().Width(), 0);
}

TEST_F(ToolBarTest, WithoutTextsNoStringsButTextIndices) {
    CommandIds ids;
    ids.Add(7, SString(), FilledBitmap(16, 16, 0xFF0000), SString());
    ids.Add(8, SString(), FilledBitmap(16, 16, 0xFF0000), SString());
    auto bar = MakeBar(ids);
    plat::TBBUTTON button;
    bar->GetPCToolBarCtrl()->GetButton(1, &button);
    // The text index is still set to the button's place in the list, although no text was stored.
    // Asking for the text of command 8 therefore fails with -1.
    EXPECT_EQ(button.iString, 1);
    EXPECT_EQ(plat::SendMessage(bar->GetHWND(), plat::TB_GETBUTTONTEXTA, 8, 0), -1);
    EXPECT_EQ(bar->GetPCToolTipCtrl(), nullptr) << "no tool-tip texts, no tool tip";
}

TEST_F(ToolBarTest, ClicksFollowTheEnabledState) {
    CommandIds ids;
    Fill(ids);
    auto bar = MakeBar(ids);
    Click(*bar, 0);
    Click(*bar, 2);
    EXPECT_EQ(host->commands, (std::vector<unsigned long>{101, 103}));
    // EnableCommand goes by command id, while Click goes by position; 101 is the button at
    // position 0.
    bar->EnableCommand(101, false);
    EXPECT_FALSE(bar->GetPCToolBarCtrl()->IsButtonEnabled(101));
    Click(*bar, 0);
    EXPECT_EQ(host->commands.size(), 2u) << "a disabled button sends nothing";
    bar->PressButton(103, true);
    EXPECT_TRUE(bar->GetPCToolBarCtrl()->IsButtonPressed(103));
    bar->PressButton(103, false);
    EXPECT_FALSE(bar->GetPCToolBarCtrl()->IsButtonPressed(103));
}

TEST_F(ToolBarTest, FlashingPaintsTheFlashColour) {
    CommandIds ids;
    Fill(ids);
    auto bar = MakeBar(ids);
    const plat::RECT r = ItemRect(*bar, 0);
    const int x = r.left + 4;
    const int y = r.top + 3;
    const plat::COLORREF red = static_cast<unsigned long>(Color(ColorRed));
    // The point lies near the button's corner and is first shown not to be red. Red found there
    // later can then only come from the flash.
    EXPECT_NE(PixelAt(*bar, x, y), red);
    bar->FlashBtn(0, true);
    // The changed flash mark shows in the pixels only after the bar has painted again, so messages
    // are handled before reading.
    Pump();
    EXPECT_TRUE(bar->GetPCToolBarCtrl()->IsFlashing(0));
    EXPECT_EQ(PixelAt(*bar, x, y), red);
    bar->FlashBtn(0, false);
    Pump();
    EXPECT_NE(PixelAt(*bar, x, y), red);
    bar->FlashBtn(40, true);
    EXPECT_FALSE(bar->GetPCToolBarCtrl()->IsFlashing(40));
}

TEST_F(ToolBarTest, UpdatePassEnablesByHandlers) {
    CommandIds ids;
    Fill(ids);
    auto bar = MakeBar(ids);
    ToolBarTarget target;
    target.disabledByHandler = 101;
    target.handled = 103;
    // The three buttons take the three possible ways: 101 is settled by its update handler, 103
    // has none but has a command handler, and 105 has neither and is disabled.
    bar->OnUpdateCmdUI(&target, 1);
    RZToolBarCtrl& ctrl = *bar->GetPCToolBarCtrl();
    EXPECT_FALSE(ctrl.IsButtonEnabled(101)) << "its update handler disabled it";
    EXPECT_TRUE(ctrl.IsButtonEnabled(103)) << "it has a command handler";
    EXPECT_FALSE(ctrl.IsButtonEnabled(105)) << "no handler at all";
    // A disabled button is not disabled a second time for lack of a handler.
    target.asked.clear();
    target.disabledByHandler = 0;
    bar->OnUpdateCmdUI(&target, 1);
    // 101 and 105 are still disabled from the first pass, so only 103 is asked about, even though
    // 101 has no update handler any more.
    EXPECT_EQ(target.asked, (std::vector<unsigned>{103}));
    EXPECT_FALSE(ctrl.IsButtonEnabled(105));
}

TEST_F(ToolBarTest, CheckStateThroughTheUpdateObject) {
    CommandIds ids;
    Fill(ids);
    auto bar = MakeBar(ids);
    CustomToolCmdUI update;
    update.m_pOther = bar.get();
    // The update object finds its button by position, here 2 for command 103, in the bar given as
    // m_pOther.
    update.m_nIndex = 2;
    update.SetCheck(1);
    EXPECT_TRUE(bar->GetPCToolBarCtrl()->IsButtonChecked(103));
    update.SetCheck(0);
    EXPECT_FALSE(bar->GetPCToolBarCtrl()->IsButtonChecked(103));
    update.Enable(0);
    EXPECT_FALSE(bar->GetPCToolBarCtrl()->IsButtonEnabled(103));
}

TEST_F(ToolBarTest, ToolTipTextsAndTheirRequest) {
    CommandIds ids;
    Fill(ids);
    auto bar = MakeBar(ids);
    bar->SetToolTipText(500, SString("first"));
    bar->SetToolTipText(500, SString("second"));
    // Four items come from the command list and one from id 500, which has no button. The second
    // call replaced the text instead of adding a sixth item; an id without an item answers an
    // empty text.
    EXPECT_EQ(bar->GetToolTipItemCount(), 5);
    EXPECT_EQ(std::string(bar->GetToolTipText(500).GetStr()), "second");
    EXPECT_EQ(bar->GetToolTipText(999).Len(), 0u);

    plat::NMTTDISPINFOA ansi;
    // The request is built by hand just as the tool-tip control would send it, with the command id
    // as the sender's id.
    ansi.hdr.hwndFrom = bar->GetPCToolTipCtrl()->GetSafeHwnd();
    ansi.hdr.idFrom = 103;
    ansi.hdr.code = plat::TTN_NEEDTEXTA;
    EXPECT_EQ(plat::SendMessage(bar->GetHWND(), plat::WM_NOTIFY, 103,
                                reinterpret_cast<plat::LPARAM>(&ansi)),
              1);
    EXPECT_STREQ(ansi.lpszText, "Save the game");
    plat::NMTTDISPINFOW wide;
    wide.hdr = ansi.hdr;
    wide.hdr.code = plat::TTN_NEEDTEXTW;
    plat::SendMessage(bar->GetHWND(), plat::WM_NOTIFY, 103, reinterpret_cast<plat::LPARAM>(&wide));
    // The wide request gets the same text in UTF-16, and the control's narrow text buffer holds it
    // afterwards.
    EXPECT_EQ(std::u16string(wide.lpszText), u"Save the game");
    EXPECT_EQ(std::string(bar->GetPCToolBarCtrl()->GetTextBuffer().GetStr()), "Save the game");
}

TEST_F(ToolBarTest, HoveringShowsTheCommandsToolTip) {
    CommandIds ids;
    Fill(ids);
    auto bar = MakeBar(ids);
    // The text is replaced after the tool was added, so the tip can show "Stored" only if it does
    // not keep the earlier "Save the game".
    bar->SetToolTipText(103, SString("Stored"));
    const plat::RECT r = ItemRect(*bar, 2);
    plat::SendMessage(bar->GetHWND(), plat::WM_MOUSEMOVE, 0,
                      plat::MakePointParam(r.left + 2, r.top + 2));
    const plat::HWND tip = bar->GetPCToolTipCtrl()->GetSafeHwnd();
    // The mouse move tells the tip which button is meant; this message then shows it at once,
    // without waiting for the initial delay of 700.
    plat::SendMessage(tip, plat::TTM_POPUP, 0, 0);
    EXPECT_TRUE(plat::IsWindowVisible(tip));
    EXPECT_EQ(plat::GetWindowText(tip), "Stored") << "asked from the bar each time";
    EXPECT_EQ(plat::SendMessage(tip, plat::TTM_GETDELAYTIME, plat::TTDT_INITIAL, 0), 700);
}

TEST_F(ToolBarTest, LongToolTipTextIsCut) {
    CommandIds ids;
    Fill(ids);
    auto bar = MakeBar(ids);
    bar->SetToolTipText(101, SString(std::string(200, 'x').c_str()));
    plat::NMTTDISPINFOA ansi;
    ansi.hdr.idFrom = 101;
    ansi.hdr.code = plat::TTN_NEEDTEXTA;
    plat::SendMessage(bar->GetHWND(), plat::WM_NOTIFY, 101, reinterpret_cast<plat::LPARAM>(&ansi));
    // The text field of the structure holds 80 characters with the closing zero, so 79 of the 200
    // remain.
    EXPECT_EQ(std::string(ansi.szText).size(), 79u);
}

TEST_F(ToolBarTest, TextsImagesAndReserveBitmaps) {
    CommandIds ids;
    Fill(ids);
    auto bar = MakeBar(ids);
    bar->ChangeButtonText(103, SString("Store"));
    char text[32] = {};
    plat::SendMessage(bar->GetHWND(), plat::TB_GETBUTTONTEXTA, 103,
                      reinterpret_cast<plat::LPARAM>(text));
    EXPECT_STREQ(text, "Store");
    const int count = bar->AddReserveBitmap(FilledBitmap(16, 16, 0xFFFF00));
    // Only Open and Save brought images, so the reserve bitmap is the third. The answer is the new
    // count, and the index to use is one less, 2.
    EXPECT_EQ(count, 3);
    bar->ChangeImageIndex(103, count - 1);
    plat::TBBUTTON button;
    bar->GetPCToolBarCtrl()->GetButton(2, &button);
    EXPECT_EQ(button.iBitmap, 2);

    HotBar bare(host.get(), 0);
    // A bar that was given no command images answers 0 to the same call.
    EXPECT_EQ(bare.AddReserveBitmap(FilledBitmap(16, 16, 0xFFFF00)), 0);
}

// The bar keeps a flash mark for each of its 40 first positions, 0 to 39, and none outside.
TEST_F(ToolBarTest, FlashMarksKeepToTheFirstFortyPositions) {
    CommandIds ids;
    Fill(ids);
    auto bar = MakeBar(ids);
    RZToolBarCtrl& control = *bar->GetPCToolBarCtrl();
    for (const int position : {-1, 0, 39, 40})
        control.SetFlash(position, true);
    EXPECT_FALSE(control.IsFlashing(-1));
    EXPECT_TRUE(control.IsFlashing(0));
    EXPECT_FALSE(control.IsFlashing(1));
    EXPECT_FALSE(control.IsFlashing(38));
    EXPECT_TRUE(control.IsFlashing(39));
    EXPECT_FALSE(control.IsFlashing(40));
    // The positions next to the limits, 1 and 38, were checked to show that a mark does not spill
    // over; now the last valid mark is taken back.
    control.SetFlash(39, false);
    EXPECT_FALSE(control.IsFlashing(39));
}

TEST_F(ToolBarTest, HotItemsAndRightClicks) {
    CommandIds ids;
    Fill(ids);
    auto bar = MakeBar(ids);
    const plat::RECT r = ItemRect(*bar, 2);
    plat::SendMessage(bar->GetHWND(), plat::WM_MOUSEMOVE, 0,
                      plat::MakePointParam(r.left + 3, r.top + 3));
    // The hot item is reported by command id, 103, not by its position 2.
    EXPECT_EQ(bar->hot, (std::vector<unsigned>{103}));
    plat::SendMessage(bar->GetHWND(), plat::WM_MOUSEMOVE, 0, plat::MakePointParam(-5, -5));
    EXPECT_EQ(bar->hot.size(), 1u) << "leaving the bar is not reported";

    Receiver receiver;
    bar->SetRickClickHdl(Link(&receiver, static_cast<Link::Function>(&Receiver::OnRightClick)));
    plat::SendMessage(bar->GetHWND(), plat::WM_RBUTTONUP, 0, plat::MakePointParam(5, 6));
    ASSERT_EQ(receiver.points.size(), 1u);
    plat::POINT expected{5, 6};
    // The link receives screen coordinates, while the message carries client ones, so the expected
    // point is converted before comparing.
    plat::ClientToScreen(bar->GetHWND(), &expected);
    EXPECT_EQ(receiver.points[0].x, expected.x);
    EXPECT_EQ(receiver.points[0].y, expected.y);
}

TEST_F(ToolBarTest, CommandsGoToTheParentWindow) {
    HotBar bar(host.get(), 0);
    EXPECT_TRUE(bar.ProcessCommandMsg(77));
    EXPECT_EQ(host->commands, (std::vector<unsigned long>{77}));
    // Without a parent there is nobody to pass the command to, and the answer is false. With one,
    // the parent's own answer of true came back.
    HotBar orphan(static_cast<Window*>(nullptr), 0);
    EXPECT_FALSE(orphan.ProcessCommandMsg(78));
    EXPECT_FALSE(bar.ProcessNotifyMsg(0, 0));
}

// The rebar answers its own custom drawing: at the pre-paint stage it asks to be told of each
// band, at the others it draws as usual; another window's or another kind of notification is
// left to the platform.
TEST_F(ToolBarTest, ReBarAsksForItsBandsDrawingOnlyAtItsOwnPrePaint) {
    ReBar rebar(host.get(), 0);
    const plat::HWND hwnd = rebar.GetHWND();
    const struct {
        const char* name;
        plat::HWND from;
        plat::UINT code;
        plat::DWORD stage;
        plat::LRESULT answer;
    } cases[] = {
        {"pre-paint", hwnd, plat::NM_CUSTOMDRAW, plat::CDDS_PREPAINT, plat::CDRF_NOTIFYITEMDRAW},
        {"item pre-paint", hwnd, plat::NM_CUSTOMDRAW, plat::CDDS_ITEMPREPAINT,
         plat::CDRF_DODEFAULT},
        {"post-paint", hwnd, plat::NM_CUSTOMDRAW, plat::CDDS_POSTPAINT, plat::CDRF_DODEFAULT},
        {"another window", host->GetHWND(), plat::NM_CUSTOMDRAW, plat::CDDS_PREPAINT, 0},
        {"another code", hwnd, plat::NM_CUSTOMDRAW - 1, plat::CDDS_PREPAINT, 0},
    };
    for (const auto& c : cases) {
        plat::NMCUSTOMDRAW draw{};
        draw.hdr.hwndFrom = c.from;
        draw.hdr.code = c.code;
        draw.dwDrawStage = c.stage;
        // Starts at a value that no row expects, so a handled notification that left the answer
        // unset would be noticed.
        plat::LRESULT answer = -1;
        const bool handled = rebar.GetPCReBar()->OnWndMsg(
            plat::OCM_NOTIFY, 0, reinterpret_cast<plat::LPARAM>(&draw), &answer);
        EXPECT_EQ(handled, c.from == hwnd && c.code == plat::NM_CUSTOMDRAW) << c.name;
        if (handled)
            EXPECT_EQ(answer, c.answer) << c.name;
    }
    plat::LRESULT answer = -1;
    // A reflected notification without a structure must be declined rather than read, and a plain
    // WM_NOTIFY is not answered here either.
    EXPECT_FALSE(rebar.GetPCReBar()->OnWndMsg(plat::OCM_NOTIFY, 0, 0, &answer));
    EXPECT_FALSE(rebar.GetPCReBar()->OnWndMsg(plat::WM_NOTIFY, 0, 0, &answer));
}

TEST_F(ToolBarTest, ReBarTakesToolBarsThatHaveASize) {
    ReBar rebar(host.get(), 0);
    EXPECT_EQ(rebar.GetPCReBar()->GetDlgCtrlID(), 0);
    HotBar empty(host.get(), 0);
    // A bar without buttons has no size yet, so it gets no band.
    rebar.AddBar(&empty, 0);
    EXPECT_EQ(rebar.GetPCReBar()->GetBandCount(), 0);

    CommandIds ids;
    Fill(ids);
    auto bar = MakeBar(ids);
    // The size is taken before AddBar, which makes the bar 2 pixels higher and leaves its width
    // alone.
    const Size size = bar->GetMaxSize();
    rebar.AddBar(bar.get(), plat::RBBS_NOGRIPPER);
    ASSERT_EQ(rebar.GetPCReBar()->GetBandCount(), 1);
    EXPECT_EQ(bar->GetSizePixel().Height(), size.Height() + 2);
    EXPECT_EQ(bar->GetSizePixel().Width(), size.Width());
    plat::REBARBANDINFOA info;
    // The mask names the fields to be fetched: the child window and the style.
    info.fMask = plat::RBBIM_CHILD | plat::RBBIM_STYLE;
    rebar.GetPCReBar()->GetBandInfo(0, &info);
    EXPECT_EQ(info.hwndChild, bar->GetHWND());
    EXPECT_EQ(info.fStyle, plat::RBBS_NOGRIPPER);
    // The bar's window now hangs under the rebar instead of the host. As bar is declared after
    // rebar, it is destroyed before its new parent.
    EXPECT_EQ(plat::GetParent(bar->GetHWND()), rebar.GetHWND());
}

} // namespace
