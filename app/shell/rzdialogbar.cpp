/*
 * Paints docked bars and keeps a drop-down list fitted inside one of them. Messages enter through
 * the window procedures: RZDialogBar answers erasing and right clicks itself and passes the rest
 * to the platform, while CComboBar lets that happen first and then places its list on a size
 * change. The list exists only after OnInitDialog has succeeded, so sizing code checks its handle
 * first. listWidth is shared by SetComboWidth, which stores it, and the size handling, which uses
 * it as an upper limit.
 */
#include "app/shell/rzdialogbar.h"

#include "framework/draw/outputdevice.h"
#include "framework/window/zwdata.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/window/gdi.h"
#include "platform/window/gdiobject.h"

#include <algorithm>
#include <cstring>

namespace {

// The list's style: child, visible, vertical scroll bar, drop-down list with strings.
constexpr plat::DWORD ComboBarListStyle = 0x50200203;
// The list's font: "Arial" of 8.5 points, as pixels at 96 per inch.
constexpr int ComboBarFontPixels = 11;
// Most pixels of the list's selection field and of the gap before it.
constexpr int ComboBarMaxItemHeight = 16;
constexpr int ComboBarMaxLeft = 20;

// The state is asked for at each call and not kept, so a change of style takes effect at the next
// erase. Without framework data the bar paints its own texture.
bool BarDrawsWithVisualStyles() {
    const ZWData* data = GetPZWData();
    return data && data->HasVisualStyles();
}

} // namespace

bool RZDialogBar::EraseBackground(plat::HDC dc, plat::LRESULT* answer) {
    if (BarDrawsWithVisualStyles()) {
        // The parent paints the bar's part of its own background.
        *answer = 0;
        // The parent draws into the bar's own device context, and its answer is passed on as the
        // bar's. Without a context or a parent the answer stays 0, which tells the system that the
        // background was not erased.
        const plat::HWND parent = plat::GetParent(m_hWnd);
        if (!dc || !parent)
            return true;
        *answer =
            plat::SendMessage(parent, plat::WM_ERASEBKGND, reinterpret_cast<plat::WPARAM>(dc), 0);
        return true;
    }
    plat::RECT client;
    plat::GetClientRect(m_hWnd, &client);
    // The bar's top left corner in screen coordinates goes along with a plain texture; a gradient
    // needs only the area.
    plat::POINT corner{0, 0};
    plat::ClientToScreen(m_hWnd, &corner);
    OutputDevice device(dc);
    // The rectangle names its last column and row, hence the -1: a client area of 200 by 30 gives
    // 0 to 199 and 0 to 29.
    const CRectangle area(0, 0, client.right - 1, client.bottom - 1);
    if (backgroundTexture.IsGradient())
        device.Erase(*backgroundTexture.GetPGradient(), area);
    else
        device.Erase(backgroundTexture, area, corner.x, corner.y);
    *answer = 1;
    return true;
}

plat::LRESULT RZDialogBar::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                      plat::LPARAM lParam) {
    switch (message) {
    case plat::WM_ERASEBKGND: {
        plat::LRESULT answer = 0;
        if (EraseBackground(reinterpret_cast<plat::HDC>(wParam), &answer))
            return answer;
        break;
    }
    case plat::WM_MOVE:
        // With visual styles the background depends on the bar's place.
        if (BarDrawsWithVisualStyles())
            plat::InvalidateRect(m_hWnd, nullptr, 1);
        break;
    case plat::WM_RBUTTONDOWN: {
        // The casts to short keep the sign: 0xFFFF means -1, not 65535. Coordinates can be
        // negative, for instance while the mouse is captured.
        plat::POINT point{static_cast<short>(lParam & 0xFFFF),
                          static_cast<short>((lParam >> 16) & 0xFFFF)};
        plat::ClientToScreen(m_hWnd, &point);
        // The link gets the address of a local variable, so a handler must copy the point if it
        // needs it after returning. The click ends here, whether or not a handler is set.
        if (rightClickLink.IsSet())
            rightClickLink.Call(&point);
        return 0;
    }
    default:
        break;
    }
    return plat::CDialogBar::WindowProc(message, wParam, lParam);
}

// --- combo bar ---

CComboBar::CComboBar() = default;

CComboBar::~CComboBar() {
    // The control goes before the members are destroyed, because it still uses listFont, which is
    // released right after this body. Clearing the handle keeps later code from using a dead
    // window.
    if (list.m_hWnd)
        plat::DestroyWindow(list.m_hWnd);
    list.m_hWnd = nullptr;
}

plat::BOOL CComboBar::OnInitDialog() {
    RZDialogBar::OnInitDialog();
    // The size here is provisional; the next size message gives the list its real place. If
    // creation fails, 0 is returned and no font is made.
    if (!list.CreateEx(0, plat::WC_COMBOBOX, ComboBarListStyle, plat::RECT{0, 0, 200, 300}, m_hWnd,
                       ListId))
        return 0;
    plat::LOGFONT description;
    // A negative height asks for the character height without internal leading: 8.5 points at 96
    // per inch are 11.3 pixels, cut to 11.
    description.lfHeight = -ComboBarFontPixels;
    description.lfWeight = plat::FW_NORMAL;
    std::strncpy(description.lfFaceName, "Arial", plat::LF_FACESIZE - 1);
    listFont.CreateFontIndirect(&description);
    // The control doesn't take ownership of the font, so listFont is a member and has to outlive
    // the list.
    list.SendMessage(plat::WM_SETFONT, reinterpret_cast<plat::WPARAM>(listFont.GetSafeHandle()), 1);
    return 1;
}

CComboBar::ListPlace CComboBar::PlaceList(int barWidth, int barHeight, int listWidth) {
    ListPlace place;
    // A bar of 500 by 30 with a list width of 450 gives height 16 (22 capped), width 450, x 20 (25
    // capped) and y 5. The cap on x means the list is centred only in narrower bars: at 300 wide
    // it is 270 wide at x 15, while in wide bars it stays near the left edge.
    place.itemHeight = std::min(static_cast<int>(barHeight * 0.75), ComboBarMaxItemHeight);
    place.width = std::min(static_cast<int>(barWidth * 0.9), listWidth);
    place.x = std::min((barWidth - place.width) / 2, ComboBarMaxLeft);
    place.y = (barHeight - place.itemHeight) / 2 - 2;
    return place;
}

plat::LRESULT CComboBar::WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    const plat::LRESULT answer = RZDialogBar::WindowProc(message, wParam, lParam);
    // Size messages can arrive before OnInitDialog has made the list, hence the handle check.
    if (message == plat::WM_SIZE && list.m_hWnd) {
        const ListPlace place = PlaceList(static_cast<int>(lParam & 0xFFFF),
                                          static_cast<int>((lParam >> 16) & 0xFFFF), listWidth);
        // The platform's list is its selection field; it drops its entries below by itself.
        plat::MoveWindow(list.m_hWnd, place.x, place.y, place.width, place.itemHeight, 1);
        plat::InvalidateRect(m_hWnd, nullptr, 1);
    }
    return answer;
}

SString CComboBar::GetText() const {
    return m_hWnd ? SString(plat::GetWindowText(m_hWnd).c_str()) : SString();
}

void CComboBar::SetComboWidth(int width) {
    // The width is stored even without a list, for later placing. An existing list takes it at
    // once in full; the limit of nine tenths of the bar applies again at the next size message.
    listWidth = width;
    if (!list.m_hWnd)
        return;
    plat::RECT placed;
    plat::GetWindowRect(list.m_hWnd, &placed);
    plat::SetWindowPos(list.m_hWnd, nullptr, 0, 0, width, placed.bottom - placed.top,
                       plat::SWP_NOMOVE | plat::SWP_NOZORDER);
}

plat::BOOL CComboBar::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    // The low word of wParam is the control and the high word its notification. Other
    // notifications of the list go on to the base class.
    if ((wParam & 0xFFFF) == ListId && ((wParam >> 16) & 0xFFFF) == plat::CBN_SELCHANGE) {
        if (selectionLink.IsSet())
            selectionLink.Call(this);
        return 1;
    }
    return RZDialogBar::OnCommand(wParam, lParam);
}
