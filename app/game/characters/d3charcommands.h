#pragma once
// The commands a 3-D character is asked to perform. A character never moves through direct
// calls: each pose, pose group, hand or head movement, synchronisation point with the board,
// spoken phrase or MIDI note is one D3CharCommands record, copied into the character's queue
// and handed to its command processor, which lays it out on the animation timeline.
#include "app/chess/board.h"
#include "app/core/data/boardmarks.h"
#include "app/game/characters/keyframe.h"
#include "framework/base/sstring.h"

#include <cstdint>

// The header's 32-bit value (a pose group's per-pose value) travels in the header's token,
// which the root hands back to the character when it reaches the key.
void SetHeaderValue(CharCommandHeader& header, std::int32_t value);
std::int32_t HeaderValue(const CharCommandHeader& header);

// One hand or head movement.
class HandCommand {
public:
    enum Type : std::uint32_t {
        kDragPiece = 1,
        kPickPiece = 2,
        kDropPiece = 3,
        kClose = 4,
        kOpen = 5,
        kGoto = 6,
        kGotoShort = 7,
        kLevel = 8,
        kCurrent = 9,
        kRaise = 10,
        kBegin = 11,
        kEnd = 12,
        kReset = 13,
        kHeadDown = 14,
        kHeadUp = 15,
        kHeadBack = 16,
        kHeadCamera = 17,
        kInBetween = 18,
    };
    // 0 right, 1 left, 2 both, 3 and 4 the right and the left arm reaching with the hand
    // itself instead of the index finger, 6 none.
    enum Hand : std::uint32_t {
        kRightHand = 0,
        kLeftHand = 1,
        kBothHands = 2,
        kRightArm = 3,
        kLeftArm = 4,
        kNoHand = 6,
    };
    static constexpr std::int32_t kDragSteps = 10;

    std::uint32_t type = 0;
    std::uint32_t hand = kNoHand;
    // DragPiece: 1 a move on the board, 2 a captured piece taken off, 3 a piece carried while
    // the pieces are set up, 5 a piece brought from the side, 6 a displaced piece put straight.
    std::int32_t carryKind = 0;
    dxmath::Vector3f fromPoint;
    dxmath::Vector3f toPoint;
    dxmath::Vector3f secondPoint;
    float height = 0;
    float arc = 0;
    std::int32_t fromSquare = -1;
    std::int32_t toSquare = -1;
    std::uint8_t pieceCode = 0;
    CharCommandHeader header;
    std::int32_t steps = 0;
    std::int32_t step = 0;

    // No movement (type 0), with a header of the next serial.
    HandCommand() = default;
    // Begin, End, Current and the head movements.
    HandCommand(std::uint32_t type, const CharCommandHeader& header);
    // Raise, Open and Close.
    HandCommand(std::uint32_t type, const CharCommandHeader& header, std::uint32_t hand);
    // Goto, PickPiece and DropPiece: x, y, z the target, w the height.
    HandCommand(std::uint32_t type, const CharCommandHeader& header, std::uint32_t hand, float x,
                float y, float z, float w);
    // One step of a DragPiece path (the type is always DragPiece).
    struct DragStep {
        std::uint32_t hand = kRightHand;
        std::int32_t fromSquare = -1;
        std::int32_t toSquare = -1;
        dxmath::Vector3f from;
        dxmath::Vector3f to;
        std::int32_t carryKind = 0;
        float height = 0;
        float arc = 0;
        std::uint8_t pieceCode = 0;
        std::int32_t steps = kDragSteps;
        std::int32_t step = 0;
    };
    HandCommand(const CharCommandHeader& header, const DragStep& drag);

    // The movement's text; empty for GotoShort, Reset and unknown types.
    const char* TypeText() const;
};

class D3CharCommands {
public:
    enum Kind : std::uint32_t {
        kNone = 0,
        kSetPose = 1,
        kSetGroup = 2,
        kKeyEvent = 3,
        kHand = 4,
        kSync = 5,
    };
    enum SyncKind : std::uint32_t {
        kNoSync = 0,
        kSyncNewGame = 1,
        kSyncTurnBoard = 2,
        kSyncMoveWhite = 3,
        kSyncMoveBlack = 4,
        kSyncBoard = 5,
        kSyncSpeak = 6,
        kSyncMidi = 7,
        kSyncArrows = 8,
    };

    std::uint32_t kind = kNone;
    SString name;
    std::int32_t phraseNumber = 0;
    SString phraseText;
    Board board;
    std::int16_t arrowCount = 0;
    SString arrowText;
    std::int16_t keyCode = 0;
    std::uint32_t keyData = 0;
    HandCommand hand;
    std::uint32_t syncKind = kNoSync;
    std::uint8_t on = 0;
    std::uint8_t midiNote = 0;
    std::int32_t syncValue = 0;
    std::int32_t poseTime = 0;
    CharCommandHeader header;

    // Kind 0 with a header of the next serial.
    D3CharCommands();
    // SetGroup.
    D3CharCommands(const SString& groupName, const CharCommandHeader& header);
    // Hand; the header is also stored into the hand record.
    D3CharCommands(const HandCommand& hand, const CharCommandHeader& header);
    // Sync Board.
    D3CharCommands(const Board& board, const CharCommandHeader& header);
    // Sync Arrows.
    D3CharCommands(const ArrowList& arrows, const CharCommandHeader& header);
    // Sync NewGame, MoveWhite or MoveBlack.
    D3CharCommands(std::uint32_t syncKind, bool on, const CharCommandHeader& header);
    // Sync TurnBoard.
    D3CharCommands(std::uint32_t syncKind, bool on, std::int32_t value,
                   const CharCommandHeader& header);
    // Sync Speak.
    D3CharCommands(std::int32_t phraseNumber, const SString& phraseText,
                   const CharCommandHeader& header);
    // Copies kind, header and pose time, then only the fields of the kind.
    D3CharCommands(const D3CharCommands& other);
    D3CharCommands& operator=(const D3CharCommands& other);
    virtual ~D3CharCommands() = default;

    bool IsSync(std::uint32_t which) const { return kind == kSync && syncKind == which; }
    // The one-line description of the command.
    SString ToText() const;

private:
    void CopyKindFields(const D3CharCommands& other);
};
