#pragma once
// Menus with drop-downs: a tree of text items loaded from the menu descriptions of the
// resource folder ("menus/<number>.menu"), tracked as pop-up menus, with a message filter
// that sees the input of the menu's modal loop and may cancel it.
#include "platform/controls/commoncontrols.h"
#include "platform/controls/popupmenu.h"
#include "platform/window/syscolor.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// Item flags beyond those of popupmenu.h.
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MFT_RADIOCHECK = 0x0200;
// What GetMenuState answers for an item that does not exist.
constexpr UINT MenuStateNone = 0xFFFFFFFF;

// Messages of menus (WM_MEASUREITEM and MEASUREITEMSTRUCT are in commoncontrols.h).
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_ENTERIDLE = 0x0121;
// The flags value of WM_MENUSELECT when the menu closes, and the flags of a selection.
constexpr UINT MenuClosedFlags = 0xFFFF;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_MOUSESELECT = 0x8000;
// Owner-drawn menu items.
constexpr UINT ODT_MENU = 1;
// Item state bits of WM_DRAWITEM for menus.
constexpr UINT ODS_GRAYED = 0x0002;
constexpr UINT ODS_CHECKED = 0x0008;

// Tool-bar styles of menu bars and alpha tool bars.
constexpr BYTE BTNS_SHOWTEXT = 0x40;
constexpr DWORD CCS_NODIVIDER = 0x0040;
constexpr DWORD TBSTYLE_TRANSPARENT = 0x8000;

// System settings of menus.
constexpr UINT SPI_GETKEYBOARDCUES = 0x100A;
constexpr UINT SPI_GETFLATMENU = 0x1022;
// Reads a system setting into `value` (a BOOL for the menu settings); false when the system
// has no such setting, as this layer has neither menu setting (screen.cpp answers it).
BOOL SystemParametersInfo(UINT action, UINT parameter, void* value, UINT flags);

// The flat menus' highlight, which syscolor.h does not answer.
constexpr int COLOR_MENUHILIGHT = 29;
// GetSysColor, also answering the flat menus' highlight.
COLORREF GetMenuSysColor(int index);

// A menu: items with text, command number, flags and an optional drop-down.
class CMenu {
public:
    // An empty menu.
    CMenu();
    // Destroys the items and their drop-downs (a drop-down may be a subclass of CMenu).
    virtual ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // Replaces the items by the menu description "menus/<id>.menu" of the resource folder;
    // false (and no items) when it is missing or malformed.
    bool LoadMenu(unsigned id);
    // Parses a description: lines POPUP "text" ... END, MENUITEM "text", number [, flags...]
    // (flags CHECKED GRAYED RADIO), MENUITEM SEPARATOR; false when malformed.
    bool LoadFromText(const std::string& text);
    // Removes every item.
    void DestroyMenu();
    // Appends an item; `popup` becomes its drop-down (MF_POPUP).
    void AppendMenu(UINT flags, UINT id, const std::string& text,
                    std::unique_ptr<CMenu> popup = nullptr);
    // Inserts an item before the one at the position (past the end appends); `popup` becomes
    // its drop-down (MF_POPUP).
    void InsertMenu(int position, UINT flags, UINT id, const std::string& text,
                    std::unique_ptr<CMenu> popup = nullptr);
    // The number of items.
    int GetMenuItemCount() const;
    // The drop-down of the item at the position; null when none.
    CMenu* GetSubMenu(int position) const;
    // The command number of the item at the position; 0 for a separator or drop-down, -1 outside.
    int GetMenuItemID(int position) const;
    // The text of the item (MF_BYPOSITION: by position, else by command number, searched
    // through the drop-downs); empty when none.
    std::string GetMenuString(UINT item, UINT flags) const;
    // The flags of the item, found as in GetMenuString; MenuStateNone when none.
    UINT GetMenuState(UINT item, UINT flags) const;
    // Replaces text and flags of the item at the position, keeping its drop-down; false outside.
    bool ModifyMenu(int position, UINT flags, const std::string& text);
    // Sets the flags of the item at the position (its drop-down flag is kept); false outside.
    bool SetItemFlags(int position, UINT flags);
    // Removes the item at the position with its drop-down; false outside.
    bool RemoveMenu(int position);

private:
    struct Item;
    const Item* Find(UINT item, UINT flags) const;
    std::vector<Item> items;
};

// Shows the menu's items at the screen point for the owner: the owner is sent
// WM_INITMENUPOPUP first; then it waits like TrackPopupMenu. A menu ended with EndMenu
// answers 0. With TPM_RETURNCMD answers the chosen command number, otherwise posts it as
// WM_COMMAND and answers whether one was chosen. Without room below the point the menu opens
// above it, or above the screen rectangle `exclude` when one is given (TrackPopupMenu).
int TrackMenu(CMenu* menu, UINT flags, int x, int y, HWND owner, const RECT* exclude = nullptr);
// Cancels the menu being tracked.
void EndMenu();
// Whether EndMenu was called since the current tracking began.
bool IsMenuEnded();

// The filter of the menu's modal loop: answers whether it handled the message.
using MenuFilter = std::function<bool(MSG& message)>;
// Installs the filter (an empty function removes it); the handle, 0 when removing.
UINT_PTR SetMenuFilter(MenuFilter filter);
// Hands a message of the menu's loop to the filter; false when there is none or it did not
// handle it.
bool CallMenuFilter(MSG& message);

} // namespace plat
