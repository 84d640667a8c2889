// Two played sessions, White's and Black's, joined by a relay that carries every message one
// sends to the other: the handshake, moves taken once by their ply, abort and draw offers, the
// reconnected opponent's new id, the restart of a decided game, one report per game and the
// rating change of short games.
#include "app/chess/rzgame.h"
#include "app/core/tests/pumping.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/window/asynccaller.h"
#include "app/core/window/tests/libraryglobals.h"
#include "app/online/accounts/playerprofile.h"
#include "app/online/models/activitymonitor.h"
#include "app/online/models/challengeitem.h"
#include "app/online/models/gamerecord.h"
#include "app/online/models/gamereport.h"
#include "app/online/models/gamesessionwinlink.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/playgamesession.h"
#include "app/online/models/sessionhost.h"
#include "app/online/models/sessionreport.h"
#include "common/testing/testfolders.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace played_session_test {

constexpr std::int32_t kWhiteId = 41;
constexpr std::int32_t kBlackId = 52;
constexpr std::int32_t kSessionId = 3101;

class Relay;

// One client's lobby: what its session sends goes onto the relay.
class RelayHost : public SessionHost {
public:
    RelayHost(Relay& relay, std::int32_t ownId, const char* name)
        : relay(relay), ownId(ownId), name(name) {}
    int Send(const SocketsMessage& message, std::int32_t sendFlag) override;
    std::int32_t GetOwnId() const override { return ownId; }
    SString GetOwnName() const override { return name; }
    std::uint32_t GetOwnStatus() const override { return 0; }
    bool IsSysop() const override { return false; }
    bool IsGuest() const override { return false; }
    bool IsVariantAllowed(int variant) const override { return variant == 0; }
    SString GetUserName(std::int32_t userId) const override {
        auto found = names.find(userId);
        return found == names.end() ? SString() : SString(found->second.c_str());
    }
    const PlayerItem* FindPlayer(std::int32_t userId) const override {
        auto found = players.find(userId);
        return found == players.end() ? nullptr : &found->second;
    }
    void RemoveSession(GameSession&) override {}
    void Reconnect() override {}
    bool AskYesNo(const SString& question) override {
        questions.push_back(question.GetStr());
        return answerYes;
    }
    void ShowInfo(const SString& text) override { infos.push_back(text.GetStr()); }
    void Broadcast(std::int32_t) override {}
    std::uint32_t Now() const override;
    void SetDelayTimer(ActionDelayQueue&, bool) override {}

    // The request codes sent, in order.
    std::vector<std::int32_t> Codes() const {
        std::vector<std::int32_t> codes;
        for (SocketsMessage message : sent)
            if (message.subType == GameSession::kSessionRequestSubType) {
                RZGameStatusChange request;
                request.FromMessage(message);
                codes.push_back(request.code);
            }
        return codes;
    }
    int Count(std::uint16_t subType) const {
        int count = 0;
        for (const SocketsMessage& message : sent)
            count += message.subType == subType ? 1 : 0;
        return count;
    }

    Relay& relay;
    std::int32_t ownId;
    const char* name;
    std::map<std::int32_t, std::string> names;
    std::map<std::int32_t, PlayerItem> players;
    std::vector<SocketsMessage> sent;
    std::vector<std::string> questions;
    std::vector<std::string> infos;
    bool answerYes = true;
    PlayGameSession* peer = nullptr;
    // Messages to the peer are dropped (a lost connection).
    bool cut = false;
};

// The messages between the two clients, delivered in order when the test pumps.
class Relay {
public:
    void Post(RelayHost& from, const SocketsMessage& message) {
        if (!from.cut && from.peer)
            queue.push_back({from.peer, message});
    }
    void Pump() {
        while (!queue.empty()) {
            auto [target, message] = queue.front();
            queue.pop_front();
            Deliver(*target, message);
        }
    }
    static void Deliver(PlayGameSession& target, SocketsMessage& message) {
        if (message.subType == GameSession::kSessionRequestSubType) {
            target.HandleSessionRequest(message);
        } else if (message.subType == SessionGameActionData::kSubType) {
            SessionGameActionData record;
            if (record.Read(message))
                target.HandleGameMessage(record);
        }
    }

    std::uint32_t now = 100000;
    std::deque<std::pair<PlayGameSession*, SocketsMessage>> queue;
};

int RelayHost::Send(const SocketsMessage& message, std::int32_t) {
    sent.push_back(message);
    relay.Post(*this, message);
    return 1;
}

std::uint32_t RelayHost::Now() const {
    return relay.now;
}

// A board of the test: plies counted, the result, the user's turn by the ply's parity.
class TestKernel : public PlaySessionKernelLink, public LinkHdl {
public:
    TestKernel(PlayGameSession& session, bool white) : session(session), white(white) {
        session.AttachKernel(this, Link(this, static_cast<Link::Function>(&TestKernel::OnMove)));
    }
    long OnMove(void* argument) {
        const auto* record = static_cast<const SessionMoveRecord*>(argument);
        applied.push_back(record->moveIndex);
        times.push_back(record->timeHundredths);
        ++plies;
        return 1;
    }
    // The user moves: the session sends the record of the new ply.
    void UserMoves(std::int32_t hundredths = 150) {
        ++plies;
        session.SendUserMove(Move(12, 28, 0), plies - 1, hundredths, 0);
    }

    int GetResult() const override { return result; }
    void SetResult(int value) override { result = value; }
    int GetPlyCount() const override { return plies; }
    bool IsUserToMove() const override { return (plies % 2 == 0) == white; }
    std::int32_t GetLagAverage() const override { return 0; }
    void ShowMessage(const SString& text) override { comments.push_back(text.GetStr()); }
    void ShowClockText(const SString& text) override { clockText = text.GetStr(); }
    void StopClock() override { ++clockStops; }
    void BeginRunning() override { ++runs; }
    void EndPlay() override { ended = true; }
    void ClaimFlag() override {
        if (!IsUserToMove() && result == 3)
            result = white ? 2 : 0;
    }
    void ResignForUser() override { result = white ? 0 : 2; }
    void OnOpponentResigned() override { result = white ? 2 : 0; }
    void OnOpponentLostOnTime() override { result = white ? 2 : 0; }
    void OnOpponentDrawOffer() override { ++drawOffers; }
    void OnOpponentAcceptedDraw() override { result = 1; }
    void OnDrawDeclined() override {}
    bool OnTakebackRequest() override { return true; }
    void OnTakebackGranted() override {}
    void OnTakebackRefused() override {}
    void ShowLagSummary() override {}
    bool IsDrawOfferAllowed() const override { return true; }
    void OnGameOver() override { resultAtGameOver = result; }

    PlayGameSession& session;
    bool white;
    int result = 3;
    // The result the kernel held when the session told it the game was over (and it kept the
    // game); -1 before.
    int resultAtGameOver = -1;
    int plies = 0;
    int clockStops = 0;
    int runs = 0;
    int drawOffers = 0;
    bool ended = false;
    std::string clockText;
    std::vector<int> applied;
    std::vector<std::int32_t> times;
    std::vector<std::string> comments;
};

RZStartGameData Start(std::int32_t ownId, std::uint32_t flags = RZStartGameData::kTimed) {
    RZStartGameData start;
    start.sessionId = kSessionId;
    start.firstPlayerId = kWhiteId;
    start.secondPlayerId = kBlackId;
    start.firstPlayerName = "Walda";
    start.secondPlayerName = "Bertil";
    start.ownId = ownId;
    start.flags = flags;
    start.clock = ClockParams(5, 0, 0);
    return start;
}

class PlayedSessions : public testing::Test {
protected:
    void SetUp() override {
        setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
        SetProgramMessageManager(&messages);
        previousUi = plat::SetUiService(&ui);
        Open(RZStartGameData::kTimed);
    }
    void TearDown() override {
        whiteKernel.reset();
        blackKernel.reset();
        plat::SetUiService(previousUi);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }
    void Open(std::uint32_t flags) {
        white = std::make_unique<PlayGameSession>(Start(kWhiteId, flags));
        black = std::make_unique<PlayGameSession>(Start(kBlackId, flags));
        white->SetHost(&whiteHost);
        black->SetHost(&blackHost);
        whiteHost.peer = black.get();
        blackHost.peer = white.get();
        whiteKernel = std::make_unique<TestKernel>(*white, true);
        blackKernel = std::make_unique<TestKernel>(*black, false);
    }
    // Both boards ready, the handshake done: the game runs.
    void Begin() {
        white->OnBoardReady(true);
        black->OnBoardReady(true);
        relay.Pump();
        ASSERT_TRUE(white->IsRunning());
        ASSERT_TRUE(black->IsRunning());
    }
    // The side to move moves and the move arrives.
    void Play(int plies) {
        for (int i = 0; i < plies; ++i) {
            TestKernel& mover = whiteKernel->IsUserToMove() ? *whiteKernel : *blackKernel;
            mover.UserMoves();
            relay.Pump();
        }
    }
    // The latest move record White sent, as it went out.
    SessionGameActionData LastWhiteMove() {
        for (auto it = whiteHost.sent.rbegin(); it != whiteHost.sent.rend(); ++it)
            if (it->subType == SessionGameActionData::kSubType) {
                SocketsMessage copy = *it;
                SessionGameActionData record;
                record.Read(copy);
                return record;
            }
        return {};
    }

    ProgramMessageManager messages{0};
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    Relay relay;
    RelayHost whiteHost{relay, kWhiteId, "Walda"};
    RelayHost blackHost{relay, kBlackId, "Bertil"};
    std::unique_ptr<PlayGameSession> white;
    std::unique_ptr<PlayGameSession> black;
    std::unique_ptr<TestKernel> whiteKernel;
    std::unique_ptr<TestKernel> blackKernel;
};

TEST_F(PlayedSessions, TheHandshakeStartsBothSidesOnce) {
    white->OnBoardReady(true);
    EXPECT_EQ(whiteKernel->clockText, "WAIT");
    EXPECT_TRUE(white->IsRetryArmed());
    relay.Pump();
    // Black's board was not ready: he answers, and starts once his board is.
    EXPECT_TRUE(black->IsHandshakeDone());
    EXPECT_FALSE(black->IsRunning());
    black->OnBoardReady(true);
    relay.Pump();
    EXPECT_TRUE(white->IsRunning());
    EXPECT_TRUE(black->IsRunning());
    EXPECT_FALSE(white->IsRetryArmed());
    EXPECT_EQ(whiteKernel->runs, 1);
    EXPECT_EQ(blackKernel->runs, 1);
    EXPECT_EQ(whiteHost.Codes(), (std::vector<std::int32_t>{400}));
    EXPECT_EQ(blackHost.Codes(), (std::vector<std::int32_t>{401}));
}

TEST_F(PlayedSessions, NoAnswerToTheStartAsksAndNoAbortsTheGame) {
    whiteHost.cut = true;
    whiteHost.answerYes = false;
    white->OnBoardReady(true);
    relay.now += PlayGameSession::kHandshakeRetryMs - 1;
    white->OnTimerTick();
    EXPECT_TRUE(whiteHost.questions.empty());
    relay.now += 1;
    white->OnTimerTick();
    ASSERT_EQ(whiteHost.questions.size(), 1u);
    EXPECT_NE(whiteHost.questions[0].find(" retry?"), std::string::npos);
    EXPECT_TRUE(white->IsFinished());
    EXPECT_TRUE(white->IsAborted());
    EXPECT_EQ(white->GetReportCount(), 1);
}

TEST_F(PlayedSessions, AMoveArrivingTwiceIsAppliedOnceAndALowerPlyIsDropped) {
    Begin();
    Play(1);
    ASSERT_EQ(blackKernel->applied, (std::vector<int>{0}));
    // The same record again (the second path), then an older one.
    SessionGameActionData again = LastWhiteMove();
    black->HandleGameMessage(again);
    SessionMoveRecord older;
    older.sessionId = kSessionId;
    older.moveIndex = -1;
    black->OnMoveRecord(older);
    // A record of another session.
    SessionMoveRecord foreign;
    foreign.sessionId = kSessionId + 1;
    foreign.moveIndex = 5;
    black->OnMoveRecord(foreign);
    EXPECT_EQ(blackKernel->applied, (std::vector<int>{0}));
    Play(2);
    EXPECT_EQ(blackKernel->applied, (std::vector<int>{0, 2}));
    EXPECT_EQ(whiteKernel->applied, (std::vector<int>{1}));
}

// After a reconnection the server sends the whole game again, the user's own moves among it:
// the plies the board holds are not played again; the first ply beyond them is.
TEST_F(PlayedSessions, ThePliesOfTheWholeGameSentAgainAreNotPlayedTwice) {
    Begin();
    Play(2);
    ASSERT_EQ(blackKernel->applied, (std::vector<int>{0}));
    for (std::int16_t ply = 0; ply < 3; ++ply) {
        SessionMoveRecord record;
        record.sessionId = kSessionId;
        record.moveIndex = ply;
        record.fromSquare = 12;
        record.toSquare = 28;
        black->OnMoveRecord(record);
    }
    EXPECT_EQ(blackKernel->applied, (std::vector<int>{0, 2})) << "his own ply 1 is his";
}

TEST_F(PlayedSessions, ANegativeTimeIsReplacedInATimedGame) {
    Begin();
    whiteKernel->plies = 1;
    SessionMoveRecord forged;
    forged.sessionId = kSessionId;
    forged.moveIndex = 0;
    forged.timeHundredths = -500;
    forged.fromSquare = 12;
    forged.toSquare = 28;
    black->OnMoveRecord(forged);
    ASSERT_EQ(blackKernel->times.size(), 1u);
    EXPECT_GE(blackKernel->times[0], 0);
}

struct AbortCase {
    const char* name;
    int plies;         // plies played before the abort command
    bool byWhite;      // who gives it
    bool abortsAtOnce; // the game ends at once, without the opponent's consent
    bool offerSent;    // else an offer (280) goes out
};

class PlayedAbort : public PlayedSessions, public testing::WithParamInterface<AbortCase> {};

TEST_P(PlayedAbort, AbortAloneOnlyAtTheStart) {
    const AbortCase& c = GetParam();
    Begin();
    Play(c.plies);
    PlayGameSession& giver = c.byWhite ? *white : *black;
    RelayHost& host = c.byWhite ? whiteHost : blackHost;
    const std::size_t before = host.Codes().size();
    giver.OfferAbort();
    relay.Pump();
    const std::vector<std::int32_t> codes = host.Codes();
    const std::vector<std::int32_t> added(codes.begin() + static_cast<long>(before), codes.end());
    EXPECT_EQ(giver.IsFinished(), c.abortsAtOnce);
    EXPECT_EQ(!added.empty() && added[0] == PlayGameSession::kAborted, c.abortsAtOnce);
    EXPECT_EQ(!added.empty() && added[0] == PlayGameSession::kAbortOffer, c.offerSent);
    if (c.abortsAtOnce) {
        EXPECT_TRUE(white->IsFinished() && black->IsFinished()) << "both sides end";
        // Play ends on both boards: neither clock runs on.
        EXPECT_TRUE(whiteKernel->ended && blackKernel->ended) << "both clocks stop";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayedAbort,
    testing::Values(AbortCase{"WhiteBeforeAnyMove", 0, true, true, false},
                    AbortCase{"BlackBeforeAnyMove", 0, false, true, false},
                    AbortCase{"WhiteAfterHisFirstMove", 1, true, true, false},
                    AbortCase{"BlackAfterWhitesFirstMove", 1, false, false, false},
                    AbortCase{"WhiteAfterTwoPlies", 2, true, false, false},
                    AbortCase{"BlackAfterTenPlies", 10, false, false, false},
                    AbortCase{"BlackAfterElevenPlies", 11, false, false, true},
                    AbortCase{"WhiteAfterTwelvePlies", 12, true, false, true}),
    [](const testing::TestParamInfo<AbortCase>& info) { return info.param.name; });

TEST_F(PlayedSessions, ASecondAbortOfferNeedsMoreThanTenPlies) {
    Begin();
    Play(12);
    black->OfferAbort();
    relay.Pump();
    ASSERT_TRUE(white->HasOpponentAbortOffer());
    white->DeclineOffer();
    relay.Pump();
    EXPECT_FALSE(black->HasOwnAbortOffer() && white->HasOpponentAbortOffer());
    // Neither side may offer again within ten plies of that offer.
    Play(4);
    white->OfferAbort();
    black->OfferAbort();
    relay.Pump();
    EXPECT_FALSE(black->HasOpponentAbortOffer());
    EXPECT_FALSE(white->HasOpponentAbortOffer());
    Play(8);
    white->OfferAbort();
    relay.Pump();
    EXPECT_TRUE(black->HasOpponentAbortOffer());
}

TEST_F(PlayedSessions, SimultaneousAbortOffersAbortTheGame) {
    Begin();
    Play(12);
    white->OfferAbort();
    black->OfferAbort();
    relay.Pump();
    EXPECT_TRUE(white->IsAborted());
    EXPECT_TRUE(black->IsAborted());
    EXPECT_TRUE(white->IsFinished());
    EXPECT_TRUE(black->IsFinished());
    EXPECT_EQ(white->GetReportCount(), 1);
    EXPECT_EQ(black->GetReportCount(), 1);
}

TEST_F(PlayedSessions, AcceptingTheOpponentsAbortOfferEndsBothSides) {
    Begin();
    Play(12);
    white->OfferAbort();
    relay.Pump();
    black->OfferAbort();
    relay.Pump();
    EXPECT_TRUE(black->IsFinished());
    EXPECT_TRUE(white->IsFinished());
    EXPECT_TRUE(white->IsAborted());
}

TEST_F(PlayedSessions, MovingDeclinesADrawOfferAndOffersLapse) {
    Begin();
    Play(4);
    // White offers a draw and moves; Black sees the offer until he moves himself.
    white->OfferDraw();
    relay.Pump();
    ASSERT_TRUE(black->HasOpponentDrawOffer());
    Play(1);
    EXPECT_TRUE(black->HasOpponentDrawOffer()) << "the offer stands while Black thinks";
    Play(1);
    EXPECT_FALSE(black->HasOpponentDrawOffer()) << "Black's move declined it";
    // Accepting ends both sides in a draw.
    Play(1);
    black->OfferDraw();
    relay.Pump();
    ASSERT_TRUE(white->HasOpponentDrawOffer());
    white->AcceptDraw();
    relay.Pump();
    EXPECT_EQ(blackKernel->result, 1);
    EXPECT_TRUE(black->IsFinished());
}

// The opponent's resignation and his acceptance of a draw set the result as they arrive, and
// the game is over (the kernel keeps it) only after that: the kept game holds the result.
TEST_F(PlayedSessions, TheGameIsOverWithTheResultTheOpponentsLastWordSet) {
    struct Case {
        const char* name;
        bool whiteEnds; // White resigns or accepts Black's offer; else Black does, White's
        bool resigns;
        int result;
    };
    for (const Case& c :
         {Case{"WhiteResigns", true, true, 0}, Case{"BlackResigns", false, true, 2},
          Case{"WhiteAccepts", true, false, 1}, Case{"BlackAccepts", false, false, 1}}) {
        Open(RZStartGameData::kTimed);
        Begin();
        Play(6);
        PlayGameSession& ender = c.whiteEnds ? *white : *black;
        PlayGameSession& other = c.whiteEnds ? *black : *white;
        TestKernel& told = c.whiteEnds ? *blackKernel : *whiteKernel;
        if (c.resigns) {
            ender.Resign();
        } else {
            other.OfferDraw();
            relay.Pump();
            ASSERT_TRUE(ender.HasOpponentDrawOffer()) << c.name;
            ender.AcceptDraw();
        }
        relay.Pump();
        EXPECT_TRUE(other.IsFinished()) << c.name;
        EXPECT_EQ(told.result, c.result) << c.name;
        EXPECT_EQ(told.resultAtGameOver, c.result) << c.name;
    }
}

// A resumed game: each side's start reaches the other, which reports the game to the server
// (White's name, Black's name, the clock terms) instead of announcing the start to the user.
TEST_F(PlayedSessions, AResumedGamesStartIsReportedToTheServer) {
    Open(RZStartGameData::kTimed | PlayGameSession::kResumedGame);
    Begin();
    for (RelayHost* host : {&whiteHost, &blackHost}) {
        ASSERT_EQ(host->Count(PlayGameSession::kResumeReportSubType), 1) << host->name;
        for (SocketsMessage report : host->sent) {
            if (report.subType != PlayGameSession::kResumeReportSubType)
                continue;
            EXPECT_EQ(report.value, 1);
            EXPECT_EQ(report.userId, host->ownId);
            SString whiteName;
            SString blackName;
            report.GetStream().Rewind();
            ASSERT_TRUE(report.GetStream().ReadString(whiteName, 100));
            ASSERT_TRUE(report.GetStream().ReadString(blackName, 100));
            EXPECT_STREQ(whiteName.GetStr(), "Walda");
            EXPECT_STREQ(blackName.GetStr(), "Bertil");
            ClockParams clock;
            clock.Read(report.GetStream());
            EXPECT_EQ(clock.minutes, 5);
        }
    }
    EXPECT_TRUE(whiteHost.infos.empty()) << "no start box in a resumed game";
}

TEST_F(PlayedSessions, TheReconnectedOpponentsNewIdIsTaken) {
    Begin();
    Play(3);
    // Black logs on again as 77 and announces the game's reconnection.
    constexpr std::int32_t kNewBlackId = 77;
    whiteHost.names[kNewBlackId] = "Bertil";
    RZGameStatusChange hello(PlayGameSession::kReconnectHello, kSessionId, kNewBlackId);
    EXPECT_TRUE(white->TakeRequest(hello));
    EXPECT_EQ(white->GetOpponentId(), kNewBlackId);
    // Requests of the new id are taken, the old id's no longer.
    RZGameStatusChange offer(PlayGameSession::kDrawOffer, kSessionId, kNewBlackId);
    EXPECT_TRUE(white->TakeRequest(offer));
    EXPECT_TRUE(white->HasOpponentDrawOffer());
    RZGameStatusChange old(PlayGameSession::kResigned, kSessionId, kBlackId);
    EXPECT_FALSE(white->TakeRequest(old));
    // Another member of the room is not taken for the opponent.
    whiteHost.names[88] = "Mallory";
    RZGameStatusChange forged(PlayGameSession::kReconnectHello, kSessionId, 88);
    white->TakeRequest(forged);
    EXPECT_EQ(white->GetOpponentId(), kNewBlackId);
}

TEST_F(PlayedSessions, ARestartOfADecidedGameSendsItsResult) {
    Begin();
    Play(6);
    // White's flag fell while he was away: his kernel holds Black's win.
    whiteKernel->result = 0;
    whiteHost.sent.clear();
    white->OnRestartGame(Start(kWhiteId));
    EXPECT_EQ(whiteHost.Codes(), (std::vector<std::int32_t>{0}));
    ASSERT_FALSE(whiteKernel->comments.empty());
    EXPECT_EQ(whiteKernel->comments.back(), "Walda: Flag while disconnected");
    // An open game announces the reconnection instead: 402, then the game asked for (503).
    blackHost.sent.clear();
    black->OnRestartGame(Start(kBlackId));
    EXPECT_EQ(blackHost.Codes(), (std::vector<std::int32_t>{402, 503}));
    EXPECT_TRUE(black->IsReconnectAnnounced());
    relay.Pump();
    EXPECT_FALSE(black->IsReconnectAnnounced()) << "the answer 403 came";
}

// The server went down and both players logged on again under new ids: the restart record
// names them so. Each side announces the reconnection to the opponent's id now, and the names
// stay the players'; a record that names another player under the id keeps the old one.
TEST_F(PlayedSessions, ARestartRecordGivesTheOpponentsIdOfNow) {
    Begin();
    Play(3);
    constexpr std::int32_t kNewWhiteId = 76;
    constexpr std::int32_t kNewBlackId = 77;
    RZStartGameData restart = Start(kNewBlackId);
    restart.firstPlayerId = kNewWhiteId;
    restart.secondPlayerId = kNewBlackId;
    blackHost.sent.clear();
    black->OnRestartGame(restart);
    EXPECT_EQ(black->GetOpponentId(), kNewWhiteId);
    ASSERT_FALSE(blackHost.sent.empty());
    EXPECT_EQ(blackHost.sent.front().value, kNewWhiteId) << "the reconnection's 402";
    EXPECT_STREQ(black->GetOpponentName().GetStr(), "Walda");
    EXPECT_STREQ(black->GetOwnName().GetStr(), "Bertil");

    RZStartGameData stranger = Start(kWhiteId);
    stranger.secondPlayerId = 88;
    stranger.secondPlayerName = "Mallory";
    white->OnRestartGame(stranger);
    EXPECT_EQ(white->GetOpponentId(), kBlackId) << "Mallory is not taken for Bertil";
}

TEST_F(PlayedSessions, OneReportPerGameWhateverResultsArrive) {
    Begin();
    Play(6);
    // White resigns as his kernel does: the request, then the result.
    whiteKernel->result = 0;
    white->Resign();
    white->SendResult(0);
    relay.Pump();
    for (const std::int32_t code : {2, 285, 301}) {
        RZGameStatusChange late(code, kSessionId, PlayGameSession::kServerId);
        black->TakeRequest(late);
    }
    EXPECT_EQ(blackHost.Count(SessionReport::kSubType), 1);
    EXPECT_EQ(whiteHost.Count(SessionReport::kSubType), 1);
    EXPECT_EQ(blackKernel->result, 0) << "Black won by White's resignation";
}

struct RatingCase {
    const char* name;
    int plies;
    bool rated;
    bool changes;
};

class PlayedRating : public PlayedSessions, public testing::WithParamInterface<RatingCase> {};

TEST_P(PlayedRating, ShortGamesChangeNoRating) {
    const RatingCase& c = GetParam();
    Open(RZStartGameData::kTimed | (c.rated ? RZStartGameData::kRated : 0u));
    Begin();
    Play(c.plies);
    int changes = 0;
    black->ratingChanged = [&changes](int, bool) { ++changes; };
    white->Resign();
    relay.Pump();
    EXPECT_EQ(black->UpdateRatingEstimate(), c.changes);
    EXPECT_EQ(changes, c.changes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayedRating,
                         testing::Values(RatingCase{"ThreePlies", 3, true, false},
                                         RatingCase{"FourPlies", 4, true, true},
                                         RatingCase{"UnratedFourPlies", 4, false, false}),
                         [](const testing::TestParamInfo<RatingCase>& info) {
                             return info.param.name;
                         });

TEST_F(PlayedSessions, AFlagFallPingsAndClaimsWhenNoAnswerComes) {
    Begin();
    Play(4);
    // White is to move; Black's clock shows White's flag fallen, and White's client is gone.
    blackHost.cut = true;
    black->PingForFlag();
    EXPECT_TRUE(black->IsWatchdogArmed());
    EXPECT_EQ(black->GetWatchdogPeriod(), PlayGameSession::kFlagWaitMs);
    black->OnSent(0);
    relay.now += PlayGameSession::kFlagWaitMs;
    black->OnTimerTick();
    EXPECT_EQ(blackKernel->result, 0);
    EXPECT_TRUE(black->IsFinished());
}

TEST_F(PlayedSessions, APingAnswerExtendsTheFlagWait) {
    Begin();
    Play(3);
    black->PingForFlag();
    relay.Pump();
    EXPECT_EQ(black->GetWatchdogPeriod(), PlayGameSession::kFlagWaitAfterAnswerMs);
    EXPECT_EQ(whiteKernel->comments.back(), ".");
}

TEST_F(PlayedSessions, AClaimWithinTwentySecondsSendsNothing) {
    Begin();
    Play(4);
    relay.now += PlayGameSession::kClaimSpacingMs + 1;
    whiteHost.sent.clear();
    white->ClaimWinOnDisconnect();
    white->ClaimWinOnDisconnect();
    EXPECT_EQ(whiteHost.Codes(), (std::vector<std::int32_t>{PlayGameSession::kDisconnectClaim}));
}

TEST_F(PlayedSessions, TheRematchChallengeTakesTheGamesTermsWithTheColoursSwapped) {
    Begin();
    Play(6);
    ChallengeItem challenge;
    white->MakeRematchChallenge(challenge);
    EXPECT_EQ(challenge.challengerId, kWhiteId);
    EXPECT_EQ(challenge.targetId, kBlackId);
    EXPECT_EQ(challenge.colour, 2) << "the user played White";
    EXPECT_EQ(challenge.GetState(), 1);
    EXPECT_EQ(challenge.challengeFlags, ChallengeItem::kTimed);
    EXPECT_EQ(challenge.clock, ClockParams(5, 0, 0));
    EXPECT_EQ(std::string(challenge.GetName().GetStr()), "Bertil");
    black->MakeRematchChallenge(challenge);
    EXPECT_EQ(challenge.colour, 1);
    int sent = 0;
    white->rematchSender = [&sent](const PlayGameSession&) { return ++sent == 1; };
    EXPECT_TRUE(white->OfferRematch());
    EXPECT_FALSE(white->OfferRematch()) << "the lobby sends no second one";
}

// A monitor that counts every interval it is stopped in; the games made while the maker is
// installed get one each.
class CountingMonitor : public ActivityMonitor {
public:
    CountingMonitor() { made.push_back(this); }
    ~CountingMonitor() override { std::erase(made, this); }
    static std::unique_ptr<ActivityMonitor> Make() { return std::make_unique<CountingMonitor>(); }
    void Reset() override { count = 0; }
    void Start() override { running = true; }
    void Stop() override {
        if (running)
            ++count;
        running = false;
    }
    std::int32_t GetCount() const override { return count; }

    static std::vector<CountingMonitor*> made;
    bool running = false;
    std::int32_t count = 0;
};
std::vector<CountingMonitor*> CountingMonitor::made;

// The report's activity count as the server reads it.
std::int32_t ReportedActivity(const RelayHost& host) {
    for (SocketsMessage message : host.sent)
        if (message.subType == SessionReport::kSubType) {
            EXPECT_EQ(message.value, 1) << "the report goes to the server";
            SessionReport read;
            EXPECT_TRUE(read.Read(message));
            return read.sessionValue;
        }
    return -1;
}

class PlayedActivity : public PlayedSessions {
protected:
    void SetUp() override {
        ActivityMonitor::SetMaker(&CountingMonitor::Make);
        PlayedSessions::SetUp();
    }
    void TearDown() override {
        PlayedSessions::TearDown();
        white.reset();
        black.reset();
        ActivityMonitor::SetMaker(nullptr);
    }
    // The monitor of the session.
    static CountingMonitor& MonitorOf(const PlayGameSession& session) {
        return const_cast<CountingMonitor&>(
            dynamic_cast<const CountingMonitor&>(session.GetActivityMonitor()));
    }
};

TEST_F(PlayedActivity, TheMonitorRunsBetweenMovesAndItsCountGoesIntoTheOneReport) {
    Begin();
    EXPECT_FALSE(MonitorOf(*black).running) << "nothing is measured before the first move";
    Play(1);
    EXPECT_TRUE(MonitorOf(*black).running) << "White's move arrived: Black's interval runs";
    EXPECT_TRUE(MonitorOf(*white).running) << "White's move made: his next interval runs";
    Play(3);
    EXPECT_EQ(MonitorOf(*black).count, 3) << "an interval ends with every move";
    whiteKernel->result = 0;
    white->Resign();
    white->SendResult(0);
    relay.Pump();
    EXPECT_EQ(ReportedActivity(blackHost), 4) << "the interval the game ended in counts too";
    EXPECT_FALSE(MonitorOf(*black).running) << "the finished game measures nothing";

    // The next game of the same players counts from 0.
    black->StartNextGame(Start(kBlackId));
    EXPECT_EQ(MonitorOf(*black).count, 0);
}

// A kernel whose game the report's analysis scores.
class ScoredKernel : public TestKernel {
public:
    using TestKernel::TestKernel;
    std::unique_ptr<RZGame> CopyGameForReport() override { return std::make_unique<RZGame>(); }
};

// The analysis of the test: the thread it ran on and the side it scored; it waits while held.
std::atomic<bool> scoringHeld{false};
std::atomic<bool> scoredOnTestThread{false};
std::atomic<int> scoresMade{0};
std::thread::id testThread;
std::int32_t ScoreOffThread(RZGame&, int side) {
    const bool onTestThread = std::this_thread::get_id() == testThread;
    scoredOnTestThread = onTestThread;
    // Held on the test thread nothing could let it go: it scores at once, and the test sees it.
    while (scoringHeld && !onTestThread)
        std::this_thread::yield();
    ++scoresMade;
    return 7 + side;
}

// Runs the calls posted so far: a call posted now runs after them.
void RunPostedCalls(AsyncCaller& caller) {
    static bool ran = false;
    ran = false;
    caller.PostObjectCall([](void*) { ran = true; }, nullptr);
    EXPECT_TRUE(coretest::PumpUntil([] { return ran; }));
}

// The cheating scores of the reports the host sent, in order.
std::vector<std::int32_t> ReportedScores(const RelayHost& host) {
    std::vector<std::int32_t> scores;
    for (SocketsMessage message : host.sent)
        if (message.subType == SessionReport::kSubType) {
            SessionReport read;
            EXPECT_TRUE(read.Read(message));
            scores.push_back(read.kernelValue);
        }
    return scores;
}

// The report's cheating score is worked out on another thread: the game ends at once, and
// the report follows with the score; a score that does not come within the wait lets the
// report go with 0, and the late score sends nothing more.
class PlayedCheatingScore : public PlayedSessions {
protected:
    void SetUp() override {
        testThread = std::this_thread::get_id();
        scoringHeld = false;
        scoresMade = 0;
        GameReport::SetCheatingScorer(&ScoreOffThread);
        PlayedSessions::SetUp();
        whiteKernel = std::make_unique<ScoredKernel>(*white, true);
        blackKernel = std::make_unique<ScoredKernel>(*black, false);
        Begin();
        Play(4);
    }
    void TearDown() override {
        scoringHeld = false;
        PlayedSessions::TearDown();
        white.reset();
        black.reset();
        GameReport::SetCheatingScorer(nullptr);
    }
    // White resigns; both games end.
    void WhiteResigns() {
        whiteKernel->result = 0;
        white->Resign();
        white->SendResult(0);
        relay.Pump();
        ASSERT_TRUE(white->IsFinished());
        ASSERT_TRUE(black->IsFinished());
    }

    coretest::LibraryGlobals globals;
    AsyncCaller caller;
};

TEST_F(PlayedCheatingScore, TheScoreIsWorkedOutOffTheThreadAndTheReportFollows) {
    ASSERT_NO_FATAL_FAILURE(WhiteResigns());
    ASSERT_TRUE(coretest::PumpUntil(
        [&] { return !white->IsReportPending() && !black->IsReportPending(); }));
    EXPECT_FALSE(scoredOnTestThread);
    EXPECT_EQ(ReportedScores(whiteHost), (std::vector<std::int32_t>{7})) << "White's side 0";
    EXPECT_EQ(ReportedScores(blackHost), (std::vector<std::int32_t>{8})) << "Black's side 1";
}

TEST_F(PlayedCheatingScore, AScoreThatTakesTooLongLetsTheReportGoWithoutIt) {
    scoringHeld = true;
    ASSERT_NO_FATAL_FAILURE(WhiteResigns());
    EXPECT_TRUE(white->IsReportPending());
    EXPECT_TRUE(ReportedScores(whiteHost).empty()) << "the report waits for its score";
    relay.now += PlayGameSession::kReportWaitMs;
    white->OnTimerTick();
    EXPECT_EQ(ReportedScores(whiteHost), (std::vector<std::int32_t>{0}));
    scoringHeld = false;
    ASSERT_TRUE(coretest::PumpUntil([&] { return !black->IsReportPending(); }));
    ASSERT_TRUE(coretest::PumpUntil([&] { return scoresMade == 2; }));
    // The late score of White's game comes through the queue and sends nothing.
    RunPostedCalls(caller);
    EXPECT_EQ(ReportedScores(whiteHost), (std::vector<std::int32_t>{0})) << "one report";
    EXPECT_EQ(white->GetReportCount(), 1);
}

TEST_F(PlayedCheatingScore, ASessionThatEndsWhileScoringSendsItsReportAndNothingAfter) {
    scoringHeld = true;
    ASSERT_NO_FATAL_FAILURE(WhiteResigns());
    white->Close();
    EXPECT_EQ(ReportedScores(whiteHost), (std::vector<std::int32_t>{0}));
    scoringHeld = false;
    white.reset();
    ASSERT_TRUE(coretest::PumpUntil([&] { return !black->IsReportPending(); }));
    EXPECT_EQ(ReportedScores(whiteHost), (std::vector<std::int32_t>{0}));
}

// What the window's opponent pane receives.
struct ProfileReceiver : public LinkHdl {
    long OnProfile(void* profile) {
        names.push_back(static_cast<const PlayerProfile*>(profile)->name.GetStr());
        return 0;
    }
    Link AsLink() { return Link(this, static_cast<Link::Function>(&ProfileReceiver::OnProfile)); }
    std::vector<std::string> names;
};

// The player queries (200) the host sent, by the name they ask for.
std::vector<std::string> PlayerQueries(const RelayHost& host) {
    std::vector<std::string> names;
    for (SocketsMessage message : host.sent)
        if (message.type == PlayGameSession::kPlayerQueryType) {
            SString name;
            message.GetReadStream().ReadString(name, 100);
            names.push_back(name.GetStr());
        }
    return names;
}

TEST_F(PlayedSessions, TheOpponentsProfileGoesOnceToTheRequesterThatAsked) {
    PlayerItem member(kBlackId, "Bertil");
    member.data.rank.code = 3;
    whiteHost.players.emplace(kBlackId, member);
    ProfileReceiver pane;
    white->RequestOpponentInfo(pane.AsLink());
    EXPECT_EQ(PlayerQueries(whiteHost), (std::vector<std::string>{"Bertil"}));

    PlayerProfile other;
    other.name = "Walda";
    EXPECT_FALSE(white->OnPlayerInfo(other)) << "another player's profile is not the opponent's";
    PlayerProfile answer;
    answer.name = "BERTIL";
    EXPECT_TRUE(white->OnPlayerInfo(answer));
    EXPECT_EQ(pane.names, (std::vector<std::string>{"BERTIL"}));
    EXPECT_FALSE(white->OnPlayerInfo(answer)) << "the requester was served and cleared";
    EXPECT_EQ(pane.names.size(), 1u);
}

TEST_F(PlayedSessions, AGuestOrUnlistedOpponentIsNotAskedFor) {
    ProfileReceiver pane;
    white->RequestOpponentInfo(pane.AsLink());
    PlayerItem guest(kBlackId, "Bertil");
    guest.data.rank.code = 0;
    whiteHost.players.emplace(kBlackId, guest);
    white->RequestOpponentInfo(pane.AsLink());
    EXPECT_TRUE(PlayerQueries(whiteHost).empty());
    EXPECT_TRUE(white->IsOpponentInfoRequested()) << "the requester waits all the same";
}

// The window link of a board that exists before its session.
class BoardLink : public GameSessionWinLink {
public:
    explicit BoardLink(PlayGameSession& session) : session(session) {}
    void SetDisplayFlags(std::uint32_t value) override { flags = value; }
    std::uint32_t GetDisplayFlags() const override { return flags; }
    SessionGameKernel* GetKernel() const override { return nullptr; }
    PlayGameSession& session;
    std::uint32_t flags = 0;
};

TEST(PlayedSessionForWindow, TheSessionOfAnExistingWindowTakesTheLinkMadeOverIt) {
    PlayGameSession* madeFor = nullptr;
    const auto session = PlayGameSession::CreateForWindow(
        [&madeFor](PlayGameSession& played) {
            madeFor = &played;
            return std::make_unique<BoardLink>(played);
        },
        nullptr, Start(kWhiteId));
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(madeFor, session.get());
    const auto* link = dynamic_cast<const BoardLink*>(session->GetWinLink());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(&link->session, session.get());
}

TEST(GameReportRecord, TheFiguresGoIntoTheSessionReportToTheServer) {
    GameReport report;
    report.frameSwitches = 2;
    report.activityCount = 3;
    report.cheatingScore = 40;
    report.peerLinkUsed = true;
    SocketsMessage message = report.ToMessage();
    EXPECT_EQ(message.subType, SessionReport::kSubType);
    EXPECT_EQ(message.value, 1);
    SessionReport read;
    ASSERT_TRUE(read.Read(message));
    EXPECT_EQ(read.frameSwitches, 2);
    EXPECT_EQ(read.sessionValue, 3);
    EXPECT_EQ(read.kernelValue, 40);
    EXPECT_EQ(read.flags, SessionReport::kPeerLinkFlag);
}

TEST(SessionReportRecord, AReportWithoutSwitchesOrPeerCarriesTheProcessorCount) {
    SessionReport report;
    SocketsMessage message = report.ToMessage();
    EXPECT_EQ(message.type, UserDataMessage::kType);
    EXPECT_EQ(message.subType, SessionReport::kSubType);
    SessionReport read;
    read.frameSwitches = 9;
    read.flags = 9;
    std::int32_t processors = 0;
    ASSERT_TRUE(read.Read(message, nullptr, &processors));
    EXPECT_EQ(read.frameSwitches, 0);
    EXPECT_EQ(read.flags, 0);
    EXPECT_GE(processors, 1);
    // 4 length + 20 edition + 4 + 4, then three words.
    EXPECT_EQ(message.GetReadStream().GetDataLength(), 4 + 20 + 8 + 12);
}

// A damaged report is refused, the reader's fields left as they were: one short of the least
// length, a block that says it is shorter than the edition block, and a tail cut short.
TEST(SessionReportRecord, ADamagedReportIsRefused) {
    SessionReport report;
    report.frameSwitches = 5;
    SocketsMessage whole = report.ToMessage();
    DataBuffer& stream = whole.GetReadStream();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stream.GetDataLength()));
    stream.Rewind();
    stream.Read(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    const auto refused = [&](std::vector<std::uint8_t> damaged, const char* what) {
        SocketsMessage message(whole.type, whole.subType, whole.value);
        message.GetStream().Write(damaged.data(), static_cast<std::int32_t>(damaged.size()));
        SessionReport read;
        read.frameSwitches = 9;
        EXPECT_FALSE(read.Read(message)) << what;
        EXPECT_EQ(read.frameSwitches, 9) << what;
    };
    refused(std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1), "one byte short");
    std::vector<std::uint8_t> shortBlock = bytes;
    shortBlock[0] = 27; // the block length, little-endian: the edition block takes 28
    refused(shortBlock, "a block shorter than the edition's");
    std::vector<std::uint8_t> longBlock = bytes;
    longBlock[0] = static_cast<std::uint8_t>(longBlock[0] + 4);
    refused(longBlock, "a block that leaves the tail short");
}

// A direct link between the two sessions: what one end writes arrives at the other at once,
// ahead of the relay. Each end counts its drops in the wire, which outlives the ends.
struct PeerWire;

class LoopPeer : public PlayPeerLink {
public:
    LoopPeer(PeerWire& wire, int end) : wire(wire), end(end) {}
    ~LoopPeer() override;
    int Write(const SocketsMessage& message) override;
    SString GetErrorText() const override { return "connection reset"; }
    void Ping(std::function<void(std::int32_t)> answer) override;
    void Drop() override;

    PeerWire& wire;
    int end;
};

struct PeerWire {
    LoopPeer* ends[2] = {nullptr, nullptr};
    int drops[2] = {0, 0};
    int pings[2] = {0, 0};
    int error[2] = {0, 0};
    std::vector<SocketsMessage> written[2];
    std::function<void(std::int32_t)> pingAnswer[2];
};

LoopPeer::~LoopPeer() {
    wire.ends[end] = nullptr;
}

int LoopPeer::Write(const SocketsMessage& message) {
    wire.written[end].push_back(message);
    if (wire.error[end] != 0)
        return wire.error[end];
    LoopPeer* other = wire.ends[1 - end];
    if (other && other->received) {
        SocketsMessage copy = message;
        other->received(copy);
    }
    return 0;
}

void LoopPeer::Ping(std::function<void(std::int32_t)> answer) {
    ++wire.pings[end];
    wire.pingAnswer[end] = std::move(answer);
}

void LoopPeer::Drop() {
    ++wire.drops[end];
}

// The chat of a played window.
class ChatLink : public GameSessionWinLink {
public:
    void SetDisplayFlags(std::uint32_t) override {}
    std::uint32_t GetDisplayFlags() const override { return 0; }
    SessionGameKernel* GetKernel() const override { return nullptr; }
    void ShowText(const SString& text) override { lines.push_back(text.GetStr()); }
    bool Has(const std::string& text) const {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    std::vector<std::string> lines;
};

class PeerLinkedSessions : public PlayedSessions {
protected:
    void SetUp() override {
        PlayedSessions::SetUp();
        white->SetPlayWindowLink(&whiteChat);
        black->SetPlayWindowLink(&blackChat);
    }
    void TearDown() override {
        white->SetPlayWindowLink(nullptr);
        black->SetPlayWindowLink(nullptr);
        PlayedSessions::TearDown();
    }
    // White's end 0, Black's end 1.
    void LinkPeers() {
        auto whiteEnd = std::make_unique<LoopPeer>(wire, 0);
        auto blackEnd = std::make_unique<LoopPeer>(wire, 1);
        wire.ends[0] = whiteEnd.get();
        wire.ends[1] = blackEnd.get();
        white->SetPeerLink(std::move(whiteEnd));
        black->SetPeerLink(std::move(blackEnd));
    }
    int Written(int end, std::uint16_t subType) const {
        int count = 0;
        for (const SocketsMessage& message : wire.written[end])
            count += message.subType == subType ? 1 : 0;
        return count;
    }

    PeerWire wire;
    ChatLink whiteChat;
    ChatLink blackChat;
};

TEST_F(PeerLinkedSessions, AMoveAndARequestOverBothPathsAreTakenOnce) {
    Begin();
    LinkPeers();
    Play(1);
    EXPECT_EQ(Written(0, SessionMoveRecord::kSubType), 0) << "the first ply goes by the server";
    blackKernel->UserMoves();
    EXPECT_EQ(whiteKernel->applied, (std::vector<int>{1})) << "over the link, before the relay";
    relay.Pump();
    EXPECT_EQ(whiteKernel->applied, (std::vector<int>{1})) << "the server's copy is dropped";
    EXPECT_EQ(Written(1, SessionMoveRecord::kSubType), 1);
    black->OfferDraw();
    EXPECT_EQ(whiteKernel->drawOffers, 1);
    relay.Pump();
    EXPECT_EQ(whiteKernel->drawOffers, 1) << "the server's copy of the offer is dropped";
    // Without the link, every request is the server's again.
    white->DropPeerLink();
    black->DropPeerLink();
    black->OfferDraw();
    relay.Pump();
    EXPECT_EQ(whiteKernel->drawOffers, 2);
}

TEST_F(PeerLinkedSessions, ADamagedRecordOverTheLinkIsRefusedAndTheGameGoesOn) {
    Begin();
    LinkPeers();
    Play(1);
    UserDataMessage damaged(SessionMoveRecord::kSubType);
    damaged.GetStream().WriteInt(kSessionId);
    ASSERT_TRUE(wire.ends[0]->received);
    EXPECT_TRUE(wire.ends[0]->received(damaged));
    EXPECT_EQ(whiteKernel->applied, std::vector<int>{});
    Play(1);
    EXPECT_EQ(whiteKernel->applied, (std::vector<int>{1}));
}

struct PeerWriteCase {
    const char* name;
    int error;
    bool keepsLink;
};

void PrintTo(const PeerWriteCase& param, std::ostream* out) {
    *out << param.name;
}

class PeerWrites : public PeerLinkedSessions, public testing::WithParamInterface<PeerWriteCase> {};

TEST_P(PeerWrites, AFailedWriteTellsTheChatAndDropsTheLinkButTheMoveStillGoes) {
    Begin();
    LinkPeers();
    Play(2);
    wire.error[0] = GetParam().error;
    Play(1);
    EXPECT_EQ(white->HasPeerLink(), GetParam().keepsLink);
    EXPECT_EQ(wire.drops[0], GetParam().keepsLink ? 0 : 1);
    EXPECT_EQ(whiteChat.Has("Peer: connection reset"), !GetParam().keepsLink);
    EXPECT_EQ(blackKernel->applied, (std::vector<int>{0, 2})) << "the server's copy arrives";
}

INSTANTIATE_TEST_SUITE_P(Cases, PeerWrites,
                         testing::Values(PeerWriteCase{"WouldBlock", 10035, true},
                                         PeerWriteCase{"Reset", 10054, false}),
                         [](const testing::TestParamInfo<PeerWriteCase>& info) {
                             return info.param.name;
                         });

struct PeerDropCase {
    const char* name;
    std::function<void(PlayGameSession& session)> act;
};

void PrintTo(const PeerDropCase& param, std::ostream* out) {
    *out << param.name;
}

class PeerDrops : public PeerLinkedSessions, public testing::WithParamInterface<PeerDropCase> {};

TEST_P(PeerDrops, TheSessionLetsGoOfItsLink) {
    Begin();
    LinkPeers();
    std::vector<std::int32_t> released;
    white->peerReleased = [&released](std::int32_t id) { released.push_back(id); };
    GetParam().act(*white);
    EXPECT_FALSE(white->HasPeerLink());
    EXPECT_EQ(wire.drops[0], 1);
    // Without a link, a further drop lets the manager forget its pending state.
    white->DropPeerLink();
    EXPECT_EQ(wire.drops[0], 1);
    EXPECT_EQ(released, (std::vector<std::int32_t>{white->GetOpponentId()}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PeerDrops,
    testing::Values(
        PeerDropCase{"OnClose", [](PlayGameSession& session) { session.Close(); }},
        PeerDropCase{"OnOpponentLeft",
                     [](PlayGameSession& session) {
                         session.TakeRequest(RZGameStatusChange(PlayGameSession::kOpponentLeft,
                                                                kSessionId,
                                                                PlayGameSession::kServerId));
                     }},
        PeerDropCase{"OnReconnectHello",
                     [](PlayGameSession& session) {
                         session.TakeRequest(RZGameStatusChange(PlayGameSession::kReconnectHello,
                                                                kSessionId, kBlackId + 7));
                     }},
        PeerDropCase{"OnFailedSend", [](PlayGameSession& session) { session.OnSent(10054); }}),
    [](const testing::TestParamInfo<PeerDropCase>& info) { return info.param.name; });

TEST_F(PeerLinkedSessions, ThePeerRoundTripIsAskedOncePerGameAndShownInTheChat) {
    LinkPeers();
    Begin();
    EXPECT_EQ(wire.pings[0], 1) << "White asks at the start";
    EXPECT_EQ(wire.pings[1], 0) << "Black waits";
    EXPECT_TRUE(black->IsPeerStartArmed());
    relay.now += PlayGameSession::kPeerStartMs;
    black->OnTimerTick();
    EXPECT_EQ(wire.pings[1], 1);
    black->StartPeerPing();
    EXPECT_EQ(wire.pings[1], 1) << "once per game";
    ASSERT_TRUE(wire.pingAnswer[0]);
    wire.pingAnswer[0](125);
    const std::string ping = GetMessageText(PlayGameSession::kMsgPing).GetStr();
    EXPECT_TRUE(whiteChat.Has("Bertil " + ping + " = 0.13s") ||
                whiteChat.Has("Bertil " + ping + " = 0.12s"))
        << (whiteChat.lines.empty() ? std::string() : whiteChat.lines.back());
}

// The server's notice (request 406) says in the chat that it adjourned the game.
TEST_F(PeerLinkedSessions, TheServersNoticeSaysTheGameIsAdjourned) {
    Begin();
    white->TakeRequest(
        RZGameStatusChange(PlayGameSession::kServerNotice, kSessionId, PlayGameSession::kServerId));
    EXPECT_TRUE(whiteChat.Has("The server adjourned the game."))
        << (whiteChat.lines.empty() ? std::string() : whiteChat.lines.back());
}

TEST_F(PeerLinkedSessions, TheGameReportTellsThatAPeerLinkWasUsed) {
    Begin();
    LinkPeers();
    white->Resign();
    relay.Pump();
    ASSERT_TRUE(black->IsFinished());
    SessionReport report;
    for (SocketsMessage message : blackHost.sent)
        if (message.subType == SessionReport::kSubType)
            ASSERT_TRUE(report.Read(message));
    EXPECT_EQ(report.flags, SessionReport::kPeerLinkFlag);
}

// A result the server sends while the game runs decides an open game on the board; a result
// the board holds already stands. Either way the game is over.
TEST_F(PlayedSessions, AResultTheServerSendsDecidesOnlyAnOpenGame) {
    struct Case {
        const char* name;
        bool toWhite;
        int held;
        int sent;
        int result;
    };
    for (const Case& c :
         {Case{"WhiteToldBlackWins", true, 3, 0, 0}, Case{"BlackToldWhiteWins", false, 3, 2, 2},
          Case{"WhiteToldDraw", true, 3, 1, 1}, Case{"BlackToldDraw", false, 3, 1, 1},
          Case{"WhiteHoldsADraw", true, 1, 2, 1}, Case{"BlackHoldsWhitesWin", false, 2, 0, 2}}) {
        relay.queue.clear(); // the sessions of the case before go
        Open(RZStartGameData::kTimed);
        Begin();
        Play(6);
        PlayGameSession& told = c.toWhite ? *white : *black;
        TestKernel& kernel = c.toWhite ? *whiteKernel : *blackKernel;
        kernel.result = c.held;
        EXPECT_TRUE(
            told.TakeRequest(RZGameStatusChange(c.sent, kSessionId, PlayGameSession::kServerId)))
            << c.name;
        EXPECT_EQ(kernel.result, c.result) << c.name;
        EXPECT_TRUE(told.IsFinished()) << c.name;
    }
}

// The whole game the server sends is loaded into a continued game, and into a set-up game
// before its first move; never into a fresh game, nor into a set-up game once a move was made.
TEST_F(PlayedSessions, TheServersGameIsLoadedIntoContinuedAndUnplayedSetUpGamesOnly) {
    struct Case {
        const char* name;
        bool setUp;
        int plies;      // played before the game arrives
        bool continued; // the side logged on again and the game went on
        bool loaded;
    };
    for (const bool whiteSide : {true, false}) {
        for (const Case& c : {Case{"FreshBeforeAnyMove", false, 0, false, false},
                              Case{"FreshAfterTwoPlies", false, 2, false, false},
                              Case{"SetUpBeforeAnyMove", true, 0, false, true},
                              Case{"SetUpAfterTwoPlies", true, 2, false, false},
                              Case{"ContinuedAfterThreePlies", false, 3, true, true}}) {
            const std::string name = std::string(c.name) + (whiteSide ? " White" : " Black");
            relay.queue.clear(); // the sessions of the case before go
            Open(RZStartGameData::kTimed | (c.setUp ? PlayGameSession::kSetUpGame : 0u));
            Begin();
            Play(c.plies);
            PlayGameSession& side = whiteSide ? *white : *black;
            TestKernel& kernel = whiteSide ? *whiteKernel : *blackKernel;
            if (c.continued)
                side.OnRestartGame(Start(whiteSide ? kWhiteId : kBlackId));
            const int runsBefore = kernel.runs;
            GameRecord game;
            game.value1 = kSessionId;
            EXPECT_EQ(side.LoadGame(game), c.loaded) << name;
            EXPECT_EQ(kernel.runs, runsBefore + (c.loaded ? 1 : 0)) << name;
        }
    }
}

// A game restarted by hand from the server's record starts over: before any ply either side may
// still abort it alone, after White's first ply only White may.
TEST_F(PlayedSessions, AGameRestartedByHandMayBeAbortedAloneAsAtTheStart) {
    struct Case {
        const char* name;
        int plies; // the restarted game's
        bool whiteAlone;
        bool blackAlone;
    };
    for (const Case& c : {Case{"NoPly", 0, true, true}, Case{"OnePly", 1, true, false},
                          Case{"TwoPlies", 2, false, false}}) {
        relay.queue.clear(); // the sessions of the case before go
        Open(RZStartGameData::kTimed);
        Begin();
        Play(4);
        whiteKernel->plies = c.plies;
        blackKernel->plies = c.plies;
        GameRecord game;
        game.value1 = kSessionId;
        white->OnManualRestart(Start(kWhiteId), game);
        black->OnManualRestart(Start(kBlackId), game);
        relay.Pump();
        ASSERT_TRUE(white->IsHandshakeDone() && black->IsHandshakeDone()) << c.name;
        EXPECT_EQ(white->MayAbortAtOnce(), c.whiteAlone) << c.name;
        EXPECT_EQ(black->MayAbortAtOnce(), c.blackAlone) << c.name;
    }
}

// The opponent's thinking time reaches the board as sent; only a timed game's time below zero
// is replaced, by a fortieth of the clock's expected seconds (5 minutes: 300 / 40 = 7).
TEST_F(PlayedSessions, TheOpponentsTimeIsTakenAsSentUnlessATimedGameGetsOneBelowZero) {
    struct Case {
        const char* name;
        bool timed;
        std::int32_t sent;
        std::int32_t shown;
    };
    for (const bool toBlack : {true, false}) {
        for (const Case& c :
             {Case{"TimedPositive", true, 150, 150}, Case{"TimedZero", true, 0, 0},
              Case{"TimedMinusOne", true, -1, 7}, Case{"TimedMinusFiveSeconds", true, -500, 7},
              Case{"UntimedPositive", false, 150, 150}, Case{"UntimedZero", false, 0, 0}}) {
            const std::string name = std::string(c.name) + (toBlack ? " to Black" : " to White");
            relay.queue.clear(); // the sessions of the case before go
            Open(c.timed ? RZStartGameData::kTimed : 0u);
            Begin();
            Play(toBlack ? 0 : 1);
            PlayGameSession& receiver = toBlack ? *black : *white;
            TestKernel& board = toBlack ? *blackKernel : *whiteKernel;
            board.times.clear();
            SessionMoveRecord record;
            record.sessionId = kSessionId;
            record.moveIndex = static_cast<std::int16_t>(toBlack ? 0 : 1);
            record.timeHundredths = c.sent;
            record.fromSquare = 12;
            record.toSquare = 28;
            receiver.OnMoveRecord(record);
            EXPECT_EQ(board.times, (std::vector<std::int32_t>{c.shown})) << name;
        }
    }
}

// The automatic flag claim goes out only while an open game runs and the session's last
// message left: not before the game runs, not while a message waits, not after the game.
TEST_F(PlayedSessions, TheAutomaticFlagClaimWaitsForARunningGameAndASentMessage) {
    // Before the game runs the server's call to claim is not followed.
    black->TakeRequest(RZGameStatusChange(PlayGameSession::kFlagClaimByServer, kSessionId,
                                          PlayGameSession::kServerId));
    EXPECT_TRUE(blackHost.Codes().empty());
    EXPECT_EQ(blackKernel->result, 3);
    EXPECT_FALSE(black->IsFinished());

    struct Case {
        const char* name;
        int plies;
        bool whiteClaims;
        int result;
    };
    for (const Case& c :
         {Case{"BlackClaimsWhitesFlag", 4, false, 0}, Case{"WhiteClaimsBlacksFlag", 5, true, 2}}) {
        relay.queue.clear(); // the sessions of the case before go
        whiteHost.cut = blackHost.cut = false;
        Open(RZStartGameData::kTimed);
        Begin();
        Play(c.plies);
        PlayGameSession& claimer = c.whiteClaims ? *white : *black;
        RelayHost& host = c.whiteClaims ? whiteHost : blackHost;
        TestKernel& kernel = c.whiteClaims ? *whiteKernel : *blackKernel;
        host.cut = true;
        claimer.PingForFlag();
        // The ping has not left yet when the wait ends: no claim.
        relay.now += PlayGameSession::kFlagWaitMs;
        claimer.OnTimerTick();
        EXPECT_EQ(kernel.result, 3) << c.name;
        EXPECT_FALSE(claimer.IsFinished()) << c.name;
        // Once it left, the server's call to claim is followed.
        claimer.OnSent(0);
        host.sent.clear();
        claimer.TakeRequest(RZGameStatusChange(PlayGameSession::kFlagClaimByServer, kSessionId,
                                               PlayGameSession::kServerId));
        EXPECT_EQ(kernel.result, c.result) << c.name;
        EXPECT_EQ(host.Codes(), (std::vector<std::int32_t>{c.result})) << c.name;
        EXPECT_TRUE(claimer.IsFinished()) << c.name;
        // After the game nothing more is claimed.
        claimer.OnSent(0);
        host.sent.clear();
        claimer.TakeRequest(RZGameStatusChange(PlayGameSession::kFlagClaimByServer, kSessionId,
                                               PlayGameSession::kServerId));
        EXPECT_TRUE(host.Codes().empty()) << c.name;
    }
}

} // namespace played_session_test
