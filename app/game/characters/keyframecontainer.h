#pragma once
// KeyFrameContainer: one animation of one bone, its keys in time order with a clock of its
// own. Each step finds the two keys around the clock's time (eased in modes 2 and 3) and
// blends them: the rotation spherically (with the neighbouring keys, a spherical cubic, in
// mode 3), translation and scale linearly, the keys' actions point by point.
#include "app/game/characters/keyframe.h"

#include <vector>

class KeyFrameContainer {
public:
    void AddKey(const KeyFrame& key);
    // A copy of the first key; an empty pose key when there is none.
    KeyFrame GetKeyFrame() const;
    std::int32_t FirstKeyKind() const;
    std::size_t KeyCount() const { return keys.size(); }
    const KeyFrame& KeyAt(std::size_t index) const { return keys[index]; }
    void AdvanceTime(double seconds) { elapsed += seconds; }
    double Elapsed() const { return elapsed; }
    double Duration() const { return duration; }
    std::int32_t Mode() const { return mode; }
    // Cosine easing over the duration: 0 to the duration and back, and so on.
    double EaseTime(double time) const;
    void MarkFinite() { finishAtEnd = true; }
    bool IsFinished() const;
    // The last key whose time lies strictly before the time; 0 when none.
    std::size_t FindSegment(double time) const;
    // The step at the clock's time: the state, whether the rotation changed, and (for the
    // root) the sync token of the key reached.
    const void* CreateAnimationFrame(bool isRoot, FrameKeyState& state, bool& changed);

    // The two-key and the four-key blend at u between a and b.
    static bool BlendTwo(FrameKeyState& state, bool isRoot, const KeyFrame& a, const KeyFrame& b,
                         float u);
    static bool BlendFour(FrameKeyState& state, bool isRoot, const KeyFrame& p, const KeyFrame& a,
                          const KeyFrame& b, const KeyFrame& n, float u);

private:
    std::vector<KeyFrame> keys;
    double elapsed = 0;
    double duration = 0;
    std::int32_t mode = 0;
    bool finishAtEnd = false;
};
