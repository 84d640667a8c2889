/*
 * Runs a status bar from a table of states keyed by window handle. StatusBarProc deals with the
 * window messages itself and hands the SB_ requests to HandleStatusRequest. StatusPaneRect works
 * out a pane's place on demand from the stored right edges, and painting, child window placement
 * and SB_GETRECT share it, so they agree. The bar puts itself along its parent's bottom, and
 * dragging its grip resizes the top-level window. CStatusBarCtrl reaches all this by messages.
 */
#include "platform/controls/statusbarcontrol.h"

#include "platform/controls/commoncontrols.h"
#include "platform/controls/toolbarcontrol.h"
#include "platform/window/accessibility.h"
#include "platform/window/syscolor.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace plat {

namespace {

// The bar's borders: none left and right, 2 pixels above and below the panes, 2 between them.
constexpr int StatusHorizontalBorder = 0;
constexpr int StatusVerticalBorder = 2;
constexpr int StatusPaneGap = 2;
// Space between a pane's edge and its text.
constexpr int StatusTextMargin = 3;

struct StatusPane {
    // A negative edge means the pane runs to the bar's right end, or up to the size grip.
    int rightEdge = -1;
    std::string text;
    // The SBT_ flags as SB_SETTEXTA sent them, in bits 8 to 15.
    UINT type = 0;
    std::uintptr_t data = 0; // the owner's value of an owner-drawn pane
    // A child window placed over the pane. It can be destroyed while it is still noted here, so it
    // is checked with IsWindow before it is moved or shown.
    HWND window = nullptr;
};

struct StatusBarState {
    // The list is never empty: it starts with one pane, and SetStatusParts refuses a count of 0.
    std::vector<StatusPane> panes{StatusPane{}};
    // Shown alone in simple mode; the other panes keep their contents meanwhile.
    StatusPane simplePane;
    bool simple = false;
    int minHeight = 0;
    COLORREF background = CLR_DEFAULT;
    // The bar creates ownFont and deletes it with itself. The font in use may instead be one from
    // WM_SETFONT, which stays the sender's and is not deleted here.
    HFONT ownFont = nullptr;
    HFONT font = nullptr;
    // True while AlignStatusBar moves the bar, to stop it from entering itself again.
    bool aligning = false;
    // Dragging the size grip: the pointer and the top-level window's size when it started.
    bool gripDrag = false;
    POINT dragStart{};
    SIZE startSize{};
};

// Growing an unordered_map moves no elements, so a state pointer stays valid while other bars are
// created; it ends when the bar's own entry is erased.
std::unordered_map<HWND, StatusBarState>& StatusBars() {
    static std::unordered_map<HWND, StatusBarState> bars;
    return bars;
}

StatusBarState* FindStatusBar(HWND hwnd) {
    const auto found = StatusBars().find(hwnd);
    return found == StatusBars().end() ? nullptr : &found->second;
}

int StatusBarHeight(const StatusBarState& state) {
    const int text = FontTextHeight(state.font, 13);
    // With a text height of 13 the inner part is 13 + 4 + 4 = 21, or minHeight if that is larger,
    // and the bar is 4 pixels higher still: 25.
    return std::max(state.minHeight, text + 2 * StatusVerticalBorder + 4) +
           2 * StatusVerticalBorder;
}

// The square of the size grip in the bottom-right corner; empty when the bar shows none (no
// grip style, or its top-level window is maximised).
RECT StatusGripRect(HWND bar) {
    RECT client;
    GetClientRect(bar, &client);
    if (!(GetWindowStyle(bar) & SBARS_SIZEGRIP) || IsZoomed(GetAncestor(bar, GA_ROOT)))
        return RECT{};
    // The grip is as wide as the bar is high below its top border: a bar of 300 by 25 gets a
    // square of 23 whose left edge is at 277.
    const int side = client.bottom - StatusVerticalBorder;
    return RECT{client.right - side, StatusVerticalBorder, client.right, client.bottom};
}

bool StatusPaneRect(HWND bar, const StatusBarState& state, std::size_t pane, RECT* rect) {
    RECT client;
    GetClientRect(bar, &client);
    const int top = StatusVerticalBorder;
    // A bar of 4 pixels or less gets panes of no height instead of ones with the bottom above the
    // top.
    const int bottom = std::max(top, static_cast<int>(client.bottom) - StatusVerticalBorder);
    if (state.simple) {
        // Simple mode has one pane over the full width, which answers to both SB_SIMPLEID and 0.
        if (pane != SB_SIMPLEID && pane != 0)
            return false;
        *rect = RECT{StatusHorizontalBorder, top, client.right - StatusHorizontalBorder, bottom};
        return true;
    }
    if (pane >= state.panes.size())
        return false;
    // Edges of 100 and -1 on a bar of 300 by 25 with a grip put pane 0 at 0 to 100 and pane 1 at
    // 102 to 277, where the grip starts. An edge left of the pane's start gives an empty pane, not
    // a reversed one.
    const int left =
        pane == 0 ? StatusHorizontalBorder : state.panes[pane - 1].rightEdge + StatusPaneGap;
    int right = state.panes[pane].rightEdge;
    if (right < 0) {
        // The last pane stretches to the edge and stops before the size grip.
        const RECT grip = StatusGripRect(bar);
        right = grip.right > grip.left ? grip.left : client.right - StatusHorizontalBorder;
    }
    *rect = RECT{left, top, std::max(left, right), bottom};
    return true;
}

void PlacePaneWindows(HWND bar, const StatusBarState& state) {
    for (std::size_t i = 0; i < state.panes.size(); ++i) {
        const HWND child = state.panes[i].window;
        if (child == nullptr || !IsWindow(child))
            continue;
        RECT rect;
        // Simple mode replaces the panes, so their windows are hidden; the call made when it ends
        // shows them again.
        if (state.simple || !StatusPaneRect(bar, state, i, &rect)) {
            ShowWindow(child, SW_HIDE);
            continue;
        }
        // One pixel is left free on each side for the pane's border.
        MoveWindow(child, rect.left + 1, rect.top + 1, rect.right - rect.left - 2,
                   rect.bottom - rect.top - 2, 1);
        ShowWindow(child, SW_SHOW);
    }
}

// Puts the bar along its parent's bottom at its own height, as wide as the parent.
void AlignStatusBar(HWND bar, StatusBarState& state) {
    const HWND parent = GetParent(bar);
    if (parent == nullptr || (GetWindowStyle(bar) & CCS_NOPARENTALIGN) || state.aligning)
        return;
    RECT area;
    GetClientRect(parent, &area);
    const int height = StatusBarHeight(state);
    // Moving the bar can bring a WM_SIZE, whose handler calls this function again; the flag makes
    // that inner call return at once.
    state.aligning = true;
    MoveWindow(bar, 0, area.bottom - height, area.right, height, 1);
    state.aligning = false;
}

// Draws a text cut at tabs: the first piece left, the second centred, the third right.
void DrawStatusText(HDC dc, const std::string& text, RECT inside) {
    static constexpr UINT alignments[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    std::size_t start = 0;
    for (UINT alignment : alignments) {
        const std::size_t tab = text.find('\t', start);
        // Without a further tab the piece takes the rest of the text. "a\tb" draws a left and b
        // centred, "\t\tc" draws c at the right, and what follows a third tab is not drawn.
        const std::string piece = text.substr(start, tab == std::string::npos ? tab : tab - start);
        if (!piece.empty())
            DrawTextA(dc, piece.c_str(), static_cast<int>(piece.size()), &inside,
                      alignment | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        if (tab == std::string::npos)
            break;
        start = tab + 1;
    }
}

void DrawStatusGrip(HDC dc, const RECT& grip) {
    const HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    const HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    const HGDIOBJ previous = SelectObject(dc, dark);
    // Three diagonal ridges, each a dark line beside a light one.
    for (int offset = 3; offset <= 11; offset += 4) {
        for (int line = 0; line < 2; ++line) {
            SelectObject(dc, line == 0 ? dark : light);
            const int d = offset + line;
            MoveToEx(dc, grip.right - 1 - d, grip.bottom - 1, nullptr);
            // LineTo leaves out its end point, so the line climbs at 45 degrees and its last pixel
            // lies in the grip's last column.
            LineTo(dc, grip.right, grip.bottom - 2 - d);
        }
    }
    // Both pens must be out of the context before they are deleted.
    SelectObject(dc, previous);
    DeleteObject(light);
    DeleteObject(dark);
}

void DrawStatusPane(HWND bar, HDC dc, const StatusPane& pane, UINT number, RECT rect) {
    if (!(pane.type & SBT_NOBORDERS)) {
        RECT edge = rect;
        DrawEdge(dc, &edge, (pane.type & SBT_POPOUT) ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
    }
    // The border's pixel is kept out of what an owner may draw and of the text area.
    RECT inside{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    if (pane.type & SBT_OWNERDRAW) {
        DRAWITEMSTRUCT item;
        item.CtlType = ODT_STATUSBAR;
        item.CtlID = static_cast<UINT>(GetDlgCtrlID(bar));
        item.itemID = number;
        item.itemAction = ODA_DRAWENTIRE;
        item.hwndItem = bar;
        item.hDC = dc;
        item.rcItem = inside;
        // The parent gets back the value it passed as lParam in SB_SETTEXTA and can tell from it
        // what to draw.
        item.itemData = pane.data;
        if (const HWND parent = GetParent(bar))
            SendMessage(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
        return;
    }
    // One pixel is already taken for the border, so this completes the margin of 3.
    inside.left += StatusTextMargin - 1;
    inside.right -= StatusTextMargin - 1;
    DrawStatusText(dc, pane.text, inside);
}

void PaintStatusBar(HWND bar, const StatusBarState& state) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(bar, &paint);
    RECT client;
    GetClientRect(bar, &client);
    // CLR_DEFAULT is looked up at each paint, so a change of the system colour shows at the next
    // one.
    const HBRUSH face = CreateSolidBrush(
        state.background == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : state.background);
    FillRect(dc, client, face);
    DeleteObject(face);
    const HGDIOBJ previousFont = state.font ? SelectObject(dc, state.font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    RECT rect;
    if (state.simple) {
        if (StatusPaneRect(bar, state, SB_SIMPLEID, &rect))
            DrawStatusPane(bar, dc, state.simplePane, SB_SIMPLEID, rect);
    } else {
        // A pane with a window gets neither border nor text from the bar.
        for (std::size_t i = 0; i < state.panes.size(); ++i)
            if (StatusPaneRect(bar, state, i, &rect) && state.panes[i].window == nullptr)
                DrawStatusPane(bar, dc, state.panes[i], static_cast<UINT>(i), rect);
    }
    // The grip comes after the panes, so a pane whose edge reaches under it does not cover it.
    const RECT grip = StatusGripRect(bar);
    if (grip.right > grip.left)
        DrawStatusGrip(dc, grip);
    if (previousFont)
        SelectObject(dc, previousFont);
    EndPaint(bar, &paint);
}

// The pointer can lead into the pane list, so it must not be kept across a change in the number of
// panes. An unknown number gives null.
StatusPane* PaneOf(StatusBarState& state, WPARAM number) {
    if (number == SB_SIMPLEID)
        return &state.simplePane;
    return number < state.panes.size() ? &state.panes[number] : nullptr;
}

LRESULT SetStatusParts(HWND bar, StatusBarState& state, WPARAM count, const int* edges) {
    if (count == 0 || count > SB_MAXPARTS || edges == nullptr)
        return 0;
    // Panes that remain keep their text, flags and window; new ones start empty, and those past
    // the count are dropped.
    state.panes.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        state.panes[i].rightEdge = edges[i];
    PlacePaneWindows(bar, state);
    InvalidateRect(bar, nullptr, 1);
    return 1;
}

// The low word holds the length and the high word the flags: five characters with flags 0x0100
// answer 0x01000005. An owner-drawn pane has length 0.
LRESULT StatusTextAnswer(const StatusPane& pane) {
    const std::size_t length =
        (pane.type & SBT_OWNERDRAW) ? 0 : std::min<std::size_t>(pane.text.size(), 0xFFFF);
    return static_cast<LRESULT>((length & 0xFFFF) | ((pane.type & 0xFFFF) << 16));
}

void StartGripDrag(HWND bar, StatusBarState& state, LPARAM point) {
    const RECT grip = StatusGripRect(bar);
    const int x = PointParamX(point);
    const int y = PointParamY(point);
    // A hidden grip is an empty rectangle, for which this test fails at every point, so no drag
    // begins.
    if (x < grip.left || x >= grip.right || y < grip.top || y >= grip.bottom)
        return;
    RECT window;
    GetWindowRect(GetAncestor(bar, GA_ROOT), &window);
    state.gripDrag = true;
    state.dragStart = POINT{x, y};
    // The drag is kept in screen coordinates because the bar itself moves as the window grows,
    // which would shift its client coordinates under a resting pointer.
    ClientToScreen(bar, &state.dragStart);
    state.startSize = SIZE{window.right - window.left, window.bottom - window.top};
    SetCapture(bar);
}

void DragGrip(HWND bar, const StatusBarState& state, LPARAM point) {
    POINT now{PointParamX(point), PointParamY(point)};
    ClientToScreen(bar, &now);
    const HWND top = GetAncestor(bar, GA_ROOT);
    RECT window;
    GetWindowRect(top, &window);
    // The size is worked out from the start of the drag, not from the last move, so errors do not
    // add up: a window 400 wide, grabbed at x 390 and pulled to 420, becomes 430 wide. It does not
    // go below 1.
    const int width = std::max(1, static_cast<int>(state.startSize.cx + now.x - state.dragStart.x));
    const int height =
        std::max(1, static_cast<int>(state.startSize.cy + now.y - state.dragStart.y));
    SetWindowPos(top, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT HandleStatusRequest(HWND bar, StatusBarState& state, UINT message, WPARAM wParam,
                            LPARAM lParam) {
    switch (message) {
    case SB_SETTEXTA: {
        // The low byte of wParam is the pane number and the next byte the flags, so 0x0102 means
        // pane 2 with flags 0x0100.
        StatusPane* pane = PaneOf(state, wParam & 0xFF);
        if (pane == nullptr)
            return 0;
        pane->type = static_cast<UINT>(wParam & 0xFF00);
        pane->data = static_cast<std::uintptr_t>(lParam);
        const std::string before = pane->text;
        // The text is copied, so the sender may free its buffer after the call. An owner-drawn
        // pane stores no text, since its lParam is the owner's value and not a string.
        pane->text = (pane->type & SBT_OWNERDRAW) || lParam == 0
                         ? std::string()
                         : std::string(reinterpret_cast<const char*>(lParam));
        InvalidateRect(bar, nullptr, 1);
        // Screen readers hear of a real change and not of the same text set again.
        if (pane->text != before)
            NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, bar, OBJID_CLIENT, CHILDID_SELF);
        return 1;
    }
    case SB_GETTEXTA:
    case SB_GETTEXTLENGTHA: {
        const StatusPane* pane = PaneOf(state, wParam & 0xFF);
        if (pane == nullptr)
            return 0;
        if (message == SB_GETTEXTA && lParam != 0 && !(pane->type & SBT_OWNERDRAW)) {
            // The answer's length word bounds what is copied.
            const std::size_t length = std::min<std::size_t>(pane->text.size(), 0xFFFF);
            char* buffer = reinterpret_cast<char*>(lParam);
            // The caller's buffer needs room for the length that SB_GETTEXTLENGTHA answers plus
            // one byte for the zero.
            std::copy_n(pane->text.begin(), length, buffer);
            buffer[length] = 0;
        }
        return StatusTextAnswer(*pane);
    }
    case SB_SETPARTS:
        return SetStatusParts(bar, state, wParam, reinterpret_cast<const int*>(lParam));
    case SB_GETPARTS: {
        int* edges = reinterpret_cast<int*>(lParam);
        // At most wParam edges are copied, but the answer is the full number of panes, so a caller
        // can ask for the count first with no buffer.
        for (std::size_t i = 0; edges != nullptr && i < std::min(wParam, state.panes.size()); ++i)
            edges[i] = state.panes[i].rightEdge;
        return static_cast<LRESULT>(state.panes.size());
    }
    case SB_GETBORDERS:
        if (lParam == 0)
            return 0;
        reinterpret_cast<int*>(lParam)[0] = StatusHorizontalBorder;
        reinterpret_cast<int*>(lParam)[1] = StatusVerticalBorder;
        reinterpret_cast<int*>(lParam)[2] = StatusPaneGap;
        return 1;
    case SB_SETMINHEIGHT:
        state.minHeight = static_cast<int>(wParam);
        // The new minimum shows through the bar's height, so the bar is placed again at once.
        AlignStatusBar(bar, state);
        return 0;
    case SB_SIMPLE:
        state.simple = wParam != 0;
        PlacePaneWindows(bar, state);
        InvalidateRect(bar, nullptr, 1);
        return 0;
    case SB_ISSIMPLE:
        return state.simple ? 1 : 0;
    case SB_GETRECT:
        return lParam != 0 && StatusPaneRect(bar, state, wParam, reinterpret_cast<RECT*>(lParam))
                   ? 1
                   : 0;
    case SB_SETBKCOLOR: {
        const COLORREF previous = state.background;
        state.background = static_cast<COLORREF>(lParam);
        InvalidateRect(bar, nullptr, 1);
        return static_cast<LRESULT>(previous);
    }
    case SB_SETPANEWINDOW:
        if (wParam >= state.panes.size())
            return 0;
        state.panes[wParam].window = reinterpret_cast<HWND>(lParam);
        // The window becomes the bar's child before it is placed, because the pane rectangles are
        // in the bar's client coordinates.
        if (state.panes[wParam].window != nullptr)
            SetParent(state.panes[wParam].window, bar);
        PlacePaneWindows(bar, state);
        InvalidateRect(bar, nullptr, 1);
        return 1;
    default:
        return DefWindowProc(bar, message, wParam, lParam);
    }
}

// A status bar's panes are texts a reader reads (an owner-drawn pane has none); the bar
// itself reads as its texts together.
void DescribeStatusBar(const StatusBarState& state, AccessibleQuery& query) {
    query.role = AccessibleRole::StatusBar;
    std::string all;
    // An empty pane still gets an item, so that item numbers match pane numbers; it is left out of
    // the joined name, where "Ready", an empty pane and "12" read as "Ready, 12".
    const auto add = [&](const StatusPane& pane) {
        AccessibleItem item;
        item.role = AccessibleRole::StaticText;
        item.name = pane.text;
        query.items.push_back(std::move(item));
        if (pane.text.empty())
            return;
        if (!all.empty())
            all += ", ";
        all += pane.text;
    };
    if (state.simple)
        add(state.simplePane);
    else
        for (const StatusPane& pane : state.panes)
            add(pane);
    query.name = all;
}

LRESULT StatusBarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        StatusBarState& state = StatusBars()[bar];
        // The state and its font must be in place before aligning, which measures the font and can
        // bring a WM_SIZE that looks the state up.
        state = StatusBarState{};
        state.ownFont = CreateControlFont();
        state.font = state.ownFont;
        AlignStatusBar(bar, state);
        return 0;
    }
    StatusBarState* state = FindStatusBar(bar);
    if (state == nullptr)
        return DefWindowProc(bar, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY:
        // The font is deleted before the erase, because state points into the table and is gone
        // after it.
        if (state->ownFont)
            DeleteObject(state->ownFont);
        StatusBars().erase(bar);
        return 0;
    case WM_SIZE:
        AlignStatusBar(bar, *state);
        PlacePaneWindows(bar, *state);
        InvalidateRect(bar, nullptr, 1);
        return 0;
    case WM_SETFONT:
        // A null font means going back to the bar's own. The height follows the font, so the bar
        // is aligned again.
        state->font = wParam ? reinterpret_cast<HFONT>(wParam) : state->ownFont;
        AlignStatusBar(bar, *state);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state->font);
    case WM_PAINT:
        PaintStatusBar(bar, *state);
        return 0;
    case WM_GETOBJECT:
        if (lParam)
            DescribeStatusBar(*state, *reinterpret_cast<AccessibleQuery*>(lParam));
        return 1;
    // PaintStatusBar fills the whole client area, so nothing needs erasing first.
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
        StartGripDrag(bar, *state, lParam);
        return 0;
    case WM_MOUSEMOVE:
        // Both tests are needed: if another window has taken the capture, moves no longer resize
        // even though the drag is still marked.
        if (state->gripDrag && GetCapture() == bar)
            DragGrip(bar, *state, lParam);
        return 0;
    case WM_LBUTTONUP:
        if (state->gripDrag) {
            state->gripDrag = false;
            ReleaseCapture();
        }
        return 0;
    default:
        return HandleStatusRequest(bar, *state, message, wParam, lParam);
    }
}

} // namespace

void RegisterStatusBarClass() {
    RegisterControlClass(STATUSCLASSNAME, &StatusBarProc);
}

bool CStatusBarCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    RegisterStatusBarClass();
    return CreateEx(0, STATUSCLASSNAME, style, rect, parent ? parent->GetSafeHwnd() : nullptr, id);
}

bool CStatusBarCtrl::SetParts(int count, const int* rightEdges) {
    // The count is checked before the cast, which would turn a negative one into a huge unsigned
    // number.
    return count > 0 && SendMessage(SB_SETPARTS, static_cast<WPARAM>(count),
                                    reinterpret_cast<LPARAM>(rightEdges)) != 0;
}

int CStatusBarCtrl::GetParts(int room, int* rightEdges) const {
    // A negative room becomes 0, so nothing is copied and the number of panes is still answered.
    return static_cast<int>(SendMessage(SB_GETPARTS, static_cast<WPARAM>(std::max(room, 0)),
                                        reinterpret_cast<LPARAM>(rightEdges)));
}

bool CStatusBarCtrl::SetText(const char* text, int pane, UINT type) {
    return pane >= 0 && SendMessage(SB_SETTEXTA, static_cast<WPARAM>(pane & 0xFF) | (type & 0xFF00),
                                    reinterpret_cast<LPARAM>(text)) != 0;
}

std::string CStatusBarCtrl::GetText(int pane, UINT* type) const {
    if (pane < 0)
        return std::string();
    const LRESULT answer = SendMessage(SB_GETTEXTLENGTHA, static_cast<WPARAM>(pane), 0);
    // One extra byte takes the zero that SB_GETTEXTA writes after the text; the resize below cuts
    // it off again.
    std::string text(static_cast<std::size_t>(answer & 0xFFFF) + 1, '\0');
    SendMessage(SB_GETTEXTA, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(answer & 0xFFFF));
    // The flags come from the high word of the length answer, so no further message is needed.
    if (type != nullptr)
        *type = static_cast<UINT>((answer >> 16) & 0xFFFF);
    return text;
}

bool CStatusBarCtrl::GetRect(int pane, RECT* rect) const {
    return pane >= 0 &&
           SendMessage(SB_GETRECT, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(rect)) != 0;
}

void CStatusBarCtrl::SetSimple(bool simple) {
    SendMessage(SB_SIMPLE, simple ? 1 : 0, 0);
}

bool CStatusBarCtrl::IsSimple() const {
    return SendMessage(SB_ISSIMPLE, 0, 0) != 0;
}

void CStatusBarCtrl::SetMinHeight(int height) {
    // A negative height counts as 0, which leaves the font to decide the bar's height.
    SendMessage(SB_SETMINHEIGHT, static_cast<WPARAM>(std::max(height, 0)), 0);
}

COLORREF CStatusBarCtrl::SetBkColor(COLORREF color) {
    return static_cast<COLORREF>(SendMessage(SB_SETBKCOLOR, 0, static_cast<LPARAM>(color)));
}

void CStatusBarCtrl::SetPaneWindow(int pane, HWND child) {
    if (pane >= 0)
        SendMessage(SB_SETPANEWINDOW, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(child));
}

} // namespace plat
