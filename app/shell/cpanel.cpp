/*
 * Wraps one top-level platform window whose user data points back at the C++ object. The
 * constructor registers the shared window class on first use, creates the window and ties the two
 * together; WindowProc then routes paint and close messages to the object. SetText only stores the
 * text and invalidates the window, so the drawing happens in a later paint message.
 */
#include "app/shell/cpanel.h"

#include "platform/window/gdi.h"
#include "platform/window/gdiobject.h"
#include "platform/window/window.h"

namespace {

constexpr const char* kPanelClass = "ArdenixPanel";
constexpr int kPanelWidth = 320;
constexpr int kPanelHeight = 120;
constexpr plat::COLORREF kPanelBackground = 0xFFFFFF;

} // namespace

CPanel::CPanel(plat::HWND parent, const SString& title, bool withCaption,
               std::function<void()> onUserClose)
    : title_(title), withCaption_(withCaption), onUserClose_(std::move(onUserClose)) {
    if (!plat::IsClassRegistered(kPanelClass))
        plat::RegisterClass(plat::WNDCLASS{kPanelClass, &CPanel::WindowProc});
    (void)parent; // a top-level tool window; the platform keeps no owner of top-level windows
    const plat::DWORD style = withCaption ? plat::WS_CAPTION : 0;
    hwnd_ = plat::CreateWindowEx(0, kPanelClass, title.GetStr(), style, 120, 120, kPanelWidth,
                                 kPanelHeight, nullptr, 0);
    if (hwnd_) {
        // Messages sent during CreateWindowEx arrive before this link exists; WindowProc then
        // finds null and leaves them to the default handling.
        plat::SetWindowLongPtr(hwnd_, plat::GWLP_USERDATA, reinterpret_cast<plat::LONG_PTR>(this));
        plat::ShowWindow(hwnd_, plat::SW_SHOWNORMAL);
        plat::UpdateWindow(hwnd_);
    }
}

CPanel::~CPanel() {
    if (hwnd_ && plat::IsWindow(hwnd_)) {
        // Clearing the link first keeps messages sent by DestroyWindow from reaching a panel that
        // is being destroyed.
        plat::SetWindowLongPtr(hwnd_, plat::GWLP_USERDATA, 0);
        plat::DestroyWindow(hwnd_);
    }
}

void CPanel::SetText(const SString& text) {
    // The text shown already is not drawn again.
    if (text == text_)
        return;
    text_ = text;
    if (hwnd_)
        plat::InvalidateRect(hwnd_, nullptr, 1);
}

plat::LRESULT CPanel::WindowProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                                 plat::LPARAM lParam) {
    auto* panel = reinterpret_cast<CPanel*>(plat::GetWindowLongPtr(hwnd, plat::GWLP_USERDATA));
    if (panel && message == plat::WM_PAINT) {
        panel->Paint();
        return 0;
    }
    // The default procedure would destroy the window at once; answering 0 leaves that to the
    // destructor.
    if (panel && message == plat::WM_CLOSE) {
        if (panel->onUserClose_)
            panel->onUserClose_(); // the owner deletes the panel
        return 0;
    }
    return plat::DefWindowProc(hwnd, message, wParam, lParam);
}

void CPanel::Paint() {
    plat::PAINTSTRUCT paint;
    plat::HDC dc = plat::BeginPaint(hwnd_, &paint);
    plat::RECT client;
    plat::GetClientRect(hwnd_, &client);
    plat::HBRUSH background = plat::CreateSolidBrush(kPanelBackground);
    plat::FillRect(dc, client, background);
    plat::DeleteObject(background);
    plat::SIZE extent{};
    plat::GetTextExtentPoint32A(dc, text_.GetStr(), static_cast<int>(text_.Len()), &extent);
    plat::SetBkMode(dc, plat::TRANSPARENT);
    // Client coordinates start at 0, so right and bottom are the width and height: in a client 320
    // wide, text 100 wide starts at (320 - 100) / 2 = 110. Wider text gets a negative start and is
    // cut at both ends.
    plat::TextOutA(dc, (client.right - extent.cx) / 2, (client.bottom - extent.cy) / 2,
                   text_.GetStr(), static_cast<int>(text_.Len()));
    plat::EndPaint(hwnd_, &paint);
}
