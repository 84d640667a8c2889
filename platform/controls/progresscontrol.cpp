#include "platform/controls/progresscontrol.h"

#include "platform/window/accessibility.h"
#include "platform/window/syscolor.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace plat {

namespace {

struct ProgressBarState {
    int lower = 0;
    int upper = 100;
    int position = 0;
    int step = 10;
};

std::unordered_map<HWND, ProgressBarState>& ProgressBars() {
    static std::unordered_map<HWND, ProgressBarState> bars;
    return bars;
}

ProgressBarState* FindProgress(HWND hwnd) {
    const auto found = ProgressBars().find(hwnd);
    return found == ProgressBars().end() ? nullptr : &found->second;
}

LRESULT MoveTo(HWND hwnd, ProgressBarState& state, long long position) {
    const int previous = state.position;
    const int low = std::min(state.lower, state.upper);
    const int high = std::max(state.lower, state.upper);
    state.position = static_cast<int>(std::clamp<long long>(position, low, high));
    InvalidateRect(hwnd, nullptr, 1);
    if (state.position != previous)
        NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
    return previous;
}

// A progress bar holds its position within its range, and reads it as the share done.
void DescribeProgress(HWND hwnd, const ProgressBarState& state, AccessibleQuery& query) {
    query.role = AccessibleRole::ProgressBar;
    query.name = AccessibleLabelOf(hwnd);
    query.hasValue = true;
    query.minimum = state.lower;
    query.maximum = state.upper;
    query.current = state.position;
    const long long range = static_cast<long long>(state.upper) - state.lower;
    const long long done =
        range > 0 ? (static_cast<long long>(state.position) - state.lower) * 100 / range : 0;
    query.value = std::to_string(done) + "%";
}

void Paint(HWND hwnd, const ProgressBarState& state) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    RECT frame = client;
    DrawEdge(dc, &frame, BDR_SUNKENOUTER, BF_RECT);
    const bool vertical = (GetWindowStyle(hwnd) & PBS_VERTICAL) != 0;
    const int inner = std::max<int>(0, (vertical ? client.bottom : client.right) - 2);
    const long long range = static_cast<long long>(state.upper) - state.lower;
    const int filled =
        range > 0 ? static_cast<int>((state.position - state.lower) * inner / range) : 0;
    if (filled > 0) {
        const HBRUSH bar = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
        // A vertical bar grows from its bottom edge, a horizontal one from its left edge.
        const RECT fill =
            vertical ? RECT{1, 1 + inner - filled, std::max<int>(1, client.right - 1), 1 + inner}
                     : RECT{1, 1, 1 + filled, std::max<int>(1, client.bottom - 1)};
        FillRect(dc, fill, bar);
        DeleteObject(bar);
    }
    EndPaint(hwnd, &paint);
}

LRESULT HandleRequest(HWND hwnd, ProgressBarState& state, UINT message, WPARAM wParam,
                      LPARAM lParam) {
    switch (message) {
    case PBM_SETRANGE:
    case PBM_SETRANGE32: {
        const LRESULT previous = MakePointParam(state.lower, state.upper);
        if (message == PBM_SETRANGE) {
            state.lower = static_cast<int>(lParam & 0xFFFF);
            state.upper = static_cast<int>((lParam >> 16) & 0xFFFF);
        } else {
            state.lower = static_cast<int>(wParam);
            state.upper = static_cast<int>(lParam);
        }
        MoveTo(hwnd, state, state.position);
        return previous;
    }
    case PBM_SETPOS:
        return MoveTo(hwnd, state, static_cast<int>(wParam));
    case PBM_DELTAPOS:
        return MoveTo(hwnd, state,
                      static_cast<long long>(state.position) + static_cast<int>(wParam));
    case PBM_SETSTEP: {
        const int previous = state.step;
        state.step = static_cast<int>(wParam);
        return previous;
    }
    case PBM_STEPIT: {
        // Stepping past the upper bound starts again at the lower one.
        long long next = static_cast<long long>(state.position) + state.step;
        if (next > state.upper)
            next = state.lower + (next - state.upper);
        return MoveTo(hwnd, state, next);
    }
    case PBM_GETRANGE:
        if (lParam != 0)
            *reinterpret_cast<PBRANGE*>(lParam) = PBRANGE{state.lower, state.upper};
        return wParam ? state.lower : state.upper;
    case PBM_GETPOS:
        return state.position;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT ProgressProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        ProgressBars()[hwnd] = ProgressBarState{};
        return 0;
    }
    ProgressBarState* state = FindProgress(hwnd);
    if (state == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY:
        ProgressBars().erase(hwnd);
        return 0;
    case WM_PAINT:
        Paint(hwnd, *state);
        return 0;
    case WM_GETOBJECT:
        if (lParam)
            DescribeProgress(hwnd, *state, *reinterpret_cast<AccessibleQuery*>(lParam));
        return 1;
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(hwnd, &client);
        const HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
        FillRect(reinterpret_cast<HDC>(wParam), client, face);
        DeleteObject(face);
        return 1;
    }
    default:
        return HandleRequest(hwnd, *state, message, wParam, lParam);
    }
}

} // namespace

void RegisterProgressClass() {
    RegisterControlClass(PROGRESS_CLASS, &ProgressProc);
}

bool CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    RegisterProgressClass();
    return CreateEx(0, PROGRESS_CLASS, style, rect, parent ? parent->GetSafeHwnd() : nullptr, id);
}

void CProgressCtrl::SetRange32(int lower, int upper) {
    SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(lower), upper);
}

void CProgressCtrl::GetRange(int& lower, int& upper) const {
    PBRANGE range;
    SendMessage(PBM_GETRANGE, 1, reinterpret_cast<LPARAM>(&range));
    lower = range.iLow;
    upper = range.iHigh;
}

int CProgressCtrl::SetPos(int position) {
    return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(position), 0));
}

int CProgressCtrl::GetPos() const {
    return static_cast<int>(SendMessage(PBM_GETPOS, 0, 0));
}

int CProgressCtrl::SetStep(int step) {
    return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(step), 0));
}

int CProgressCtrl::StepIt() {
    return static_cast<int>(SendMessage(PBM_STEPIT, 0, 0));
}

} // namespace plat
