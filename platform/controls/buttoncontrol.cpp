/*
 * Implements the toolkit's button window class, covering push, default, check, radio, group box
 * and owner-drawn buttons, and the CButton and CBitmapButton wrappers around it. ButtonProc
 * receives a button's messages and keeps its state in a map keyed by window handle, from WM_CREATE
 * until WM_DESTROY. Mouse, keyboard, BM_CLICK and accessibility input all end in Click, which
 * updates the check state first and tells the parent last. Painting reads the same state, and the
 * parent may take over the drawing or choose the colours. CButton mostly turns its calls into
 * messages to that procedure, while CBitmapButton answers the owner-draw request with one of four
 * bitmaps.
 */
#include "platform/controls/buttoncontrol.h"

#include "platform/controls/menu.h"
#include "platform/controls/mnemonictext.h"
#include "platform/dialogs/dialog.h"

#include "platform/window/accessibility.h"
#include "platform/window/gdi.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace plat {

namespace {

// The colour key for DrawImage: pixels of exactly this colour in a button's bitmap are left out,
// so the face shows through.
constexpr COLORREF Magenta = 0x00FF00FF;
// Side of the box in pixels. The text and focus frame are placed from it, and the offsets in
// DrawCheckMark are fixed numbers that fit this size, so they have to change together.
constexpr int CheckBoxSize = 13;

// What a button keeps besides its window.
struct ButtonState {
    // Space and BM_SETSTATE set this too, without tracking. Pushed with tracking off therefore
    // means a press that does not come from the mouse, and ButtonKeyUp and WM_KILLFOCUS rely on
    // that difference.
    bool pushed = false;   // the left button went down on it and is still down over it
    bool tracking = false; // the left button went down on it
    LRESULT check = BST_UNCHECKED;
    HFONT font = nullptr;
    // Kept as a bare handle: nothing here deletes it, and BM_SETIMAGE hands the previous one back
    // to the caller.
    HBITMAP image = nullptr;
};

// A std::map keeps its elements in place, so a ButtonState reference stays valid while other
// buttons are created or destroyed. It ends only when the button's own entry is erased.
std::map<HWND, ButtonState>& ButtonStates() {
    static std::map<HWND, ButtonState> states;
    return states;
}

// Null for a window that is not one of these buttons, and for a button before WM_CREATE or after
// WM_DESTROY. The group walks use this to pass over other controls among the siblings.
ButtonState* ButtonStateOf(HWND hwnd) {
    const auto found = ButtonStates().find(hwnd);
    return found == ButtonStates().end() ? nullptr : &found->second;
}

// The kinds are numbers within the masked bits, not separate flags, so they must be compared with
// == or a switch and not tested with &.
DWORD Kind(HWND hwnd) {
    return GetWindowStyle(hwnd) & BS_TYPEMASK;
}

// The first control of the window's group: the nearest sibling at or before it that starts a
// group (WS_GROUP), else the parent's first child.
HWND GroupStart(HWND hwnd) {
    HWND start = hwnd;
    while (!(GetWindowStyle(start) & WS_GROUP)) {
        const HWND previous = GetWindow(start, GW_HWNDPREV);
        if (previous == nullptr)
            break;
        start = previous;
    }
    return start;
}

// Auto radio buttons uncheck the other auto radio buttons of their group: the siblings from the
// group's first control up to the next control that starts a group.
void UncheckOtherRadios(HWND hwnd) {
    const HWND start = GroupStart(hwnd);
    for (HWND other = start; other; other = GetWindow(other, GW_HWNDNEXT)) {
        // The start usually carries WS_GROUP itself, so without the exception for it the walk
        // would stop before its first control.
        if (other != start && (GetWindowStyle(other) & WS_GROUP))
            break;
        ButtonState* state = ButtonStateOf(other);
        if (other != hwnd && state && Kind(other) == BS_AUTORADIOBUTTON &&
            state->check != BST_UNCHECKED) {
            state->check = BST_UNCHECKED;
            InvalidateRect(other, nullptr, 1);
            NotifyWinEvent(EVENT_OBJECT_STATECHANGE, other, OBJID_CLIENT, CHILDID_SELF);
        }
    }
}

// Sets the check state; a change repaints and is told to the accessibility tree.
void SetButtonCheck(HWND hwnd, ButtonState& state, LRESULT check) {
    // Compared before the new value is stored. Setting the same state again still repaints but
    // sends no accessibility event.
    const bool changed = state.check != check;
    state.check = check;
    InvalidateRect(hwnd, nullptr, 1);
    if (changed)
        NotifyWinEvent(EVENT_OBJECT_STATECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
}

// Carries out a click of any origin. The check state is settled before the parent gets BN_CLICKED,
// so a handler that asks for it sees the new value. The notice comes last because the handler may
// destroy the button, which would leave `state` dangling; nothing may use it afterwards.
// BS_CHECKBOX takes the default branch: its mark stays as it is until someone sends BM_SETCHECK.
void Click(HWND hwnd, ButtonState& state) {
    switch (Kind(hwnd)) {
    case BS_AUTOCHECKBOX:
        // Any state other than BST_CHECKED becomes checked, so an indeterminate box turns checked
        // on the first click.
        SetButtonCheck(hwnd, state, state.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        break;
    case BS_AUTORADIOBUTTON:
        SetButtonCheck(hwnd, state, BST_CHECKED);
        UncheckOtherRadios(hwnd);
        break;
    default:
        InvalidateRect(hwnd, nullptr, 1);
        break;
    }
    NotifyParentCommand(hwnd, BN_CLICKED);
}

// The next (or previous) enabled radio button, shown by its style, of the window's group, round its
// end; the window itself when it is the only one.
HWND NeighbourRadio(HWND hwnd, bool forward) {
    std::vector<HWND> group;
    const HWND start = GroupStart(hwnd);
    for (HWND other = start; other; other = GetWindow(other, GW_HWNDNEXT)) {
        if (other != start && (GetWindowStyle(other) & WS_GROUP))
            break;
        // The window itself is taken in even when it is disabled or hidden. That keeps the list
        // from being empty and makes sure the search below finds it.
        if (other == hwnd || (ButtonStateOf(other) && Kind(other) == BS_AUTORADIOBUTTON &&
                              IsWindowEnabled(other) && (GetWindowStyle(other) & WS_VISIBLE)))
            group.push_back(other);
    }
    const auto at = std::find(group.begin(), group.end(), hwnd);
    const std::ptrdiff_t index = at - group.begin();
    const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(group.size());
    // Going back adds size - 1 instead of subtracting 1, which keeps the operand of % from being
    // negative. In a group of three, back from index 0 gives (0 + 2) % 3 = 2, and forward from
    // index 2 gives (2 + 1) % 3 = 0.
    return group[static_cast<std::size_t>((index + (forward ? 1 : size - 1)) % size)];
}

// Keys on a button: Space presses it while held and clicks it when let go, as the left mouse
// button does; the arrows move through a group of radio buttons and check the one reached.
void ButtonKeyDown(HWND hwnd, ButtonState& state, WPARAM key) {
    // Key repeat sends further key-downs while Space is held. The test of `pushed` lets just the
    // first one through, and the later ones leave at the arrow test below.
    if (key == VK_SPACE && Kind(hwnd) != BS_GROUPBOX && !state.pushed) {
        state.pushed = true;
        InvalidateRect(hwnd, nullptr, 1);
        NotifyWinEvent(EVENT_OBJECT_STATECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
        return;
    }
    const bool forward = key == VK_DOWN || key == VK_RIGHT;
    if (Kind(hwnd) != BS_AUTORADIOBUTTON || !(forward || key == VK_UP || key == VK_LEFT))
        return;
    const HWND next = NeighbourRadio(hwnd, forward);
    if (next == hwnd)
        return;
    SetFocus(next);
    // Looked up after the focus has moved, since code that runs on the focus change could have
    // removed the button.
    if (ButtonState* other = ButtonStateOf(next))
        Click(next, *other);
}

void ButtonKeyUp(HWND hwnd, ButtonState& state, WPARAM key) {
    // Needs a press begun by Space that is still in force. While the mouse holds the button, its
    // release decides about the click, and a press cancelled by losing the focus has already
    // cleared `pushed`.
    if (key != VK_SPACE || !state.pushed || state.tracking)
        return;
    state.pushed = false;
    InvalidateRect(hwnd, nullptr, 1);
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
    Click(hwnd, state);
}

// What the button is for a screen reader: its kind, its text, whether it is ticked or held
// down, and the click (or tick) it takes.
void DescribeButton(HWND hwnd, const ButtonState& state, AccessibleQuery& query) {
    query.name = WithoutMnemonics(GetWindowText(hwnd));
    switch (Kind(hwnd)) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        query.role = AccessibleRole::CheckBox;
        query.checkable = true;
        query.checked = state.check == BST_CHECKED;
        query.actions = {AccessibleToggle};
        break;
    case BS_AUTORADIOBUTTON:
        query.role = AccessibleRole::RadioButton;
        query.checkable = true;
        query.checked = state.check == BST_CHECKED;
        query.actions = {AccessiblePress};
        break;
    // A group box offers no actions, in line with WM_ACCESSIBLEACTION, which refuses it.
    case BS_GROUPBOX:
        query.role = AccessibleRole::Grouping;
        break;
    default:
        query.role = AccessibleRole::PushButton;
        query.pressed = state.pushed;
        query.actions = {AccessiblePress};
        break;
    }
}

// Tells whether a mouse message's position lies in the client area, whose right and bottom edges
// are exclusive.
bool Inside(HWND hwnd, LPARAM position) {
    RECT client;
    GetClientRect(hwnd, &client);
    // The halves are signed 16-bit numbers. Under capture the mouse can be left of or above the
    // button: a low word of 0xFFF6 means x = -10, and without the cast to short it would read as
    // 65526.
    const int x = static_cast<short>(position & 0xFFFF);
    const int y = static_cast<short>((position >> 16) & 0xFFFF);
    return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

// Draws the bitmap unscaled in the area, leaving out the key colour. One larger than the area is
// cut to its top left part. A missing or unreadable bitmap draws nothing.
void DrawImage(HDC dc, HBITMAP image, const RECT& area, DWORD style) {
    BITMAP info;
    if (!image || !GetObject(image, &info))
        return;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const int w = std::min<int>(info.bmWidth, width);
    const int h = std::min<int>(info.bmHeight, height);
    // With one alignment flag the image goes to that side; with both or neither it is centred. A
    // 20 pixel wide image in a 60 pixel wide area then starts 20 pixels in.
    const int x = (style & BS_LEFT) && !(style & BS_RIGHT)   ? area.left
                  : (style & BS_RIGHT) && !(style & BS_LEFT) ? area.right - w
                                                             : area.left + (width - w) / 2;
    const int y = (style & BS_TOP) && !(style & BS_BOTTOM)   ? area.top
                  : (style & BS_BOTTOM) && !(style & BS_TOP) ? area.bottom - h
                                                             : area.top + (height - h) / 2;
    const HDC memory = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(memory, image);
    TransparentBlt(dc, x, y, w, h, memory, 0, 0, w, h, Magenta);
    // The bitmap must leave the memory DC before the DC goes, because it belongs to the caller and
    // can be selected into only one DC at a time.
    SelectObject(memory, old);
    DeleteDC(memory);
}

// `client` is taken by value because the default button's frame shrinks it by one pixel on each
// side, and the edge and contents are laid out in what remains.
void DrawPushButton(HDC dc, HWND hwnd, const ButtonState& state, RECT client) {
    const DWORD style = GetWindowStyle(hwnd);
    if (Kind(hwnd) == BS_DEFPUSHBUTTON) {
        // The default button's frame: black on the classic face, the desktop's text on its own.
        const HBRUSH ink = CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT));
        const HRGN frame = CreateRectRgn(client.left, client.top, client.right, client.bottom);
        FrameRgn(dc, frame, ink, 1, 1);
        DeleteObject(frame);
        DeleteObject(ink);
        client = RECT{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    }
    RECT edge = client;
    DrawEdge(dc, &edge, state.pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    // A pushed button's contents move one pixel right and down, which makes it look pressed in.
    const int shift = state.pushed ? 1 : 0;
    RECT inner{client.left + 2 + shift, client.top + 2 + shift, client.right - 2 + shift,
               client.bottom - 2 + shift};
    // A bitmap button shows no caption, even when no image has been set.
    if (style & BS_BITMAP) {
        DrawImage(dc, state.image, inner, style);
        return;
    }
    const std::string text = GetWindowText(hwnd);
    const SIZE size = MnemonicTextSize(dc, text);
    // With a client 75 pixels wide, `inner` runs from 2 to 73 and a 25 pixel text starts at (2 +
    // 73 - 25) / 2 = 25. When pushed it runs from 3 to 74 and the text starts at 26.
    DrawMnemonicText(dc, (inner.left + inner.right - size.cx) / 2,
                     (inner.top + inner.bottom - size.cy) / 2, text);
}

// The dotted frame that shows which button has the keyboard: inside a push button's edge,
// around a check box's or radio button's text.
void DrawButtonFocus(HDC dc, HWND hwnd, const RECT& client) {
    if (GetFocus() != hwnd)
        return;
    const DWORD kind = Kind(hwnd);
    if (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON) {
        DrawFocusRect(dc,
                      RECT{client.left + 3, client.top + 3, client.right - 3, client.bottom - 3});
        return;
    }
    // Measured with the font selected in the DC, so this has to run while Paint still has the
    // button's font in place.
    const SIZE size = MnemonicTextSize(dc, GetWindowText(hwnd));
    // The text starts 4 pixels after the box and the frame 2 pixels after it. Together with the
    // added width of 4, that leaves 2 pixels free on either side of the text; the frame is then
    // held within the client area.
    const int left = client.left + CheckBoxSize + 2;
    const int top = (client.top + client.bottom - size.cy) / 2 - 1;
    DrawFocusRect(dc, RECT{left, std::max<int>(client.top, top),
                           std::min<int>(client.right, left + size.cx + 4),
                           std::min<int>(client.bottom, top + size.cy + 2)});
}

// The grey of a disabled button's text and mark, the one of greyed menu items.
COLORREF DisabledColour() {
    return GetMenuSysColor(COLOR_GRAYTEXT);
}

// Works in offsets from the box's top left corner. In a box of 13 the dot spans 4 to 9, and the
// tick runs from (3, 6) down to (5, 9) and up to (10, 3).
void DrawCheckMark(HDC dc, const RECT& box, bool round, COLORREF colour) {
    const HPEN pen = CreatePen(0, 2, colour);
    const HGDIOBJ oldPen = SelectObject(dc, pen);
    if (round) {
        const HBRUSH dot = CreateSolidBrush(colour);
        const HGDIOBJ oldBrush = SelectObject(dc, dot);
        Ellipse(dc, box.left + 4, box.top + 4, box.right - 4, box.bottom - 4);
        SelectObject(dc, oldBrush);
        DeleteObject(dot);
    } else {
        MoveToEx(dc, box.left + 3, box.top + 6, nullptr);
        LineTo(dc, box.left + 5, box.top + 9);
        LineTo(dc, box.left + 10, box.top + 3);
    }
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

// A disabled box has the face's colour and a grey mark.
void DrawCheckOrRadio(HDC dc, HWND hwnd, const ButtonState& state, const RECT& client) {
    const bool round = Kind(hwnd) == BS_AUTORADIOBUTTON;
    const bool enabled = IsWindowEnabled(hwnd);
    // Centres the box vertically: in a client 20 pixels high it starts at (20 - 13) / 2 = 3 and
    // ends at 16.
    const int top = (client.top + client.bottom - CheckBoxSize) / 2;
    const RECT box{client.left, top, client.left + CheckBoxSize, top + CheckBoxSize};
    const HBRUSH inside = CreateSolidBrush(GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    // The box's outline and mark in the text colour of its inside (black on the classic white).
    const HPEN outline = CreatePen(0, 1, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_BTNSHADOW));
    const HGDIOBJ oldBrush = SelectObject(dc, inside);
    const HGDIOBJ oldPen = SelectObject(dc, outline);
    if (round)
        Ellipse(dc, box.left, box.top, box.right, box.bottom);
    else
        Rectangle(dc, box.left, box.top, box.right, box.bottom);
    // The old objects go back first, since GDI objects must not be deleted while a DC still has
    // them selected.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(outline);
    DeleteObject(inside);
    if (state.check == BST_CHECKED)
        DrawCheckMark(dc, box, round, enabled ? GetSysColor(COLOR_WINDOWTEXT) : DisabledColour());
    const std::string text = GetWindowText(hwnd);
    const SIZE size = MnemonicTextSize(dc, text);
    DrawMnemonicText(dc, client.left + CheckBoxSize + 4, (client.top + client.bottom - size.cy) / 2,
                     text);
}

void DrawGroupBox(HDC dc, HWND hwnd, const RECT& client) {
    const std::string text = GetWindowText(hwnd);
    const SIZE size = MnemonicTextSize(dc, text);
    const HBRUSH shadow = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
    // The frame's top line lies at half the caption's height, so the caption, drawn afterwards,
    // sits across it. In the opaque mode that Paint sets, the text's background covers the line
    // behind the letters.
    const HRGN frame =
        CreateRectRgn(client.left, client.top + size.cy / 2, client.right, client.bottom);
    FrameRgn(dc, frame, shadow, 1, 1);
    DeleteObject(frame);
    DeleteObject(shadow);
    DrawMnemonicText(dc, client.left + 8, client.top, text);
}

// Asks the parent whether it draws the button itself (custom draw).
LRESULT CustomDraw(HWND hwnd, HDC dc, const RECT& client, const ButtonState& state) {
    // Lives on the stack, which is enough because SendMessage returns after the parent has
    // answered. CDDS_PREPAINT is the one stage sent, and Paint looks for CDRF_SKIPDEFAULT in the
    // answer.
    NMCUSTOMDRAW draw;
    draw.hdr.hwndFrom = hwnd;
    draw.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
    draw.hdr.code = NM_CUSTOMDRAW;
    draw.dwDrawStage = CDDS_PREPAINT;
    draw.hdc = dc;
    draw.rc = client;
    draw.uItemState = (state.pushed ? CDIS_SELECTED : 0) |
                      (IsWindowEnabled(hwnd) ? 0 : CDIS_DISABLED) |
                      (GetFocus() == hwnd ? CDIS_FOCUS : 0);
    return SendMessage(GetParent(hwnd), WM_NOTIFY, draw.hdr.idFrom,
                       reinterpret_cast<LPARAM>(&draw));
}

// Leaves the whole drawing to the parent through WM_DRAWITEM. CBitmapButton::OnChildNotify reads
// the state, DC and rectangle from a structure of this kind.
void OwnerDraw(HWND hwnd, HDC dc, const RECT& client, const ButtonState& state) {
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = (state.pushed ? ODS_SELECTED : 0) |
                     (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED) |
                     (GetFocus() == hwnd ? ODS_FOCUS : 0);
    item.hwndItem = hwnd;
    item.hDC = dc;
    item.rcItem = client;
    SendMessage(GetParent(hwnd), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

// Order matters here: the owner-draw and custom-draw parents are asked first, then default colours
// and font are set so that the parent's WM_CTLCOLOR answer can override them, then the background
// is filled, and the contents and focus frame go on top.
void Paint(HWND hwnd, HDC dc, const ButtonState& state) {
    RECT client;
    GetClientRect(hwnd, &client);
    const DWORD kind = Kind(hwnd);
    if (kind == BS_OWNERDRAW) {
        OwnerDraw(hwnd, dc, client, state);
        return;
    }
    if (CustomDraw(hwnd, dc, client, state) & CDRF_SKIPDEFAULT)
        return;
    const bool push = kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    const HFONT font = state.font;
    const HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    // The parent may hand a background brush and set the text colours.
    const LRESULT answer =
        SendMessage(GetParent(hwnd), push ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC,
                    reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd));
    const HBRUSH face =
        answer ? reinterpret_cast<HBRUSH>(answer) : CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, client, face);
    // A brush from the parent stays the parent's; just the one created above is deleted.
    if (!answer)
        DeleteObject(face);
    // A disabled button's text is grey whatever colour the parent chose.
    if (!IsWindowEnabled(hwnd))
        SetTextColor(dc, DisabledColour());
    if (push)
        DrawPushButton(dc, hwnd, state, client);
    else if (kind == BS_GROUPBOX)
        DrawGroupBox(dc, hwnd, client);
    else
        DrawCheckOrRadio(dc, hwnd, state, client);
    if (kind != BS_GROUPBOX)
        DrawButtonFocus(dc, hwnd, client);
    // Null when no font was set, in which case the DC's own font was used and there is nothing to
    // restore.
    if (oldFont)
        SelectObject(dc, oldFont);
}

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        // Assigning replaces any entry left under the same handle, so a new button starts from the
        // defaults.
        ButtonStates()[hwnd] = ButtonState{};
        return 0;
    }
    ButtonState* state = ButtonStateOf(hwnd);
    if (!state)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY:
        // `state` dangles from here on, so the case must return without touching it.
        ButtonStates().erase(hwnd);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(hwnd, &paint);
        Paint(hwnd, dc, *state);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // painting covers the whole button
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click. Treated as a plain press, it
    // lets two fast clicks send BN_CLICKED twice.
    case WM_LBUTTONDBLCLK:
        if (Kind(hwnd) == BS_GROUPBOX)
            return 0;
        state->tracking = true;
        state->pushed = true;
        SetFocus(hwnd);
        // With the capture, the button still gets the moves and the release when the mouse has
        // left it, so a press can be followed to its end.
        SetCapture(hwnd);
        InvalidateRect(hwnd, nullptr, 1);
        return 0;
    case WM_MOUSEMOVE:
        // Acts just when the mouse crosses the button's border while held: it pops up outside and
        // goes down again inside.
        if (state->tracking && state->pushed != Inside(hwnd, lParam)) {
            state->pushed = !state->pushed;
            InvalidateRect(hwnd, nullptr, 1);
        }
        return 0;
    case WM_LBUTTONUP: {
        // A release whose press did not begin on this button is no click.
        if (!state->tracking)
            return 0;
        // The flags and the capture are cleared before Click, so the parent's handler finds the
        // button released and the mouse free, for instance when it opens a dialog.
        state->tracking = false;
        state->pushed = false;
        if (GetCapture() == hwnd)
            ReleaseCapture();
        InvalidateRect(hwnd, nullptr, 1);
        if (Inside(hwnd, lParam))
            Click(hwnd, *state);
        return 0;
    }
    case BM_CLICK:
        Click(hwnd, *state);
        return 0;
    case WM_KEYDOWN:
        ButtonKeyDown(hwnd, *state, wParam);
        return 0;
    case WM_KEYUP:
        ButtonKeyUp(hwnd, *state, wParam);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Losing the focus calls off a press held by Space, and letting the key go later clicks
        // nothing. A mouse press stays in force, as it follows the capture.
        if (message == WM_KILLFOCUS && state->pushed && !state->tracking)
            state->pushed = false;
        InvalidateRect(hwnd, nullptr, 1);
        return 0;
    case WM_GETOBJECT:
        if (lParam)
            DescribeButton(hwnd, *state, *reinterpret_cast<AccessibleQuery*>(lParam));
        return 1;
    case WM_ACCESSIBLEACTION:
        if ((wParam != AccessiblePress && wParam != AccessibleToggle) ||
            Kind(hwnd) == BS_GROUPBOX || !IsWindowEnabled(hwnd))
            return 0;
        Click(hwnd, *state);
        return 1;
    case BM_GETCHECK:
        return state->check;
    case BM_SETCHECK:
        // Changes this button alone: the other radio buttons of the group keep their checks and
        // the parent gets no BN_CLICKED, unlike a click.
        SetButtonCheck(hwnd, *state, static_cast<LRESULT>(wParam));
        return 0;
    case BM_GETSTATE:
        // Both facts travel in one number, so a caller has to mask out the part it wants.
        return state->check | (state->pushed ? BST_PUSHED : 0);
    case BM_SETSTATE:
        state->pushed = wParam != 0;
        InvalidateRect(hwnd, nullptr, 1);
        return 0;
    case BM_SETSTYLE: {
        // The low 16 bits hold the button's own styles and are replaced as a whole; the window
        // styles above them, such as WS_VISIBLE and WS_GROUP, are kept.
        const DWORD kept = GetWindowStyle(hwnd) & ~static_cast<DWORD>(0xFFFF);
        SetWindowStyle(hwnd, kept | static_cast<DWORD>(wParam & 0xFFFF));
        if (lParam)
            InvalidateRect(hwnd, nullptr, 1);
        return 0;
    }
    case BM_SETIMAGE: {
        const HBITMAP before = state->image;
        state->image = reinterpret_cast<HBITMAP>(lParam);
        InvalidateRect(hwnd, nullptr, 1);
        return reinterpret_cast<LRESULT>(before);
    }
    case BM_GETIMAGE:
        return reinterpret_cast<LRESULT>(state->image);
    case WM_SETFONT:
        // The handle is borrowed: it must outlive its use by the button, which does not delete it.
        state->font = reinterpret_cast<HFONT>(wParam);
        if (lParam)
            InvalidateRect(hwnd, nullptr, 1);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state->font);
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, 1);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

// Can be called repeatedly: the class is registered once, and CButton::Create calls this before
// every window it makes.
void RegisterButtonClass() {
    if (!IsClassRegistered(WC_BUTTON))
        RegisterClass(WNDCLASS{WC_BUTTON, &ButtonProc});
}

BOOL CButton::Create(const std::string& caption, DWORD style, const RECT& rect, CWnd* parent,
                     UINT id) {
    RegisterButtonClass();
    // The rectangle gives edges while the window wants a size: {10, 10, 85, 33} makes a button 75
    // wide and 23 high. On failure m_hWnd is null and the answer is 0.
    m_hWnd =
        CreateWindowEx(0, WC_BUTTON, caption, style, rect.left, rect.top, rect.right - rect.left,
                       rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr, id);
    return m_hWnd ? 1 : 0;
}

int CButton::GetCheck() const {
    return static_cast<int>(SendMessage(m_hWnd, BM_GETCHECK, 0, 0));
}

void CButton::SetCheck(int check) {
    SendMessage(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(check), 0);
}

UINT CButton::GetState() const {
    return static_cast<UINT>(SendMessage(m_hWnd, BM_GETSTATE, 0, 0));
}

UINT CButton::GetButtonStyle() const {
    return GetWindowStyle(m_hWnd) & 0xFFFF;
}

// `style` replaces all 16 low style bits, so flags to be kept must be passed again, for example by
// starting from GetButtonStyle.
void CButton::SetButtonStyle(UINT style, BOOL redraw) {
    SendMessage(m_hWnd, BM_SETSTYLE, style, redraw);
}

// Returns the bitmap set before, or null, and leaves both with the caller. The image shows on push
// buttons that have the BS_BITMAP style.
HBITMAP CButton::SetBitmap(HBITMAP bitmap) {
    return reinterpret_cast<HBITMAP>(
        SendMessage(m_hWnd, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}

HBITMAP CButton::GetBitmap() const {
    return reinterpret_cast<HBITMAP>(SendMessage(m_hWnd, BM_GETIMAGE, IMAGE_BITMAP, 0));
}

// Stores the handles without copying the bitmaps or repainting, so they must live as long as the
// button draws them. `up` is the one it needs; the others may be null, and drawing then falls
// back.
BOOL CBitmapButton::LoadBitmaps(HBITMAP up, HBITMAP down, HBITMAP focus, HBITMAP disabled) {
    bitmapUp = up;
    bitmapDown = down;
    bitmapFocus = focus;
    bitmapDisabled = disabled;
    return up ? 1 : 0;
}

// Takes the size of the `up` bitmap and leaves position, stacking order and activation alone.
// Without that bitmap nothing changes.
void CBitmapButton::SizeToContent() {
    BITMAP info;
    if (bitmapUp && GetObject(bitmapUp, &info))
        SetWindowPos(m_hWnd, nullptr, 0, 0, info.bmWidth, info.bmHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CBitmapButton::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
    if (message != WM_DRAWITEM || !lParam)
        return 0;
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    // Pushed comes before focused, and focused before disabled, but a state without a bitmap of
    // its own passes to the next test. A pushed, focused button with no `down` bitmap shows the
    // focus one, and if nothing fits, `up` stays.
    HBITMAP shown = bitmapUp;
    if ((item->itemState & ODS_SELECTED) && bitmapDown)
        shown = bitmapDown;
    else if ((item->itemState & ODS_FOCUS) && bitmapFocus)
        shown = bitmapFocus;
    else if ((item->itemState & ODS_DISABLED) && bitmapDisabled)
        shown = bitmapDisabled;
    BITMAP info;
    if (shown && GetObject(shown, &info)) {
        const HDC memory = CreateCompatibleDC(item->hDC);
        const HGDIOBJ old = SelectObject(memory, shown);
        // Copied at the bitmap's own size with no scaling and no colour key, unlike DrawImage.
        BitBlt(item->hDC, item->rcItem.left, item->rcItem.top, info.bmWidth, info.bmHeight, memory,
               0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    *result = 1;
    // The message counts as handled even when there was no bitmap to draw.
    return 1;
}

} // namespace plat
