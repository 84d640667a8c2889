/*
 * Implements the tool bar window class and the CToolBarCtrl methods that talk to it by messages.
 * Each bar has a state record in a map keyed by its window handle, made at WM_CREATE and erased at
 * WM_DESTROY. Changes to buttons, texts or sizes run Layout, which computes the button rectangles
 * and decides which buttons hide behind the chevron; painting, hit testing and the accessible
 * description then read those results. A click, a choice in the chevron's menu and a screen
 * reader's press all end in RunButtonCommand, which tells the parent.
 */
#include "platform/controls/toolbarcontrol.h"

#include "platform/controls/commoncontrols.h"
#include "platform/controls/mnemonictext.h"

#include "platform/controls/popupmenu.h"
#include "platform/controls/tooltipcontrol.h"
#include "platform/window/accessibility.h"
#include "platform/window/syscolor.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace plat {

namespace {

constexpr int DefaultBitmapWidth = 16;
constexpr int DefaultBitmapHeight = 15;
// The paddings count once on each side, so a button is 14 pixels wider and 6 higher than its
// content.
constexpr int ButtonPadX = 7;
constexpr int ButtonPadY = 3;
constexpr int TextGap = 4;
// The width of a separator that does not give one of its own in iBitmap.
constexpr int SeparatorWidth = 8;
// The custom-draw item state of a checked button.
constexpr UINT ItemChecked = 0x0008;

// The data is the bar's own copy of what the caller passed in. The rectangle and the clipped flag
// are derived: Layout overwrites them, so setting them elsewhere does not last.
struct Button {
    TBBUTTON data;
    RECT rect;
    // Hidden behind the chevron: the bar is too narrow for the whole button.
    bool clipped = false;
};

struct ToolBarState {
    std::vector<Button> buttons;
    // Buttons refer to these by position, so strings are only ever appended; removing or
    // reordering one would change the texts of other buttons.
    std::vector<std::string> strings;
    // The three image lists and the tool tip are borrowed: the bar stores what it is given and
    // deletes none of them.
    CImageList* images = nullptr;
    CImageList* disabledImages = nullptr;
    CImageList* hotImages = nullptr;
    HWND toolTip = nullptr;
    SIZE bitmapSize{DefaultBitmapWidth, DefaultBitmapHeight};
    SIZE buttonSize{0, 0}; // the least button size; zero until set
    // Position of the highlighted button in buttons, or -1 for none.
    int hot = -1;
    // Position of the button held down by the mouse, from the press to the release, or -1.
    int pressed = -1;
    DWORD extendedStyle = 0;
    // The chevron's place; empty while every button fits.
    RECT chevron{};
    // The chevron was pressed: its menu opens when the button is released over it, so that
    // the release cannot choose an item of the menu just opened.
    bool chevronPressed = false;
};

// A reference to a bar's entry stays valid while other bars are added or removed, since an
// unordered_map does not move its elements. It ends when the bar's own entry is erased.
std::unordered_map<HWND, ToolBarState>& ToolBars() {
    static std::unordered_map<HWND, ToolBarState> bars;
    return bars;
}

// Gives null before WM_CREATE and after WM_DESTROY, which is how callers notice that a bar is
// gone.
ToolBarState* FindToolBar(HWND hwnd) {
    const auto found = ToolBars().find(hwnd);
    return found == ToolBars().end() ? nullptr : &found->second;
}

bool IsSeparator(const Button& button) {
    return (button.data.fsStyle & BTNS_SEP) != 0;
}

// The result points into the string list and must not be kept across an added string. An empty
// string counts as no text, so such a button is laid out as image-only.
const std::string* TextOf(const ToolBarState& state, const Button& button) {
    // Kept signed so that a negative index, meaning no text, fails the range check.
    const std::intptr_t index = button.data.iString;
    if (index < 0 || index >= static_cast<std::intptr_t>(state.strings.size()))
        return nullptr;
    const std::string& text = state.strings[std::size_t(index)];
    return text.empty() ? nullptr : &text;
}

// The normal image list decides the size when there is one, and the size set by message otherwise.
// The hot and disabled lists have no say, so changing them never needs a new layout.
SIZE ImageSize(const ToolBarState& state) {
    int cx = state.bitmapSize.cx;
    int cy = state.bitmapSize.cy;
    if (state.images != nullptr)
        state.images->GetImageSize(&cx, &cy);
    return SIZE{cx, cy};
}

// The button text as shown: a single '&' marks the mnemonic and is not drawn, "&&" shows one.
std::string ShownText(const std::string& text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skipping the marker and then appending what follows handles both cases: "&Open" gives
        // "Open" and "A&&B" gives "A&B". A lone "&" at the very end has nothing to mark and is
        // kept.
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// Measures with the menu font, the one Paint selects, so that the width reserved matches the width
// drawn. The markers are removed first because they take no room.
SIZE TextSize(HWND bar, const std::string& label) {
    const std::string text = ShownText(label);
    SIZE size{0, 0};
    const HDC dc = GetDC(bar);
    const HGDIOBJ oldFont = SelectObject(dc, GetMenuFont());
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, oldFont);
    ReleaseDC(bar, dc);
    return size;
}

// One height serves the whole bar. The text height counts as soon as the list holds any string,
// even if no button uses it. A new bar without strings gets 15 + 2 * 3 = 21, and a larger set
// button height wins.
int ButtonHeight(HWND bar, const ToolBarState& state) {
    const int textHeight = TextSize(bar, "Ag").cy;
    const int fitted =
        std::max<int>(ImageSize(state).cy, state.strings.empty() ? 0 : textHeight) + 2 * ButtonPadY;
    return std::max<int>(fitted, state.buttonSize.cy);
}

// The width of a button: a set button size holds for image-only buttons (never narrower
// than the image) and is the least width of buttons with a text.
int ButtonWidth(HWND bar, const ToolBarState& state, const Button& button, SIZE image) {
    const bool hasImage = button.data.iBitmap >= 0;
    const std::string* text = TextOf(state, button);
    if (text == nullptr && state.buttonSize.cx > 0)
        return std::max<int>(state.buttonSize.cx, hasImage ? image.cx : 0);
    // A 16-pixel image alone gives 14 + 16 = 30; with a text 40 pixels wide it becomes 30 + 4 + 40
    // = 74.
    int width = 2 * ButtonPadX + (hasImage ? image.cx : 0);
    if (text != nullptr)
        width += (hasImage ? TextGap : 0) + TextSize(bar, *text).cx;
    return std::max<int>(width, state.buttonSize.cx);
}

// With the chevron style and a client narrower than the row of buttons, the chevron takes the
// right end and the buttons that would reach into it are clipped.
void PlaceChevron(HWND bar, ToolBarState& state, int rowWidth, int height) {
    // Emptied before the checks, so a bar that has become wide enough, or lost the style, also
    // loses its chevron. The same checks let a bar without any width yet pass without one.
    state.chevron = RECT{};
    RECT client;
    GetClientRect(bar, &client);
    if (!(state.extendedStyle & TBSTYLE_EX_CHEVRON) || client.right <= 0 ||
        rowWidth <= client.right)
        return;
    // If the chevron begins at 88 in a client 100 wide, a button ending at 88 stays and one from
    // 70 to 90 is clipped whole. The maximum with 0 keeps the chevron inside a bar narrower than
    // itself.
    const int left = std::max(0, static_cast<int>(client.right) - ToolBarChevronWidth);
    state.chevron = RECT{left, 0, client.right, height};
    for (Button& button : state.buttons)
        button.clipped = button.rect.right > left;
}

// Places the buttons in one row from the left.
void Layout(HWND bar, ToolBarState& state) {
    // The height and the image size are the same for all buttons and are worked out once, before
    // the row.
    const int height = ButtonHeight(bar, state);
    const SIZE image = ImageSize(state);
    int x = 0;
    for (Button& button : state.buttons) {
        int width = 0;
        // A hidden button keeps its position in the list but takes no width, so the next one moves
        // up to its place.
        if (button.data.fsState & TBSTATE_HIDDEN) {
            width = 0;
        } else if (IsSeparator(button)) {
            // A separator has no image; its iBitmap field holds its width in pixels instead.
            width = button.data.iBitmap > 0 ? button.data.iBitmap : SeparatorWidth;
        } else {
            width = ButtonWidth(bar, state, button, image);
        }
        // Neighbours share an edge without overlapping: two 30-pixel buttons with a default
        // separator between them cover 0 to 30, 30 to 38 and 38 to 68.
        button.rect = RECT{x, 0, x + width, height};
        // Cleared here because PlaceChevron sets the flag only when the row is too long.
        button.clipped = false;
        x += width;
    }
    // Needs the finished rectangles and the full width of the row, so it runs after the loop.
    PlaceChevron(bar, state, x, height);
    InvalidateRect(bar, nullptr, 1);
}

// The first button with the command wins. Separators are passed over, so one that carries the same
// number in idCommand cannot be found in place of a button.
int IndexOfCommand(const ToolBarState& state, int id) {
    for (std::size_t i = 0; i < state.buttons.size(); ++i) {
        if (!IsSeparator(state.buttons[i]) && state.buttons[i].data.idCommand == id)
            return static_cast<int>(i);
    }
    return -1;
}

// The right and bottom edges are outside, so a point on a shared edge belongs to one button only.
// An empty rectangle contains nothing, which makes a missing chevron impossible to hit.
bool Contains(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Hidden buttons need no check, as their rectangles have no width. Disabled buttons are found as
// well; the mouse handlers check for that themselves.
int HitTest(const ToolBarState& state, int x, int y) {
    for (std::size_t i = 0; i < state.buttons.size(); ++i) {
        const Button& button = state.buttons[i];
        if (!IsSeparator(button) && !button.clipped && Contains(button.rect, x, y))
            return static_cast<int>(i);
    }
    return -1;
}

// Turns a position into the command reported to the parent, with 0 for the -1 that means no
// button.
int CommandAt(const ToolBarState& state, int index) {
    return index >= 0 && index < static_cast<int>(state.buttons.size())
               ? state.buttons[std::size_t(index)].data.idCommand
               : 0;
}

// Sets or clears one state bit of the button with this command. The flags passed here do not
// affect sizes, so repainting the one button is enough and no layout is needed. Returns 0 only
// when the command is unknown.
LRESULT ChangeState(HWND bar, ToolBarState& state, int id, BYTE flag, bool on) {
    const int index = IndexOfCommand(state, id);
    if (index < 0)
        return 0;
    BYTE& bits = state.buttons[std::size_t(index)].data.fsState;
    bits = on ? BYTE(bits | flag) : BYTE(bits & ~flag);
    InvalidateRect(bar, &state.buttons[std::size_t(index)].rect, 1);
    return 1;
}

// An unknown command gives the same 0 as a cleared flag.
LRESULT TestState(const ToolBarState& state, int id, BYTE flag) {
    const int index = IndexOfCommand(state, id);
    return index >= 0 && (state.buttons[std::size_t(index)].data.fsState & flag) ? 1 : 0;
}

// Makes a button the hot one after asking the parent. The early return keeps a mouse moving within
// one button from sending a notification for every step.
void SetHot(HWND bar, ToolBarState& state, int index, DWORD flags) {
    if (index == state.hot)
        return;
    NMTBHOTITEM change;
    change.idOld = CommandAt(state, state.hot);
    change.idNew = CommandAt(state, index);
    change.dwFlags = flags;
    // The parent hears of the change before it happens, and a nonzero answer prevents it: the hot
    // button then stays as it was.
    if (SendControlNotify(bar, TBN_HOTITEMCHANGE, &change.hdr) != 0)
        return;
    state.hot = index;
    InvalidateRect(bar, nullptr, 1);
}

// Passes the bar's mouse messages to the tool tip window, which needs them to know where the
// pointer is. The bar does not own that window, so it checks that it still exists.
void Relay(HWND bar, const ToolBarState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    if (state.toolTip == nullptr || !IsWindow(state.toolTip))
        return;
    MSG msg;
    msg.hwnd = bar;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    SendMessage(state.toolTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

void ToolBarMouseMove(HWND bar, ToolBarState& state, LPARAM lParam) {
    const int x = PointParamX(lParam);
    const int y = PointParamY(lParam);
    RECT client;
    GetClientRect(bar, &client);
    // While a button is held the bar has the capture and also gets moves from outside its client
    // area. Those make no button hot and are reported as leaving.
    const bool inside = x >= 0 && y >= 0 && x < client.right && y < client.bottom;
    int index = inside ? HitTest(state, x, y) : -1;
    // A disabled button never becomes hot through the mouse.
    if (index >= 0 && !(state.buttons[std::size_t(index)].data.fsState & TBSTATE_ENABLED))
        index = -1;
    SetHot(bar, state, index, inside ? HICF_MOUSE : HICF_LEAVING);
}

// What the chevron's menu names a clipped button by: its text, else its tool tip's.
std::string MenuTextOf(HWND bar, const ToolBarState& state, const Button& button) {
    if (const std::string* text = TextOf(state, button))
        return *text;
    // Without a text of its own the button is asked for as a tool tip would ask, first at the bar
    // itself.
    NMTTDISPINFOA request;
    request.hdr.hwndFrom = bar;
    request.hdr.idFrom = static_cast<UINT_PTR>(button.data.idCommand);
    request.hdr.code = TTN_NEEDTEXTA;
    SendMessage(bar, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
    // The answer may come as a pointer or in the structure's own buffer, so this is looked at
    // afresh after each question.
    const auto tip = [&request] {
        return request.lpszText != nullptr ? request.lpszText : request.szText;
    };
    // A bar whose own object does not answer passes the question on to its parent, as a tool
    // tip's question reaches the window that holds the bar.
    if ((tip() == nullptr || *tip() == 0) && GetParent(bar) != nullptr)
        SendMessage(GetParent(bar), WM_NOTIFY, static_cast<WPARAM>(request.hdr.idFrom),
                    reinterpret_cast<LPARAM>(&request));
    // With no answer at all the command number serves as the name, so a button with command 1234
    // appears as "1234" and not as a blank line.
    return tip() != nullptr && *tip() != 0 ? std::string(tip())
                                           : std::to_string(button.data.idCommand);
}

// The buttons a screen reader sees, in their order: every one but separators and hidden ones.
std::vector<int> AccessibleButtons(const ToolBarState& state) {
    // A position in this list is the item number a screen reader uses, so DescribeToolBar and the
    // handling of WM_ACCESSIBLEACTION must both go through it. With a button, a separator, a
    // hidden button and another button the list is 0, 3, and item 1 means button 3.
    std::vector<int> shown;
    for (std::size_t index = 0; index < state.buttons.size(); ++index) {
        const Button& button = state.buttons[index];
        if (!IsSeparator(button) && !(button.data.fsState & TBSTATE_HIDDEN))
            shown.push_back(static_cast<int>(index));
    }
    return shown;
}

// A tool bar of buttons named by their text or tool tip, greyed, ticked or held down as they
// show; the ones behind the chevron are off the screen.
void DescribeToolBar(HWND bar, const ToolBarState& state, AccessibleQuery& query) {
    query.role = AccessibleRole::ToolBar;
    for (const int index : AccessibleButtons(state)) {
        const Button& button = state.buttons[static_cast<std::size_t>(index)];
        const BYTE bits = button.data.fsState;
        AccessibleItem item;
        item.role = AccessibleRole::PushButton;
        item.name = WithoutMnemonics(MenuTextOf(bar, state, button));
        item.enabled = (bits & TBSTATE_ENABLED) != 0;
        item.checkable = (button.data.fsStyle & BTNS_CHECK) != 0;
        item.checked = (bits & TBSTATE_CHECKED) != 0;
        item.selected = index == state.hot;
        // A clipped button keeps a computed rectangle beyond or under the chevron, which must not
        // be reported as its place.
        if (!button.clipped)
            item.rect = button.rect;
        query.items.push_back(std::move(item));
    }
    query.actions = {AccessiblePress};
}

// The command of a button as a click runs it: a check button toggles, the parent hears it.
void RunButtonCommand(HWND bar, TBBUTTON& data) {
    // Toggled before the parent is told, so a handler that asks for the state already sees the new
    // one.
    if (data.fsStyle & BTNS_CHECK)
        data.fsState ^= TBSTATE_CHECKED;
    // The parent's handler may change or destroy the bar, so nothing of the button is used after
    // the message. The mask leaves the high word zero: command 70000 arrives as 4464.
    const HWND parent = GetParent(bar);
    if (parent != nullptr)
        SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(data.idCommand & 0xFFFF),
                    reinterpret_cast<LPARAM>(bar));
}

// The chevron's menu below it: the clipped buttons in their order, greyed when disabled and
// checked when checked; the chosen one runs as its click would.
void ShowChevronMenu(HWND bar, const ToolBarState& state) {
    const HMENU menu = CreatePopupMenu();
    for (const Button& button : state.buttons) {
        // Separators are left out, and hidden buttons stay hidden here too.
        if (!button.clipped || IsSeparator(button) || (button.data.fsState & TBSTATE_HIDDEN))
            continue;
        UINT flags = MF_STRING;
        if (!(button.data.fsState & TBSTATE_ENABLED))
            flags |= MF_GRAYED;
        if (button.data.fsState & TBSTATE_CHECKED)
            flags |= MF_CHECKED;
        AppendMenu(menu, flags, static_cast<UINT_PTR>(button.data.idCommand),
                   MenuTextOf(bar, state, button).c_str());
    }
    POINT below{state.chevron.left, state.chevron.bottom};
    ClientToScreen(bar, &below);
    // TPM_RETURNCMD makes the call return the chosen command instead of sending it; 0 means the
    // menu was closed without a choice.
    const int chosen =
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RETURNCMD, below.x, below.y, 0, bar, nullptr);
    DestroyMenu(menu);
    // The menu ran a loop of its own: the bar may have changed or gone meanwhile.
    ToolBarState* now = chosen != 0 ? FindToolBar(bar) : nullptr;
    if (now == nullptr)
        return;
    // The button is looked up again by its command, as positions from before the menu may no
    // longer fit. It may also have been disabled while the menu was open.
    const int index = IndexOfCommand(*now, chosen);
    if (index >= 0 && (now->buttons[std::size_t(index)].data.fsState & TBSTATE_ENABLED))
        RunButtonCommand(bar, now->buttons[std::size_t(index)].data);
}

void ToolBarButtonDown(HWND bar, ToolBarState& state, LPARAM lParam) {
    // The chevron is tested first and only notes the press; no button is pressed and the mouse is
    // not captured.
    if (Contains(state.chevron, PointParamX(lParam), PointParamY(lParam))) {
        state.chevronPressed = true;
        return;
    }
    const int index = HitTest(state, PointParamX(lParam), PointParamY(lParam));
    // A press on a disabled button, a separator or the empty part of the bar does nothing.
    if (index < 0 || !(state.buttons[std::size_t(index)].data.fsState & TBSTATE_ENABLED))
        return;
    // The position ties this press to the release in ButtonUp. The capture brings that release to
    // the bar even when the pointer has left it.
    state.pressed = index;
    state.buttons[std::size_t(index)].data.fsState |= TBSTATE_PRESSED;
    SetCapture(bar);
    InvalidateRect(bar, nullptr, 1);
}

// Finishes what ToolBarButtonDown began: it opens the chevron's menu or runs the pressed button,
// in both cases only when the release is over the place of the press.
void ButtonUp(HWND bar, ToolBarState& state, LPARAM lParam) {
    if (state.chevronPressed) {
        // Cleared before the menu opens, because the bar may no longer exist once the menu
        // returns.
        state.chevronPressed = false;
        if (Contains(state.chevron, PointParamX(lParam), PointParamY(lParam)))
            ShowChevronMenu(bar, state);
        return;
    }
    const int index = state.pressed;
    // A release without a press on this bar's buttons is ignored.
    if (index < 0)
        return;
    state.pressed = -1;
    // The capture is released only if the bar still holds it, so that of another window is not
    // taken away.
    if (GetCapture() == bar)
        ReleaseCapture();
    TBBUTTON& data = state.buttons[std::size_t(index)].data;
    // The pressed look ends in any case, also when the click is given up below.
    data.fsState &= ~TBSTATE_PRESSED;
    InvalidateRect(bar, nullptr, 1);
    // Dragging off the button before letting go cancels the click.
    if (HitTest(state, PointParamX(lParam), PointParamY(lParam)) != index)
        return;
    // Comes last because the parent may destroy the bar in answer.
    RunButtonCommand(bar, data);
}

// The list a button's image comes from: the disabled list for disabled buttons, the hot list
// for the hot button, each when installed; the normal list otherwise.
CImageList* ListFor(const ToolBarState& state, bool enabled, bool hot) {
    if (!enabled && state.disabledImages != nullptr)
        return state.disabledImages;
    if (enabled && hot && state.hotImages != nullptr)
        return state.hotImages;
    return state.images;
}

// Draws the default look of one button. The colours and the background mode come from draw, which
// the parent may have changed in its custom-draw answer.
void DrawButtonFace(HDC dc, const ToolBarState& state, const Button& button,
                    const NMTBCUSTOMDRAW& draw, bool hot) {
    // A copy, because DrawEdge takes a rectangle it may change.
    RECT rect = button.rect;
    const BYTE bits = button.data.fsState;
    const bool enabled = (bits & TBSTATE_ENABLED) != 0;
    const bool down = (bits & (TBSTATE_PRESSED | TBSTATE_CHECKED)) != 0;
    // A checked button gets its own background, in the face colour the parent may have chosen.
    if (bits & TBSTATE_CHECKED) {
        const HBRUSH face = CreateSolidBrush(draw.clrBtnFace);
        FillRect(dc, rect, face);
        DeleteObject(face);
    }
    // Down takes precedence over hot, so a pressed button under the mouse looks sunken and not
    // raised.
    if (down)
        DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT);
    else if (hot)
        DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT);
    // The content moves one pixel right and down with the sunken edge.
    const int shift = down ? 1 : 0;
    const SIZE image = ImageSize(state);
    const std::string* label = TextOf(state, button);
    const std::string shown = label ? ShownText(*label) : std::string();
    const std::string* text = label ? &shown : nullptr;
    // Image-only buttons centre their image; others start it after the padding.
    int x = (text ? rect.left + ButtonPadX : (rect.left + rect.right - image.cx) / 2) + shift;
    // A negative image index means no image; the text then starts right after the padding. For a
    // button 40 wide with only a 16-pixel image the image starts at (40 - 16) / 2 = 12.
    if (button.data.iBitmap >= 0) {
        if (CImageList* list = ListFor(state, enabled, hot))
            list->Draw(dc, button.data.iBitmap, x,
                       rect.top + (rect.bottom - rect.top - image.cy) / 2 + shift);
        // Advances even when no list is installed, since ButtonWidth has reserved the room for the
        // image either way.
        x += image.cx + TextGap;
    }
    if (text != nullptr) {
        // The label's "&" marks the letter drawn underlined, as in a menu bar's titles.
        const SIZE extent = MnemonicTextSize(dc, *label);
        SetBkMode(dc, draw.nStringBkMode);
        // The parent's text colour applies to enabled buttons only; disabled ones use the system's
        // shadow colour.
        SetTextColor(dc, enabled ? draw.clrText : GetSysColor(COLOR_BTNSHADOW));
        DrawMnemonicText(dc, x, rect.top + (rect.bottom - rect.top - extent.cy) / 2 + shift,
                         *label);
    }
}

// Two arrow heads pointing right, centred in the chevron's rectangle, with a raised edge.
void DrawChevron(HDC dc, RECT chevron) {
    if (chevron.right <= chevron.left)
        return;
    DrawEdge(dc, &chevron, BDR_RAISEDINNER, BF_RECT);
    constexpr int kArm = 3;
    // Each head is 4 columns wide and 7 rows high, and the two stand side by side, 8 columns in
    // all, starting 4 left of the middle.
    const int middleY = (chevron.top + chevron.bottom) / 2;
    const int left = (chevron.left + chevron.right) / 2 - kArm - 1;
    const HBRUSH ink = CreateSolidBrush(GetSysColor(COLOR_BTNTEXT));
    for (const int head : {left, left + kArm + 1})
        for (int step = 0; step <= kArm; ++step) {
            // Each step draws one pixel of the upper arm and one of the lower. At step 0 they are
            // 3 rows above and below the middle; at step 3 they meet there and form the tip.
            const int x = head + step;
            FillRect(dc, RECT{x, middleY - kArm + step, x + 1, middleY - kArm + step + 1}, ink);
            FillRect(dc, RECT{x, middleY + kArm - step, x + 1, middleY + kArm - step + 1}, ink);
        }
    DeleteObject(ink);
}

// Translates the button's state bits into the flags a custom-draw handler expects. Being hot is
// not among those bits and comes from the bar's state.
UINT ItemState(const ToolBarState& state, int index) {
    const BYTE bits = state.buttons[std::size_t(index)].data.fsState;
    UINT itemState = 0;
    if (index == state.hot)
        itemState |= CDIS_HOT;
    if (bits & TBSTATE_PRESSED)
        itemState |= CDIS_SELECTED;
    if (bits & TBSTATE_CHECKED)
        itemState |= ItemChecked;
    if (!(bits & TBSTATE_ENABLED))
        itemState |= CDIS_DISABLED;
    return itemState;
}

void Paint(HWND bar, ToolBarState& state) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(bar, &paint);
    const HGDIOBJ oldFont = SelectObject(dc, GetMenuFont());
    NMTBCUSTOMDRAW draw;
    draw.nmcd.dwDrawStage = CDDS_PREPAINT;
    draw.nmcd.hdc = dc;
    GetClientRect(bar, &draw.nmcd.rc);
    // The first question covers the whole bar. Its answer decides whether the parent is asked
    // again for each button.
    const LRESULT whole = SendControlNotify(bar, NM_CUSTOMDRAW, &draw.nmcd.hdr);
    for (std::size_t i = 0; i < state.buttons.size(); ++i) {
        const Button& button = state.buttons[i];
        // Clipped buttons appear only in the chevron's menu, and separators are plain gaps.
        if (IsSeparator(button) || button.clipped || (button.data.fsState & TBSTATE_HIDDEN))
            continue;
        NMTBCUSTOMDRAW item;
        item.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
        item.nmcd.hdc = dc;
        item.nmcd.rc = button.rect;
        item.nmcd.dwItemSpec = static_cast<std::uintptr_t>(button.data.idCommand);
        item.nmcd.uItemState = ItemState(state, static_cast<int>(i));
        // The defaults are filled in before the parent is asked, so it needs to change only what
        // it wants different.
        item.clrText = GetSysColor(COLOR_BTNTEXT);
        item.clrBtnFace = GetSysColor(COLOR_BTNFACE);
        item.clrBtnHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
        item.rcText = button.rect;
        item.nStringBkMode = TRANSPARENT;
        // Set for every button, as the one before may have left another mode in the device
        // context.
        SetBkMode(dc, TRANSPARENT);
        LRESULT answer = CDRF_DODEFAULT;
        if (whole & CDRF_NOTIFYITEMDRAW)
            answer = SendControlNotify(bar, NM_CUSTOMDRAW, &item.nmcd.hdr);
        // The parent drew this button itself when it answers with CDRF_SKIPDEFAULT.
        if (!(answer & CDRF_SKIPDEFAULT))
            DrawButtonFace(dc, state, button, item, static_cast<int>(i) == state.hot);
    }
    DrawChevron(dc, state.chevron);
    // The menu font is taken out of the device context before EndPaint gives it back.
    SelectObject(dc, oldFont);
    EndPaint(bar, &paint);
}

// Copies the buttons to the end of the row and lays it out once for the whole batch. A button may
// name a string that is added later, since AddStrings lays out again.
LRESULT AddButtons(HWND bar, ToolBarState& state, WPARAM count, const TBBUTTON* buttons) {
    if (buttons == nullptr)
        return 0;
    for (WPARAM i = 0; i < count; ++i)
        state.buttons.push_back(Button{buttons[i], RECT{}});
    Layout(bar, state);
    return 1;
}

// Takes strings that follow one another, each with its terminating zero, and ends at an empty one.
// The result is the index of the first new string: with two strings present, adding "Cut" and
// "Copy" returns 2, and "Copy" gets 3.
LRESULT AddStrings(HWND bar, ToolBarState& state, const char* list) {
    if (list == nullptr)
        return -1;
    const LRESULT first = static_cast<LRESULT>(state.strings.size());
    while (*list != 0) {
        state.strings.emplace_back(list);
        // Steps over the string and its terminating zero to the start of the next one.
        list += state.strings.back().size() + 1;
    }
    Layout(bar, state);
    return first;
}

// Finds the button that the info messages mean: id is a position with TBIF_BYINDEX in the mask and
// a command otherwise. Only a position can reach a separator, as the search by command skips them.
int InfoIndex(const ToolBarState& state, WPARAM id, const TBBUTTONINFOA* info) {
    if (info == nullptr)
        return -1;
    if (info->dwMask & TBIF_BYINDEX)
        return id < state.buttons.size() ? static_cast<int>(id) : -1;
    return IndexOfCommand(state, static_cast<int>(id));
}

// Fills only the fields named in the mask and returns the button's position, or -1 when there is
// none.
LRESULT GetButtonInfo(const ToolBarState& state, WPARAM id, TBBUTTONINFOA* info) {
    const int index = InfoIndex(state, id, info);
    if (index < 0)
        return -1;
    const Button& button = state.buttons[std::size_t(index)];
    if (info->dwMask & TBIF_COMMAND)
        info->idCommand = button.data.idCommand;
    if (info->dwMask & TBIF_IMAGE)
        info->iImage = button.data.iBitmap;
    if (info->dwMask & TBIF_STATE)
        info->fsState = button.data.fsState;
    if (info->dwMask & TBIF_STYLE)
        info->fsStyle = button.data.fsStyle;
    if ((info->dwMask & TBIF_TEXT) && info->pszText != nullptr && info->cchText > 0) {
        const std::string* text = TextOf(state, button);
        const std::string value = text ? *text : std::string();
        // Leaves room for the terminating zero: a buffer of 4 receives "Ope" for "Open". A button
        // without a text gives an empty string.
        const std::size_t n = std::min<std::size_t>(value.size(), std::size_t(info->cchText - 1));
        std::copy_n(value.begin(), n, info->pszText);
        info->pszText[n] = 0;
    }
    return index;
}

// Changes only the fields named in the mask. A state or style given here replaces the old one
// whole, so callers that want to change one flag must read it first.
LRESULT SetButtonInfo(HWND bar, ToolBarState& state, WPARAM id, const TBBUTTONINFOA* info) {
    const int index = InfoIndex(state, id, info);
    if (index < 0)
        return 0;
    Button& button = state.buttons[std::size_t(index)];
    if (info->dwMask & TBIF_COMMAND)
        button.data.idCommand = info->idCommand;
    if (info->dwMask & TBIF_IMAGE)
        button.data.iBitmap = info->iImage;
    if (info->dwMask & TBIF_STATE)
        button.data.fsState = info->fsState;
    if (info->dwMask & TBIF_STYLE)
        button.data.fsStyle = info->fsStyle;
    if ((info->dwMask & TBIF_TEXT) && info->pszText != nullptr) {
        // The button gets a text of its own at the end of the string list.
        button.data.iString = static_cast<std::intptr_t>(state.strings.size());
        state.strings.emplace_back(info->pszText);
    }
    // Text, image, style and the hidden flag can all change widths, so the whole row is placed
    // again.
    Layout(bar, state);
    return 1;
}

LRESULT SetButtonSize(HWND bar, ToolBarState& state, LPARAM lParam) {
    const SIZE size{PointParamX(lParam), PointParamY(lParam)};
    // Zero stands for a size never set, so it is refused here and cannot be restored through this
    // message.
    if (size.cx < 1 || size.cy < 1)
        return 0;
    state.buttonSize = size;
    Layout(bar, state);
    return 1;
}

LRESULT SetHotImages(HWND bar, ToolBarState& state, CImageList* list) {
    CImageList* previous = state.hotImages;
    state.hotImages = list;
    // Only a repaint, because the layout takes its image size from the normal list.
    InvalidateRect(bar, nullptr, 1);
    return reinterpret_cast<LRESULT>(previous);
}

LRESULT MaxSize(const ToolBarState& state, SIZE* size) {
    if (size == nullptr || state.buttons.empty())
        return 0;
    // The last button's right edge is the width of the whole row. Clipped buttons count too, so
    // this is the width at which no chevron is needed.
    size->cx = state.buttons.back().rect.right;
    size->cy = state.buttons.back().rect.bottom;
    return 1;
}

// Answers the tool bar messages. Depending on the message, wParam is a command or a position in
// the row: id serves the first kind, and the cases for the second compare wParam with the number
// of buttons.
LRESULT HandleToolBarRequest(HWND bar, ToolBarState& state, UINT message, WPARAM wParam,
                             LPARAM lParam) {
    const int id = static_cast<int>(wParam);
    switch (message) {
    case TB_ENABLEBUTTON:
        return ChangeState(bar, state, id, TBSTATE_ENABLED, (lParam & 0xFFFF) != 0);
    case TB_CHECKBUTTON:
        return ChangeState(bar, state, id, TBSTATE_CHECKED, (lParam & 0xFFFF) != 0);
    case TB_PRESSBUTTON:
        return ChangeState(bar, state, id, TBSTATE_PRESSED, (lParam & 0xFFFF) != 0);
    case TB_ISBUTTONENABLED:
        return TestState(state, id, TBSTATE_ENABLED);
    case TB_ISBUTTONCHECKED:
        return TestState(state, id, TBSTATE_CHECKED);
    case TB_ISBUTTONPRESSED:
        return TestState(state, id, TBSTATE_PRESSED);
    case TB_SETSTATE: {
        const int index = IndexOfCommand(state, id);
        if (index < 0)
            return 0;
        state.buttons[std::size_t(index)].data.fsState = static_cast<BYTE>(lParam);
        // A full layout, unlike ChangeState, since the new state may hide or show the button.
        Layout(bar, state);
        return 1;
    }
    case TB_GETSTATE: {
        const int index = IndexOfCommand(state, id);
        // Here -1 tells an unknown command from a button whose state is 0.
        return index < 0 ? -1 : state.buttons[std::size_t(index)].data.fsState;
    }
    case TB_ADDBUTTONSA:
        return AddButtons(bar, state, wParam, reinterpret_cast<const TBBUTTON*>(lParam));
    case TB_DELETEBUTTON:
        if (wParam >= state.buttons.size())
            return 0;
        state.buttons.erase(state.buttons.begin() + static_cast<std::ptrdiff_t>(wParam));
        // The positions after the deleted button have moved, so the old hot position could mean
        // another button. The next mouse move finds it anew.
        state.hot = -1;
        Layout(bar, state);
        return 1;
    case TB_GETBUTTON:
        if (wParam >= state.buttons.size() || lParam == 0)
            return 0;
        *reinterpret_cast<TBBUTTON*>(lParam) = state.buttons[wParam].data;
        return 1;
    case TB_BUTTONCOUNT:
        return static_cast<LRESULT>(state.buttons.size());
    case TB_COMMANDTOINDEX:
        return IndexOfCommand(state, id);
    case TB_ADDSTRINGA:
        return AddStrings(bar, state, reinterpret_cast<const char*>(lParam));
    case TB_GETITEMRECT:
        if (wParam >= state.buttons.size() || lParam == 0)
            return 0;
        *reinterpret_cast<RECT*>(lParam) = state.buttons[wParam].rect;
        return 1;
    // Accepted without effect, as the bar reads its buttons as TBBUTTON whatever size is
    // announced.
    case TB_BUTTONSTRUCTSIZE:
        return 0;
    case TB_SETBUTTONSIZE:
        return SetButtonSize(bar, state, lParam);
    case TB_SETBITMAPSIZE:
        // Shows only while no normal image list is installed; see ImageSize.
        state.bitmapSize = SIZE{PointParamX(lParam), PointParamY(lParam)};
        Layout(bar, state);
        return 1;
    case TB_AUTOSIZE:
        Layout(bar, state);
        return 0;
    case TB_GETTOOLTIPS:
        return reinterpret_cast<LRESULT>(state.toolTip);
    case TB_SETTOOLTIPS:
        state.toolTip = reinterpret_cast<HWND>(wParam);
        return 0;
    case TB_CHANGEBITMAP: {
        const int index = IndexOfCommand(state, id);
        if (index < 0)
            return 0;
        state.buttons[std::size_t(index)].data.iBitmap = static_cast<int>(lParam);
        // Going from an image to none, or back, changes the button's width.
        Layout(bar, state);
        return 1;
    }
    case TB_GETBUTTONTEXTA: {
        const int index = IndexOfCommand(state, id);
        const std::string* text =
            index < 0 ? nullptr : TextOf(state, state.buttons[std::size_t(index)]);
        if (text == nullptr)
            return -1;
        // The text is copied with its terminating zero and no limit is passed, so the buffer must
        // hold one character more than the returned length. A call with a zero lParam gives that
        // length beforehand.
        if (lParam != 0)
            std::copy(text->c_str(), text->c_str() + text->size() + 1,
                      reinterpret_cast<char*>(lParam));
        return static_cast<LRESULT>(text->size());
    }
    case TB_SETIMAGELIST: {
        CImageList* previous = state.images;
        state.images = reinterpret_cast<CImageList*>(lParam);
        // The new list may have images of another size, so the buttons are placed again.
        Layout(bar, state);
        return reinterpret_cast<LRESULT>(previous);
    }
    case TB_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(state.images);
    case TB_SETDISABLEDIMAGELIST: {
        CImageList* previous = state.disabledImages;
        state.disabledImages = reinterpret_cast<CImageList*>(lParam);
        InvalidateRect(bar, nullptr, 1);
        return reinterpret_cast<LRESULT>(previous);
    }
    case TB_GETDISABLEDIMAGELIST:
        return reinterpret_cast<LRESULT>(state.disabledImages);
    case TB_SETHOTIMAGELIST:
        return SetHotImages(bar, state, reinterpret_cast<CImageList*>(lParam));
    case TB_GETHOTIMAGELIST:
        return reinterpret_cast<LRESULT>(state.hotImages);
    case TB_GETBUTTONSIZE:
        // A new bar without strings answers 16 + 14 = 30 by 21. A set width is used as it is, but
        // not below the image's width.
        return static_cast<LRESULT>(MakePointParam(
            state.buttonSize.cx > 0 ? std::max<int>(state.buttonSize.cx, ImageSize(state).cx)
                                    : ImageSize(state).cx + 2 * ButtonPadX,
            ButtonHeight(bar, state)));
    case TB_GETBUTTONINFOA:
        return GetButtonInfo(state, wParam, reinterpret_cast<TBBUTTONINFOA*>(lParam));
    case TB_SETBUTTONINFOA:
        return SetButtonInfo(bar, state, wParam, reinterpret_cast<const TBBUTTONINFOA*>(lParam));
    case TB_HITTEST: {
        const auto* point = reinterpret_cast<const POINT*>(lParam);
        return point == nullptr ? -1 : HitTest(state, point->x, point->y);
    }
    case TB_GETHOTITEM:
        return state.hot;
    case TB_SETHOTITEM: {
        // Positions outside the buttons mean none.
        const int previous = state.hot;
        const int index = static_cast<int>(wParam);
        const bool valid = index >= 0 && index < static_cast<int>(state.buttons.size());
        // The parent may refuse the change, yet the position returned is the earlier one in either
        // case.
        SetHot(bar, state, valid ? index : -1, 0);
        return previous;
    }
    case TB_GETMAXSIZE:
        return MaxSize(state, reinterpret_cast<SIZE*>(lParam));
    case TB_SETEXTENDEDSTYLE: {
        const DWORD previous = state.extendedStyle;
        state.extendedStyle = static_cast<DWORD>(lParam);
        // The style decides whether there may be a chevron, so the row is checked against the
        // client width again.
        Layout(bar, state);
        return static_cast<LRESULT>(previous);
    }
    case TB_GETEXTENDEDSTYLE:
        return static_cast<LRESULT>(state.extendedStyle);
    case TB_GETCHEVRONRECT:
        if (lParam == 0 || state.chevron.right <= state.chevron.left)
            return 0;
        *reinterpret_cast<RECT*>(lParam) = state.chevron;
        return 1;
    default:
        return DefWindowProc(bar, message, wParam, lParam);
    }
}

// Routes the bar's messages: window events are handled here, and the rest goes on to
// HandleToolBarRequest.
LRESULT ToolBarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        ToolBars()[bar] = ToolBarState{};
        return 0;
    }
    ToolBarState* state = FindToolBar(bar);
    // Messages may arrive before WM_CREATE and after WM_DESTROY, when the bar has no record.
    if (state == nullptr)
        return DefWindowProc(bar, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY:
        // state points into the erased entry and must not be used from here on.
        ToolBars().erase(bar);
        return 0;
    case WM_PAINT:
        Paint(bar, *state);
        return 0;
    case WM_SIZE:
        // A narrower or wider bar shows or hides the chevron.
        if (state->extendedStyle & TBSTYLE_EX_CHEVRON)
            Layout(bar, *state);
        return DefWindowProc(bar, message, wParam, lParam);
    // The background is filled here and not in Paint, which draws only the buttons and the
    // chevron.
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(bar, &client);
        const HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
        FillRect(reinterpret_cast<HDC>(wParam), client, face);
        DeleteObject(face);
        return 1;
    }
    case WM_MOUSEMOVE:
        Relay(bar, *state, message, wParam, lParam);
        ToolBarMouseMove(bar, *state, lParam);
        return 0;
    case WM_LBUTTONDOWN:
        Relay(bar, *state, message, wParam, lParam);
        ToolBarButtonDown(bar, *state, lParam);
        return 0;
    case WM_LBUTTONUP:
        // Relayed first, because ButtonUp may run a command that ends the bar, and the state with
        // it.
        Relay(bar, *state, message, wParam, lParam);
        ButtonUp(bar, *state, lParam);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        Relay(bar, *state, message, wParam, lParam);
        return 0;
    case WM_GETOBJECT:
        if (lParam)
            DescribeToolBar(bar, *state, *reinterpret_cast<AccessibleQuery*>(lParam));
        return 1;
    case WM_ACCESSIBLEACTION: {
        // A screen reader's press runs the button's command as a click does.
        const std::vector<int> shown = AccessibleButtons(*state);
        // lParam counts only the buttons a screen reader was told of, so it is checked against
        // that list and then translated into a position in the row.
        if (wParam != AccessiblePress || lParam < 0 ||
            static_cast<std::size_t>(lParam) >= shown.size())
            return 0;
        TBBUTTON& data = state->buttons[static_cast<std::size_t>(shown[std::size_t(lParam)])].data;
        if (!(data.fsState & TBSTATE_ENABLED))
            return 0;
        RunButtonCommand(bar, data);
        // Needed because a check button has toggled. It uses only the handle and not data, which
        // the parent's handler may have made invalid.
        InvalidateRect(bar, nullptr, 1);
        return 1;
    }
    default:
        return HandleToolBarRequest(bar, *state, message, wParam, lParam);
    }
}

} // namespace

void RegisterToolBarClass() {
    RegisterControlClass(TOOLBARCLASSNAME, &ToolBarProc);
}

// Registers the window class first, since no window of it can be created before. Without a parent
// object a null handle is passed on.
bool CToolBarCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    RegisterToolBarClass();
    return CreateEx(0, TOOLBARCLASSNAME, style, rect, parent ? parent->GetSafeHwnd() : nullptr, id);
}

bool CToolBarCtrl::AddButtons(int count, const TBBUTTON* buttons) {
    return SendMessage(TB_ADDBUTTONSA, static_cast<WPARAM>(count),
                       reinterpret_cast<LPARAM>(buttons)) != 0;
}

int CToolBarCtrl::AddStrings(const char* strings) {
    return static_cast<int>(SendMessage(TB_ADDSTRINGA, 0, reinterpret_cast<LPARAM>(strings)));
}

bool CToolBarCtrl::EnableButton(int id, bool enable) {
    return SendMessage(TB_ENABLEBUTTON, static_cast<WPARAM>(id), enable ? 1 : 0) != 0;
}

bool CToolBarCtrl::PressButton(int id, bool press) {
    return SendMessage(TB_PRESSBUTTON, static_cast<WPARAM>(id), press ? 1 : 0) != 0;
}

bool CToolBarCtrl::CheckButton(int id, bool check) {
    return SendMessage(TB_CHECKBUTTON, static_cast<WPARAM>(id), check ? 1 : 0) != 0;
}

bool CToolBarCtrl::IsButtonEnabled(int id) const {
    return SendMessage(TB_ISBUTTONENABLED, static_cast<WPARAM>(id), 0) != 0;
}

bool CToolBarCtrl::IsButtonPressed(int id) const {
    return SendMessage(TB_ISBUTTONPRESSED, static_cast<WPARAM>(id), 0) != 0;
}

bool CToolBarCtrl::IsButtonChecked(int id) const {
    return SendMessage(TB_ISBUTTONCHECKED, static_cast<WPARAM>(id), 0) != 0;
}

// A negative index is turned away before the cast to the unsigned WPARAM.
bool CToolBarCtrl::GetButton(int index, TBBUTTON* button) const {
    return index >= 0 && SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index),
                                     reinterpret_cast<LPARAM>(button)) != 0;
}

int CToolBarCtrl::GetButtonCount() const {
    return static_cast<int>(SendMessage(TB_BUTTONCOUNT, 0, 0));
}

// Without a window the answer is -1, as 0 would name the first button.
int CToolBarCtrl::CommandToIndex(int id) const {
    return m_hWnd ? static_cast<int>(SendMessage(TB_COMMANDTOINDEX, static_cast<WPARAM>(id), 0))
                  : -1;
}

bool CToolBarCtrl::GetItemRect(int index, RECT* rect) const {
    return index >= 0 && SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(index),
                                     reinterpret_cast<LPARAM>(rect)) != 0;
}

// Returns the list installed before. The bar deletes neither, so both remain the caller's to
// manage.
CImageList* CToolBarCtrl::SetImageList(CImageList* list) {
    return reinterpret_cast<CImageList*>(
        SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list)));
}

CImageList* CToolBarCtrl::SetDisabledImageList(CImageList* list) {
    return reinterpret_cast<CImageList*>(
        SendMessage(TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(list)));
}

CImageList* CToolBarCtrl::SetHotImageList(CImageList* list) {
    return reinterpret_cast<CImageList*>(
        SendMessage(TB_SETHOTIMAGELIST, 0, reinterpret_cast<LPARAM>(list)));
}

CImageList* CToolBarCtrl::GetImageList() const {
    return reinterpret_cast<CImageList*>(SendMessage(TB_GETIMAGELIST, 0, 0));
}

CImageList* CToolBarCtrl::GetHotImageList() const {
    return reinterpret_cast<CImageList*>(SendMessage(TB_GETHOTIMAGELIST, 0, 0));
}

// Gives the extent of the full row and fails on a bar without buttons, leaving size as it was.
bool CToolBarCtrl::GetMaxSize(SIZE* size) const {
    return SendMessage(TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(size)) != 0;
}

// Width and height come packed in one value, the way MakePointParam joins them.
DWORD CToolBarCtrl::GetButtonSize() const {
    return static_cast<DWORD>(SendMessage(TB_GETBUTTONSIZE, 0, 0));
}

bool CToolBarCtrl::SetButtonSize(SIZE size) {
    return SendMessage(TB_SETBUTTONSIZE, 0, MakePointParam(size.cx, size.cy)) != 0;
}

int CToolBarCtrl::HitTest(const POINT* point) const {
    return m_hWnd ? static_cast<int>(SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(point)))
                  : -1;
}

// id is a command, or a position when the mask in info contains TBIF_BYINDEX.
int CToolBarCtrl::GetButtonInfo(int id, TBBUTTONINFOA* info) const {
    if (!m_hWnd)
        return -1;
    return static_cast<int>(
        SendMessage(TB_GETBUTTONINFOA, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(info)));
}

bool CToolBarCtrl::SetButtonInfo(int id, TBBUTTONINFOA* info) {
    return SendMessage(TB_SETBUTTONINFOA, static_cast<WPARAM>(id),
                       reinterpret_cast<LPARAM>(info)) != 0;
}

// A null pointer takes the tool tip off the bar, which then stops relaying mouse messages.
void CToolBarCtrl::SetToolTips(CToolTipCtrl* toolTip) {
    SendMessage(TB_SETTOOLTIPS,
                reinterpret_cast<WPARAM>(toolTip ? toolTip->GetSafeHwnd() : nullptr), 0);
}

HWND CToolBarCtrl::GetToolTips() const {
    return reinterpret_cast<HWND>(SendMessage(TB_GETTOOLTIPS, 0, 0));
}

int CToolBarCtrl::GetHotItem() const {
    return m_hWnd ? static_cast<int>(SendMessage(TB_GETHOTITEM, 0, 0)) : -1;
}

// Any index outside the row, such as -1, means no hot button. Returns the hot position from before
// the call.
int CToolBarCtrl::SetHotItem(int index) {
    return static_cast<int>(SendMessage(TB_SETHOTITEM, static_cast<WPARAM>(index), 0));
}

// Replaces the whole set of extended styles and returns the old one, so adding a style means
// combining it with GetExtendedStyle first.
DWORD CToolBarCtrl::SetExtendedStyle(DWORD styles) {
    return static_cast<DWORD>(SendMessage(TB_SETEXTENDEDSTYLE, 0, static_cast<LPARAM>(styles)));
}

DWORD CToolBarCtrl::GetExtendedStyle() const {
    return m_hWnd ? static_cast<DWORD>(SendMessage(TB_GETEXTENDEDSTYLE, 0, 0)) : 0;
}

// Fails while every button fits, because the chevron's rectangle is then empty.
bool CToolBarCtrl::GetChevronRect(RECT* rect) const {
    return m_hWnd && rect != nullptr &&
           SendMessage(TB_GETCHEVRONRECT, 0, reinterpret_cast<LPARAM>(rect)) != 0;
}

// Repeats the comparison of PlaceChevron from outside, using only messages, so the two must be
// changed together. Without a chevron no button counts as clipped.
bool CToolBarCtrl::IsButtonClipped(int index) const {
    RECT chevron;
    RECT button;
    return GetChevronRect(&chevron) && GetItemRect(index, &button) && button.right > chevron.left;
}

} // namespace plat
