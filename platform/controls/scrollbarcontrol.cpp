#include "platform/controls/scrollbarcontrol.h"

#include "platform/window/syscolor.h"

#include <algorithm>
#include <unordered_map>

namespace plat {

namespace {

constexpr UINT_PTR RepeatTimer = 1;
constexpr UINT FirstRepeatDelay = 400;
constexpr UINT RepeatDelay = 100;
constexpr int MinimumThumb = 8;

enum class Part { None, LineUp, LineDown, PageUp, PageDown, Thumb };

struct BarState {
    int minimum = 0;
    int maximum = 100;
    int position = 0;
    Part held = Part::None;
    int dragPosition = 0;
    int grabOffset = 0; // pointer minus thumb start while dragging
};

std::unordered_map<HWND, BarState>& ScrollBars() {
    static std::unordered_map<HWND, BarState> bars;
    return bars;
}

BarState* FindScrollBar(HWND hwnd) {
    const auto found = ScrollBars().find(hwnd);
    return found == ScrollBars().end() ? nullptr : &found->second;
}

bool IsVertical(HWND hwnd) {
    return (GetWindowStyle(hwnd) & SBS_VERT) != 0;
}

// The bar's measures along its length.
struct Geometry {
    int length = 0; // the whole bar
    int arrow = 0;  // each arrow
    int thumbStart = 0;
    int thumbLength = 0;
    int across = 0;
};

Geometry Measure(HWND hwnd, const BarState& state, int position) {
    RECT client;
    GetClientRect(hwnd, &client);
    Geometry g;
    const bool vertical = IsVertical(hwnd);
    g.length = vertical ? client.bottom : client.right;
    g.across = vertical ? client.right : client.bottom;
    g.arrow = std::min(g.across, g.length / 2);
    const int track = std::max(0, g.length - 2 * g.arrow);
    g.thumbLength = std::min(track, std::max(MinimumThumb, g.across));
    const int range = state.maximum - state.minimum;
    const int free = track - g.thumbLength;
    g.thumbStart =
        g.arrow + (range > 0 ? static_cast<int>(static_cast<long long>(position - state.minimum) *
                                                free / range)
                             : 0);
    return g;
}

int Along(HWND hwnd, LPARAM point) {
    return IsVertical(hwnd) ? PointParamY(point) : PointParamX(point);
}

Part PartAt(HWND hwnd, const BarState& state, LPARAM point) {
    const Geometry g = Measure(hwnd, state, state.position);
    const int at = Along(hwnd, point);
    if (at < g.arrow)
        return Part::LineUp;
    if (at >= g.length - g.arrow)
        return Part::LineDown;
    if (at < g.thumbStart)
        return Part::PageUp;
    if (at >= g.thumbStart + g.thumbLength)
        return Part::PageDown;
    return Part::Thumb;
}

void Notify(HWND hwnd, int code, int position) {
    const HWND parent = GetParent(hwnd);
    if (parent == nullptr)
        return;
    const WPARAM word =
        static_cast<WPARAM>(code & 0xFFFF) | (static_cast<WPARAM>(position & 0xFFFF) << 16);
    SendMessage(parent, IsVertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, word,
                reinterpret_cast<LPARAM>(hwnd));
}

int CodeOf(Part part) {
    switch (part) {
    case Part::LineUp:
        return SB_LINEUP;
    case Part::LineDown:
        return SB_LINEDOWN;
    case Part::PageUp:
        return SB_PAGEUP;
    default:
        return SB_PAGEDOWN;
    }
}

int PositionAt(HWND hwnd, const BarState& state, int thumbStart) {
    const Geometry g = Measure(hwnd, state, state.minimum);
    const int free = std::max(1, g.length - 2 * g.arrow - g.thumbLength);
    const int offset = std::clamp(thumbStart - g.arrow, 0, free);
    return state.minimum + static_cast<int>(static_cast<long long>(offset) *
                                            (state.maximum - state.minimum) / free);
}

void ButtonDown(HWND hwnd, BarState& state, LPARAM point) {
    state.held = PartAt(hwnd, state, point);
    SetCapture(hwnd);
    if (state.held == Part::Thumb) {
        state.dragPosition = state.position;
        state.grabOffset = Along(hwnd, point) - Measure(hwnd, state, state.position).thumbStart;
        return;
    }
    Notify(hwnd, CodeOf(state.held), state.position);
    SetTimer(hwnd, RepeatTimer, FirstRepeatDelay, nullptr);
}

void MouseMove(HWND hwnd, BarState& state, LPARAM point) {
    if (state.held != Part::Thumb)
        return;
    const int position = PositionAt(hwnd, state, Along(hwnd, point) - state.grabOffset);
    if (position == state.dragPosition)
        return;
    state.dragPosition = position;
    Notify(hwnd, SB_THUMBTRACK, position);
}

void ButtonUp(HWND hwnd, BarState& state) {
    if (state.held == Part::None)
        return;
    KillTimer(hwnd, RepeatTimer);
    if (GetCapture() == hwnd)
        ReleaseCapture();
    const Part held = state.held;
    state.held = Part::None;
    if (held == Part::Thumb)
        Notify(hwnd, SB_THUMBPOSITION, state.dragPosition);
    Notify(hwnd, SB_ENDSCROLL, 0);
}

void Repeat(HWND hwnd, BarState& state) {
    if (state.held == Part::None || state.held == Part::Thumb) {
        KillTimer(hwnd, RepeatTimer);
        return;
    }
    SetTimer(hwnd, RepeatTimer, RepeatDelay, nullptr);
    Notify(hwnd, CodeOf(state.held), state.position);
}

HBRUSH BackgroundBrush(HWND hwnd, HDC dc, bool* owned) {
    const WPARAM context = reinterpret_cast<WPARAM>(dc);
    const LPARAM self = reinterpret_cast<LPARAM>(hwnd);
    LRESULT brush = SendMessage(hwnd, OCM_CTLCOLORSCROLLBAR, context, self);
    if (brush == 0 && GetParent(hwnd) != nullptr)
        brush = SendMessage(GetParent(hwnd), WM_CTLCOLORSCROLLBAR, context, self);
    *owned = brush == 0;
    return brush != 0 ? reinterpret_cast<HBRUSH>(brush)
                      : CreateSolidBrush(GetSysColor(COLOR_SCROLLBAR));
}

RECT PartRect(bool vertical, int start, int length, int across) {
    return vertical ? RECT{0, start, across, start + length}
                    : RECT{start, 0, start + length, across};
}

void DrawBox(HDC dc, RECT rect) {
    const HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, rect, face);
    DeleteObject(face);
    DrawEdge(dc, &rect, EDGE_RAISED, BF_RECT);
}

void Paint(HWND hwnd, const BarState& state) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(hwnd, &paint);
    const bool vertical = IsVertical(hwnd);
    const int shown = state.held == Part::Thumb ? state.dragPosition : state.position;
    const Geometry g = Measure(hwnd, state, shown);
    bool owned = false;
    const HBRUSH background = BackgroundBrush(hwnd, dc, &owned);
    FillRect(dc, PartRect(vertical, g.arrow, g.length - 2 * g.arrow, g.across), background);
    if (owned)
        DeleteObject(background);
    DrawBox(dc, PartRect(vertical, 0, g.arrow, g.across));
    DrawBox(dc, PartRect(vertical, g.length - g.arrow, g.arrow, g.across));
    if (g.thumbLength > 0 && state.maximum > state.minimum)
        DrawBox(dc, PartRect(vertical, g.thumbStart, g.thumbLength, g.across));
    EndPaint(hwnd, &paint);
}

void FitToSystemThickness(HWND hwnd) {
    if (!(GetWindowStyle(hwnd) & SBS_TOPALIGN))
        return;
    RECT client;
    GetClientRect(hwnd, &client);
    RECT window;
    GetWindowRect(hwnd, &window);
    POINT origin{window.left, window.top};
    if (const HWND parent = GetParent(hwnd))
        ScreenToClient(parent, &origin);
    if (IsVertical(hwnd))
        MoveWindow(hwnd, origin.x, origin.y, ScrollBarThickness, client.bottom, 0);
    else
        MoveWindow(hwnd, origin.x, origin.y, client.right, ScrollBarThickness, 0);
}

LRESULT SetRange(HWND hwnd, BarState& state, WPARAM minimum, LPARAM maximum, bool redraw) {
    const int previous = state.position;
    state.minimum = static_cast<int>(minimum);
    state.maximum = static_cast<int>(maximum);
    state.position =
        std::clamp(state.position, state.minimum, std::max(state.minimum, state.maximum));
    if (redraw)
        InvalidateRect(hwnd, nullptr, 1);
    return previous;
}

LRESULT HandleRequest(HWND hwnd, BarState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case SBM_SETPOS: {
        const int previous = state.position;
        state.position = std::clamp(static_cast<int>(wParam), state.minimum,
                                    std::max(state.minimum, state.maximum));
        if (lParam)
            InvalidateRect(hwnd, nullptr, 1);
        return previous;
    }
    case SBM_GETPOS:
        return state.position;
    case SBM_SETRANGE:
        return SetRange(hwnd, state, wParam, lParam, false);
    case SBM_SETRANGEREDRAW:
        return SetRange(hwnd, state, wParam, lParam, true);
    case SBM_GETRANGE:
        if (wParam != 0)
            *reinterpret_cast<int*>(wParam) = state.minimum;
        if (lParam != 0)
            *reinterpret_cast<int*>(lParam) = state.maximum;
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        ScrollBars()[hwnd] = BarState{};
        FitToSystemThickness(hwnd);
        return 0;
    }
    BarState* state = FindScrollBar(hwnd);
    if (state == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY:
        ScrollBars().erase(hwnd);
        return 0;
    case WM_PAINT:
        Paint(hwnd, *state);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
        ButtonDown(hwnd, *state, lParam);
        return 0;
    case WM_MOUSEMOVE:
        MouseMove(hwnd, *state, lParam);
        return 0;
    case WM_LBUTTONUP:
        ButtonUp(hwnd, *state);
        return 0;
    case WM_TIMER:
        if (wParam == RepeatTimer)
            Repeat(hwnd, *state);
        return 0;
    default:
        return HandleRequest(hwnd, *state, message, wParam, lParam);
    }
}

} // namespace

void RegisterScrollBarClass() {
    RegisterControlClass(SCROLLBAR_CLASS, &ScrollBarProc);
}

bool CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    RegisterScrollBarClass();
    return CreateEx(0, SCROLLBAR_CLASS, style, rect, parent ? parent->GetSafeHwnd() : nullptr, id);
}

int CScrollBar::GetScrollPos() const {
    return static_cast<int>(SendMessage(SBM_GETPOS, 0, 0));
}

int CScrollBar::SetScrollPos(int position, bool redraw) {
    return static_cast<int>(SendMessage(SBM_SETPOS, static_cast<WPARAM>(position), redraw ? 1 : 0));
}

void CScrollBar::SetScrollRange(int minimum, int maximum, bool redraw) {
    SendMessage(redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(minimum), maximum);
}

void CScrollBar::GetScrollRange(int* minimum, int* maximum) const {
    SendMessage(SBM_GETRANGE, reinterpret_cast<WPARAM>(minimum), reinterpret_cast<LPARAM>(maximum));
}

} // namespace plat
