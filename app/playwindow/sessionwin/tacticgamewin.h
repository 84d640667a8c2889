#pragma once

#include "app/playwindow/sessionwin/sessiongamewin.h"

// The window of an online tactics session: its positions are solved without a book pane.
class TacticGameWin : public SessionGameWin {
public:
    using SessionGameWin::SessionGameWin;
    BookInGameWindow* CreateBookPane() override { return nullptr; }
};
