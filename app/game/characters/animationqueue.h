#pragma once
// AnimationQueue: the animations one bone has still to play. Keys that share a header serial
// form one animation; a command key is an animation of its own. New animations enter at the
// front, the oldest (at the back) plays, finished ones leave from the back.
#include "app/game/characters/keyframecontainer.h"

#include <deque>

class AnimationQueue {
public:
    void AddKey(const KeyFrame& key);
    KeyFrameContainer& Current() { return animations.back(); }
    void PopCurrent() { animations.pop_back(); }
    std::size_t Count() const { return animations.size(); }
    bool Empty() const { return animations.empty(); }
    // Index 0 is the newest animation.
    const KeyFrameContainer& At(std::size_t index) const { return animations[index]; }
    void Clear() { animations.clear(); }
    // The newest pose animation of the serial finishes at its last key.
    void MarkFinite(std::int32_t serial);
    // Removes the animations of smaller serials, but commands of kinds 3, 4 and 5.
    void DropOlderThan(std::int32_t serial);

private:
    std::deque<KeyFrameContainer> animations;
    std::int32_t currentSerial = -1;
};
