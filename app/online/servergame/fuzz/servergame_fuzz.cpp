// The payloads a played server game takes from the wire: the input's first byte picks the
// reader, the rest is its payload. Each is handed to a running session with a board of the
// fuzz target, as the lobby would; no reader may take more than the payload holds, and the
// session's state must stay consistent (a finished game reported once).
#include "app/core/data/databuffer.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/models/clockstaterecord.h"
#include "app/online/models/playgamesession.h"
#include "app/online/models/sessionhost.h"
#include "app/online/models/sessionreport.h"
#include "app/online/models/startgamedata.h"

#include <cstdint>
#include <cstdlib>

namespace servergame_fuzz {

// Answers the session without a lobby. Own id 41 is the ownId that Start() gives the game, a sent
// message is reported with 1, and the clock stands at 100000, so that an input runs the same way
// each time.
class Host : public SessionHost {
public:
    int Send(const SocketsMessage&, std::int32_t) override { return 1; }
    std::int32_t GetOwnId() const override { return 41; }
    SString GetOwnName() const override { return "Walda"; }
    std::uint32_t GetOwnStatus() const override { return 0; }
    bool IsSysop() const override { return false; }
    bool IsGuest() const override { return false; }
    bool IsVariantAllowed(int variant) const override { return variant == 0; }
    SString GetUserName(std::int32_t) const override { return SString(); }
    const PlayerItem* FindPlayer(std::int32_t) const override { return nullptr; }
    void RemoveSession(GameSession&) override {}
    void Reconnect() override {}
    bool AskYesNo(const SString&) override { return false; }
    void ShowInfo(const SString&) override {}
    void Broadcast(std::int32_t) override {}
    std::uint32_t Now() const override { return now; }
    void SetDelayTimer(ActionDelayQueue&, bool) override {}
    std::uint32_t now = 100000;
};

// A board that counts plies and takes every move.
class Board : public PlaySessionKernelLink, public LinkHdl {
public:
    // Counts the ply without looking at the record, so the position plays no part in whether a
    // move is taken.
    long OnMove(void*) {
        ++plies;
        return 1;
    }
    int GetResult() const override { return result; }
    // The value is kept, so that the session finds the game decided when it asks for the result
    // later.
    void SetResult(int value) override { result = value; }
    int GetPlyCount() const override { return plies; }
    // The user moves at even counts (0, 2, 4), as the side that begins.
    bool IsUserToMove() const override { return plies % 2 == 0; }
    std::int32_t GetLagAverage() const override { return 0; }
    void ShowMessage(const SString&) override {}
    void ShowClockText(const SString&) override {}
    void StopClock() override {}
    void BeginRunning() override {}
    void EndPlay() override {}
    void ClaimFlag() override {}
    void ResignForUser() override {}
    void OnOpponentResigned() override {}
    void OnOpponentLostOnTime() override {}
    void OnOpponentDrawOffer() override {}
    void OnOpponentAcceptedDraw() override {}
    void OnDrawDeclined() override {}
    bool OnTakebackRequest() override { return false; }
    void OnTakebackGranted() override {}
    void OnTakebackRefused() override {}
    void ShowLagSummary() override {}
    bool IsDrawOfferAllowed() const override { return true; }
    int result = 3;
    int plies = 0;
};

// The user is 41 and the opponent 52; Run() uses the same game number 3101 and sender 52 for what
// it feeds in.
RZStartGameData Start() {
    RZStartGameData start;
    start.sessionId = 3101;
    start.firstPlayerId = 41;
    start.secondPlayerId = 52;
    start.ownId = 41;
    start.flags = RZStartGameData::kTimed;
    return start;
}

// The position may reach 4 + length: with 10 payload bytes 14 passes and 15 aborts.
void CheckInside(const DataBuffer& payload, std::int32_t length) {
    if (payload.GetPosition() > 4 + length)
        std::abort();
}

// Host, board and session are new for each input, so nothing carries over to the next one. Host
// and board are declared before the session, which is handed pointers to both, and so are
// destroyed after it.
void Run(std::uint8_t kind, const DataBuffer& payload, std::int32_t length) {
    Host host;
    Board board;
    PlayGameSession session(Start());
    session.SetHost(&host);
    session.AttachKernel(&board, Link(&board, static_cast<Link::Function>(&Board::OnMove)));
    session.OnBoardReady(true);
    // Host and kernel are attached and the board is ready by now; this answer in the opponent's
    // name completes the set-up before the fuzzed payload comes in.
    session.TakeRequest(RZGameStatusChange(PlayGameSession::kHandshakeWhiteAnswer, 3101, 52));
    SocketsMessage message(UserDataMessage::kType, payload, 52, 0);
    // The remainder maps each byte value to one of the six cases: 13 picks case 1, 255 picks case
    // 3.
    switch (kind % 6) {
    case 0:
        message.subType = GameSession::kSessionRequestSubType;
        session.HandleSessionRequest(message);
        break;
    case 1: {
        SessionMoveRecord record;
        // Only a record that was read successfully goes on to the session.
        if (record.Read(message))
            session.OnMoveRecord(record);
        break;
    }
    case 2: {
        SessionGameActionData action;
        if (action.Read(message))
            session.HandleGameMessage(action);
        break;
    }
    case 3: {
        ClockStateRecord clock;
        // Just the reading is exercised here; the session does not get the record.
        clock.Read(message);
        break;
    }
    case 4: {
        SessionReport report;
        report.Read(message);
        break;
    }
    default: {
        DataBuffer& buffer = message.GetReadStream();
        RZStartGameData next;
        // A payload that reads well but does not match the running game stops here. The position
        // is checked below in either case.
        if (next.ReadPayload(buffer, true) && session.MatchesStartData(next))
            session.StartNextGame(next);
        CheckInside(buffer, length);
        break;
    }
    }
    // Whichever case ran, the game may have been reported once or not at all.
    if (session.GetReportCount() > 1)
        std::abort();
}

} // namespace servergame_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no byte to pick the reader, and size - 1 would wrap around in the
    // unsigned type.
    if (size < 1)
        return 0;
    // An input of one byte gives length 0, so the chosen reader meets an empty payload.
    const auto length = static_cast<std::int32_t>(size - 1);
    DataBuffer payload(data + 1, length);
    payload.Rewind();
    servergame_fuzz::Run(data[0], payload, length);
    return 0;
}
