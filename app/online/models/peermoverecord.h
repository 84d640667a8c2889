#pragma once
// The move record a player's client sends straight to the opponent's client over the peer
// link as soon as a move is made (routed sub-type 12).
#include "app/core/dates/packeddate.h"
#include "app/online/connection/socketsmessage.h"
#include "framework/base/sstring.h"

#include <cstdint>

class Move;
class MoveNode;
struct EvalScore;

// Payload, little-endian (kPayloadBytes):
//   int32 sessionId, uint8 fromSquare, uint8 toSquare, uint8 promotionPiece,
//   int32 timeHundredths, int16 moveIndex, uint16 moveFlags, int32 evaluation.
class PeerMoveRecord {
public:
    static constexpr std::uint16_t kSubType = Wire(RoutedType::PeerMove);
    static constexpr std::int32_t kPayloadBytes = 4 + 3 + 4 + 2 + 2 + 4;
    // moveFlags: the sender marks the move.
    static constexpr std::uint16_t kMarked = 0x2;
    // The moving piece of a move made from the record: not given, the position completes it.
    static constexpr std::uint8_t kPieceNotGiven = 63;

    // moveIndex -1, everything else 0.
    PeerMoveRecord() = default;

    // Fills the record from a move of the session's game: the squares and promotion piece,
    // the move's stored time (else the clock value), its engine evaluation's score (else 0),
    // and kMarked when the marker byte has its top bit set.
    void FromMove(const MoveNode& move, std::int16_t index, std::int32_t clockHundredths,
                  std::int32_t session, std::uint8_t marker);
    // Stores the evaluation's score.
    void SetEvaluation(const EvalScore& score);
    // Only a record of a move index above 0 is sent to the peer.
    bool IsSendable() const { return moveIndex > 0; }
    // The routed message (user id 0, value 0) with the payload into out; false, out untouched,
    // for a record that is not sendable.
    bool ToMessage(SocketsMessage& out) const;
    // Rewinds the payload and reads the fields; false, with the record unchanged, when the
    // payload is shorter than kPayloadBytes.
    bool Read(SocketsMessage& message);
    // The move of the record: its squares and promotion piece, moving piece kPieceNotGiven,
    // every other field cleared.
    void ToMove(Move& move) const;
    // The time of the move, 0 when timeHundredths is not positive.
    PackedTime GetTime() const;
    // The engine evaluation of evaluation's score (a word beyond the 16-bit score range is cut
    // to it).
    void GetEvaluation(EvalScore& score) const;
    // Stores the time on the move and, when evaluation is not 0, the evaluation.
    void AnnotateMove(MoveNode& node) const;
    // "Move=e2-e4 nMove=1 secs=1500 eval=0.25 idGame=77", for the log.
    SString ToText() const;

    std::int16_t moveIndex = -1;
    std::uint16_t moveFlags = 0;
    std::int32_t timeHundredths = 0;
    std::int32_t sessionId = 0;
    std::int32_t evaluation = 0;
    std::uint8_t fromSquare = 0;
    std::uint8_t toSquare = 0;
    std::uint8_t promotionPiece = 0;
};
