/*
 * Gives dialogs a shared base: standard button texts, textured background, size grip, help click,
 * and framework windows laid over template controls. The dialog host is told when a dialog object
 * opens and closes; the count follows the object's life, not its window's. Window messages pass
 * through WindowProc, which adds its work around the platform handling or replaces it. The
 * modeless variant takes itself out of the open count and deletes itself once its window is gone.
 */
#include "app/dialogs/rzdialog.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/window/dialoghost.h"
#include "app/dialogs/dialogtexture.h"
#include "framework/window/window.h"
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
// The text colour of controls over the design's background: black.
constexpr plat::COLORREF DesignTextColour = 0x000000;

// The old pen goes back into the device context before the delete, because a pen that is still
// selected must not be deleted.
void RZDialogLine(plat::HDC dc, plat::COLORREF colour, int x1, int y1, int x2, int y2) {
    const plat::HPEN pen = plat::CreatePen(plat::PS_SOLID, 1, colour);
    const plat::HGDIOBJ old = plat::SelectObject(dc, pen);
    plat::MoveToEx(dc, x1, y1, nullptr);
    plat::LineTo(dc, x2, y2);
    plat::SelectObject(dc, old);
    plat::DeleteObject(pen);
}

} // namespace

// A missing system info counts as not quiet, so then only a requested termination forbids dialogs.
bool DialogsAllowed() {
    const SystemInfo* info = GetSystemInfo();
    return !(info && info->IsQuiet()) && !FeedBackManager::IsTerminationRequested();
}

RZDialog::RZDialog(unsigned templateId, plat::CWnd* parent)
    : plat::CDialog(templateId, parent), parentWnd(parent) {
    ReportOpen(true);
}

RZDialog::RZDialog() {
    ReportOpen(true);
}

// The parent is read once more for the closing report, so the parent object must outlive this
// dialog.
RZDialog::~RZDialog() {
    wrapWindow.reset();
    ReportOpen(false);
}

void RZDialog::ReportOpen(bool open) {
    GetDialogHost().DialogOpened(parentWnd ? parentWnd->m_hWnd : nullptr, open);
}

// When dialogs are not allowed no window is made and the caller sees the same result as a press of
// Cancel, so callers need no separate check.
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
    // A template may lack any of the three buttons; only those present get the catalog text, which
    // replaces the template's own.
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
        // The low word holds the width and the high word the height: 0x00C80140 gives 320 by 200.
        clientWidth = static_cast<int>(lParam & 0xFFFF);
        clientHeight = static_cast<int>((lParam >> 16) & 0xFFFF);
        return result;
    }
    case plat::WM_PAINT: {
        // The platform paints first, so the grip lands on top of the finished content. Only
        // windows with a sizing border get one.
        const plat::LRESULT result = plat::CDialog::WindowProc(message, wParam, lParam);
        if (m_hWnd && (plat::GetWindowStyle(m_hWnd) & plat::WS_THICKFRAME))
            PaintSizeGrip();
        return result;
    }
    case plat::WM_ERASEBKGND:
        if (EraseWithTexture(reinterpret_cast<plat::HDC>(wParam)))
            return 0;
        return plat::CDialog::WindowProc(message, wParam, lParam);
    case plat::WM_CTLCOLORBTN:
    case plat::WM_CTLCOLORSTATIC:
    case plat::WM_CTLCOLORSCROLLBAR:
        // The brush is tested here because ColourControl uses it unchecked. A null result from
        // there falls through to the platform's colours.
        if (DialogsPaintDesign() && GetDialogBrush())
            if (const plat::HBRUSH brush = ColourControl(reinterpret_cast<plat::HDC>(wParam)))
                return reinterpret_cast<plat::LRESULT>(brush);
        return plat::CDialog::WindowProc(message, wParam, lParam);
    case plat::WM_COMMAND:
        if ((wParam & 0xFFFF) == static_cast<plat::WPARAM>(plat::IDHELP) &&
            ((wParam >> 16) & 0xFFFF) == plat::BN_CLICKED) {
            GetDialogHost().ShowHelpContext(helpContext);
            return 0;
        }
        return plat::CDialog::WindowProc(message, wParam, lParam);
    default:
        return plat::CDialog::WindowProc(message, wParam, lParam);
    }
}

bool RZDialog::EraseWithTexture(plat::HDC dc) {
    return EraseWithDialogTexture(m_hWnd, dc);
}

plat::HBRUSH RZDialog::ColourControl(plat::HDC dc) {
    plat::SetBkMode(dc, plat::TRANSPARENT);
    // The design's text colour; the window-design settings carry no colour of their own yet,
    // so the framework's default text colour stands for it.
    plat::SetTextColor(dc, DesignTextColour);
    if (!GetDialogHost().HasLayoutSettings())
        return nullptr;
    return GetDialogBrush()->GetOrCreatePCBrush();
}

void RZDialog::CreateWindowWrap() {
    if (wrapWindow)
        return;
    wrapWindow = std::make_unique<Window>();
    wrapWindow->SetAsWrap(this);
}

// Does nothing until CreateWindowWrap has run, since the wrap is the parent of the new window. A
// filled slot keeps its window, which is only moved to the placeholder's place again.
void RZDialog::ReplaceControlByWindow(plat::HWND placeholder, std::unique_ptr<Window>& slot) {
    if (!wrapWindow || !placeholder)
        return;
    plat::ShowWindow(placeholder, plat::SW_HIDE);
    if (!slot)
        slot = std::make_unique<Window>(wrapWindow.get(), WinStyleBorder, WinKindChild);
    plat::RECT placed;
    plat::GetWindowRect(placeholder, &placed);
    plat::POINT corner{placed.left, placed.top};
    plat::ScreenToClient(m_hWnd, &corner);
    // The framework counts both edges: right - left + 1 by bottom - top + 1.
    slot->SetPosSizePixel(Point(corner.x, corner.y),
                          Size(placed.right - placed.left + 1, placed.bottom - placed.top + 1));
    slot->Show();
}

// A client 300 wide and a window 100 wide give x = 100; a window wider than the client gets a
// negative x. The vertical position stays.
void RZDialog::CenterWindowHorizontally(Window& window) {
    plat::RECT client;
    plat::GetClientRect(m_hWnd, &client);
    const Size size = window.GetSizePixel();
    window.ChangePosPixel(
        Point((client.right - client.left - size.Width()) / 2, window.GetPosPixel().Y()));
}

void RZDialog::PaintSizeGrip() {
    // A non-empty rectangle means a grip is on screen. Invalidating it brings another paint, which
    // finds the rectangle empty and draws, so the two steps alternate and then come to rest.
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
    // Three diagonal ridges, 5 pixels apart, each of three shadow lines and a highlight. With w =
    // 300 and h = 200 the first has base 194: shadows end on the right edge at y 197, 196 and 195,
    // the highlight runs from (294, 200) to (300, 194).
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
    // Takes back the open report the base constructor just made, so a living modeless dialog does
    // not count as open. The destructor reports open again to balance the base destructor's close
    // report.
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
    // The window goes whether or not the controls' values passed their checks.
    UpdateData(1);
    // Destroying the window ends in PostNcDestroy, which deletes this object; no member may be
    // touched afterwards.
    if (m_hWnd)
        plat::DestroyWindow(m_hWnd);
}

void RZModelessDialog::OnCancel() {
    if (m_hWnd)
        plat::DestroyWindow(m_hWnd);
}

// The object must therefore come from new, and its owner must not delete it or use its pointer
// after the window is destroyed.
void RZModelessDialog::PostNcDestroy() {
    delete this;
}

plat::CString MakeCString(const SString& text) {
    return plat::CString(text.GetStr());
}

void CalcWindowRect(plat::HWND window, plat::RECT* rectangle) {
    plat::AdjustWindowRectEx(rectangle, plat::GetWindowStyle(window), 0, 0);
}

void PlaceWindowNearActiveFrame(plat::HWND window, const Size& size) {
    plat::RECT border{0, 0, 0, 0};
    CalcWindowRect(window, &border);
    const int width = size.Width() - border.left;
    const int height = size.Height() - border.top;
    plat::RECT area{0, 0, 0, 0};
    // Centres on the active frame when there is one, else on the work area. An area from 0 to 1000
    // and a width of 400 give x = 300. The position is not clamped, so a window larger than the
    // area starts outside it.
    if (const plat::HWND frame = GetDialogHost().ActiveFrame()) {
        plat::GetWindowRect(frame, &area);
    } else {
        const plat::ScreenRect work = GetWorkArea();
        area = plat::RECT{work.left, work.top, work.right, work.bottom};
    }
    plat::SetWindowPos(window, nullptr, area.left + ((area.right - area.left) - width) / 2,
                       area.top + ((area.bottom - area.top) - height) / 2, width, height,
                       plat::SWP_NOZORDER);
}
