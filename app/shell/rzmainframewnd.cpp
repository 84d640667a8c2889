#include "app/shell/rzmainframewnd.h"

#include "app/shell/rzapp.h"
#include "app/shell/rzframewinmgr.h"
#include "platform/window/gdi.h"
#include "platform/window/window.h"

#include <string>

namespace {

constexpr plat::COLORREF kMainFrameText = 0x303030;

} // namespace

RZMainFrameWnd::RZMainFrameWnd(RZApp& app, const SString& title)
    : RZFrameWnd(SString("Main")), app_(app) {
    RZFrameWinMgr* manager = GetFrameWinMgr();
    if (CreateFrameParts(title, manager ? manager->GetDefaultLayoutPath() : DirEntry()) && manager)
        manager->InitMainFrame(this);
}

bool RZMainFrameWnd::CanClose() {
    return RZFrameWnd::CanClose() && app_.CanCloseAllFrames();
}

void RZMainFrameWnd::OnDestroyed() {
    plat::PostQuitMessage(0);
}

void RZMainFrameWnd::Paint() {
    RZFrameWnd::Paint();
    plat::HDC dc = plat::GetDC(GetHwnd());
    plat::RECT client;
    plat::GetClientRect(GetHwnd(), &client);
    const std::string title = plat::GetWindowText(GetHwnd());
    const int length = static_cast<int>(title.size());
    plat::SIZE extent{};
    plat::GetTextExtentPoint32A(dc, title.c_str(), length, &extent);
    plat::SetBkMode(dc, plat::TRANSPARENT);
    plat::SetTextColor(dc, kMainFrameText);
    plat::TextOutA(dc, (client.right - extent.cx) / 2, (client.bottom - extent.cy) / 2,
                   title.c_str(), length);
    plat::ReleaseDC(GetHwnd(), dc);
}
