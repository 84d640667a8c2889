#pragma once
// The windows and controls as screen readers and accessibility tools see them. Every window of
// the layer is an object of the desktop's accessibility tree (AT-SPI, through Qt's bridge),
// with its role, name, states, value, text, items and actions. What a window is, it says
// itself when asked with WM_GETOBJECT (as controls answer it on Windows): the layer's controls
// fill in their kind, their items (list rows, tabs, tool bar buttons) and their states, and a
// window that draws its own contents (a board, a notation) names what it draws the same way. A
// window that does not answer is a plain window or pane named by its text. Changes reach the
// tree through NotifyWinEvent: the layer tells of focus, names, states and windows shown,
// hidden and destroyed itself; a control tells of what only it knows (its value, its
// selected item).
#include "platform/window/window.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// What kind of thing an object of the tree is, as the desktop's roles name them.
enum class AccessibleRole {
    Window,
    Dialog,
    Pane,
    PushButton,
    CheckBox,
    RadioButton,
    Grouping,
    StaticText,
    EditableText,
    ComboBox,
    List,
    ListItem,
    Table,
    Row,
    Tree,
    TreeItem,
    PageTabList,
    PageTab,
    ToolBar,
    StatusBar,
    MenuBar,
    PopupMenu,
    MenuItem,
    ProgressBar,
    Slider,
    ScrollBar,
    SpinBox,
    Graphic,
    Canvas,
    Cell,
    ToolTip,
    Separator,
    ColumnHeader,
};

// An item that a window draws itself and that is not a window of its own: a list's row, a
// tab, a tool bar's button, a board's square.
struct AccessibleItem {
    AccessibleRole role = AccessibleRole::ListItem;
    std::string name;       // what a reader says ("e4, white pawn", a row's texts)
    std::string value;      // a value beside the name; empty for none
    RECT rect{0, 0, 0, 0};  // in the window's client coordinates; empty: not on the screen
    bool selected = false;  // chosen (a selected row, the current tab)
    bool checked = false;   // ticked or pressed down
    bool checkable = false; // may be ticked (a check box's row, a toggling button)
    bool enabled = true;
    bool focused = false;    // the item the keyboard works on
    bool expandable = false; // a tree's item with items below it
    bool expanded = false;   // those items are shown
    int level = 0;           // a tree item's depth: 0 for the top items
};

// What a window answers when asked who it is: WM_GETOBJECT with the query's address in lParam,
// answered with 1 when the window filled it in. Before the message the query holds the plain
// answer (a window or dialog named by its title, a pane named by its text), which the window
// changes where it knows better.
struct AccessibleQuery {
    AccessibleRole role = AccessibleRole::Pane;
    std::string name;
    std::string description;
    std::string value;     // a combo box's shown text, a slider's or progress bar's position
    bool hasValue = false; // whether the window holds a number: current within minimum to maximum
    double minimum = 0, maximum = 0, current = 0;
    bool hasText = false;  // whether the window holds a text a reader reads as text
    std::string text;      // that text (an edit's, a notation's), as the window keeps it
    bool editable = false; // the user may change the text
    bool multiLine = false;
    // The text cursor's place, counted in the text's bytes; -1: none.
    int caret = -1;
    // The selected part of the text, from its first byte to one past its last; equal: none.
    int selectionStart = 0, selectionEnd = 0;
    bool checkable = false, checked = false;
    bool pressed = false;         // a push button held down
    bool selectableItems = false; // the items are chosen one at a time (a list, tabs)
    bool multiSelectable = false;
    std::vector<AccessibleItem> items;
    // The actions the window takes through WM_ACCESSIBLEACTION, as AccessibleAction values.
    std::vector<int> actions;
};

// The texts of a query and its items are the window's own texts (programtext.h): UTF-8, or
// the ANSI code page's bytes of older files, read as the screen shows them.

// Asks a window who it is (see AccessibleQuery).
constexpr UINT WM_GETOBJECT = 0x003D;
// Asks a window to do one of its actions: wParam the AccessibleAction, lParam the item (its
// index in the query's items; -1 for the window itself); answers 1 when it was done.
constexpr UINT WM_ACCESSIBLEACTION = 0x03F0;
// Asks a window that holds a number (a slider, a spin control) to take a new one: lParam
// points to the double; answers 1 when it took it (within its range).
constexpr UINT WM_ACCESSIBLEVALUE = 0x03F1;

enum AccessibleAction : int {
    AccessiblePress = 1,    // a button's click, an item's activation (a double click)
    AccessibleToggle = 2,   // ticks or unticks
    AccessibleSelect = 3,   // chooses the item
    AccessibleFocus = 4,    // gives the window the keyboard
    AccessibleExpand = 5,   // shows a tree item's items
    AccessibleCollapse = 6, // hides them
    AccessibleIncrease = 7, // one step up (a slider, a spin control)
    AccessibleDecrease = 8, // one step down
    AccessibleShowMenu = 9, // opens the window's list or menu (a combo box's list)
};

// The events of NotifyWinEvent, with the values the desktop's bridge of the original platform
// knows them by.
constexpr DWORD EVENT_OBJECT_CREATE = 0x8000;
constexpr DWORD EVENT_OBJECT_DESTROY = 0x8001;
constexpr DWORD EVENT_OBJECT_SHOW = 0x8002;
constexpr DWORD EVENT_OBJECT_HIDE = 0x8003;
constexpr DWORD EVENT_OBJECT_FOCUS = 0x8005;
constexpr DWORD EVENT_OBJECT_SELECTION = 0x8006;
constexpr DWORD EVENT_OBJECT_STATECHANGE = 0x800A;
constexpr DWORD EVENT_OBJECT_NAMECHANGE = 0x800C;
// The description changed: what a window says of what just happened there (the move played
// on a board), which a reader reads out for the window that has the keyboard.
constexpr DWORD EVENT_OBJECT_DESCRIPTIONCHANGE = 0x800D;
constexpr DWORD EVENT_OBJECT_VALUECHANGE = 0x800E;
constexpr DWORD EVENT_OBJECT_REORDER = 0x8004;
constexpr DWORD EVENT_OBJECT_LOCATIONCHANGE = 0x800B; // with OBJID_CARET: the caret moved
constexpr DWORD EVENT_OBJECT_TEXTCHANGE = 0x8011;     // a window's text changed (not its name)
// NotifyWinEvent's object: the window itself (its item given as the child).
constexpr LONG OBJID_CLIENT = -4;
// NotifyWinEvent's object: the window's text cursor.
constexpr LONG OBJID_CARET = -8;
// NotifyWinEvent's child for the window itself; items count from 1 (item i is child i + 1).
constexpr LONG CHILDID_SELF = 0;

// Tells the accessibility tree that something of the window (or of its item, child i + 1)
// changed; nothing when no accessibility tool listens.
void NotifyWinEvent(DWORD event, HWND hwnd, LONG objectId, LONG child);

// Who hears every NotifyWinEvent besides the tree, whether a tool listens or not (a test, a
// record of what a window told); null for none.
using WINEVENTPROC = void (*)(DWORD event, HWND hwnd, LONG objectId, LONG child);
void SetWinEventHook(WINEVENTPROC hook);

// Asks the window who it is: the plain answer, then the window's own (WM_GETOBJECT).
AccessibleQuery QueryAccessible(HWND hwnd);

// Whether the window takes the keyboard as a control the user works with (a button, a field,
// a list, a tab strip, a board): a child window, enabled and shown, of such a role. Panes,
// texts, bars and frames do not; nor does a button without a name, which only a picture
// explains.
bool IsAccessibleFocusable(HWND hwnd);
bool IsAccessibleFocusable(HWND hwnd, const AccessibleQuery& query);

// A window's text as a reader says it: without the mnemonic marks ("&File" reads "File", "&&"
// is one "&").
std::string WithoutMnemonics(const std::string& text);
// What names a control that shows no name of its own (an edit, a list, a combo box, a slider):
// the text of the label placed before it among its siblings, as dialogs put a label before
// its field ("&Name:" reads "Name"); empty when the control before it is no label.
std::string AccessibleLabelOf(HWND control);

// The rows a list gives as its items: all of them while there are at most this many, else
// only those on the screen, so that a list of a whole database is never read at once.
constexpr int AccessibleRowLimit = 500;
// The first row and the count of rows a list of `count` rows gives, `top` the first and
// `shown` the number of rows on the screen.
struct AccessibleRows {
    int first = 0;
    int count = 0;
};
AccessibleRows AccessibleRowsOf(int count, int top, int shown);

// Puts the layer's windows into the desktop's accessibility tree: made once with the
// application object.
void InstallAccessibility();

} // namespace plat
