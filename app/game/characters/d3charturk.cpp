/*
 * Supplies what sets this chess character apart: fixed head angles, middle fingertips, a single
 * idle action and a plain draw. After a successful load the skeleton is placed and its rest pose
 * remembered, the constraints are read, and an idle and a greeting group are requested. Drawing
 * and mouth movement then work on that skeleton, and drawing does nothing without a root frame or
 * a runtime.
 */
#include "app/game/characters/d3charturk.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/game/direct3d/dxruntime.h"

namespace {

constexpr float kTurkMouthOpen = -0.04f;
constexpr std::int16_t kTurkIdleKind = 46;
constexpr std::int16_t kTurkGreetingKind = 6;

void ShowTurkError(const char* text) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(SString(text));
}

} // namespace

D3CharTurk::D3CharTurk(const SString& characterName) : D3CharChess(characterName) {}

std::int32_t D3CharTurk::InitDeviceObjects(plat::gl::Device* target, const SString& subfolder) {
    const std::int32_t result = D3Char::InitDeviceObjects(target, subfolder);
    D3FrameEx* root = GetRootFrame();
    // A character that did not load says so; it is not played.
    if (!root)
        return result;
    root->UpdateHierarchy(&characterTransform);
    animation->UpdateFrames(root);
    root->RememberRestPose();
    ReadConstraints();
    // This leaves idlePending set, so the first IdleAction still plays the idle group.
    PlayRandomGroupAlways(kTurkIdleKind);
    PlayRandomGroup(kTurkGreetingKind);
    return result;
}

std::int32_t D3CharTurk::DeleteDeviceObjects() {
    const std::int32_t result = D3Char::DeleteDeviceObjects();
    environmentTexture = nullptr;
    return result;
}

// Drawn without the environment texture and without the effect's pass matrices.
std::int32_t D3CharTurk::Render(const dxmath::Matrix& world, std::int32_t pass) {
    D3FrameEx* root = GetRootFrame();
    DXRuntime* runtime = GetDXRuntime();
    if (!root || !runtime)
        return 0;
    runtime->SetTextureStageMode(2, 2);
    runtime->SetTexture(1, nullptr);
    dxmath::Matrix projection;
    // Read back from the runtime and passed on, so the projection must have been set before the
    // character is drawn.
    runtime->GetTransform(plat::gl::kProjection, projection);
    animation->SetEffect(false, nullptr, dxmath::Matrix::Identity(), dxmath::Matrix::Identity(),
                         dxmath::Matrix::Identity(), nullptr);
    runtime->SetTransform(plat::gl::kWorld, world);
    animation->Render(device, root, environmentTexture, projection, pass != 0);
    return 0;
}

bool D3CharTurk::FrameMoveMouth() {
    try {
        if (D3FrameEx* mouth = GetBone(BoneIndexOf("mouth")))
            FrameEx::SetRotation(mouth, 0, mouthOpen ? kTurkMouthOpen : 0.0f, 0);
    } catch (...) {
        ShowTurkError("Exception in Turk::FrameMoveMouth");
    }
    // True even without a mouth bone or after a failure, so a caller sees the mouth as changed on
    // every frame.
    return true;
}

dxmath::Vector3f D3CharTurk::GetFingertipPosition(std::int32_t side) {
    return GetBoneRenderedPosition(
        GetBone(BoneIndexOf(side ? "leftmiddlefingertop" : "rightmiddlefingertop")));
}

dxmath::Vector3f D3CharTurk::GetFingertipWorldPosition(std::int32_t side) {
    return GetBonePosition(
        GetBone(BoneIndexOf(side ? "leftmiddlefingertop" : "rightmiddlefingertop")));
}

// The right hand is level when its index finger stands as high as its little finger.
void D3CharTurk::LevelRightHand() {
    LevelHandBones(BoneIndexOf("righthand"), BoneIndexOf("rightpointfingerup"),
                   BoneIndexOf("rightlittlefingerup"));
}

// Kinds 0 and 2 give the same angles, so turning to the camera looks the same as lowering the
// head. An unknown kind gives zero angles.
dxmath::Vector3f D3CharTurk::GetHeadAngles(std::int32_t kind) {
    switch (kind) {
    case 0:
        return {0, -0.35f, 0};
    case 1:
        return {0, 0, 0};
    case 2:
        return {0, -0.35f, 0};
    case 3:
        return {0, 0.2f, 0};
    default:
        return {};
    }
}

// The Turk plays his idle group once.
void D3CharTurk::IdleAction() {
    if (!idlePending)
        return;
    PlayRandomGroupAlways(kTurkIdleKind);
    // Cleared only after the group was requested, so an exception there leaves the idle action
    // pending.
    idlePending = false;
}
