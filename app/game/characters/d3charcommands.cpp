/*
 * Builds, copies and describes the commands that drive a character. A HandCommand is one action of
 * a hand or the head; a D3CharCommands wraps it, or carries a pose group or a synchronisation
 * request instead. The constructors with a payload set kind, and for kSync also syncKind, and fill
 * the fields that go with it. Copying and ToText then go by kind to decide which fields count, so
 * a new kind or field has to be added there too.
 */
#include "app/game/characters/d3charcommands.h"

#include <cstdint>

void SetHeaderValue(CharCommandHeader& header, std::int32_t value) {
    // The pointer field holds a plain number here and must not be dereferenced. Going through
    // intptr_t widens the value with its sign, so -1 comes back from HeaderValue as -1.
    header.syncToken = reinterpret_cast<const void*>(static_cast<std::intptr_t>(value));
}

std::int32_t HeaderValue(const CharCommandHeader& header) {
    // Meaningful only after SetHeaderValue: a real address in the field would be cut to 32 bits.
    return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(header.syncToken));
}

HandCommand::HandCommand(std::uint32_t typeIn, const CharCommandHeader& headerIn)
    : type(typeIn), header(headerIn) {}

HandCommand::HandCommand(std::uint32_t typeIn, const CharCommandHeader& headerIn,
                         std::uint32_t handIn)
    : type(typeIn), hand(handIn), header(headerIn) {}

// The point becomes toPoint and w becomes height. The other fields of a drag, such as fromPoint
// and carryKind, keep their defaults.
HandCommand::HandCommand(std::uint32_t typeIn, const CharCommandHeader& headerIn,
                         std::uint32_t handIn, float x, float y, float z, float w)
    : type(typeIn), hand(handIn), toPoint{x, y, z}, height(w), header(headerIn) {}

// One command stands for one step of a drag. It carries the whole path with both the number of
// steps and its own step, so step 2 of 4 is the middle.
HandCommand::HandCommand(const CharCommandHeader& headerIn, const DragStep& drag)
    : type(kDragPiece), hand(drag.hand), carryKind(drag.carryKind), fromPoint(drag.from),
      toPoint(drag.to), height(drag.height), arc(drag.arc), fromSquare(drag.fromSquare),
      toSquare(drag.toSquare), pieceCode(drag.pieceCode), header(headerIn), steps(drag.steps),
      step(drag.step) {}

// The results are string literals, so the caller must not free them. An unknown type gives an
// empty text, not null.
const char* HandCommand::TypeText() const {
    switch (type) {
    case kDragPiece:
        return "DragPiece";
    case kPickPiece:
        return "PickPiece";
    case kDropPiece:
        return "DropPiece";
    case kClose:
        return "Close";
    case kOpen:
        return "Open";
    case kGoto:
        return "Goto";
    case kLevel:
        return "Level";
    case kCurrent:
        return "Current";
    case kRaise:
        return "Raise";
    case kBegin:
        return "Begin";
    case kEnd:
        return "End";
    case kHeadDown:
        return "HeadDown";
    case kHeadUp:
        return "HeadUp";
    case kHeadBack:
        return "HeadBack";
    case kHeadCamera:
        return "HeadCamera";
    case kInBetween:
        return "InBetween";
    default:
        return "";
    }
}

D3CharCommands::D3CharCommands() = default;

D3CharCommands::D3CharCommands(const SString& groupName, const CharCommandHeader& headerIn)
    : kind(kSetGroup), name(groupName), header(headerIn) {}

D3CharCommands::D3CharCommands(const HandCommand& handIn, const CharCommandHeader& headerIn)
    : kind(kHand), hand(handIn), header(headerIn) {
    // The two headers must agree, so the one given to the command replaces the one the hand
    // command was built with.
    hand.header = headerIn;
}

D3CharCommands::D3CharCommands(const Board& boardIn, const CharCommandHeader& headerIn)
    : kind(kSync), board(boardIn), syncKind(kSyncBoard), header(headerIn) {}

// The list is flattened to its text and a 16-bit count.
D3CharCommands::D3CharCommands(const ArrowList& arrows, const CharCommandHeader& headerIn)
    : kind(kSync), arrowCount(static_cast<std::int16_t>(arrows.GetCount())),
      arrowText(arrows.GetText()), syncKind(kSyncArrows), header(headerIn) {}

D3CharCommands::D3CharCommands(std::uint32_t syncKindIn, bool onIn,
                               const CharCommandHeader& headerIn)
    : kind(kSync), syncKind(syncKindIn), on(onIn ? 1 : 0), header(headerIn) {}

D3CharCommands::D3CharCommands(std::uint32_t syncKindIn, bool onIn, std::int32_t value,
                               const CharCommandHeader& headerIn)
    : kind(kSync), syncKind(syncKindIn), on(onIn ? 1 : 0), syncValue(value), header(headerIn) {}

D3CharCommands::D3CharCommands(std::int32_t number, const SString& text,
                               const CharCommandHeader& headerIn)
    : kind(kSync), phraseNumber(number), phraseText(text), syncKind(kSyncSpeak), header(headerIn) {}

D3CharCommands::D3CharCommands(const D3CharCommands& other)
    : kind(other.kind), poseTime(other.poseTime), header(other.header) {
    // Fields that do not belong to the kind of the source stay at their defaults.
    CopyKindFields(other);
}

D3CharCommands& D3CharCommands::operator=(const D3CharCommands& other) {
    if (this == &other)
        return *this;
    kind = other.kind;
    header = other.header;
    poseTime = other.poseTime;
    // Fields of the former kind are not cleared. After a hand command is assigned to a board
    // command, the old board is still in it, so readers must look at kind first.
    CopyKindFields(other);
    return *this;
}

void D3CharCommands::CopyKindFields(const D3CharCommands& other) {
    switch (other.kind) {
    case kSetPose:
    case kSetGroup:
        name = other.name;
        break;
    case kKeyEvent:
        keyCode = other.keyCode;
        keyData = other.keyData;
        break;
    case kHand:
        hand = other.hand;
        break;
    // The fields are copied whatever syncKind is, so a new kind of synchronisation that uses only
    // these needs no change here.
    case kSync:
        syncKind = other.syncKind;
        on = other.on;
        board = other.board;
        phraseNumber = other.phraseNumber;
        phraseText = other.phraseText;
        midiNote = other.midiNote;
        syncValue = other.syncValue;
        arrowCount = other.arrowCount;
        arrowText = other.arrowText;
        break;
    default:
        break;
    }
}

namespace {

SString OnOffText(const char* prefix, std::uint8_t on) {
    // The left operand is an SString, so + joins texts; two plain char pointers could not be
    // added.
    return SString(prefix) + (on ? " On" : " Off");
}

} // namespace

SString D3CharCommands::ToText() const {
    switch (kind) {
    case kSetPose:
        return SString("SetPose : ") + name + " Time=" + SString(header.time);
    case kSetGroup:
        return SString("SetGroup : ") + name;
    case kKeyEvent:
        return SString("KeyEvent : ");
    case kHand:
        return SString(hand.TypeText());
    // Only kSync leaves this switch and goes on to the one over syncKind; the other kinds have
    // returned by then.
    case kSync:
        break;
    default:
        return SString("?");
    }
    switch (syncKind) {
    case kSyncNewGame:
        return OnOffText("Sync NewGame", on);
    case kSyncTurnBoard:
        // The value is written only for on, so an off command shows no number even if it carries
        // one.
        return on ? SString("Sync TurnBoard On ") + SString(syncValue)
                  : SString("Sync TurnBoard Off");
    case kSyncMoveWhite:
        return OnOffText("Sync MoveWhite", on);
    case kSyncMoveBlack:
        return OnOffText("Sync MoveBlack", on);
    case kSyncBoard:
        return SString("Board : ") + board.ToPieceListText();
    case kSyncSpeak:
        return SString("Speak : ") + SString(phraseNumber) + " / " + phraseText;
    case kSyncMidi:
        return SString("Midi Note ") + SString(static_cast<int>(midiNote)) + (on ? " on" : " off");
    case kSyncArrows:
        return SString("Arrows");
    default:
        return SString("?");
    }
}
