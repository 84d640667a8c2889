#pragma once
// The bones of a 3-D character: every frame of the hierarchy loaded with the skinned mesh is a
// D3FrameEx. FrameEx holds the loaded frame (name, local and combined matrix, mesh, sibling,
// first child) and the program's animation state beside it: rotation angles with per-axis
// limits that rebuild the animated local matrix over the rest pose, named poses, snapshots,
// the root's offset and rotation, and the queue of animations with the state of the last
// step. D3FrameEx adds the operations that fill and play the queues.
//
// Walks visit the frame, then its sibling, then its first child. The locked walks hold each
// frame's lock while they work on it and walk on, so locks are taken from the root down.
#include "app/core/threads/critseclock.h"
#include "app/game/characters/animationqueue.h"
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <tuple>

class CharMeshContainer;
class D3Char;
class D3FrameEx;
class D3Object;

// The angles of a pose by name and variant.
using PoseAngles = std::array<float, 3>;
using PoseTable = std::map<SString, std::map<std::int32_t, PoseAngles>>;

// The character layer's key of a snapshot: a kind and two points, ordered field by field.
struct PoseKey {
    std::int32_t kind = 0;
    PoseAngles first{};
    PoseAngles second{};
    bool operator<(const PoseKey& other) const {
        return std::tie(kind, first, second) < std::tie(other.kind, other.first, other.second);
    }
};

class FrameEx {
public:
    static constexpr float kDefaultLimitStep = 0.05f;
    static constexpr float kNoIkDistance = 10000.0f;
    static constexpr std::uint32_t kDefaultNotifyInterval = 500;

    FrameEx();
    ~FrameEx();
    FrameEx(const FrameEx&) = delete;
    FrameEx& operator=(const FrameEx&) = delete;

    // ---- The loaded frame ----
    SString name;
    dxmath::Matrix localMatrix = dxmath::Matrix::Identity();
    CharMeshContainer* meshContainer = nullptr;
    D3FrameEx* sibling = nullptr;
    D3FrameEx* firstChild = nullptr;
    dxmath::Matrix combinedMatrix = dxmath::Matrix::Identity();

    // ---- Angles, limits, poses ----
    PoseAngles localAngles{};
    PoseAngles lowerLimit;
    PoseAngles upperLimit;
    PoseAngles limitStep;
    dxmath::Matrix restMatrix = dxmath::Matrix::Identity();
    PoseTable poseTable;
    std::unique_ptr<PoseTable> rootOffsetTable;
    std::unique_ptr<PoseTable> rootRotationTable;
    std::unique_ptr<std::map<PoseKey, PoseAngles>> snapshots;
    std::unique_ptr<AnimationQueue> animationQueue;
    std::unique_ptr<FrameKeyState> keyState;
    PoseAngles rootOffset{};
    PoseAngles rootRotation{};
    dxmath::Matrix animatedCombinedMatrix = dxmath::Matrix::Identity();
    PoseAngles angles{};
    dxmath::Matrix animatedLocalMatrix = dxmath::Matrix::Identity();
    bool animated = false;
    SString animationName;
    dxmath::Quaternion baseRotation;
    float ikDistance = kNoIkDistance;
    bool isRoot = false;
    CritSecLock lock;
    D3Char* owner = nullptr;
    std::int32_t notifyId = 0;
    std::uint32_t notifyInterval = kDefaultNotifyInterval;
    std::uint32_t lastChangeTick = 0;
    D3Object* attachedObject = nullptr;

    // ---- Walks ----
    void SetOwner(D3Char* character);
    // The first frame whose name or animation name is the text; null when none.
    D3FrameEx* FindFrame(const SString& text);
    void RememberRestPose();
    void ResetAnimation();
    void ApplyPose(const SString& pose, std::int32_t variant);
    void TakeSnapshot(const PoseKey& key);
    void RestoreSnapshot(const PoseKey& key);
    void UpdateHierarchy(const dxmath::Matrix* parent);
    void UpdateHierarchyIntern(const dxmath::Matrix* parent);
    void WriteLimits(std::ostream& out) const;
    void WriteAngles(std::ostream& out) const;
    void ApplyKeyMatrices();

    // ---- This frame ----
    void ClampRotation();
    // Angles beyond pi either way become 0; the animated local matrix is the angles' rotation
    // before the rest rotation, at the rest translation.
    void ApplyRotation();
    static int SetRotation(FrameEx* frame, float x, float y, float z);
    // The character layer's names: a bone's angles set and its matrix rebuilt; the root's
    // current state; the pose states' matrices copied into the frames.
    static int SetBoneAngles(FrameEx* frame, float x, float y, float z) {
        return SetRotation(frame, x, y, z);
    }
    FrameKeyState GetCurrentState() const { return GetKeyState(); }
    void ApplyStateMatrices() { ApplyKeyMatrices(); }
    void ApplyLocalRotation();
    // Stores the angles under the pose (none for an empty name, which answers null).
    PoseAngles* SetPoseAngles(const SString& x, const SString& y, const SString& z,
                              const SString& pose, std::int32_t variant);
    void SetRootOffset(const SString& pose, std::int32_t variant, float x, float y, float z);
    void SetRootRotation(const SString& pose, std::int32_t variant, float x, float y, float z);
    bool HasSnapshot(const PoseKey& key) const;
    // Reads the nine limit lines; a value is taken only from a line read whole. The status
    // of the last read, 0 for success.
    int ReadLimits(std::istream& in);
    void WriteRootPose(std::ostream& out) const;
    FrameKeyState GetKeyState() const;

protected:
    D3FrameEx& Self();
    const D3FrameEx& Self() const;
};

class D3FrameEx : public FrameEx {
public:
    void InitAnimation(const SString& animation);
    // The character layer's names: the frame made an animated bone of the name; whether the
    // frame has animations left to play.
    void MakeBone(const SString& boneName) { InitAnimation(boneName); }
    bool HasKeyFrames() { return PendingAnimationCount() > 0; }
    void DestroyAnimation();

    void PushPoseKeys(const CharCommandHeader& header, const KeyAction& action);
    void PushCurrentPose(const CharCommandHeader& header);
    void PushRootKey(const KeyFrame& key);
    void PushCommand(std::int32_t kind, std::uint8_t byteParam1, std::int32_t intParam2);
    void PushCommand7(std::uint8_t byteParam2, std::uint8_t byteParam1);
    void PushTextCommand(std::int32_t intParam, const SString& text);
    void MarkAnimationFinite(const CharCommandHeader& header);
    void DropAnimationsOlderThan(std::int32_t serial);
    void ClearAnimations();
    std::size_t PendingAnimationCount();
    // One step of every bone's current animation; true when the root ran a command key.
    bool FrameMove(double seconds);

private:
    void WalkOn(const std::function<void(D3FrameEx&)>& step);
    void PushPoseKey(const CharCommandHeader& header, const KeyAction& action);
    void StepPoseAnimation(double seconds);
};
