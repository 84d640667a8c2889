#pragma once
// The popup menus of the opening tree: its sort orders (801 to 804), the menu of one tree move
// (501 to 505, with the symbol submenus when the move may be annotated) and the menu of the
// tree as a whole (701 to 710). The chosen number goes to the window that tracks the menu.
#include "app/toolkit/widgets/rzpopupmenu.h"

class EvalsMenu;
class MarksMenu;

class TreeSortMenu : public RZPopupMenu {
public:
    TreeSortMenu();
};

class TreeMoveMenu : public RZPopupMenu {
public:
    // With annotate the move items are enabled and the mark and evaluation submenus come
    // first; without, the five items are greyed and there are no submenus.
    explicit TreeMoveMenu(bool annotate);

    // The submenus (owned by this menu); null without annotate.
    MarksMenu* marksSubMenu = nullptr;
    EvalsMenu* evalsSubMenu = nullptr;
};

class TreeMenu : public RZPopupMenu {
public:
    // The editing items (702, 703, 704, 707) are enabled only when the tree is editable, 707 is
    // checked when the option is on, and 701 is enabled only with firstItemEnabled.
    TreeMenu(bool editable, bool optionChecked, bool firstItemEnabled);

    // The sort submenu (owned by this menu).
    TreeSortMenu* sortSubMenu = nullptr;
};
