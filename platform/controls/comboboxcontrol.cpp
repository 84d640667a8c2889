/*
 * Implements the combo box as two window classes, the box itself and its pop-up list, plus the
 * CComboBox wrapper that turns method calls into messages. ComboProc creates a state record per
 * box on WM_CREATE, and Handle answers later messages from it until WM_DESTROY erases it. While a
 * list is open, a second map leads from the list window back to its box, so ListProc paints and
 * changes the same record. Choices made by mouse, keyboard or accessibility action notify the
 * parent, while selections set by message do not. A drop-down combo also holds a child text field,
 * whose text and the box's own text are kept equal in both directions.
 */
#include "platform/controls/comboboxcontrol.h"

#include "platform/controls/commoncontrols.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/menu.h"
#include "platform/window/accessibility.h"
#include "platform/window/gdi.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace plat {

namespace {

// Width of the arrow button at the right edge. PaintFace draws the button with it and PlaceEdit
// keeps the text field clear of it, so both must use the same value.
constexpr int ButtonWidth = 16;
// Extra height per row beyond the font height; PaintList puts half of it above the text.
constexpr int ListItemPadding = 2;
constexpr int MaxVisibleItems = 8;

struct Entry {
    std::string text;
    // The caller's own value, stored and handed back by CB_SETITEMDATA and CB_GETITEMDATA and
    // never interpreted here.
    LPARAM data = 0;
};

// What a combo box keeps.
struct ComboState {
    std::vector<Entry> entries;
    // Index into entries, or -1 for no selection. Code that indexes entries with it tests only for
    // a negative value, so each change to entries must keep it below the size.
    int selected = -1;
    // Selected into device contexts but never deleted here, so it has to outlive its use by the
    // box. Null leaves the device context's own font in place.
    HFONT font = nullptr;
    // Smallest width of the open list; 0 lets the list take the width of the box.
    int droppedWidth = 0;
    int visibleItems = MaxVisibleItems; // most entries the open list shows
    HWND list = nullptr;                // the open drop-down list
    int hot = -1;                       // the entry under the pointer in the list
    HWND edit = nullptr;                // the text field of a drop-down combo (CBS_DROPDOWN)
    bool settingText = false;           // the text is being set by message, not typed
};

// One record per live combo box. A std::map keeps its elements in place when others are added or
// removed, so a ComboState reference stays valid while other boxes come and go.
std::map<HWND, ComboState>& ComboStates() {
    static std::map<HWND, ComboState> states;
    return states;
}

// The combo box of each open drop-down list.
std::map<HWND, HWND>& ListOwners() {
    static std::map<HWND, HWND> owners;
    return owners;
}

// Null means the window has no record, which is the case before WM_CREATE and after WM_DESTROY;
// the window procedures then fall back to default handling.
ComboState* ComboStateOf(HWND hwnd) {
    const auto found = ComboStates().find(hwnd);
    return found == ComboStates().end() ? nullptr : &found->second;
}

// Compares without regard to case, so "Re" matches "red". An empty prefix matches every text.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (prefix.size() > text.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // std::tolower needs a value in unsigned char range; a plain char above 127 could be
        // negative, which is undefined behaviour.
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

// Searches circularly from the entry after start and looks at start itself last. With 4 entries
// and start 2 the order is 3, 0, 1, 2. A start outside the list, such as -1, begins at entry 0.
int FindEntry(const ComboState& state, int start, const std::string& prefix) {
    const int count = static_cast<int>(state.entries.size());
    if (count == 0)
        return static_cast<int>(CB_ERR);
    const int first = (start < 0 || start >= count) ? 0 : start + 1;
    for (int i = 0; i < count; ++i) {
        const int index = (first + i) % count;
        if (StartsWithNoCase(state.entries[index].text, prefix))
            return index;
    }
    return static_cast<int>(CB_ERR);
}

// Row height from the font in use plus the padding. It is at least 3 (1 + 2), so ListProc can
// divide by it. OpenList, PaintList and ListProc all take it from here, which keeps the window
// size, the drawn rows and the hit test in agreement.
int ItemHeight(HWND combo, const ComboState& state) {
    const HDC dc = GetDC(combo);
    const HGDIOBJ old = state.font ? SelectObject(dc, state.font) : nullptr;
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    // The borrowed device context gets its former font back before it is released.
    if (old)
        SelectObject(dc, old);
    ReleaseDC(combo, dc);
    return std::max<int>(1, metrics.tmHeight) + ListItemPadding;
}

// Tells the accessibility tree that the combo box shows another entry.
void TellComboValue(HWND combo, const ComboState& state) {
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, combo, OBJID_CLIENT, CHILDID_SELF);
    // Child ids count from 1, so entry 0 is reported as child 1. Entries at or beyond the row
    // limit are reported by the value change alone.
    if (state.selected >= 0 && state.selected < AccessibleRowLimit)
        NotifyWinEvent(EVENT_OBJECT_SELECTION, combo, OBJID_CLIENT, state.selected + 1);
}

void CloseList(HWND combo, ComboState& state) {
    if (!state.list)
        return;
    const HWND list = state.list;
    // The list is forgotten in both places before it is destroyed. Messages sent during
    // DestroyWindow then find no owner and get default handling, and a nested CloseList returns at
    // once.
    state.list = nullptr;
    ListOwners().erase(list);
    DestroyWindow(list);
    InvalidateRect(combo, nullptr, 1);
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, combo, OBJID_CLIENT, CHILDID_SELF);
    NotifyParentCommand(combo, CBN_CLOSEUP);
}

void OpenList(HWND combo, ComboState& state) {
    if (state.list)
        return;
    // Sent before the entries are counted, so a parent that fills the box in response to
    // CBN_DROPDOWN gets a list of the right height.
    NotifyParentCommand(combo, CBN_DROPDOWN);
    RECT rect;
    GetWindowRect(combo, &rect);
    // At least one row, so that an empty box still opens a visible list, and at most visibleItems:
    // 0 entries give 1 row, 3 give 3, and 20 give 8 by default. std::clamp needs visibleItems to
    // be at least 1, which CB_SETMINVISIBLE enforces.
    const int rows = std::clamp(static_cast<int>(state.entries.size()), 1, state.visibleItems);
    // The list is never narrower than the box: a dropped width of 80 under a box 120 wide gives
    // 120, and 200 gives 200.
    const int width = std::max<int>(state.droppedWidth, rect.right - rect.left);
    // A pop-up, as menus are: the screen shows it undecorated where it is put, and the window
    // that opened it keeps the keyboard.
    const HWND list =
        CreateWindowEx(0, WC_COMBOLBOX, "", WS_POPUP | WS_BORDER, rect.left, rect.bottom, width,
                       rows * ItemHeight(combo, state) + 2, nullptr, 0);
    if (!list)
        return;
    // Linked only after creation succeeded, so messages sent while the window is being created
    // reach DefWindowProc through ListProc.
    ListOwners()[list] = combo;
    state.list = list;
    // The list opens with the current selection highlighted, until the pointer moves over another
    // entry.
    state.hot = state.selected;
    ShowWindow(list, SW_SHOW);
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, combo, OBJID_CLIENT, CHILDID_SELF);
}

// A drop-down combo's text field takes the selected entry's text (the combo's own text
// follows through the field's change report).
void ShowSelectionInEdit(ComboState& state) {
    // With no selection the field keeps its text, so clearing the selection does not wipe what the
    // user typed.
    if (!state.edit || state.selected < 0)
        return;
    // SendMessage returns only after the field has handled the text, so the flag is up when its
    // EN_CHANGE arrives and the WM_COMMAND case does not report the change as typing.
    state.settingText = true;
    SendMessage(state.edit, WM_SETTEXT, 0,
                reinterpret_cast<LPARAM>(state.entries[state.selected].text.c_str()));
    state.settingText = false;
}

// Every change of the text field is mirrored into the combo's own text at once, so a
// difference means the combo's text was set directly (without WM_SETTEXT): the field takes it.
void TakeDirectTextIntoEdit(HWND combo, ComboState& state) {
    if (!state.edit)
        return;
    const std::string text = GetWindowText(combo);
    if (text == GetWindowText(state.edit))
        return;
    state.settingText = true;
    SendMessage(state.edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    state.settingText = false;
}

// The user chose an entry: selected, the list closes, the parent hears it.
void Choose(HWND combo, ComboState& state, int index) {
    // Compared before the selection is overwritten. Choosing the entry that is already selected
    // still closes the list but sends no CBN_SELCHANGE.
    const bool changed = index != state.selected;
    state.selected = index;
    ShowSelectionInEdit(state);
    // The selection is already updated here, so a parent that asks for it during CBN_CLOSEUP gets
    // the new entry. CBN_CLOSEUP comes before CBN_SELCHANGE.
    CloseList(combo, state);
    InvalidateRect(combo, nullptr, 1);
    if (changed) {
        TellComboValue(combo, state);
        NotifyParentCommand(combo, CBN_SELCHANGE);
    }
}

// The combo box's entries as items: the shown one chosen (the one under the pointer while the
// list is open).
void AddComboEntries(const ComboState& state, int chosen, AccessibleQuery& query) {
    // Only the range of rows worked out by AccessibleRowsOf is listed, so an item's position
    // counts from rows.first and not from entry 0. A chosen index of -1 is passed as 0, because
    // the range needs a real row to start from.
    const AccessibleRows rows = AccessibleRowsOf(static_cast<int>(state.entries.size()),
                                                 std::max(0, chosen), state.visibleItems);
    for (int index = rows.first; index < rows.first + rows.count; ++index) {
        AccessibleItem item;
        item.role = AccessibleRole::ListItem;
        item.name = state.entries[static_cast<std::size_t>(index)].text;
        item.selected = item.focused = index == chosen;
        query.items.push_back(std::move(item));
    }
    query.selectableItems = true;
}

// A combo box reads as the entry it shows (or the text typed into its field), named by the
// label before it; its entries are its items, and its list opens and closes.
void DescribeCombo(HWND hwnd, const ComboState& state, AccessibleQuery& query) {
    query.role = AccessibleRole::ComboBox;
    query.name = AccessibleLabelOf(hwnd);
    // The field's text wins even when an entry is selected, since the user may have typed over it.
    // The box's own text is the last resort, for a box with neither field nor selection.
    query.value = state.edit            ? GetWindowText(state.edit)
                  : state.selected >= 0 ? state.entries[std::size_t(state.selected)].text
                                        : GetWindowText(hwnd);
    query.pressed = state.list != nullptr;
    query.editable = state.edit != nullptr;
    AddComboEntries(state, state.selected, query);
    query.actions = {AccessibleShowMenu, AccessibleSelect};
}

// Carries out an accessibility action and returns 1 when it was accepted, 0 when not. A disabled
// box refuses everything. A negative item means the box itself, and only then does the menu action
// toggle the list.
LRESULT ComboAction(HWND hwnd, ComboState& state, WPARAM action, LPARAM item) {
    if (!IsWindowEnabled(hwnd))
        return 0;
    if (action == AccessibleShowMenu && item < 0) {
        if (state.list)
            CloseList(hwnd, state);
        else
            OpenList(hwnd, state);
        return 1;
    }
    // The same range that DescribeCombo reported, so the item number can be turned back into an
    // entry: with rows.first 10, item 3 is entry 13.
    const AccessibleRows rows = AccessibleRowsOf(static_cast<int>(state.entries.size()),
                                                 std::max(0, state.selected), state.visibleItems);
    if ((action != AccessibleSelect && action != AccessiblePress) || item < 0 || item >= rows.count)
        return 0;
    Choose(hwnd, state, rows.first + static_cast<int>(item));
    return 1;
}

// Sets the default colours first and then asks the parent, so that whatever the parent sets on the
// device context replaces them. A null result means that the parent offered no brush.
HBRUSH AskBrush(HWND combo, HDC dc, UINT request) {
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return reinterpret_cast<HBRUSH>(SendMessage(
        GetParent(combo), request, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(combo)));
}

void FillWith(HDC dc, const RECT& area, HBRUSH answer) {
    const HBRUSH brush = answer ? answer : CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    FillRect(dc, area, brush);
    // Only the brush made here is deleted; one from the parent remains the parent's.
    if (!answer)
        DeleteObject(brush);
}

void PaintFace(HWND hwnd, HDC dc, const ComboState& state) {
    RECT client;
    GetClientRect(hwnd, &client);
    const HGDIOBJ oldFont = state.font ? SelectObject(dc, state.font) : nullptr;
    // A disabled box is drawn greyed: the face's colour behind grey text and a grey arrow.
    const bool enabled = IsWindowEnabled(hwnd);
    // A disabled box asks as a static control does, so the parent can colour the two states
    // differently.
    const HBRUSH answer = AskBrush(hwnd, dc, enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC);
    if (enabled || answer) {
        FillWith(dc, client, answer);
    } else {
        const HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
        FillRect(dc, client, face);
        DeleteObject(face);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    }
    const COLORREF grey = GetMenuSysColor(COLOR_GRAYTEXT);
    // Set after the parent was asked, so a disabled box shows grey text whatever text colour the
    // parent chose.
    if (!enabled)
        SetTextColor(dc, grey);
    // With a text field the face draws no text of its own, because the field covers that area and
    // shows it.
    const std::string text = state.edit            ? std::string()
                             : state.selected >= 0 ? state.entries[state.selected].text
                                                   : GetWindowText(hwnd);
    SIZE size;
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    // The face of a list that has the keyboard is marked as chosen, with the dotted frame.
    const bool focused = !state.edit && enabled && GetFocus() == hwnd;
    // The area inside a one-pixel margin and left of the arrow button: a client area of 100 by 20
    // gives 1, 1 to 83, 19, with the button from 84 to 100.
    const RECT face{client.left + 1, client.top + 1, client.right - ButtonWidth - 1,
                    client.bottom - 1};
    if (focused) {
        const HBRUSH highlight = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
        FillRect(dc, face, highlight);
        DeleteObject(highlight);
        // The text is drawn with an opaque background, so the background colour must change with
        // the fill or the letters would stand in boxes of the old colour.
        SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    TextOutA(dc, client.left + 3, (client.top + client.bottom - size.cy) / 2, text.c_str(),
             static_cast<int>(text.size()));
    if (focused) {
        DrawFocusRect(dc, face);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    }
    RECT button{client.right - ButtonWidth, client.top, client.right, client.bottom};
    DrawEdge(dc, &button, state.list ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
    const int cx = (button.left + button.right) / 2;
    const int cy = (button.top + button.bottom) / 2;
    // A small triangle pointing down around the button's centre. For a button from 84 to 100 and a
    // height of 20 the centre is 92, 10 and the points are 89, 9 and 95, 9 and 92, 12.
    const POINT arrow[3] = {{cx - 3, cy - 1}, {cx + 3, cy - 1}, {cx, cy + 2}};
    const HBRUSH ink = CreateSolidBrush(enabled ? GetSysColor(COLOR_BTNTEXT) : grey);
    const HGDIOBJ oldBrush = SelectObject(dc, ink);
    Polygon(dc, arrow, 3);
    // The old brush goes back first, because GDI does not delete an object that is still selected
    // into a device context.
    SelectObject(dc, oldBrush);
    DeleteObject(ink);
    if (oldFont)
        SelectObject(dc, oldFont);
}

void PaintList(HWND list, HDC dc, HWND combo, const ComboState& state) {
    RECT client;
    GetClientRect(list, &client);
    const HGDIOBJ oldFont = state.font ? SelectObject(dc, state.font) : nullptr;
    // The parent is asked in the name of the combo box, not of the list, as the pop-up was created
    // without a parent.
    FillWith(dc, client, AskBrush(combo, dc, WM_CTLCOLORLISTBOX));
    const int height = ItemHeight(combo, state);
    for (int i = 0; i < static_cast<int>(state.entries.size()); ++i) {
        const RECT row{client.left, i * height, client.right, (i + 1) * height};
        const std::string& text = state.entries[i].text;
        if (i == state.hot) {
            const HBRUSH highlight = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
            FillRect(dc, row, highlight);
            DeleteObject(highlight);
        }
        // Transparent text lets the highlight or the parent's brush show between the letters.
        const int oldMode = SetBkMode(dc, TRANSPARENT);
        // Either way this holds the colour in force before the row: SetTextColor returns the
        // former one. Restoring it below keeps the highlight colour from spreading to the next
        // rows.
        const COLORREF oldColor =
            i == state.hot ? SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT)) : GetTextColor(dc);
        TextOutA(dc, row.left + 2, row.top + ListItemPadding / 2, text.c_str(),
                 static_cast<int>(text.size()));
        SetTextColor(dc, oldColor);
        SetBkMode(dc, oldMode);
    }
    if (oldFont)
        SelectObject(dc, oldFont);
}

LRESULT ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto owner = ListOwners().find(hwnd);
    // No owner means that the list is still being created or is already closing; its messages then
    // get default handling.
    ComboState* state = owner == ListOwners().end() ? nullptr : ComboStateOf(owner->second);
    if (!state)
        return DefWindowProc(hwnd, message, wParam, lParam);
    // Copied out of the map because Choose closes the list and erases this very element, after
    // which the iterator is no longer valid.
    const HWND combo = owner->second;
    const int y = static_cast<short>((lParam >> 16) & 0xFFFF);
    // Row under the pointer: with rows 18 high, y 40 is in row 2. The position is worked out for
    // every message but used only by the mouse cases.
    const int index = y / ItemHeight(combo, *state);
    const bool onEntry = index >= 0 && index < static_cast<int>(state->entries.size());
    switch (message) {
    case WM_GETOBJECT:
        if (lParam) {
            auto& query = *reinterpret_cast<AccessibleQuery*>(lParam);
            query.role = AccessibleRole::List;
            query.name = AccessibleLabelOf(combo);
            AddComboEntries(*state, state->hot, query);
            const int height = ItemHeight(combo, *state);
            for (std::size_t at = 0; at < query.items.size(); ++at)
                query.items[at].rect = RECT{0, static_cast<LONG>(at) * height, 10000,
                                            static_cast<LONG>(at + 1) * height};
        }
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(hwnd, &paint);
        PaintList(hwnd, dc, combo, *state);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEMOVE:
        // Repaints only when the pointer reaches another entry. Below the last entry the earlier
        // highlight stays.
        if (onEntry && index != state->hot) {
            state->hot = index;
            InvalidateRect(hwnd, nullptr, 1);
            if (index < AccessibleRowLimit)
                NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, index + 1);
        }
        return 0;
    case WM_LBUTTONUP:
        // Choosing destroys this list window, so nothing may use hwnd afterwards.
        if (onEntry)
            Choose(combo, *state, index);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// A null pointer is read as an empty text, so adding a null string adds an empty entry.
std::string TextOf(LPARAM lParam) {
    return lParam ? std::string(reinterpret_cast<const char*>(lParam)) : std::string();
}

// An index outside 0 to count appends, which is how CB_ADDSTRING works by passing -1. Returns the
// index where the entry landed.
LRESULT Insert(HWND hwnd, ComboState& state, int index, LPARAM text) {
    const int count = static_cast<int>(state.entries.size());
    if (index < 0 || index > count)
        index = count;
    state.entries.insert(state.entries.begin() + index, Entry{TextOf(text), 0});
    // Keeps the same entry selected after the shift: with entry 2 selected, inserting at 1 makes
    // it 3. A selection of -1 never moves, as index is at least 0 here.
    if (state.selected >= index)
        ++state.selected;
    InvalidateRect(hwnd, nullptr, 1);
    NotifyWinEvent(EVENT_OBJECT_REORDER, hwnd, OBJID_CLIENT, CHILDID_SELF);
    return index;
}

// Returns the number of entries left, or CB_ERR for a bad index. With entry 3 selected, deleting
// entry 1 moves the selection to 2, and deleting entry 3 clears it.
LRESULT Delete(HWND hwnd, ComboState& state, int index) {
    if (index < 0 || index >= static_cast<int>(state.entries.size()))
        return CB_ERR;
    state.entries.erase(state.entries.begin() + index);
    if (state.selected == index)
        state.selected = -1;
    else if (state.selected > index)
        --state.selected;
    InvalidateRect(hwnd, nullptr, 1);
    return static_cast<LRESULT>(state.entries.size());
}

// The unsigned comparison also rejects -1, which arrives as a very large number.
bool ValidIndex(const ComboState& state, WPARAM index) {
    return static_cast<std::size_t>(index) < state.entries.size();
}

// A key on the face: the arrows move the selection, F4 opens and closes the list, Return
// and Escape close it.
void Key(HWND hwnd, ComboState& state, WPARAM key) {
    const int count = static_cast<int>(state.entries.size());
    if (key == VK_RETURN || key == VK_ESCAPE) {
        CloseList(hwnd, state);
        return;
    }
    if (key == VK_F4) {
        if (state.list)
            CloseList(hwnd, state);
        else
            OpenList(hwnd, state);
        return;
    }
    if (count == 0 || (key != VK_UP && key != VK_DOWN))
        return;
    // Stops at both ends without wrapping. With nothing selected (-1) either arrow picks entry 0,
    // since Down gives 0 and Up gives -2, which is clamped to 0.
    const int next = std::clamp(state.selected + (key == VK_DOWN ? 1 : -1), 0, count - 1);
    // At the first or last entry the key changes nothing, so the parent hears nothing.
    if (next == state.selected)
        return;
    state.selected = next;
    // Moves the highlight of an open list along with the selection.
    state.hot = next;
    ShowSelectionInEdit(state);
    if (state.list)
        InvalidateRect(state.list, nullptr, 1);
    InvalidateRect(hwnd, nullptr, 1);
    TellComboValue(hwnd, state);
    NotifyParentCommand(hwnd, CBN_SELCHANGE);
}

// The text field of a drop-down combo covers the face left of the arrow button.
void PlaceEdit(HWND combo, HWND edit) {
    RECT client;
    GetClientRect(combo, &client);
    // Leaves a one-pixel margin around the field: a box of 120 by 22 gives a field of 102 by 20 at
    // 1, 1. The lower bound of 0 covers a box too small to hold the button.
    MoveWindow(edit, client.left + 1, client.top + 1,
               std::max<int>(0, client.right - client.left - ButtonWidth - 2),
               std::max<int>(0, client.bottom - client.top - 2), 1);
}

LRESULT Handle(HWND hwnd, ComboState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        // Must come before the erase, because closing needs the record. After the erase the state
        // reference is dead, so the case returns at once.
        CloseList(hwnd, state);
        ComboStates().erase(hwnd);
        return 0;
    case WM_PAINT: {
        // Runs before the painting starts, so text set directly on the box reaches the field no
        // later than the next repaint.
        TakeDirectTextIntoEdit(hwnd, state);
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(hwnd, &paint);
        PaintFace(hwnd, dc, state);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        // Reports the background as erased, since PaintFace fills the whole client area itself;
        // erasing first would only add flicker.
        return 1;
    case WM_LBUTTONDOWN:
        // Focus is taken first, and WM_SETFOCUS passes it on to the text field if there is one.
        SetFocus(hwnd);
        if (state.list)
            CloseList(hwnd, state);
        else
            OpenList(hwnd, state);
        return 0;
    case WM_KEYDOWN:
        Key(hwnd, state, wParam);
        return 0;
    case WM_SYSKEYDOWN:
        // Alt+Down opens the list, as F4 does.
        if (wParam == VK_DOWN || wParam == VK_UP) {
            // Takes the same path as F4, so Alt with either arrow opens a closed list and closes
            // an open one.
            Key(hwnd, state, VK_F4);
            return 0;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_GETOBJECT:
        if (lParam)
            DescribeCombo(hwnd, state, *reinterpret_cast<AccessibleQuery*>(lParam));
        return 1;
    case WM_ACCESSIBLEACTION:
        return ComboAction(hwnd, state, wParam, lParam);
    case WM_KILLFOCUS:
        InvalidateRect(hwnd, nullptr, 1);
        return 0;
    case WM_SETFONT:
        state.font = reinterpret_cast<HFONT>(wParam);
        if (state.edit)
            SendMessage(state.edit, WM_SETFONT, wParam, lParam);
        if (lParam)
            InvalidateRect(hwnd, nullptr, 1);
        return 0;
    case WM_SETTEXT:
        if (!state.edit)
            return DefWindowProc(hwnd, message, wParam, lParam);
        // The field takes the text first; its EN_CHANGE then copies it into the box's own text
        // through WM_COMMAND, without a CBN_EDITCHANGE.
        state.settingText = true;
        SendMessage(state.edit, WM_SETTEXT, wParam, lParam);
        state.settingText = false;
        return 1;
    case WM_COMMAND:
        // The text field changed: the combo's own text follows it, and typing is reported.
        if (state.edit && reinterpret_cast<HWND>(lParam) == state.edit &&
            (wParam >> 16) == EN_CHANGE) {
            SetWindowText(hwnd, GetWindowText(state.edit));
            if (!state.settingText)
                NotifyParentCommand(hwnd, CBN_EDITCHANGE);
        }
        return 0;
    case WM_SETFOCUS:
        if (state.edit)
            SetFocus(state.edit);
        InvalidateRect(hwnd, nullptr, 1);
        return 0;
    case EM_SETSEL:
    case EM_GETSEL:
        return state.edit ? SendMessage(state.edit, message, wParam, lParam) : CB_ERR;
    case WM_SIZE:
        if (state.edit)
            PlaceEdit(hwnd, state.edit);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state.font);
    case CB_ADDSTRING:
        return Insert(hwnd, state, -1, lParam);
    case CB_INSERTSTRING:
        return Insert(hwnd, state, static_cast<int>(static_cast<std::int32_t>(wParam)), lParam);
    case CB_DELETESTRING:
        return Delete(hwnd, state, static_cast<int>(static_cast<std::int32_t>(wParam)));
    case CB_RESETCONTENT:
        state.entries.clear();
        state.selected = -1;
        InvalidateRect(hwnd, nullptr, 1);
        return 0;
    case CB_GETCOUNT:
        return static_cast<LRESULT>(state.entries.size());
    case CB_GETCURSEL:
        return state.selected;
    case CB_SETCURSEL: {
        const int index = static_cast<int>(static_cast<std::int32_t>(wParam));
        const int before = state.selected;
        // An invalid index such as -1 clears the selection, and the result is then CB_ERR. The
        // parent is not told of a selection set this way.
        state.selected = ValidIndex(state, wParam) ? index : -1;
        ShowSelectionInEdit(state);
        InvalidateRect(hwnd, nullptr, 1);
        if (before != state.selected)
            NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
        return state.selected >= 0 ? state.selected : CB_ERR;
    }
    case CB_GETLBTEXTLEN:
        return ValidIndex(state, wParam) ? static_cast<LRESULT>(state.entries[wParam].text.size())
                                         : CB_ERR;
    case CB_GETLBTEXT: {
        if (!ValidIndex(state, wParam) || !lParam)
            return CB_ERR;
        const std::string& text = state.entries[wParam].text;
        // Copies the terminating null as well, so the caller's buffer needs room for the
        // CB_GETLBTEXTLEN result plus one.
        std::memcpy(reinterpret_cast<char*>(lParam), text.c_str(), text.size() + 1);
        return static_cast<LRESULT>(text.size());
    }
    case CB_FINDSTRING:
        return FindEntry(state, static_cast<int>(static_cast<std::int32_t>(wParam)),
                         TextOf(lParam));
    case CB_SELECTSTRING: {
        const int found =
            FindEntry(state, static_cast<int>(static_cast<std::int32_t>(wParam)), TextOf(lParam));
        if (found >= 0) {
            state.selected = found;
            InvalidateRect(hwnd, nullptr, 1);
        }
        return found;
    }
    case CB_GETITEMDATA:
        return ValidIndex(state, wParam) ? state.entries[wParam].data : CB_ERR;
    case CB_SETITEMDATA:
        if (!ValidIndex(state, wParam))
            return CB_ERR;
        state.entries[wParam].data = lParam;
        return 0;
    case CB_SETMINVISIBLE:
        // Refuses values below 1, because OpenList uses the number as the upper bound of a clamp
        // that starts at 1.
        if (static_cast<int>(wParam) < 1)
            return 0;
        state.visibleItems = static_cast<int>(wParam);
        return 1;
    case CB_GETMINVISIBLE:
        return state.visibleItems;
    case CB_SHOWDROPDOWN:
        if (wParam)
            OpenList(hwnd, state);
        else
            CloseList(hwnd, state);
        return 1;
    case CB_GETCOMBOBOXINFO:
        if (!lParam)
            return 0;
        *reinterpret_cast<COMBOBOXINFO*>(lParam) = COMBOBOXINFO{hwnd, state.list};
        return 1;
    case CB_GETDROPPEDSTATE:
        return state.list ? 1 : 0;
    case CB_SETDROPPEDWIDTH:
        state.droppedWidth = static_cast<int>(wParam);
        return state.droppedWidth;
    case CB_GETDROPPEDWIDTH:
        return state.droppedWidth;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        // Starts from a fresh record, even if one was stored under the same handle value before.
        ComboState& state = ComboStates()[hwnd] = ComboState{};
        // CBS_DROPDOWNLIST serves as the mask, so the kind must equal CBS_DROPDOWN exactly; a
        // plain drop-down list gets no text field.
        if ((GetWindowStyle(hwnd) & CBS_DROPDOWNLIST) == CBS_DROPDOWN) {
            RegisterEditClass();
            // Created with no size, then placed over the face by PlaceEdit; WM_SIZE places it
            // again when the box changes size.
            state.edit = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0,
                                        0, 0, 0, hwnd, 0);
            if (state.edit)
                PlaceEdit(hwnd, state.edit);
        }
        return 0;
    }
    ComboState* state = ComboStateOf(hwnd);
    if (!state)
        return DefWindowProc(hwnd, message, wParam, lParam);
    return Handle(hwnd, *state, message, wParam, lParam);
}

} // namespace

// Registers both the box and its list, as OpenList creates a window of the list class. The checks
// make repeated calls harmless, so Create can call this each time.
void RegisterComboBoxClass() {
    if (!IsClassRegistered(WC_COMBOBOX))
        RegisterClass(WNDCLASS{WC_COMBOBOX, &ComboProc});
    if (!IsClassRegistered(WC_COMBOLBOX))
        RegisterClass(WNDCLASS{WC_COMBOLBOX, &ListProc});
}

// Registers the classes on demand, so the caller need not do it first. On failure m_hWnd is null
// and the result is 0.
BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    RegisterComboBoxClass();
    m_hWnd = CreateWindowEx(0, WC_COMBOBOX, "", style, rect.left, rect.top, rect.right - rect.left,
                            rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr, id);
    return m_hWnd ? 1 : 0;
}

int CComboBox::AddString(const char* text) {
    return static_cast<int>(SendMessage(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

// An index of -1 survives the cast to WPARAM and back in the handler, and so appends.
int CComboBox::InsertString(int index, const char* text) {
    return static_cast<int>(SendMessage(m_hWnd, CB_INSERTSTRING, static_cast<WPARAM>(index),
                                        reinterpret_cast<LPARAM>(text)));
}

int CComboBox::DeleteString(UINT index) {
    return static_cast<int>(SendMessage(m_hWnd, CB_DELETESTRING, index, 0));
}

void CComboBox::ResetContent() {
    SendMessage(m_hWnd, CB_RESETCONTENT, 0, 0);
}

int CComboBox::GetCount() const {
    return static_cast<int>(SendMessage(m_hWnd, CB_GETCOUNT, 0, 0));
}

int CComboBox::GetCurSel() const {
    return m_hWnd ? static_cast<int>(SendMessage(m_hWnd, CB_GETCURSEL, 0, 0))
                  : static_cast<int>(CB_ERR);
}

// Passing -1 clears the selection and returns CB_ERR, so that result does not always mean a
// mistake.
int CComboBox::SetCurSel(int index) {
    return static_cast<int>(SendMessage(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0));
}

// Asks for the length first and then for the text. A bad index gives an empty string, the same as
// an entry with empty text.
std::string CComboBox::GetLBText(int index) const {
    const LRESULT length = SendMessage(m_hWnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return {};
    // One character more than the text, for the null that CB_GETLBTEXT writes: "Red" has length 3
    // and needs 4. The resize below drops it again.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(m_hWnd, CB_GETLBTEXT, static_cast<WPARAM>(index),
                reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

int CComboBox::FindString(int start, const char* text) const {
    return m_hWnd ? static_cast<int>(SendMessage(m_hWnd, CB_FINDSTRING, static_cast<WPARAM>(start),
                                                 reinterpret_cast<LPARAM>(text)))
                  : static_cast<int>(CB_ERR);
}

int CComboBox::SelectString(int start, const char* text) {
    return static_cast<int>(SendMessage(m_hWnd, CB_SELECTSTRING, static_cast<WPARAM>(start),
                                        reinterpret_cast<LPARAM>(text)));
}

// A bad index gives CB_ERR, which cannot be told from an entry whose stored value happens to be
// the same number.
LPARAM CComboBox::GetItemData(int index) const {
    return SendMessage(m_hWnd, CB_GETITEMDATA, static_cast<WPARAM>(index), 0);
}

int CComboBox::SetItemData(int index, LPARAM data) {
    return static_cast<int>(SendMessage(m_hWnd, CB_SETITEMDATA, static_cast<WPARAM>(index), data));
}

// Does nothing when the list is already in the wanted state, so no second CBN_DROPDOWN or
// CBN_CLOSEUP is sent.
void CComboBox::ShowDropDown(BOOL show) {
    SendMessage(m_hWnd, CB_SHOWDROPDOWN, static_cast<WPARAM>(show), 0);
}

BOOL CComboBox::GetDroppedState() const {
    return static_cast<BOOL>(SendMessage(m_hWnd, CB_GETDROPPEDSTATE, 0, 0));
}

// Takes effect the next time the list opens; a list that is already open keeps its width.
int CComboBox::SetDroppedWidth(UINT width) {
    return static_cast<int>(SendMessage(m_hWnd, CB_SETDROPPEDWIDTH, width, 0));
}

} // namespace plat
