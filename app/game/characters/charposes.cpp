/*
 * Keeps a pose group's entries in a map keyed by pose number, so entering a number again replaces
 * that pose and positions follow ascending numbers.
 */
#include "app/game/characters/charposes.h"

#include <iterator>

void GroupPoseItem::AssignHeader(const GroupPoseItem& other) {
    if (&other == this)
        return;
    name = other.name;
    flags = other.flags;
    groupName = other.groupName;
    speechNumber = other.speechNumber;
    groupValue = other.groupValue;
    headerKind = other.headerKind;
    changed = other.changed;
}

void GroupPoseItem::AddPose(std::int32_t number, std::int32_t keyFrameValue) {
    poses[number] = PoseItem(number, keyFrameValue);
}

// With poses 0, 500 and 1000, index 1 gives 500 and index 3 gives 0.
std::int32_t GroupPoseItem::GetPoseNumber(std::size_t i) const {
    return i < poses.size() ? std::next(poses.begin(), std::ptrdiff_t(i))->first : 0;
}

PoseItem GroupPoseItem::GetPose(std::size_t i) const {
    return i < poses.size() ? std::next(poses.begin(), std::ptrdiff_t(i))->second : PoseItem();
}
