/*
 * Runs a tab control that paints its own tabs and background when visual styles are off and leaves
 * both to the system when they are on. Creating or adopting a window sets the owner-draw style to
 * match and then routes the window's messages to OnWndMsg. From there clicks, right clicks and tab
 * steps reach the links and the remembered focus index, while erase and draw messages use the
 * current texture and the colour derived from it.
 */
#include "app/dialogs/rztabctrl.h"

#include "app/core/system/systeminfo.h"
#include "framework/draw/gradient.h"
#include "framework/draw/virtualdevice.h"
#include "framework/window/zwdata.h"
#include "platform/controls/controlwnd.h"
#include "platform/window/gdi.h"
#include "platform/window/syscolor.h"

#include <cstring>

namespace {

// Whether the system draws the controls (visual styles in use).
bool TabCtrlUsesVisualStyles() {
    // Missing framework data counts as no visual styles, so the control then draws itself.
    const ZWData* data = GetPZWData();
    return data && data->HasVisualStyles();
}

// Where an owner-drawn tab's text starts inside its rectangle.
constexpr int kTabTextLeft = 4;
constexpr int kTabTextTop = 3;
// The longest tab text read for drawing, with its terminating zero.
constexpr int kTabTextBuffer = 100;

} // namespace

// The strip starts in the program's light grey, or the desktop's face colour where it sets a
// palette, until its pane gives it the design's texture.
RZTabCtrl::RZTabCtrl()
    : backColour(DesktopColorOr(ColorButtonFace, Color(192u << 8, 192u << 8, 192u << 8))),
      texture(backColour) {
    tabTextColours.fill(plat::GetSysColor(plat::COLOR_WINDOWTEXT));
}

RZTabCtrl::~RZTabCtrl() = default;

bool RZTabCtrl::Create(plat::DWORD style, const plat::RECT& rect, plat::CWnd* parent,
                       plat::UINT id) {
    // Without this style the control would not ask its owner to draw the tabs, and DrawItem would
    // not be reached.
    if (!TabCtrlUsesVisualStyles())
        style |= plat::TCS_OWNERDRAWFIXED;
    return plat::CTabCtrl::Create(style, rect, parent, id) && plat::SubclassWindowObject(*this);
}

bool RZTabCtrl::SubclassWindow(plat::HWND window) {
    if (!window)
        return false;
    // The handle must be stored before PreSubclassWindow, which changes the style of m_hWnd. An
    // adopted window was not made through Create, so the owner-draw style has to be added
    // afterwards.
    m_hWnd = window;
    PreSubclassWindow();
    return plat::SubclassWindowObject(*this);
}

void RZTabCtrl::PreSubclassWindow() {
    if (!TabCtrlUsesVisualStyles())
        plat::SetWindowStyle(m_hWnd, plat::GetWindowStyle(m_hWnd) | plat::TCS_OWNERDRAWFIXED);
}

// The returned brush belongs to the control and is replaced by the next call, so callers must not
// delete it or hold on to it.
Brush* RZTabCtrl::ChangeBackgroundTexture(const Texture& newTexture) {
    texture = newTexture;
    // The texture's colour is resolved against the window's device context; when there is none,
    // the previous background colour remains the starting point.
    if (const plat::HDC dc = m_hWnd ? plat::GetDC(m_hWnd) : nullptr) {
        VirtualDevice device(dc);
        backColour = texture.GetColor(&device);
        plat::ReleaseDC(m_hWnd, dc);
    }
    // Displays with 8 bits or fewer keep the unlightened colour.
    if (SystemInfo::GetColorDepth() > 8)
        backColour.Lighten(10, 1);
    backBrush = std::make_unique<Brush>(backColour);
    return backBrush.get();
}

void RZTabCtrl::CycleFocus(bool backwards) {
    // An empty control has nothing to cycle, and a count of 0 would make the remainder below a
    // division by zero.
    const int count = GetItemCount();
    if (count <= 0)
        return;
    const int focus = int(plat::SendMessage(m_hWnd, plat::TCM_GETCURFOCUS, 0, 0));
    // Stepping back adds count - 1 so the sum does not go negative at the first tab: with 4 tabs,
    // going back from 0 gives 3 % 4 = 3, and going forward from 3 gives 4 % 4 = 0.
    const int next = (focus + (backwards ? count - 1 : 1)) % count;
    plat::SendMessage(m_hWnd, plat::TCM_SETCURFOCUS, plat::WPARAM(next), 0);
}

void RZTabCtrl::StepTab(bool backwards) {
    CycleFocus(backwards);
    // The index is asked back from the control, so it records the focus actually in force rather
    // than the one requested.
    focusIndex = int(plat::SendMessage(m_hWnd, plat::TCM_GETCURFOCUS, 0, 0));
}

void RZTabCtrl::DrawItem(const plat::DRAWITEMSTRUCT& item) {
    // The buffer starts zeroed, so a tab whose text cannot be read is drawn without text.
    char text[kTabTextBuffer] = {};
    plat::TCITEM tab;
    tab.mask = plat::TCIF_TEXT;
    tab.pszText = text;
    tab.cchTextMax = kTabTextBuffer;
    plat::SendMessage(m_hWnd, plat::TCM_GETITEM, item.itemID, reinterpret_cast<plat::LPARAM>(&tab));
    const Color fill = backBrush ? backBrush->GetColor() : backColour;
    const plat::HBRUSH brush =
        plat::CreateSolidBrush(plat::COLORREF(static_cast<unsigned long>(fill)));
    plat::FillRect(item.hDC, item.rcItem, brush);
    plat::DeleteObject(brush);
    plat::SetBkMode(item.hDC, plat::TRANSPARENT);
    plat::SetBkColor(item.hDC, plat::COLORREF(static_cast<unsigned long>(backColour)));
    // Tabs beyond the colour table keep the text colour already set in the device context; the
    // check also keeps the index inside the array.
    if (item.itemID < plat::UINT(kTabTextColourCount))
        plat::SetTextColor(item.hDC, tabTextColours[item.itemID]);
    plat::TextOut(item.hDC, item.rcItem.left + kTabTextLeft, item.rcItem.top + kTabTextTop, text,
                  int(std::strlen(text)));
}

bool RZTabCtrl::EraseBackground(plat::HDC dc) {
    // False makes OnWndMsg report the message as unhandled, which leaves the erasing to the
    // default processing.
    if (TabCtrlUsesVisualStyles())
        return false;
    plat::RECT client{};
    plat::GetClientRect(m_hWnd, &client);
    // A gradient is reduced to its average colour and laid as one flat fill.
    if (texture.IsGradient()) {
        const Color average = texture.GetPGradient()->GetAverageColor();
        const plat::HBRUSH brush =
            plat::CreateSolidBrush(plat::COLORREF(static_cast<unsigned long>(average)));
        plat::FillRect(dc, client, brush);
        plat::DeleteObject(brush);
        return true;
    }
    // A bitmap texture is laid as a pattern from the control's corner (the platform's brushes
    // have no origin to align it to the screen).
    Brush fill(texture);
    plat::FillRect(dc, client, fill.GetOrCreatePCBrush());
    return true;
}

plat::BOOL RZTabCtrl::OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                               plat::LRESULT* result) {
    switch (message) {
    case kStepTabMessage:
        StepTab(wParam != 0);
        *result = 1;
        return 1;
    case plat::WM_LBUTTONDOWN:
        // With ignoreClicks set the click is swallowed: it is reported as handled, but neither the
        // control nor the link hears of it.
        if (!ignoreClicks) {
            // The control's own procedure is called directly and first, so the tab change has
            // already happened when the focus is read and the link is called.
            plat::CallControlClassProc(m_hWnd, message, wParam, lParam);
            focusIndex = int(plat::SendMessage(m_hWnd, plat::TCM_GETCURFOCUS, 0, 0));
            selectLink.Call(this);
        }
        *result = 0;
        return 1;
    case plat::WM_RBUTTONDOWN: {
        // The point lives on the stack, so a handler must copy it if it needs the position after
        // the call.
        plat::POINT point{plat::PointParamX(lParam), plat::PointParamY(lParam)};
        rightClickLink.Call(&point);
        *result = 0;
        return 1;
    }
    case plat::WM_ERASEBKGND:
        if (!EraseBackground(reinterpret_cast<plat::HDC>(wParam)))
            return 0;
        *result = 1;
        return 1;
    case plat::OCM_DRAWITEM:
        if (!lParam)
            return 0;
        DrawItem(*reinterpret_cast<const plat::DRAWITEMSTRUCT*>(lParam));
        *result = 1;
        return 1;
    default:
        return plat::CTabCtrl::OnWndMsg(message, wParam, lParam, result);
    }
}
