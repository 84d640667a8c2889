/*
 * Turns queued character commands into keys on the animation timeline. A hand movement poses the
 * skeleton, by inverse kinematics or a ready-made hand shape, and normally writes a key at
 * runningTime, the clock in seconds that movements push forward. A run of movements starts with
 * Begin, which zeroes that clock, and closes with End, which starts playback. Sync events are
 * appended to the root's timeline without touching the clock, and pose groups bring their own
 * times. Failures are caught around each operation, so a bad command does not stop the ones after
 * it.
 */
#include "app/game/characters/d3commandprocessor.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/game/characters/d3char.h"
#include "app/game/characters/iksolver.h"
#include "platform/system/clock.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

namespace {

constexpr double kProcessorPi = 3.14159265358979323846;
// The y that fingertip targets get when a hand is lifted, shared by Raise and DropPiece.
constexpr float kRaiseHeight = 6.0f;
constexpr int kOpenShape = 0;
constexpr int kHalfShape = 1;
constexpr int kClosedShape = 2;

void ShowProcessorError(const char* text) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(SString(text));
}

// Runs one operation; a failure shows its message and the command still counts as executed.
template <typename Operation> void Guarded(const char* message, Operation operation) {
    try {
        operation();
    } catch (...) {
        // A null message swallows the failure silently, which happens for Begin, Level and hand or
        // sync kinds that have no text.
        if (message)
            ShowProcessorError(message);
    }
}

const char* HandFailureText(std::uint32_t type) {
    switch (type) {
    case HandCommand::kEnd:
        return "Exception in 3dCommand::Hand End";
    case HandCommand::kReset:
        return "Exception in 3dCommand::Hand Reset";
    case HandCommand::kCurrent:
        return "Exception in 3dCommand::Hand Current";
    case HandCommand::kRaise:
        return "Exception in 3dCommand::Hand Raise";
    case HandCommand::kGoto:
        return "Exception in 3dCommand::Hand Goto";
    case HandCommand::kGotoShort:
        return "Exception in 3dCommand::Hand GotoShort";
    case HandCommand::kPickPiece:
        return "Exception in 3dCommand::Hand PickPiece";
    case HandCommand::kDragPiece:
        return "Exception in 3dCommand::Hand DragPiece";
    case HandCommand::kDropPiece:
        return "Exception in 3dCommand::Hand DropPiece";
    case HandCommand::kClose:
        return "Exception in 3dCommand::Hand Close";
    case HandCommand::kOpen:
        return "Exception in 3dCommand::Hand Open";
    case HandCommand::kInBetween:
        return "Exception in 3dCommand::Hand inBetween";
    case HandCommand::kHeadDown:
        return "Exception in 3dCommand::Hand Headdown";
    case HandCommand::kHeadUp:
        return "Exception in 3dCommand::Hand Headup";
    case HandCommand::kHeadBack:
        return "Exception in 3dCommand::Hand HeadBack";
    case HandCommand::kHeadCamera:
        return "Exception in 3dCommand::HeadCamera";
    default:
        return nullptr;
    }
}

const char* SyncFailureText(std::uint32_t syncKind) {
    switch (syncKind) {
    case D3CharCommands::kSyncNewGame:
        return "Exception in 3dCommand::NewGame";
    case D3CharCommands::kSyncTurnBoard:
        return "Exception in 3dCommand::TurnBoard";
    case D3CharCommands::kSyncMoveWhite:
        return "Exception in 3dCommand::SyncWhiteMove";
    case D3CharCommands::kSyncMoveBlack:
        return "Exception in 3dCommand::SyncBlackMove";
    case D3CharCommands::kSyncBoard:
        return "Exception in 3dCommand::SyncSetBoard";
    case D3CharCommands::kSyncSpeak:
        return "Exception in 3dCommand::SyncSpeak";
    case D3CharCommands::kSyncMidi:
        return "Exception in 3dCommand::SyncMidi";
    case D3CharCommands::kSyncArrows:
        return "Exception in 3dCommand::SyncArrows";
    default:
        return nullptr;
    }
}

dxmath::Vector3f OffsetBetween(const dxmath::Vector3f& a, const dxmath::Vector3f& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// Only the hand and the two target points identify a posture. Times and serial stay out, so the
// same reach asked for later finds the snapshot taken earlier.
PoseKey PostureKey(const HandCommand& hand) {
    return PoseKey{std::int32_t(hand.hand),
                   {hand.toPoint.x, hand.toPoint.y, hand.toPoint.z},
                   {hand.secondPoint.x, hand.secondPoint.y, hand.secondPoint.z}};
}

} // namespace

// Packs a carry into the general key action. FromAction reads the same slots back, so the two must
// be changed together.
KeyAction CarryRecord::ToAction() const {
    KeyAction action;
    // Every carry is an active action, so that playback blends offset A between the keys.
    action.kind = 1;
    action.index1 = squareA;
    action.index2 = squareB;
    action.word = hand;
    action.point = offsetA;
    // Offset B is stored bit for bit in integer words: 1.0f becomes 0x3F800000 and comes back
    // exactly, whereas a numeric conversion would turn 0.1 into 0.
    action.words[0] = std::bit_cast<std::int32_t>(offsetB.x);
    action.words[1] = std::bit_cast<std::int32_t>(offsetB.y);
    action.words[2] = std::bit_cast<std::int32_t>(offsetB.z);
    action.moreWords[0] = carryKind;
    action.flag = pieceCode;
    return action;
}

CarryRecord CarryRecord::FromAction(const KeyAction& action) {
    CarryRecord carry;
    // An inactive action holds no carry, so the caller gets a default record instead of whatever
    // the slots contain.
    if (!action.IsActive())
        return carry;
    carry.carryKind = action.moreWords[0];
    carry.squareA = action.index1;
    carry.squareB = action.index2;
    carry.hand = action.word;
    carry.offsetA = action.point;
    carry.offsetB = {std::bit_cast<float>(action.words[0]), std::bit_cast<float>(action.words[1]),
                     std::bit_cast<float>(action.words[2])};
    carry.pieceCode = action.flag;
    return carry;
}

D3CommandProcessor::D3CommandProcessor(D3Char* characterIn) : character(characterIn) {}

// The result is true for unknown kinds, for failed operations and for a processor without a
// character, so it does not tell whether anything was laid out.
bool D3CommandProcessor::Execute(const D3CharCommands& command) {
    if (!character)
        return true;
    switch (command.kind) {
    case D3CharCommands::kSetPose:
        Guarded("Exception in 3dCommand::SetPose", [&] { SetPose(command); });
        break;
    case D3CharCommands::kSetGroup:
        Guarded("Exception in 3dCommand::SetGroup", [&] { PlayPoseGroup(command); });
        break;
    case D3CharCommands::kHand:
        Guarded("Exception in 3dCommand::Hand", [&] { ExecuteHand(command.hand); });
        break;
    case D3CharCommands::kSync:
        Guarded(SyncFailureText(command.syncKind), [&] { ExecuteSync(command); });
        break;
    default:
        break;
    }
    return true;
}

// The events go to the current end of the root's timeline; the running time stays.
void D3CommandProcessor::ExecuteSync(const D3CharCommands& command) {
    D3FrameEx* root = character->GetRootFrame();
    if (!root)
        return;
    switch (command.syncKind) {
    case D3CharCommands::kSyncNewGame:
    case D3CharCommands::kSyncMoveWhite:
    case D3CharCommands::kSyncMoveBlack:
        // The sync kind itself serves as the root's command number, so the enum values must keep
        // matching what the root expects. The command's header plays no part here.
        root->PushCommand(std::int32_t(command.syncKind), command.on, 0);
        break;
    case D3CharCommands::kSyncTurnBoard:
        root->PushCommand(std::int32_t(command.syncKind), command.on, command.syncValue);
        break;
    case D3CharCommands::kSyncBoard:
        root->PushRootKey(KeyFrame::Record(command.board));
        break;
    case D3CharCommands::kSyncSpeak:
        // A phrase with neither a positive number nor a text would say nothing, so no event is
        // written for it.
        if (command.phraseNumber > 0 || command.phraseText.Len() > 0)
            root->PushTextCommand(command.phraseNumber, command.phraseText);
        break;
    case D3CharCommands::kSyncMidi:
        root->PushCommand7(command.midiNote, command.on);
        break;
    case D3CharCommands::kSyncArrows:
        root->PushRootKey(KeyFrame::Short(command.arrowCount, command.arrowText));
        break;
    default:
        break;
    }
}

void D3CommandProcessor::SetPose(const D3CharCommands& command) {
    D3FrameEx* root = character->GetRootFrame();
    if (!root)
        return;
    CharCommandHeader header = command.header;
    // The first key holds the posture the character has now, at time 0, so that playback moves
    // from there into the new pose.
    header.time = 0;
    character->AddKeyFrame(header);
    // The pose is picked with the command's own time, since the local copy was zeroed for the
    // first key. That time selects the pose; poseTime sets how long reaching it takes.
    root->ApplyPose(command.name, std::int32_t(command.header.time));
    UpdateBones();
    // The pose time is in milliseconds and the clock in seconds: starting from 0, a pose time of
    // 1500 puts the second key at 1.5.
    runningTime += command.poseTime / 1000.0;
    header.time = runningTime;
    character->AddKeyFrame(header);
}

// The group's poses at their own times (milliseconds); the running time stays.
void D3CommandProcessor::PlayPoseGroup(const D3CharCommands& command) {
    try {
        const auto& groups = character->GetPoseGroups();
        const auto found = groups.find(command.name);
        D3FrameEx* root = character->GetRootFrame();
        // An unknown group name or a character that is not loaded leaves the timeline untouched.
        if (found == groups.end() || !root)
            return;
        const GroupPoseItem& group = found->second;
        std::vector<std::int32_t> times;
        for (const auto& [number, pose] : group.poses)
            times.push_back(pose.number);
        // The keys are written in rising time order, which needs the pose numbers sorted before
        // the loop hands them out by index.
        std::sort(times.begin(), times.end());
        if (times.empty())
            return;
        CharCommandHeader header = command.header;
        // As in SetPose, the present posture is keyed at 0 first, and an empty group has already
        // returned by then, so it writes not even this key.
        header.time = 0;
        character->AddKeyFrame(header);
        std::size_t i = 0;
        for (const auto& [number, pose] : group.poses) {
            root->ApplyPose(group.groupName, times[i]);
            UpdateBones();
            // Pose numbers are milliseconds: number 1250 gives a key at 1.25 seconds.
            header.time = times[i] / 1000.0;
            SetHeaderValue(header, pose.keyFrameValue);
            character->AddKeyFrame(header);
            ++i;
        }
    } catch (...) {
        // Caught here, so Execute's own message for pose groups does not appear as well.
        ShowProcessorError("Error in Function PlayPoseGroup");
    }
}

void D3CommandProcessor::ExecuteHand(const HandCommand& hand) {
    // This inner guard catches before the one in Execute, so the user sees the message of the
    // particular movement and not the general one for hands.
    Guarded(HandFailureText(hand.type), [&] {
        switch (hand.type) {
        case HandCommand::kBegin:
            Begin();
            break;
        case HandCommand::kEnd:
            End(hand);
            break;
        case HandCommand::kReset:
            Reset(hand);
            break;
        case HandCommand::kCurrent:
            Current(hand);
            break;
        case HandCommand::kRaise:
            Raise(hand);
            break;
        case HandCommand::kGoto:
            Goto(hand);
            break;
        case HandCommand::kGotoShort:
            GotoShort(hand);
            break;
        case HandCommand::kPickPiece:
            PickPiece(hand);
            break;
        case HandCommand::kDragPiece:
            DragPiece(hand);
            break;
        case HandCommand::kDropPiece:
            DropPiece(hand);
            break;
        case HandCommand::kClose:
            // The shape is applied and the clock moved on before the key is written, so the key
            // marks the moment the shape is reached: a Close begun at 1.0 is keyed at 1.5.
            Shape(hand, kClosedShape);
            runningTime += 0.5;
            KeyFrameAt(hand);
            break;
        case HandCommand::kOpen:
            Shape(hand, kOpenShape);
            runningTime += 0.5;
            KeyFrameAt(hand);
            break;
        case HandCommand::kInBetween: {
            // The hand to shape comes from moveHand and not from the command, so a copy with that
            // hand is passed to Shape. The key still uses the command's own header.
            HandCommand own = hand;
            own.hand = std::uint32_t(moveHand);
            Shape(own, kHalfShape);
            runningTime += 0.5;
            KeyFrameAt(hand);
            break;
        }
        case HandCommand::kHeadDown:
            // The second argument is the kind of head angles and the third the duration in
            // seconds.
            Head(hand, 0, 0.7);
            break;
        case HandCommand::kHeadUp:
            Head(hand, 1, 0.4);
            break;
        case HandCommand::kHeadBack:
            Head(hand, 3, 0.5);
            break;
        case HandCommand::kHeadCamera:
            Head(hand, 2, 0.7);
            break;
        default:
            break; // Level and unknown types change nothing
        }
    });
}

void D3CommandProcessor::Begin() {
    tickCount = plat::GetTickCount();
    runningTime = 0;
}

void D3CommandProcessor::End(const HandCommand& hand) {
    // Zeroing the clock here too means that a Current sent after End, without a new Begin, again
    // takes the header's own time.
    runningTime = 0;
    character->StartPlayback(hand.header);
    // Between Begin and End this field holds the starting tick; from here on it holds the
    // milliseconds spent laying out the run.
    tickCount = plat::GetTickCount() - tickCount;
}

void D3CommandProcessor::Reset(const HandCommand& hand) {
    ResetBones();
    runningTime += 0.4;
    KeyFrameAt(hand);
}

// The present posture; at running time 0 the key takes the header's own time.
void D3CommandProcessor::Current(const HandCommand& hand) {
    // The exact comparison is reliable because Begin and End assign 0 and do not compute it.
    if (runningTime == 0) {
        character->AddKeyFrame(hand.header);
        return;
    }
    runningTime += 0.5;
    KeyFrameAt(hand);
}

void D3CommandProcessor::Raise(const HandCommand& hand) {
    if (hand.hand == HandCommand::kBothHands) {
        IkChain* right = character->GetIkChain(kRightHipToPoint);
        IkChain* left = character->GetIkChain(kLeftHipToPoint);
        IkSolver* solver = character->GetIkSolver();
        if (right && left && solver) {
            right->target =
                character->GetBonePosition(character->FindBone(SString("RightPointTop")));
            left->target = character->GetBonePosition(character->FindBone(SString("LeftPointTop")));
            // Only y is replaced, so both fingertips rise straight up from where they stand now.
            right->target.y = left->target.y = kRaiseHeight;
            solver->SolveIkAlternating(*right, *left, false);
        }
        Level(HandCommand::kRightHand);
        Level(HandCommand::kLeftHand);
    } else {
        const char* tip = IsLeft(hand.hand) ? "LeftPointTop" : "RightPointTop";
        const dxmath::Vector3f p = character->GetBonePosition(character->FindBone(SString(tip)));
        if (IkChain* reach = ChainsOf(hand.hand).reach) {
            // A single hand also draws aside as it rises: a tip at (3, 1, 4) is sent to (2, 6, 6).
            reach->target = {p.x - 1.0f, kRaiseHeight, p.z + 2.0f};
            Solve(reach, 1, true, hand.hand);
        }
        Level(hand.hand);
        RestOtherArm(hand);
    }
    runningTime += 0.4;
    KeyFrameAt(hand);
}

void D3CommandProcessor::Goto(const HandCommand& hand) {
    if (hand.hand == HandCommand::kBothHands) {
        GotoBoth(hand);
        return;
    }
    D3FrameEx* root = character->GetRootFrame();
    if (!root)
        return;
    const bool armReach = hand.hand == HandCommand::kRightArm || hand.hand == HandCommand::kLeftArm;
    const PoseKey key = PostureKey(hand);
    // An arm reach takes as long as its header says, any other reach half a second. The clock
    // moves before the snapshot test, so a restored posture is timed just like a solved one.
    runningTime += armReach ? hand.header.time : 0.5;
    if (root->HasSnapshot(key)) {
        root->RestoreSnapshot(key);
        UpdateBones();
    } else {
        const HandChains chains = ChainsOf(hand.hand);
        // Solving starts from the reset skeleton, so the result does not depend on the previous
        // posture. The snapshot relies on this, as its key records only the hand and the targets.
        ResetBones();
        if (armReach) {
            Shape(HandCommand(hand.type, hand.header, HandCommand::kRightHand), kClosedShape);
            Shape(HandCommand(hand.type, hand.header, HandCommand::kLeftHand), kClosedShape);
            if (chains.reach) {
                chains.reach->target = hand.toPoint;
                Level(hand.hand);
                Solve(chains.reach, 3, false, hand.hand, true);
            }
            if (chains.otherArm) {
                // An arm reach sends the other arm to the second point instead of its rest point,
                // which is why the second point belongs to the snapshot key.
                chains.otherArm->target = hand.secondPoint;
                Solve(chains.otherArm, 3, false, hand.hand, true);
            }
        } else {
            if (chains.otherArm)
                chains.otherArm->target = character->GetRestPosition(hand);
            if (chains.reach) {
                chains.reach->target = hand.toPoint;
                Solve(chains.reach, 3, true, hand.hand);
            }
            RestOtherArm(hand);
            if (chains.second) {
                chains.second->target = hand.toPoint;
                Solve(chains.second, 2, false, hand.hand);
            }
            Shape(hand, kHalfShape);
        }
        // Taken before the head is turned, so the head angles below are applied afresh to solved
        // and restored postures alike.
        root->TakeSnapshot(key);
    }
    character->ApplyHeadAngles(0);
    UpdateBones();
    KeyFrameAt(hand);
}

// Both hands: the right reach chain to the to point, the left one to the second point,
// solved together five times; the running time stays.
void D3CommandProcessor::GotoBoth(const HandCommand& hand) {
    IkChain* right = character->GetIkChain(kRightHipToPoint);
    IkChain* left = character->GetIkChain(kLeftHipToPoint);
    IkSolver* solver = character->GetIkSolver();
    if (right && left && solver) {
        right->target = hand.toPoint;
        left->target = hand.secondPoint;
        for (int i = 0; i < 5; ++i) {
            solver->SolveIkAlternating(*right, *left, false);
            // Levelling turns the hands between solves. The last two rounds leave it out, so the
            // posture ends on the solver's result for the targets.
            if (i < 3) {
                Level(HandCommand::kRightHand);
                Level(HandCommand::kLeftHand);
            }
        }
    }
    character->ApplyHeadAngles(0);
    UpdateBones();
    KeyFrameAt(hand);
}

void D3CommandProcessor::GotoShort(const HandCommand& hand) {
    if (hand.hand == HandCommand::kBothHands) {
        // GotoBoth does not reset the skeleton itself, so a two-handed GotoShort does it first and
        // starts from a known posture.
        ResetBones();
        GotoBoth(hand);
        return;
    }
    ResetBones();
    const HandChains chains = ChainsOf(hand.hand);
    if (hand.hand == HandCommand::kRightArm || hand.hand == HandCommand::kLeftArm) {
        runningTime += hand.header.time;
        if (chains.shortReach) {
            chains.shortReach->target = hand.toPoint;
            // Solved once per round so that levelling can stop after the third; the final two
            // solves settle the reach.
            for (int i = 0; i < 5; ++i)
                Solve(chains.shortReach, 1, i < 3, hand.hand, true);
        }
    } else {
        runningTime += 0.5;
        if (chains.otherArm)
            chains.otherArm->target = character->GetRestPosition(hand);
        if (chains.shortReach) {
            chains.shortReach->target = hand.toPoint;
            Solve(chains.shortReach, 3, true, hand.hand);
        }
        RestOtherArm(hand);
        Shape(hand, kHalfShape);
    }
    character->ApplyHeadAngles(0);
    UpdateBones();
    KeyFrameAt(hand);
}

void D3CommandProcessor::PickPiece(const HandCommand& hand) {
    runningTime += 0.5;
    // With two hands no key is written: the clock moves on and the hands stay closed on the
    // skeleton.
    if (hand.hand == HandCommand::kBothHands) {
        Shape(HandCommand(hand.type, hand.header, HandCommand::kRightHand), kClosedShape);
        Shape(HandCommand(hand.type, hand.header, HandCommand::kLeftHand), kClosedShape);
        return;
    }
    Shape(hand, kClosedShape);
    RestOtherArm(hand);
    KeyFrameAt(hand);
}

dxmath::Vector3f D3CommandProcessor::DragPoint(const HandCommand& step) {
    const dxmath::Vector3f& f = step.fromPoint;
    const dxmath::Vector3f& g = step.toPoint;
    // A path without steps is divided by 1, which avoids a division by zero.
    const float n = step.steps > 0 ? float(step.steps) : 1.0f;
    const float i = float(step.step);
    // x and z move in equal parts: from x 0 to x 8 in 10 steps, step 5 lies at 4.
    dxmath::Vector3f p{f.x + i * (g.x - f.x) / n, 0, f.z + i * (g.z - f.z) / n};
    const float base = step.height - 0.1f + 2.0f;
    // A low target gets an arch that starts and ends at the base height. With height 1 the base is
    // 2.9, and an arc of 2.5 lifts step 5 of 10 to 3.9. A target at y 6 or more gets a straight
    // climb instead: for y 10, step 5 lies at 7.9.
    if (g.y < 6.0f)
        p.y = base + float(std::sin(kProcessorPi * i / n)) * step.arc / 2.5f;
    else
        p.y = base + i * g.y / n;
    return p;
}

void D3CommandProcessor::DragPiece(const HandCommand& hand) {
    if (hand.hand == HandCommand::kBothHands)
        return;
    // Each step is solved from the reset skeleton, so it depends on its own drag point and not on
    // the step before.
    ResetBones();
    // The reach is solved with the hand open. It is closed again before the fingertip is measured
    // and the key written, so the key shows a closed hand.
    Shape(hand, kOpenShape);
    const dxmath::Vector3f p = DragPoint(hand);
    const HandChains chains = ChainsOf(hand.hand);
    if (chains.reach) {
        chains.reach->target = p;
        Solve(chains.reach, 3, true, hand.hand);
    }
    if (chains.second) {
        chains.second->target = p;
        Solve(chains.second, 1, false, hand.hand);
    }
    Shape(hand, kClosedShape);

    CarryRecord carry;
    carry.carryKind = hand.carryKind;
    carry.squareA = hand.fromSquare;
    carry.squareB = hand.toSquare;
    carry.hand = std::int32_t(hand.hand);
    const float lift = hand.height + 2.0f;
    const dxmath::Vector3f& f = hand.fromPoint;
    const dxmath::Vector3f& g = hand.toPoint;
    // Offset A is measured from the target for kinds 3, 5 and 6 and from the starting point
    // otherwise. On a path from x 0 to x 8, step 0 gives x -8 in the first case and 0 in the
    // second, while step 10 gives 0 and 8.
    if (hand.carryKind == 3 || hand.carryKind == 5 || hand.carryKind == 6)
        carry.offsetA = {p.x - g.x, p.y - lift - g.y, p.z - g.z};
    else
        carry.offsetA = {p.x - f.x, p.y - lift, p.z - f.z};
    const char* tip = IsLeft(hand.hand) ? "LeftPointTop" : "RightPointTop";
    // Offset B is the gap between the fingertip as it now stands and the point 2 below the drag
    // point. It has to be read after the solves, because they decide where the tip ends up.
    carry.offsetB = OffsetBetween({p.x, p.y - 2.0f, p.z},
                                  character->GetBonePosition(character->FindBone(SString(tip))));
    // The other kinds leave the record's default piece code.
    if (hand.carryKind == 5)
        carry.pieceCode = hand.pieceCode;

    RestOtherArm(hand);
    character->ApplyHeadAngles(0);
    UpdateBones();
    runningTime += 0.05;
    // The last step lasts longer, 0.30 in place of 0.05, so steps 0 to 10 take 0.80 seconds
    // together.
    if (hand.step == hand.steps)
        runningTime += 0.25;
    CarryKeyFrameAt(hand, carry);
}

void D3CommandProcessor::DropPiece(const HandCommand& hand) {
    const float high = kRaiseHeight;
    if (hand.hand == HandCommand::kBothHands) {
        const HandCommand right(hand.type, hand.header, HandCommand::kRightHand);
        const HandCommand left(hand.type, hand.header, HandCommand::kLeftHand);
        Shape(right, kClosedShape);
        Shape(left, kClosedShape);
        Shape(right, kOpenShape);
        Shape(left, kOpenShape);
        IkChain* r = character->GetIkChain(kRightHipToPoint);
        IkChain* l = character->GetIkChain(kLeftHipToPoint);
        IkSolver* solver = character->GetIkSolver();
        if (r && l && solver) {
            // The height of the drop point is ignored: the key shows the hands already lifted
            // above it.
            r->target = {hand.toPoint.x, high, hand.toPoint.z};
            l->target = {hand.secondPoint.x, high, hand.secondPoint.z};
            solver->SolveIkAlternating(*r, *l, false);
            solver->SolveIkAlternating(*r, *l, false);
            Level(HandCommand::kRightHand);
            Level(HandCommand::kLeftHand);
            solver->SolveIkAlternating(*r, *l, false);
            solver->SolveIkAlternating(*r, *l, false);
            Level(HandCommand::kRightHand);
        }
        Level(HandCommand::kLeftHand);
        RestOtherArm(right);
    } else {
        Shape(hand, kClosedShape);
        Shape(hand, kHalfShape);
        if (IkChain* reach = ChainsOf(hand.hand).reach) {
            reach->target = {hand.toPoint.x, high, hand.toPoint.z};
            Solve(reach, 2, false, hand.hand);
            // Levelling can shift the fingertip, so a second pair of solves brings it back to the
            // target before the final levelling.
            Level(hand.hand);
            Solve(reach, 2, false, hand.hand);
        }
        Level(hand.hand);
        RestOtherArm(hand);
    }
    runningTime += 0.4;
    KeyFrameAt(hand);
}

void D3CommandProcessor::Shape(const HandCommand& hand, int which) {
    const bool left = IsLeft(hand.hand);
    switch (which) {
    case kOpenShape:
        left ? character->ApplyLeftHandOpen() : character->ApplyRightHandOpen();
        break;
    case kHalfShape:
        left ? character->ApplyLeftHandHalf() : character->ApplyRightHandHalf();
        break;
    default:
        left ? character->ApplyLeftHandClosed() : character->ApplyRightHandClosed();
        break;
    }
}

// The bones must be updated after the angles change and before the key is written, or the key
// could record the head's old place.
void D3CommandProcessor::Head(const HandCommand& hand, std::int32_t kind, double duration) {
    character->ApplyHeadAngles(kind);
    UpdateBones();
    runningTime += duration;
    KeyFrameAt(hand);
}

bool D3CommandProcessor::IsLeft(std::uint32_t hand) {
    // Both hands and no hand count as right, so a two-handed command has to be split into a right
    // and a left one before it reaches Shape.
    return hand == HandCommand::kLeftHand || hand == HandCommand::kLeftArm;
}

D3CommandProcessor::HandChains D3CommandProcessor::ChainsOf(std::uint32_t hand) const {
    auto chain = [this](Chain index) { return character->GetIkChain(index); };
    // The chains are returned by position, so their order must follow the members of HandChains.
    // Both hands and no hand give empty entries, which is why callers test a chain before setting
    // its target.
    switch (hand) {
    case HandCommand::kRightHand:
        return {chain(kRightHipToPoint), chain(kRightHipNoHandToPoint),
                chain(kLeftArmToPointSecond), chain(kRightArmToPoint)};
    case HandCommand::kLeftHand:
        return {chain(kLeftHipToPoint), chain(kLeftHipNoHandToPoint), chain(kRightArmToPointSecond),
                chain(kLeftArmToPoint)};
    case HandCommand::kRightArm:
        return {chain(kRightHipToHand), chain(kRightHipToHand), chain(kLeftArmToHand),
                chain(kRightArmToHand)};
    case HandCommand::kLeftArm:
        return {chain(kLeftHipToHand), chain(kLeftHipToHand), chain(kRightArmToHand),
                chain(kLeftArmToHand)};
    default:
        return {};
    }
}

void D3CommandProcessor::Solve(IkChain* chain, int times, bool level, std::uint32_t hand,
                               bool flag) {
    IkSolver* solver = character->GetIkSolver();
    // A missing chain or solver leaves the posture unchanged, and levelling is skipped too.
    if (!chain || !solver)
        return;
    for (int i = 0; i < times; ++i) {
        solver->SolveIk(*chain, flag);
        // Levelling follows each solve, so a levelled call ends with a level hand and not with a
        // solve.
        if (level)
            Level(hand);
    }
}

void D3CommandProcessor::Level(std::uint32_t hand) {
    if (IsLeft(hand))
        character->LevelLeftHand();
    else
        character->LevelRightHand();
}

// The other arm goes to its rest point, and its hand is levelled.
void D3CommandProcessor::RestOtherArm(const HandCommand& hand) {
    if (IkChain* other = ChainsOf(hand.hand).otherArm) {
        other->target = character->GetRestPosition(hand);
        // Solve would level the moving hand named here, so it is told not to, and the opposite
        // hand is levelled separately below, even when there is no chain for the arm.
        Solve(other, 1, false, hand.hand);
    }
    Level(IsLeft(hand.hand) ? HandCommand::kRightHand : HandCommand::kLeftHand);
}

void D3CommandProcessor::ResetBones() {
    if (D3FrameEx* root = character->GetRootFrame())
        root->ResetAnimation();
    // Positions read or solved next depend on the hierarchy, so it is brought up to date right
    // after the reset.
    UpdateBones();
}

void D3CommandProcessor::UpdateBones() {
    if (D3FrameEx* root = character->GetRootFrame())
        root->UpdateHierarchyIntern(&character->GetCharacterTransform());
}

void D3CommandProcessor::KeyFrameAt(const HandCommand& hand) {
    // A copy keeps the command's serial and other header values; only the time is replaced by the
    // clock.
    CharCommandHeader header = hand.header;
    header.time = runningTime;
    character->AddKeyFrame(header);
}

void D3CommandProcessor::CarryKeyFrameAt(const HandCommand& hand, const CarryRecord& carry) {
    CharCommandHeader header = hand.header;
    header.time = runningTime;
    // The carry travels inside the key, so it is tied to exactly the posture and time it was
    // computed for.
    character->AddCarryKeyFrame(header, carry.ToAction());
}
