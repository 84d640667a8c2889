#include "framework/window/rzprogressctrl.h"

#include "framework/draw/outputdevice.h"
#include "platform/controls/commoncontrols.h"
#include "platform/window/window.h"

#include <cstdio>
#include <string>

bool RZProgressCtrl::Create(plat::DWORD style, const plat::RECT& rect, plat::CWnd* parent,
                            plat::UINT id) {
    return plat::CProgressCtrl::Create(style, rect, parent, id) && SubclassWindow();
}

std::string RZProgressCtrl::PercentText() const {
    int lower = 0;
    int upper = 0;
    GetRange(lower, upper);
    // A range without width has nothing left to do.
    const int percent =
        upper == lower ? 100 : static_cast<int>((GetPos() - lower) * 100.0 / (upper - lower));
    char text[16];
    std::snprintf(text, sizeof text, "%02d%%", percent);
    return text;
}

void RZProgressCtrl::DrawPercentage() {
    plat::RECT client;
    plat::GetClientRect(m_hWnd, &client);
    const plat::HDC dc = plat::GetDC(m_hWnd);
    const std::string text = PercentText();
    plat::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &client,
                    plat::DT_CENTER | plat::DT_VCENTER | plat::DT_SINGLELINE);
    plat::ReleaseDC(m_hWnd, dc);
}

plat::LRESULT RZProgressCtrl::DefWindowProc(plat::UINT message, plat::WPARAM wParam,
                                            plat::LPARAM lParam) {
    const plat::LRESULT result = plat::CProgressCtrl::DefWindowProc(message, wParam, lParam);
    if (message == plat::WM_PAINT && showPercentage)
        DrawPercentage();
    return result;
}

void RZProgressCtrl::EraseBackground(plat::HDC dc) {
    OutputDevice device(dc);
    plat::RECT client;
    plat::GetClientRect(m_hWnd, &client);
    plat::POINT origin{0, 0};
    plat::ClientToScreen(m_hWnd, &origin);
    device.Erase(background, CRectangle(0, 0, client.right - 1, client.bottom - 1), origin.x,
                 origin.y);
}

plat::BOOL RZProgressCtrl::OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                    plat::LRESULT* result) {
    switch (message) {
    case plat::WM_ERASEBKGND:
        EraseBackground(reinterpret_cast<plat::HDC>(wParam));
        *result = 1;
        return 1;
    case plat::WM_PAINT:
        *result = DefWindowProc(message, wParam, lParam);
        return 1;
    default:
        return 0;
    }
}
