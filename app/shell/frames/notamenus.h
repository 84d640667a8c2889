#pragma once
// The popup menus of the notation: the editing menu (variations, annotations, symbols and the
// pane's set-up) and the menu while moving through the game (the pane's set-up only). Each
// item is a notation command: its menu text (with the current shortcut after a tab) under its
// number. The game commands of the same numbers do the work when the frame runs the item.
#include "app/toolkit/widgets/rzpopupmenu.h"

#include <cstdint>

class EvalsMenu;
class MarksMenu;
class PrefixsMenu;

// A notation command as the menus show it: its name, number, text and tool-tip numbers, its
// keyboard-command number and whether it opens a dialog ("..." after the text).
struct NotaMenuItem {
    const char* name;
    std::uint32_t number;
    std::int32_t text;
    std::int32_t toolTip;
    std::int32_t key;
    bool ellipsis;
};

// The base of the notation menus: items taken from commands.
class NotaMenu : public RZPopupMenu {
protected:
    // Appends the command's menu text under its number.
    void AppendCommand(const NotaMenuItem& item);
    // The pane's set-up items: material, position tutor, font, then the close item.
    void AppendPaneItems();
};

class ChangeNotaMenu : public NotaMenu {
public:
    ChangeNotaMenu();

    // The symbol submenus (owned by this menu).
    MarksMenu* marksSubMenu = nullptr;
    EvalsMenu* evalsSubMenu = nullptr;
    PrefixsMenu* prefixesSubMenu = nullptr;
};

class NavigateNotaMenu : public NotaMenu {
public:
    NavigateNotaMenu();
};
