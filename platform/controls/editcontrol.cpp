/*
 * Implements a text field on top of the window text: the window holds the text, and an EditState
 * per window adds selection, scroll position, limit, font and cue. EditProc looks that state up
 * and Handle acts on the message. Typing, deleting, pasting and EM_REPLACESEL meet in
 * ReplaceSelection, which applies the limit, stores the text and tells the parent. Positions are
 * byte offsets into the raw text, line breaks included; LineOf and PositionOf translate between
 * them and line and column. The state lives from WM_CREATE to WM_DESTROY, and messages outside
 * that span get the default handling.
 */
#include "platform/controls/editcontrol.h"

#include "platform/controls/commoncontrols.h"
#include "platform/controls/menu.h"
#include "platform/window/accessibility.h"
#include "platform/window/clipboard.h"
#include "platform/window/gdi.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace plat {

namespace {

// What a limit of 0 in EM_LIMITTEXT stands for.
constexpr UINT LargestLimit = 0x7FFFFFFE;
constexpr UINT DefaultLimit = 30000;
// Pixels left free at the edge before the text; Paint adds it and PositionAt takes it off again.
constexpr int Margin = 2;
constexpr COLORREF CueColor = 0x808080;

// What an edit keeps besides its text (the window text).
struct EditState {
    // Both ends are offsets into the window text. The anchor may lie after the caret, so code that
    // needs an ordered range goes through SelStart and SelEnd.
    std::size_t anchor = 0; // where the selection started
    std::size_t caret = 0;  // the selection's moving end
    // Bounds what ReplaceSelection may insert; WM_SETTEXT does not look at it.
    UINT limit = DefaultLimit;
    // Set by WM_SETFONT and not deleted here, so it stays the sender's. Null means the device
    // context's own font.
    HFONT font = nullptr;
    // Index from 0 of the line drawn at the top.
    int firstLine = 0;
    int tabStop = 32; // dialog units
    std::u16string cue;
};

// References into a std::map stay valid while other entries come and go, so the state Handle works
// on survives a parent that creates another edit while it is being notified.
std::map<HWND, EditState>& EditStates() {
    static std::map<HWND, EditState> states;
    return states;
}

bool IsMultiLine(HWND hwnd) {
    return (GetWindowStyle(hwnd) & ES_MULTILINE) != 0;
}

// With SelEnd this gives a half-open range: anchor 7 and caret 3 select the characters 3 to 6.
// Equal ends mean that nothing is selected.
std::size_t SelStart(const EditState& state) {
    return std::min(state.anchor, state.caret);
}

std::size_t SelEnd(const EditState& state) {
    return std::max(state.anchor, state.caret);
}

// The lines of the text; "\r\n" (or a lone "\n") ends a line.
std::vector<std::string> Lines(const std::string& text) {
    // Starts with one empty line, so an empty text still has a line and callers may index the
    // result. "ab\r\ncd" gives "ab" and "cd"; "ab\r\n" gives "ab" and an empty line.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The '\r' is dropped only as part of a "\r\n" pair; a lone one stays in its line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (text[i] == '\n')
            lines.emplace_back();
        else
            lines.back() += text[i];
    }
    return lines;
}

// The line and column of a character position.
std::pair<int, std::size_t> LineOf(const std::string& text, std::size_t position) {
    int line = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < position && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            start = i + 1;
        }
    }
    std::size_t column = position - start;
    if (column > 0 && position <= text.size() && start + column - 1 < text.size() &&
        text[start + column - 1] == '\r')
        --column;
    return {line, column};
}

// The character position of a line and column.
std::size_t PositionOf(const std::string& text, int line, std::size_t column) {
    std::size_t position = 0;
    for (int l = 0; l < line; ++l) {
        const std::size_t end = text.find('\n', position);
        // A line past the last one gives the end of the text.
        if (end == std::string::npos)
            return text.size();
        position = end + 1;
    }
    std::size_t end = text.find('\n', position);
    if (end == std::string::npos)
        end = text.size();
    else if (end > position && text[end - 1] == '\r')
        --end;
    return std::min(position + column, end);
}

// Replaces the selection with the text, within the limit; EN_CHANGE when anything changed.
void ReplaceSelection(HWND hwnd, EditState& state, std::string insert) {
    std::string text = GetWindowText(hwnd);
    // The stored selection may reach past the text, for instance when Delete has set the anchor
    // two places on; clamping keeps the replace below within bounds.
    const std::size_t start = std::min(SelStart(state), text.size());
    const std::size_t end = std::min(SelEnd(state), text.size());
    // The selected characters make room for the new ones: with limit 10, a text of 10 and 4
    // selected, 6 remain and 4 fit. The comparison comes first because WM_SETTEXT can leave a text
    // longer than the limit, and the unsigned subtraction would then wrap.
    const std::size_t room =
        state.limit > text.size() - (end - start) ? state.limit - (text.size() - (end - start)) : 0;
    // Text that is too long is cut to what fits, not refused.
    if (insert.size() > room)
        insert.resize(room);
    // Nothing to remove and nothing to add, as with Backspace at the start: the parent gets no
    // EN_CHANGE.
    if (start == end && insert.empty())
        return;
    text.replace(start, end - start, insert);
    // The selection is updated and the text stored before the parent is told, so a handler of
    // EN_CHANGE that asks for either gets the new values. The text is stored directly because the
    // WM_SETTEXT handler would put the caret back to 0.
    state.anchor = state.caret = start + insert.size();
    SetWindowText(hwnd, text);
    NotifyWinEvent(EVENT_OBJECT_TEXTCHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
    NotifyParentCommand(hwnd, EN_CHANGE);
}

std::string SelectedText(HWND hwnd, const EditState& state) {
    const std::string text = GetWindowText(hwnd);
    const std::size_t start = std::min(SelStart(state), text.size());
    // Both ends are clamped, since substr throws when its start lies past the end of the text.
    return text.substr(start, std::min(SelEnd(state), text.size()) - start);
}

void CopySelection(HWND hwnd, const EditState& state) {
    const std::string selected = SelectedText(hwnd, state);
    // With nothing selected the clipboard keeps what it has.
    if (selected.empty() || !OpenClipboard(hwnd))
        return;
    EmptyClipboard();
    // The size includes the terminating zero, at which Paste stops reading.
    SetClipboardData(CF_TEXT, selected.c_str(), selected.size() + 1);
    CloseClipboard();
}

void Paste(HWND hwnd, EditState& state) {
    ByteBlock data;
    if (!OpenClipboard(hwnd))
        return;
    const bool found = GetClipboardData(CF_TEXT, data);
    // Closed before the text is inserted, because ReplaceSelection notifies the parent, whose
    // handler may want the clipboard itself.
    CloseClipboard();
    if (!found)
        return;
    // Takes the bytes up to the first zero, or the whole block when it has none.
    std::string text(data.begin(), std::find(data.begin(), data.end(), 0));
    // A single-line edit takes the first line: "ab\r\ncd" pastes "ab". Without a line break
    // find_first_of gives npos and the text stays whole.
    if (!IsMultiLine(hwnd))
        text = text.substr(0, text.find_first_of("\r\n"));
    ReplaceSelection(hwnd, state, text);
}

bool ReadOnly(HWND hwnd) {
    return (GetWindowStyle(hwnd) & ES_READONLY) != 0;
}

// A typed character: inserted, or the control characters' actions.
void TypeCharacter(HWND hwnd, EditState& state, unsigned char character) {
    switch (character) {
    case 1: // Ctrl+A
        state.anchor = 0;
        state.caret = GetWindowText(hwnd).size();
        InvalidateRect(hwnd, nullptr, 1);
        return;
    case 3: // Ctrl+C
        CopySelection(hwnd, state);
        return;
    case 22: // Ctrl+V
        if (!ReadOnly(hwnd))
            Paste(hwnd, state);
        return;
    case 24: // Ctrl+X
        if (!ReadOnly(hwnd)) {
            CopySelection(hwnd, state);
            ReplaceSelection(hwnd, state, "");
        }
        return;
    default:
        break;
    }
    // Stands after the Ctrl keys so that selecting all and copying still work in a read-only
    // field.
    if (ReadOnly(hwnd))
        return;
    if (character == '\b') {
        // With no selection, Backspace first selects the character before the caret and then
        // deletes it like any selection. A "\r\n" goes as one: in "ab\r\ncd" with the caret at 4,
        // the anchor becomes 3, then 2, and "abcd" is left.
        if (SelStart(state) == SelEnd(state) && state.caret > 0) {
            const std::string text = GetWindowText(hwnd);
            state.anchor = state.caret - 1;
            if (state.anchor > 0 && text[state.anchor] == '\n' && text[state.anchor - 1] == '\r')
                --state.anchor;
        }
        ReplaceSelection(hwnd, state, "");
        return;
    }
    const bool multiLine = IsMultiLine(hwnd);
    // Without both ES_MULTILINE and ES_WANTRETURN the key is swallowed and inserts nothing.
    if (character == '\r' || character == '\n') {
        if (multiLine && (GetWindowStyle(hwnd) & ES_WANTRETURN))
            ReplaceSelection(hwnd, state, "\r\n");
        return;
    }
    if (character == '\t' && multiLine) {
        ReplaceSelection(hwnd, state, "\t");
        return;
    }
    // Drops the control characters not handled above, among them a tab in a single-line edit. The
    // character is unsigned, so bytes from 0x80 up are not mistaken for small values.
    if (character < 0x20)
        return;
    if ((GetWindowStyle(hwnd) & ES_NUMBER) && (character < '0' || character > '9'))
        return;
    ReplaceSelection(hwnd, state, std::string(1, static_cast<char>(character)));
}

// Works out the new caret from the old one and the key. Keys it does not know return before
// anything is changed or redrawn.
void MoveCaret(HWND hwnd, EditState& state, WPARAM key) {
    const std::string text = GetWindowText(hwnd);
    const auto [line, column] = LineOf(text, state.caret);
    std::size_t caret = state.caret;
    switch (key) {
    case VK_LEFT:
        // Steps over "\r\n" in one go, here and for VK_RIGHT, so the caret does not stop between
        // the two characters.
        if (caret > 0)
            caret -= (caret >= 2 && text[caret - 1] == '\n' && text[caret - 2] == '\r') ? 2 : 1;
        break;
    case VK_RIGHT:
        if (caret < text.size())
            caret += (text[caret] == '\r' && caret + 1 < text.size()) ? 2 : 1;
        break;
    case VK_HOME:
        caret = PositionOf(text, line, 0);
        break;
    case VK_END:
        // A column beyond any real line, which PositionOf cuts to the line's end. Half of npos
        // leaves room to add the line's start without wrapping.
        caret = PositionOf(text, line, std::string::npos / 2);
        break;
    case VK_UP:
        caret = line > 0 ? PositionOf(text, line - 1, column) : caret;
        break;
    case VK_DOWN:
        // On the last line the target is the line itself, so the caret stays where it is.
        caret = PositionOf(text, line + 1 < static_cast<int>(Lines(text).size()) ? line + 1 : line,
                           column);
        break;
    default:
        return;
    }
    state.caret = caret;
    // The high bit tells that Shift is down. Then the anchor stays and the selection grows or
    // shrinks; otherwise the anchor follows and the selection collapses.
    if (!(GetKeyState(static_cast<int>(VK_SHIFT)) & 0x8000))
        state.anchor = caret;
    InvalidateRect(hwnd, nullptr, 1);
    NotifyWinEvent(EVENT_OBJECT_LOCATIONCHANGE, hwnd, OBJID_CARET, CHILDID_SELF);
}

int LineHeight(HDC dc) {
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    // At least 1, because callers divide by it.
    return std::max<int>(1, metrics.tmHeight);
}

// Counts whole lines: a client height of 100 with lines of 16 gives 6. The answer is at least 1,
// so ScrollToCaret can place the caret's line even in a very low window.
int VisibleLines(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    const HDC dc = GetDC(hwnd);
    const auto& state = EditStates()[hwnd];
    // The edit's font has to be selected before measuring, or the height would be that of another
    // font.
    const HGDIOBJ old = state.font ? SelectObject(dc, state.font) : nullptr;
    const int height = LineHeight(dc);
    if (old)
        SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return std::max(1, static_cast<int>(client.bottom - client.top) / height);
}

void ScrollToCaret(HWND hwnd, EditState& state) {
    const int line = LineOf(GetWindowText(hwnd), state.caret).first;
    const int visible = VisibleLines(hwnd);
    if (line < state.firstLine)
        state.firstLine = line;
    else if (line >= state.firstLine + visible)
        state.firstLine = line - visible + 1;
    // Redraws even when the first line stays, since callers come here after the text or the caret
    // has changed.
    InvalidateRect(hwnd, nullptr, 1);
}

int PlainWidth(HDC dc, const std::string& text) {
    SIZE size;
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// The tab-stop distance in pixels: dialog units are quarters of the average character width.
int TabPixels(HDC dc, const EditState& state) {
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    // With the default of 32 and an average width of 8 this is 32 * 8 / 4 = 64 pixels. The lower
    // bound of 1 matters because Shown divides by the result.
    return std::max(1, state.tabStop * std::max<int>(1, metrics.tmAveCharWidth) / 4);
}

// The text as shown: each tab becomes spaces up to the next tab stop.
std::string Shown(HDC dc, const std::string& text, int tabPixels) {
    std::string shown;
    for (char c : text) {
        if (c != '\t') {
            shown += c;
            continue;
        }
        // The next stop strictly after the text so far: with stops every 64 pixels, a width of 70
        // leads to 128, and so does a width of exactly 64. The loop adds at least one space and
        // may end slightly past the stop when the space width does not divide evenly.
        const int target = (PlainWidth(dc, shown) / tabPixels + 1) * tabPixels;
        do
            shown += ' ';
        while (PlainWidth(dc, shown) < target);
    }
    return shown;
}

int Width(HDC dc, const std::string& text, int tabPixels) {
    return PlainWidth(dc, Shown(dc, text, tabPixels));
}

// The text as the field shows it: masked with one '*' per character in a password field.
std::string DisplayedText(HWND hwnd) {
    const std::string text = GetWindowText(hwnd);
    // The mask is as long as the text, so positions found on it also hold for the real text.
    return (GetWindowStyle(hwnd) & ES_PASSWORD) ? std::string(text.size(), '*') : text;
}

// The character position under a client point.
std::size_t PositionAt(HWND hwnd, const EditState& state, int x, int y) {
    const std::string text = DisplayedText(hwnd);
    const HDC dc = GetDC(hwnd);
    const HGDIOBJ old = state.font ? SelectObject(dc, state.font) : nullptr;
    const std::vector<std::string> lines = Lines(text);
    // With lines of 16 pixels, y = 37 gives (37 - 2) / 16 = 2, the third line shown. Points above
    // the text take the first line shown, points below it the last line of the text.
    const int line = std::clamp(state.firstLine + std::max(0, y - Margin) / LineHeight(dc), 0,
                                static_cast<int>(lines.size()) - 1);
    std::size_t column = 0;
    // Measures the whole prefix each time, because a tab's width depends on what stands before it.
    while (column < lines[line].size() &&
           Width(dc, lines[line].substr(0, column + 1), TabPixels(dc, state)) <= x - Margin)
        ++column;
    if (old)
        SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return PositionOf(text, line, column);
}

// Draws the line in plain colours and then the selected part over it. The selection is given as
// columns of the raw line, before tabs are expanded.
void DrawLine(HDC dc, const std::string& line, int x, int y, std::size_t selFrom, std::size_t selTo,
              int tabPixels) {
    const std::string shown = Shown(dc, line, tabPixels);
    TextOutA(dc, x, y, shown.c_str(), static_cast<int>(shown.size()));
    if (selFrom >= selTo)
        return;
    // Expands both prefixes from the line's start and takes the difference, so a selected tab
    // covers the same spaces as in the plain drawing. Expanding the selected piece by itself would
    // count its tabs from the wrong place.
    const std::string marked = Shown(dc, line.substr(0, selTo), tabPixels)
                                   .substr(Shown(dc, line.substr(0, selFrom), tabPixels).size());
    const int left = x + Width(dc, line.substr(0, selFrom), tabPixels);
    const COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    const COLORREF oldBack = SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    // Opaque, so that the highlight colour fills the background behind the letters.
    const int oldMode = SetBkMode(dc, OPAQUE);
    TextOutA(dc, left, y, marked.c_str(), static_cast<int>(marked.size()));
    SetBkMode(dc, oldMode);
    SetBkColor(dc, oldBack);
    SetTextColor(dc, oldText);
}

void Paint(HWND hwnd, HDC dc, const EditState& state) {
    RECT client;
    GetClientRect(hwnd, &client);
    const HGDIOBJ oldFont = state.font ? SelectObject(dc, state.font) : nullptr;
    // A disabled field is drawn greyed: the face's colour behind grey text.
    const bool enabled = IsWindowEnabled(hwnd);
    const COLORREF background = GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE);
    // These are defaults. They are set before the parent is asked, so colours its handler puts
    // into the same device context take effect.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, background);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const UINT request = ReadOnly(hwnd) || !enabled ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    const LRESULT answer = SendMessage(GetParent(hwnd), request, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(hwnd));
    // A brush the parent answers with stays the parent's; one made here is deleted after use.
    const HBRUSH brush = answer ? reinterpret_cast<HBRUSH>(answer) : CreateSolidBrush(background);
    FillRect(dc, client, brush);
    if (!answer)
        DeleteObject(brush);
    // Comes after the parent's answer, so a disabled field has grey text whatever colour the
    // parent chose.
    if (!enabled)
        SetTextColor(dc, GetMenuSysColor(COLOR_GRAYTEXT));
    const std::string text = DisplayedText(hwnd);
    const int height = LineHeight(dc);
    const int tabPixels = TabPixels(dc, state);
    const bool focused = GetFocus() == hwnd;
    if (text.empty() && !state.cue.empty() && !focused) {
        const COLORREF old = SetTextColor(dc, CueColor);
        TextOutW(dc, Margin, Margin, state.cue.c_str(), static_cast<int>(state.cue.size()));
        SetTextColor(dc, old);
    }
    const std::vector<std::string> lines = Lines(text);
    const auto [fromLine, fromColumn] = LineOf(text, SelStart(state));
    const auto [toLine, toColumn] = LineOf(text, SelEnd(state));
    const bool right = (GetWindowStyle(hwnd) & ES_RIGHT) && !IsMultiLine(hwnd);
    int y = Margin;
    for (int l = state.firstLine; l < static_cast<int>(lines.size()) && y < client.bottom; ++l) {
        const std::string& line = lines[l];
        const std::size_t from = l < fromLine ? line.size() : (l == fromLine ? fromColumn : 0);
        const std::size_t to = l > toLine ? 0 : (l == toLine ? toColumn : line.size());
        const int x = right ? client.right - Margin - Width(dc, line, tabPixels) : Margin;
        DrawLine(dc, line, x, y, std::min(from, line.size()), std::min(to, line.size()), tabPixels);
        // The caret is drawn by inverting a column one pixel wide, and only while the field has
        // the focus.
        if (focused && l == LineOf(text, state.caret).first) {
            const int caretX =
                x + Width(dc, line.substr(0, LineOf(text, state.caret).second), tabPixels);
            const RECT caret{caretX, y, caretX + 1, y + height};
            InvertRect(dc, caret);
        }
        y += height;
    }
    if (oldFont)
        SelectObject(dc, oldFont);
}

// A field reads as the text it holds (masked in a password field), named by the label before
// it, with its caret and selection.
void DescribeEdit(HWND hwnd, const EditState& state, AccessibleQuery& query) {
    query.role = AccessibleRole::EditableText;
    query.name = AccessibleLabelOf(hwnd);
    query.hasText = true;
    query.text = DisplayedText(hwnd);
    query.editable = !ReadOnly(hwnd);
    query.multiLine = IsMultiLine(hwnd);
    // The clamps keep the reported positions inside the reported text.
    query.caret = static_cast<int>(std::min(state.caret, query.text.size()));
    query.selectionStart = static_cast<int>(std::min(SelStart(state), query.text.size()));
    query.selectionEnd = static_cast<int>(std::min(SelEnd(state), query.text.size()));
}

LRESULT Handle(HWND hwnd, EditState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETOBJECT:
        if (lParam)
            DescribeEdit(hwnd, state, *reinterpret_cast<AccessibleQuery*>(lParam));
        return 1;
    case WM_DESTROY:
        // Ends the life of the object `state` refers to, so nothing may touch it after this.
        EditStates().erase(hwnd);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(hwnd, &paint);
        Paint(hwnd, dc, state);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        // Claims the background as erased, because Paint fills the whole client area itself.
        return 1;
    case WM_SETTEXT:
        // Null counts as an empty text. The old selection and scroll position mean nothing for the
        // new text, so both start again at 0.
        SetWindowText(hwnd, lParam ? reinterpret_cast<const char*>(lParam) : "");
        state.anchor = state.caret = 0;
        state.firstLine = 0;
        NotifyWinEvent(EVENT_OBJECT_TEXTCHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
        NotifyParentCommand(hwnd, EN_CHANGE);
        return 1;
    case WM_CHAR:
        TypeCharacter(hwnd, state, static_cast<unsigned char>(wParam));
        ScrollToCaret(hwnd, state);
        return 0;
    case WM_KEYDOWN:
        // Without a selection, Delete selects the next character first, taking "\r\n" as one: in
        // "ab\r\ncd" with the caret at 2 the anchor becomes 4. In a read-only field the key falls
        // through to MoveCaret, which ignores it.
        if (wParam == VK_DELETE && !ReadOnly(hwnd)) {
            const std::string text = GetWindowText(hwnd);
            if (SelStart(state) == SelEnd(state) && state.caret < text.size())
                state.anchor = state.caret + ((text[state.caret] == '\r') ? 2 : 1);
            ReplaceSelection(hwnd, state, "");
        } else {
            MoveCaret(hwnd, state, wParam);
        }
        ScrollToCaret(hwnd, state);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        // The casts to short keep the sign, so a point left of or above the window stays negative.
        state.anchor = state.caret = PositionAt(hwnd, state, static_cast<short>(lParam & 0xFFFF),
                                                static_cast<short>((lParam >> 16) & 0xFFFF));
        InvalidateRect(hwnd, nullptr, 1);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, 1);
        return 0;
    case EM_GETSEL:
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(SelStart(state));
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(SelEnd(state));
        // The answer packs each end into 16 bits; larger positions come whole through the two
        // pointers.
        return static_cast<LRESULT>(MAKELPARAM(static_cast<unsigned>(SelStart(state)),
                                               static_cast<unsigned>(SelEnd(state))));
    case EM_SETSEL: {
        const std::size_t size = GetWindowText(hwnd).size();
        // Taken as signed 32-bit values so that -1 is recognised. In a text of 5 characters, (0,
        // -1) selects everything, (2, 99) selects 2 to 5, and a negative start drops the selection
        // at the caret.
        const long start = static_cast<long>(static_cast<std::int32_t>(wParam));
        const long end = static_cast<long>(static_cast<std::int32_t>(lParam));
        if (start < 0) {
            state.anchor = state.caret;
        } else {
            state.anchor = std::min<std::size_t>(static_cast<std::size_t>(start), size);
            state.caret =
                end < 0 ? size : std::min<std::size_t>(static_cast<std::size_t>(end), size);
        }
        InvalidateRect(hwnd, nullptr, 1);
        return 0;
    }
    case EM_SCROLLCARET:
        ScrollToCaret(hwnd, state);
        return 1;
    case EM_LINESCROLL: {
        const int lines = static_cast<int>(Lines(GetWindowText(hwnd)).size());
        state.firstLine =
            std::clamp(state.firstLine + static_cast<int>(lParam), 0, std::max(0, lines - 1));
        InvalidateRect(hwnd, nullptr, 1);
        return 1;
    }
    case EM_GETLINECOUNT:
        return static_cast<LRESULT>(Lines(GetWindowText(hwnd)).size());
    case EM_GETFIRSTVISIBLELINE:
        return state.firstLine;
    case EM_REPLACESEL:
        ReplaceSelection(hwnd, state, lParam ? reinterpret_cast<const char*>(lParam) : "");
        return 0;
    case EM_LIMITTEXT:
        state.limit = wParam == 0 ? LargestLimit : static_cast<UINT>(wParam);
        return 0;
    case EM_GETLIMITTEXT:
        return state.limit;
    case EM_SETTABSTOPS:
        // Reads just the first stop and uses it as the distance between stops; with no stops given
        // it returns to the default of 32.
        state.tabStop = (wParam >= 1 && lParam) ? *reinterpret_cast<const int*>(lParam) : 32;
        return 1;
    case EM_SETREADONLY: {
        const DWORD style = GetWindowStyle(hwnd) & ~WS_VISIBLE;
        SetWindowStyle(hwnd, wParam ? (style | ES_READONLY) : (style & ~ES_READONLY));
        return 1;
    }
    case EM_SETCUEBANNER:
        // Copied into the state, so the sender's buffer need not outlive the message.
        state.cue = lParam ? reinterpret_cast<const char16_t*>(lParam) : u"";
        InvalidateRect(hwnd, nullptr, 1);
        return 1;
    case EM_GETCUEBANNER: {
        if (!wParam || lParam <= 0)
            return 0;
        auto* buffer = reinterpret_cast<char16_t*>(wParam);
        // lParam is the buffer's size in 16-bit units, one of which is kept for the closing zero:
        // a buffer of 4 gets three characters of a longer cue.
        const std::size_t count = std::min<std::size_t>(state.cue.size(), lParam - 1);
        std::copy_n(state.cue.begin(), count, buffer);
        buffer[count] = 0;
        return 1;
    }
    case WM_CUT:
        if (!ReadOnly(hwnd) && !(GetWindowStyle(hwnd) & ES_PASSWORD)) {
            CopySelection(hwnd, state);
            ReplaceSelection(hwnd, state, "");
        }
        return 0;
    case WM_COPY:
        if (!(GetWindowStyle(hwnd) & ES_PASSWORD))
            CopySelection(hwnd, state);
        return 0;
    case WM_PASTE:
        if (!ReadOnly(hwnd))
            Paste(hwnd, state);
        return 0;
    case WM_CLEAR:
        if (!ReadOnly(hwnd))
            ReplaceSelection(hwnd, state, "");
        return 0;
    case WM_SETFONT:
        state.font = reinterpret_cast<HFONT>(wParam);
        if (lParam)
            InvalidateRect(hwnd, nullptr, 1);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state.font);
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        // Begins with a fresh state, even if the map still had an entry for the same handle.
        EditStates()[hwnd] = EditState{};
        return 0;
    }
    const auto found = EditStates().find(hwnd);
    if (found == EditStates().end())
        return DefWindowProc(hwnd, message, wParam, lParam);
    return Handle(hwnd, found->second, message, wParam, lParam);
}

} // namespace

// Lets a control built on the edit pass its messages on. It has to pass WM_CREATE too, or there is
// no state and later messages get the default handling.
LRESULT EditWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return EditProc(hwnd, message, wParam, lParam);
}

void RegisterEditClass() {
    if (!IsClassRegistered(WC_EDIT))
        RegisterClass(WNDCLASS{WC_EDIT, &EditProc});
}

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    // The class has to exist before a window of it can be made, so callers need not register it
    // themselves.
    RegisterEditClass();
    m_hWnd = CreateWindowEx(0, WC_EDIT, "", style, rect.left, rect.top, rect.right - rect.left,
                            rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr, id);
    return m_hWnd ? 1 : 0;
}

void CEdit::SetSel(int start, int end, BOOL noScroll) {
    SendMessage(m_hWnd, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
    if (!noScroll)
        ScrollCaret();
}

void CEdit::GetSel(int& start, int& end) const {
    // Uses the two pointers and not the packed answer, which has room for 16 bits per position.
    DWORD from = 0;
    DWORD to = 0;
    SendMessage(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    start = static_cast<int>(from);
    end = static_cast<int>(to);
}

void CEdit::ScrollCaret() {
    SendMessage(m_hWnd, EM_SCROLLCARET, 0, 0);
}

void CEdit::SetLimitText(UINT limit) {
    SendMessage(m_hWnd, EM_SETLIMITTEXT, limit, 0);
}

int CEdit::GetLineCount() const {
    return static_cast<int>(SendMessage(m_hWnd, EM_GETLINECOUNT, 0, 0));
}

int CEdit::GetFirstVisibleLine() const {
    return static_cast<int>(SendMessage(m_hWnd, EM_GETFIRSTVISIBLELINE, 0, 0));
}

BOOL CEdit::SetTabStops(int count, const int* stops) {
    return static_cast<BOOL>(SendMessage(m_hWnd, EM_SETTABSTOPS, static_cast<WPARAM>(count),
                                         reinterpret_cast<LPARAM>(stops)));
}

BOOL CEdit::SetCueBanner(const std::u16string& text) {
    // The pointer need only last for the call, as the edit copies the cue.
    return static_cast<BOOL>(
        SendMessage(m_hWnd, EM_SETCUEBANNER, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

} // namespace plat
