#pragma once
// PlayServerRobotFrameWnd: the frame of a server game that the engine account's robot plays;
// the played game's frame with its commands and menu, holding the robot's game window.
#include "app/shell/frames/playserverframewnd.h"

class PlayServerRobotFrameWnd : public PlayServerFrameWnd {
public:
    using PlayServerFrameWnd::PlayServerFrameWnd;

    // Opens the frame of the session; none when the frame manager takes no further frame or
    // the frame cannot be made.
    static PlayServerRobotFrameWnd* Create(GameSession* session);
};
