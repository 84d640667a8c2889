#include "app/dialogs/rzdialog.h"

#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/shell/rzapp.h"
#include "app/shell/rzframewinmgr.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/window/gdi.h"
#include "platform/window/gdiobject.h"

namespace {

// The catalog messages of the standard buttons.
constexpr int OkTextMessage = 3;
constexpr int CancelTextMessage = 1;
constexpr int HelpTextMessage = 0;
// The size grip's lines: grey shades and the white highlight, and the remembered margin.
constexpr plat::COLORREF GripShadow = 0x808080;
constexpr plat::COLORREF GripLight = 0xFFFFFF;

void RZDialogLine(plat::HDC dc, plat::COLORREF colour, int x1, int y1, int x2, int y2) {
    const plat::HPEN pen = plat::CreatePen(plat::PS_SOLID, 1, colour);
    const plat::HGDIOBJ old = plat::SelectObject(dc, pen);
    plat::MoveToEx(dc, x1, y1, nullptr);
    plat::LineTo(dc, x2, y2);
    plat::SelectObject(dc, old);
    plat::DeleteObject(pen);
}

} // namespace

bool DialogsAllowed() {
    const SystemInfo* info = GetSystemInfo();
    return !(info && info->IsQuiet());
}

RZDialog::RZDialog(unsigned templateId, plat::CWnd* parent)
    : plat::CDialog(templateId, parent), parentWnd(parent) {
    ReportOpen(true);
}

RZDialog::RZDialog() {
    ReportOpen(true);
}

RZDialog::~RZDialog() {
    ReportOpen(false);
}

void RZDialog::ReportOpen(bool open) {
    if (RZFrameWinMgr* manager = GetFrameWinMgr())
        manager->DialogOpened(parentWnd ? parentWnd->m_hWnd : nullptr, open);
}

plat::LONG_PTR RZDialog::DoModal() {
    if (!DialogsAllowed())
        return plat::IDCANCEL;
    return plat::CDialog::DoModal();
}

plat::BOOL RZDialog::OnInitDialog() {
    plat::CDialog::OnInitDialog();
    const std::pair<int, int> texts[] = {{plat::IDOK, OkTextMessage},
                                         {plat::IDCANCEL, CancelTextMessage},
                                         {plat::IDHELP, HelpTextMessage}};
    for (const auto& [control, message] : texts)
        if (GetDlgItem(control))
            SetDlgItemText(control, GetUiMessageText(message).GetStr());
    initialised = true;
    return 1;
}

plat::LRESULT RZDialog::WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    switch (message) {
    case plat::WM_SIZE: {
        const plat::LRESULT result = plat::CDialog::WindowProc(message, wParam, lParam);
        clientWidth = static_cast<int>(lParam & 0xFFFF);
        clientHeight = static_cast<int>((lParam >> 16) & 0xFFFF);
        return result;
    }
    case plat::WM_PAINT: {
        const plat::LRESULT result = plat::CDialog::WindowProc(message, wParam, lParam);
        if (m_hWnd && (plat::GetWindowStyle(m_hWnd) & plat::WS_THICKFRAME))
            PaintSizeGrip();
        return result;
    }
    case plat::WM_COMMAND:
        if ((wParam & 0xFFFF) == static_cast<plat::WPARAM>(plat::IDHELP) &&
            ((wParam >> 16) & 0xFFFF) == plat::BN_CLICKED) {
            if (RZApp* app = GetRZApp())
                app->ShowHelp(helpContext);
            return 0;
        }
        return plat::CDialog::WindowProc(message, wParam, lParam);
    default:
        return plat::CDialog::WindowProc(message, wParam, lParam);
    }
}

void RZDialog::PaintSizeGrip() {
    if (gripRect.right != gripRect.left) {
        // The grip drawn last time goes; the next paint draws it at the current corner.
        plat::InvalidateRect(m_hWnd, &gripRect, 1);
        gripRect = plat::RECT{0, 0, 0, 0};
        return;
    }
    plat::RECT client;
    plat::GetClientRect(m_hWnd, &client);
    const int w = client.right;
    const int h = client.bottom;
    const plat::HDC dc = plat::GetDC(m_hWnd);
    for (int k = 0; k < 3; ++k) {
        const int base = h - 6 - 5 * k;
        for (int y = base + 3; y > base; --y)
            RZDialogLine(dc, GripShadow, w - h + y, h, w, y);
        RZDialogLine(dc, GripLight, w - h + base, h, w, base);
    }
    plat::ReleaseDC(m_hWnd, dc);
    gripRect = plat::RECT{w - 22, h - 22, w + 2, h + 2};
}

RZModelessDialog::RZModelessDialog(unsigned templateId, plat::CWnd* parent)
    : RZDialog(templateId, parent) {
    ReportOpen(false);
}

RZModelessDialog::~RZModelessDialog() {
    ReportOpen(true);
}

plat::BOOL RZModelessDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    if (GetParentWnd() && GetParentWnd()->m_hWnd)
        CenterWindow(GetParentWnd()->m_hWnd);
    return 1;
}

void RZModelessDialog::OnOK() {
    if (UpdateData(1) && m_hWnd)
        plat::DestroyWindow(m_hWnd);
}

void RZModelessDialog::OnCancel() {
    if (m_hWnd)
        plat::DestroyWindow(m_hWnd);
}

void RZModelessDialog::PostNcDestroy() {
    delete this;
}
