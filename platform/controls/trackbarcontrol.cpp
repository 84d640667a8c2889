/*
 * Implements a slider that keeps a position inside a range for each window, and a class-library
 * wrapper that reaches it through TBM_ messages. ThumbRect turns a position into pixels and
 * PositionAt turns pixels back; painting, ticks, clicks and dragging rest on this pair, so both
 * have to change together. Keyboard, mouse and screen-reader input runs MoveTo, which clamps and
 * repaints, and then Notify, which reports to the parent. That order matters, because Notify reads
 * the position from the state. Positions and ranges set by TBM_ messages are not reported to the
 * parent.
 */
#include "platform/controls/trackbarcontrol.h"

#include "platform/window/accessibility.h"
#include "platform/window/syscolor.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace plat {

namespace {

// Free space at both ends of the track, before the channel begins.
constexpr int ChannelInset = 8;
constexpr int ChannelThickness = 4;
constexpr int ThumbThickness = 10; // along the track
constexpr int ThumbInset = 4;      // across the track, on each side
constexpr int TickLength = 3;

struct TrackState {
    int minimum = 0;
    int maximum = 100;
    int position = 0;
    int ticFrequency = 1;
    int lineSize = 1;
    int pageSize = 20;
    // True between a press on the thumb and the release of the button; mouse moves change the
    // position only during that time.
    bool dragging = false;
};

std::unordered_map<HWND, TrackState>& Tracks() {
    // Entries live from WM_CREATE to WM_DESTROY. A reference to one stays valid while other
    // trackbars are added, as unordered_map does not move its elements.
    static std::unordered_map<HWND, TrackState> tracks;
    return tracks;
}

TrackState* FindTrackBar(HWND hwnd) {
    const auto found = Tracks().find(hwnd);
    return found == Tracks().end() ? nullptr : &found->second;
}

bool IsVerticalTrackBar(HWND hwnd) {
    return (GetWindowStyle(hwnd) & TBS_VERT) != 0;
}

RECT Client(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    return client;
}

// The channel; for a vertical bar left and right hold the track's top and bottom.
RECT ChannelRect(HWND hwnd) {
    // A horizontal bar of 216 by 30 gives left 8, right 208, top (30 - 4) / 2 = 13 and bottom 17.
    // In a control too short for both insets, right is held at left, so the channel is empty
    // rather than inverted.
    const RECT client = Client(hwnd);
    const bool vertical = IsVerticalTrackBar(hwnd);
    const int length = vertical ? client.bottom : client.right;
    const int across = vertical ? client.right : client.bottom;
    const int top = (across - ChannelThickness) / 2;
    return RECT{ChannelInset, top, std::max(ChannelInset, length - ChannelInset),
                top + ChannelThickness};
}

RECT ThumbRect(HWND hwnd, const TrackState& state) {
    const RECT client = Client(hwnd);
    const RECT channel = ChannelRect(hwnd);
    // The thumb's leading edge travels the channel length less the thumb itself, so at the maximum
    // the thumb ends flush with the channel. The lower limit of 1 serves very small controls.
    const int length = std::max<int>(1, channel.right - channel.left - ThumbThickness);
    // At least 1, because an empty range, with minimum equal to maximum, would divide by zero
    // below.
    const int range = std::max(1, state.maximum - state.minimum);
    // With a channel from 8 to 208 the travel is 190, so position 50 of 0 to 100 starts at 8 + 50
    // * 190 / 100 = 103 and the thumb covers 103 to 113. The product is formed in 64 bits because
    // a large range times the length can exceed an int.
    const int start =
        channel.left +
        static_cast<int>(static_cast<long long>(state.position - state.minimum) * length / range);
    if (IsVerticalTrackBar(hwnd))
        return RECT{ThumbInset, start, std::max(ThumbInset, client.right - ThumbInset),
                    start + ThumbThickness};
    return RECT{start, ThumbInset, start + ThumbThickness,
                std::max(ThumbInset, client.bottom - ThumbInset)};
}

// The channel in client coordinates for drawing.
RECT DrawnChannel(HWND hwnd) {
    const RECT channel = ChannelRect(hwnd);
    // Swaps the axes back for a vertical bar; ChannelRect keeps the track direction in left and
    // right whatever the style, which lets the position arithmetic ignore orientation.
    if (IsVerticalTrackBar(hwnd))
        return RECT{channel.top, channel.left, channel.bottom, channel.right};
    return channel;
}

int Clamp(const TrackState& state, int position) {
    // If the maximum lies below the minimum, the minimum wins. That can happen between two
    // requests that set the ends one after the other, and std::clamp has no defined result there.
    return std::max(state.minimum, std::min(state.maximum, position));
}

void Notify(HWND hwnd, const TrackState& state, int code) {
    const HWND parent = GetParent(hwnd);
    if (parent == nullptr)
        return;
    // The low word carries the code and the high word the low 16 bits of the position. A position
    // of 70000 arrives as 4464, so an owner with a large range has to ask with TBM_GETPOS.
    const WPARAM word =
        static_cast<WPARAM>(code & 0xFFFF) | (static_cast<WPARAM>(state.position & 0xFFFF) << 16);
    // The bar's handle in lParam lets a parent tell several sliders, and ordinary scroll bars,
    // apart.
    SendMessage(parent, IsVerticalTrackBar(hwnd) ? WM_VSCROLL : WM_HSCROLL, word,
                reinterpret_cast<LPARAM>(hwnd));
}

void MoveTo(HWND hwnd, TrackState& state, int position) {
    const int before = state.position;
    state.position = Clamp(state, position);
    // Repaints with erasing, since Paint does not clear the place the thumb has left.
    InvalidateRect(hwnd, nullptr, 1);
    // The accessibility event is raised for a real change only; a step against the end of the
    // range raises none.
    if (state.position != before)
        NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
}

// A slider holds its position within its range, named by the label before it; a screen
// reader moves it a line at a time or sets a position.
void DescribeTrackBar(HWND hwnd, const TrackState& state, AccessibleQuery& query) {
    query.role = AccessibleRole::Slider;
    query.name = AccessibleLabelOf(hwnd);
    query.hasValue = true;
    query.minimum = state.minimum;
    query.maximum = state.maximum;
    query.current = state.position;
    query.value = std::to_string(state.position);
    query.actions = {AccessibleIncrease, AccessibleDecrease};
}

// Finds the position that would centre the thumb on the point.
int PositionAt(HWND hwnd, const TrackState& state, LPARAM point) {
    const RECT channel = ChannelRect(hwnd);
    const int length = std::max<int>(1, channel.right - channel.left - ThumbThickness);
    const int along = IsVerticalTrackBar(hwnd) ? PointParamY(point) : PointParamX(point);
    // Takes off half the thumb and the channel start. With the channel from 8 to 208, x = 108
    // gives 108 - 5 - 8 = 95, and 95 * 100 / 190 = 50, the reverse of the example in ThumbRect.
    // Points beyond the ends are brought back by Clamp.
    const int pixel = along - ThumbThickness / 2 - channel.left;
    return Clamp(state, state.minimum + static_cast<int>(static_cast<long long>(pixel) *
                                                         (state.maximum - state.minimum) / length));
}

bool Inside(const RECT& r, LPARAM point) {
    const int x = PointParamX(point);
    const int y = PointParamY(point);
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Also carries out the screen reader's steps, so both kinds of input give the owner the same
// notifications.
void KeyDown(HWND hwnd, TrackState& state, WPARAM key) {
    int code = -1;
    int target = state.position;
    switch (key) {
    case VK_LEFT:
    // Up lowers the position and down raises it, in a vertical bar as well, where the minimum is
    // at the top.
    case VK_UP:
        code = TB_LINEUP;
        target -= state.lineSize;
        break;
    case VK_RIGHT:
    case VK_DOWN:
        code = TB_LINEDOWN;
        target += state.lineSize;
        break;
    case VK_PRIOR:
        code = TB_PAGEUP;
        target -= state.pageSize;
        break;
    case VK_NEXT:
        code = TB_PAGEDOWN;
        target += state.pageSize;
        break;
    case VK_HOME:
        code = TB_TOP;
        target = state.minimum;
        break;
    case VK_END:
        code = TB_BOTTOM;
        target = state.maximum;
        break;
    default:
        // Other keys leave before the notifications, so the initial code of -1 is not sent.
        return;
    }
    // The target may lie outside the range: from 95 a page of 20 asks for 115 and MoveTo stops at
    // 100. The owner is notified even when the position could not move.
    MoveTo(hwnd, state, target);
    Notify(hwnd, state, code);
    Notify(hwnd, state, TB_ENDTRACK);
}

void ButtonDown(HWND hwnd, TrackState& state, LPARAM point) {
    SetFocus(hwnd);
    if (Inside(ThumbRect(hwnd, state), point)) {
        state.dragging = true;
        // With the capture, moves and the release still arrive here when the pointer leaves the
        // control during a drag.
        SetCapture(hwnd);
        return;
    }
    // Decided before the position changes. A click that maps to exactly the current position
    // counts as lying after it.
    const bool before = PositionAt(hwnd, state, point) < state.position;
    // The thumb goes one page towards the click, not to it: from 50 a click at 90 gives 70 with a
    // page of 20.
    MoveTo(hwnd, state, state.position + (before ? -state.pageSize : state.pageSize));
    Notify(hwnd, state, before ? TB_PAGEUP : TB_PAGEDOWN);
    Notify(hwnd, state, TB_ENDTRACK);
}

void ButtonUp(HWND hwnd, TrackState& state) {
    // A release also follows a click beside the thumb, which has already sent its notifications in
    // ButtonDown.
    if (!state.dragging)
        return;
    state.dragging = false;
    ReleaseCapture();
    // The final position is reported first and the end of tracking last, the same closing order as
    // for a value set by a screen reader.
    Notify(hwnd, state, TB_THUMBPOSITION);
    Notify(hwnd, state, TB_ENDTRACK);
}

void FillWith(HDC dc, const RECT& rect, COLORREF color) {
    const HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, rect, brush);
    DeleteObject(brush);
}

void DrawTicks(HWND hwnd, HDC dc, const TrackState& state) {
    const DWORD style = GetWindowStyle(hwnd);
    // TBS_NOTICKS overrides TBS_AUTOTICKS. A frequency of zero or less has to stop here, since the
    // loop below would not advance towards the maximum.
    if (!(style & TBS_AUTOTICKS) || (style & TBS_NOTICKS) || state.ticFrequency <= 0)
        return;
    const RECT client = Client(hwnd);
    const bool vertical = IsVerticalTrackBar(hwnd);
    // A copy whose position is moved from tick to tick, so ThumbRect can place the marks without
    // touching the real position.
    TrackState tick = state;
    // Counts from the minimum, and the maximum gets a mark only if a step lands on it: 0 to 100 in
    // steps of 30 marks 0, 30, 60 and 90.
    for (int value = state.minimum; value <= state.maximum; value += state.ticFrequency) {
        tick.position = value;
        const RECT thumb = ThumbRect(hwnd, tick);
        // The mark sits at the middle of the thumb as it would stand at that value. A thumb from
        // 103 to 113 gives 108.
        const int at = vertical ? (thumb.top + thumb.bottom) / 2 : (thumb.left + thumb.right) / 2;
        const RECT mark = vertical ? RECT{client.right - TickLength, at, client.right, at + 1}
                                   : RECT{at, client.bottom - TickLength, at + 1, client.bottom};
        FillWith(dc, mark, GetSysColor(COLOR_BTNTEXT));
        // Adds the mirrored mark at the left or top edge; without this style ticks appear at the
        // right or bottom only.
        if (style & TBS_BOTH) {
            const RECT other =
                vertical ? RECT{0, at, TickLength, at + 1} : RECT{at, 0, at + 1, TickLength};
            FillWith(dc, other, GetSysColor(COLOR_BTNTEXT));
        }
    }
}

void DrawDefaultItem(HWND hwnd, HDC dc, const TrackState& state, std::uintptr_t item, RECT rect) {
    switch (item) {
    case TBCD_TICS:
        DrawTicks(hwnd, dc, state);
        break;
    case TBCD_CHANNEL:
        // BF_MIDDLE fills the inside of the channel too, which covers whatever lies beneath it.
        DrawEdge(dc, &rect, EDGE_SUNKEN, BF_RECT | BF_MIDDLE);
        break;
    default:
        FillWith(dc, rect, GetSysColor(COLOR_BTNFACE));
        DrawEdge(dc, &rect, EDGE_RAISED, BF_RECT);
        break;
    }
}

void Paint(HWND hwnd, const TrackState& state) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(hwnd, &paint);
    NMCUSTOMDRAW draw;
    draw.dwDrawStage = CDDS_PREPAINT;
    draw.hdc = dc;
    draw.rc = Client(hwnd);
    const LRESULT whole = SendControlNotify(hwnd, NM_CUSTOMDRAW, &draw.hdr);
    // Later items are drawn over earlier ones, so the thumb has to come last to lie on the
    // channel.
    const std::uintptr_t items[] = {TBCD_TICS, TBCD_CHANNEL, TBCD_THUMB};
    for (std::uintptr_t item : items) {
        NMCUSTOMDRAW part;
        part.dwDrawStage = CDDS_ITEMPREPAINT;
        part.hdc = dc;
        part.dwItemSpec = item;
        part.rc = item == TBCD_THUMB     ? ThumbRect(hwnd, state)
                  : item == TBCD_CHANNEL ? DrawnChannel(hwnd)
                                         : Client(hwnd);
        LRESULT answer = CDRF_DODEFAULT;
        // Owners that did not ask for item notifications in their first answer get none, and the
        // parts are drawn by default.
        if (whole & CDRF_NOTIFYITEMDRAW)
            answer = SendControlNotify(hwnd, NM_CUSTOMDRAW, &part.hdr);
        if (!(answer & CDRF_SKIPDEFAULT))
            DrawDefaultItem(hwnd, dc, state, item, part.rc);
    }
    // The dotted frame round the whole control shows that it has the keyboard.
    if (GetFocus() == hwnd) {
        const RECT client = Client(hwnd);
        DrawFocusRect(dc,
                      RECT{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1});
    }
    EndPaint(hwnd, &paint);
}

LRESULT HandleRequest(HWND hwnd, TrackState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case TBM_GETPOS:
        return state.position;
    case TBM_GETRANGEMIN:
        return state.minimum;
    case TBM_GETRANGEMAX:
        return state.maximum;
    case TBM_SETPOS: {
        const int before = state.position;
        // Does not go through MoveTo, because here the caller decides with wParam whether to
        // repaint. The accessibility event is still raised on a change.
        state.position = Clamp(state, static_cast<int>(lParam));
        if (wParam)
            InvalidateRect(hwnd, nullptr, 1);
        if (state.position != before)
            NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
        return 0;
    }
    case TBM_SETRANGE:
        // Both ends are packed as signed 16-bit values: a low word of 0xFFF6 means -10. Wider
        // ranges need the two separate requests.
        state.minimum = static_cast<std::int16_t>(lParam & 0xFFFF);
        state.maximum = static_cast<std::int16_t>((lParam >> 16) & 0xFFFF);
        // The range requests leave the switch to share the clamping and the optional repaint at
        // the end; the other cases return directly.
        break;
    case TBM_SETRANGEMIN:
        state.minimum = static_cast<int>(lParam);
        break;
    case TBM_SETRANGEMAX:
        state.maximum = static_cast<int>(lParam);
        break;
    case TBM_SETTICFREQ:
        state.ticFrequency = static_cast<int>(wParam);
        InvalidateRect(hwnd, nullptr, 1);
        return 0;
    case TBM_SETPAGESIZE: {
        const int previous = state.pageSize;
        state.pageSize = static_cast<int>(lParam);
        // The answer is the former size, which lets a caller restore it later.
        return previous;
    }
    case TBM_SETLINESIZE: {
        const int previous = state.lineSize;
        state.lineSize = static_cast<int>(lParam);
        return previous;
    }
    case TBM_GETTHUMBRECT:
        if (lParam != 0)
            *reinterpret_cast<RECT*>(lParam) = ThumbRect(hwnd, state);
        return 0;
    case TBM_GETCHANNELRECT:
        if (lParam != 0)
            *reinterpret_cast<RECT*>(lParam) = ChannelRect(hwnd);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    // A new range: the position stays inside it.
    state.position = Clamp(state, state.position);
    // The caller chooses whether to repaint. A position moved by the new range raises neither a
    // notification nor an accessibility event.
    if (wParam)
        InvalidateRect(hwnd, nullptr, 1);
    return 0;
}

LRESULT TrackBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        Tracks()[hwnd] = TrackState{};
        return 0;
    }
    TrackState* state = FindTrackBar(hwnd);
    // Covers messages that arrive before WM_CREATE or after WM_DESTROY, when there is no entry.
    if (state == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY:
        Tracks().erase(hwnd);
        return 0;
    case WM_PAINT:
        Paint(hwnd, *state);
        return 0;
    case WM_ERASEBKGND:
        // Paint relies on this fill: it draws the parts but not the area between them.
        FillWith(reinterpret_cast<HDC>(wParam), Client(hwnd), GetSysColor(COLOR_BTNFACE));
        return 1;
    case WM_KEYDOWN:
        KeyDown(hwnd, *state, wParam);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The focus frame depends on GetFocus at paint time, so both gaining and losing the focus
        // need a repaint.
        InvalidateRect(hwnd, nullptr, 1);
        return 0;
    case WM_GETOBJECT:
        if (lParam)
            DescribeTrackBar(hwnd, *state, *reinterpret_cast<AccessibleQuery*>(lParam));
        return 1;
    case WM_ACCESSIBLEACTION:
        // A step as the arrow keys make it, told to the owner the same way.
        if ((wParam != AccessibleIncrease && wParam != AccessibleDecrease) ||
            !IsWindowEnabled(hwnd))
            return 0;
        KeyDown(hwnd, *state, wParam == AccessibleIncrease ? VK_RIGHT : VK_LEFT);
        return 1;
    case WM_ACCESSIBLEVALUE: {
        if (lParam == 0 || !IsWindowEnabled(hwnd))
            return 0;
        const double wanted = *reinterpret_cast<const double*>(lParam);
        // Written as a negated test so that a NaN, which fails every comparison, is refused as
        // well. Values outside the range are refused rather than clamped.
        if (!(wanted >= state->minimum && wanted <= state->maximum))
            return 0;
        // The fraction is cut off, so 12.9 becomes 12.
        MoveTo(hwnd, *state, static_cast<int>(wanted));
        Notify(hwnd, *state, TB_THUMBPOSITION);
        Notify(hwnd, *state, TB_ENDTRACK);
        return 1;
    }
    case WM_LBUTTONDOWN:
        ButtonDown(hwnd, *state, lParam);
        return 0;
    case WM_MOUSEMOVE:
        if (state->dragging) {
            // The first move of a drag centres the thumb on the pointer, wherever on the thumb it
            // was pressed.
            MoveTo(hwnd, *state, PositionAt(hwnd, *state, lParam));
            Notify(hwnd, *state, TB_THUMBTRACK);
        }
        return 0;
    case WM_LBUTTONUP:
        ButtonUp(hwnd, *state);
        return 0;
    default:
        return HandleRequest(hwnd, *state, message, wParam, lParam);
    }
}

} // namespace

void RegisterTrackBarClass() {
    RegisterControlClass(TRACKBAR_CLASS, &TrackBarProc);
}

bool CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    // Registration is repeated at each creation, so a caller need not register the class first.
    RegisterTrackBarClass();
    return CreateEx(0, TRACKBAR_CLASS, style, rect, parent ? parent->GetSafeHwnd() : nullptr, id);
}

int CSliderCtrl::GetPos() const {
    return static_cast<int>(SendMessage(TBM_GETPOS, 0, 0));
}

int CSliderCtrl::GetRangeMin() const {
    return static_cast<int>(SendMessage(TBM_GETRANGEMIN, 0, 0));
}

int CSliderCtrl::GetRangeMax() const {
    return static_cast<int>(SendMessage(TBM_GETRANGEMAX, 0, 0));
}

void CSliderCtrl::SetPos(int position) {
    // Asks for a repaint; the parent receives no scroll message for a position set this way.
    SendMessage(TBM_SETPOS, 1, position);
}

void CSliderCtrl::SetRange(int minimum, int maximum, bool redraw) {
    // Two requests instead of TBM_SETRANGE, which holds 16 bits for each end. Only the second may
    // repaint, so the half-changed range is not drawn by request. The position ends up as if
    // clamped once: 50 in 0 to 100, given 200 to 300, goes to 200 and stays there.
    SendMessage(TBM_SETRANGEMIN, 0, minimum);
    SendMessage(TBM_SETRANGEMAX, redraw ? 1 : 0, maximum);
}

void CSliderCtrl::SetTicFreq(int frequency) {
    // A negative frequency survives the trip through WPARAM, as the control casts it back to int;
    // zero or less draws no ticks.
    SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(frequency), 0);
}

void CSliderCtrl::GetThumbRect(RECT* rect) const {
    // Client coordinates of the control; a null pointer is ignored.
    SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(rect));
}

void CSliderCtrl::GetChannelRect(RECT* rect) const {
    SendMessage(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(rect));
}

} // namespace plat
