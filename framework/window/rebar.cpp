#include "framework/window/rebar.h"

#include "framework/window/toolbar.h"
#include "platform/window/window.h"

namespace {

// The extra height a tool bar gets in its band.
constexpr int BandExtraHeight = 2;

// The largest size the tool bar's native control reports; false when it reports none.
bool MaxSizeOf(plat::HWND toolBar, plat::SIZE* size) {
    return plat::SendMessage(toolBar, plat::TB_GETMAXSIZE, 0,
                             reinterpret_cast<plat::LPARAM>(size)) != 0;
}

} // namespace

plat::BOOL RZReBarCtrl::OnWndMsg(plat::UINT message, plat::WPARAM, plat::LPARAM lParam,
                                 plat::LRESULT* result) {
    if (message != plat::OCM_NOTIFY || lParam == 0)
        return 0;
    const auto* draw = reinterpret_cast<const plat::NMCUSTOMDRAW*>(lParam);
    if (draw->hdr.hwndFrom != m_hWnd || draw->hdr.code != plat::NM_CUSTOMDRAW)
        return 0;
    *result =
        draw->dwDrawStage == plat::CDDS_PREPAINT ? plat::CDRF_NOTIFYITEMDRAW : plat::CDRF_DODEFAULT;
    return 1;
}

ReBar::ReBar(Window* parentWindow, int style) {
    AttachToParent(parentWindow);
    InitReBar(parentWindow ? parentWindow->GetPCWnd() : nullptr, style);
}

ReBar::ReBar(CWnd* parentWnd, int style) {
    InitWindowBeforeCreate();
    InitReBar(parentWnd, style);
}

void ReBar::InitReBar(CWnd* parentWnd, int style) {
    CreateReBar(parentWnd, style);
    FinishControlCreate();
}

void ReBar::CreateReBar(CWnd* parentWnd, int style) {
    unsigned long platformStyle = 0;
    TranslateControlStyles(platformStyle, style);
    platformStyle |= plat::WS_CHILD;
    plat::RegisterReBarClass();
    reBarCtrl = new RZReBarCtrl;
    CreateNativeControl(reBarCtrl, plat::REBARCLASSNAME, platformStyle, 0, plat::RECT{}, parentWnd,
                        0);
}

void ReBar::AddBand(CWnd* toolBar, unsigned long bandStyle) {
    const plat::HWND handle = toolBar != nullptr ? toolBar->GetSafeHwnd() : nullptr;
    plat::SIZE size{0, 0};
    if (handle == nullptr || !MaxSizeOf(handle, &size))
        return;
    plat::RECT place;
    plat::GetWindowRect(handle, &place);
    plat::POINT origin{place.left, place.top};
    if (const plat::HWND above = plat::GetParent(handle))
        plat::ScreenToClient(above, &origin);
    plat::MoveWindow(handle, origin.x, origin.y, size.cx, size.cy + BandExtraHeight, 1);
    reBarCtrl->AddBar(toolBar, nullptr, nullptr, static_cast<plat::DWORD>(bandStyle));
}

void ReBar::AddBar(ToolBar* toolBar, unsigned long bandStyle) {
    if (toolBar != nullptr)
        AddBand(toolBar->GetPCWnd(), bandStyle);
}

void ReBar::AddBar(CWnd* toolBar, unsigned long bandStyle) {
    AddBand(toolBar, bandStyle);
}

void ReBar::ChangeBackgroundTexture(const Texture& texture) {
    OutputDevice::ChangeBackgroundTexture(texture);
}

bool ReBar::OwnPaintingAllowed() const {
    return false;
}
