/*
 * Sorts one bone's incoming keys into animations and weeds out superseded ones. AddKey opens an
 * animation at the front for a command or a changed serial, and otherwise looks for the pose
 * animation of that serial. The searches run from the front, so the newest match wins and the rest
 * stay untouched.
 */
#include "app/game/characters/animationqueue.h"

#include <algorithm>

namespace {

// Commands that a drop of older animations keeps.
bool KeptByDrop(std::int32_t kind) {
    return kind == 3 || kind == 4 || kind == 5;
}

} // namespace

void AnimationQueue::AddKey(const KeyFrame& key) {
    if (key.IsCommand() || key.header.serial != currentSerial) {
        currentSerial = key.header.serial;
        animations.emplace_front();
        animations.front().AddKey(key);
        return;
    }
    for (KeyFrameContainer& animation : animations)
        if (animation.FirstKeyKind() == KeyFrame::kPoseKey &&
            animation.GetKeyFrame().header.serial == key.header.serial) {
            animation.AddKey(key);
            return;
        }
}

void AnimationQueue::MarkFinite(std::int32_t serial) {
    for (KeyFrameContainer& animation : animations)
        if (animation.KeyCount() > 0 && animation.FirstKeyKind() == KeyFrame::kPoseKey &&
            animation.KeyAt(0).header.serial == serial) {
            animation.MarkFinite();
            return;
        }
}

void AnimationQueue::DropOlderThan(std::int32_t serial) {
    // The key count is tested before KeyAt(0), so an animation without keys is not read and stays
    // in the queue.
    const auto older = [serial](const KeyFrameContainer& animation) {
        return animation.KeyCount() > 0 && animation.KeyAt(0).header.serial < serial &&
               !KeptByDrop(animation.FirstKeyKind());
    };
    animations.erase(std::remove_if(animations.begin(), animations.end(), older), animations.end());
}
