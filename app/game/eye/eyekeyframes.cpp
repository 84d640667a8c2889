/*
 * Plays a locked deque from its back: the oldest pose is blended towards its neighbour, which
 * becomes the new start once its own duration has run out.
 */
#include "app/game/eye/eyekeyframes.h"

void EyeKeyframes::Push(const EyePose& pose) {
    const CritSecGuard guard(lock);
    poses.push_front(pose);
}

void EyeKeyframes::Advance(double elapsed, EyePose& out) {
    const CritSecGuard guard(lock);
    if (poses.empty()) {
        out.Reset();
        return;
    }
    if (poses.size() == 1) {
        out = poses.back();
        return;
    }
    accumulated += elapsed;
    EyePose oldest = poses.back();
    // Taken off so that back() answers the next pose; it returns below while the blend is
    // unfinished.
    poses.pop_back();
    const EyePose& next = poses.back();
    if (next.duration < accumulated) {
        out = next;
        accumulated = 0;
        return;
    }
    out = oldest;
    out.Interpolate(next.duration > 0 ? accumulated / next.duration : 1.0, next);
    poses.push_back(std::move(oldest));
}

std::size_t EyeKeyframes::GetCount() const {
    const CritSecGuard guard(lock);
    return poses.size();
}
