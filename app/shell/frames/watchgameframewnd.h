#pragma once

#include "app/shell/frames/laterframes.h"

// A frame that watches an online game; its session is live until it ends.
class WatchGameFrameWnd : public SessionGameFrameWnd {
public:
    explicit WatchGameFrameWnd(GameSession* session = nullptr)
        : SessionGameFrameWnd(SString("Watch"), session) {}
    bool IsSessionLive() const { return live_; }
    void SetSessionLive(bool live) { live_ = live; }

private:
    bool live_ = true;
};
