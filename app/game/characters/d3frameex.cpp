/*
 * Poses a tree of bones linked by firstChild and sibling, and plays queued key frames on it.
 * Angles become animatedLocalMatrix in ApplyRotation, and the Push methods copy that matrix into
 * each bone's queue. FrameMove then steps the queues into keyState, ApplyKeyMatrices moves the
 * result to localMatrix, and UpdateHierarchy multiplies it out to combinedMatrix. RememberRestPose
 * has to run before InitAnimation, which starts keyState from the rest matrix, and keys pushed
 * before InitAnimation are dropped. Queue work holds the lock of the frame concerned, while the
 * helper Walk takes no lock.
 */
#include "app/game/characters/d3frameex.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/game/characters/bonemath.h"
#include "app/game/characters/d3char.h"
#include "platform/system/clock.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

constexpr double kBonePi = 3.141592653589793;

// The frame, its sibling's walk, then its first child's.
template <typename Frame, typename Step> void Walk(Frame* frame, const Step& step) {
    // A frame is handed to step before its children, and its whole subtree is done before the next
    // sibling. The walk also covers the later siblings of the frame it starts on, not just its
    // descendants.
    for (; frame; frame = frame->sibling) {
        step(*frame);
        if (frame->firstChild)
            Walk(frame->firstChild, step);
    }
}

void WriteLine(std::ostream& out, const char* format, double value) {
    // Large enough for any finite float at five decimals: the longest needs 46 characters with its
    // sign.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    out << text << "\r\n";
}

// A line without its line end; false when none could be read.
bool ReadLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line))
        return false;
    // getline removes only the line feed, so the carriage return that WriteLine puts before it is
    // taken off here.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

PoseAngles& EntryOf(PoseTable& table, const SString& pose, std::int32_t variant) {
    // A missing pose is created on the way, so callers can assign to the result without checking
    // first.
    return table[pose][variant];
}

} // namespace

FrameEx::FrameEx() {
    lowerLimit.fill(float(-kBonePi));
    upperLimit.fill(float(kBonePi));
    limitStep.fill(kDefaultLimitStep);
}

FrameEx::~FrameEx() = default;

D3FrameEx& FrameEx::Self() {
    // The cast holds only while every FrameEx is in fact the base of a D3FrameEx; a bare FrameEx
    // must not reach it.
    return static_cast<D3FrameEx&>(*this);
}

const D3FrameEx& FrameEx::Self() const {
    return static_cast<const D3FrameEx&>(*this);
}

// ---- Walks ----

void FrameEx::SetOwner(D3Char* character) {
    Walk(&Self(), [character](D3FrameEx& frame) { frame.owner = character; });
}

D3FrameEx* FrameEx::FindFrame(const SString& text) {
    D3FrameEx* found = nullptr;
    Walk(&Self(), [&](D3FrameEx& frame) {
        // The first match in walk order wins. The walk cannot stop early, so the test of found
        // keeps later matches from replacing it.
        if (!found && (frame.name == text || frame.animationName == text))
            found = &frame;
    });
    return found;
}

void FrameEx::RememberRestPose() {
    Walk(&Self(), [](D3FrameEx& frame) {
        // The current localMatrix becomes the rest pose. ApplyRotation and ApplyLocalRotation
        // build on baseRotation and on the rest translation, so calling this on a turned skeleton
        // makes the turned posture the new zero.
        frame.restMatrix = frame.localMatrix;
        frame.animatedLocalMatrix = frame.restMatrix;
        frame.baseRotation = bonemath::QuaternionRotationMatrix(frame.animatedLocalMatrix);
    });
}

void FrameEx::ResetAnimation() {
    Walk(&Self(), [](D3FrameEx& frame) {
        frame.angles = {};
        frame.animatedLocalMatrix = frame.restMatrix;
    });
}

void FrameEx::ApplyPose(const SString& pose, std::int32_t variant) {
    Walk(&Self(), [&](D3FrameEx& frame) {
        if (!frame.animated)
            return;
        const auto entry = frame.poseTable.find(pose);
        // An unknown pose gives zero angles and leaves an entry behind, so the next call with that
        // pose takes the other branch.
        if (entry == frame.poseTable.end()) {
            frame.angles = {};
            frame.poseTable[pose];
        } else {
            frame.angles = entry->second[variant];
        }
        // The root's offset and rotation keep their previous values when their tables lack the
        // pose. They take effect only when a key is pushed, as ApplyRotation does not read them.
        if (frame.isRoot) {
            for (auto [table, value] :
                 {std::pair{frame.rootOffsetTable.get(), &frame.rootOffset},
                  std::pair{frame.rootRotationTable.get(), &frame.rootRotation}})
                if (table && table->count(pose))
                    *value = (*table)[pose][variant];
        }
        frame.ApplyRotation();
    });
}

void FrameEx::TakeSnapshot(const PoseKey& key) {
    Walk(&Self(), [&](D3FrameEx& frame) {
        // emplace does not overwrite: a second snapshot under the same key leaves the first one in
        // place.
        if (frame.snapshots)
            frame.snapshots->emplace(key, frame.angles);
    });
}

void FrameEx::RestoreSnapshot(const PoseKey& key) {
    Walk(&Self(), [&](D3FrameEx& frame) {
        if (!frame.snapshots)
            return;
        const auto found = frame.snapshots->find(key);
        // A frame without a snapshot for this key keeps its present angles, so a restore may
        // change only part of the skeleton.
        if (found == frame.snapshots->end())
            return;
        frame.angles = found->second;
        frame.ApplyRotation();
    });
}

void FrameEx::UpdateHierarchy(const dxmath::Matrix* parent) {
    const dxmath::Matrix identity = dxmath::Matrix::Identity();
    const dxmath::Matrix& p = parent ? *parent : identity;
    for (D3FrameEx* frame = &Self(); frame; frame = frame->sibling) {
        // Every sibling uses the same parent matrix, and children get this frame's finished
        // product, so it must be computed before descending. A null parent counts as identity.
        frame->combinedMatrix = frame->localMatrix * p;
        if (frame->firstChild)
            frame->firstChild->UpdateHierarchy(&frame->combinedMatrix);
    }
}

void FrameEx::UpdateHierarchyIntern(const dxmath::Matrix* parent) {
    const dxmath::Matrix identity = dxmath::Matrix::Identity();
    const dxmath::Matrix& p = parent ? *parent : identity;
    for (D3FrameEx* frame = &Self(); frame; frame = frame->sibling) {
        // The lock stays held while the subtree is computed, because the children read this
        // frame's animatedCombinedMatrix through a pointer.
        CritSecGuard guard(frame->lock);
        frame->animatedCombinedMatrix = frame->animatedLocalMatrix * p;
        if (frame->firstChild)
            frame->firstChild->UpdateHierarchyIntern(&frame->animatedCombinedMatrix);
    }
}

void FrameEx::WriteLimits(std::ostream& out) const {
    Walk(&Self(), [&](const D3FrameEx& frame) {
        // The name line is not consumed by ReadLimits, which expects the nine numbers after it in
        // this same order. Two decimals are kept, so a default limit of pi is written as 3.14 and
        // reads back slightly narrower.
        out << frame.name.GetStr() << "\r\n";
        for (int axis = 0; axis < 3; ++axis) {
            WriteLine(out, "%1.2f", frame.lowerLimit[std::size_t(axis)]);
            WriteLine(out, "%1.2f", frame.upperLimit[std::size_t(axis)]);
        }
        for (const float step : frame.limitStep)
            WriteLine(out, "%1.2f", step);
    });
}

void FrameEx::WriteAngles(std::ostream& out) const {
    Walk(&Self(), [&](const D3FrameEx& frame) {
        if (frame.animationName.Len() == 0)
            return;
        out << frame.name.GetStr() << "\r\n";
        for (const float angle : frame.angles)
            WriteLine(out, "%2.5f", angle);
    });
}

void FrameEx::ApplyKeyMatrices() {
    Walk(&Self(), [](D3FrameEx& frame) {
        if (frame.keyState && frame.keyState->kind == KeyFrame::kPoseKey)
            frame.localMatrix = frame.keyState->matrix;
    });
}

// ---- This frame ----

void FrameEx::ClampRotation() {
    // Changes the angles only; the matrix follows at the next ApplyRotation.
    for (std::size_t axis = 0; axis < 3; ++axis) {
        if (angles[axis] < lowerLimit[axis])
            angles[axis] = lowerLimit[axis];
        if (angles[axis] > upperLimit[axis])
            angles[axis] = upperLimit[axis];
    }
}

// Rebuilds animatedLocalMatrix from the angles, stored as x, y, z and passed as yaw = y, pitch =
// x, roll = z. An angle beyond pi in either direction is neither wrapped nor clamped but set to
// zero: 3.2 becomes 0, while 3.1 stays.
void FrameEx::ApplyRotation() {
    // Compared in the angles' own precision, so that pi itself stays.
    for (float& angle : angles)
        if (angle > float(kBonePi) || angle < -float(kBonePi))
            angle = 0;
    const dxmath::Quaternion turn =
        bonemath::QuaternionRotationYawPitchRoll(angles[1], angles[0], angles[2]);
    animatedLocalMatrix =
        bonemath::MatrixRotationQuaternion(bonemath::QuaternionMultiply(turn, baseRotation));
    // The matrix made from a quaternion carries rotation only, so the bone's rest position is put
    // back.
    bonemath::SetTranslation(animatedLocalMatrix, bonemath::Translation(restMatrix));
}

int FrameEx::SetRotation(FrameEx* frame, float x, float y, float z) {
    if (!frame)
        return 0;
    frame->angles = {x, y, z};
    frame->ApplyRotation();
    return 1;
}

void FrameEx::ApplyLocalRotation() {
    // Same construction as ApplyRotation, but from localAngles into localMatrix and without the
    // range check.
    const dxmath::Quaternion turn =
        bonemath::QuaternionRotationYawPitchRoll(localAngles[1], localAngles[0], localAngles[2]);
    localMatrix =
        bonemath::MatrixRotationQuaternion(bonemath::QuaternionMultiply(turn, baseRotation));
    bonemath::SetTranslation(localMatrix, bonemath::Translation(restMatrix));
}

PoseAngles* FrameEx::SetPoseAngles(const SString& x, const SString& y, const SString& z,
                                   const SString& pose, std::int32_t variant) {
    // strtof gives 0 for text that is not a number. The angles change even when pose is empty, but
    // the matrix does not until ApplyRotation runs.
    angles = {std::strtof(x.GetStr(), nullptr), std::strtof(y.GetStr(), nullptr),
              std::strtof(z.GetStr(), nullptr)};
    if (pose.Len() == 0)
        return nullptr;
    PoseAngles& entry = EntryOf(poseTable, pose, variant);
    entry = angles;
    return &entry;
}

void FrameEx::SetRootOffset(const SString& pose, std::int32_t variant, float x, float y, float z) {
    // Does nothing before InitAnimation, which creates the root tables.
    if (isRoot && rootOffsetTable)
        EntryOf(*rootOffsetTable, pose, variant) = {x, y, z};
}

void FrameEx::SetRootRotation(const SString& pose, std::int32_t variant, float x, float y,
                              float z) {
    if (isRoot && rootRotationTable)
        EntryOf(*rootRotationTable, pose, variant) = {x, y, z};
}

bool FrameEx::HasSnapshot(const PoseKey& key) const {
    return snapshots && snapshots->count(key) != 0;
}

int FrameEx::ReadLimits(std::istream& in) {
    std::array<float*, 9> values{&lowerLimit[0], &upperLimit[0], &lowerLimit[1],
                                 &upperLimit[1], &lowerLimit[2], &upperLimit[2],
                                 &limitStep[0],  &limitStep[1],  &limitStep[2]};
    // Returns 0 when all nine lines were read, otherwise 1, since a stream that failed once keeps
    // failing. Values without a line stay as they were: input ending after four lines sets the
    // limits of the first two axes and leaves the rest.
    int status = 0;
    for (float* value : values) {
        std::string line;
        if (!ReadLine(in, line)) {
            status = 1;
            continue;
        }
        status = 0;
        *value = std::strtof(line.c_str(), nullptr);
    }
    return status;
}

void FrameEx::WriteRootPose(std::ostream& out) const {
    for (const float value : rootOffset)
        WriteLine(out, "%2.5f", value);
    for (const float value : rootRotation)
        WriteLine(out, "%2.5f", value);
}

FrameKeyState FrameEx::GetKeyState() const {
    return keyState ? *keyState : FrameKeyState();
}

// ---- D3FrameEx ----

void D3FrameEx::InitAnimation(const SString& animation) {
    animationQueue = std::make_unique<AnimationQueue>();
    snapshots = std::make_unique<std::map<PoseKey, PoseAngles>>();
    // Playback writes through keyState without checking it, so it must exist whenever the queue
    // does.
    keyState = std::make_unique<FrameKeyState>(restMatrix, KeyAction{});
    animated = true;
    animationName = animation;
    // isRoot must already be set here, or the root gets no tables and its offsets and rotations
    // are ignored.
    if (isRoot) {
        rootOffsetTable = std::make_unique<PoseTable>();
        rootRotationTable = std::make_unique<PoseTable>();
    }
}

void D3FrameEx::WalkOn(const std::function<void(D3FrameEx&)>& step) {
    for (D3FrameEx* frame = this; frame; frame = frame->sibling) {
        // Parents are locked before children, and a frame's lock is released before its next
        // sibling is taken. Steps run under the lock, so they can use the queue directly.
        CritSecGuard guard(frame->lock);
        step(*frame);
        if (frame->firstChild)
            frame->firstChild->WalkOn(step);
    }
}

void D3FrameEx::DestroyAnimation() {
    // FrameMove fetches the queue under the same lock and accepts null, so playback simply passes
    // over these frames afterwards.
    WalkOn([](D3FrameEx& frame) {
        frame.animationQueue.reset();
        frame.keyState.reset();
        frame.snapshots.reset();
        frame.rootOffsetTable.reset();
        frame.rootRotationTable.reset();
    });
}

void D3FrameEx::PushPoseKey(const CharCommandHeader& header, const KeyAction& action) {
    if (!animationQueue)
        return;
    dxmath::Matrix matrix = animatedLocalMatrix;
    if (isRoot) {
        const dxmath::Vector3f rest = bonemath::Translation(restMatrix);
        // The root's key is placed at rest plus offset: a rest height of 1.0 with an offset of 0.5
        // gives 1.5. Other bones keep the translation of their matrix.
        bonemath::SetTranslation(
            matrix, {rootOffset[0] + rest.x, rootOffset[1] + rest.y, rootOffset[2] + rest.z});
    }
    animationQueue->AddKey(KeyFrame(matrix, header, action));
}

void D3FrameEx::PushPoseKeys(const CharCommandHeader& header, const KeyAction& action) {
    WalkOn([&](D3FrameEx& frame) { frame.PushPoseKey(header, action); });
}

void D3FrameEx::PushCurrentPose(const CharCommandHeader& header) {
    WalkOn([&](D3FrameEx& frame) {
        if (frame.isRoot && frame.animationQueue) {
            // The whole character turned about its rest position.
            dxmath::Matrix rest = frame.restMatrix;
            const dxmath::Vector3f t = bonemath::Translation(rest);
            bonemath::SetTranslation(rest, {-t.x, -t.y, -t.z});
            // The root's turn comes from rootRotation here, not from its angles. PushPoseKey then
            // replaces the translation in the queued key with rest plus rootOffset.
            frame.animatedLocalMatrix =
                bonemath::MatrixRotationYawPitchRoll(frame.rootRotation[1], frame.rootRotation[0],
                                                     frame.rootRotation[2]) *
                rest;
        }
        frame.PushPoseKey(header, KeyAction{});
    });
}

void D3FrameEx::PushRootKey(const KeyFrame& key) {
    CritSecGuard guard(lock);
    // Commands travel in the root's queue only, in order with its pose keys; on any other frame
    // the key is silently dropped.
    if (isRoot && animationQueue)
        animationQueue->AddKey(key);
}

void D3FrameEx::PushCommand(std::int32_t kind, std::uint8_t byteParam1, std::int32_t intParam2) {
    PushRootKey(KeyFrame::Command(kind, byteParam1, intParam2));
}

void D3FrameEx::PushCommand7(std::uint8_t byteParam2, std::uint8_t byteParam1) {
    PushRootKey(KeyFrame::Pair(byteParam2, byteParam1));
}

void D3FrameEx::PushTextCommand(std::int32_t intParam, const SString& text) {
    PushRootKey(KeyFrame::Text(intParam, text));
}

void D3FrameEx::MarkAnimationFinite(const CharCommandHeader& header) {
    WalkOn([&](D3FrameEx& frame) {
        if (frame.animationQueue)
            frame.animationQueue->MarkFinite(header.serial);
    });
}

void D3FrameEx::DropAnimationsOlderThan(std::int32_t serial) {
    WalkOn([&](D3FrameEx& frame) {
        if (frame.animationQueue)
            frame.animationQueue->DropOlderThan(serial);
    });
}

void D3FrameEx::ClearAnimations() {
    WalkOn([](D3FrameEx& frame) {
        if (frame.animationQueue)
            frame.animationQueue->Clear();
    });
}

std::size_t D3FrameEx::PendingAnimationCount() {
    CritSecGuard guard(lock);
    return animationQueue ? animationQueue->Count() : 0;
}

// Expects a non-empty queue and the frame's lock held by the caller. The pose is sampled before
// time advances, so a new container shows its starting pose first.
void D3FrameEx::StepPoseAnimation(double seconds) {
    KeyFrameContainer& current = animationQueue->Current();
    FrameKeyState state;
    bool changed = false;
    const void* token = current.CreateAnimationFrame(isRoot, state, changed);
    if (isRoot && owner)
        owner->SyncKey(token);
    if (!isRoot && notifyId != 0) {
        const std::uint32_t now = plat::GetTickCount();
        if (owner && changed) {
            // lastChangeTick moves on with every change, so a bone is reported only when it moves
            // again after a pause longer than notifyInterval. With an interval of 100, changes at
            // 1000, 1050 and 1160 report the last but not the second. The position sent dates from
            // the last UpdateHierarchy.
            if (now - lastChangeTick > notifyInterval)
                owner->OnBoneRotates(
                    BoneMotion{notifyId, changed, bonemath::Translation(combinedMatrix)});
            lastChangeTick = now;
        }
    }
    *keyState = state;
    current.AdvanceTime(seconds);
}

// A frame whose queue is empty walks on, so that its siblings and children still play theirs.
bool D3FrameEx::FrameMove(double seconds) {
    bool ranCommand = false;
    for (D3FrameEx* frame = this; frame; frame = frame->sibling) {
        CritSecGuard guard(frame->lock);
        AnimationQueue* queue = frame->animationQueue.get();
        if (queue && !queue->Empty()) {
            KeyFrameContainer& current = queue->Current();
            if (current.FirstKeyKind() != KeyFrame::kPoseKey) {
                // A command: the root runs it; on another bone it holds that bone and its
                // subtree.
                if (frame->isRoot) {
                    // The command is copied and popped before it runs, because popping ends the
                    // container it came from and the handler then finds the queue already moved
                    // on.
                    const FrameKeyState command(current.KeyAt(0));
                    queue->PopCurrent();
                    if (frame->owner)
                        frame->owner->ExecuteKeyState(command);
                    // Only a command on the frame the call began with counts for the result; those
                    // of siblings and nested calls do not.
                    if (frame == this)
                        ranCommand = true;
                }
                // Skips the children too, so in the call in which the root runs a command, the
                // bones below it do not advance.
                continue;
            }
            // A finished container is only removed in this call; the next one starts at the
            // following call, and keyState holds the last pose meanwhile.
            if (current.IsFinished())
                queue->PopCurrent();
            else
                frame->StepPoseAnimation(seconds);
        }
        if (frame->firstChild)
            frame->firstChild->FrameMove(seconds);
    }
    return ranCommand;
}
