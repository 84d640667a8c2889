#pragma once

#include "app/shell/frames/laterframes.h"

// The frame of a game played on the server.
class PlayServerFrameWnd : public SessionGameFrameWnd {
public:
    explicit PlayServerFrameWnd(GameSession* session = nullptr)
        : SessionGameFrameWnd(SString("PlayServer"), session) {}
};
