#include "framework/window/dialogbitmapbutton.h"

#include "framework/base/sstring.h"
#include "framework/window/visualstylist.h"
#include "framework/window/zwdata.h"
#include "platform/controls/commoncontrols.h"
#include "platform/system/messagequeue.h"
#include "platform/system/sysinfo.h"
#include "platform/window/syscolor.h"

#include <algorithm>

namespace {

constexpr plat::COLORREF MagentaKey = 0xFF00FF;
constexpr plat::UINT DT_HIDEPREFIX_FLAG = 0x00100000;
constexpr plat::UINT WM_QUERYUISTATE = 0x0129;
constexpr plat::UINT UISF_HIDEACCEL = 0x2;

CRectangle Inclusive(const plat::RECT& r) {
    return CRectangle(int(r.left), int(r.top), int(r.right) - 1, int(r.bottom) - 1);
}

void FillFace(plat::HDC dc, const plat::RECT& rect, plat::COLORREF color) {
    plat::HBRUSH brush = plat::CreateSolidBrush(color);
    plat::FillRect(dc, rect, brush);
    plat::DeleteObject(brush);
}

} // namespace

// ---- CDCBitmap ----

CDCBitmap::CDCBitmap(plat::HDC dc, plat::HGDIOBJ object) : memory(plat::CreateCompatibleDC(dc)) {
    if (object != nullptr)
        previous = plat::SelectObject(memory, object);
}

CDCBitmap::CDCBitmap(plat::HDC targetDc, const plat::RECT& area)
    : target(targetDc), rect(area), memory(plat::CreateCompatibleDC(targetDc)) {
    created = plat::CreateCompatibleBitmap(targetDc, int(area.right - area.left),
                                           int(area.bottom - area.top));
    if (created != nullptr)
        previous = plat::SelectObject(memory, created);
}

CDCBitmap::~CDCBitmap() {
    if (created != nullptr && target != nullptr)
        plat::BitBlt(target, int(rect.left), int(rect.top), int(rect.right - rect.left),
                     int(rect.bottom - rect.top), memory, 0, 0, plat::SRCCOPY);
    if (previous != nullptr)
        plat::SelectObject(memory, previous);
    if (created != nullptr)
        plat::DeleteObject(created);
    plat::DeleteDC(memory);
}

// ---- RZDialogBitmapButton ----

RZDialogBitmapButton::RZDialogBitmapButton() = default;

RZDialogBitmapButton::~RZDialogBitmapButton() {
    if (fadePicture != nullptr)
        plat::DeleteObject(fadePicture);
}

void RZDialogBitmapButton::SetPngBitmap(const Bitmap& bitmap) {
    pngBitmap = bitmap;
}

bool RZDialogBitmapButton::UseVistaEffects() {
    if (newerEffects < 0) {
        plat::OsVersionInfoEx info;
        newerEffects = plat::GetVersionEx(info) && info.platformId == plat::VER_PLATFORM_WIN32_NT &&
                               info.majorVersion > 5
                           ? 1
                           : 0;
    }
    return newerEffects == 1;
}

bool RZDialogBitmapButton::HitTest() {
    if (m_hWnd == nullptr)
        return false;
    plat::HWND capture = plat::GetCapture();
    if (capture != nullptr && capture != m_hWnd)
        return false;
    plat::POINT cursor{0, 0};
    plat::RECT area{0, 0, 0, 0};
    if (!plat::GetCursorPos(&cursor) || !plat::GetWindowRect(m_hWnd, &area))
        return false;
    if (cursor.x < area.left || cursor.x >= area.right || cursor.y < area.top ||
        cursor.y >= area.bottom)
        return false;
    // The layer cannot ask for the window under the cursor: the button's own rectangle
    // stands for it, so an enabled button under the cursor is hot.
    return plat::IsWindowEnabled(m_hWnd) != 0;
}

bool RZDialogBitmapButton::AlphaBlt(plat::HDC dest, const plat::RECT& destRect, plat::HDC source,
                                    const plat::RECT& sourceRect, int alpha) {
    plat::BLENDFUNCTION blend;
    blend.BlendOp = plat::AC_SRC_OVER;
    blend.SourceConstantAlpha = plat::BYTE(std::clamp(alpha, 0, 255));
    return plat::AlphaBlend(
        dest, int(destRect.left), int(destRect.top), int(destRect.right - destRect.left),
        int(destRect.bottom - destRect.top), source, int(sourceRect.left), int(sourceRect.top),
        int(sourceRect.right - sourceRect.left), int(sourceRect.bottom - sourceRect.top), blend);
}

int RZDialogBitmapButton::FadeSteps(int newState, int previousState) {
    switch (newState) {
    case StateNormal:
        return previousState == StateHot ? 20 : 4;
    case StateHot:
        return previousState == StatePressed ? 4 : 2;
    case StatePressed:
        return 2;
    case StateDefaulted:
        return previousState == StateHot ? 20 : 2;
    default:
        return 4;
    }
}

void RZDialogBitmapButton::DrawThemedBackground(plat::HDC dc, const plat::RECT& rect,
                                                int drawState) {
    VisualStylist stylist(m_hWnd, SString("Button"), 1, drawState);
    if (stylist.IsValid())
        stylist.DrawBackground(dc, Inclusive(rect));
    else
        FillFace(dc, rect, plat::GetSysColor(plat::COLOR_BTNFACE));
}

void RZDialogBitmapButton::DrawThemedVistaEffects(plat::HDC dc, int drawState,
                                                  const plat::RECT& rect) {
    if (!UseVistaEffects())
        return;
    if (fadeSteps > 0 && fadePicture != nullptr) {
        CDCBitmap fade(dc, fadePicture);
        AlphaBlt(dc, rect, fade.GetSafeHdc(), rect, fadeAlphaStep * fadeSteps);
        pulse = 0;
    }
    if (fadeSteps > 0 || drawState != StateDefaulted)
        return;
    int width = int(rect.right - rect.left);
    int height = int(rect.bottom - rect.top);
    plat::HBITMAP scratch = plat::CreateScreenBitmap(width + 2, height + 2);
    if (scratch == nullptr)
        return;
    {
        CDCBitmap copy(dc, scratch);
        plat::BitBlt(copy.GetSafeHdc(), 0, 0, width, height, dc, int(rect.left), int(rect.top),
                     plat::SRCCOPY);
        int glow = int(pulse * 12.5);
        if (pulse >= 20)
            glow = 500 - glow;
        plat::RECT grown{rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1};
        plat::RECT whole{0, 0, width, height};
        AlphaBlt(dc, rect, copy.GetSafeHdc(), grown.left < 0 ? whole : grown, glow / 2);
        DrawThemedBackground(copy.GetSafeHdc(), whole, StateHot);
        plat::RECT shrunk{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
        AlphaBlt(dc, shrunk, copy.GetSafeHdc(), whole, glow);
    }
    plat::DeleteObject(scratch);
}

int RZDialogBitmapButton::DrawContent(plat::HDC dc, const std::string& source, plat::RECT content,
                                      plat::UINT format, int, bool hidePrefix) {
    std::string text = source;
    if (format & plat::DT_SINGLELINE)
        std::replace(text.begin(), text.end(), '\n', ' ');
    auto font = reinterpret_cast<plat::HFONT>(plat::SendMessage(m_hWnd, plat::WM_GETFONT, 0, 0));
    plat::HGDIOBJ old = font ? plat::SelectObject(dc, font) : nullptr;
    int mode = plat::SetBkMode(dc, plat::TRANSPARENT);
    plat::RECT extent = content;
    plat::DrawTextA(dc, text.c_str(), -1, &extent,
                    (format & plat::DT_SINGLELINE) | plat::DT_CALCRECT);
    int textHeight = int(extent.bottom - extent.top);
    plat::RECT place = content;
    if (format & plat::DT_VCENTER) {
        place.top = (content.top + content.bottom) / 2 - textHeight / 2;
        place.bottom = place.top + textHeight;
    } else if (format & plat::DT_BOTTOM) {
        place.top = content.bottom - textHeight;
    }
    plat::SetTextColor(dc, plat::GetSysColor(plat::COLOR_BTNTEXT));
    plat::DrawTextA(dc, text.c_str(), -1, &place, format | (hidePrefix ? DT_HIDEPREFIX_FLAG : 0));
    plat::SetBkMode(dc, mode);
    plat::RECT measure = content;
    plat::DrawTextA(dc, text.c_str(), -1, &measure,
                    (format & plat::DT_SINGLELINE) | plat::DT_CALCRECT);
    if (old != nullptr)
        plat::SelectObject(dc, old);
    return int(measure.right - measure.left);
}

int RZDialogBitmapButton::DrawTextContent(plat::HDC dc, const plat::RECT& content, int drawState) {
    std::string text = plat::GetWindowText(m_hWnd);
    if (text.empty())
        return 0;
    plat::UINT style = GetButtonStyle();
    plat::UINT format = (style & 0x100) ? 0 : (style & 0x200) ? 2 : 1;
    format |= (style & 0x400) ? 0 : (style & 0x800) ? 8 : 4;
    if (!(style & 0x2000))
        format |= plat::DT_SINGLELINE;
    auto cues = long(plat::SendMessage(m_hWnd, WM_QUERYUISTATE, 0, 0));
    cues = std::max(cues, 0L);
    return DrawContent(dc, text, content, format, drawState, (cues & UISF_HIDEACCEL) != 0);
}

void RZDialogBitmapButton::DrawImage(plat::HDC dc, const plat::RECT& rect, plat::HBITMAP image,
                                     int textWidth) {
    plat::BITMAP info;
    if (image == nullptr || !plat::GetObject(image, &info))
        return;
    int w = int(rect.right - rect.left);
    int h = int(rect.bottom - rect.top);
    int iw = int(info.bmWidth);
    int ih = int(info.bmHeight);
    int x = (w - iw) / 2;
    if (textWidth != 0)
        x = (w - iw) / 2 - textWidth / 2 - iw / 2;
    int y = (h - ih) / 2;
    CDCBitmap source(dc, image);
    plat::TransparentBlt(dc, int(rect.left) + x, int(rect.top) + y, iw, ih, source.GetSafeHdc(), 0,
                         0, iw, ih, MagentaKey);
}

void RZDialogBitmapButton::DrawNonThemedButtonBackground(plat::HDC dc, const plat::RECT& rect,
                                                         bool pushed, bool focused, bool enabled) {
    FillFace(dc, rect, plat::GetSysColor(plat::COLOR_BTNFACE));
    plat::RECT frame = rect;
    if (focused && !pushed)
        frame = plat::RECT{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    plat::DrawEdge(dc, &frame, pushed ? plat::EDGE_SUNKEN : plat::EDGE_RAISED, plat::BF_RECT);
    (void)enabled; // the inactive frame looks like the normal one here
    if (focused) {
        plat::COLORREF text = plat::GetSysColor(plat::COLOR_BTNTEXT);
        FillFace(dc, plat::RECT{rect.left, rect.top, rect.right, rect.top + 1}, text);
        FillFace(dc, plat::RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, text);
        FillFace(dc, plat::RECT{rect.left, rect.top, rect.left + 1, rect.bottom}, text);
        FillFace(dc, plat::RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, text);
    }
}

void RZDialogBitmapButton::DrawItem(plat::DRAWITEMSTRUCT* item) {
    if (item == nullptr || m_hWnd == nullptr)
        return;
    if (!timerRunning) {
        plat::SetTimer(m_hWnd, DialogButtonTimer, 50, nullptr);
        timerRunning = 1;
    }
    plat::RECT rect{0, 0, 0, 0};
    plat::GetClientRect(m_hWnd, &rect);
    CDCBitmap picture(item->hDC, rect);
    plat::HDC dc = picture.GetSafeHdc();
    if (plat::HWND parent = plat::GetParent(m_hWnd))
        plat::SendMessage(parent, plat::WM_CTLCOLORBTN, reinterpret_cast<plat::WPARAM>(item->hDC),
                          reinterpret_cast<plat::LPARAM>(m_hWnd));
    bool enabled = plat::IsWindowEnabled(m_hWnd) != 0;
    bool pushed = enabled && (GetState() & plat::BST_PUSHED) != 0;
    bool isHot = enabled && HitTest();
    bool focused = plat::GetFocus() == m_hWnd;
    ZWData* data = GetPZWData();
    if (data == nullptr || !data->HasVisualStyles()) {
        DrawNonThemedButtonBackground(dc, rect, pushed, focused, enabled);
        DrawImage(dc, rect, GetBitmap(), 0);
        return;
    }
    int newState = !enabled        ? StateDisabled
                   : pushed        ? StatePressed
                   : isHot         ? StateHot
                   : defaultButton ? StateDefaulted
                                   : StateNormal;
    int previousState = state != 0 ? state : newState;
    state = newState;
    if (UseVistaEffects() && previousState != newState) {
        plat::HBITMAP before = plat::CreateScreenBitmap(int(rect.right), int(rect.bottom));
        {
            CDCBitmap old(dc, before);
            DrawThemedBackground(old.GetSafeHdc(), rect, previousState);
            DrawThemedVistaEffects(old.GetSafeHdc(), previousState, rect);
        }
        if (fadePicture != nullptr)
            plat::DeleteObject(fadePicture);
        fadePicture = before;
        fadeSteps = FadeSteps(newState, previousState);
        fadeAlphaStep = 250 / fadeSteps;
    }
    DrawThemedBackground(dc, rect, newState);
    DrawThemedVistaEffects(dc, newState, rect);
    plat::RECT content{rect.left + 3, rect.top + 3, rect.right - 3, rect.bottom - 3};
    int textWidth = DrawTextContent(dc, content, newState);
    plat::HBITMAP image = pngBitmap.GetSize().Width() > 0 ? pngBitmap.GetHBitmap() : GetBitmap();
    DrawImage(dc, rect, image, textWidth);
}

plat::UINT RZDialogBitmapButton::OnGetDlgCode() {
    if (!plat::IsWindowEnabled(m_hWnd))
        return DLGC_BUTTON;
    return DLGC_BUTTON | (defaultButton ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

plat::LRESULT RZDialogBitmapButton::OnSetStyle(plat::WPARAM style, plat::LPARAM redraw) {
    int isDefault = (style & 0xF) == plat::BS_DEFPUSHBUTTON ? 1 : 0;
    if (isDefault != defaultButton) {
        defaultButton = isDefault;
        plat::InvalidateRect(m_hWnd, nullptr, 0);
    }
    // The platform button receives the style with the owner-draw bits, whatever the dialog
    // manager asked for; the guard lets that message pass straight through.
    plat::WPARAM kept = (style & ~plat::WPARAM(0x4)) | plat::BS_OWNERDRAW;
    settingStyle = true;
    SetButtonStyle(plat::UINT(kept), plat::BOOL(redraw != 0));
    settingStyle = false;
    return 0;
}

void RZDialogBitmapButton::OnTimer(plat::UINT_PTR) {
    int nowHot = HitTest() ? 1 : 0;
    if (nowHot != hot) {
        hot = nowHot;
        plat::InvalidateRect(m_hWnd, nullptr, 0);
    }
    if (!UseVistaEffects())
        return;
    if (fadeSteps > 0) {
        --fadeSteps;
        plat::InvalidateRect(m_hWnd, nullptr, 0);
    } else if (state == StateDefaulted) {
        pulse = pulse >= 40 ? 0 : pulse + 1;
        if (pulse % 2 == 0)
            plat::InvalidateRect(m_hWnd, nullptr, 0);
    }
}

bool RZDialogBitmapButton::OnEraseBkgnd(plat::HDC) {
    return true;
}

void RZDialogBitmapButton::OnDestroy() {
    if (timerRunning) {
        plat::KillTimer(m_hWnd, DialogButtonTimer);
        timerRunning = 0;
    }
    if (fadePicture != nullptr) {
        plat::DeleteObject(fadePicture);
        fadePicture = nullptr;
    }
}

plat::BOOL RZDialogBitmapButton::OnChildNotify(plat::UINT message, plat::WPARAM wParam,
                                               plat::LPARAM lParam, plat::LRESULT* result) {
    if (message != plat::WM_DRAWITEM)
        return CButton::OnChildNotify(message, wParam, lParam, result);
    DrawItem(reinterpret_cast<plat::DRAWITEMSTRUCT*>(lParam));
    *result = 1;
    return 1;
}

plat::BOOL RZDialogBitmapButton::OnWndMsg(plat::UINT message, plat::WPARAM wParam,
                                          plat::LPARAM lParam, plat::LRESULT* result) {
    switch (message) {
    case WM_GETDLGCODE:
        *result = plat::LRESULT(OnGetDlgCode());
        return 1;
    case plat::WM_TIMER:
        if (wParam == DialogButtonTimer)
            OnTimer(wParam);
        return 0;
    case plat::WM_DESTROY:
        OnDestroy();
        return 0;
    case plat::WM_ERASEBKGND:
        *result = OnEraseBkgnd(reinterpret_cast<plat::HDC>(wParam)) ? 1 : 0;
        return 1;
    case plat::BM_SETSTYLE:
        if (settingStyle)
            return 0;
        *result = OnSetStyle(wParam, lParam);
        return 1;
    default:
        return CButton::OnWndMsg(message, wParam, lParam, result);
    }
}
