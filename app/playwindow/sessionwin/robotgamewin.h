#pragma once

#include "app/playwindow/sessionwin/playservergamewin.h"

// The window of a server game that the program's robot plays.
class PlayServerRobotGameWin : public PlayServerGameWin {
public:
    using PlayServerGameWin::PlayServerGameWin;
};
