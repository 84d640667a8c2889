/*
 * Carries one owned tool bar inside a dialog bar and keeps its place, background and button states
 * in step with the window. A size message leads to PlaceToolBar, which centres the tool bar, and
 * an idle message leads to a walk up the parent windows for a command target. CalcFixedLayout
 * answers with the tool bar's height as the thickness, so the tool bar has to be set before a
 * layout that should allow for it. The function that finds command targets is shared by all bars.
 */
#include "app/toolkit/widgets/cdialogtoolbar.h"

#include "app/toolkit/widgets/framecontrolids.h"
#include "framework/draw/outputdevice.h"
#include "platform/dialogs/dialogtemplate.h"
#include "platform/system/resources.h"
#include "platform/window/window.h"

namespace {

CDialogToolBar::CommandTargetSource commandTargetSource = nullptr;

} // namespace

CDialogToolBar::CDialogToolBar() = default;

// The tool bar goes before the bar's window, which the dialog base destroys.
CDialogToolBar::~CDialogToolBar() {
    toolBar.reset();
}

void CDialogToolBar::SetCommandTargetSource(CommandTargetSource source) {
    commandTargetSource = source;
}

void CDialogToolBar::SetToolBar(std::unique_ptr<ToolBar> bar) {
    toolBar = std::move(bar);
    // Without a window there is no client area to centre in, so placing waits for a later WM_SIZE.
    if (!m_hWnd)
        return;
    plat::RECT client;
    plat::GetClientRect(m_hWnd, &client);
    PlaceToolBar(client.right, client.bottom);
}

int CDialogToolBar::ToolBarHeight() {
    return toolBar ? toolBar->GetMaxSize().Height() : kEmptyThickness;
}

plat::SIZE CDialogToolBar::CalcFixedLayout(plat::BOOL stretch, plat::BOOL horizontal) {
    const plat::SIZE size = plat::CDialogBar::CalcFixedLayout(stretch, horizontal);
    const int thickness = ToolBarHeight();
    if (horizontal)
        return plat::SIZE{size.cx, thickness};
    return plat::SIZE{thickness, size.cy};
}

void CDialogToolBar::PlaceToolBar(int width, int height) {
    if (toolBar) {
        const int barHeight = toolBar->GetMaxSize().Height();
        // A bar 40 high with a tool bar of 26 puts it at y 7; one higher than the bar gets a
        // negative y and is cut at both edges.
        toolBar->SetPosSizePixel(Point(0, (height - barHeight) / 2), Size(width, barHeight));
    }
    plat::InvalidateRect(m_hWnd, nullptr, 1);
}

void CDialogToolBar::EraseBackground(plat::HDC dc) {
    plat::RECT client;
    plat::GetClientRect(m_hWnd, &client);
    plat::POINT corner{0, 0};
    plat::ClientToScreen(m_hWnd, &corner);
    OutputDevice device(dc);
    device.Erase(texture, CRectangle(0, 0, client.right - 1, client.bottom - 1), corner.x,
                 corner.y);
}

void CDialogToolBar::UpdateCommandStates(plat::BOOL disableIfNoHandler) {
    if (!toolBar || !commandTargetSource || !plat::IsWindowVisible(m_hWnd))
        return;
    // The search starts at the parent, and the nearest ancestor with a target wins.
    for (plat::HWND window = plat::GetParent(m_hWnd); window; window = plat::GetParent(window))
        if (plat::CCmdTarget* target = commandTargetSource(window)) {
            toolBar->OnUpdateCmdUI(target, disableIfNoHandler);
            return;
        }
}

plat::LRESULT CDialogToolBar::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                         plat::LPARAM lParam) {
    switch (message) {
    case plat::WM_SIZE: {
        const plat::LRESULT answer = plat::CDialogBar::WindowProc(message, wParam, lParam);
        // The low word is the width and the high word the height: 0x001A0190 gives 400 by 26.
        PlaceToolBar(static_cast<int>(lParam & 0xFFFF), static_cast<int>((lParam >> 16) & 0xFFFF));
        return answer;
    }
    case plat::WM_ERASEBKGND:
        EraseBackground(reinterpret_cast<plat::HDC>(wParam));
        // A nonzero answer tells Windows that the background is done.
        return 1;
    case plat::WM_RBUTTONDOWN:
        return 0;
    case plat::WM_IDLEUPDATECMDUI:
        UpdateCommandStates(static_cast<plat::BOOL>(wParam));
        return 0;
    default:
        return plat::CDialogBar::WindowProc(message, wParam, lParam);
    }
}

std::unique_ptr<CDialogToolBar> CreateDialogToolBar(plat::CWnd* parent) {
    auto bar = std::make_unique<CDialogToolBar>();
    // The bar's description lies with the frame's resources, whichever folder is current.
    const std::string saved = plat::SetDialogResourceFolder(plat::GetResourceFolder());
    bar->Create(parent, CDialogToolBar::kTemplateId, CDialogToolBar::kBarStyle,
                static_cast<plat::UINT>(TakeFrameControlId()));
    plat::SetDialogResourceFolder(saved);
    return bar;
}
