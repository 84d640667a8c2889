#pragma once

#include "app/shell/frames/laterframes.h"

// The frame of an online tactics session.
class TacticFrameWnd : public SessionGameFrameWnd {
public:
    explicit TacticFrameWnd(GameSession* session = nullptr)
        : SessionGameFrameWnd(SString("Tactic"), session) {}
};
