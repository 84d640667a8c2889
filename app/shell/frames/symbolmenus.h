#pragma once
// The popup menus of the annotation symbols that the notation and the opening tree share:
// evaluations (101 to 116), move marks (201 to 209) and prefixes (301 to 307). The chosen
// number goes to the window that tracks the menu.
#include "app/toolkit/widgets/rzpopupmenu.h"

class EvalsMenu : public RZPopupMenu {
public:
    // The title the menus give this submenu.
    static constexpr const char* kTitle = "+-, =, ...";
    EvalsMenu();
};

class MarksMenu : public RZPopupMenu {
public:
    static constexpr const char* kTitle = "!, ?, ...";
    MarksMenu();
};

class PrefixsMenu : public RZPopupMenu {
public:
    static constexpr const char* kTitle = "RR, ...";
    PrefixsMenu();
};
