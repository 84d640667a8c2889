/*
 * Paints a native static control through owner-draw requests and answers its colour requests.
 * RZStatic receives the messages and draws the text itself, but asks its Static wrapper for the
 * background brush. Whether visual styles are on decides between themed background and brush, and
 * OnThemeChanged adjusts the window style when that changes.
 */
#include "framework/window/static.h"

#include "framework/window/visualstylist.h"
#include "framework/window/zwdata.h"

namespace {

constexpr plat::DWORD OwnerDrawBits = 0x0D;

bool VisualStyles() {
    const ZWData* data = GetPZWData();
    return data != nullptr && data->HasVisualStyles();
}

} // namespace

plat::BOOL RZStatic::OnChildNotify(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                   plat::LRESULT* result) {
    switch (message) {
    case plat::WM_DRAWITEM:
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        *result = 1;
        return 1;
    case plat::WM_CTLCOLORSTATIC: {
        const plat::HBRUSH brush = wrapper->ColorRequestBrush();
        // Without a brush the request counts as not handled, which leaves the colours to the
        // default handling.
        if (brush == nullptr)
            return 0;
        plat::SetBkMode(reinterpret_cast<plat::HDC>(wParam), plat::TRANSPARENT);
        *result = reinterpret_cast<plat::LRESULT>(brush);
        return 1;
    }
    case plat::WM_NOTIFY:
        *result = plat::CDRF_DODEFAULT;
        return 1;
    default:
        return 0;
    }
}

void RZStatic::DrawItem(const DRAWITEMSTRUCT& item) {
    const plat::RECT& area = item.rcItem;
    if (VisualStyles()) {
        const VisualStylist stylist(GetSafeHwnd(), SString("Toolbar"), 1, 0);
        if (stylist.IsValid()) {
            stylist.DrawThemeParentBackground(
                GetSafeHwnd(), item.hDC, CRectangle(area.left, area.top, area.right, area.bottom));
            // Keeps the text output from filling the character cells over the background just
            // drawn.
            plat::SetBkMode(item.hDC, plat::TRANSPARENT);
        }
    }
    const std::string text = plat::GetWindowText(GetSafeHwnd());
    plat::SIZE size;
    plat::GetTextExtentPoint32A(item.hDC, text.c_str(), static_cast<int>(text.size()), &size);
    // Centres the text by its measured height: an area from 0 to 20 and text 13 high give 10 + 0 -
    // 6 = 4.
    plat::TextOutA(item.hDC, area.left, (area.bottom - area.top) / 2 + area.top - size.cy / 2,
                   text.c_str(), static_cast<int>(text.size()));
}

Static::Static() = default;

Static::Static(Window* parentWindow, int style) {
    const int id = AttachToParent(parentWindow);
    InitStatic(parentWindow, style, 0, id);
}

Static::~Static() = default;

void Static::InitStatic(Window* parentWindow, int style, int staticKind, int id) {
    CreateStatic(parentWindow ? parentWindow->GetPCWnd() : nullptr, style, staticKind, id);
    FinishControlCreate();
    ChangeUpdateMode(true);
}

void Static::CreateStatic(CWnd* parentWnd, int style, int, int id) {
    plat::RegisterStaticClass();
    unsigned long platformStyle = plat::WS_CHILD | OwnerDrawBits;
    TranslateControlStyles(platformStyle, style);
    platformStatic = new RZStatic(this);
    CreateNativeControl(platformStatic, plat::WC_STATIC, platformStyle, 0, plat::RECT{0, 0, 70, 20},
                        parentWnd, id);
    // The size is in tenths of a point at 96 dots per inch: 85 * 96 / 720 is 11.33, which MulDiv
    // rounds to 11. The font is a member because a native control uses the handle without owning
    // it, so it must outlive this call.
    staticFont = std::make_unique<Font>(SString("MS Sans Serif"), -plat::MulDiv(85, 96, 720));
    SendFontToControl(staticFont->GethFont());
}

plat::HBRUSH Static::ColorRequestBrush() {
    if (VisualStyles() || !backgroundBrush)
        return nullptr;
    return backgroundBrush->GetOrCreatePCBrush();
}

void Static::OnThemeChanged() {
    const plat::HWND hwnd = GetHWND();
    // The type bits form one number, not separate flags, so the old type is cleared first; a
    // leftover 0x03 combined with 0x0D would give 0x0F, another type.
    const plat::DWORD style = plat::GetWindowStyle(hwnd) & ~plat::SS_TYPEMASK;
    plat::SetWindowStyle(hwnd, VisualStyles() ? style : (style | OwnerDrawBits));
    plat::InvalidateRect(hwnd, nullptr, 1);
}

// The base class still does its focus work; only its answer is dropped.
bool Static::ProcessFocusMsg(unsigned message, unsigned wParam, long lParam) {
    Window::ProcessFocusMsg(message, wParam, lParam);
    return false;
}

bool Static::ProcessCommandMsg(unsigned long) {
    return false;
}

bool Static::ProcessDrawItem(DRAWITEMSTRUCT*) {
    return false;
}
