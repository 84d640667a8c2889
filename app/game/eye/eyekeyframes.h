#pragma once
// EyeKeyframes: the watching eye's key-frame poses, newest first, with the time run since the
// oldest one. The command worker appends poses while the user-interface thread takes the
// current pose each frame, so every operation holds the list's lock.
#include "app/core/threads/critseclock.h"
#include "app/game/eye/eyepose.h"

#include <cstddef>
#include <deque>

class EyeKeyframes {
public:
    // Puts the pose at the front (the newest).
    void Push(const EyePose& pose);
    // The pose of this frame: a reset pose without key frames, the only one when there is one;
    // with more, the oldest eased towards the next by the time run over the next one's duration,
    // and the next one itself once its duration is passed (the oldest is then dropped).
    void Advance(double elapsed, EyePose& out);
    std::size_t GetCount() const;

private:
    mutable CritSecLock lock;
    std::deque<EyePose> poses;
    double accumulated = 0;
};
