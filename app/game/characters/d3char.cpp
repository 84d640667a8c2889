/*
 * Loads one animated figure from its model and text files, turns queued commands into key frames
 * and moves and draws its bones. InitDeviceObjects loads the frame hierarchy, then InitSkeleton
 * ties the bone table, reach chains and poses to it; later calls that need the root frame test for
 * it first. FrameMove processes the queue, advances the key frames and has UpdateFrames recompute
 * matrices, skin the meshes and refresh the picking copies. The bone table, cache and chains hold
 * plain frame pointers, valid only while that hierarchy lives. Changed poses and lights are
 * written on destruction, limits in DeleteDeviceObjects.
 */
#include "app/game/characters/d3char.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/characters/bonemath.h"
#include "app/game/characters/characterfiles.h"
#include "app/game/characters/d3charcommands.h"
#include "app/game/characters/d3charqueue.h"
#include "app/game/characters/d3commandprocessor.h"
#include "app/game/direct3d/dxruntime.h"
#include "app/game/direct3d/mediafiles.h"
#include "platform/sound/speech.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// The bone table: Links.txt's name and the bone name, in the table's order.
struct BoneEntry {
    // Compared exactly, case included, with the logical names of Links.txt. The two spellings of a
    // bone can differ by more than case, as in rightthumbup and RightTumbUp.
    const char* linksName;
    const char* boneName;
};

// An entry's position is the bone's index in the bones array, so the index constants and the
// finger and leg offsets below depend on this order.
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

// Without a feedback manager the message is dropped, so this can also be called while the program
// starts or ends.
void ShowCharacterError(const char* text) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(SString(text));
}

// The bone table's indices the character names.
enum CharBoneIndex : std::size_t {
    kHipBone = 0,
    kBrestBone = 1,
    kRightUpperArmBone = 2,
    kRightLowerArmBone = 3,
    kRightHandBone = 4,
    kLeftUpperArmBone = 5,
    kLeftLowerArmBone = 6,
    kLeftHandBone = 7,
    // A finger block holds five fingers of three joints, thumb first, and a leg block holds four
    // joints. The left fingers therefore start at 8 + 15 = 23 and the left leg at 23 + 15 = 38.
    kRightFingerBones = 8,
    kLeftFingerBones = 23,
    kLeftLegBones = 38,
    kRightLegBones = 42,
    kMouthBone = 46,
    kHeadBone = 47,
};
// With three joints per finger, 8 + 3 = 11 is RightPointUp and 8 + 12 = 20 is RightLittleUp.
constexpr std::size_t kRightPointUpBone = kRightFingerBones + 3;
constexpr std::size_t kRightLittleUpBone = kRightFingerBones + 12;
constexpr std::size_t kLeftPointUpBone = kLeftFingerBones + 3;
constexpr std::size_t kLeftLittleUpBone = kLeftFingerBones + 12;

// The 14 reach chains: tolerance, end bone and joint bones.
struct CharIkChainEntry {
    double tolerance;
    std::size_t end;
    // Listed from the body outwards and handed to the chain in this order; the end bone is not
    // among them.
    std::vector<std::size_t> joints;
};

const std::vector<CharIkChainEntry>& CharIkChains() {
    // A chain's position here is the index GetIkChain takes, so reordering the entries changes
    // which chain a caller gets. The first twelve alternate between right and left arm, starting
    // with the right at 0; of the legs the left comes first, at 12, and the right at 13.
    static const std::vector<CharIkChainEntry> chains = {
        {0.06,
         kRightPointUpBone,
         {kHipBone, kBrestBone, kRightUpperArmBone, kRightLowerArmBone, kRightHandBone}},
        {0.2,
         kLeftPointUpBone,
         {kHipBone, kBrestBone, kLeftUpperArmBone, kLeftLowerArmBone, kLeftHandBone}},
        {0.1, kRightPointUpBone, {kRightUpperArmBone, kRightLowerArmBone, kRightHandBone}},
        {0.1, kLeftPointUpBone, {kLeftUpperArmBone, kLeftLowerArmBone, kLeftHandBone}},
        {0.06, kRightPointUpBone, {kHipBone, kBrestBone, kRightUpperArmBone, kRightLowerArmBone}},
        {0.2, kLeftPointUpBone, {kHipBone, kBrestBone, kLeftUpperArmBone, kLeftLowerArmBone}},
        {0.05, kRightHandBone, {kHipBone, kBrestBone, kRightUpperArmBone, kRightLowerArmBone}},
        {0.05, kLeftHandBone, {kHipBone, kBrestBone, kLeftUpperArmBone, kLeftLowerArmBone}},
        {0.05, kRightHandBone, {kRightUpperArmBone, kRightLowerArmBone}},
        {0.05, kLeftHandBone, {kLeftUpperArmBone, kLeftLowerArmBone}},
        {0.06, kRightPointUpBone, {kRightUpperArmBone, kRightLowerArmBone, kRightHandBone}},
        {0.2, kLeftPointUpBone, {kLeftUpperArmBone, kLeftLowerArmBone, kLeftHandBone}},
        {0.1, kLeftLegBones + 3, {kLeftLegBones, kLeftLegBones + 1, kLeftLegBones + 2}},
        {0.1, kRightLegBones + 3, {kRightLegBones, kRightLegBones + 1, kRightLegBones + 2}},
    };
    return chains;
}

// The callback ids of the bones that report their movement.
std::int32_t CallbackIdOf(std::size_t bone) {
    // The result 0 means that the bone has no callback, and InitSkeleton tests for it. The left
    // upper arm has 3 and the right one 4, the reverse of their order in the bone table.
    switch (bone) {
    case kHipBone:
        return 1;
    case kBrestBone:
        return 2;
    case kLeftUpperArmBone:
        return 3;
    case kRightUpperArmBone:
        return 4;
    default:
        return 0;
    }
}

constexpr std::uint32_t kCharCallbackInterval = 300;
// Applies to the first wait only; OnIdleTimer passes a new timeout whenever it restarts the timer.
constexpr unsigned long kCharFirstIdleTimeout = 2100;

// The walk over every frame: the frame, its sibling's walk, then its first child's.
template <typename Step> void WalkCharFrames(D3FrameEx* frame, const Step& step) {
    // Recursion descends only into children while the loop handles siblings, so the stack grows
    // with the depth of the hierarchy and not with its number of frames.
    for (; frame; frame = frame->sibling) {
        step(*frame);
        if (frame->firstChild)
            WalkCharFrames(frame->firstChild, step);
    }
}

// Binary mode writes the callers' "\r\n" line ends unchanged. An existing file is replaced, but a
// missing folder is not created: opening then fails and the result is false.
bool WriteCharFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out << text;
    return bool(out);
}

} // namespace

D3Char::D3Char(const SString& name, std::uint8_t queueMode)
    : animation(std::make_unique<CharAnimation>()), name(name), queueMode(queueMode) {
    // The queue and the processor both keep a way back to this object, so the destructor has to
    // silence them before the members go.
    queue = std::make_shared<D3CharQueue>(this, queueMode);
    processor = std::make_shared<D3CommandProcessor>(this);
    idleTimer.ChangeTimeoutHdl(Link(this, static_cast<Link::Function>(&D3Char::OnIdleTimeout)));
    idleTimer.ChangeTimeout(kCharFirstIdleTimeout);
}

// The order matters: commands are refused first, then the timer and the queue are stopped, and
// only then are files written. Saving a pose applies it to the frames, so the hierarchy has to
// outlive SaveChangedGroups and is released last.
D3Char::~D3Char() {
    destroying = true;
    if (processor)
        processor->Detach();
    enabled = false;
    idleTimer.Stop();
    if (queue) {
        // Closed before it is cleared, so that nothing can be queued again behind the clearing.
        queue->SetAccepting(false);
        queue->Clear();
    }
    // Each save has its own try block: a failure with the poses still lets the lights be written,
    // and no exception leaves the destructor, which would end the program.
    try {
        SaveChangedGroups();
    } catch (...) {
        ShowCharacterError("Error in Save Poses");
    }
    try {
        if (lightsChanged)
            WriteLights();
    } catch (...) {
        ShowCharacterError("Error in Write Lights");
    }
    if (D3FrameEx* root = GetRootFrame())
        root->DestroyAnimation();
    animation.reset();
}

// ---- Device objects and the frame ----

std::int32_t D3Char::InitDeviceObjects(plat::gl::Device* target, const SString& subfolder) {
    // Returns 0 on success, kFail without a model and kEnvironmentTextureFailed when the
    // environment picture exists but can't be loaded. In the last case the skeleton is already set
    // up, but the hand shapes are still zero.
    device = target;
    // A second load replaces the hierarchy: nothing may point into the first one.
    fileProblems.clear();
    boneCache.clear();
    bones.fill(nullptr);
    ikChains.clear();
    ikSolver.reset();
    touches.clear();
    poseGroups.clear();
    environmentTexture = nullptr;
    leftRest = rightRest = {};
    for (HandShape& shape : hands)
        shape.fill(0);
    const std::filesystem::path model = GetFolder() / "Model";
    animation->SetTextureFolder((model / subfolder.GetStr()).string());
    // Load returns 0 even when it fails, so its result is not tested; a missing root frame is the
    // sign of failure.
    animation->Load(device, (model / (std::string(name.GetStr()) + ".x")).string());
    // The character loads whole or not at all: without its model nothing else is read.
    if (!GetRootFrame())
        return plat::gl::kFail;
    InitSkeleton();
    const std::filesystem::path environment = model / "environment.jpg";
    std::error_code error;
    // The picture is optional: without the file the texture stays null and loading goes on. The
    // error_code overload keeps an unreadable path from throwing.
    if (std::filesystem::is_regular_file(environment, error)) {
        DXRuntime* runtime = GetDXRuntime();
        if (!runtime || runtime->LoadTextureCached(SString(environment.string().c_str()),
                                                   environmentTexture) < 0)
            return kEnvironmentTextureFailed;
    }
    ReadHandShape(kRightOpen, false, false);
    ReadHandShape(kRightClosed, false, true);
    ReadHandShape(kLeftOpen, true, false);
    ReadHandShape(kLeftClosed, true, true);
    // The half-closed shapes have no files; they are the midpoint of open and closed, so all four
    // reads must come first. An open value of 10 and a closed value of 50 give 10 + 40 * 0.5 = 30.
    for (std::size_t i = 0; i < hands[0].size(); ++i) {
        hands[kLeftHalf][i] =
            hands[kLeftOpen][i] + (hands[kLeftClosed][i] - hands[kLeftOpen][i]) * 0.5f;
        hands[kRightHalf][i] =
            hands[kRightOpen][i] + (hands[kRightClosed][i] - hands[kRightOpen][i]) * 0.5f;
    }
    return 0;
}

std::int32_t D3Char::RestoreDeviceObjects() {
    return 0;
}

std::int32_t D3Char::InvalidateDeviceObjects() {
    return 0;
}

std::int32_t D3Char::DeleteDeviceObjects() {
    // WriteConstraints collects the limits from the frames, so this has to run while the hierarchy
    // is still loaded.
    if (limitsChanged)
        WriteConstraints();
    return 0;
}

std::int32_t D3Char::Render(const dxmath::Matrix& world, std::int32_t pass) {
    D3FrameEx* root = GetRootFrame();
    DXRuntime* runtime = GetDXRuntime();
    if (!root || !runtime)
        return 0;
    runtime->SetTextureStageMode(2, 2);
    runtime->SetColorArg1(0, 2);
    runtime->SetColorArg2(0, 0);
    runtime->SetColorOp(0, 4);
    runtime->SetTexture(1, environmentTexture);
    dxmath::Matrix projection;
    // The projection is read back from the run-time object because the mesh drawing takes it as an
    // argument; the caller supplies only the world matrix.
    runtime->GetTransform(plat::gl::kProjection, projection);
    runtime->SetTransform(plat::gl::kWorld, world);
    // A nonzero pass asks for the opaque parts only.
    animation->Render(device, root, environmentTexture, projection, pass != 0);
    return 0;
}

// Returns whether anything may look different after the step. An exception is shown, and the
// changes noted up to then are still returned.
bool D3Char::FrameMove(double step, std::int32_t) {
    D3FrameEx* root = GetRootFrame();
    if (!root)
        return false;
    bool changed = false;
    try {
        // The queue runs first, so that keys added by its commands already count in this step. The
        // |= operator evaluates its right side even when changed is already true; with || the
        // frames would stop moving once the queue had reported a change.
        changed |= ProcessQueue();
        // Asked before the frames move, so the step that uses up the last key still counts as a
        // change.
        changed |= root->HasKeyFrames();
        changed |= root->FrameMove(step);
        bool update = false;
        const AnimationEvent state = root->GetCurrentState();
        // A pose key is applied to the matrices by HandleFrame. While keys remain after that, the
        // idle timer is started again, and the meshes are re-skinned once below, even if the mouth
        // has moved as well.
        if (state.kind == KeyFrame::kPoseKey) {
            HandleFrame(state);
            if (root->HasKeyFrames()) {
                idleTimer.Start();
                update = true;
            }
        }
        const bool mouth = FrameMoveMouth();
        changed |= mouth;
        if (update || mouth)
            UpdateFrames();
    } catch (...) {
        ShowCharacterError("Error in D3Char::FrameMove");
    }
    return changed;
}

void D3Char::UpdateFrames() {
    D3FrameEx* root = GetRootFrame();
    if (!root)
        return;
    // A bone no animation plays shows its animated matrix: the skinning reads the combined
    // matrices, which come from the local ones.
    WalkCharFrames(root, [](D3FrameEx& frame) {
        if (frame.animated && (!frame.animationQueue || frame.animationQueue->Empty()))
            frame.localMatrix = frame.animatedLocalMatrix;
    });
    // The skinned containers' bone pointers lead to the combined matrices, so these must be
    // recomputed before the meshes are skinned.
    root->UpdateHierarchy(&characterTransform);
    animation->UpdateFrames(root);
    // Touches and the shadow read the position copies of the meshes just re-skinned.
    animation->RefreshPickingCopies(root);
}

// This implementation has no mouth movement; returning false keeps FrameMove from re-skinning on
// its account.
bool D3Char::FrameMoveMouth() {
    return false;
}

void D3Char::RenderShadowPass(CharShadowPass& pass) {
    // Mode 1 makes the mesh draw through the scene effect instead of the fixed-function path.
    animation->SetPassMatrices(1, pass.effect, pass.matrix0, pass.view, pass.projection, pass.cube);
    D3FrameEx* root = GetRootFrame();
    DXRuntime* runtime = GetDXRuntime();
    if (!root || !runtime)
        return;
    runtime->SetTextureStageMode(2, 2);
    runtime->SetTexture(1, environmentTexture);
    runtime->GetTransform(plat::gl::kProjection, pass.projection);
    // The bones' matrices were already computed with characterTransform as their parent in
    // UpdateFrames, so the world matrix must not move the figure a second time.
    runtime->SetTransform(plat::gl::kWorld, dxmath::Matrix::Identity());
    animation->Render(device, root, environmentTexture, pass.projection, pass.pass != 0);
}

void D3Char::SetRenderOption(std::int32_t option) {
    renderOption = option;
}

// ---- Hands ----

void D3Char::PushHandSequence(std::uint32_t action, std::uint32_t hand, const float* point,
                              double duration) {
    if (!queue)
        return;
    CharCommandHeader header;
    header.time = 0;
    // The lambda captures the header by reference, so each command gets the time set at the moment
    // it is pushed: begin and current get 0, the action and the end get the duration. HandReset,
    // for example, queues the times 0, 0, 0.5 and 0.5.
    auto push = [&](const HandCommand& command) { queue->Push(D3CharCommands(command, header)); };
    push(HandCommand(HandCommand::kBegin, header, HandCommand::kNoHand));
    push(HandCommand(HandCommand::kCurrent, header, HandCommand::kNoHand));
    header.time = duration;
    // Opening, closing and resetting have no target, so a null point selects the constructor
    // without coordinates.
    if (point)
        push(HandCommand(action, header, hand, point[0], point[1], point[2], 0));
    else
        push(HandCommand(action, header, hand));
    push(HandCommand(HandCommand::kEnd, header, HandCommand::kNoHand));
}

// A duration of 0 gives all four commands of the sequence the time 0.
void D3Char::RightHandGoto(float x, float y, float z) {
    const float point[] = {x, y, z};
    PushHandSequence(HandCommand::kGoto, HandCommand::kRightHand, point, 0);
}

void D3Char::LeftHandGoto(float x, float y, float z) {
    const float point[] = {x, y, z};
    PushHandSequence(HandCommand::kGoto, HandCommand::kLeftHand, point, 0);
}

void D3Char::RightHandGotoShort(float x, float y, float z) {
    const float point[] = {x, y, z};
    PushHandSequence(HandCommand::kGotoShort, HandCommand::kRightHand, point, 0);
}

void D3Char::LeftHandGotoShort(float x, float y, float z) {
    const float point[] = {x, y, z};
    PushHandSequence(HandCommand::kGotoShort, HandCommand::kLeftHand, point, 0);
}

// The timed variants name the arm instead of the hand and pass their duration on to the action and
// end commands.
void D3Char::LeftHandGotoTimed(float x, float y, float z, float duration) {
    const float point[] = {x, y, z};
    PushHandSequence(HandCommand::kGoto, HandCommand::kLeftArm, point, duration);
}

void D3Char::RightHandGotoTimed(float x, float y, float z, float duration) {
    const float point[] = {x, y, z};
    PushHandSequence(HandCommand::kGoto, HandCommand::kRightArm, point, duration);
}
void D3Char::BoardCallbackFirst(void*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void D3Char::BoardCallbackSecond(void*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}

void D3Char::OnLevelRightHand() {
    LevelRightHand();
}

void D3Char::OnLevelLeftHand() {
    LevelLeftHand();
}

void D3Char::HandReset() {
    PushHandSequence(HandCommand::kReset, HandCommand::kNoHand, nullptr, 0.5);
}

// Builds a short move out of two key frames, the present pose at time 0 and the rotated one at
// 0.2, between a begin and an end command.
void D3Char::RotateBoneByName(const SString& boneName, double x, double y, double z) {
    D3FrameEx* root = GetRootFrame();
    if (!root || !queue)
        return;
    CharCommandHeader header;
    header.time = 0;
    queue->Push(D3CharCommands(HandCommand(HandCommand::kBegin, header), header));
    // Must be taken before the rotation is set, or both keys would hold the same pose and nothing
    // would move.
    AddKeyFrame(header);
    FrameEx::SetRotation(FindBone(boneName), float(x), float(y), float(z));
    // Recomputes the matrices from the new rotation before the second key is taken.
    root->UpdateHierarchyIntern(&characterTransform);
    header.time = 0.2;
    AddKeyFrame(header);
    queue->Push(D3CharCommands(HandCommand(HandCommand::kEnd, header), header));
}

// ---- Skeleton and shadow ----

D3FrameEx* D3Char::InitSkeleton() {
    // Returns the root frame, or null when no model is loaded. ReadLinks has to fill the bone
    // table before the chains and bone names are built from it.
    D3FrameEx* root = GetRootFrame();
    if (!root)
        return nullptr;
    // Has to come before LoadPoses, which overwrites the bones' angles with those of each pose
    // file it reads.
    root->RememberRestPose();
    ReadRestVectors();
    ReadLinks();
    ReadTouches();
    // The reach targets are points of the board: the bones are solved where the character
    // stands.
    ikSolver = std::make_unique<IkSolver>(root, &characterTransform);
    ikChains.clear();
    for (const CharIkChainEntry& entry : CharIkChains()) {
        // A bone that Links.txt doesn't name, or whose frame the model lacks, enters the chain as
        // a null pointer. The chain is still added, so that the indexes of later chains don't
        // shift.
        IkChain chain(entry.tolerance, bones[entry.end]);
        for (const std::size_t joint : entry.joints)
            chain.AddBone(bones[joint]);
        ikChains.push_back(chain);
    }
    for (std::size_t i = 0; i < kBoneCount; ++i) {
        D3FrameEx* bone = bones[i];
        if (!bone)
            continue;
        bone->MakeBone(SString(kCharBones[i].boneName));
        // The assignment doubles as the test: id 0 skips the block and leaves the bone's
        // notification fields as they are.
        if (const std::int32_t id = CallbackIdOf(i)) {
            bone->notifyId = id;
            bone->notifyInterval = kCharCallbackInterval;
        }
    }
    root->isRoot = true;
    root->MakeBone(SString("Root"));
    root->UpdateHierarchyIntern(&characterTransform);
    LoadPoses();
    ReadLights();
    root->SetOwner(this);
    // The queue is opened last, when bones, chains and poses are in place for the commands to use.
    AcceptCommands();
    return root;
}

// Besides the matrices this renews the position copies that GetShadowMeshes hands out, so it has
// to be called first after a movement.
void D3Char::UpdateShadowGeometry() {
    UpdateFrames();
}

// Appends behind the first count entries and never enlarges the list: with room for 10 and a count
// of 7, at most 3 meshes are added and the rest are left out. The entries point into the meshes'
// own picking copies, so they must not be used after the model is released.
void D3Char::GetShadowMeshes(std::vector<CharShadowMesh>& list, std::size_t& count) {
    D3FrameEx* root = GetRootFrame();
    if (!root || count >= list.size())
        return;
    std::vector<PickingMeshRecord> records(list.size() - count);
    std::size_t found = 0;
    animation->CollectPickingMeshes(root, records.data(), records.size(), found);
    for (std::size_t i = 0; i < found; ++i)
        list[count++] = {records[i].vertexCount, records[i].faceCount, records[i].positions,
                         records[i].indices};
}

// ---- Events ----

void D3Char::OnGameEvent(std::int32_t) {}

bool D3Char::OnKeyFrameEvent(const AnimationEvent& event) {
    return HandleFrame(event);
}

void D3Char::NoteText(void*, const SString&) {}
void D3Char::OnTouch(const SString&) {}

// Any nonzero side means left. The position comes from the combined matrices, thus from the figure
// as it was last skinned.
dxmath::Vector3f D3Char::GetFingertipPosition(std::int32_t side) {
    return GetBoneRenderedPosition(FindBone(SString(side ? "LeftPointTop" : "RightPointTop")));
}

void D3Char::SpareHook() {}
void D3Char::LevelRightHand() {}

// Compares the bases of the little and the pointing finger to find out how far the hand is tilted.
void D3Char::LevelLeftHand() {
    LevelHandBones(kLeftHandBone, kLeftLittleUpBone, kLeftPointUpBone);
}

// The flag in these six methods selects the finger bones and has to match the side of the shape;
// the shapes are zero until InitDeviceObjects has read them.
void D3Char::ApplyRightHandOpen() {
    ApplyHandShape(hands[kRightOpen], false);
}

void D3Char::ApplyRightHandHalf() {
    ApplyHandShape(hands[kRightHalf], false);
}

void D3Char::ApplyRightHandClosed() {
    ApplyHandShape(hands[kRightClosed], false);
}

void D3Char::ApplyLeftHandOpen() {
    ApplyHandShape(hands[kLeftOpen], true);
}

void D3Char::ApplyLeftHandHalf() {
    ApplyHandShape(hands[kLeftHalf], true);
}

void D3Char::ApplyLeftHandClosed() {
    ApplyHandShape(hands[kLeftClosed], true);
}

dxmath::Vector3f D3Char::GetHeadAngles(std::int32_t) {
    return {};
}

void D3Char::IdleAction() {}
void D3Char::OnSpeechStarted() {}
void D3Char::OnSpeechEnded() {}

bool D3Char::HandleFrame(const AnimationEvent& event) {
    try {
        // The matrices are applied for any kind of event, also for those this method then answers
        // with false.
        if (D3FrameEx* root = GetRootFrame())
            root->ApplyStateMatrices();
        if (event.kind != 6)
            return false;
        // Text takes precedence over a message number, and a number counts only above 0. With
        // neither, nothing is said, but the event still counts as handled.
        if (event.text.Len() > 0)
            Say(event.text);
        else if (event.intParam > 0)
            SayMessage(event.intParam);
        return true;
    } catch (...) {
        ShowCharacterError("Error in D3Char::HandleFrame");
        return false;
    }
}

void D3Char::Say(const SString&) {}

// The key state is passed on as an animation event and the result is ignored.
void D3Char::ExecuteKeyState(const FrameKeyState& state) {
    OnKeyFrameEvent(state);
}

void D3Char::OnBoneRotates(const BoneMotion& motion) {
    if (!boneRotationLink.IsSet())
        return;
    // The link takes a pointer to changeable data, so it gets a copy. An exception from the
    // receiver is shown here and doesn't break off the animation.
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
    // Null without a loaded model and after the destructor has released the animation.
    return animation ? animation->GetRootFrame() : nullptr;
}

// Only frames that were found are cached; an unknown name is searched for again at each call. The
// cached pointers hold until InitDeviceObjects clears the cache for a new model.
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

// Null for an index past the table and also for a bone that has no frame in this model.
D3FrameEx* D3Char::GetBone(std::size_t index) const {
    return index < kBoneCount ? bones[index] : nullptr;
}

// Returns kBoneCount for an unknown name, which GetBone turns into null and BoneNameOf into an
// empty text.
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
    // Vectors are rows here, so the translation stands in the fourth row. This reads the animated
    // matrices, whereas GetBoneRenderedPosition reads those used for skinning; the two can differ
    // until UpdateFrames has run.
    const dxmath::Matrix& m = bone->animatedCombinedMatrix;
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

dxmath::Vector3f D3Char::GetBoneRenderedPosition(const D3FrameEx* bone) const {
    if (!bone)
        return {};
    const dxmath::Matrix& m = bone->combinedMatrix;
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

dxmath::Vector3f D3Char::GetRestPosition(const HandCommand& command) const {
    // The rest files hold points of the model; the hand rests there where the character stands.
    const dxmath::Vector3f& rest =
        command.hand == HandCommand::kLeftHand || command.hand == HandCommand::kLeftArm ? rightRest
                                                                                        : leftRest;
    return bonemath::TransformPoint(rest, characterTransform);
}

IkChain* D3Char::GetIkChain(std::size_t index) {
    // The pointer leads into the vector and becomes invalid when the next load rebuilds the
    // chains.
    return index < ikChains.size() ? &ikChains[index] : nullptr;
}

IkSolver* D3Char::GetIkSolver() {
    return ikSolver.get();
}

// ---- Commands ----

bool D3Char::ExecuteCommand(const D3CharCommands& command) {
    // Once destruction has begun, commands are refused instead of reaching a detached processor.
    if (destroying || !processor)
        return false;
    return processor->Execute(command);
}

void D3Char::OpenRightHand() {
    PushHandSequence(HandCommand::kOpen, HandCommand::kRightHand, nullptr, 0);
}

void D3Char::CloseRightHand() {
    PushHandSequence(HandCommand::kClose, HandCommand::kRightHand, nullptr, 0);
}

void D3Char::OpenLeftHand() {
    PushHandSequence(HandCommand::kOpen, HandCommand::kLeftHand, nullptr, 0);
}

void D3Char::CloseLeftHand() {
    PushHandSequence(HandCommand::kClose, HandCommand::kLeftHand, nullptr, 0);
}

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

// The same serial is applied to waiting commands and to keys already in the frames; dropping just
// one of them would leave half of a cancelled movement.
void D3Char::CancelBefore() {
    if (queue)
        queue->CancelBefore(cancelSerial);
    if (D3FrameEx* root = GetRootFrame())
        root->DropAnimationsOlderThan(cancelSerial);
}

// The commands go first, so that none of them can add new keys after the frames have been cleared.
void D3Char::ResetAnimation() {
    if (queue)
        queue->Clear();
    if (D3FrameEx* root = GetRootFrame())
        root->ClearAnimations();
}

void D3Char::QueueSpeech(const SString& text, std::int16_t number) {
    // A request with neither a positive number nor a text is ignored; otherwise both are passed
    // on.
    if (queue && (number > 0 || text.Len() > 0))
        queue->Push(D3CharCommands(std::int32_t(number), text, CharCommandHeader()));
}

SString D3Char::GetQueueReport() const {
    const std::size_t count = queue ? queue->Count() : 0;
    return SString(("Anim Commands in Queue: " + std::to_string(count)).c_str());
}

// ---- Settings of the board frame ----

void D3Char::SetDeviceCaps(DeviceCaps* capabilities) {
    deviceCaps = capabilities;
}

// Expects 16 values row by row, so value 6 goes to row 1, column 2. The figure moves only when the
// hierarchy is next updated.
void D3Char::SetCharacterTransform(const float* values) {
    for (int i = 0; i < 16; ++i)
        characterTransform.m[i / 4][i % 4] = values[i];
}

// With an index out of range the output keeps its former contents.
void D3Char::GetLight(std::size_t index, plat::gl::Light& out) const {
    if (index < kLights)
        out = lights[index].GetLight();
}

// Angles in radians that turn the head towards the target, from the offsets divided by the depth.
// A target 5 deeper, 1 to the side and 1 higher gives atan(0.2), about 0.197, for x and -0.197 for
// y.
dxmath::Vector3f D3Char::GetLookAtAngles() {
    const D3FrameEx* head = GetBone(kHeadBone);
    if (!lookTarget || !head)
        return {};
    const dxmath::Vector3f t = *lookTarget;
    const dxmath::Vector3f h = GetBonePosition(head);
    const double dz = double(t.z) - double(h.z);
    // At a depth of 1 or less the quotient would grow without bound and the head would swing to
    // the side, so it looks straight ahead. This also excludes a division by zero.
    if (std::fabs(dz) <= 1.0)
        return {};
    return {float(std::atan((double(t.x) - h.x) / dz)), float(-std::atan((double(t.y) - h.y) / dz)),
            0};
}

// Sets the rotation only; unlike ApplyHandShape it doesn't update the hierarchy itself.
void D3Char::ApplyHeadAngles(std::int32_t kind) {
    const dxmath::Vector3f angles = GetHeadAngles(kind);
    FrameEx::SetRotation(GetBone(BoneIndexOf("head")), angles.x, angles.y, angles.z);
}

// The character's messages are numbered from 70000 in the catalog, so number 12 is text 70012.
void D3Char::SayMessage(std::int32_t number) {
    Say(GetUiMessageText(number + 70000));
}

void D3Char::SayText(const SString& text) {
    Say(text);
}

// Only 1 means the left hand; other values go to the right one.
void D3Char::LevelHand(std::int32_t which) {
    if (which == 1)
        LevelLeftHand();
    else
        LevelRightHand();
}

bool D3Char::TouchAt(const dxmath::Vector3f& rayOrigin, const dxmath::Vector3f& rayDirection) {
    D3FrameEx* root = GetRootFrame();
    if (!root)
        return false;
    // HitTest takes the direction before the origin, the reverse of this method's parameters; both
    // have the same type, so the compiler wouldn't notice a mix-up. The hit name is read only
    // after a hit, because a miss leaves the previous name in place.
    const bool hit = animation->HitTest(root, rayDirection, rayOrigin);
    if (hit)
        OnTouch(animation->GetHitFrameName());
    return hit;
}

void D3Char::PollSpeechEvents() {
    plat::SpeechEventSource* voice = plat::GetSpeechEventSource();
    if (!voice)
        return;
    plat::SpeechEvent event;
    // Takes all waiting events in one call, so the mouth ends up in the state of the last one that
    // concerns it.
    while (voice->GetEvents(event)) {
        switch (event.id) {
        case plat::SpeechEvent::kStreamStart:
            // The hooks run before the flag changes, so during OnSpeechStarted speaking still has
            // its previous value.
            OnSpeechStarted();
            speaking = true;
            mouthChanged = true;
            break;
        case plat::SpeechEvent::kStreamEnd:
            OnSpeechEnded();
            speaking = false;
            mouthChanged = true;
            mouthOpen = false;
            mouthOpening = 0;
            break;
        // The mouth closes between words, while the speaking flag stays set until the stream ends.
        case plat::SpeechEvent::kWordBoundary:
            mouthChanged = true;
            mouthOpen = false;
            mouthOpening = 0;
            break;
        case plat::SpeechEvent::kPhoneme:
        case plat::SpeechEvent::kViseme:
            mouthOpen = true;
            mouthChanged = true;
            mouthOpening = event.mouthOpening;
            break;
        default:
            break;
        }
    }
}

void D3Char::OnIdleTimer() {
    IdleAction();
    // The action restarts its own timer, with a random part that varies the pause between two idle
    // actions.
    idleTimer.Start(3000 + idleRandom.GetRandom(1000));
}

long D3Char::OnIdleTimeout(void*) {
    OnIdleTimer();
    return 0;
}

// ---- Character files ----

std::filesystem::path D3Char::GetFolder() const {
    // An override is used as it is, without the character's name. Otherwise the first media folder
    // counts, or "3d" if there is none: a character named robot then lives in 3d/Character/robot.
    if (!folderOverride.empty())
        return folderOverride;
    const auto& folders = GetMediaFolders();
    const std::filesystem::path base = folders.empty() ? std::filesystem::path("3d") : folders[0];
    return base / "Character" / name.GetStr();
}

charfiles::TextLines D3Char::ReadCharacterFile(const std::filesystem::path& relative,
                                               std::size_t maxLine) {
    std::string bytes;
    bool cut = false;
    // A file that can't be read gives empty lines without a message, since character files may be
    // absent.
    if (!charfiles::ReadWholeFile((GetFolder() / relative).string(), bytes, &cut))
        return {};
    if (cut) {
        // The last line read may be cut short: it goes with the rest.
        bytes.erase(std::min(bytes.size(), bytes.rfind('\n') + 1));
    }
    charfiles::TextLines file = charfiles::SplitLines(bytes, maxLine);
    // A problem found while splitting is kept, as it lies before the cut.
    if (cut && file.problem.empty())
        file.problem = "longer than " + std::to_string(charfiles::kMaxFileBytes) + " bytes";
    if (!file.problem.empty())
        ReportFileProblem("The character file " + (GetFolder() / relative).string() +
                          " is damaged (" + file.problem + "); the lines before it are kept.");
    return file;
}

void D3Char::ReadRestVectors() {
    charfiles::ReadVectorFile(ReadCharacterFile("Rest/leftHand.txt"), leftRest);
    charfiles::ReadVectorFile(ReadCharacterFile("Rest/rightHand.txt"), rightRest);
}

void D3Char::ReadHandShape(HandShapeIndex shape, bool left, bool closed) {
    // The left closed hand, for example, is read from Hand/LeftClose.h. The shape index has to
    // name the same side and state as the two flags.
    const std::string file =
        std::string(left ? "Left" : "Right") + (closed ? "Close" : "Open") + ".h";
    charfiles::ReadHandShapeFile(ReadCharacterFile(std::filesystem::path("Hand") / file),
                                 hands[shape]);
}

void D3Char::ReadLinks() {
    // Link lines may be as long as kMaxLinkLine instead of the default limit. Unknown logical
    // names are ignored, while a known name whose frame is missing sets its bone to null.
    const charfiles::TextLines file = ReadCharacterFile("Link/Links.txt", charfiles::kMaxLinkLine);
    for (const auto& [logical, frame] : charfiles::ParseLinks(file)) {
        D3FrameEx* found = FindBone(SString(frame.c_str()));
        const std::size_t index = BoneIndexOf(logical);
        if (index < kBoneCount)
            bones[index] = found;
    }
}

void D3Char::ReadTouches() {
    const charfiles::TextLines file =
        ReadCharacterFile("Touches/Touches.h", charfiles::kMaxLinkLine);
    for (const auto& [key, value] : charfiles::ParseTouches(file))
        touches[SString(key.c_str())] = SString(value.c_str());
}

void D3Char::ReadConstraints() {
    charfiles::ParseConstraints(
        ReadCharacterFile("Constraints/constraints.h"),
        [this](const std::string& text) -> FrameEx* { return FindBone(SString(text.c_str())); });
}

void D3Char::WriteConstraints() {
    D3FrameEx* root = GetRootFrame();
    if (!root)
        return;
    // The whole text is built before the file is opened, so an exception while collecting the
    // limits leaves the old file intact.
    std::ostringstream text;
    root->WriteLimits(text);
    WriteCharFile(GetFolder() / "Constraints" / "constraints.h", text.str());
}

void D3Char::ReadLights() {
    std::array<plat::gl::Light, kLights> values;
    // The parser starts from the present lights, so values it doesn't set stay as they are when
    // the array is copied back.
    for (std::size_t i = 0; i < kLights; ++i)
        values[i] = lights[i].GetLight();
    charfiles::ParseLights(ReadCharacterFile("Light/LIGHT.h"), values);
    for (std::size_t i = 0; i < kLights; ++i)
        lights[i].GetLight() = values[i];
}

void D3Char::WriteLights() {
    std::string text;
    for (const DXLight& light : lights)
        text += charfiles::FormatLight(light.GetLight());
    WriteCharFile(GetFolder() / "Light" / "LIGHT.h", text);
}

// ---- Pose groups ----

std::filesystem::path D3Char::PoseFilePath(const SString& group, std::int32_t number) const {
    // Group wave with number 500 becomes Poses/wave-500.h; LoadPoses takes group and number from
    // such names again.
    return GetFolder() / "Poses" /
           (std::string(group.GetStr()) + "-" + std::to_string(number) + ".h");
}

void D3Char::LoadPoses() {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // With the error argument a missing folder yields an empty listing instead of an exception,
    // and the character simply has no poses.
    for (const auto& entry : std::filesystem::directory_iterator(GetFolder() / "Poses", error))
        files.push_back(entry.path().filename());
    // The listing's order is the file system's; sorted, every load reads the same.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        std::string group;
        std::int32_t number = 0;
        if (charfiles::SplitPoseFileName(file.string(), group, number))
            LoadPose(SString(group.c_str()), number);
    }
}

void D3Char::LoadPose(const SString& group, std::int32_t number) {
    D3FrameEx* root = GetRootFrame();
    if (!root)
        return;
    std::error_code error;
    std::filesystem::create_directories(GetFolder() / "Poses", error);
    // ReadCharacterFile puts the character's folder in front itself, so it has to be taken off
    // here.
    const std::filesystem::path relative =
        PoseFilePath(group, number).lexically_relative(GetFolder());
    charfiles::PoseFile pose;
    if (!charfiles::ParsePoseFile(ReadCharacterFile(relative), pose))
        return;
    if (pose.hasRoot) {
        root->SetRootOffset(group, number, pose.rootOffset[0], pose.rootOffset[1],
                            pose.rootOffset[2]);
        root->SetRootRotation(group, number, pose.rootRotation[0], pose.rootRotation[1],
                              pose.rootRotation[2]);
    }
    for (const charfiles::PoseBone& record : pose.bones) {
        D3FrameEx* bone = FindBone(SString(record.name.c_str()));
        if (!bone)
            continue;
        // The table entry is what poses are played from; the bone's own angles are overwritten by
        // each file that names it.
        bone->angles = record.angles;
        bone->poseTable[group][number] = record.angles;
    }
    // Each pose file repeats the header of its group, and the one read last wins. By name
    // wave-1000.h sorts before wave-500.h, so the latter decides. The fresh header also carries
    // changed as false, so loading alone doesn't cause the group to be saved.
    GroupPoseItem header;
    header.flags = pose.category;
    header.groupName = group;
    header.speechNumber = pose.speechNumber;
    header.groupValue = pose.groupValue;
    header.headerKind = pose.headerKind;
    GroupPoseItem& entry = poseGroups[group];
    entry.AssignHeader(header);
    entry.AddPose(number, pose.keyFrameValue);
}

void D3Char::SavePose(const GroupPoseItem& group, const PoseItem& pose) {
    D3FrameEx* root = GetRootFrame();
    if (!root)
        return;
    std::ostringstream text;
    // Five lines in fixed order, category, speech number, group value, key frame value and header
    // kind, come before the root pose and the bone angles.
    for (const std::int32_t value : {std::int32_t(group.flags), group.speechNumber,
                                     group.groupValue, pose.keyFrameValue, group.headerKind})
        text << value << "\r\n";
    // The two writers below output the current pose of the frames, so the pose has to be applied
    // first. The figure is left in it afterwards.
    root->ApplyPose(group.groupName, pose.number);
    root->WriteRootPose(text);
    root->WriteAngles(text);
    WriteCharFile(PoseFilePath(group.groupName, pose.number), text.str());
}

void D3Char::SaveGroup(const GroupPoseItem& group) {
    for (std::size_t i = 0; i < group.PoseCount(); ++i)
        SavePose(group, group.GetPose(i));
}

void D3Char::SaveChangedGroups() {
    for (const auto& [key, group] : poseGroups)
        if (group.changed)
            SaveGroup(group);
}

std::size_t D3Char::CountGroups(std::int16_t category) const {
    std::size_t count = 0;
    for (const auto& [key, group] : poseGroups)
        count += group.flags == category;
    return count;
}

void D3Char::PlayGroup(const SString& groupName) {
    const auto found = poseGroups.find(groupName);
    if (found == poseGroups.end() || !queue)
        return;
    // Works on a copy, so the entry in the map may change while the commands are being queued.
    const GroupPoseItem group = found->second;
    // The speech is queued before the movement and with a default header, not with the group's
    // header kind.
    if (group.speechNumber > 0)
        queue->Push(D3CharCommands(group.speechNumber, SString(), CharCommandHeader()));
    const CharCommandHeader header(group.headerKind);
    queue->Push(D3CharCommands(HandCommand(HandCommand::kBegin, header), header));
    queue->Push(D3CharCommands(group.groupName, header));
    queue->Push(D3CharCommands(HandCommand(HandCommand::kEnd, header), header));
}

// Respects the enabled flag, which the destructor clears; PlayRandomGroupAlways doesn't.
void D3Char::PlayRandomGroup(std::int16_t category) {
    if (enabled)
        PlayRandomGroupAlways(category);
}

void D3Char::PlayRandomGroupAlways(std::int16_t category) {
    const std::size_t count = CountGroups(category);
    if (count == 0)
        return;
    // Draws a position among the matching groups, so the loop must select by the same condition as
    // CountGroups. With k = 1 the first match lowers it to 0 and the second one is played.
    std::size_t k = std::size_t(std::rand()) % count;
    for (const auto& [key, group] : poseGroups) {
        if (group.flags != category)
            continue;
        if (k-- == 0) {
            PlayGroup(key);
            return;
        }
    }
}

// ---- Helpers ----

bool D3Char::ProcessQueue() {
    // The queue is processed here only in mode 0; in other modes FrameMove leaves it alone.
    return queue && queueMode == 0 && queue->Process();
}

void D3Char::AcceptCommands() {
    if (queue)
        queue->SetAccepting(true);
}

void D3Char::ApplyHandShape(const HandShape& shape, bool left) {
    D3FrameEx* root = GetRootFrame();
    if (!root)
        return;
    const std::size_t first = left ? kLeftFingerBones : kRightFingerBones;
    for (std::size_t joint = 0; joint < 3; ++joint)
        for (std::size_t finger = 0; finger < 5; ++finger) {
            // A shape holds three angles per joint and nine per finger. For the left hand, finger
            // 1 and joint 2 use the values from 9 + 6 = 15 on and bone 23 + 3 + 2 = 28,
            // LeftPointTop.
            const std::size_t value = 9 * finger + 3 * joint;
            FrameEx::SetBoneAngles(bones[first + 3 * finger + joint], shape[value],
                                   shape[value + 1], shape[value + 2]);
        }
    root->UpdateHierarchyIntern(&characterTransform);
}

void D3Char::LevelHandBones(std::size_t hand, std::size_t littleUp, std::size_t pointUp) {
    D3FrameEx* root = GetRootFrame();
    D3FrameEx* bone = bones[hand];
    if (!root || !bone)
        return;
    // Starts from an unrotated hand, so the result doesn't depend on the hand's previous rotation.
    FrameEx::SetRotation(bone, 0, 0, 0);
    root->UpdateHierarchyIntern(&characterTransform);
    for (int pass = 0; pass < kLevelPasses; ++pass) {
        // Measured before this pass turns the hand, so the matrices must be up to date. A
        // difference of 0.25 turns it by 0.01 and goes on; 0.18 turns it once more and then stops;
        // 0.02 stops without turning.
        const float d = GetBonePosition(bones[littleUp]).y - GetBonePosition(bones[pointUp]).y;
        if (d > 0.03f)
            bone->angles[0] += 0.01f;
        else if (d < -0.03f)
            bone->angles[0] -= 0.01f;
        // The joint's limits can cancel the turn; the pass limit then ends the loop even if the
        // hand never gets level.
        bone->ClampRotation();
        bone->ApplyRotation();
        root->UpdateHierarchyIntern(&characterTransform);
        ++levelPasses;
        if (std::fabs(d) <= 0.2f)
            break;
    }
}

void D3Char::ReportFileProblem(const std::string& problem) {
    // The list holds the problems of the latest load, because InitDeviceObjects empties it at its
    // start.
    fileProblems.push_back(problem);
    ShowCharacterError(problem.c_str());
}
