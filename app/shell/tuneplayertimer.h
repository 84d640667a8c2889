#pragma once
// WindowTunePlayerTimer: a timer of the name-tune player on the window toolkit's one-shot
// timer, called back on the user-interface thread.
#include "app/music/player/nametuneplayer.h"
#include "framework/window/timer.h"

class WindowTunePlayerTimer : public TunePlayerTimer, public LinkHdl {
public:
    WindowTunePlayerTimer();
    void Start(std::function<void()> handler, unsigned long timeout) override;
    void Restart() override;
    void ChangeTimeout(unsigned long timeout) override;
    void Stop() override;
    bool IsActive() const override { return timer.IsActive(); }

private:
    long OnTimeout(void*);

    std::function<void()> handler;
    Timer timer;
};
