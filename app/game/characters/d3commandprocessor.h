#pragma once
// D3CommandProcessor: executes one command of a character at a time. It poses the
// character's skeleton with the character's own operations (hand targets and inverse
// kinematics, hand shapes, head angles) and records each resulting posture as a key frame at
// its running time on the character's animation timeline; Begin … End lays a sequence out one
// key after the other from time 0 and End starts its playback. Synchronisation commands become
// timed events on the same timeline, which playback hands back to the character.
#include "app/game/characters/d3charcommands.h"
#include "app/game/characters/keyframe.h"

#include <cstdint>

class D3Char;
class IkChain;

// What a DragPiece key frame tells the character about the carried piece.
struct CarryRecord {
    std::int32_t carryKind = 0;
    std::int32_t squareA = -1;
    std::int32_t squareB = -1;
    std::int32_t hand = 0;
    dxmath::Vector3f offsetA;
    dxmath::Vector3f offsetB;
    std::uint8_t pieceCode = 0;

    // The record as the action of a key frame (offset A is blended between keys), and back.
    KeyAction ToAction() const;
    static CarryRecord FromAction(const KeyAction& action);
};

class D3CommandProcessor {
public:
    // The inverse-kinematics chains of the character, in the order it builds them.
    enum Chain : std::size_t {
        kRightHipToPoint,
        kLeftHipToPoint,
        kRightArmToPoint,
        kLeftArmToPoint,
        kRightHipNoHandToPoint,
        kLeftHipNoHandToPoint,
        kRightHipToHand,
        kLeftHipToHand,
        kRightArmToHand,
        kLeftArmToHand,
        kRightArmToPointSecond,
        kLeftArmToPointSecond,
    };

    explicit D3CommandProcessor(D3Char* character);
    virtual ~D3CommandProcessor() = default;
    D3CommandProcessor(const D3CommandProcessor&) = delete;
    D3CommandProcessor& operator=(const D3CommandProcessor&) = delete;

    // Executes the command; always true (a failure is shown and the command counts as done).
    bool Execute(const D3CharCommands& command);
    // The character goes: later commands do nothing.
    void Detach() { character = nullptr; }

    double GetRunningTime() const { return runningTime; }
    // After End: the milliseconds from Begin to End.
    std::uint32_t GetTickCount() const { return tickCount; }
    // The hand that moves the pieces, whose half shape InBetween gives.
    void SetMoveHand(std::int32_t hand) { moveHand = hand; }
    std::int32_t GetMoveHand() const { return moveHand; }

    // Where the hand goes at one DragPiece step: along the path from the from point to the to
    // point, on an arc whose top lies arc / 2.5 above the carry height (a straight rise
    // towards a target of 6.0 or higher).
    static dxmath::Vector3f DragPoint(const HandCommand& step);

private:
    // The chains of a hand selector.
    struct HandChains {
        IkChain* reach = nullptr;
        IkChain* second = nullptr;
        IkChain* otherArm = nullptr;
        IkChain* shortReach = nullptr;
    };

    void ExecuteSync(const D3CharCommands& command);
    void ExecuteHand(const HandCommand& hand);
    void SetPose(const D3CharCommands& command);
    void PlayPoseGroup(const D3CharCommands& command);
    void Begin();
    void End(const HandCommand& hand);
    void Reset(const HandCommand& hand);
    void Current(const HandCommand& hand);
    void Raise(const HandCommand& hand);
    void Goto(const HandCommand& hand);
    void GotoShort(const HandCommand& hand);
    void PickPiece(const HandCommand& hand);
    void DragPiece(const HandCommand& hand);
    void DropPiece(const HandCommand& hand);
    void Shape(const HandCommand& hand, int which);
    void Head(const HandCommand& hand, std::int32_t kind, double duration);
    void GotoBoth(const HandCommand& hand);

    HandChains ChainsOf(std::uint32_t hand) const;
    static bool IsLeft(std::uint32_t hand);
    void Solve(IkChain* chain, int times, bool level, std::uint32_t hand, bool flag = false);
    void Level(std::uint32_t hand);
    void RestOtherArm(const HandCommand& hand);
    void ResetBones();
    void UpdateBones();
    void KeyFrameAt(const HandCommand& hand);
    void CarryKeyFrameAt(const HandCommand& hand, const CarryRecord& carry);

    D3Char* character;
    std::uint32_t tickCount = 0;
    double runningTime = 0;
    std::int32_t moveHand = 0;
};
