#pragma once
// The popup menus of the notation: the editing menu (variations, annotations, symbols and the
// pane's set-up) and the menu while moving through the game (the pane's set-up only). Each
// item is a notation command (NotaCommands): its menu text (with the current shortcut after a
// tab) under its number. The game commands of the same numbers do the work when the frame runs
// the item.
#include "app/toolkit/widgets/rzpopupmenu.h"

struct CommandDeclaration;

class EvalsMenu;
class MarksMenu;
class PrefixsMenu;

// The base of the notation menus: items taken from commands.
class NotaMenu : public RZPopupMenu {
protected:
    // Appends the command's menu text under its number.
    void AppendCommand(const CommandDeclaration& declaration);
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
