/*
 * Keeps a frame's bars as bands of one rebar control. A tool bar is sized before it joins as a
 * band, and a band is found again by its child window. OnWndMsg turns right clicks into handler
 * calls, relays commands and menu notices to the parent window and leaves other messages to the
 * base class.
 */
#include "app/shell/rzrebar.h"

#include "framework/draw/geometry.h"
#include "platform/controls/commoncontrols.h"
#include "platform/controls/menu.h"
#include "platform/controls/toolbarcontrol.h"

namespace {

// The extra height of a tool bar in its band.
constexpr int kToolBandExtraHeight = 2;

} // namespace

bool RZReBar::Create(plat::CWnd* parent) {
    return CReBar::Create(parent, kBarStyle, kWindowStyle, kControlId) && SubclassWindow();
}

bool RZReBar::AddToolBar(plat::CWnd* toolBar, plat::DWORD bandStyle) {
    const plat::HWND handle = toolBar ? toolBar->GetSafeHwnd() : nullptr;
    plat::SIZE size{0, 0};
    if (!handle || plat::SendMessage(handle, plat::TB_GETMAXSIZE, 0,
                                     reinterpret_cast<plat::LPARAM>(&size)) == 0)
        return false;
    // The size must be set before AddBar takes the bar in. A reported maximum of 200 by 22 becomes
    // 200 by 24.
    plat::MoveWindow(handle, 0, 0, size.cx, size.cy + kToolBandExtraHeight, 1);
    return AddBar(toolBar, nullptr, nullptr, bandStyle);
}

bool RZReBar::ShowBand(int band, bool show) {
    // The test comes before the cast, where -1 would turn into a huge unsigned number. A failed
    // FindBand result can therefore be passed straight in.
    return band >= 0 &&
           SendMessage(plat::RB_SHOWBAND, static_cast<plat::WPARAM>(band), show ? 1 : 0) != 0;
}

int RZReBar::FindBand(plat::HWND child) const {
    // Without this test a null handle would match a band that has no child window.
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

plat::BOOL RZReBar::OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                             plat::LRESULT* result) {
    switch (message) {
    case plat::WM_RBUTTONUP: {
        plat::POINT point{plat::PointParamX(lParam), plat::PointParamY(lParam)};
        plat::ClientToScreen(m_hWnd, &point);
        // The handler receives the address of this local, so it must copy the point if it needs it
        // after the call.
        Point screen(point.x, point.y);
        rightClickHdl.Call(&screen);
        *result = 0;
        return 1;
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
