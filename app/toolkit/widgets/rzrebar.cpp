/*
 * Wraps the platform rebar and handles in OnWndMsg the messages that need knowledge of the
 * program. Bars join as bands once Create has made and subclassed the control. Erasing goes to
 * EraseBackground and tool-tip requests to AnswerToolTip, which asks the command text source
 * shared by all rebars. Right clicks go to the link, commands and menu notices to the parent
 * window, and whatever is left to CReBar.
 */
#include "app/toolkit/widgets/rzrebar.h"

#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "framework/draw/gradient.h"
#include "framework/draw/outputdevice.h"
#include "framework/window/zwdata.h"
#include "platform/controls/commoncontrols.h"
#include "platform/controls/menu.h"
#include "platform/controls/toolbarcontrol.h"
#include "platform/controls/tooltipcontrol.h"
#include "platform/system/codepage.h"

#include <algorithm>
#include <cstring>

namespace {

// The extra height of a tool bar in its band.
constexpr int kToolBandExtraHeight = 2;
// Asks the tool tip to keep the text it was given.
constexpr plat::UINT kToolTipKeepsText = 0x0200; // TTF_DI_SETITEM

RZReBar::CommandTextSource rebarCommandTexts = nullptr;

// Whether the framework draws with the platform's visual styles.
bool ReBarUsesVisualStyles() {
    const ZWData* data = GetPZWData();
    return data && data->HasVisualStyles();
}

} // namespace

void RZReBar::SetCommandTextSource(CommandTextSource source) {
    rebarCommandTexts = source;
}

// Subclassing comes second because it needs the window that creation makes; a failure of either
// step gives false.
bool RZReBar::Create(plat::CWnd* parent) {
    return CReBar::Create(parent, kBarStyle, kWindowStyle, kControlId) && SubclassWindow();
}

// A bar whose largest size is 200 by 24 is resized to 200 by 26 before AddBar takes it. A null
// bar, one without a window or one that gives no size is refused before anything is moved or
// added.
bool RZReBar::AddToolBar(plat::CWnd* toolBar, plat::DWORD bandStyle) {
    const plat::HWND handle = toolBar ? toolBar->GetSafeHwnd() : nullptr;
    plat::SIZE size{0, 0};
    if (!handle || plat::SendMessage(handle, plat::TB_GETMAXSIZE, 0,
                                     reinterpret_cast<plat::LPARAM>(&size)) == 0)
        return false;
    plat::MoveWindow(handle, 0, 0, size.cx, size.cy + kToolBandExtraHeight, 1);
    return AddBar(toolBar, nullptr, nullptr, bandStyle);
}

bool RZReBar::ShowBand(int band, bool show) {
    return band >= 0 &&
           SendMessage(plat::RB_SHOWBAND, static_cast<plat::WPARAM>(band), show ? 1 : 0) != 0;
}

// A null child is turned away first, since a band without a child would otherwise match it.
int RZReBar::FindBand(plat::HWND child) const {
    if (child == nullptr)
        return -1;
    for (int band = 0; band < GetBandCount(); ++band) {
        plat::REBARBANDINFOA info;
        info.fMask = plat::RBBIM_CHILD;
        if (GetBandInfo(band, &info) && info.hwndChild == child)
            return band;
    }
    return -1;
}

// Values are raised to 0 before the cast, because a width of -5 would turn into 4294967291 as an
// unsigned number.
void RZReBar::SetLastBandMinSize(const Size& size) {
    const int count = GetBandCount();
    if (count == 0)
        return;
    plat::REBARBANDINFOA info;
    info.fMask = plat::RBBIM_CHILDSIZE;
    info.cxMinChild = static_cast<plat::UINT>(std::max(size.Width(), 0));
    info.cyMinChild = static_cast<plat::UINT>(std::max(size.Height(), 0));
    SendMessage(plat::RB_SETBANDINFOA, static_cast<plat::WPARAM>(count - 1),
                reinterpret_cast<plat::LPARAM>(&info));
}

// A gradient is replaced by its average colour, so the rebar is filled evenly. Without layout
// settings a default texture is used. False leaves the erasing to CReBar.
bool RZReBar::EraseBackground(plat::HDC dc) {
    if (ReBarUsesVisualStyles() || !dc)
        return false;
    const LayoutParams* layout = GetLayoutSettings();
    Texture texture = layout ? layout->backgroundTexture : Texture();
    if (texture.IsGradient())
        texture = Texture(texture.GetPGradient()->GetAverageColor());
    plat::RECT client;
    plat::GetClientRect(m_hWnd, &client);
    plat::POINT corner{0, 0};
    plat::ClientToScreen(m_hWnd, &corner);
    OutputDevice device(dc);
    // The right and bottom of a RECT lie one past the last pixel, so a client area of 400 by 30 is
    // erased as 0, 0, 399, 29. The corner is the client area's origin on the screen.
    device.Erase(texture, CRectangle(0, 0, client.right - 1, client.bottom - 1), corner.x,
                 corner.y);
    return true;
}

// Looks the text up by the button's command and copies it into the notification's own buffer, in
// the character width the tip asked for. Command 0 or a missing source gives no text and leaves
// the buffer as it came. The tip window is raised in either case.
bool RZReBar::AnswerToolTip(plat::NMHDR* header, bool wide, plat::LRESULT* result) {
    *result = 0;
    const unsigned command = static_cast<unsigned>(header->idFrom);
    toolTipText =
        rebarCommandTexts && command != 0 ? rebarCommandTexts(m_hWnd, command) : SString();
    const bool supplied = toolTipText.Len() != 0;
    if (supplied) {
        std::string text(toolTipText.GetStr());
        // The buffer holds 80 characters with the terminator, so a text of 100 is cut to 79.
        if (text.size() > static_cast<std::size_t>(kToolTipRoom - 1))
            text.resize(kToolTipRoom - 1);
        if (wide) {
            auto* info = reinterpret_cast<plat::NMTTDISPINFOW*>(header);
            const int written =
                plat::MultiByteToWideChar(plat::CP_ACP, text.c_str(), static_cast<int>(text.size()),
                                          info->szText, kToolTipRoom - 1);
            // Given an explicit length, the conversion writes no terminator, so it is added here.
            // A failed conversion answers 0, which makes the text empty.
            info->szText[std::clamp(written, 0, kToolTipRoom - 1)] = 0;
            info->uFlags |= kToolTipKeepsText;
        } else {
            auto* info = reinterpret_cast<plat::NMTTDISPINFOA*>(header);
            std::memcpy(info->szText, text.c_str(), text.size() + 1);
            info->uFlags |= kToolTipKeepsText;
        }
    }
    // The tip stays in front of the frame's other windows.
    if (header->hwndFrom)
        plat::SetWindowPos(header->hwndFrom, plat::HWND_TOP, 0, 0, 0, 0,
                           plat::SWP_NOSIZE | plat::SWP_NOMOVE | plat::SWP_NOACTIVATE);
    return supplied;
}

// A return of 1 means the message is dealt with and result holds its answer. Cases that break out
// go on to CReBar::OnWndMsg.
plat::BOOL RZReBar::OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                             plat::LRESULT* result) {
    switch (message) {
    case plat::WM_ERASEBKGND:
        // The answer 1 tells the platform that the background is already erased.
        if (EraseBackground(reinterpret_cast<plat::HDC>(wParam))) {
            *result = 1;
            return 1;
        }
        break;
    case plat::WM_RBUTTONDOWN: {
        plat::POINT point{plat::PointParamX(lParam), plat::PointParamY(lParam)};
        plat::ClientToScreen(m_hWnd, &point);
        Point screen(point.x, point.y);
        // The handler gets the address of a local point, so it must copy the point to keep it
        // after the call.
        rightClickLink.Call(&screen);
        *result = 0;
        return 1;
    }
    case plat::WM_NOTIFY: {
        auto* header = reinterpret_cast<plat::NMHDR*>(lParam);
        if (!header || !toolTipsOn ||
            (header->code != plat::TTN_NEEDTEXTA && header->code != plat::TTN_NEEDTEXTW))
            break;
        // A request without a text returns 0 directly and does not pass through CReBar::OnWndMsg.
        return AnswerToolTip(header, header->code == plat::TTN_NEEDTEXTW, result) ? 1 : 0;
    }
    case plat::WM_COMMAND:
    case plat::WM_INITMENUPOPUP:
    case plat::WM_MENUSELECT:
        // The bars in the bands talk to their parent: the frame hears them.
        *result = plat::SendMessage(plat::GetParent(m_hWnd), message, wParam, lParam);
        return 1;
    default:
        break;
    }
    return CReBar::OnWndMsg(message, wParam, lParam, result);
}
