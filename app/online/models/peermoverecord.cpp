/*
 * Carries one move between two players' clients: a sender fills the record from a move node and
 * serializes it, and a receiver reads it back and turns it into a move with time and evaluation.
 * ToMessage and Read must keep the same field order and widths. Values from the peer are brought
 * into range when they are converted, not when they are read, so the fields hold the raw words.
 */
#include "app/online/models/peermoverecord.h"

#include "app/chess/evalscore.h"
#include "app/chess/move.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"

#include <algorithm>

namespace {

// The marker bit of the sender's own marker byte.
constexpr std::uint8_t kSenderMark = 0x80;
// The range of an evaluation's single 16-bit score; a peer's word outside it is cut to it.
constexpr std::int32_t kLowestScore = -32767;
constexpr std::int32_t kHighestScore = 32767;

} // namespace

// Sets every field, so a record can be reused without clearing it first.
void PeerMoveRecord::FromMove(const MoveNode& move, std::int16_t index,
                              std::int32_t clockHundredths, std::int32_t session,
                              std::uint8_t marker) {
    const MoveAnnoBlock* annotations = move.annotations;
    moveIndex = index;
    // Only the top bit of the marker counts: 0x85 gives kMarked, 0x05 gives 0.
    moveFlags = (marker & kSenderMark) != 0 ? kMarked : 0;
    timeHundredths = clockHundredths;
    // A time stored on the move wins over the clock value. It is kept as a packed word and has to
    // be converted to hundredths.
    if (annotations != nullptr && annotations->HasTime())
        timeHundredths = static_cast<std::int32_t>(
            PackedTime(static_cast<std::uint32_t>(annotations->GetTime())).ToHundredths());
    sessionId = session;
    // 0 stands for no evaluation, so a score of exactly 0 is not stored on the move at the other
    // end either.
    evaluation = 0;
    if (annotations != nullptr && annotations->HasEngineEval())
        SetEvaluation(annotations->GetEngineEval());
    fromSquare = move.from;
    toSquare = move.to;
    promotionPiece = move.promotion;
}

void PeerMoveRecord::SetEvaluation(const EvalScore& score) {
    evaluation = score.ToScore();
}

bool PeerMoveRecord::ToMessage(SocketsMessage& out) const {
    // Checked before anything is built, so out keeps its content on refusal.
    if (!IsSendable())
        return false;
    UserDataMessage message(kSubType);
    message.userId = 0;
    DataBuffer& buffer = message.GetStream();
    buffer.Rewind();
    buffer.WriteInt(sessionId);
    buffer.WriteByte(fromSquare);
    buffer.WriteByte(toSquare);
    buffer.WriteByte(promotionPiece);
    buffer.WriteInt(timeHundredths);
    buffer.WriteShort(moveIndex);
    // The cast only changes the type for WriteShort; Read casts back and gets the same 16 bits.
    buffer.WriteShort(static_cast<std::int16_t>(moveFlags));
    buffer.WriteInt(evaluation);
    out = message;
    return true;
}

bool PeerMoveRecord::Read(SocketsMessage& message) {
    DataBuffer& buffer = message.GetReadStream();
    // The whole length, 19 bytes, is checked before the first field is assigned, so a short
    // payload can't leave a half-changed record.
    if (buffer.Available() < kPayloadBytes)
        return false;
    sessionId = buffer.ReadInt();
    fromSquare = buffer.ReadByte();
    toSquare = buffer.ReadByte();
    promotionPiece = buffer.ReadByte();
    timeHundredths = buffer.ReadInt();
    moveIndex = buffer.ReadShort();
    moveFlags = static_cast<std::uint16_t>(buffer.ReadShort());
    evaluation = buffer.ReadInt();
    return true;
}

void PeerMoveRecord::ToMove(Move& move) const {
    move = Move();
    move.from = fromSquare;
    move.to = toSquare;
    move.piece = kPieceNotGiven;
    move.promotion = promotionPiece;
}

PackedTime PeerMoveRecord::GetTime() const {
    PackedTime time;
    // A negative time would become a huge number in the unsigned cast, so it counts as 0.
    time.SetHundredths(timeHundredths > 0 ? static_cast<std::uint32_t>(timeHundredths) : 0);
    return time;
}

void PeerMoveRecord::GetEvaluation(EvalScore& score) const {
    score = EvalScore();
    // The field has 32 bits but a score has 16: 40000 becomes 32767 and -32768 becomes -32767.
    score.FromScore(std::clamp(evaluation, kLowestScore, kHighestScore));
}

void PeerMoveRecord::AnnotateMove(MoveNode& node) const {
    MoveAnnoBlock* annotations = node.GetAnnotations();
    // Without an annotation block there is nowhere to store the time or the evaluation, and the
    // node stays as it is.
    if (annotations == nullptr)
        return;
    annotations->SetTime(static_cast<std::int32_t>(GetTime().GetWord()));
    if (evaluation != 0) {
        EvalScore score;
        GetEvaluation(score);
        annotations->SetEngineEval(score);
    }
}

SString PeerMoveRecord::ToText() const {
    // The promotion flag follows from the piece, as the record carries no move flags of that kind.
    const std::uint8_t special = promotionPiece != 0 ? MoveFlag::kPromotion : 0;
    EvalScore score;
    GetEvaluation(score);
    SString text("Move=");
    text += CompactMove(fromSquare, toSquare, special, promotionPiece).ToText();
    text += " nMove=";
    text += static_cast<int>(moveIndex);
    text += " secs=";
    text += timeHundredths;
    text += " eval=";
    text += score.ToText();
    text += " idGame=";
    text += sessionId;
    return text;
}
