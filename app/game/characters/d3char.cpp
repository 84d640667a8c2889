#include "app/game/characters/d3char.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/game/direct3d/mediafiles.h"

#include <cmath>

namespace {

// The bone table: Links.txt's name and the bone name, in the table's order.
struct BoneEntry {
    const char* linksName;
    const char* boneName;
};

constexpr std::array<BoneEntry, D3Char::kBoneCount> kCharBones{{
    {"hip", "Hip"},
    {"brest", "Brest"},
    {"rightupperarm", "RightUpperArm"},
    {"rightlowerarm", "RightLowerArm"},
    {"righthand", "RightHand"},
    {"leftupperarm", "LeftUpperArm"},
    {"leftlowerarm", "LeftLowerArm"},
    {"lefthand", "LeftHand"},
    {"rightthumbup", "RightTumbUp"},
    {"rightthumbmiddle", "RightTumbMiddle"},
    {"rightthumbtop", "RightTumbTop"},
    {"rightpointfingerup", "RightPointUp"},
    {"rightpointfingermiddle", "RightPointMiddle"},
    {"rightpointfingertop", "RightPointTop"},
    {"rightmiddlefingerup", "RightMiddleUp"},
    {"rightmiddlefingermiddle", "RightMiddleMiddle"},
    {"rightmiddlefingertop", "RightMiddleTop"},
    {"rightringfingerup", "RightRingUp"},
    {"rightringfingermiddle", "RightRingMiddle"},
    {"rightringfingertop", "RightRingTop"},
    {"rightlittlefingerup", "RightLittleUp"},
    {"rightlittlefingermiddle", "RightLittleMiddle"},
    {"rightlittlefingertop", "RightLittleTop"},
    {"leftthumbup", "LeftTumbUp"},
    {"leftthumbmiddle", "LeftTumbMiddle"},
    {"leftthumbtop", "LeftTumbTop"},
    {"leftpointfingerup", "LeftPointUp"},
    {"leftpointfingermiddle", "LeftPointMiddle"},
    {"leftpointfingertop", "LeftPointTop"},
    {"leftmiddlefingerup", "LeftMiddleUp"},
    {"leftmiddlefingermiddle", "LeftMiddleMiddle"},
    {"leftmiddlefingertop", "LeftMiddleTop"},
    {"leftringfingerup", "LeftRingUp"},
    {"leftringfingermiddle", "LeftRingMiddle"},
    {"leftringfingertop", "LeftRingTop"},
    {"leftlittlefingerup", "LeftLittleUp"},
    {"leftlittlefingermiddle", "LeftLittleMiddle"},
    {"leftlittlefingertop", "LeftLittleTop"},
    {"leftlegupper", "LeftLegUpper"},
    {"leftlegknee", "LeftLegKnee"},
    {"leftleglower", "LeftLegLower"},
    {"leftlegfeet", "LeftLegFeet"},
    {"rightlegupper", "RightLegUpper"},
    {"rightlegknee", "RightLegKnee"},
    {"rightleglower", "RightLegLower"},
    {"rightlegfeet", "RightLegFeet"},
    {"mouth", "Mouth"},
    {"head", "Head"},
    {"righteyebrow", "RightEyeBrow"},
    {"lefteyebrow", "LeftEyeBrow"},
}};

void ShowCharacterError(const char* text) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(SString(text));
}

} // namespace

D3Char::D3Char(const SString& name, std::uint8_t queueMode)
    : animation(std::make_unique<CharAnimation>()), name(name), queueMode(queueMode) {}

D3Char::~D3Char() {
    destroying = true;
    enabled = false;
    if (D3FrameEx* root = GetRootFrame())
        root->DestroyAnimation();
    animation.reset();
}

// ---- Device objects and the frame ----

std::int32_t D3Char::InitDeviceObjects(plat::gl::Device* target, const SString&) {
    device = target;
    return 0;
}

std::int32_t D3Char::RestoreDeviceObjects() {
    return 0;
}

std::int32_t D3Char::InvalidateDeviceObjects() {
    return 0;
}

std::int32_t D3Char::DeleteDeviceObjects() {
    if (limitsChanged)
        WriteConstraints();
    return 0;
}

std::int32_t D3Char::Render(const dxmath::Matrix&, std::int32_t) {
    return 0;
}

bool D3Char::FrameMove(double, std::int32_t) {
    return false;
}

bool D3Char::FrameMoveMouth() {
    return false;
}

void D3Char::RenderShadowPass(CharShadowPass&) {}

void D3Char::SetRenderOption(std::int32_t option) {
    renderOption = option;
}

// ---- Hands ----

void D3Char::RightHandGoto(float, float, float) {}
void D3Char::LeftHandGoto(float, float, float) {}
void D3Char::RightHandGotoShort(float, float, float) {}
void D3Char::LeftHandGotoShort(float, float, float) {}
void D3Char::LeftHandGotoTimed(float, float, float, float) {}
void D3Char::RightHandGotoTimed(float, float, float, float) {}
void D3Char::BoardCallbackFirst(void*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void D3Char::BoardCallbackSecond(void*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}

void D3Char::OnLevelRightHand() {
    LevelRightHand();
}

void D3Char::OnLevelLeftHand() {
    LevelLeftHand();
}

void D3Char::HandReset() {}
void D3Char::RotateBoneByName(const SString&, double, double, double) {}

// ---- Skeleton and shadow ----

D3FrameEx* D3Char::InitSkeleton() {
    return GetRootFrame();
}

void D3Char::UpdateShadowGeometry() {}

void D3Char::GetShadowMeshes(std::vector<CharShadowMesh>&, std::size_t&) {}

// ---- Events ----

void D3Char::OnGameEvent(std::int32_t) {}

bool D3Char::OnKeyFrameEvent(const FrameKeyState& event) {
    return HandleFrame(event);
}

void D3Char::NoteText(void*, const SString&) {}
void D3Char::OnTouch(const SString&) {}

dxmath::Vector3f D3Char::GetFingertipPosition(std::int32_t side) {
    return GetBoneRenderedPosition(FindBone(SString(side ? "LeftPointTop" : "RightPointTop")));
}

void D3Char::SpareHook() {}
void D3Char::LevelRightHand() {}
void D3Char::LevelLeftHand() {}
void D3Char::ApplyRightHandOpen() {}
void D3Char::ApplyRightHandHalf() {}
void D3Char::ApplyRightHandClosed() {}
void D3Char::ApplyLeftHandOpen() {}
void D3Char::ApplyLeftHandHalf() {}
void D3Char::ApplyLeftHandClosed() {}

dxmath::Vector3f D3Char::GetHeadAngles(std::int32_t) {
    return {};
}

void D3Char::IdleAction() {}
void D3Char::OnSpeechStarted() {}
void D3Char::OnSpeechEnded() {}

bool D3Char::HandleFrame(const FrameKeyState&) {
    return false;
}

void D3Char::Say(const SString&) {}

void D3Char::ExecuteKeyState(const FrameKeyState&) {}

void D3Char::OnBoneRotates(const BoneMotion& motion) {
    if (!boneRotationLink.IsSet())
        return;
    BoneMotion record = motion;
    try {
        boneRotationLink.Call(&record);
    } catch (...) {
        ShowCharacterError("D3Char::OnBoneRotates");
    }
}

void D3Char::SyncKey(const void*) {}

// ---- Bones ----

D3FrameEx* D3Char::GetRootFrame() const {
    return animation ? animation->GetRootFrame() : nullptr;
}

D3FrameEx* D3Char::FindBone(const SString& text) {
    const auto cached = boneCache.find(text);
    if (cached != boneCache.end())
        return cached->second;
    D3FrameEx* root = GetRootFrame();
    D3FrameEx* found = root ? root->FindFrame(text) : nullptr;
    if (found)
        boneCache[text] = found;
    return found;
}

D3FrameEx* D3Char::GetBone(std::size_t index) const {
    return index < kBoneCount ? bones[index] : nullptr;
}

std::size_t D3Char::BoneIndexOf(const std::string& linksName) {
    for (std::size_t i = 0; i < kBoneCount; ++i)
        if (linksName == kCharBones[i].linksName)
            return i;
    return kBoneCount;
}

const char* D3Char::BoneNameOf(std::size_t index) {
    return index < kBoneCount ? kCharBones[index].boneName : "";
}

dxmath::Vector3f D3Char::GetBonePosition(const D3FrameEx* bone) const {
    if (!bone)
        return {};
    const dxmath::Matrix& m = bone->animatedCombinedMatrix;
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

dxmath::Vector3f D3Char::GetBoneRenderedPosition(const D3FrameEx* bone) const {
    if (!bone)
        return {};
    const dxmath::Matrix& m = bone->combinedMatrix;
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

dxmath::Vector3f D3Char::GetRestPosition(const HandCommand&) const {
    return leftRest;
}

IkChain* D3Char::GetIkChain(std::size_t index) {
    return index < ikChains.size() ? &ikChains[index] : nullptr;
}

IkSolver* D3Char::GetIkSolver() {
    return ikSolver.get();
}

// ---- Commands ----

bool D3Char::ExecuteCommand(const D3CharCommands&) {
    return false;
}

void D3Char::OpenRightHand() {}
void D3Char::CloseRightHand() {}
void D3Char::OpenLeftHand() {}
void D3Char::CloseLeftHand() {}

void D3Char::AddKeyFrame(const CharCommandHeader& header) {
    if (D3FrameEx* root = GetRootFrame())
        root->PushCurrentPose(header);
}

void D3Char::AddCarryKeyFrame(const CharCommandHeader& header, const KeyAction& carry) {
    if (D3FrameEx* root = GetRootFrame())
        root->PushPoseKeys(header, carry);
}

void D3Char::StartPlayback(const CharCommandHeader& header) {
    if (D3FrameEx* root = GetRootFrame())
        root->MarkAnimationFinite(header);
}

void D3Char::CancelBefore() {
    if (D3FrameEx* root = GetRootFrame())
        root->DropAnimationsOlderThan(cancelSerial);
}

void D3Char::ResetAnimation() {
    if (D3FrameEx* root = GetRootFrame())
        root->ClearAnimations();
}

void D3Char::QueueSpeech(const SString&, std::int16_t) {}

SString D3Char::GetQueueReport() const {
    return SString("Anim Commands in Queue: 0");
}

// ---- Settings of the board frame ----

void D3Char::SetDeviceCaps(DeviceCaps* capabilities) {
    deviceCaps = capabilities;
}

void D3Char::SetCharacterTransform(const float* values) {
    for (int i = 0; i < 16; ++i)
        characterTransform.m[i / 4][i % 4] = values[i];
}

void D3Char::GetLight(std::size_t index, plat::gl::Light& out) const {
    if (index < kLights)
        out = lights[index].GetLight();
}

dxmath::Vector3f D3Char::GetLookAtAngles() {
    return {};
}

void D3Char::ApplyHeadAngles(std::int32_t kind) {
    const dxmath::Vector3f angles = GetHeadAngles(kind);
    FrameEx::SetRotation(GetBone(BoneIndexOf("head")), angles.x, angles.y, angles.z);
}

void D3Char::SayMessage(std::int32_t) {}

void D3Char::SayText(const SString& text) {
    Say(text);
}

void D3Char::LevelHand(std::int32_t which) {
    if (which == 1)
        LevelLeftHand();
    else
        LevelRightHand();
}

bool D3Char::TouchAt(const dxmath::Vector3f&, const dxmath::Vector3f&) {
    return false;
}

void D3Char::PollSpeechEvents() {}

void D3Char::OnIdleTimer() {
    IdleAction();
}

// ---- Character files ----

std::filesystem::path D3Char::GetFolder() const {
    if (!folderOverride.empty())
        return folderOverride;
    const auto& folders = GetMediaFolders();
    const std::filesystem::path base = folders.empty() ? std::filesystem::path("3d") : folders[0];
    return base / "Character" / name.GetStr();
}

void D3Char::ReadRestVectors() {}
void D3Char::ReadHandShape(HandShapeIndex, bool, bool) {}
void D3Char::ReadLinks() {}
void D3Char::ReadTouches() {}
void D3Char::ReadConstraints() {}
void D3Char::WriteConstraints() {}
void D3Char::ReadLights() {}
void D3Char::WriteLights() {}

// ---- Pose groups ----

void D3Char::LoadPoses() {}
void D3Char::LoadPose(const SString&, std::int32_t) {}
void D3Char::SavePose(const GroupPoseItem&, const PoseItem&) {}
void D3Char::SaveGroup(const GroupPoseItem&) {}
void D3Char::SaveChangedGroups() {}

std::size_t D3Char::CountGroups(std::int16_t category) const {
    std::size_t count = 0;
    for (const auto& [key, group] : poseGroups)
        count += group.flags == category;
    return count;
}

void D3Char::PlayGroup(const SString&) {}
void D3Char::PlayRandomGroup(std::int16_t) {}
void D3Char::PlayRandomGroupAlways(std::int16_t) {}

// ---- Helpers ----

void D3Char::ApplyHandShape(const HandShape&, bool) {}
void D3Char::LevelHandBones(std::size_t, std::size_t, std::size_t) {}

void D3Char::ReportFileProblem(const std::string& problem) {
    fileProblems.push_back(problem);
    ShowCharacterError(problem.c_str());
}
