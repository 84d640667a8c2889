/*
 * Shows a delayed text popup for registered areas of windows, with a class-library wrapper whose
 * methods mostly just send TTM_ messages. State sits in one map keyed by tip window, from
 * WM_CREATE to WM_DESTROY; outside that span messages get default handling. A relayed mouse move
 * picks the current tool and starts the initial timer; its tick runs Show, which fetches the text,
 * sizes the tip and starts the auto-pop timer, whose tick runs Hide. Show stores the text as
 * window text and Paint draws from there, so a repaint does not ask the tool's owner again.
 */
#include "platform/controls/tooltipcontrol.h"

#include "platform/window/syscolor.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace plat {

namespace {

constexpr UINT_PTR InitialTimer = 1;
constexpr UINT_PTR AutoPopTimer = 2;
// Used both as the thickness of the drawn frame and as part of Inset, so a thicker frame pushes
// the text inwards by itself.
constexpr int Border = 1;
constexpr int Padding = 3;
// Puts the top edge of the tip below the pointer. A tip lying under the pointer would receive
// WM_MOUSEMOVE itself, and ToolTipProc hides it on that message.
constexpr int PointerOffset = 20;

struct Tool {
    UINT flags = 0;
    HWND hwnd = nullptr;
    // With TTF_IDISHWND this holds a window handle, not a number chosen by the caller.
    UINT_PTR id = 0;
    RECT rect;
    // True when the text has to be requested from hwnd at each showing; text is then empty.
    bool callback = false;
    std::string text;
};

struct TipState {
    std::vector<Tool> tools;
    // Index into tools of the tool last found under the mouse, or -1. It outlives Hide, so a tip
    // that timed out does not come back until the mouse has left the tool and entered one again.
    int current = -1;
    bool active = true;
    bool shown = false;
    UINT initialDelay = 500;
    UINT autoPopDelay = 5000;
    UINT reshowDelay = 100;
    RECT margin;
    std::string title;
    UINT titleIcon = 0;
    POINT lastPoint; // screen position of the last relayed mouse message
    // Read once, when the state is built at WM_CREATE. The text and frame colour is read again at
    // each default paint instead.
    COLORREF background = GetSysColor(COLOR_INFOBK);
};

std::unordered_map<HWND, TipState>& Tips() {
    // References to elements of an unordered_map survive insertions, so a TipState& held during a
    // notification stays valid if the handler creates another tip.
    static std::unordered_map<HWND, TipState> tips;
    return tips;
}

TipState* FindTip(HWND hwnd) {
    const auto found = Tips().find(hwnd);
    return found == Tips().end() ? nullptr : &found->second;
}

// Window and id together form the key of a tool; the same id may be used again under another
// window.
int FindTool(const TipState& state, HWND window, UINT_PTR id) {
    for (std::size_t i = 0; i < state.tools.size(); ++i) {
        if (state.tools[i].hwnd == window && state.tools[i].id == id)
            return static_cast<int>(i);
    }
    return -1;
}

bool Contains(const Tool& tool, POINT point) {
    // The tool covers the whole client area of the window in id. It is measured at each test, so
    // resizing the window needs no new registration, and rect is ignored.
    if (tool.flags & TTF_IDISHWND) {
        RECT client;
        GetClientRect(reinterpret_cast<HWND>(tool.id), &client);
        return point.x >= client.left && point.x < client.right && point.y >= client.top &&
               point.y < client.bottom;
    }
    // Right and bottom are exclusive: a rectangle from 0 to 10 contains 9 but not 10, so two
    // adjoining tools do not both claim the shared edge.
    return point.x >= tool.rect.left && point.x < tool.rect.right && point.y >= tool.rect.top &&
           point.y < tool.rect.bottom;
}

// The point is in client coordinates of the given window. Where tools overlap, the one registered
// first wins.
int ToolAt(const TipState& state, HWND window, POINT point) {
    for (std::size_t i = 0; i < state.tools.size(); ++i) {
        const Tool& tool = state.tools[i];
        const HWND owner =
            (tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id) : tool.hwnd;
        if (owner == window && Contains(tool, point))
            return static_cast<int>(i);
    }
    return -1;
}

void StoreText(Tool& tool, const char* text) {
    // The callback marker is a pointer value of -1, not a real string, so it has to be recognised
    // before a std::string is built from the pointer. Null gives an empty text, which Show treats
    // as nothing to show.
    tool.callback = text == LPSTR_TEXTCALLBACKA;
    tool.text = (text == nullptr || tool.callback) ? std::string() : std::string(text);
}

// The text of the tool: its own, or the answer of its window to TTN_NEEDTEXTA.
std::string ToolText(HWND tip, const Tool& tool) {
    if (!tool.callback)
        return tool.text;
    NMTTDISPINFOA info;
    info.hdr.hwndFrom = tip;
    info.hdr.idFrom = tool.id;
    info.hdr.code = TTN_NEEDTEXTA;
    info.uFlags = tool.flags;
    // The request goes straight to the tool's own window and is synchronous, so the answer is in
    // info when SendMessage returns.
    SendMessage(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&info));
    // A pointer set by the owner wins over szText. If the owner sets neither, szText is still
    // empty and the tip stays hidden.
    if (info.lpszText != nullptr && info.lpszText != LPSTR_TEXTCALLBACKA)
        return info.lpszText;
    // An owner may fill the whole buffer without a terminator; forcing one limits the text to 79
    // characters.
    info.szText[sizeof(info.szText) - 1] = 0;
    return info.szText;
}

// Splits at line feeds and drops one carriage return before each: "a\r\nb" gives "a" and "b". The
// result has at least one entry, since an empty text gives one empty line, and a final line feed
// adds an empty last line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}

// Distance from one outer edge of the tip to its text. With a margin of 2 on that side it is 1 + 3
// + 2 = 6.
int Inset(const TipState& state, bool horizontal, bool leading) {
    const LONG margin = horizontal ? (leading ? state.margin.left : state.margin.right)
                                   : (leading ? state.margin.top : state.margin.bottom);
    return Border + Padding + margin;
}

// The size of the text block (title first) in the window's font.
SIZE TextBlockSize(HWND tip, const TipState& state, const std::string& text) {
    SIZE block{0, 0};
    const HDC dc = GetDC(tip);
    std::vector<std::string> lines = Lines(text);
    if (!state.title.empty())
        lines.insert(lines.begin(), state.title);
    for (const std::string& line : lines) {
        SIZE extent{0, 0};
        // An empty line is measured as a space, because it would otherwise add no height while
        // DrawDefault still moves down a full line for it.
        GetTextExtentPoint32A(dc, line.empty() ? " " : line.c_str(),
                              line.empty() ? 1 : static_cast<int>(line.size()), &extent);
        block.cx = std::max(block.cx, extent.cx);
        block.cy += extent.cy;
    }
    ReleaseDC(tip, dc);
    return block;
}

// Also cancels a tip that is still waiting for its initial delay, which is why the timers are
// stopped before the test of shown.
void Hide(HWND tip, TipState& state) {
    KillTimer(tip, InitialTimer);
    KillTimer(tip, AutoPopTimer);
    if (!state.shown)
        return;
    // Cleared before TTN_POP goes out, so a handler that pops the tip again returns early instead
    // of causing a second notification.
    state.shown = false;
    ShowWindow(tip, SW_HIDE);
    NMHDR block;
    SendControlNotify(tip, TTN_POP, &block);
}

void Show(HWND tip, TipState& state) {
    // Window timers repeat, so the initial timer has to be stopped by hand after its first tick.
    KillTimer(tip, InitialTimer);
    if (!state.active || state.current < 0 || state.current >= static_cast<int>(state.tools.size()))
        return;
    const std::string text = ToolText(tip, state.tools[state.current]);
    // An empty text removes a tip that is already visible too, for instance after an update to an
    // empty string.
    if (text.empty()) {
        Hide(tip, state);
        return;
    }
    // Has to come before the window is shown, since Paint takes its text from here.
    SetWindowText(tip, text);
    const SIZE block = TextBlockSize(tip, state, text);
    // A text block 100 wide and 26 high with zero margins gives a tip of 100 + 4 + 4 = 108 by 26 +
    // 4 + 4 = 34.
    const int width = block.cx + Inset(state, true, true) + Inset(state, true, false);
    const int height = block.cy + Inset(state, false, true) + Inset(state, false, false);
    MoveWindow(tip, state.lastPoint.x, state.lastPoint.y + PointerOffset, width, height, 0);
    NMHDR block2;
    // The owner hears of the showing when text, size and place are set but before this call makes
    // the window visible.
    SendControlNotify(tip, TTN_SHOW, &block2);
    state.shown = true;
    ShowWindow(tip, SW_SHOW);
    InvalidateRect(tip, nullptr, 1);
    // Setting a timer under an id already in use restarts it, so a refresh of a visible tip gives
    // it the full auto-pop time again.
    SetTimer(tip, AutoPopTimer, state.autoPopDelay, nullptr);
}

void Relay(HWND tip, TipState& state, const MSG& message) {
    switch (message.message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // A click leaves current as it is, so further moves inside the same tool do not bring the
        // tip back.
        Hide(tip, state);
        return;
    case WM_MOUSEMOVE:
        break;
    default:
        return;
    }
    // The casts to 16 bits keep the sign: a low word of 0xFFFB means -5, which occurs when a
    // window holding the mouse capture gets moves left of its client area.
    POINT point{static_cast<std::int16_t>(message.lParam & 0xFFFF),
                static_cast<std::int16_t>((message.lParam >> 16) & 0xFFFF)};
    // The hit test needs client coordinates, so it has to run before ClientToScreen overwrites the
    // point.
    const int tool = ToolAt(state, message.hwnd, point);
    ClientToScreen(message.hwnd, &point);
    state.lastPoint = point;
    // Moves within one tool end here; without this test each of them would restart the delay and
    // the tip would not appear while the mouse is moving.
    if (tool == state.current)
        return;
    // Taken before Hide clears the flag. Going directly from a visible tip to another tool waits
    // the reshow delay, 100 by default, instead of the initial 500.
    const bool wasShown = state.shown;
    Hide(tip, state);
    state.current = tool;
    if (tool >= 0 && state.active)
        SetTimer(tip, InitialTimer, wasShown ? state.reshowDelay : state.initialDelay, nullptr);
}

void DrawDefault(HDC dc, const RECT& client, const TipState& state, const std::string& text) {
    const HBRUSH background = CreateSolidBrush(state.background);
    FillRect(dc, client, background);
    DeleteObject(background);
    const HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_INFOTEXT));
    const HRGN outline = CreateRectRgnIndirect(client);
    FrameRgn(dc, outline, frame, Border, Border);
    DeleteObject(outline);
    DeleteObject(frame);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    // Starts at the same inset and adds the title in the same way as TextBlockSize; a change to
    // one layout has to be made in the other, or the text no longer fits the window.
    int y = Inset(state, false, true);
    std::vector<std::string> lines = Lines(text);
    if (!state.title.empty())
        lines.insert(lines.begin(), state.title);
    for (const std::string& line : lines) {
        SIZE extent{0, 0};
        GetTextExtentPoint32A(dc, " ", 1, &extent);
        if (!line.empty())
            TextOutA(dc, Inset(state, true, true), y, line.c_str(), static_cast<int>(line.size()));
        y += extent.cy;
    }
}

void Paint(HWND tip, TipState& state) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(tip, &paint);
    RECT client;
    GetClientRect(tip, &client);
    NMCUSTOMDRAW draw;
    draw.dwDrawStage = CDDS_PREPAINT;
    draw.hdc = dc;
    draw.rc = client;
    const LRESULT answer = SendControlNotify(tip, NM_CUSTOMDRAW, &draw.hdr);
    // An owner answering CDRF_SKIPDEFAULT has drawn the tip itself. BeginPaint and EndPaint still
    // bracket the notification, because the owner draws on this device context.
    if (!(answer & CDRF_SKIPDEFAULT))
        DrawDefault(dc, client, state, GetWindowText(tip));
    EndPaint(tip, &paint);
}

// Converts between text and window rectangles. With insets of 4, a text from 10 to 110 grows to a
// window from 6 to 114 when larger is set; otherwise the same window shrinks back to the text.
LRESULT AdjustRect(const TipState& state, BOOL larger, RECT* rect) {
    if (rect == nullptr)
        return 0;
    const int sign = larger ? -1 : 1;
    rect->left += sign * Inset(state, true, true);
    rect->top += sign * Inset(state, false, true);
    rect->right -= sign * Inset(state, true, false);
    rect->bottom -= sign * Inset(state, false, false);
    return 1;
}

LRESULT AddTool(TipState& state, const TOOLINFOA* info) {
    if (info == nullptr)
        return 0;
    Tool tool;
    tool.flags = info->uFlags;
    tool.hwnd = info->hwnd;
    tool.id = info->uId;
    tool.rect = info->rect;
    StoreText(tool, info->lpszText);
    // Adding a known window and id replaces the tool in place, so the count, the order and the
    // current index stay as they were.
    const int existing = FindTool(state, tool.hwnd, tool.id);
    if (existing >= 0)
        state.tools[existing] = tool;
    else
        state.tools.push_back(tool);
    return 1;
}

void SetDelay(TipState& state, WPARAM kind, LPARAM value) {
    // Only the low 16 bits count. Timers already running keep their old time, because delays are
    // read when a timer is set.
    const UINT ms = static_cast<UINT>(value & 0xFFFF);
    switch (kind) {
    case TTDT_AUTOMATIC:
        // A value of 500 gives 500, 100 and 5000, the same as the defaults in TipState.
        state.initialDelay = ms;
        state.reshowDelay = ms / 5;
        state.autoPopDelay = ms * 10;
        break;
    case TTDT_RESHOW:
        state.reshowDelay = ms;
        break;
    case TTDT_AUTOPOP:
        state.autoPopDelay = ms;
        break;
    case TTDT_INITIAL:
        state.initialDelay = ms;
        break;
    default:
        break;
    }
}

LRESULT GetDelay(const TipState& state, WPARAM kind) {
    switch (kind) {
    case TTDT_RESHOW:
        return state.reshowDelay;
    case TTDT_AUTOPOP:
        return state.autoPopDelay;
    // TTDT_AUTOMATIC and unknown kinds answer with the initial delay.
    default:
        return state.initialDelay;
    }
}

LRESULT HandleRequest(HWND tip, TipState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* info = reinterpret_cast<TOOLINFOA*>(lParam);
    switch (message) {
    case TTM_ACTIVATE:
        // Relay keeps following the mouse while the tip is off. After switching on again, the
        // mouse has to enter another tool before a delay starts.
        state.active = wParam != 0;
        if (!state.active)
            Hide(tip, state);
        return 0;
    case TTM_SETDELAYTIME:
        SetDelay(state, wParam, lParam);
        return 0;
    case TTM_GETDELAYTIME:
        return GetDelay(state, wParam);
    case TTM_ADDTOOLA:
        return AddTool(state, info);
    case TTM_DELTOOLA: {
        const int index = info ? FindTool(state, info->hwnd, info->uId) : -1;
        if (index >= 0) {
            if (index == state.current)
                Hide(tip, state);
            state.tools.erase(state.tools.begin() + index);
            // Erasing moves later tools down by one, so the old index may name another tool. With
            // -1 the next relayed move over a tool counts as entering it.
            state.current = -1;
        }
        return 0;
    }
    case TTM_NEWTOOLRECTA: {
        const int index = info ? FindTool(state, info->hwnd, info->uId) : -1;
        if (index >= 0)
            state.tools[index].rect = info->rect;
        return 0;
    }
    case TTM_UPDATETIPTEXTA: {
        const int index = info ? FindTool(state, info->hwnd, info->uId) : -1;
        if (index >= 0)
            StoreText(state.tools[index], info->lpszText);
        // Only a tip on display needs the new text at once; it runs through Show again because its
        // size may change too. Otherwise the text waits for the next showing.
        if (index >= 0 && index == state.current && state.shown)
            Show(tip, state);
        return 0;
    }
    case TTM_GETTEXTA: {
        const int index = info ? FindTool(state, info->hwnd, info->uId) : -1;
        if (index >= 0 && info->lpszText != nullptr && info->lpszText != LPSTR_TEXTCALLBACKA) {
            const std::string& text = state.tools[index].text;
            std::copy(text.begin(), text.end(), info->lpszText);
            info->lpszText[text.size()] = 0;
        }
        return 0;
    }
    case TTM_RELAYEVENT:
        if (lParam != 0)
            Relay(tip, state, *reinterpret_cast<const MSG*>(lParam));
        return 0;
    case TTM_GETTOOLCOUNT:
        return static_cast<LRESULT>(state.tools.size());
    case TTM_SETTIPBKCOLOR:
        state.background = static_cast<COLORREF>(wParam);
        return 0;
    case TTM_GETTIPBKCOLOR:
        return state.background;
    case TTM_SETMARGIN:
        if (lParam != 0)
            state.margin = *reinterpret_cast<const RECT*>(lParam);
        return 0;
    case TTM_GETMARGIN:
        if (lParam != 0)
            *reinterpret_cast<RECT*>(lParam) = state.margin;
        return 0;
    case TTM_POP:
        Hide(tip, state);
        return 0;
    case TTM_UPDATE:
        if (state.shown)
            Show(tip, state);
        return 0;
    case TTM_POPUP:
        // Without a tool under the mouse the first registered one is shown. Show still does
        // nothing while the tip is inactive.
        if (state.current < 0 && !state.tools.empty())
            state.current = 0;
        Show(tip, state);
        return 0;
    case TTM_ADJUSTRECT:
        return AdjustRect(state, static_cast<BOOL>(wParam), reinterpret_cast<RECT*>(lParam));
    case TTM_SETTITLEA:
        state.titleIcon = static_cast<UINT>(wParam);
        // Null removes the title.
        state.title = lParam ? reinterpret_cast<const char*>(lParam) : "";
        return 1;
    default:
        return DefWindowProc(tip, message, wParam, lParam);
    }
}

LRESULT ToolTipProc(HWND tip, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        // Assigning a fresh state, rather than inserting, also resets an entry left under a reused
        // handle.
        Tips()[tip] = TipState{};
        return 0;
    }
    TipState* state = FindTip(tip);
    if (state == nullptr)
        return DefWindowProc(tip, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY:
        Tips().erase(tip);
        return 0;
    case WM_PAINT:
        Paint(tip, *state);
        return 0;
    case WM_ERASEBKGND:
        // Claims the background as erased, which avoids a flash, since DrawDefault fills the whole
        // client area.
        return 1;
    case WM_TIMER:
        if (wParam == InitialTimer)
            Show(tip, *state);
        else if (wParam == AutoPopTimer)
            Hide(tip, *state);
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
        Hide(tip, *state);
        return 0;
    default:
        return HandleRequest(tip, *state, message, wParam, lParam);
    }
}

} // namespace

void RegisterToolTipClass() {
    RegisterControlClass(TOOLTIPS_CLASS, &ToolTipProc);
}

bool CToolTipCtrl::Create(CWnd* parent, DWORD style) {
    RegisterToolTipClass();
    // The tip is placed in screen coordinates, which a child window would read relative to its
    // parent, and it stays hidden until Show.
    return CreateEx(0, TOOLTIPS_CLASS, style & ~(WS_CHILD | WS_VISIBLE), RECT{},
                    parent ? parent->GetSafeHwnd() : nullptr, 0);
}

bool CToolTipCtrl::AddTool(CWnd* window, const char* text, const RECT* rect, UINT_PTR id) {
    TOOLINFOA info;
    info.hwnd = window ? window->GetSafeHwnd() : nullptr;
    info.uId = id;
    if (rect != nullptr)
        info.rect = *rect;
    else if (info.hwnd != nullptr) {
        info.uFlags = TTF_IDISHWND;
        // The caller's id is dropped here: the tool is stored under the window handle as id, and
        // that value identifies it in later requests.
        info.uId = reinterpret_cast<UINT_PTR>(info.hwnd);
    }
    info.lpszText = const_cast<char*>(text);
    return SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)) != 0;
}

void CToolTipCtrl::DelTool(CWnd* window, UINT_PTR id) {
    TOOLINFOA info;
    info.hwnd = window ? window->GetSafeHwnd() : nullptr;
    info.uId = id;
    SendMessage(TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::UpdateTipText(const char* text, CWnd* window, UINT_PTR id) {
    TOOLINFOA info;
    info.hwnd = window ? window->GetSafeHwnd() : nullptr;
    info.uId = id;
    info.lpszText = const_cast<char*>(text);
    SendMessage(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::SetDelayTime(UINT milliseconds) {
    // The control keeps the low 16 bits of this value.
    SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(milliseconds));
}

void CToolTipCtrl::RelayEvent(MSG* message) {
    // A null message is ignored by the control. Button presses hide the tip; moves choose the
    // tool.
    SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(message));
}

int CToolTipCtrl::GetToolCount() const {
    return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT, 0, 0));
}

void CToolTipCtrl::Update() {
    SendMessage(TTM_UPDATE, 0, 0);
}

void CToolTipCtrl::Pop() {
    SendMessage(TTM_POP, 0, 0);
}

void CToolTipCtrl::SetMargin(const RECT* margins) {
    // Null leaves the margins unchanged.
    SendMessage(TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(margins));
}

bool CToolTipCtrl::SetTitle(UINT icon, const char* title) {
    return SendMessage(TTM_SETTITLEA, icon, reinterpret_cast<LPARAM>(title)) != 0;
}

void CToolTipCtrl::Activate(bool on) {
    SendMessage(TTM_ACTIVATE, on ? 1 : 0, 0);
}

COLORREF CToolTipCtrl::GetTipBkColor() const {
    return static_cast<COLORREF>(SendMessage(TTM_GETTIPBKCOLOR, 0, 0));
}

} // namespace plat
