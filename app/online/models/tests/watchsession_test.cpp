// The watch session on a host of the test and a session kernel: actions that arrive while the
// whole game is awaited follow it in order, failed actions ask for the game again and finally
// close the window, the end of watching goes once, switching games, applause for the players
// and the relaying user, the engine restriction, results, and the PGN target's questions.
#include "app/chess/gamecursor.h"
#include "app/chess/gamesnapshot.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/rzgame.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/chess/timecontrolperiods.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/online/models/gamerecord.h"
#include "app/online/models/sessiongamekernel.h"
#include "app/online/models/sessionhost.h"
#include "app/online/models/watchsession.h"
#include "app/online/records/conductvote.h"
#include "common/testing/testfolders.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace watchsessiontest {

// The ids differ from one another so that a mix-up shows in an assertion: the host's own user, 41,
// is neither White nor Black, and the test host turns an id into a name such as "user701".
constexpr std::int32_t kOwnId = 41;
constexpr std::int32_t kSessionId = 3401;
constexpr std::int32_t kWhiteId = 701;
constexpr std::int32_t kBlackId = 702;

// A lobby of the test: what the session sends and the information it shows.
class WatchHost : public SessionHost {
public:
    // Records the message and reports success with 1; nothing is delivered, so a test plays the
    // server's part itself by calling the session's handlers. The second argument is ignored and
    // not recorded.
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message);
        return 1;
    }
    std::int32_t GetOwnId() const override { return kOwnId; }
    SString GetOwnName() const override { return "Ludo"; }
    std::uint32_t GetOwnStatus() const override { return 0; }
    bool IsSysop() const override { return sysop; }
    bool IsGuest() const override { return false; }
    bool WantsElectronicBoard() const override { return wantsBoard; }
    // Variant 0 is the one variant this host allows.
    bool IsVariantAllowed(int variant) const override { return variant == 0; }
    SString GetUserName(std::int32_t userId) const override {
        return SString("user") + SString(static_cast<int>(userId));
    }
    const PlayerItem* FindPlayer(std::int32_t) const override { return nullptr; }
    void RemoveSession(GameSession&) override {}
    void Reconnect() override {}
    bool AskYesNo(const SString&) override { return true; }
    void ShowInfo(const SString& text) override { infos.push_back(text.GetStr()); }
    void Broadcast(std::int32_t) override {}
    std::uint32_t Now() const override { return 0; }
    void SetDelayTimer(ActionDelayQueue&, bool) override {}
    // Goes through Send as well, so a message written at once appears in sent and also raises
    // pumped. Clearing sent leaves that counter as it is, which matters where a test compares it
    // after several sessions.
    int SendAndPump(const SocketsMessage& message) override {
        ++pumped;
        return Send(message, 0);
    }
    bool SendRoomMoves(const RZGame& game) override {
        // Keeps the number of plies at the moment of the call rather than the game itself, so
        // later changes to the board don't alter what was recorded.
        roomGames.push_back(game.body.mainLine.GetCount());
        return true;
    }
    void SendRoomText(const SString& text) override { roomTexts.push_back(text.GetStr()); }

    // The sub-type of each message sent, with the request code of the session requests.
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        // Each message is copied because FromMessage takes a message it may read from. The loop
        // therefore works on its own copy, and Kinds can stay const. A session request with code
        // 503 becomes "400:503", while any other message gives its bare sub-type.
        for (SocketsMessage message : sent) {
            std::string kind = std::to_string(message.subType);
            if (message.subType == GameSession::kSessionRequestSubType) {
                SessionRequest request;
                request.FromMessage(message);
                kind += ":" + std::to_string(request.code);
            }
            kinds.push_back(kind);
        }
        return kinds;
    }

    std::vector<SocketsMessage> sent;
    std::vector<std::string> infos;
    int pumped = 0; // messages written at once
    bool wantsBoard = false;
    bool sysop = false; // the user is a system operator
    std::vector<int> roomGames;
    std::vector<std::string> roomTexts;
};

// The watch window as the session sees it.
class WatchWinLink : public GameSessionWinLink {
public:
    void SetDisplayFlags(std::uint32_t value) override { flags = value; }
    std::uint32_t GetDisplayFlags() const override { return flags; }
    SessionGameKernel* GetKernel() const override { return kernel; }
    void ShowText(const SString& text) override { lines.push_back(text.GetStr()); }
    // Counts the request without destroying anything, so the session stays usable afterwards and a
    // test can go on feeding it actions to see that the window is closed once.
    void CloseFrame(std::int32_t) override { ++closes; }

    // Borrowed, not owned. It is null until a test sets it, and copies of this link made for
    // further sessions point to the same kernel.
    SessionGameKernel* kernel = nullptr;
    std::uint32_t flags = 0;
    std::vector<std::string> lines;
    int closes = 0;
};

// The live control as the session drives it.
class CountingLiveControl : public WatchLiveControlLink {
public:
    // Writes into a log owned by the fixture, which must outlive the control. The session gets the
    // control from a factory and owns it, so the log is how a test sees the order of the calls.
    explicit CountingLiveControl(std::vector<std::string>& log) : log(log) {}
    void Reset() override { log.push_back("Reset"); }
    void OnGameAction(const GameAction& action) override {
        log.push_back("Action " + std::to_string(action.GetKind()));
    }
    void OnResult() override { log.push_back("Result"); }
    std::vector<std::string>& log;
};

// The defaults describe a game between two players. Passing 0 as second leaves the second seat
// empty, which makes a spectator's session one with a relaying user. The ownId here is White's id
// and differs from the host's own id of 41.
RZStartGameData StartData(std::int32_t id = kSessionId, std::int32_t second = kBlackId) {
    RZStartGameData start;
    start.sessionId = id;
    start.firstPlayerId = kWhiteId;
    start.secondPlayerId = second;
    start.ownId = kWhiteId;
    start.firstPlayerName = "Anna";
    start.secondPlayerName = "Bert";
    return start;
}

// Builds the move from its two square names with 0 as third argument. It isn't checked against a
// position here; whether it fits is found out when an action is applied.
Move MoveOf(const char* from, const char* to) {
    return Move(chesstest::Square(from), chesstest::Square(to), 0);
}

class WatchSessionTest : public testing::Test {
protected:
    // The order follows the dependencies: resources and messages come first, then the services
    // with the live control's factory, then the session, and last the kernel, whose constructor
    // takes the session.
    void SetUp() override {
        setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
        SetProgramMessageManager(&messages);
        previousUi = plat::SetUiService(&ui);
        WatchSessionServices services;
        services.makeLiveControl = [this](WatchSession&) {
            return std::make_unique<CountingLiveControl>(live);
        };
        WatchSession::SetServices(std::move(services));
        session = std::make_unique<WatchSession>(&host, StartData(), false);
        auto owned = std::make_unique<WatchWinLink>();
        // The session takes ownership of the link, so this raw pointer is kept for the tests to
        // read the link's records. It is valid as long as the session holds that link.
        link = owned.get();
        session->SetWinLink(std::move(owned));
        kernel = std::make_unique<SessionGameKernel>(new RZGame, true, &kernelLink, ticks,
                                                     session.get());
        // The kernel can't be given to the link any earlier because it is built with the session's
        // pointer, and the session already holds the link by then.
        link->kernel = kernel.get();
    }
    void TearDown() override {
        // Destroying the session also ends the window link, so the raw link pointer must not be
        // used from here on.
        session.reset();
        kernel.reset();
        // The services are static and outlive the fixture. Their factories capture this fixture or
        // locals of a test, so they are replaced by an empty set before the next test starts.
        WatchSession::SetServices({});
        plat::SetUiService(previousUi);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }
    // An incoming record of the move on the reference move.
    static SessionGameActionData Incoming(const Move& move, const Move& reference = Move()) {
        // The reference move says after which move the action belongs. Incoming(nf3, e5), for
        // instance, is Nf3 played after ...e5. Leaving it out sends the empty default move. The
        // action itself is a move entered in overwrite mode.
        SessionGameActionData record;
        record.sessionId = kSessionId;
        record.referenceMove =
            CompactMove(reference.from, reference.to, reference.special, reference.promotion);
        record.action =
            std::make_unique<GameAction>(GameAction::MakeMove(move, GameCursor::kModeOverwrite));
        return record;
    }
    // The server's whole game of the session with the moves played.
    void LoadRecord(const std::vector<Move>& moves, std::int32_t sessionId = kSessionId) {
        // Plays the moves on a separate game and hands that to the session as a record, so the
        // kernel's board changes only through the session. Passing a different session id produces
        // a record that the session has to refuse.
        GameWithCursor game;
        for (const Move& move : moves)
            GameAction::MakeMove(move, GameCursor::kModeOverwrite).Apply(*game.cursor);
        GameRecord record(&game, sessionId);
        session->TakeGame(record);
    }
    // Counts the main line of the kernel's game, independent of where the cursor stands. Tests
    // that care about the shown position ask the cursor for its ply instead.
    int Plies() { return kernel->GetGame().body.mainLine.GetCount(); }

    ProgramMessageManager messages{0};
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    GameKernelWinLink kernelLink;
    ManualClockTickSource ticks;
    WatchHost host;
    WatchWinLink* link = nullptr;
    std::vector<std::string> live;
    std::unique_ptr<WatchSession> session;
    std::unique_ptr<SessionGameKernel> kernel;
};

TEST_F(WatchSessionTest, ActionsBetweenTheGameRequestAndTheRecordFollowItInOrder) {
    session->Open();
    // Opening asks for the whole game, 503, first and then sends two further requests. Nothing
    // answers them here, so the session stays in its waiting state until LoadRecord is called.
    EXPECT_EQ(host.Kinds(), (std::vector<std::string>{"400:503", "400:500", "400:502"}));
    EXPECT_TRUE(session->IsGameRequested());
    const Move e4 = MoveOf("e2", "e4");
    const Move e5 = MoveOf("e7", "e5");
    const Move nf3 = MoveOf("g1", "f3");
    const Move nc6 = MoveOf("b8", "c6");
    // Each queued move names the one before it: Nf3 refers to ...e5 and Nc6 to Nf3. Neither
    // reference exists on the empty board, so they can be applied only after the record, and only
    // in this order.
    session->HandleGameMessage(Incoming(nf3, e5));
    session->HandleGameMessage(Incoming(nc6, nf3));
    EXPECT_EQ(session->GetQueuedCount(), 2u);
    EXPECT_EQ(Plies(), 0) << "nothing applied before the record";

    // A record with a foreign id must neither load nor release the queue; otherwise the queued
    // moves would be played on the wrong game.
    LoadRecord({e4, e5}, kSessionId + 1);
    EXPECT_EQ(Plies(), 0) << "another session's record";
    LoadRecord({e4, e5});
    EXPECT_EQ(Plies(), 4) << "the record, then the two queued moves";
    EXPECT_EQ(session->GetQueuedCount(), 0u);
    EXPECT_FALSE(session->IsGameRequested());
    EXPECT_EQ(session->GetServerTreeIndex(), kernel->GetCursor().GetTreeIndex());
    // The live control is told of the two queued moves, action kind 4, before it is reset. The
    // comparison is exact, so a change in the order in which the queue is emptied and the control
    // reset shows up here.
    EXPECT_EQ(live, (std::vector<std::string>{"Action 4", "Action 4", "Reset"}));
}

TEST_F(WatchSessionTest, FailedActionsAskForTheGameAgainAndFinallyCloseTheWindow) {
    LoadRecord({MoveOf("e2", "e4")});
    // The record holds 1. e4 alone, so a reference to d4 can't be found and every action built on
    // it fails.
    const Move wrong = MoveOf("d2", "d4");
    int requests = 0;
    // Six rounds of five failures make 30 failed actions, with a fresh record after each round.
    // Were the number of requests forgotten when a record arrives, all rounds would behave alike
    // and the total would be a multiple of six. The expected 5 shows that the limit holds across
    // records.
    for (int round = 0; round < 6; ++round) {
        for (int failure = 0; failure < 5; ++failure) {
            // Cleared before each action so that Kinds gives just what this one failure sent and
            // no request is counted twice.
            host.sent.clear();
            EXPECT_FALSE(session->ApplyGameAction(Incoming(MoveOf("d7", "d5"), wrong)));
            for (const std::string& kind : host.Kinds())
                requests += kind == "400:503" ? 1 : 0;
        }
        LoadRecord({MoveOf("e2", "e4")});
    }
    EXPECT_EQ(requests, 5) << "the whole game asked for five times";
    EXPECT_EQ(link->closes, 1);
    ASSERT_EQ(host.infos.size(), 1u);
    EXPECT_EQ(host.infos[0], GetMessageText(WatchSession::kMsgResynchronisationFailed).GetStr());
}

TEST_F(WatchSessionTest, TheEndOfWatchingGoesOnce) {
    session->LeaveWatching();
    session->LeaveWatching();
    // A spectator leaves with request 501, and the second call adds nothing.
    EXPECT_EQ(host.Kinds(), (std::vector<std::string>{"400:501"}));

    const RZStartGameData start = StartData();
    WatchSession chairman(&host, start, true);
    host.sent.clear();
    chairman.LeaveWatching();
    chairman.LeaveWatching();
    // The counter runs over both sessions of this test: one message from the spectator and one
    // from the chairman. A repeated call that wrote again would raise it above 2, even though sent
    // was cleared in between.
    EXPECT_EQ(host.pumped, 2) << "each end written at once";
    ASSERT_EQ(host.sent.size(), 1u);
    // A chairman ends his broadcast with a message type of its own instead of request 501; the
    // session id travels in aux2.
    EXPECT_EQ(host.sent[0].subType, WatchSession::kStopBroadcastSubType);
    EXPECT_EQ(host.sent[0].aux2, kSessionId);
    EXPECT_EQ(host.sent[0].value, 1);
}

TEST_F(WatchSessionTest, SwitchingGames) {
    session->SwitchToGame(StartData());
    EXPECT_TRUE(host.sent.empty()) << "the game shown";

    // After TakeControl the user goes through the board on his own, so a new game is kept as
    // pending and the session retains its old id instead of taking the board away from him.
    session->TakeControl();
    session->SwitchToGame(StartData(kSessionId + 5));
    EXPECT_TRUE(host.sent.empty()) << "not following: it waits";
    EXPECT_TRUE(session->HasPendingGame());
    EXPECT_EQ(session->GetId(), kSessionId);

    session->ResumeFollowing();
    EXPECT_EQ(session->GetId(), kSessionId + 5);
    EXPECT_FALSE(session->HasPendingGame());
    ASSERT_FALSE(host.sent.empty());
    // The order matters: the old game is left before the new one is opened with its usual three
    // requests. The 501 must therefore still carry the old id, although GetId already gives the
    // new one.
    EXPECT_EQ(host.Kinds(), (std::vector<std::string>{"400:501", "400:503", "400:500", "400:502"}));
    SessionRequest stop;
    SocketsMessage first = host.sent[0];
    ASSERT_TRUE(stop.FromMessage(first));
    EXPECT_EQ(stop.value, kSessionId) << "the old game is left";
}

// Who an applause goes to and which mark it sets.
struct ApplauseCase {
    // Becomes the suffix of the test's name, so it has to be unique and made of characters allowed
    // in a test name.
    std::string name;
    std::int32_t secondPlayer;
    // True means the first player, who is applauded as White or, where the session has a relaying
    // user, as that user. False means Black.
    bool white;
    std::int32_t expectedUser;
    // Index of the one mark that must be 1 in the vote: 4 for a player of the game and 5 for a
    // relaying user.
    int expectedMark;
};

class ApplauseTest : public WatchSessionTest, public testing::WithParamInterface<ApplauseCase> {};

TEST_P(ApplauseTest, AnApplauseNamesItsPlayerWithItsMark) {
    // A session of its own is built because the fixture's session has both players, while the
    // relaying case needs an empty second seat.
    WatchSession watch(&host, StartData(kSessionId, GetParam().secondPlayer), false);
    if (GetParam().white && watch.HasRelayUser())
        watch.ApplaudRelayUser();
    else if (GetParam().white)
        watch.ApplaudWhite();
    else
        watch.ApplaudBlack();
    ASSERT_EQ(host.sent.size(), 1u);
    SocketsMessage message = host.sent[0];
    EXPECT_EQ(message.subType, ConductVote::kSubType);
    EXPECT_EQ(message.userId, kOwnId);
    // The payload has to be read in the order it was written: first the name, then one short for
    // each mark. In the relaying case the name is "user701", mark 5 is 1 and the others are 0.
    DataBuffer& payload = message.GetReadStream();
    SString name;
    ASSERT_TRUE(payload.ReadString(name, 100));
    EXPECT_EQ(std::string(name.GetStr()),
              std::string("user") + std::to_string(GetParam().expectedUser));
    for (int mark = 0; mark < ConductVote::kMarks; ++mark) {
        const std::int16_t value = payload.ReadShort();
        EXPECT_EQ(value, mark == GetParam().expectedMark ? 1 : 0) << "mark " << mark;
    }
}

INSTANTIATE_TEST_SUITE_P(Players, ApplauseTest,
                         testing::Values(ApplauseCase{"White", kBlackId, true, kWhiteId, 4},
                                         ApplauseCase{"Black", kBlackId, false, kBlackId, 4},
                                         ApplauseCase{"RelayingUser", 0, true, kWhiteId, 5}),
                         [](const auto& info) { return info.param.name; });

TEST_F(WatchSessionTest, TheEngineRestrictionHoldsWhenNotFollowingAndAResultOnlyWhileFollowing) {
    int closed = 0;
    session->closeEngines = [&] { ++closed; };
    session->TakeControl();
    // The restriction is a rule for the session and is stored even when the user has left the live
    // position. Closing running engines is a separate step that depends on following, so the
    // callback's count stays at 0.
    session->OnGameStatus(SessionRequest(WatchSession::kNoEnginesRequest, kSessionId, 1));
    EXPECT_TRUE(session->AreEnginesRestricted());
    EXPECT_EQ(closed, 0) << "the engines close only while following";
    // Code 2 carries a result. It is refused here because the user isn't following; with following
    // on, the same request is accepted and reported.
    EXPECT_FALSE(session->HandleStatusRequest(SessionRequest(2, kSessionId, 1)));
    EXPECT_TRUE(link->lines.empty()) << "a result while not following is ignored";

    session->HandleStatusRequest(SessionRequest(WatchSession::kEnginesRequest, kSessionId, 1));
    EXPECT_FALSE(session->AreEnginesRestricted());
    // The id is compared before the code takes effect: the request for session 99 would switch the
    // restriction on again if it were applied.
    EXPECT_FALSE(
        session->HandleStatusRequest(SessionRequest(WatchSession::kNoEnginesRequest, 99, 1)))
        << "another session's request";
    EXPECT_FALSE(session->AreEnginesRestricted());
}

TEST_F(WatchSessionTest, AResultWhileFollowingIsReportedOnce) {
    LoadRecord({MoveOf("e2", "e4")});
    EXPECT_TRUE(session->HandleStatusRequest(SessionRequest(2, kSessionId, 1)));
    // The repeated result is still accepted with true, but no second line is shown. The return
    // value says that the request was handled, not that something new was displayed.
    EXPECT_TRUE(session->HandleStatusRequest(SessionRequest(2, kSessionId, 1)));
    ASSERT_EQ(link->lines.size(), 1u);
    // The line joins the two names from the start data, the message text and the result; the
    // request's last value, 1, appears as "1-0".
    EXPECT_EQ(link->lines[0], std::string("Anna-Bert, ") +
                                  GetMessageText(WatchSession::kMsgResult).GetStr() + " = 1-0");
    EXPECT_EQ(live.back(), "Result");
}

// The internet target typed: the answers in order, and the error texts shown meanwhile.
TEST_F(WatchSessionTest, AnInternetTargetIsAskedForUntilItIsAWebOrFtpPgnFile) {
    // Each answer fails or passes at a different check. The first has no scheme, the second has
    // one but ends in .txt, and the third is accepted with ftp and an upper-case extension, so the
    // extension is compared without regard to case.
    std::vector<std::string> answers{"relay.example/live.pgn", "http://127.0.0.1/live.txt",
                                     "ftp://127.0.0.1/live.PGN"};
    std::vector<std::int32_t> errors;
    std::vector<std::string> started;
    WatchSessionServices services;
    // Answer 2 leads to the internet address question instead of a file on disk.
    services.askTargetKind = [] { return 2; };
    services.askInternetAddress = [&](SString& address, SString& user, SString& password) {
        // Checked at each of the three questions. The callback fills in a password every time, so
        // a value carried over from a rejected answer would fail from the second question on.
        EXPECT_EQ(std::string(password.GetStr()), "") << "never offered";
        address = answers.front().c_str();
        answers.erase(answers.begin());
        user = "relay";
        password = "pa55";
        return true;
    };
    services.showError = [&](std::int32_t message) { errors.push_back(message); };
    struct Started : WatchPgnTransmissionLink {
        void SendHeader() override {}
    };
    services.makeTransmission = [&](WatchSession&, const SString& target, const SString& user,
                                    const SString&) {
        started.push_back(std::string(target.GetStr()) + " " + user.GetStr());
        return std::make_unique<Started>();
    };
    WatchSession::SetServices(services);
    EXPECT_TRUE(session->TogglePgnTransmission());
    EXPECT_EQ(errors, (std::vector<std::int32_t>{WatchSession::kMsgTargetNotInternet,
                                                 WatchSession::kMsgTargetNotPgn}));
    // One entry shows that no transmission was started for the two rejected addresses and that the
    // user name typed with the accepted one is passed on.
    EXPECT_EQ(started, (std::vector<std::string>{"ftp://127.0.0.1/live.PGN relay"}));
    EXPECT_TRUE(session->HasPgnTransmission());
    EXPECT_TRUE(session->TogglePgnTransmission()) << "a second toggle stops it";
    EXPECT_FALSE(session->HasPgnTransmission());
}

// A broadcast record of the user's own broadcast: players, ratings, event and whether the
// whole game is asked for.
RZStartBroadcastData BroadcastRecord(std::uint8_t wholeGame) {
    RZStartBroadcastData record;
    record.sessionId = kSessionId;
    record.broadcasterId = kOwnId;
    // With 1 the broadcast counts as announced and its creation asks for the whole game at once;
    // with 0 creation sends nothing.
    record.broadcastKind = wholeGame;
    record.firstPlayerName = "Carla";
    record.secondPlayerName = "Dirk";
    record.broadcastText = "Open";
    return record;
}

TEST_F(WatchSessionTest, TheCreationsOpenTheirFrameOrGiveNone) {
    std::vector<bool> asked;
    // The callback stands for opening the frame. Returning false means there is no frame, and the
    // creation then gives null instead of a session. Both variants log the flag they receive.
    const auto refuse = [&](WatchSession&, bool manyBoards) {
        asked.push_back(manyBoards);
        return false;
    };
    const auto open = [&](WatchSession&, bool manyBoards) {
        asked.push_back(manyBoards);
        return true;
    };
    EXPECT_EQ(WatchSession::CreateForGame(&host, StartData(), true, refuse), nullptr);
    std::unique_ptr<WatchSession> watched =
        WatchSession::CreateForGame(&host, StartData(), true, open);
    ASSERT_NE(watched, nullptr);
    EXPECT_FALSE(watched->IsChairman());
    EXPECT_TRUE(watched->multiBoard);
    EXPECT_FALSE(watched->IsBroadcast());

    EXPECT_EQ(WatchSession::CreateForBroadcast(&host, BroadcastRecord(1), refuse), nullptr);
    EXPECT_TRUE(host.sent.empty()) << "no frame, nothing asked";
    std::unique_ptr<WatchSession> quiet =
        WatchSession::CreateForBroadcast(&host, BroadcastRecord(0), open);
    ASSERT_NE(quiet, nullptr);
    EXPECT_TRUE(host.sent.empty());
    EXPECT_FALSE(quiet->IsAnnouncedBroadcast());
    std::unique_ptr<WatchSession> broadcast =
        WatchSession::CreateForBroadcast(&host, BroadcastRecord(1), open);
    ASSERT_NE(broadcast, nullptr);
    // One entry for each creation in order: the two games pass on the multi-board flag true, and
    // the three broadcasts ask for a single board.
    EXPECT_EQ(asked, (std::vector<bool>{true, true, false, false, false}));
    EXPECT_TRUE(broadcast->IsChairman());
    EXPECT_TRUE(broadcast->IsBroadcast());
    EXPECT_EQ(broadcast->GetId(), kSessionId);
    EXPECT_EQ(std::string(broadcast->GetStart().firstPlayerName.GetStr()), "Carla");
    EXPECT_EQ(host.Kinds(), (std::vector<std::string>{"400:503"})) << "the whole game at once";
    EXPECT_TRUE(broadcast->IsAnnouncedBroadcast());
    // Drops the request sent during creation, so the next check sees Open by itself.
    host.sent.clear();
    broadcast->Open();
    EXPECT_EQ(host.Kinds(), (std::vector<std::string>{"400:502"}))
        << "an announced broadcast sends no refresh of its own";
}

TEST_F(WatchSessionTest, AChairmansElectronicBoardOpensWhenHisPlayerDataAsksForIt) {
    std::vector<std::int32_t> boardsFor;
    WatchSessionServices services;
    // Counts an opened board by its session's id. The callback runs during creation, so the tests
    // below can drop the returned session at once and still read the result.
    services.openElectronicBoard = [&](WatchSession& opened) {
        boardsFor.push_back(opened.GetId());
        return true;
    };
    WatchSession::SetServices(services);
    const auto open = [](WatchSession&, bool) { return true; };
    const auto refuse = [](WatchSession&, bool) { return false; };

    EXPECT_NE(WatchSession::CreateForBroadcast(&host, BroadcastRecord(0), open), nullptr);
    EXPECT_TRUE(boardsFor.empty()) << "the player data asks for no board";
    // From here on the player data asks for a board, so what still prevents one is the refused
    // frame or, in the last case, a session that isn't the chairman's.
    host.wantsBoard = true;
    EXPECT_EQ(WatchSession::CreateForBroadcast(&host, BroadcastRecord(0), refuse), nullptr);
    EXPECT_TRUE(boardsFor.empty()) << "no frame, no board";
    EXPECT_NE(WatchSession::CreateForBroadcast(&host, BroadcastRecord(0), open), nullptr);
    EXPECT_EQ(boardsFor, (std::vector<std::int32_t>{kSessionId}));
    EXPECT_NE(WatchSession::CreateForGame(&host, StartData(), false, open), nullptr);
    EXPECT_EQ(boardsFor.size(), 1u) << "a spectator's session has no board to follow";
}

TEST_F(WatchSessionTest, ANewBroadcastRecordRestartsTheTransmissionOnTheListedFile) {
    EXPECT_FALSE(session->UpdateBroadcastData(BroadcastRecord(0))) << "no broadcast";
    const std::filesystem::path listed =
        std::filesystem::temp_directory_path() / "ardenix-watch-broadcast.pgn";
    // The file must really exist, because a listed target that is missing starts nothing. The
    // temporary stream closes at the end of this statement, so the content is on disk before the
    // session looks for it.
    std::ofstream(listed) << "[Event \"Open\"]\n\n1. e4 *\n";
    std::vector<std::string> started;
    struct Started : WatchPgnTransmissionLink {
        void SendHeader() override {}
    };
    WatchSessionServices services;
    services.makeTransmission = [&](WatchSession&, const SString& target, const SString&,
                                    const SString&) {
        started.push_back(target.GetStr());
        return std::make_unique<Started>();
    };
    std::string target = "/nonexistent/listed.pgn";
    // Captures target by reference, so changing that string later changes the listed file without
    // setting the services again.
    services.broadcastTarget = [&](std::int32_t id) {
        return id == kSessionId ? SString(target.c_str()) : SString();
    };
    WatchSession::SetServices(services);
    // Declared after the strings that the services refer to, so it is destroyed before them.
    WatchSession chairman(&host, StartData(), true);
    chairman.TakeBroadcastRecord(BroadcastRecord(0));
    RZStartBroadcastData renamed = BroadcastRecord(0);
    renamed.firstPlayerName = "Erik";
    // The new names are taken although the listed file is missing; the two parts of the update
    // don't depend on each other.
    EXPECT_TRUE(chairman.UpdateBroadcastData(renamed));
    EXPECT_EQ(std::string(chairman.GetStart().firstPlayerName.GetStr()), "Erik");
    EXPECT_TRUE(started.empty()) << "a listed file that does not exist";
    target = listed.string();
    // The record is the same as before and just the target has changed, so a start here comes from
    // finding the file and not from a difference in the data.
    EXPECT_TRUE(chairman.UpdateBroadcastData(renamed));
    EXPECT_EQ(started, (std::vector<std::string>{listed.string()}));
    EXPECT_TRUE(chairman.HasPgnTransmission());
    std::filesystem::remove(listed);
}

TEST_F(WatchSessionTest, TheGamesTimeControlBecomesTheSessionsClock) {
    EXPECT_FALSE(session->TakeClockFromTimeControl()) << "no time control";
    TimeControlPeriods periods;
    // The times are in hundredths of a second: 180000 / 100 = 1800 seconds, which is 30 minutes,
    // and 200 / 100 = 2 seconds of increment.
    periods.periods[0] = {180000, 200, TimeControlPeriod::kRestOfGame,
                          TimeControlPeriod::BlitzIncrement};
    kernel->GetGame().body.GetGameAnnotations().SetTimeControl(periods.ToTable());
    ASSERT_TRUE(session->TakeClockFromTimeControl());
    EXPECT_EQ(session->GetClockParams().minutes, 30);
    EXPECT_EQ(session->GetClockParams().incrementSeconds, 2);
}

TEST_F(WatchSessionTest, TheRoomsMovesGoWithoutCommentsAndThePageOfTheirStart) {
    LoadRecord({MoveOf("e2", "e4"), MoveOf("e7", "e5")});
    // Puts the cursor after 1. e4 to attach the comment there. That also leaves the board at ply
    // 1, so the later check for ply 2 shows that SetRoomMoves moved it to the end.
    kernel->GotoStart();
    kernel->GetCursor().Forward();
    kernel->AddMoveComment(SString("a comment"));
    ASSERT_TRUE(session->SetRoomMoves());
    EXPECT_EQ(host.roomGames, (std::vector<int>{2}));
    EXPECT_EQ(kernel->GetCursor().GetPly(), 2) << "the board at the end";
    ASSERT_EQ(host.roomTexts.size(), 1u);
    EXPECT_NE(host.roomTexts[0].find("<h3>Thematic Games Room</h3>\r\nAll games start with the "
                                     "moves:<br>\r\n<i>1.e4 e5"),
              std::string::npos)
        << host.roomTexts[0];
    EXPECT_EQ(host.roomTexts[0].find("a comment"), std::string::npos);
}

// The loopback server's watching scene sends the whole game of its watched game as the program
// writes it: 1. e4 e5 of session 3211 (set ARDENIX_WRITE_FIXTURES=1 to write it anew).
TEST_F(WatchSessionTest, TheScenesWatchedGameIsTheRecordTheProgramWritesAndReads) {
    GameWithCursor game;
    for (const Move& move : {MoveOf("e2", "e4"), MoveOf("e7", "e5")})
        GameAction::MakeMove(move, GameCursor::kModeOverwrite).Apply(*game.cursor);
    // A new game's teams carry the current year; the stored record was written in 2026.
    game.game->header.whiteTeam.Year = 2026;
    game.game->header.blackTeam.Year = 2026;
    GameRecord record(&game, 3211);
    DataBuffer buffer;
    record.WritePayload(buffer);
    // Built with an explicit length because the payload is binary and may contain zero bytes, at
    // which a plain C string would end.
    const std::string written(reinterpret_cast<const char*>(buffer.GetData()),
                              static_cast<std::size_t>(buffer.GetDataLength()));
    const std::filesystem::path fixture =
        ardenix_testing::SourcePath("testing/lobbyserver/scenes/watchedgame.bin");
    // When the variable is set, the file is written first and compared afterwards, so that run
    // agrees with itself. The comparison guards the format in runs without it. The temporary
    // stream is closed before the file is opened for reading.
    if (std::getenv("ARDENIX_WRITE_FIXTURES"))
        std::ofstream(fixture, std::ios::binary) << written;
    std::ifstream in(fixture, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. A file that can't be opened gives an empty string and fails the comparison
    // below.
    const std::string stored((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    EXPECT_EQ(stored, written);

    UserDataMessage message(GameRecord::kSubType);
    // Reads back the stored bytes rather than the ones just written, so the file itself is shown
    // to be readable, with its session id and both plies.
    message.GetStream().Write(stored.data(), static_cast<std::int32_t>(stored.size()));
    GameRecord read;
    ASSERT_TRUE(read.FromMessage(message));
    EXPECT_EQ(read.value1, 3211);
    ASSERT_NE(read.game, nullptr);
    EXPECT_EQ(read.game->game->body.mainLine.GetCount(), 2);
}

TEST_F(WatchSessionTest, AMoveIsNotPlayedOnTheBoardOfASpectatorWhoStoppedFollowing) {
    LoadRecord({MoveOf("e2", "e4")});
    session->TakeControl();
    // The reference move e4 is on the board and the move would fit, so the refusal comes from not
    // following and not from a failed lookup.
    EXPECT_FALSE(session->ApplyGameAction(Incoming(MoveOf("e7", "e5"), MoveOf("e2", "e4"))));
    EXPECT_EQ(Plies(), 1) << "the board keeps the user's own position";
    session->ResumeFollowing();
    // The server's game is loaded again before the same action is repeated. This time it is
    // accepted, which leaves following as the difference between the two calls.
    LoadRecord({MoveOf("e2", "e4")});
    EXPECT_TRUE(session->ApplyGameAction(Incoming(MoveOf("e7", "e5"), MoveOf("e2", "e4"))));
    EXPECT_EQ(Plies(), 2);
}

// The first whole game of a finished session gives a spectator the board to go through on his
// own; a chairman keeps following his own session.
TEST_F(WatchSessionTest, AFinishedGamesFirstRecordHandsTheBoardToASpectatorOnly) {
    for (const bool chairman : {false, true}) {
        RZStartGameData start = StartData();
        start.flags |= WatchSession::kFinishedFlag;
        WatchSession finished(&host, start, chairman);
        WatchWinLink window;
        // Borrows the fixture's kernel so that LoadGame has a board to fill. Both passes use the
        // same one, each with a session of its own.
        window.kernel = kernel.get();
        finished.SetWinLink(std::make_unique<WatchWinLink>(window));
        GameWithCursor game;
        GameAction::MakeMove(MoveOf("e2", "e4"), GameCursor::kModeOverwrite).Apply(*game.cursor);
        ASSERT_TRUE(finished.LoadGame(GameRecord(&game, kSessionId))) << chairman;
        EXPECT_EQ(finished.IsFollowing(), chairman) << chairman;
    }
}

TEST_F(WatchSessionTest, AChairmanOpeningHisSessionSendsTheWholeGameUnlessAnnounced) {
    // Attaches a window with a kernel while the frame is being opened, so that the chairman has a
    // game to send by the time Open is called.
    const auto open = [&](WatchSession& opened, bool) {
        auto window = std::make_unique<WatchWinLink>();
        window->kernel = kernel.get();
        opened.SetWinLink(std::move(window));
        return true;
    };
    for (const std::uint8_t wholeGame : {0, 1}) {
        std::unique_ptr<WatchSession> chairman =
            WatchSession::CreateForBroadcast(&host, BroadcastRecord(wholeGame), open);
        ASSERT_NE(chairman, nullptr);
        // An announced broadcast has already sent its request for the whole game during creation;
        // without this it would be counted as part of Open.
        host.sent.clear();
        chairman->Open();
        std::vector<std::string> kinds = host.Kinds();
        ASSERT_FALSE(kinds.empty());
        EXPECT_EQ(kinds.back(), "400:502") << "the observers are asked for";
        kinds.pop_back();
        // Without the closing 502, one message is left for the unannounced broadcast, which sends
        // its game, and none for the announced one.
        EXPECT_EQ(kinds.size(), wholeGame != 0 ? 0u : 1u) << int(wholeGame);
    }
}

// A relaying user is the one player of a spectator's session that has no second player.
TEST_F(WatchSessionTest, ARelayingUserIsTheOnePlayerOfASessionWithoutASecond) {
    struct Case {
        std::int32_t first;
        std::int32_t second;
        bool chairman;
        bool relay;
    };
    for (const Case& c :
         {Case{kWhiteId, 0, false, true}, Case{kWhiteId, kBlackId, false, false},
          Case{1, 0, false, false}, Case{0, 0, false, false}, Case{kWhiteId, 0, true, false}}) {
        RZStartGameData start = StartData(kSessionId, c.second);
        start.firstPlayerId = c.first;
        const WatchSession watch(&host, start, c.chairman);
        EXPECT_EQ(watch.HasRelayUser(), c.relay) << c.first << " " << c.second << " " << c.chairman;
    }
}

// The players of a session are its white and its black, never a null id, and a session
// without its start data has none.
TEST_F(WatchSessionTest, ThePlayersAreWhiteAndBlackOnly) {
    const WatchSession watch(&host, StartData(), false);
    EXPECT_TRUE(watch.IsPlayer(kWhiteId));
    EXPECT_TRUE(watch.IsPlayer(kBlackId));
    EXPECT_FALSE(watch.IsPlayer(kOwnId));
    EXPECT_FALSE(watch.IsPlayer(0));
    const WatchSession relayed(&host, StartData(kSessionId, 0), false);
    EXPECT_TRUE(relayed.IsPlayer(kWhiteId));
    // The empty seat is stored as 0, so a bare comparison with the two seats would take id 0 for a
    // player. The null id has to be ruled out on its own.
    EXPECT_FALSE(relayed.IsPlayer(0)) << "the empty second seat is nobody";
    const WatchSession joined(kSessionId);
    EXPECT_FALSE(joined.IsPlayer(0));
    EXPECT_FALSE(joined.IsPlayer(kWhiteId));
}

TEST_F(WatchSessionTest, TheLiveTimeGoesFromNoneToFourDays) {
    WatchSession chairman(&host, StartData(), true);
    // Tries both ends of the range and the value just outside each. Zero is a valid time and is
    // sent; -1 and one hour above the limit send nothing at all.
    for (const std::int32_t hours :
         {-1, 0, 1, WatchSession::kMostLiveTimeHours, WatchSession::kMostLiveTimeHours + 1}) {
        host.sent.clear();
        chairman.SendLiveTime(hours);
        const bool sent = hours >= 0 && hours <= WatchSession::kMostLiveTimeHours;
        ASSERT_EQ(host.sent.size(), sent ? 1u : 0u) << hours;
        if (!sent)
            continue;
        SessionRequest request;
        SocketsMessage message = host.sent[0];
        ASSERT_TRUE(request.FromMessage(message));
        EXPECT_EQ(request.code, WatchSession::kLiveTimeRequest);
        EXPECT_EQ(request.extra, hours);
    }
}

// When the server's game arrives, only a chairman's announced broadcast, and only for a system
// operator, takes up sending its listed file again.
TEST_F(WatchSessionTest, TheServersGameResumesTheListedFileOnlyForASysopsAnnouncedBroadcast) {
    const std::filesystem::path listed =
        std::filesystem::temp_directory_path() / "ardenix-watch-resume.pgn";
    std::ofstream(listed) << "[Event \"Open\"]\n\n1. e4 *\n";
    struct Started : WatchPgnTransmissionLink {
        void SendHeader() override {}
    };
    const auto open = [&](WatchSession& opened, bool) {
        auto window = std::make_unique<WatchWinLink>();
        window->kernel = kernel.get();
        opened.SetWinLink(std::move(window));
        return true;
    };
    struct Case {
        const char* what;
        std::uint8_t wholeGame;
        bool sysop;
        bool resumes;
    };
    // The listed file exists in all three cases, so the outcome depends on the announcement and
    // the operator's right alone. Each of the last two cases takes away one of them.
    for (const Case& c :
         {Case{"announced by a sysop", 1, true, true}, Case{"not announced", 0, true, false},
          Case{"announced by a user", 1, false, false}}) {
        // New for each case, so the services that capture it are set again in each pass. The
        // chairman is declared later and is gone before this list is.
        std::vector<std::string> started;
        WatchSessionServices services;
        services.makeTransmission = [&](WatchSession&, const SString& target, const SString&,
                                        const SString&) {
            started.push_back(target.GetStr());
            return std::make_unique<Started>();
        };
        services.broadcastTarget = [&](std::int32_t) { return SString(listed.string().c_str()); };
        WatchSession::SetServices(services);
        host.sysop = c.sysop;
        std::unique_ptr<WatchSession> chairman =
            WatchSession::CreateForBroadcast(&host, BroadcastRecord(c.wholeGame), open);
        ASSERT_NE(chairman, nullptr) << c.what;
        GameWithCursor game;
        GameAction::MakeMove(MoveOf("e2", "e4"), GameCursor::kModeOverwrite).Apply(*game.cursor);
        chairman->TakeGame(GameRecord(&game, kSessionId));
        EXPECT_EQ(started.size(), c.resumes ? 1u : 0u) << c.what;
        EXPECT_EQ(chairman->HasPgnTransmission(), c.resumes) << c.what;
    }
    host.sysop = false;
    std::filesystem::remove(listed);
}

// A move of the server is played on the server's position, also where the followed board was
// moved back meanwhile.
TEST_F(WatchSessionTest, AServersMoveIsPlayedOnTheServersPositionAfterTheBoardWasMovedBack) {
    LoadRecord({MoveOf("e2", "e4"), MoveOf("e7", "e5")});
    // Moves the cursor without telling the session, so the board shows the start while the
    // server's position is still after 1...e5. Playing Nf3 at the cursor would end at ply 1;
    // following the reference move gives ply 3.
    kernel->GetCursor().GotoStart();
    EXPECT_TRUE(session->ApplyGameAction(Incoming(MoveOf("g1", "f3"), MoveOf("e7", "e5"))));
    EXPECT_EQ(Plies(), 3);
    EXPECT_EQ(kernel->GetCursor().GetPly(), 3);
}

} // namespace watchsessiontest
