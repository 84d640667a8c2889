/*
 * Paints the link in two passes: the text through the device context it is handed, then the
 * underline through one fetched for the window itself.
 */
#include "app/toolkit/widgets/curlbutton.h"

#include "platform/controls/commoncontrols.h"
#include "platform/window/gdi.h"
#include "platform/window/gdiobject.h"

#include <string>

void CUrlButton::DrawItem(const plat::DRAWITEMSTRUCT& item) {
    const std::string text = plat::GetWindowText(m_hWnd);
    plat::RECT rect = item.rcItem;
    const plat::COLORREF previous = plat::SetTextColor(item.hDC, kLinkColour);
    plat::DrawTextA(item.hDC, text.c_str(), -1, &rect, plat::DT_SINGLELINE | plat::DT_VCENTER);
    // The context belongs to the caller, so its text colour is put back.
    plat::SetTextColor(item.hDC, previous);

    plat::SIZE extent{0, 0};
    plat::GetTextExtentPoint32A(item.hDC, text.c_str(), static_cast<int>(text.size()), &extent);
    const plat::HDC dc = plat::GetDC(m_hWnd);
    const plat::HPEN pen = plat::CreatePen(plat::PS_SOLID, 1, kLinkColour);
    const plat::HGDIOBJ old = plat::SelectObject(dc, pen);
    // Counted from the window's top: a text extent of 13 puts the line at y 16.
    plat::MoveToEx(dc, 0, extent.cy + 3, nullptr);
    plat::LineTo(dc, extent.cx, extent.cy + 3);
    // A pen must be out of the device context before it is deleted.
    plat::SelectObject(dc, old);
    plat::DeleteObject(pen);
    plat::ReleaseDC(m_hWnd, dc);
}
