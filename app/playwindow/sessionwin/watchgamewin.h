#pragma once

#include "app/playwindow/sessionwin/sessiongamewin.h"
#include <cstdint>

// The window that watches a server game: its board area runs in watch mode.
class WatchGameWin : public SessionGameWin {
public:
    // The board-area mode of a watched game.
    static constexpr std::uint8_t kWatchBoardAreaMode = 1;

    WatchGameWin(Window* parent, CGameFrameWnd* frame, GameSession* session = nullptr);
};
