#pragma once
// Pop-up menus: a list of text items with command numbers, shown at a screen point until the
// user chooses an item or dismisses the menu. While a tracker is installed (tests, scripted
// runs) TrackPopupMenu asks it instead of showing the menu.
#include "platform/window/window.h"

#include <functional>
#include <vector>

namespace plat {

// A menu handle; null is no menu.
struct HMENU__;
using HMENU = HMENU__*;

// InsertMenu / AppendMenu flags.
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
// The item opens a submenu: the id passed is the submenu's handle, which the menu then owns.
constexpr UINT MF_POPUP = 0x0010;
// The item is shown grey and cannot be chosen.
constexpr UINT MF_GRAYED = 0x0001;
// The item cannot be chosen.
constexpr UINT MF_DISABLED = 0x0002;
// The item shows a check mark.
constexpr UINT MF_CHECKED = 0x0008;
// TrackPopupMenu flags.
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_RETURNCMD = 0x0100;

// A new empty pop-up menu.
HMENU CreatePopupMenu();
// Destroys the menu with its submenus; false for no menu.
BOOL DestroyMenu(HMENU menu);
// Inserts an item before the one at the position (MF_BYPOSITION; past the end appends);
// false for no menu. A text's "&" marks its mnemonic, which is drawn underlined and chooses the
// item from the keyboard; a tab parts the text from its shortcut, drawn right-aligned in a
// column of its own.
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id, const char* text);
// Appends an item; false for no menu.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id, const char* text);
// The number of items; -1 for no menu.
int GetMenuItemCount(HMENU menu);
// The command number of the item at the position; 0 for a separator, -1 for a submenu entry
// or when none.
int GetMenuItemID(HMENU menu, int position);
// The submenu of the item at the position; null when it opens none.
HMENU GetSubMenu(HMENU menu, int position);
// Copies the text of the item (MF_BYPOSITION: by position, else by command number) into the
// buffer of `size` bytes, cut and terminated; the length copied, 0 when none.
int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags);

// Shows the menu at the screen point for the owner and waits: with TPM_RETURNCMD answers the
// chosen command number (0 when dismissed); otherwise posts it to the owner as WM_COMMAND and
// answers whether an item was chosen. An empty menu answers 0 at once.
// While it waits, the menu filter (menu.h) sees the loop's messages first: mouse messages with
// their point in screen coordinates, and a WM_MENUSELECT (position, MF_HILITE and MF_POPUP for
// a submenu entry; the menu's handle) whenever another item becomes the selection. The arrow
// keys, Return, Escape and the mnemonics work on the innermost open menu, whichever window
// the keys were sent to; a button pressed outside every menu dismisses them, and releasing
// the button over an item, once the pointer moved or a button was pressed since the menu
// opened, chooses it. A menu without room below the point opens above it, or above the
// screen rectangle `exclude` when one is given (the menu bar's title the menu drops from),
// leaving that free.
int TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                   const RECT* exclude);

// What a tracker answers for a menu shown at a point: the chosen command number, 0 for none.
using MenuTracker = std::function<UINT_PTR(HMENU menu, int x, int y)>;
// Installs (or, with an empty function, removes) the tracker.
void SetMenuTracker(MenuTracker tracker);

// The windows of the menus being shown, the outermost first (a submenu entry under the pointer
// opens its submenu beside it); empty while no menu is shown.
std::vector<HWND> GetOpenMenuWindows();

} // namespace plat
