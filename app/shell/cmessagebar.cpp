#include "app/shell/cmessagebar.h"

#include "platform/controls/commoncontrols.h"
#include "platform/window/syscolor.h"

namespace {

// Space before the main text and between the two texts.
constexpr int kMessageMargin = 8;
constexpr int kMessageGap = 24;

} // namespace

bool CMessageBar::Create(plat::CWnd* parent, unsigned templateId, unsigned style, unsigned id) {
    if (!CDialogBar::Create(parent, templateId, style, id))
        return false;
    if (templateId == 0)
        plat::MoveWindow(m_hWnd, 0, 0, 200, kHeight, 1);
    return true;
}

void CMessageBar::SetMessage(const SString& text) {
    message = text;
    detail = SString();
    if (m_hWnd)
        plat::InvalidateRect(m_hWnd, nullptr, 1);
}

void CMessageBar::SetMessages(const SString& main, const SString& second) {
    message = main;
    detail = second;
    if (m_hWnd) {
        plat::InvalidateRect(m_hWnd, nullptr, 1);
        plat::UpdateWindow(m_hWnd);
    }
}

void CMessageBar::SetTexture(const Texture& background) {
    texture = background;
    if (m_hWnd)
        plat::InvalidateRect(m_hWnd, nullptr, 1);
}

plat::LRESULT CMessageBar::WindowProc(plat::UINT msg, plat::WPARAM wParam, plat::LPARAM lParam) {
    if (msg == plat::WM_PAINT) {
        Paint();
        return 0;
    }
    if (msg == plat::WM_ERASEBKGND)
        return 1;
    return CDialogBar::WindowProc(msg, wParam, lParam);
}

void CMessageBar::Paint() {
    plat::PAINTSTRUCT paint;
    const plat::HDC dc = plat::BeginPaint(m_hWnd, &paint);
    plat::RECT client;
    plat::GetClientRect(m_hWnd, &client);
    const plat::HBRUSH face = plat::CreateSolidBrush(
        static_cast<plat::COLORREF>(static_cast<unsigned long>(texture.GetColor())));
    plat::FillRect(dc, client, face);
    plat::DeleteObject(face);
    plat::SetBkMode(dc, plat::TRANSPARENT);
    plat::SetTextColor(dc, plat::GetSysColor(plat::COLOR_BTNTEXT));
    plat::RECT text{client.left + kMessageMargin, client.top, client.right, client.bottom};
    plat::DrawTextA(dc, message.GetStr(), -1, &text,
                    plat::DT_LEFT | plat::DT_VCENTER | plat::DT_SINGLELINE | plat::DT_NOPREFIX);
    if (detail.Len() != 0) {
        plat::RECT measure = text;
        plat::DrawTextA(dc, message.GetStr(), -1, &measure,
                        plat::DT_CALCRECT | plat::DT_SINGLELINE | plat::DT_NOPREFIX);
        text.left = measure.right + kMessageGap;
        plat::DrawTextA(dc, detail.GetStr(), -1, &text,
                        plat::DT_LEFT | plat::DT_VCENTER | plat::DT_SINGLELINE | plat::DT_NOPREFIX |
                            plat::DT_END_ELLIPSIS);
    }
    plat::EndPaint(m_hWnd, &paint);
}
