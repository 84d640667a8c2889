#pragma once

#include "app/playwindow/sessionwin/sessiongamewin.h"

// The window of a game played on the server: the board is always flat and the game is
// neither replayed from nor recorded to media.
class PlayServerGameWin : public SessionGameWin {
public:
    using SessionGameWin::SessionGameWin;
    bool ForcePlainBoard() override { return true; }
    bool MediaPlayerAllowed() override { return false; }
    bool RecorderAllowed() override { return false; }
};
