/*
 * Adds the behaviour of a talking opponent to the shared chess character. Speech and idle moments
 * become short runs of head commands on the queue, each framed by a Begin and an End, while a
 * touched frame is mapped to a pose-group kind and played. The mouth is posed directly on its bone
 * by FrameMoveMouth, from the speaking and mouth flags. The skeleton is set up only when loading
 * has produced a root frame.
 */
#include "app/game/characters/d3charmia.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/game/characters/d3charqueue.h"

#include <cstdlib>

namespace {

constexpr float kMiaMouthOpen = -0.08f;
constexpr std::int16_t kMiaIdleKind = 46;

void ShowMiaError(const char* text) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(SString(text));
}

struct TouchReaction {
    const char* touchName;
    std::int16_t kind;
};

constexpr TouchReaction kTouchReactions[] = {
    {"psUserTouchesLeftHand", 29},      {"psUserTouchesLeftUpperArm", 30},
    {"psUserTouchesLeftLowerArm", 31},  {"psUserTouchesRightHand", 32},
    {"psUserTouchesRightLowerArm", 34}, {"psUserTouchesLeftUpperLeg", 35},
    {"psUserTouchesLeftLowerLeg", 36},  {"psUserTouchesLeftFeet", 37},
    {"psUserTouchesRightUpperLeg", 38}, {"psUserTouchesRightLowerLeg", 39},
    {"psUserTouchesRightFeet", 40},     {"psUserTouchesHead", 41},
    {"psUserTouchesFace", 42},          {"psUserTouchesBack", 44},
};

} // namespace

D3CharMia::D3CharMia(const SString& characterName) : D3CharChess(characterName) {}

std::int32_t D3CharMia::InitDeviceObjects(plat::gl::Device* target, const SString& subfolder) {
    const std::int32_t result = D3Char::InitDeviceObjects(target, subfolder);
    D3FrameEx* root = GetRootFrame();
    // A character that did not load says so; it is not played.
    if (!root)
        return result;
    // A failure in this part is shown but does not undo the load: HandReset still runs and the
    // caller gets the result of loading.
    try {
        root->UpdateHierarchy(&characterTransform);
        root->RememberRestPose();
        root->UpdateHierarchy(&characterTransform);
        animation->UpdateFrames(root);
        ReadConstraints();
    } catch (...) {
        ShowMiaError("CharMia initdeviceobject,last part");
    }
    HandReset();
    return result;
}

std::int32_t D3CharMia::DeleteDeviceObjects() {
    const std::int32_t result = D3Char::DeleteDeviceObjects();
    environmentTexture = nullptr;
    return result;
}

bool D3CharMia::FrameMoveMouth() {
    try {
        const bool open = speaking && mouthOpen;
        // Compared with the state of the last call before that state is overwritten. Starting
        // closed, the open states yes, yes, no return true, false, true, even if there is no mouth
        // bone to turn.
        const bool changed = open != mouthShownOpen;
        mouthShownOpen = open;
        if (D3FrameEx* mouth = GetBone(BoneIndexOf("mouth")))
            FrameEx::SetRotation(mouth, 0, open ? kMiaMouthOpen : 0.0f, 0);
        return changed;
    } catch (...) {
        ShowMiaError("Exception in Mia::FrameMoveMouth");
        return false;
    }
}

std::int16_t D3CharMia::TouchReactionKind(const SString& touchName) {
    for (const TouchReaction& reaction : kTouchReactions)
        if (touchName == SString(reaction.touchName))
            return reaction.kind;
    return 0;
}

void D3CharMia::OnTouch(const SString& frameName) {
    // Two lookups: the frame name gives a touch name, and that gives a pose-group kind. An
    // unregistered frame or kind 0 leaves her still.
    const auto found = GetTouches().find(frameName);
    if (found == GetTouches().end())
        return;
    if (const std::int16_t kind = TouchReactionKind(found->second))
        PlayRandomGroup(kind);
}

// The right hand is level when its index finger stands as high as its little finger.
void D3CharMia::LevelRightHand() {
    LevelHandBones(BoneIndexOf("righthand"), BoneIndexOf("rightpointfingerup"),
                   BoneIndexOf("rightlittlefingerup"));
}

dxmath::Vector3f D3CharMia::GetHeadAngles(std::int32_t kind) {
    switch (kind) {
    case 0:
        return {0, -0.75f, 0};
    case 1:
        return {0, -0.35f, 0};
    case 2:
        return GetLookAtAngles();
    case 3:
        return {0, 0.1f, 0};
    default:
        return {};
    }
}

void D3CharMia::IdleAction() {
    if (IsPaused() || !IsEnabled())
        return;
    // Four remainders out of five play an idle group; remainder 0 makes her look at the user as if
    // speech had begun.
    if (std::rand() % 5 != 0)
        PlayRandomGroup(kMiaIdleKind);
    else
        OnSpeechStarted();
}

// She looks at the user while she speaks.
void D3CharMia::OnSpeechStarted() {
    // The four commands share one header and so one serial, which makes a cancellation treat them
    // alike. Begin zeroes the clock, so Current keys the present posture at the header's own time
    // before the head turns.
    const CharCommandHeader header;
    for (std::uint32_t type :
         {HandCommand::kBegin, HandCommand::kCurrent, HandCommand::kHeadCamera, HandCommand::kEnd})
        queue->Push(D3CharCommands(HandCommand(type, header), header));
}

// And raises her head when she has finished.
void D3CharMia::OnSpeechEnded() {
    CharCommandHeader header(2);
    header.extra = 4.0;
    for (std::uint32_t type :
         {HandCommand::kBegin, HandCommand::kCurrent, HandCommand::kHeadUp, HandCommand::kEnd})
        queue->Push(D3CharCommands(HandCommand(type, header), header));
}

void D3CharMia::Say(const SString& text) {
    if (language != 0 || !sayLink.IsSet())
        return;
    // The link receives a pointer to this local copy, which is gone once Say returns, so a
    // receiver must not keep the pointer.
    SString spoken = text;
    sayLink.Call(&spoken);
}
