#include "framework/window/tooltip.h"

#include "framework/draw/outputdevice.h"
#include "framework/draw/texture.h"
#include "platform/system/uiservice.h"
#include "platform/window/window.h"

#include <cmath>
#include <string>

namespace {

// Half the length of each arm of the cross that marks a point on the picture.
constexpr int CrossArm = 4;

// A platform rectangle (exclusive edges) as an inclusive framework rectangle.
CRectangle InclusiveRect(const plat::RECT& r) {
    return CRectangle(r.left, r.top, r.right - 1, r.bottom - 1);
}

} // namespace

// ---- RZToolTipCtrl ----

void RZToolTipCtrl::SetBitmap(Bitmap newPicture, bool stretchIt) {
    picture = newPicture;
    stretch = stretchIt;
}

void RZToolTipCtrl::EnableDrawBitmap(bool on) {
    drawBitmap = on;
    scalarX = 0.0f;
    scalarY = 0.0f;
}

void RZToolTipCtrl::SetText(const SString&) {}

plat::BOOL RZToolTipCtrl::OnWndMsg(plat::UINT message, plat::WPARAM, plat::LPARAM lParam,
                                   plat::LRESULT* result) {
    if (message != plat::OCM_NOTIFY || lParam == 0)
        return 0;
    auto* header = reinterpret_cast<plat::NMHDR*>(lParam);
    if (header->hwndFrom != m_hWnd)
        return 0;
    if (header->code == plat::NM_CUSTOMDRAW) {
        *result = OnCustomDraw(*reinterpret_cast<plat::NMCUSTOMDRAW*>(lParam));
        return 1;
    }
    if (header->code == plat::TTN_SHOW) {
        *result = OnTTNShow();
        return 1;
    }
    return 0;
}

plat::LRESULT RZToolTipCtrl::OnTTNShow() {
    return 0;
}

plat::LRESULT RZToolTipCtrl::OnCustomDraw(plat::NMCUSTOMDRAW& draw) {
    if (draw.dwDrawStage != plat::CDDS_PREPAINT)
        return plat::CDRF_DODEFAULT;
    const std::string text = plat::GetWindowText(m_hWnd);
    if (text.size() > 1 && text[0] == '@')
        drawBitmap = true;
    if (!drawBitmap)
        return plat::CDRF_DODEFAULT;
    try {
        DrawPicture(draw, text);
    } catch (...) {
        plat::GetUiService().MessageBox(m_hWnd, "Exception in Tooltip::OnCustomDraw", "",
                                        plat::MB_OK);
    }
    return plat::CDRF_SKIPDEFAULT;
}

void RZToolTipCtrl::DrawPicture(plat::NMCUSTOMDRAW& draw, const std::string& text) {
    plat::RECT client;
    plat::GetClientRect(m_hWnd, &client);
    plat::RECT window;
    plat::GetWindowRect(m_hWnd, &window);
    plat::RECT textRect = window;
    SendMessage(plat::TTM_ADJUSTRECT, 0, reinterpret_cast<plat::LPARAM>(&textRect));
    const int width = textRect.right - textRect.left;
    const int height = textRect.bottom - textRect.top;

    OutputDevice device(draw.hdc);
    const Color background(static_cast<unsigned long>(GetTipBkColor()));
    device.Erase(Texture(background), InclusiveRect(client), window.left, window.top);

    const Size size = picture.GetSize();
    const int offsetX = stretch ? 0 : textRect.left - window.left;
    const int offsetY = stretch ? 0 : textRect.top - window.top;
    const int x = (width - size.Width()) / 2 + offsetX - 1;
    const int y = (height - size.Height()) / 2 + offsetY - 1;
    if (stretch)
        device.DrawBitmap(Point(x, y), Size(width, height), picture);
    else if (transparent)
        device.DrawBitmapTransparent(Point(x, y), picture, Color(ColorMagenta));
    else
        device.DrawBitmap(Point(x, y), picture, 255);

    if (text.size() > 1 && text[1] == 'G') {
        const int cx = static_cast<int>(std::trunc(client.left + x + width * scalarX));
        const int cy = static_cast<int>(std::trunc(client.top + y + height * (1.0f - scalarY)));
        const Color yellow(ColorYellow);
        for (int d = 1; d <= CrossArm; ++d) {
            device.DrawPixel(Point(cx, cy - d), yellow);
            device.DrawPixel(Point(cx, cy + d), yellow);
            device.DrawPixel(Point(cx - d, cy), yellow);
            device.DrawPixel(Point(cx + d, cy), yellow);
        }
    }
}

// ---- ToolTip ----

ToolTip::ToolTip(Window* parentWindow) {
    InitToolTip(parentWindow, plat::TTS_NOPREFIX);
}

ToolTip::ToolTip(Window* parentWindow, unsigned long style) {
    InitToolTip(parentWindow, style);
}

ToolTip::~ToolTip() = default;

void ToolTip::InitToolTip(Window* parentWindow, unsigned long style) {
    parent = parentWindow;
    InitWindowBeforeCreate();
    CreateCToolTipCtrl(parentWindow ? parentWindow->GetPCWnd() : nullptr, style);
    FinishControlCreate();
}

void ToolTip::CreateCToolTipCtrl(CWnd* parentWnd, unsigned long style) {
    plat::RegisterToolTipClass();
    toolTipCtrl = new RZToolTipCtrl;
    // A tip is a window of its own above the others, never a child.
    CreateNativeControl(toolTipCtrl, plat::TOOLTIPS_CLASS,
                        style & ~static_cast<unsigned long>(plat::WS_CHILD | plat::WS_VISIBLE), 0,
                        plat::RECT{}, parentWnd, 0);
}

bool ToolTip::AddTool(CWnd* window, const char* text, const plat::RECT* rect, unsigned id) {
    return toolTipCtrl->AddTool(window, text, rect, id);
}

void ToolTip::DelTool(CWnd* window, unsigned id) {
    toolTipCtrl->DelTool(window, id);
}

void ToolTip::UpdateTipText(plat::CString& text, CWnd* window, unsigned id) {
    toolTipCtrl->UpdateTipText(text.GetString(), window, id);
}

void ToolTip::UpdateTipText(unsigned, CWnd* window, unsigned id) {
    toolTipCtrl->UpdateTipText("", window, id);
}

void ToolTip::SetText(const SString& text) {
    CWnd* owner = parent ? parent->GetPCWnd() : nullptr;
    toolTipCtrl->UpdateTipText(text.GetStr(), owner, 0);
}

void ToolTip::SetTitle(unsigned icon, const SString& title) {
    toolTipCtrl->SetTitle(icon, title.GetStr());
}

void ToolTip::SetDelayTime(unsigned milliseconds) {
    toolTipCtrl->SetDelayTime(milliseconds);
}

void ToolTip::RelayEvent(plat::MSG message) {
    toolTipCtrl->RelayEvent(&message);
}

int ToolTip::GetToolCount() {
    return toolTipCtrl->GetToolCount();
}

void ToolTip::ForceUpdate() {
    toolTipCtrl->Update();
}

void ToolTip::Pop() {
    toolTipCtrl->Pop();
}

void ToolTip::SetMargin(plat::RECT margins) {
    toolTipCtrl->SetMargin(&margins);
}

void ToolTip::SetBitmap(Bitmap picture, bool stretch) {
    toolTipCtrl->SetBitmap(picture, stretch);
}

void ToolTip::EnableDrawBitmap(bool on) {
    toolTipCtrl->EnableDrawBitmap(on);
}

void ToolTip::SetScalarX(float x) {
    toolTipCtrl->SetScalarX(x);
}

void ToolTip::SetScalarY(float y) {
    toolTipCtrl->SetScalarY(y);
}

void ToolTip::SetTransparent(bool on) {
    toolTipCtrl->SetTransparent(on);
}

void ToolTip::ParseLinks(CWnd*, const plat::RECT*, unsigned) {}
