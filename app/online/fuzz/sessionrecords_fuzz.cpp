// The readers of the session records a server or a peer sends: the input's first byte picks
// the record, the rest is the payload of a routed message. No reader may take more than the
// payload holds; a record that reads is written back and, where its form allows, read again
// to the same fields.
#include "app/chess/evalscore.h"
#include "app/chess/gamebody.h"
#include "app/chess/move.h"
#include "app/chess/movenode.h"
#include "app/online/models/gamerecord.h"
#include "app/online/models/peermoverecord.h"
#include "app/online/models/sessionaction.h"
#include "app/online/models/startgamedata.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Unlike assert, this check also works in builds that define NDEBUG; the abort is what the fuzzer
// reports as a crash.
void Require(bool condition) {
    if (!condition)
        std::abort();
}

void ReadStart(SocketsMessage& message) {
    RZStartGameData start;
    if (!start.Read(message))
        return;
    start.GetOpponentId();
    start.EngineTakesPartFor(start.firstPlayerId);
    start.EngineModeTwoFor(start.secondPlayerId);
    GameBody body;
    // CopyGameTo must succeed exactly when the record carries a game, so both a false success and
    // a false refusal stop the run.
    Require(start.CopyGameTo(body) == (start.GetGame() != nullptr));
    // Writing from the copy exercises the copy constructor together with the writer.
    const RZStartGameData copy(start);
    DataBuffer out;
    copy.WritePayload(out);
}

// A manual restart: a start record with the server's block, then a game record.
void ReadRestart(SocketsMessage& message) {
    DataBuffer& payload = message.GetReadStream();
    RZStartGameData start;
    GameRecord game;
    // Both records come from one buffer: the game starts where the start record ended, so it is
    // tried only after that one has read completely.
    if (start.ReadPayload(payload, true) && game.ReadPayload(payload)) {
        DataBuffer out;
        game.WritePayload(out);
    }
}

void ReadBroadcast(SocketsMessage& message) {
    RZStartBroadcastData broadcast;
    if (!broadcast.Read(message))
        return;
    SocketsMessage out = broadcast.ToMessage(RZStartBroadcastData::kAnnounceSubType);
    RZStartBroadcastData again;
    // The reader must accept what the writer made. The broadcaster's id is compared beside Equals,
    // so the round trip has to keep it in any case.
    Require(again.Read(out) && again.Equals(broadcast) &&
            again.broadcasterId == broadcast.broadcasterId);
}

void ReadAction(SocketsMessage& message) {
    SessionAction action;
    if (!action.Read(message))
        return;
    SocketsMessage out;
    action.ToMessage(out);
    SessionAction again;
    // Only the action type and value5 are held to the round trip; a difference in another field
    // does not stop the run.
    Require(again.Read(out) && again.actionType == action.actionType &&
            again.value5 == action.value5);
}

void ReadMove(SocketsMessage& message) {
    PeerMoveRecord record;
    if (!record.Read(message))
        return;
    Move move;
    record.ToMove(move);
    record.GetTime();
    record.ToText();
    MoveNode node;
    record.AnnotateMove(node);
    SocketsMessage out;
    // ToMessage may refuse a record that was read; the round trip is demanded only of those it
    // packs.
    if (record.ToMessage(out)) {
        PeerMoveRecord again;
        Require(again.Read(out) && again.evaluation == record.evaluation &&
                again.moveIndex == record.moveIndex);
    }
}

void ReadGame(SocketsMessage& message) {
    GameRecord record;
    if (record.FromMessage(message)) {
        SocketsMessage out;
        record.ToMessage(out);
    }
}

void ReadRecord(std::uint8_t kind, SocketsMessage& message) {
    // Each case sets the subtype before its reader sees the message, since the input supplies only
    // the selector and the payload. Selector 8 gives 8 % 6 = 2, a broadcast; 5 and 11 both reach
    // the game record.
    switch (kind % 6) {
    case 0:
        message.subType = RZStartGameData::kStartSubType;
        ReadStart(message);
        break;
    case 1:
        message.subType = RZStartGameData::kManualRestartSubType;
        ReadRestart(message);
        break;
    case 2:
        message.subType = RZStartBroadcastData::kAnnounceSubType;
        ReadBroadcast(message);
        break;
    case 3:
        message.subType = SessionAction::kSubType;
        ReadAction(message);
        break;
    case 4:
        message.subType = PeerMoveRecord::kSubType;
        ReadMove(message);
        break;
    default:
        message.subType = GameRecord::kSubType;
        ReadGame(message);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const auto length = static_cast<std::int32_t>(size - 1);
    SocketsMessage message(UserDataMessage::kType, DataBuffer(data + 1, length), 1, 0);
    ReadRecord(data[0], message);
    const DataBuffer& payload = message.GetStream();
    // The readers work on the message itself, so its stream shows how far they went. For 21 input
    // bytes the length is 20 and the position may be 24 at most.
    Require(payload.GetPosition() <= 4 + length && payload.GetDataLength() == length);
    return 0;
}
