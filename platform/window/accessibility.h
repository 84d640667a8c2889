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
    bool focused = false; // the item the keyboard works on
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
    std::string text;      // that text (an edit's, a notation's), UTF-8
    bool editable = false; // the user may change the text
    bool multiLine = false;
    int caret = -1; // the text cursor's character offset; -1: none
    bool checkable = false, checked = false;
    bool pressed = false;         // a push button held down
    bool selectableItems = false; // the items are chosen one at a time (a list, tabs)
    bool multiSelectable = false;
    std::vector<AccessibleItem> items;
    // The actions the window takes through WM_ACCESSIBLEACTION, as AccessibleAction values.
    std::vector<int> actions;
};

// Asks a window who it is (see AccessibleQuery).
constexpr UINT WM_GETOBJECT = 0x003D;
// Asks a window to do one of its actions: wParam the AccessibleAction, lParam the item (its
// index in the query's items; -1 for the window itself); answers 1 when it was done.
constexpr UINT WM_ACCESSIBLEACTION = 0x03F0;

enum AccessibleAction : int {
    AccessiblePress = 1,  // a button's click, an item's activation (a double click)
    AccessibleToggle = 2, // ticks or unticks
    AccessibleSelect = 3, // chooses the item
    AccessibleFocus = 4,  // gives the window the keyboard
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
constexpr DWORD EVENT_OBJECT_VALUECHANGE = 0x800E;
constexpr DWORD EVENT_OBJECT_REORDER = 0x8004;
constexpr DWORD EVENT_OBJECT_TEXTCHANGE = 0x8011; // a window's text changed (not its name)
// NotifyWinEvent's object: the window itself (its item given as the child).
constexpr LONG OBJID_CLIENT = -4;
// NotifyWinEvent's child for the window itself; items count from 1 (item i is child i + 1).
constexpr LONG CHILDID_SELF = 0;

// Tells the accessibility tree that something of the window (or of its item, child i + 1)
// changed; nothing when no accessibility tool listens.
void NotifyWinEvent(DWORD event, HWND hwnd, LONG objectId, LONG child);

// Asks the window who it is: the plain answer, then the window's own (WM_GETOBJECT).
AccessibleQuery QueryAccessible(HWND hwnd);

// Puts the layer's windows into the desktop's accessibility tree: made once with the
// application object.
void InstallAccessibility();

} // namespace plat
