#include "platform/controls/rebarcontrol.h"

#include "platform/window/syscolor.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace plat {

namespace {

constexpr int GripperWidth = 10;
constexpr int BandBorder = 1;

struct Band {
    REBARBANDINFOA info;
    std::string text;
    RECT rect;
};

struct ReBarState {
    std::vector<Band> bands;
};

std::unordered_map<HWND, ReBarState>& ReBars() {
    static std::unordered_map<HWND, ReBarState> bars;
    return bars;
}

ReBarState* FindReBar(HWND hwnd) {
    const auto found = ReBars().find(hwnd);
    return found == ReBars().end() ? nullptr : &found->second;
}

SIZE ChildSize(const Band& band) {
    RECT child{};
    if (band.info.hwndChild != nullptr)
        GetClientRect(band.info.hwndChild, &child);
    const int width = std::max<int>(child.right, static_cast<int>(band.info.cxMinChild));
    const int height = std::max<int>(child.bottom, static_cast<int>(band.info.cyMinChild));
    return SIZE{width, height};
}

int Gripper(const Band& band) {
    return (band.info.fStyle & RBBS_NOGRIPPER) ? 0 : GripperWidth;
}

// Lays the bands out in rows (a break style starts a new row) within the bar's width (none
// while it is 0) and places their children: a child never reaches past the bar's right edge,
// so that a tool bar too wide for it learns its room (and may show a chevron). Answers the
// widest row's width and the rows' height.
SIZE PlaceBands(ReBarState& state, int barWidth) {
    int widest = 0;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    bool first = true;
    for (Band& band : state.bands) {
        if (band.info.fStyle & RBBS_HIDDEN) {
            band.rect = RECT{};
            continue;
        }
        SIZE child = ChildSize(band);
        if (!first && (band.info.fStyle & RBBS_BREAK)) {
            y += rowHeight;
            x = 0;
            rowHeight = 0;
        }
        if (barWidth > 0)
            child.cx = std::clamp<int>(barWidth - x - Gripper(band) - 2 * BandBorder, 0,
                                       static_cast<int>(child.cx));
        const int width = std::max<int>(static_cast<int>(band.info.cx),
                                        Gripper(band) + child.cx + 2 * BandBorder);
        const int height = child.cy + 2 * BandBorder;
        band.rect = RECT{x, y, x + width, y + height};
        if (band.info.hwndChild != nullptr)
            MoveWindow(band.info.hwndChild, x + Gripper(band) + BandBorder, y + BandBorder,
                       child.cx, child.cy, 1);
        x += width;
        widest = std::max(widest, x);
        rowHeight = std::max(rowHeight, height);
        first = false;
    }
    return SIZE{widest, y + rowHeight};
}

// Places the bands and gives the bar its parent's width and the rows' height.
void Layout(HWND bar, ReBarState& state) {
    RECT parentClient{};
    if (const HWND parent = GetParent(bar))
        GetClientRect(parent, &parentClient);
    RECT own;
    GetClientRect(bar, &own);
    const int width = parentClient.right > 0 ? parentClient.right : 0;
    const SIZE rows = PlaceBands(state, width);
    MoveWindow(bar, 0, 0, width > 0 ? width : std::max<int>(own.right, rows.cx), rows.cy, 1);
}

LRESULT InsertBand(HWND bar, ReBarState& state, WPARAM index, const REBARBANDINFOA* info) {
    if (info == nullptr)
        return 0;
    Band band;
    band.info = *info;
    if ((info->fMask & RBBIM_TEXT) && info->lpText != nullptr)
        band.text = info->lpText;
    band.info.lpText = nullptr;
    if (!(info->fMask & RBBIM_STYLE))
        band.info.fStyle = 0;
    if (band.info.hwndChild != nullptr && (info->fMask & RBBIM_CHILD)) {
        SetParent(band.info.hwndChild, bar);
        ShowWindow(band.info.hwndChild, SW_SHOW);
    } else {
        band.info.hwndChild = nullptr;
    }
    const auto at = static_cast<std::ptrdiff_t>(std::min<std::size_t>(index, state.bands.size()));
    state.bands.insert(state.bands.begin() + at, band);
    Layout(bar, state);
    return 1;
}

LRESULT GetBandInfo(const ReBarState& state, WPARAM index, REBARBANDINFOA* info) {
    if (info == nullptr || index >= state.bands.size())
        return 0;
    const Band& band = state.bands[index];
    const UINT mask = info->fMask;
    char* text = info->lpText;
    const UINT room = info->cch;
    *info = band.info;
    info->fMask = mask;
    info->lpText = text;
    info->cch = room;
    if ((mask & RBBIM_TEXT) && text != nullptr && room > 0) {
        const std::size_t n = std::min<std::size_t>(band.text.size(), room - 1);
        std::copy_n(band.text.begin(), n, text);
        text[n] = 0;
    }
    return 1;
}

void Paint(HWND bar, const ReBarState& state) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(bar, &paint);
    NMCUSTOMDRAW draw;
    draw.dwDrawStage = CDDS_PREPAINT;
    draw.hdc = dc;
    GetClientRect(bar, &draw.rc);
    const LRESULT whole = SendControlNotify(bar, NM_CUSTOMDRAW, &draw.hdr);
    for (std::size_t i = 0; i < state.bands.size(); ++i) {
        const Band& band = state.bands[i];
        if (band.info.fStyle & RBBS_HIDDEN)
            continue;
        NMCUSTOMDRAW item;
        item.dwDrawStage = CDDS_ITEM | CDDS_PREPAINT;
        item.hdc = dc;
        item.rc = band.rect;
        item.dwItemSpec = i;
        LRESULT answer = CDRF_DODEFAULT;
        if (whole & CDRF_NOTIFYITEMDRAW)
            answer = SendControlNotify(bar, NM_CUSTOMDRAW, &item.hdr);
        if (answer & CDRF_SKIPDEFAULT)
            continue;
        RECT edge = band.rect;
        DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
        if (Gripper(band) > 0) {
            RECT grip{band.rect.left + 3, band.rect.top + 3, band.rect.left + 6,
                      band.rect.bottom - 3};
            DrawEdge(dc, &grip, BDR_RAISEDINNER, BF_RECT);
        }
    }
    EndPaint(bar, &paint);
}

LRESULT HandleRequest(HWND bar, ReBarState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case RB_INSERTBANDA:
        return InsertBand(bar, state, wParam, reinterpret_cast<const REBARBANDINFOA*>(lParam));
    case RB_DELETEBAND:
        if (wParam >= state.bands.size())
            return 0;
        state.bands.erase(state.bands.begin() + static_cast<std::ptrdiff_t>(wParam));
        Layout(bar, state);
        return 1;
    case RB_GETBANDCOUNT:
        return static_cast<LRESULT>(state.bands.size());
    case RB_GETBARHEIGHT: {
        RECT client;
        GetClientRect(bar, &client);
        return client.bottom;
    }
    case RB_GETBANDINFOA:
        return GetBandInfo(state, wParam, reinterpret_cast<REBARBANDINFOA*>(lParam));
    case RB_SETBANDINFOA: {
        const auto* info = reinterpret_cast<const REBARBANDINFOA*>(lParam);
        if (info == nullptr || wParam >= state.bands.size())
            return 0;
        if (info->fMask & RBBIM_CHILDSIZE) {
            state.bands[wParam].info.cxMinChild = info->cxMinChild;
            state.bands[wParam].info.cyMinChild = info->cyMinChild;
        }
        Layout(bar, state);
        return 1;
    }
    case RB_SHOWBAND: {
        if (wParam >= state.bands.size())
            return 0;
        Band& band = state.bands[wParam];
        band.info.fStyle =
            lParam ? (band.info.fStyle & ~RBBS_HIDDEN) : (band.info.fStyle | RBBS_HIDDEN);
        if (band.info.hwndChild != nullptr)
            ShowWindow(band.info.hwndChild, lParam ? SW_SHOW : SW_HIDE);
        Layout(bar, state);
        InvalidateRect(bar, nullptr, 1);
        return 1;
    }
    default:
        return DefWindowProc(bar, message, wParam, lParam);
    }
}

LRESULT ReBarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        ReBars()[bar] = ReBarState{};
        return 0;
    }
    ReBarState* state = FindReBar(bar);
    if (state == nullptr)
        return DefWindowProc(bar, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY:
        ReBars().erase(bar);
        return 0;
    case WM_PAINT:
        Paint(bar, *state);
        return 0;
    case WM_SIZE:
        // Placed where its owner put it: only the bands follow the new width.
        PlaceBands(*state, PointParamX(lParam));
        return 0;
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(bar, &client);
        const HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
        FillRect(reinterpret_cast<HDC>(wParam), client, face);
        DeleteObject(face);
        return 1;
    }
    default:
        return HandleRequest(bar, *state, message, wParam, lParam);
    }
}

} // namespace

void RegisterReBarClass() {
    RegisterControlClass(REBARCLASSNAME, &ReBarProc);
}

bool CReBar::Create(CWnd* parent, DWORD controlStyle, DWORD style, UINT id) {
    RegisterReBarClass();
    return CreateEx(0, REBARCLASSNAME, style | controlStyle, RECT{},
                    parent ? parent->GetSafeHwnd() : nullptr, id);
}

bool CReBar::AddBar(CWnd* bar, const char* text, HBITMAP background, DWORD bandStyle) {
    REBARBANDINFOA info;
    info.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_TEXT | RBBIM_BACKGROUND;
    info.fStyle = bandStyle;
    info.hwndChild = bar ? bar->GetSafeHwnd() : nullptr;
    if (info.hwndChild != nullptr) {
        RECT child;
        GetClientRect(info.hwndChild, &child);
        info.cxMinChild = static_cast<UINT>(child.right);
        info.cyMinChild = static_cast<UINT>(child.bottom);
    }
    info.lpText = const_cast<char*>(text);
    info.hbmBack = background;
    return SendMessage(RB_INSERTBANDA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&info)) !=
           0;
}

int CReBar::GetBandCount() const {
    return static_cast<int>(SendMessage(RB_GETBANDCOUNT, 0, 0));
}

bool CReBar::GetBandInfo(int index, REBARBANDINFOA* info) const {
    return index >= 0 && SendMessage(RB_GETBANDINFOA, static_cast<WPARAM>(index),
                                     reinterpret_cast<LPARAM>(info)) != 0;
}

} // namespace plat
