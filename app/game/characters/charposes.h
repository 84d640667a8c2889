#pragma once
// The pose groups of a character: a group is a short posture animation, a named set of poses
// each at its time in milliseconds from the group's start, with a category by which groups are
// picked at random, an optional speech message and the kind its command header gets. The
// postures themselves live in the bones' pose tables under (group name, pose number); a group
// keeps only the list of its poses.
#include "framework/base/sstring.h"

#include <cstdint>
#include <map>

class PoseItem {
public:
    PoseItem() = default;
    PoseItem(std::int32_t number, std::int32_t keyFrameValue)
        : flags(std::int16_t(number)), number(number), keyFrameValue(keyFrameValue) {}

    SString name;
    // The pose number as the list item's flags.
    std::int16_t flags = 0;
    // The pose's time in milliseconds from the start of the group.
    std::int32_t number = 0;
    // What the pose's key frame carries in its command header.
    std::int32_t keyFrameValue = 0;
};

class GroupPoseItem {
public:
    GroupPoseItem() = default;

    // Copies the header values (name, category, group name, speech number, group value,
    // header kind, changed mark); the poses stay.
    void AssignHeader(const GroupPoseItem& other);
    void SetGroupName(const SString& text) { groupName = text; }
    // Enters the pose, replacing one of the same number.
    void AddPose(std::int32_t number, std::int32_t keyFrameValue);
    std::size_t PoseCount() const { return poses.size(); }
    // The i-th pose in ascending order; 0 and an empty pose past the end.
    std::int32_t GetPoseNumber(std::size_t i) const;
    PoseItem GetPose(std::size_t i) const;

    SString name;
    // The category of the group (the list item's flags).
    std::int16_t flags = 0;
    SString groupName;
    std::int32_t speechNumber = 0;
    std::int32_t groupValue = 0;
    std::int32_t headerKind = 0;
    std::map<std::int32_t, PoseItem> poses;
    bool changed = false;
};
