/*
 * Plays one bone's keys against a clock. CreateAnimationFrame takes the clock's time, eases it if
 * the mode asks for that, finds the segment, works out the fraction u within it and hands the keys
 * to BlendTwo or BlendFour. Both blends share one composition and one shortcut for an unmoved
 * root. Keys must be added in ascending time, since the segment search stops at the first key that
 * isn't earlier.
 */
#include "app/game/characters/keyframecontainer.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/game/characters/bonemath.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double kKeyPi = 3.141592653589793;
constexpr std::int32_t kEasedMode = 2;
constexpr std::int32_t kCubicMode = 3;

void ShowKeyFrameError(const char* text) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(SString(text));
}

bool SameMatrix(const dxmath::Matrix& a, const dxmath::Matrix& b) {
    return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

// The blended matrix: the rotation, the translation row and the diagonal from the entries
// of the two keys blended linearly.
dxmath::Matrix Compose(const dxmath::Quaternion& rotation, const dxmath::Matrix& a,
                       const dxmath::Matrix& b, float u) {
    dxmath::Matrix linear;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            linear.m[r][c] = a.m[r][c] + u * (b.m[r][c] - a.m[r][c]);
    dxmath::Matrix result = bonemath::MatrixRotationQuaternion(rotation);
    for (int c = 0; c < 4; ++c)
        result.m[3][c] = linear.m[3][c];
    for (int d = 0; d < 3; ++d)
        result.m[d][d] = linear.m[d][d];
    return result;
}

// Kind, indices and words come from a; the point moves with u, so an x going from 2 to 6 gives 3
// at u = 0.25. Unless both keys carry an active action, the result is an inactive one.
KeyAction BlendActions(const KeyAction& a, const KeyAction& b, float u) {
    if (!a.IsActive() || !b.IsActive())
        return KeyAction{};
    KeyAction blended = a;
    blended.point = {a.point.x + u * (b.point.x - a.point.x),
                     a.point.y + u * (b.point.y - a.point.y),
                     a.point.z + u * (b.point.z - a.point.z)};
    blended.blend = u;
    return blended;
}

bool Differs(const dxmath::Quaternion& a, const dxmath::Quaternion& b) {
    return a.x != b.x || a.y != b.y || a.z != b.z || a.w != b.w;
}

// The shortcut of both blends: equal matrices without actions on the root change nothing.
bool Unchanged(FrameKeyState& state, bool isRoot, const KeyFrame& a, const KeyFrame& b) {
    if (!isRoot || a.action.IsActive() || b.action.IsActive() || !SameMatrix(a.matrix, b.matrix))
        return false;
    state = FrameKeyState(a.matrix, a.action);
    return true;
}

} // namespace

void KeyFrameContainer::AddKey(const KeyFrame& key) {
    // The first key decides the mode for the whole container; the modes of later keys are ignored.
    if (keys.empty())
        mode = key.header.mode;
    duration = std::max(duration, key.header.time);
    keys.push_back(key);
}

KeyFrame KeyFrameContainer::GetKeyFrame() const {
    if (keys.empty()) {
        ShowKeyFrameError("KeyFrameContainer::GetKeyFrame()");
        return KeyFrame(dxmath::Matrix::Identity(), CharCommandHeader(), KeyAction{});
    }
    return keys.front();
}

std::int32_t KeyFrameContainer::FirstKeyKind() const {
    return keys.empty() ? KeyFrame::kPoseKey : keys.front().kind;
}

double KeyFrameContainer::EaseTime(double time) const {
    // Returning early also avoids 0 / 0 when the duration is 0. With a duration of 2, time 0.5
    // eases to about 0.29 and time 1 stays 1.
    if (time == 0)
        return 0;
    return duration * (1 - std::cos(kKeyPi * time / duration)) * 0.5;
}

// Tests the raw clock, not the eased time, and needs it strictly past the last key.
bool KeyFrameContainer::IsFinished() const {
    return finishAtEnd && !keys.empty() && keys.back().header.time < elapsed;
}

// With keys at 0, 1 and 2, time 1.5 gives 1 and time 1 gives 0, so a time right on a key belongs
// to the segment that ends there.
std::size_t KeyFrameContainer::FindSegment(double time) const {
    std::size_t found = 0;
    for (std::size_t i = 0; i < keys.size() && keys[i].header.time < time; ++i)
        found = i;
    return found;
}

const void* KeyFrameContainer::CreateAnimationFrame(bool isRoot, FrameKeyState& state,
                                                    bool& changed) {
    changed = false;
    const void* token = nullptr;
    if (keys.empty())
        return token;
    if (keys.size() == 1) {
        elapsed = 0;
        state = FrameKeyState(keys[0].matrix, keys[0].action);
        return isRoot ? keys[0].header.syncToken : nullptr;
    }
    double t = elapsed;
    if (mode == kEasedMode || mode == kCubicMode)
        t = EaseTime(elapsed);
    if (t > duration)
        t = elapsed;
    const std::size_t i = FindSegment(t);
    // When the time lies past the last key, both indices name that key; the span is then 0 and its
    // pose is held without a division by zero.
    const std::size_t j = std::min(i + 1, keys.size() - 1);
    const KeyFrame& a = keys[i];
    const KeyFrame& b = keys[j];
    const double span = b.header.time - a.header.time;
    if (span == 0) {
        state = FrameKeyState(a.matrix, a.action);
        return token;
    }
    const float u = float((t - a.header.time) / span);
    // In the last tenth of a segment the root reports the token of the key ahead: between keys at
    // 1 and 2, time 1.95 gives u = 0.95 and the token of the key at 2.
    if (isRoot && u > 0.9f)
        token = b.header.syncToken;
    // The four-key blend needs a neighbour on both sides: with 5 keys, segments 1 and 2 use it,
    // while 0 and 3 fall back to two keys.
    if (mode == kCubicMode && keys.size() > 3 && i > 0 && j < keys.size() - 1)
        changed = BlendFour(state, isRoot, keys[i - 1], a, b, keys[j + 1], u);
    else
        changed = BlendTwo(state, isRoot, a, b, u);
    return token;
}

bool KeyFrameContainer::BlendTwo(FrameKeyState& state, bool isRoot, const KeyFrame& a,
                                 const KeyFrame& b, float u) {
    if (Unchanged(state, isRoot, a, b))
        return false;
    const dxmath::Quaternion qa = bonemath::QuaternionRotationMatrix(a.matrix);
    const dxmath::Quaternion qb = bonemath::QuaternionRotationMatrix(b.matrix);
    const dxmath::Quaternion q = bonemath::QuaternionSlerp(qa, qb, u);
    state = FrameKeyState(Compose(q, a.matrix, b.matrix, u), BlendActions(a.action, b.action, u));
    // The change is judged against key a, not against the previous step, and without a tolerance.
    return Differs(q, qa);
}

bool KeyFrameContainer::BlendFour(FrameKeyState& state, bool isRoot, const KeyFrame& p,
                                  const KeyFrame& a, const KeyFrame& b, const KeyFrame& n,
                                  float u) {
    if (Unchanged(state, isRoot, a, b))
        return false;
    const dxmath::Quaternion q0 = bonemath::QuaternionRotationMatrix(p.matrix);
    const dxmath::Quaternion q1 = bonemath::QuaternionRotationMatrix(a.matrix);
    const dxmath::Quaternion q2 = bonemath::QuaternionRotationMatrix(b.matrix);
    const dxmath::Quaternion q3 = bonemath::QuaternionRotationMatrix(n.matrix);
    dxmath::Quaternion ca, cb, cc;
    bonemath::QuaternionSquadSetup(ca, cb, cc, q0, q1, q2, q3);
    // The outer keys p and n influence just the rotation; translation, diagonal and action are
    // blended from a and b as in BlendTwo.
    const dxmath::Quaternion q = bonemath::QuaternionSquad(q1, ca, cb, cc, u);
    state = FrameKeyState(Compose(q, a.matrix, b.matrix, u), BlendActions(a.action, b.action, u));
    return Differs(q, q1);
}
