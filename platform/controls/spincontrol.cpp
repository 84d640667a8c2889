/*
 * Runs an up-down control as a window procedure over a table of states keyed by window handle.
 * SpinProc makes the entry on WM_CREATE and passes later messages with it to Handle until
 * WM_DESTROY erases it. Mouse, timer, keyboard and screen reader steps all meet in Step, which
 * takes in the buddy's typed number, moves the position, writes it back and then tells
 * accessibility and the parent. The CSpinButtonCtrl methods turn their arguments into UDM messages
 * for the window.
 */
#include "platform/controls/spincontrol.h"

#include "platform/window/accessibility.h"
#include "platform/window/gdi.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

namespace plat {

namespace {

constexpr int AlignedWidth = 16;
constexpr UINT_PTR SpinRepeatTimer = 1;
// The first wait after a press is 400 ms; WM_TIMER then sets the timer again at 100 ms, so a short
// click makes one step and a long hold runs.
constexpr UINT FirstRepeat = 400;
constexpr UINT NextRepeat = 100;
constexpr WPARAM SpinUpKey = 0x26;
constexpr WPARAM SpinDownKey = 0x28;
constexpr int SB_THUMBPOSITION_CODE = 4;

// What an up-down control keeps.
struct SpinState {
    // Lower may be greater than upper: the range then runs backwards and the up arrow lowers the
    // number.
    int lower = 0;
    int upper = 100;
    int position = 0;
    HWND buddy = nullptr;
    int heldStep = 0; // +1 or -1 while an arrow is held
};

// Elements of a std::map keep their address while others come and go, so a SpinState reference
// held by a handler stays valid until its own window's entry is erased.
std::map<HWND, SpinState>& SpinStates() {
    static std::map<HWND, SpinState> states;
    return states;
}

int Clamp(const SpinState& state, int value) {
    // std::clamp needs its low bound first, so a reversed range such as 100 to 0 is put in order
    // here.
    return std::clamp(value, std::min(state.lower, state.upper),
                      std::max(state.lower, state.upper));
}

// Reads the buddy's number into the position when it holds one.
void ReadBuddy(HWND hwnd, SpinState& state) {
    if (!state.buddy || !(GetWindowStyle(hwnd) & UDS_SETBUDDYINT))
        return;
    const std::string text = GetWindowText(state.buddy);
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        // stoi stops at the first character it cannot use, so the count must cover the whole text:
        // "12" gives 12, while "12a" stops after 2 of 3 characters and changes nothing. Empty text
        // and numbers too big for an int throw and end in the catch.
        if (used == text.size())
            state.position = Clamp(state, value);
    } catch (...) {
        // not a number: the position stays
    }
}

void WriteBuddy(HWND hwnd, const SpinState& state) {
    if (!state.buddy || !(GetWindowStyle(hwnd) & UDS_SETBUDDYINT))
        return;
    const std::string text = std::to_string(state.position);
    SendMessage(state.buddy, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// One step up (+1) or down (-1); the parent hears the new position.
void Step(HWND hwnd, SpinState& state, int direction) {
    // The field may have been typed in since the last step: with 7 typed over 3, a step up gives
    // 8, not 4.
    ReadBuddy(hwnd, state);
    // With lower 100 and upper 0, a step up from 50 gives 49, toward the upper end.
    const int increment = state.lower <= state.upper ? direction : -direction;
    const int next = Clamp(state, state.position + increment);
    // At the end of the range nothing moves, so neither the parent nor a screen reader is told.
    if (next == state.position)
        return;
    state.position = next;
    // Written before the parent is told, so a parent that reads the field while handling
    // WM_VSCROLL finds the new number.
    WriteBuddy(hwnd, state);
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
    SendMessage(GetParent(hwnd), WM_VSCROLL,
                MAKEWPARAM(SB_THUMBPOSITION_CODE, static_cast<unsigned>(state.position)),
                reinterpret_cast<LPARAM>(hwnd));
}

// An up-down control holds its number within its range, named by its field's label; a
// screen reader steps it or sets a number, as its arrows and its field do.
void DescribeSpin(HWND hwnd, SpinState& state, AccessibleQuery& query) {
    ReadBuddy(hwnd, state);
    query.role = AccessibleRole::SpinBox;
    query.name = AccessibleLabelOf(state.buddy ? state.buddy : hwnd);
    query.hasValue = true;
    query.minimum = std::min(state.lower, state.upper);
    query.maximum = std::max(state.lower, state.upper);
    query.current = state.position;
    query.value = std::to_string(state.position);
    query.actions = {AccessibleIncrease, AccessibleDecrease};
}

// Answers 1 when the request was taken and 0 when it was refused. A step at the end of the range
// still answers 1.
LRESULT SpinAction(HWND hwnd, SpinState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsWindowEnabled(hwnd))
        return 0;
    if (message == WM_ACCESSIBLEACTION) {
        if (wParam != AccessibleIncrease && wParam != AccessibleDecrease)
            return 0;
        Step(hwnd, state, wParam == AccessibleIncrease ? 1 : -1);
        return 1;
    }
    if (lParam == 0)
        return 0;
    const double wanted = *reinterpret_cast<const double*>(lParam);
    // The negated test also refuses NaN, which fails both comparisons. Once past it the value fits
    // an int, and the cast drops a fraction: 7.9 becomes 7.
    if (!(wanted >= std::min(state.lower, state.upper) &&
          wanted <= std::max(state.lower, state.upper)))
        return 0;
    state.position = static_cast<int>(wanted);
    WriteBuddy(hwnd, state);
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
    SendMessage(GetParent(hwnd), WM_VSCROLL,
                MAKEWPARAM(SB_THUMBPOSITION_CODE, static_cast<unsigned>(state.position)),
                reinterpret_cast<LPARAM>(hwnd));
    return 1;
}

// Takes the buddy and, with UDS_ALIGNRIGHT, sits at its right edge within its rectangle.
void AttachBuddy(HWND hwnd, SpinState& state, HWND buddy) {
    state.buddy = buddy;
    if (!buddy || !(GetWindowStyle(hwnd) & UDS_ALIGNRIGHT))
        return;
    RECT rect;
    GetWindowRect(buddy, &rect);
    POINT topLeft{rect.left, rect.top};
    // GetWindowRect answers screen coordinates, while MoveWindow places a child in its parent's
    // client coordinates.
    ScreenToClient(GetParent(buddy), &topLeft);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // A buddy at x 10 and 100 wide shrinks to 84, and the arrows take the 16 pixels from x 94. A
    // buddy narrower than 16 gives up its whole width.
    const int own = std::min(AlignedWidth, width);
    MoveWindow(buddy, topLeft.x, topLeft.y, width - own, height, 1);
    MoveWindow(hwnd, topLeft.x + width - own, topLeft.y, own, height, 1);
}

void DrawArrow(HDC dc, RECT box, bool up, bool pressed) {
    DrawEdge(dc, &box, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
    const int cx = (box.left + box.right) / 2;
    const int cy = (box.top + box.bottom) / 2;
    const HBRUSH black = CreateSolidBrush(GetSysColor(COLOR_BTNTEXT));
    const HGDIOBJ oldBrush = SelectObject(dc, black);
    POINT triangle[3];
    if (up) {
        triangle[0] = POINT{cx - 3, cy + 1};
        triangle[1] = POINT{cx + 3, cy + 1};
        triangle[2] = POINT{cx, cy - 2};
    } else {
        triangle[0] = POINT{cx - 3, cy - 1};
        triangle[1] = POINT{cx + 3, cy - 1};
        triangle[2] = POINT{cx, cy + 2};
    }
    Polygon(dc, triangle, 3);
    // The old brush goes back first, since a brush must not be deleted while a context still has
    // it selected.
    SelectObject(dc, oldBrush);
    DeleteObject(black);
}

void Paint(HWND hwnd, HDC dc, const SpinState& state) {
    RECT client;
    GetClientRect(hwnd, &client);
    // WM_LBUTTONDOWN splits clicks at the same middle. Change both together, or a click near it
    // would step the arrow that is not under the pointer.
    const int middle = (client.top + client.bottom) / 2;
    DrawArrow(dc, RECT{client.left, client.top, client.right, middle}, true, state.heldStep > 0);
    DrawArrow(dc, RECT{client.left, middle, client.right, client.bottom}, false,
              state.heldStep < 0);
}

LRESULT Handle(HWND hwnd, SpinState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        // This ends the object that state refers to, so nothing may use state afterwards.
        SpinStates().erase(hwnd);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(hwnd, &paint);
        Paint(hwnd, dc, state);
        EndPaint(hwnd, &paint);
        return 0;
    }
    // Paint covers the client area with two filled buttons, so an erase before it would add
    // nothing but flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_GETOBJECT:
        if (lParam)
            DescribeSpin(hwnd, state, *reinterpret_cast<AccessibleQuery*>(lParam));
        return 1;
    case WM_ACCESSIBLEACTION:
    case WM_ACCESSIBLEVALUE:
        return SpinAction(hwnd, state, message, wParam, lParam);
    case WM_LBUTTONDOWN: {
        RECT client;
        GetClientRect(hwnd, &client);
        const int y = static_cast<short>((lParam >> 16) & 0xFFFF);
        state.heldStep = y < (client.top + client.bottom) / 2 ? 1 : -1;
        // Capture brings the button's release here even when the pointer has left the window;
        // without it the repeat would run on.
        SetCapture(hwnd);
        Step(hwnd, state, state.heldStep);
        SetTimer(hwnd, SpinRepeatTimer, FirstRepeat, nullptr);
        InvalidateRect(hwnd, nullptr, 1);
        return 0;
    }
    case WM_TIMER:
        if (wParam == SpinRepeatTimer && state.heldStep != 0) {
            Step(hwnd, state, state.heldStep);
            // Setting a timer with the same id replaces it, which turns the first wait into the
            // shorter one.
            SetTimer(hwnd, SpinRepeatTimer, NextRepeat, nullptr);
        }
        return 0;
    case WM_LBUTTONUP:
        KillTimer(hwnd, SpinRepeatTimer);
        state.heldStep = 0;
        if (GetCapture() == hwnd)
            ReleaseCapture();
        InvalidateRect(hwnd, nullptr, 1);
        return 0;
    case WM_KEYDOWN:
        if ((GetWindowStyle(hwnd) & UDS_ARROWKEYS) &&
            (wParam == SpinUpKey || wParam == SpinDownKey))
            Step(hwnd, state, wParam == SpinUpKey ? 1 : -1);
        return 0;
    case UDM_SETRANGE32:
        // The cast through 32 bits restores the sign where WPARAM is wider: -5 travels as a huge
        // unsigned value and is -5 again here.
        state.lower = static_cast<int>(static_cast<std::int32_t>(wParam));
        state.upper = static_cast<int>(static_cast<std::int32_t>(lParam));
        state.position = Clamp(state, state.position);
        return 0;
    case UDM_GETRANGE32:
        if (wParam)
            *reinterpret_cast<int*>(wParam) = state.lower;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = state.upper;
        return 0;
    case UDM_SETPOS32: {
        const int before = state.position;
        // Setting the position this way updates the buddy but sends the parent no WM_VSCROLL,
        // unlike a step.
        state.position = Clamp(state, static_cast<int>(static_cast<std::int32_t>(lParam)));
        WriteBuddy(hwnd, state);
        return before;
    }
    case UDM_GETPOS32:
        // Takes in a number typed since the last step before answering.
        ReadBuddy(hwnd, state);
        return state.position;
    case UDM_SETBUDDY: {
        const HWND before = state.buddy;
        AttachBuddy(hwnd, state, reinterpret_cast<HWND>(wParam));
        return reinterpret_cast<LRESULT>(before);
    }
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(state.buddy);
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT SpinProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        // The state must be in the table before AttachBuddy runs, because moving the window can
        // send it messages that look the state up.
        SpinState& state = SpinStates()[hwnd] = SpinState{};
        if (GetWindowStyle(hwnd) & UDS_AUTOBUDDY)
            AttachBuddy(hwnd, state, GetWindow(hwnd, GW_HWNDPREV));
        return 0;
    }
    const auto found = SpinStates().find(hwnd);
    // Messages that come before WM_CREATE or after WM_DESTROY find no state and get the default
    // handling.
    if (found == SpinStates().end())
        return DefWindowProc(hwnd, message, wParam, lParam);
    return Handle(hwnd, found->second, message, wParam, lParam);
}

} // namespace

void RegisterSpinClass() {
    if (!IsClassRegistered(UPDOWN_CLASS))
        RegisterClass(WNDCLASS{UPDOWN_CLASS, &SpinProc});
}

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    RegisterSpinClass();
    m_hWnd = CreateWindowEx(0, UPDOWN_CLASS, "", style, rect.left, rect.top, rect.right - rect.left,
                            rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr, id);
    return m_hWnd ? 1 : 0;
}

void CSpinButtonCtrl::SetRange32(int lower, int upper) {
    SendMessage(m_hWnd, UDM_SETRANGE32, static_cast<WPARAM>(lower), static_cast<LPARAM>(upper));
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const {
    // SendMessage returns after the handler has run, so the addresses of the caller's variables
    // can travel in the message.
    SendMessage(m_hWnd, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower),
                reinterpret_cast<LPARAM>(&upper));
}

int CSpinButtonCtrl::SetPos32(int position) {
    return static_cast<int>(SendMessage(m_hWnd, UDM_SETPOS32, 0, static_cast<LPARAM>(position)));
}

int CSpinButtonCtrl::GetPos32() const {
    return static_cast<int>(SendMessage(m_hWnd, UDM_GETPOS32, 0, 0));
}

HWND CSpinButtonCtrl::GetBuddy() const {
    return reinterpret_cast<HWND>(SendMessage(m_hWnd, UDM_GETBUDDY, 0, 0));
}

} // namespace plat
