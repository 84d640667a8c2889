#pragma once
// WatchWinPlayerListControl: the player list of a game window's observer list. So far it is
// the plain player list control with the shared player menu; the observer list's own menu and
// commands come with the session windows.
#include "app/onlinewin/playerlist/playerlistcontrol.h"

class WatchWinPlayerListControl : public PlayerListControl {
public:
    explicit WatchWinPlayerListControl(CurrentPlayerListWin& pane) : PlayerListControl(pane) {}

    // The shared player menu of the selected row's player.
    std::unique_ptr<RZPopupMenu> CreateRowMenu(int) override {
        return BuildPlayerMenu(GetSelectedPlayer());
    }
};
