// The played server game's kernel on a real game and clock with a stepped tick source: the
// thinking time charged for the opponent's reports, the lag, the flag wait, the draw offer
// spacing, the game without a clock and the electronic board of fast games.
#include "app/chess/board.h"
#include "app/chess/evalscore.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/rzgame.h"
#include "app/chess/rzteam.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/core/dates/packeddate.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/database/gameroot.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/tests/testfiles.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/kernel/boardview.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/online/cues/lagstatistics.h"
#include "app/online/models/sessionhost.h"
#include "app/online/servergame/playservergamekernel.h"
#include "app/online/servergame/thinkingtimeguard.h"
#include "common/testing/testfolders.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::int32_t kOwnId = 41;
constexpr std::int32_t kOpponentId = 52;
constexpr std::int32_t kGameId = 3101;

class KernelHost : public SessionHost {
public:
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message);
        return 1;
    }
    std::int32_t GetOwnId() const override { return kOwnId; }
    SString GetOwnName() const override { return "Walda"; }
    std::uint32_t GetOwnStatus() const override { return 0; }
    bool IsSysop() const override { return false; }
    bool IsGuest() const override { return false; }
    bool IsVariantAllowed(int variant) const override { return variant == 0; }
    SString GetUserName(std::int32_t) const override { return SString(); }
    const PlayerItem* FindPlayer(std::int32_t) const override { return nullptr; }
    void RemoveSession(GameSession&) override {}
    void Reconnect() override {}
    bool AskYesNo(const SString&) override { return answerYes; }
    void ShowInfo(const SString&) override {}
    void Broadcast(std::int32_t) override {}
    std::uint32_t Now() const override { return now; }
    void SetDelayTimer(ActionDelayQueue&, bool) override {}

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

    std::vector<SocketsMessage> sent;
    std::uint32_t now = 100000;
    bool answerYes = true;
};

RZStartGameData Start(std::uint32_t flags, std::int32_t minutes, std::int32_t increment) {
    RZStartGameData start;
    start.sessionId = kGameId;
    start.firstPlayerId = kOwnId;
    start.secondPlayerId = kOpponentId;
    start.firstPlayerName = "Walda";
    start.secondPlayerName = "Bertil";
    start.ownId = kOwnId;
    start.flags = flags;
    start.clock = ClockParams(minutes, increment, 0);
    return start;
}

class ServerKernelTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
        SetProgramMessageManager(&messages);
        previousUi = plat::SetUiService(&ui);
    }
    void TearDown() override {
        kernel.reset();
        session.reset();
        plat::SetUiService(previousUi);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }
    // The user plays White in a game of the flags and clock, running.
    void Open(std::uint32_t flags = RZStartGameData::kTimed, std::int32_t minutes = 5,
              std::int32_t increment = 0) {
        // The old kernel and the old session go first: the new kernel binds to the new session.
        kernel.reset();
        session = std::make_unique<PlayGameSession>(Start(flags, minutes, increment));
        session->SetHost(&host);
        kernel =
            std::make_unique<PlayServerGameKernel>(new RZGame, true, &link, ticks, session.get());
        kernel->chatSink = [this](const SString& text) { chat.push_back(text.GetStr()); };
        // The opponent's handshake answer starts the game.
        session->OnBoardReady(true);
        session->TakeRequest(
            RZGameStatusChange(PlayGameSession::kHandshakeWhiteAnswer, kGameId, kOpponentId));
        ASSERT_TRUE(session->IsRunning());
    }
    void UserMoves(const char* from, const char* to) {
        kernel->PlayMoveBySquares(chesstest::Square(from), chesstest::Square(to), 0);
    }
    // The opponent's record of the move with his reported time, after the wait measured here.
    bool OpponentMoves(const char* from, const char* to, std::int32_t reported,
                       std::int32_t waited) {
        ticks.Advance(waited);
        SessionMoveRecord record;
        record.sessionId = kGameId;
        record.moveIndex = static_cast<std::int16_t>(kernel->GetCurrentPly());
        record.timeHundredths = reported;
        record.fromSquare = static_cast<std::uint8_t>(chesstest::Square(from));
        record.toSquare = static_cast<std::uint8_t>(chesstest::Square(to));
        const int before = kernel->GetCurrentPly();
        kernel->HandleOpponentMove(record);
        return kernel->GetCurrentPly() == before + 1;
    }
    // The time the clock charged for the ply.
    std::int32_t Charged(int ply) { return kernel->GetClock().GetMoveTimeAtPly(ply); }

    ProgramMessageManager messages{0};
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    GameKernelWinLink link;
    ManualClockTickSource ticks;
    KernelHost host;
    std::unique_ptr<PlayGameSession> session;
    std::unique_ptr<PlayServerGameKernel> kernel;
    std::vector<std::string> chat;
};

struct ChargeCase {
    const char* name;
    std::int32_t reported;
    std::int32_t measured;
    std::int32_t charged;
};

class ThinkingTimeCharge : public testing::TestWithParam<ChargeCase> {};

TEST_P(ThinkingTimeCharge, StaysWithinWhatThisSideMeasured) {
    const ChargeCase& c = GetParam();
    const std::int32_t tolerance = ThinkingTimeGuard::kMinimumTolerance;
    EXPECT_EQ(ThinkingTimeGuard::Charge(c.reported, c.measured, tolerance), c.charged);
}

INSTANTIATE_TEST_SUITE_P(Cases, ThinkingTimeCharge,
                         testing::Values(ChargeCase{"HonestWithLag", 1500, 1700, 1500},
                                         ChargeCase{"ForgedMinusFiveSeconds", -500, 2000, 1700},
                                         ChargeCase{"ForgedZeroAfterTwentySeconds", 0, 2000, 1700},
                                         ChargeCase{"ForgedMinusFiveAtOnce", -500, 0, 0},
                                         ChargeCase{"MoreThanWaited", 9000, 2000, 2300},
                                         ChargeCase{"NegativeMeasure", 100, -50, 100}),
                         [](const testing::TestParamInfo<ChargeCase>& info) {
                             return info.param.name;
                         });

TEST(ThinkingTimeTolerance, GrowsWithTheLagButStaysBounded) {
    EXPECT_EQ(ThinkingTimeGuard::ToleranceFor(0), ThinkingTimeGuard::kMinimumTolerance);
    EXPECT_EQ(ThinkingTimeGuard::ToleranceFor(250), 500);
    EXPECT_EQ(ThinkingTimeGuard::ToleranceFor(100000), ThinkingTimeGuard::kMaximumTolerance);
}

// A window closing its session game leaves the session before the session closes, and a
// lobby closing with its sessions can delete them before their windows' kernels: in neither
// order may the kernel reach the session afterwards.
TEST_F(ServerKernelTest, AKernelThatLeavesItsSessionNoLongerReachesIt) {
    Open();
    kernel->SetSession(nullptr);
    EXPECT_EQ(kernel->GetPlaySession(), nullptr);
    EXPECT_EQ(session->GetPlayKernel(), nullptr);
    session.reset();
    kernel.reset();
}

TEST_F(ServerKernelTest, ASessionThatGoesFirstLeavesItsKernelWithoutIt) {
    Open();
    session.reset();
    EXPECT_EQ(kernel->GetPlaySession(), nullptr);
    EXPECT_EQ(kernel->GetSession(), nullptr);
    kernel.reset();
}

TEST_F(ServerKernelTest, TheOpponentsClockIsChargedWithTheCheckedTime) {
    Open();
    UserMoves("e2", "e4");
    // Honest: he thought 15 s, the move took 2 s more to arrive; a lag of 2 s is not reported.
    ASSERT_TRUE(OpponentMoves("e7", "e5", 1500, 1700));
    EXPECT_EQ(Charged(1), 1500);
    EXPECT_TRUE(chat.empty());
    UserMoves("g1", "f3");
    // A forged negative time after 20 s is charged 20 s less the tolerance.
    ASSERT_TRUE(OpponentMoves("b8", "c6", -500, 2000));
    EXPECT_EQ(Charged(3), 2000 - ThinkingTimeGuard::kMinimumTolerance);
    UserMoves("f1", "b5");
    ASSERT_TRUE(OpponentMoves("a7", "a6", 0, 2000));
    EXPECT_EQ(Charged(5), 2000 - ThinkingTimeGuard::kMinimumTolerance);
    ASSERT_EQ(chat.size(), 2u) << "both forged reports show as lag";
    EXPECT_EQ(chat[0], "Lag = 25.0s");
}

// The game report's analysis gets a copy of the game whose moves carry the thinking times the
// clock charged.
TEST_F(ServerKernelTest, TheReportsCopyOfTheGameCarriesTheChargedTimes) {
    Open();
    UserMoves("e2", "e4");
    ASSERT_TRUE(OpponentMoves("e7", "e5", 1500, 1700));
    UserMoves("g1", "f3");
    const std::unique_ptr<RZGame> copy = kernel->CopyGameForReport();
    ASSERT_NE(copy, nullptr);
    MoveLine& line = copy->body.mainLine;
    ASSERT_EQ(line.GetCount(), 3);
    for (int ply = 0; ply < line.GetCount(); ++ply) {
        const MoveAnnoBlock* block = line.At(ply).GetAnnotations();
        ASSERT_TRUE(block != nullptr && block->HasTime()) << "ply " << ply;
    }
    const std::int32_t charged =
        PackedTime(static_cast<std::uint32_t>(line.At(1).GetAnnotations()->GetTime()))
            .ToHundredths();
    EXPECT_EQ(charged, Charged(1));
}

// The notation shows each move's clock reading: the game itself keeps the time of every move,
// the user's as measured here and the opponent's as charged, even when the user keeps no move
// times in his own games (the play settings' default).
TEST_F(ServerKernelTest, EveryMoveOfTheGameKeepsTheTimeItTook) {
    Open();
    ticks.Advance(300);
    UserMoves("e2", "e4");
    ASSERT_TRUE(OpponentMoves("e7", "e5", 1500, 1700));
    ticks.Advance(250);
    UserMoves("g1", "f3");
    MoveLine& line = kernel->GetGame().body.mainLine;
    ASSERT_EQ(line.GetCount(), 3);
    for (int ply = 0; ply < line.GetCount(); ++ply) {
        const MoveAnnoBlock* block = line.At(ply).GetAnnotations();
        ASSERT_TRUE(block != nullptr && block->HasTime()) << "ply " << ply;
        EXPECT_EQ(PackedTime(static_cast<std::uint32_t>(block->GetTime())).ToHundredths(),
                  Charged(ply))
            << "ply " << ply;
    }
    EXPECT_EQ(Charged(1), 1500);
}

TEST_F(ServerKernelTest, LagIsReportedAboveThreeSecondsOnly) {
    Open();
    UserMoves("e2", "e4");
    ASSERT_TRUE(OpponentMoves("e7", "e5", 1000, 1300));
    UserMoves("d2", "d4");
    ASSERT_TRUE(OpponentMoves("d7", "d5", 1000, 1301));
    EXPECT_EQ(chat, (std::vector<std::string>{"Lag = 3.0s"}));
    EXPECT_EQ(kernel->GetLagStatistics().GetCount(), 2);
    EXPECT_EQ(kernel->GetLagAverage(), 0) << "fewer than three samples";
}

TEST_F(ServerKernelTest, TheFlagWaitIsThirtySecondsWithoutLagSamples) {
    Open();
    UserMoves("e2", "e4");
    // The opponent's flag falls on this side.
    kernel->OnFlagFall();
    EXPECT_TRUE(session->IsWatchdogArmed());
    EXPECT_EQ(session->GetWatchdogPeriod(), PlayGameSession::kFlagWaitMs);
    kernel->OnFlagFall();
    const std::vector<std::int32_t> codes = host.Codes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), PlayGameSession::kFlagPing), 1)
        << "one ping per game";
}

TEST_F(ServerKernelTest, ASecondDrawOfferWithinSixPliesDoesNothing) {
    Open();
    UserMoves("e2", "e4");
    ASSERT_TRUE(OpponentMoves("e7", "e5", 100, 100));
    kernel->OfferDraw();
    EXPECT_TRUE(session->HasOwnDrawOffer());
    UserMoves("g1", "f3");
    ASSERT_TRUE(OpponentMoves("b8", "c6", 100, 100));
    kernel->OfferDraw();
    std::vector<std::int32_t> codes = host.Codes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), PlayGameSession::kDrawOffer), 1);
    // The opponent's own draw offer clears the limit.
    session->TakeRequest(RZGameStatusChange(PlayGameSession::kDrawOffer, kGameId, kOpponentId));
    session->DeclineOffer();
    kernel->OfferDraw();
    codes = host.Codes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), PlayGameSession::kDrawOffer), 2);
}

TEST_F(ServerKernelTest, AGameWithoutAClockArmsNoFlagCallback) {
    Open(0);
    EXPECT_FALSE(kernel->GetClock().TimeoutLink.IsSet());
    Open(RZStartGameData::kTimed);
    EXPECT_TRUE(kernel->GetClock().TimeoutLink.IsSet());
}

struct BoardCase {
    const char* name;
    std::int32_t minutes;
    std::int32_t increment;
    bool closes;
};

class ElectronicBoard : public ServerKernelTest, public testing::WithParamInterface<BoardCase> {};

TEST_P(ElectronicBoard, ClosesAfterTheUsersMoveInAFastGame) {
    const BoardCase& c = GetParam();
    Open(RZStartGameData::kTimed, c.minutes, c.increment);
    kernel->SetElectronicBoardBound(true);
    int closed = 0;
    kernel->closeElectronicBoard = [&closed] { ++closed; };
    UserMoves("e2", "e4");
    EXPECT_EQ(closed, c.closes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ElectronicBoard,
                         testing::Values(BoardCase{"FiveMinutes", 5, 0, true},
                                         BoardCase{"TwoMinutesElevenSeconds", 2, 11, true},
                                         BoardCase{"TwoMinutesTwelveSeconds", 2, 12, false},
                                         BoardCase{"TenMinutes", 10, 0, false},
                                         BoardCase{"ThreeMinutesTwoSeconds", 3, 2, false}),
                         [](const testing::TestParamInfo<BoardCase>& info) {
                             return info.param.name;
                         });

TEST_F(ServerKernelTest, AMoveOnTheUsersTurnIsRefusedAndTheGameGoesOn) {
    Open();
    EXPECT_FALSE(OpponentMoves("e7", "e5", 100, 100)) << "White, the user, is to move";
    UserMoves("e2", "e4");
    EXPECT_FALSE(OpponentMoves("e7", "e4", 100, 100)) << "an illegal move";
    EXPECT_TRUE(OpponentMoves("e7", "e5", 100, 100));
}

// A board that writes down the other side's moves it was prepared for, with the ply the
// kernel's game stood at then.
class ForeignMoveBoard : public BoardView {
public:
    void ShowPositionWithMarks(const Board&, const BoardMarks&, bool) override {}
    void AnimateMoves(const Move&, const Move&, const Move&, bool, bool) override {}
    void RedrawSquare(int) override {}
    bool IsFlipped() const override { return false; }
    void SetMarks(const BoardMarks&, bool) override {}
    void SetBoardVariant(const Position&) override {}
    void SetMoveSquares(int, int) override {}
    void ShowMoveMade(bool, int, int, int) override {}
    void CancelDrag() override { ++dragsCancelled; }
    void RestoreDragMark() override {}
    void ShowLastMoveText(const SString&) override {}
    void ShowGameText(const SString&) override {}
    void SetWaitingForInput(bool) override {}
    void PlayMoveSound(const Position&, const Move&) override {}
    void PaintNow() override {}
    bool CanShowEngineAnimation() override { return false; }
    void ShowEngineAnimation(EngineAnimation&) override {}
    void PrepareForeignMove(const Move& move) override {
        prepared.push_back({move.from, move.to, move.promotion, kernel->GetCurrentPly()});
    }

    struct Prepared {
        int from;
        int to;
        int promotion;
        int plyThen;
    };
    const PlayServerGameKernel* kernel = nullptr;
    std::vector<Prepared> prepared;
    int dragsCancelled = 0;
};

TEST_F(ServerKernelTest, TheBoardIsPreparedForTheOpponentsMoveBeforeItIsPlayed) {
    Open();
    ForeignMoveBoard board;
    board.kernel = kernel.get();
    kernel->SetBoard(&board);
    UserMoves("e2", "e4");
    EXPECT_TRUE(board.prepared.empty()) << "the user's own move";
    EXPECT_FALSE(OpponentMoves("e7", "e4", 100, 100)) << "an illegal move";
    EXPECT_TRUE(board.prepared.empty()) << "an illegal move is not shown";
    ASSERT_TRUE(OpponentMoves("e7", "e5", 100, 100));
    ASSERT_EQ(board.prepared.size(), 1u);
    EXPECT_EQ(board.prepared[0].from, chesstest::Square("e7"));
    EXPECT_EQ(board.prepared[0].to, chesstest::Square("e5"));
    EXPECT_EQ(board.prepared[0].plyThen, 1) << "before the move was executed";
    EXPECT_FALSE(OpponentMoves("d7", "d5", 100, 100)) << "the user is to move";
    EXPECT_EQ(board.prepared.size(), 1u);
    // A premove the user queued while waiting stays queued: preparing the board cancels no
    // drag, and the premove is played after the opponent's move.
    UserMoves("g1", "f3");
    ASSERT_TRUE(kernel->AddPremove(chesstest::Square("f1"), chesstest::Square("c4"), false));
    OpponentMoves("b8", "c6", 100, 100);
    EXPECT_EQ(board.prepared.size(), 2u);
    EXPECT_EQ(board.dragsCancelled, 0);
    EXPECT_EQ(kernel->GetCurrentPly(), 5) << "the premove was played";
    kernel->SetBoard(nullptr);
}

// Closing the window of a played game asks nothing more of the kernel: the window's close
// query has asked what the server game needs.
TEST_F(ServerKernelTest, AShortGameIsGivenUpWithoutAQuestion) {
    Open();
    UserMoves("e2", "e4");
    ASSERT_TRUE(OpponentMoves("e7", "e5", 100, 100));
    ASSERT_TRUE(kernel->IsModified());
    const std::size_t boxes = ui.boxes.size();
    EXPECT_TRUE(kernel->CanDiscardGame());
    EXPECT_EQ(ui.boxes.size(), boxes);
}

// The header's engine marks: each side's first evaluation deeper than one ply (or a mate),
// White's first, in a game the user's engine played while the header names no team.
struct MarkCase {
    const char* name;
    std::uint32_t flags;
    const char* team; // the header's team before
    const char* marks;
};

void PrintTo(const MarkCase& c, std::ostream* out) {
    *out << c.name;
}

class EngineMarks : public ServerKernelTest, public testing::WithParamInterface<MarkCase> {};

TEST_P(EngineMarks, NameEachSidesFirstDeepEvaluation) {
    const MarkCase& c = GetParam();
    Open(RZStartGameData::kTimed | c.flags);
    UserMoves("e2", "e4");
    ASSERT_TRUE(OpponentMoves("e7", "e5", 100, 100));
    UserMoves("g1", "f3");
    ASSERT_TRUE(OpponentMoves("b8", "c6", 100, 100));
    MoveLine& line = kernel->GetGame().body.mainLine;
    ASSERT_EQ(line.count, 4);
    const auto evaluate = [&line](int ply, std::int32_t kind, std::int16_t value,
                                  std::int16_t depth) {
        EvalScore score;
        score.kind = kind;
        score.value = value;
        score.depth = depth;
        line.nodes[ply].GetAnnotations()->SetEngineEval(score);
    };
    evaluate(0, 0, 50, 1); // a book-deep guess: left out
    evaluate(1, 0, -20, 12);
    evaluate(2, 0, 35, 10);
    evaluate(3, 1, 3, 0); // a mate counts at any depth, but Black has his mark
    kernel->GetGame().header.whiteTeam = RZTeam(SString(c.team));
    kernel->MarkEngineMoves();
    EXPECT_EQ(std::string(kernel->GetGame().header.whiteTeam.GetName().GetStr()), c.marks);
}

INSTANTIATE_TEST_SUITE_P(
    Games, EngineMarks,
    testing::Values(MarkCase{"TheUsersEngine", RZStartGameData::kOwnEngine, "", "0.35;-0.20"},
                    MarkCase{"APersonPlays", 0, "", ""},
                    MarkCase{"ATeamIsNamed", RZStartGameData::kOwnEngine, "Club", "Club"}),
    [](const auto& info) { return std::string(info.param.name); });

// How a game ends, and what the user is told: each ending is announced once in words in the
// game's chat and as the comment of its last move, and the result goes to the server after
// the move that decided it.
struct EndingCase {
    const char* name;
    // The moves and the step that end the game; the user plays White.
    std::function<void(ServerKernelTest&)> end;
    int result;
    const char* announced;
    // Whether this side sends the result (the other side's resignation or acceptance sent it).
    bool sendsResult;
};

void PrintTo(const EndingCase& c, std::ostream* out) {
    *out << c.name;
}

class GameEnding : public ServerKernelTest, public testing::WithParamInterface<EndingCase> {
public:
    // The driver of a case, with the fixture's helpers.
    static void Moves(ServerKernelTest& test, std::vector<const char*> squares) {
        auto& self = static_cast<GameEnding&>(test);
        for (std::size_t k = 0; k + 1 < squares.size(); k += 2) {
            if (self.kernel->IsUserToMove())
                self.UserMoves(squares[k], squares[k + 1]);
            else
                ASSERT_TRUE(self.OpponentMoves(squares[k], squares[k + 1], 100, 100))
                    << squares[k] << squares[k + 1];
        }
    }
    static PlayServerGameKernel& Kernel(ServerKernelTest& test) {
        return *static_cast<GameEnding&>(test).kernel;
    }
};

TEST_P(GameEnding, IsAnnouncedOnceAndTheResultFollowsTheLastMove) {
    const EndingCase& c = GetParam();
    Open();
    const std::size_t boxes = ui.boxes.size();
    c.end(*this);
    EXPECT_EQ(kernel->GetResult(), c.result);
    ASSERT_EQ(chat.size(), 1u) << (chat.empty() ? "" : chat.back());
    EXPECT_EQ(chat[0], c.announced);
    EXPECT_EQ(ui.boxes.size(), boxes) << "no message box stops the game";
    MoveLine& line = kernel->GetGame().body.mainLine;
    ASSERT_GT(line.GetCount(), 0);
    const MoveAnnoBlock* last = line.At(line.GetCount() - 1).annotations;
    ASSERT_NE(last, nullptr);
    constexpr int kCommentKey = 7;
    EXPECT_NE(std::string(last->GetText(kCommentKey).GetStr()).find(c.announced),
              std::string::npos);
    // Every move made here went out, the last one before the result.
    int moves = 0;
    int resultAt = -1;
    for (std::size_t k = 0; k < host.sent.size(); ++k) {
        SocketsMessage message = host.sent[k];
        if (message.subType == GameSession::kSessionRequestSubType) {
            RZGameStatusChange request;
            request.FromMessage(message);
            if (request.code == c.result && resultAt < 0)
                resultAt = static_cast<int>(k);
        } else if (message.subType == session->GetActionSubType()) {
            ++moves;
            EXPECT_LT(resultAt, 0) << "a move after the result";
        }
    }
    EXPECT_EQ(moves, (line.GetCount() + 1) / 2) << "the user's moves sent";
    EXPECT_EQ(resultAt >= 0, c.sendsResult) << "the result sent to the server";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameEnding,
    testing::Values(
        EndingCase{
            "TheUserMates",
            [](ServerKernelTest& t) {
                GameEnding::Moves(t, {"e2", "e4", "g7", "g5", "d2", "d4", "f7", "f6", "d1", "h5"});
            },
            2, "Checkmate. Walda wins.", true},
        EndingCase{"TheOpponentMates",
                   [](ServerKernelTest& t) {
                       GameEnding::Moves(t, {"f2", "f3", "e7", "e5", "g2", "g4", "d8", "h4"});
                   },
                   0, "Checkmate. Bertil wins.", true},
        EndingCase{"TheUserResigns",
                   [](ServerKernelTest& t) {
                       GameEnding::Moves(t, {"e2", "e4", "e7", "e5"});
                       GameEnding::Kernel(t).Resign();
                   },
                   0, "Walda resigns. Bertil wins.", true},
        EndingCase{"TheOpponentResigns",
                   [](ServerKernelTest& t) {
                       GameEnding::Moves(t, {"e2", "e4", "e7", "e5"});
                       GameEnding::Kernel(t).OnOpponentResigned();
                   },
                   2, "Bertil resigns. Walda wins.", false},
        EndingCase{"TheUsersFlagFalls",
                   [](ServerKernelTest& t) {
                       GameEnding::Moves(t, {"e2", "e4", "e7", "e5"});
                       GameEnding::Kernel(t).OnFlagFall();
                   },
                   0, "Walda has run out of time. Bertil wins.", true},
        EndingCase{"ADrawIsAgreed",
                   [](ServerKernelTest& t) {
                       GameEnding::Moves(t, {"e2", "e4", "e7", "e5"});
                       GameEnding::Kernel(t).OnOpponentAcceptedDraw();
                   },
                   1, "Draw agreed.", false}),
    [](const testing::TestParamInfo<EndingCase>& info) { return info.param.name; });

// The opponent's flag falls on his side: his client sends the result, then its flag report.
// The user's window says the win, then why; a second report changes nothing.
TEST_F(ServerKernelTest, TheOpponentsFlagReportAfterHisResultSaysWhyTheGameEnded) {
    Open();
    UserMoves("e2", "e4");
    ASSERT_TRUE(OpponentMoves("e7", "e5", 100, 100));
    UserMoves("g1", "f3");
    session->TakeRequest(RZGameStatusChange(2, kGameId, kOpponentId));
    session->TakeRequest(RZGameStatusChange(PlayGameSession::kLostOnTime, kGameId, kOpponentId));
    session->TakeRequest(RZGameStatusChange(PlayGameSession::kLostOnTime, kGameId, kOpponentId));
    EXPECT_EQ(kernel->GetResult(), 2);
    EXPECT_EQ(chat, (std::vector<std::string>{"Walda wins.", "Bertil has run out of time."}));
}

// The opponent's pawn takes on b1 and becomes the piece his record names, each of the four;
// a record that names none promotes to the position's first promotion, the queen.
TEST_F(ServerKernelTest, TheOpponentsPromotionBecomesThePieceHisRecordNames) {
    struct Case {
        const char* name;
        std::uint8_t named;
        std::uint8_t piece;
    };
    for (const Case& c : {Case{"Queen", Piece::kQueen, Piece::kQueen | Piece::kBlack},
                          Case{"Knight", Piece::kKnight, Piece::kKnight | Piece::kBlack},
                          Case{"Bishop", Piece::kBishop, Piece::kBishop | Piece::kBlack},
                          Case{"Rook", Piece::kRook, Piece::kRook | Piece::kBlack},
                          Case{"NoneNamed", 0, Piece::kQueen | Piece::kBlack}}) {
        Open();
        // The d-pawn walks down and takes on c2 while White's knight goes to and fro.
        for (const auto& [white, black] :
             {std::pair{"g1f3", "d7d5"}, {"f3g1", "d5d4"}, {"g1f3", "d4d3"}, {"f3g1", "d3c2"}}) {
            UserMoves(std::string(white, 2).c_str(), white + 2);
            ASSERT_TRUE(OpponentMoves(std::string(black, 2).c_str(), black + 2, 100, 100))
                << c.name << " " << black;
        }
        UserMoves("g1", "f3");
        SessionMoveRecord record;
        record.sessionId = kGameId;
        record.moveIndex = static_cast<std::int16_t>(kernel->GetCurrentPly());
        record.timeHundredths = 100;
        record.fromSquare = static_cast<std::uint8_t>(chesstest::Square("c2"));
        record.toSquare = static_cast<std::uint8_t>(chesstest::Square("b1"));
        record.promotionPiece = c.named;
        ASSERT_TRUE(kernel->HandleOpponentMove(record)) << c.name;
        EXPECT_EQ(kernel->GetCurrentPly(), 10) << c.name;
        EXPECT_EQ(kernel->GetCursor().position->GetPieceAt(chesstest::Square("b1")), c.piece)
            << c.name;
    }
}

// The board takes the user's move (else it queues it as a premove) in a running game on his
// own turn only; before the game runs it takes none, his turn or not.
TEST_F(ServerKernelTest, TheBoardTakesTheUsersMoveOnlyOnHisTurnOfARunningGame) {
    Open();
    EXPECT_TRUE(kernel->AcceptsMoveInput()) << "White, the user, to move";
    UserMoves("e2", "e4");
    EXPECT_FALSE(kernel->AcceptsMoveInput()) << "the opponent's turn";
    ASSERT_TRUE(OpponentMoves("e7", "e5", 100, 100));
    EXPECT_TRUE(kernel->AcceptsMoveInput());

    // The next game before its handshake: the user, White, is to move but the game waits.
    RZStartGameData next = Start(RZStartGameData::kTimed, 5, 0);
    next.sessionId = kGameId + 1;
    session->StartNextGame(next);
    ASSERT_FALSE(session->IsRunning());
    ASSERT_TRUE(kernel->IsUserToMove());
    EXPECT_FALSE(kernel->AcceptsMoveInput()) << "the game does not run yet";
}

// While the game waits for its manual start the user sets the board up himself: he moves
// both sides and nothing goes to the server. A kernel without a session is a plain game
// window's, where both sides move too.
TEST_F(ServerKernelTest, WaitingForTheManualStartTheUserMovesBothSidesAndNothingIsSent) {
    Open();
    kernel->WaitForManualStart();
    const std::size_t sent = host.sent.size();
    UserMoves("e2", "e4");
    EXPECT_TRUE(kernel->AcceptsMoveInput()) << "Black's turn, the user's hand";
    UserMoves("e7", "e5");
    EXPECT_EQ(kernel->GetCurrentPly(), 2);
    EXPECT_EQ(host.sent.size(), sent);
    PlayServerGameKernel plain(new RZGame, true, &link, ticks, nullptr);
    EXPECT_TRUE(plain.AcceptsMoveInput());
    plain.PlayMoveBySquares(chesstest::Square("e2"), chesstest::Square("e4"), 0);
    plain.PlayMoveBySquares(chesstest::Square("e7"), chesstest::Square("e5"), 0);
    EXPECT_EQ(plain.GetCurrentPly(), 2);
    EXPECT_TRUE(plain.AcceptsMoveInput());
}

// The next game in the window makes the result open again: nothing is announced for it, and
// the finished display is not shown again.
TEST_F(ServerKernelTest, TheNextGameOpenAgainAnnouncesNoResult) {
    for (const bool userResigns : {true, false}) {
        Open();
        chat.clear();
        int shown = 0;
        kernel->finishedDisplay = [&shown] { ++shown; };
        UserMoves("e2", "e4");
        ASSERT_TRUE(OpponentMoves("e7", "e5", 100, 100));
        if (userResigns)
            kernel->Resign();
        else
            kernel->OnOpponentResigned();
        ASSERT_EQ(kernel->GetResult(), userResigns ? 0 : 2);
        ASSERT_EQ(chat.size(), 1u) << userResigns;
        kernel->StartNewGame();
        EXPECT_EQ(kernel->GetResult(), 3) << userResigns;
        EXPECT_EQ(chat.size(), 1u) << userResigns << " " << chat.back();
        EXPECT_EQ(shown, 1) << userResigns;
        kernel->finishedDisplay = nullptr;
    }
}

// The engine marks name only the sides whose engine looked deeper than one ply; with neither,
// the header's team stays empty.
TEST_F(ServerKernelTest, TheEngineMarksNameOnlyTheSidesWithADeepEvaluation) {
    struct Case {
        const char* name;
        std::int16_t whiteDepth; // of White's evaluation, ply 2 (0.35)
        std::int16_t blackDepth; // of Black's, ply 1 (-0.20)
        const char* marks;
    };
    for (const Case& c : {Case{"Neither", 1, 1, ""}, Case{"WhiteOnly", 10, 1, "0.35;"},
                          Case{"BlackOnly", 1, 12, ";-0.20"}, Case{"Both", 10, 12, "0.35;-0.20"}}) {
        Open(RZStartGameData::kTimed | RZStartGameData::kOwnEngine);
        UserMoves("e2", "e4");
        ASSERT_TRUE(OpponentMoves("e7", "e5", 100, 100));
        UserMoves("g1", "f3");
        ASSERT_TRUE(OpponentMoves("b8", "c6", 100, 100));
        MoveLine& line = kernel->GetGame().body.mainLine;
        ASSERT_EQ(line.count, 4);
        const auto evaluate = [&line](int ply, std::int16_t value, std::int16_t depth) {
            EvalScore score;
            score.kind = 0;
            score.value = value;
            score.depth = depth;
            line.nodes[ply].GetAnnotations()->SetEngineEval(score);
        };
        evaluate(1, -20, c.blackDepth);
        evaluate(2, 35, c.whiteDepth);
        kernel->MarkEngineMoves();
        EXPECT_EQ(std::string(kernel->GetGame().header.whiteTeam.GetName().GetStr()), c.marks)
            << c.name;
    }
}

// The opponent asks to take his last move back: the user's Yes grants it, his No refuses it
// and leaves the board.
TEST_F(ServerKernelTest, TheOpponentsTakebackIsGrantedOnYesAndRefusedOnNo) {
    for (const bool yes : {true, false}) {
        Open();
        host.answerYes = yes;
        UserMoves("e2", "e4");
        ASSERT_TRUE(OpponentMoves("e7", "e5", 100, 100));
        host.sent.clear();
        session->TakeRequest(
            RZGameStatusChange(PlayGameSession::kTakebackRequest, kGameId, kOpponentId));
        EXPECT_EQ(host.Codes(),
                  (std::vector<std::int32_t>{yes ? PlayGameSession::kTakebackGranted
                                                 : PlayGameSession::kTakebackRefused}))
            << yes;
        if (!yes)
            EXPECT_EQ(kernel->GetCurrentPly(), 2) << "the board stays";
    }
    host.answerYes = true;
}

// A take-back undoes the move its asker has just made, one ply on both boards: granted to the
// opponent after his 1...e5, the user's board stands after 1.e4 with the opponent to move and
// takes his new reply; granted to the user after his 2.Nf3, it stands after 1...e5 with the
// user to move and takes his new move.
TEST_F(ServerKernelTest, ATakebackUndoesTheAskersLastMoveOnePlyEitherWay) {
    Open();
    UserMoves("e2", "e4");
    ASSERT_TRUE(OpponentMoves("e7", "e5", 100, 100));
    session->TakeRequest(
        RZGameStatusChange(PlayGameSession::kTakebackRequest, kGameId, kOpponentId));
    EXPECT_EQ(kernel->GetCurrentPly(), 1) << "granted to the opponent";
    EXPECT_FALSE(kernel->IsUserToMove());
    ASSERT_TRUE(OpponentMoves("d7", "d5", 100, 100)) << "the opponent's new reply is taken";

    Open();
    UserMoves("e2", "e4");
    ASSERT_TRUE(OpponentMoves("e7", "e5", 100, 100));
    UserMoves("g1", "f3");
    ASSERT_EQ(kernel->GetCurrentPly(), 3);
    session->TakeRequest(
        RZGameStatusChange(PlayGameSession::kTakebackGranted, kGameId, kOpponentId));
    EXPECT_EQ(kernel->GetCurrentPly(), 2) << "granted to the user";
    EXPECT_TRUE(kernel->IsUserToMove());
    UserMoves("b1", "c3");
    EXPECT_EQ(kernel->GetCurrentPly(), 3) << "the user's new move is taken";
}

// The played-games database ("MyInternetGames" under the game root, a scratch folder here)
// keeps every finished game of the kernel's window.
class StoredGames : public ServerKernelTest {
protected:
    void SetUp() override {
        ServerKernelTest::SetUp();
        SetDBManager(std::make_unique<DBManager>());
        SetGameRoot(DirEntry(SString(folder.Path("").c_str())));
    }
    void TearDown() override {
        ServerKernelTest::TearDown();
        SetGameRoot(DirEntry(SString()));
        SetDBManager(nullptr);
    }
    // The games the database holds now, as their numbers of plies; empty without a database.
    std::vector<int> StoredPlies() {
        std::vector<int> plies;
        if (!std::filesystem::exists(folder.Path("MyInternetGames.rzh")))
            return plies;
        Database* database = GetDBManager()->OpenDatabase(
            SString((folder.Path("MyInternetGames.rzh")).c_str()), 0, 1);
        if (database == nullptr)
            return plies;
        for (int n = 1; n <= database->GetGameCount(); ++n) {
            RZGame game;
            if (database->LoadGame(n, &game, 0) == 0)
                plies.push_back(game.body.mainLine.GetCount());
        }
        GetDBManager()->CloseDatabase(database);
        return plies;
    }
    // The comment after the last move of the stored game.
    std::string LastComment(int number) {
        Database* database = GetDBManager()->OpenDatabase(
            SString((folder.Path("MyInternetGames.rzh")).c_str()), 0, 1);
        std::string text;
        RZGame game;
        if (database != nullptr && database->LoadGame(number, &game, 0) == 0) {
            MoveLine& line = game.body.mainLine;
            if (line.GetCount() > 0 && line.At(line.GetCount() - 1).annotations != nullptr)
                text = line.At(line.GetCount() - 1).annotations->GetText(7).GetStr();
        }
        if (database != nullptr)
            GetDBManager()->CloseDatabase(database);
        return text;
    }
    // The user (White) mates on the fifth ply; the server's finish ends the game for the
    // session.
    void MateOnTheFifthPly() {
        UserMoves("e2", "e4");
        ASSERT_TRUE(OpponentMoves("g7", "g5", 100, 100));
        UserMoves("d2", "d4");
        ASSERT_TRUE(OpponentMoves("f7", "f6", 100, 100));
        UserMoves("d1", "h5");
        ASSERT_EQ(kernel->GetResult(), 2);
        ASSERT_TRUE(session->IsFinished());
    }

    ScratchDir folder;
};

// A finished game is in the database as soon as it ends, with the words of its end, before its
// window closes; closing the window adds no second copy.
TEST_F(StoredGames, AFinishedGameIsStoredWhenItEndsAndOnlyOnce) {
    Open();
    ASSERT_NO_FATAL_FAILURE(MateOnTheFifthPly());
    EXPECT_EQ(StoredPlies(), std::vector<int>{5});
    EXPECT_NE(LastComment(1).find("Checkmate. Walda wins."), std::string::npos) << LastComment(1);
    EXPECT_EQ(kernel->GetStoredGameNumber(), 1);
    EXPECT_TRUE(kernel->CanDiscardGame());
    EXPECT_EQ(StoredPlies(), std::vector<int>{5});
}

// The window of a finished game takes the next game of the same two players: the game before
// stays stored, and the next one is stored as well when it ends.
TEST_F(StoredGames, EachGameOfAReusedWindowIsStored) {
    Open();
    ASSERT_NO_FATAL_FAILURE(MateOnTheFifthPly());
    RZStartGameData next = Start(RZStartGameData::kTimed, 5, 0);
    next.sessionId = kGameId + 1;
    session->StartNextGame(next);
    EXPECT_EQ(kernel->GetCurrentPly(), 0);
    EXPECT_EQ(kernel->GetStoredGameNumber(), 0);
    session->TakeRequest(
        RZGameStatusChange(PlayGameSession::kHandshakeWhiteAnswer, kGameId + 1, kOpponentId));
    ASSERT_TRUE(session->IsRunning());
    UserMoves("e2", "e4");
    ASSERT_TRUE(OpponentMoves("e7", "e5", 100, 100));
    UserMoves("g1", "f3");
    ASSERT_TRUE(OpponentMoves("b8", "c6", 100, 100));
    UserMoves("f1", "c4");
    ASSERT_TRUE(OpponentMoves("g8", "f6", 100, 100));
    // The opponent resigns on the sixth ply.
    session->TakeRequest(RZGameStatusChange(PlayGameSession::kResigned, kGameId + 1, kOpponentId));
    session->TakeRequest(RZGameStatusChange(2, kGameId + 1, kOpponentId));
    ASSERT_TRUE(session->IsFinished());
    EXPECT_EQ(StoredPlies(), (std::vector<int>{5, 6}));
    EXPECT_EQ(kernel->GetStoredGameNumber(), 2);
}

// What the game gains after it was stored (a note of the opponent, the user's analysis) goes
// into its stored copy when the window closes; a copy that is no longer the game's (the user
// deleted games meanwhile) is left alone and the game is stored anew.
TEST_F(StoredGames, ALaterChangeReplacesTheStoredCopyOnlyWhileItIsTheGames) {
    Open();
    ASSERT_NO_FATAL_FAILURE(MateOnTheFifthPly());
    kernel->ShowMessage("well played");
    ASSERT_TRUE(kernel->IsModified());
    EXPECT_TRUE(kernel->CanDiscardGame());
    EXPECT_EQ(StoredPlies(), std::vector<int>{5});
    EXPECT_NE(LastComment(1).find("well played"), std::string::npos) << LastComment(1);

    // Another game takes number 1: the kernel's copy is no longer there.
    {
        Database* database = GetDBManager()->OpenDatabase(
            SString((folder.Path("MyInternetGames.rzh")).c_str()), 0, 1);
        ASSERT_NE(database, nullptr);
        RZGame other;
        other.header.whitePlayer = RZPlayer(SString("Someone"), SString());
        ASSERT_EQ(database->ReplaceGame(1, &other), 0);
        GetDBManager()->CloseDatabase(database);
    }
    kernel->ShowMessage("again");
    EXPECT_TRUE(kernel->CanDiscardGame());
    EXPECT_EQ(StoredPlies(), (std::vector<int>{0, 5}));
    EXPECT_EQ(kernel->GetStoredGameNumber(), 2);
}

// A game that gained nothing since it was stored is not stored again when its window closes,
// even when its stored copy is gone (the user replaced it).
TEST_F(StoredGames, AnUnchangedGameIsNotStoredAgain) {
    Open();
    ASSERT_NO_FATAL_FAILURE(MateOnTheFifthPly());
    ASSERT_FALSE(kernel->IsModified());
    {
        Database* database = GetDBManager()->OpenDatabase(
            SString((folder.Path("MyInternetGames.rzh")).c_str()), 0, 1);
        ASSERT_NE(database, nullptr);
        RZGame other;
        other.header.whitePlayer = RZPlayer(SString("Someone"), SString());
        ASSERT_EQ(database->ReplaceGame(1, &other), 0);
        GetDBManager()->CloseDatabase(database);
    }
    EXPECT_TRUE(kernel->CanDiscardGame());
    EXPECT_EQ(StoredPlies(), std::vector<int>{0});
}

// A game too short to keep (four plies) is not stored when it ends, as in play mode.
TEST_F(StoredGames, AGameOfFourPliesIsNotStored) {
    Open();
    UserMoves("e2", "e4");
    ASSERT_TRUE(OpponentMoves("e7", "e5", 100, 100));
    UserMoves("g1", "f3");
    ASSERT_TRUE(OpponentMoves("b8", "c6", 100, 100));
    kernel->Resign();
    ASSERT_TRUE(session->IsFinished());
    EXPECT_TRUE(StoredPlies().empty());
}

// The stored copy is the game's own only while its date and both players are the game's: a
// copy that differs in any one of them is left alone and the game is stored anew.
struct CopyCase {
    const char* name;
    std::function<void(GameHeader&)> change;
};

void PrintTo(const CopyCase& c, std::ostream* out) {
    *out << c.name;
}

class StoredCopies : public StoredGames, public testing::WithParamInterface<CopyCase> {};

TEST_P(StoredCopies, ACopyDifferingInTheDateOrEitherPlayerIsNotTheGames) {
    Open();
    ASSERT_NO_FATAL_FAILURE(MateOnTheFifthPly());
    ASSERT_EQ(StoredPlies(), std::vector<int>{5});
    {
        Database* database = GetDBManager()->OpenDatabase(
            SString((folder.Path("MyInternetGames.rzh")).c_str()), 0, 1);
        ASSERT_NE(database, nullptr);
        RZGame other;
        other.header = kernel->GetGame().header;
        GetParam().change(other.header);
        ASSERT_EQ(database->ReplaceGame(1, &other), 0);
        GetDBManager()->CloseDatabase(database);
    }
    kernel->ShowMessage("again");
    EXPECT_TRUE(kernel->CanDiscardGame());
    EXPECT_EQ(StoredPlies(), (std::vector<int>{0, 5}));
    EXPECT_EQ(kernel->GetStoredGameNumber(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, StoredCopies,
    testing::Values(
        CopyCase{"Date", [](GameHeader& h) { h.SetDate(h.GetDate() + 1); }},
        CopyCase{"White", [](GameHeader& h) { h.whitePlayer = RZPlayer(SString("Someone")); }},
        CopyCase{"Black", [](GameHeader& h) { h.blackPlayer = RZPlayer(SString("Someone")); }}),
    [](const testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

} // namespace
