/*
 * Keeps a message and an optional shorter alternative, picks the one that fits and paints it in a
 * sunken frame. The setters and WM_SIZE lead to ChooseText, which stores its choice in shown;
 * Paint draws just that text. FrameRect serves both measuring and painting, so the two agree on
 * the space available.
 */
#include "app/shell/cmessagebar.h"

#include "framework/window/zwdata.h"
#include "platform/controls/commoncontrols.h"
#include "platform/window/gdi.h"
#include "platform/window/syscolor.h"

#include <algorithm>

namespace {

// Margins of the frame: their share of the bar and their limits.
constexpr int kWidthShare = 20;
constexpr int kHeightShare = 10;
constexpr int kMaxHorizontalMargin = 25;
constexpr int kMinVerticalMargin = 3;
constexpr int kMaxVerticalMargin = 6;
// The frame's outer line; the text lies inside it.
constexpr int kFrameWidth = 1;

} // namespace

// For a bar of 200 by 24 the margins are 10 and 3 (24 / 10 gives 2, raised to 3), so the frame is
// {10, 3, 190, 21}. At a width of 1000 the share of 50 is cut to 25.
plat::RECT CMessageBar::FrameRect(int width, int height) {
    const int mx = std::min(width / kWidthShare, kMaxHorizontalMargin);
    const int my =
        std::max(std::min(height / kHeightShare, kMaxVerticalMargin), kMinVerticalMargin);
    return plat::RECT{mx, my, width - mx, height - my};
}

bool CMessageBar::Create(plat::CWnd* parent, unsigned templateId, unsigned style, unsigned id) {
    if (!CDialogBar::Create(parent, templateId, style, id))
        return false;
    // Without a template nothing gives the bar a size, so it starts at 200 by kHeight.
    if (templateId == 0)
        plat::MoveWindow(m_hWnd, 0, 0, 200, kHeight, 1);
    return true;
}

void CMessageBar::SetMessage(const SString& text) {
    message = text;
    // With no alternative, ChooseText takes the message whatever its width.
    detail = SString();
    ChooseText();
}

void CMessageBar::SetMessages(const SString& main, const SString& alternative) {
    message = main;
    detail = alternative;
    ChooseText();
    // Paints now instead of waiting for the message loop, which a long operation may not reach for
    // a while.
    if (m_hWnd)
        plat::UpdateWindow(m_hWnd);
}

void CMessageBar::SetTexture(const Texture& background) {
    texture = background;
    if (m_hWnd)
        plat::InvalidateRect(m_hWnd, nullptr, 1);
}

void CMessageBar::ChangeDesign(const Texture& background) {
    const ZWData* data = GetPZWData();
    // Missing window data counts as no visual styles, so the texture is taken.
    if (!(data && data->HasVisualStyles()))
        SetTexture(background);
}

// The alternative replaces a message at least as wide as the space inside the frame.
void CMessageBar::ChooseText() {
    SString chosen = message;
    // Without a window there is nothing to measure, so the message stands until a later call, such
    // as the one on WM_SIZE.
    if (m_hWnd && detail.Len() != 0) {
        plat::RECT client{};
        plat::GetClientRect(m_hWnd, &client);
        const plat::RECT frame = FrameRect(client.right, client.bottom);
        // A client width of 200 leaves 190 - 10 - 2 = 178: a message 177 wide stays, one 178 wide
        // gives way.
        const int room = frame.right - frame.left - 2 * kFrameWidth;
        // No font is selected here or in Paint, so the measured width matches the drawn one. A
        // font added in one place is needed in the other too.
        const plat::HDC dc = plat::GetDC(m_hWnd);
        plat::SIZE extent{};
        plat::GetTextExtentPoint32A(dc, message.GetStr(), static_cast<int>(message.Len()), &extent);
        plat::ReleaseDC(m_hWnd, dc);
        if (extent.cx >= room)
            chosen = detail;
    }
    // An unchanged text causes no repaint, which spares flicker when messages repeat.
    if (chosen == shown)
        return;
    shown = chosen;
    if (m_hWnd)
        plat::InvalidateRect(m_hWnd, nullptr, 1);
}

plat::LRESULT CMessageBar::WindowProc(plat::UINT msg, plat::WPARAM wParam, plat::LPARAM lParam) {
    if (msg == plat::WM_PAINT) {
        Paint();
        return 0;
    }
    // Paint fills the whole client area itself, so erasing is reported as done to avoid flicker.
    if (msg == plat::WM_ERASEBKGND)
        return 1;
    const plat::LRESULT result = CDialogBar::WindowProc(msg, wParam, lParam);
    if (msg == plat::WM_SIZE) {
        ChooseText();
        // ChooseText invalidates just when the text changes, but the frame moves with every new
        // size.
        plat::InvalidateRect(m_hWnd, nullptr, 1);
    }
    return result;
}

void CMessageBar::Paint() {
    plat::PAINTSTRUCT paint;
    // BeginPaint also validates the window; without it and its EndPaint, WM_PAINT would keep
    // coming.
    const plat::HDC dc = plat::BeginPaint(m_hWnd, &paint);
    plat::RECT client;
    plat::GetClientRect(m_hWnd, &client);
    const plat::HBRUSH face = plat::CreateSolidBrush(
        static_cast<plat::COLORREF>(static_cast<unsigned long>(texture.GetColor())));
    plat::FillRect(dc, client, face);
    // The brush is made anew for each paint, so it must be deleted here or GDI objects would pile
    // up.
    plat::DeleteObject(face);
    plat::RECT frame = FrameRect(client.right, client.bottom);
    plat::DrawEdge(dc, &frame, plat::BDR_SUNKENOUTER, plat::BF_RECT);
    plat::RECT text{frame.left + kFrameWidth, frame.top + kFrameWidth, frame.right - kFrameWidth,
                    frame.bottom - kFrameWidth};
    plat::SetBkMode(dc, plat::TRANSPARENT);
    plat::SetTextColor(dc, plat::GetSysColor(plat::COLOR_BTNTEXT));
    // DT_NOPREFIX shows an ampersand as it is instead of underlining the next letter.
    plat::DrawTextA(dc, shown.GetStr(), -1, &text,
                    plat::DT_CENTER | plat::DT_VCENTER | plat::DT_SINGLELINE | plat::DT_NOPREFIX);
    plat::EndPaint(m_hWnd, &paint);
}
