// The live control of a watched game: moves compared with engine lines given by the test (depth,
// quick moves, recaptures, a loss capped at ten pawns, the report every sixth counted move with
// the precision band after ten and the suspicion mark after sixteen), and on Debian's stockfish
// at a fixed depth, whose own best moves make a quote of 100%.
#include "app/playwindow/watchwin/livecontrol.h"
#include "app/playwindow/watchwin/watchsessionservices.h"

#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/kernel/gameaction.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/online/models/sessiongamekernel.h"
#include "app/online/models/sessionhost.h"
#include "common/testing/testfolders.h"
#include "platform/system/process.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace livecontroltest {

constexpr std::int32_t kSessionId = 3501;

// The session window: the lines shown.
class LinesWinLink : public GameSessionWinLink {
public:
    void SetDisplayFlags(std::uint32_t value) override { flags = value; }
    std::uint32_t GetDisplayFlags() const override { return flags; }
    SessionGameKernel* GetKernel() const override { return kernel; }
    void ShowText(const SString& text) override { lines.push_back(text.GetStr()); }

    SessionGameKernel* kernel = nullptr;
    std::uint32_t flags = 0;
    std::vector<std::string> lines;
};

// A line of the engine: its first move and White's score at the depth.
EvaluatedVariation Line(const char* from, const char* to, int whiteScore, int depth = 12) {
    EvaluatedVariation line;
    line.moves.push_back(Move(chesstest::Square(from), chesstest::Square(to), 0));
    line.score.kind = 0;
    line.score.value = static_cast<std::int16_t>(whiteScore);
    line.score.depth = static_cast<std::int16_t>(depth);
    return line;
}

class LiveControlTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
        SetProgramMessageManager(&messages);
        previousUi = plat::SetUiService(&ui);
        RZStartGameData start;
        start.sessionId = kSessionId;
        session = std::make_unique<WatchSession>(nullptr, start, false);
        auto owned = std::make_unique<LinesWinLink>();
        link = owned.get();
        session->SetWinLink(std::move(owned));
        kernel = std::make_unique<SessionGameKernel>(new RZGame, true, &kernelLink, ticks,
                                                     session.get());
        link->kernel = kernel.get();
        control = std::make_unique<LiveControl>(*session);
        control->setTitle = [this](const SString& title) { titles.push_back(title.GetStr()); };
        control->Activate();
        link->lines.clear();
    }
    void TearDown() override {
        control.reset();
        session.reset();
        kernel.reset();
        plat::SetUiService(previousUi);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }
    // The server's move with the mover's clock, given to the control and then played.
    void ServerMove(const char* from, const char* to, std::int32_t clock) {
        ServerMoveRecord record;
        record.from = static_cast<std::uint8_t>(chesstest::Square(from));
        record.to = static_cast<std::uint8_t>(chesstest::Square(to));
        record.clockTime = clock;
        control->OnGameAction(GameAction::MakeServerMove(record));
        kernel->PlayMove(Move(record.from, record.to, 0), GameCursor::kModeOverwrite);
    }
    // Knights out and back, both sides; the mover's clock loses `used` hundredths a move.
    // Each move is the engine's only line, scored `whiteScore` at the depth.
    void KnightMoves(int plies, int used, int whiteScore = 20, int depth = 12) {
        static const char* const moves[4][2] = {
            {"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}};
        for (int ply = 0; ply < plies; ++ply) {
            const auto& move = moves[(played + ply) % 4];
            control->OnEngineLines({Line(move[0], move[1], whiteScore, depth)});
            clocks[(played + ply) % 2] -= used;
            ServerMove(move[0], move[1], clocks[(played + ply) % 2]);
        }
        played += plies;
    }

    ProgramMessageManager messages{0};
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    GameKernelWinLink kernelLink;
    ManualClockTickSource ticks;
    std::unique_ptr<WatchSession> session;
    std::unique_ptr<SessionGameKernel> kernel;
    LinesWinLink* link = nullptr;
    std::unique_ptr<LiveControl> control;
    std::vector<std::string> titles;
    std::int32_t clocks[2] = {180000, 180000};
    int played = 0;
};

// What a run of moves counts.
struct CountCase {
    std::string name;
    int depth;
    int usedHundredths;
    int expectedCounted; // per side, of 8 moves each
    int expectedLosses;  // per side
    int whiteScore = 20; // the engine's score of every move
};

class LiveCountTest : public LiveControlTest, public testing::WithParamInterface<CountCase> {};

TEST_P(LiveCountTest, MovesCountByDepthAndThinkingTime) {
    KnightMoves(16, GetParam().usedHundredths, GetParam().whiteScore, GetParam().depth);
    for (int side = 0; side < 2; ++side) {
        EXPECT_EQ(control->GetCounted(side), GetParam().expectedCounted) << "side " << side;
        EXPECT_EQ(control->GetLossCount(side), GetParam().expectedLosses) << "side " << side;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LiveCountTest,
    testing::Values(CountCase{"ShallowLinesCountNothing", 6, 500, 0, 0},
                    CountCase{"DeepEnoughCountsAllButTheFirstMoveOfEachSide", 7, 500, 7, 8},
                    CountCase{"TwoSecondsAreAQuickMove", 12, 200, 0, 8},
                    CountCase{"JustOverTwoSecondsCounts", 12, 201, 7, 8},
                    CountCase{"FiveHundredIsDecided", 12, 500, 0, 0, 500},
                    CountCase{"JustBelowFiveHundredCounts", 12, 500, 7, 8, 499}),
    [](const auto& info) { return info.param.name; });

TEST_F(LiveControlTest, ALossOfMoreThanTenPawnsCountsAsAThousand) {
    KnightMoves(3, 500, 0);
    // Black's move leaves White twelve pawns up (decided: that move counts nothing), and
    // White's next move throws it all away.
    control->OnEngineLines({Line("f6", "g8", 1200)});
    clocks[1] -= 500;
    ServerMove("f6", "g8", clocks[1]);
    EXPECT_EQ(control->GetLossCount(1), 1);
    control->OnEngineLines({Line("g1", "f3", -100)});
    clocks[0] -= 500;
    ServerMove("g1", "f3", clocks[0]);
    EXPECT_EQ(control->GetLossSquares(0), 1000 * 1000);
    EXPECT_EQ(control->GetLossCount(0), 3);
}

TEST_F(LiveControlTest, ARecaptureEntersTheLossButNotTheQuote) {
    // 1. e4 d5 2. exd5 Qxd5: the queen takes back on d5.
    control->OnEngineLines({Line("e2", "e4", 20)});
    ServerMove("e2", "e4", 17000);
    control->OnEngineLines({Line("d7", "d5", 30)});
    ServerMove("d7", "d5", 17000);
    control->OnEngineLines({Line("e4", "d5", 30)});
    ServerMove("e4", "d5", 16000);
    control->OnEngineLines({Line("d8", "d5", 30)});
    ServerMove("d8", "d5", 16000);
    EXPECT_EQ(control->GetCounted(0), 1) << "exd5 counts";
    EXPECT_EQ(control->GetCounted(1), 0) << "the recapture does not";
    EXPECT_EQ(control->GetLossCount(1), 2);
}

TEST_F(LiveControlTest, TheSixthCountedMoveReportsAndTheOthersOnlyChangeTheTitle) {
    KnightMoves(2, 500); // the first move of each side has no thinking time yet
    KnightMoves(10, 500);
    EXPECT_EQ(control->GetCounted(0), 5);
    EXPECT_TRUE(link->lines.empty());
    EXPECT_EQ(titles.back(), std::string("Enginequote ") + GetPlainMessageText(63).GetStr() +
                                 "=100% (5/5 " + GetPlainMessageText(72).GetStr() + ")");
    KnightMoves(2, 500);
    ASSERT_EQ(link->lines.size(), 2u) << "each side's sixth";
    EXPECT_EQ(link->lines[0].find(", "), std::string::npos) << "no band before eleven";

    KnightMoves(12, 500); // the twelfth: with the precision band
    ASSERT_EQ(link->lines.size(), 4u);
    EXPECT_NE(link->lines[2].find(", Very Precise (bv=0)"), std::string::npos) << link->lines[2];
    EXPECT_EQ(link->lines[2].find("?!"), std::string::npos);
}

TEST_F(LiveControlTest, AfterSixteenCountedMovesTheSuspicionCheckMayMarkTheReport) {
    std::vector<int> asked;
    control->suspicion = [&](int side) {
        asked.push_back(side);
        return side == 0 ? 1.5 : 0.5;
    };
    KnightMoves(2 + 2 * 18, 500);
    ASSERT_EQ(link->lines.size(), 6u);
    EXPECT_EQ(link->lines[4].substr(link->lines[4].size() - 2), "?!") << "White's eighteenth";
    EXPECT_EQ(link->lines[5].find("?!"), std::string::npos) << "Black's eighteenth";
    EXPECT_EQ(asked, (std::vector<int>{0, 1})) << "asked only past sixteen";
}

// The suspicion check runs for a side's report from its seventeenth counted move on: a result
// after sixteen asks nothing, after seventeen it marks White's report.
TEST_F(LiveControlTest, TheSuspicionCheckStartsWithTheSeventeenthCountedMove) {
    std::vector<int> asked;
    control->suspicion = [&](int side) {
        asked.push_back(side);
        return side == 0 ? 1.5 : 0.5;
    };
    KnightMoves(2 + 2 * 16, 500);
    ASSERT_EQ(control->GetCounted(0), 16);
    link->lines.clear();
    control->OnResult();
    ASSERT_EQ(link->lines.size(), 2u);
    EXPECT_EQ(link->lines[0].find("?!"), std::string::npos) << link->lines[0];
    EXPECT_TRUE(asked.empty());
    KnightMoves(2, 500);
    link->lines.clear();
    control->OnResult();
    ASSERT_EQ(link->lines.size(), 2u);
    EXPECT_EQ(link->lines[0].substr(link->lines[0].size() - 2), "?!") << link->lines[0];
    EXPECT_EQ(link->lines[1].find("?!"), std::string::npos) << link->lines[1];
    EXPECT_EQ(asked, (std::vector<int>{0, 1}));
}

// A played move matches a line of the engine's only while that line stays within a quarter of
// the best score (at least 0.30) of it, for either side.
struct ToleranceCase {
    std::string name;
    int second; // the second line's score for the mover, the best being 100
    int matching;
};

class LiveToleranceTest : public LiveControlTest,
                          public testing::WithParamInterface<ToleranceCase> {};

TEST_P(LiveToleranceTest, AMoveMatchesOnlyALineWithinIt) {
    KnightMoves(2, 500);
    control->OnEngineLines({Line("f3", "g1", 100), Line("b1", "c3", GetParam().second)});
    clocks[0] -= 500;
    ServerMove("b1", "c3", clocks[0]);
    EXPECT_EQ(control->GetCounted(0), 1);
    EXPECT_EQ(control->GetMatching(0), GetParam().matching);
    control->OnEngineLines({Line("f6", "g8", -100), Line("b8", "c6", -GetParam().second)});
    clocks[1] -= 500;
    ServerMove("b8", "c6", clocks[1]);
    EXPECT_EQ(control->GetCounted(1), 1);
    EXPECT_EQ(control->GetMatching(1), GetParam().matching);
}

INSTANTIATE_TEST_SUITE_P(Cases, LiveToleranceTest,
                         testing::Values(ToleranceCase{"ThirtyBelowMatches", 70, 1},
                                         ToleranceCase{"ThirtyOneBelowDoesNot", 69, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LiveControlTest, TheQuoteIsRoundedHalfUp) {
    KnightMoves(2, 500);
    // Of White's three counted moves the first is not among the lines: 2 of 3 are 67%.
    static const char* const moves[6][2] = {{"f3", "g1"}, {"f6", "g8"}, {"g1", "f3"},
                                            {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}};
    for (int ply = 0; ply < 6; ++ply) {
        const auto& move = moves[ply];
        control->OnEngineLines({ply == 0 ? Line("b1", "c3", 20) : Line(move[0], move[1], 20)});
        clocks[ply % 2] -= 500;
        ServerMove(move[0], move[1], clocks[ply % 2]);
    }
    EXPECT_EQ(control->GetMatching(0), 2);
    EXPECT_EQ(control->GetCounted(0), 3);
    EXPECT_NE(std::string(control->QuoteText(0).GetStr()).find("=67% (2/3 "), std::string::npos)
        << control->QuoteText(0).GetStr();
    EXPECT_NE(std::string(control->QuoteText(1).GetStr()).find("=100% (3/3 "), std::string::npos);
}

TEST_F(LiveControlTest, AResultReportsBothSidesAndNothingWhileInactive) {
    KnightMoves(4, 500);
    control->OnResult();
    ASSERT_EQ(link->lines.size(), 2u);
    EXPECT_NE(link->lines[0].find(GetPlainMessageText(62).GetStr()), std::string::npos);
    EXPECT_NE(link->lines[1].find(GetPlainMessageText(63).GetStr()), std::string::npos);

    LiveControl idle(*session);
    idle.OnResult();
    EXPECT_EQ(link->lines.size(), 2u);
}

TEST_F(LiveControlTest, TheInstalledServicesGiveEveryWatchSessionALiveControl) {
    InstallWatchSessionServices();
    RZStartGameData start;
    start.sessionId = kSessionId + 1;
    WatchSession watched(nullptr, start, false);
    EXPECT_NE(dynamic_cast<LiveControl*>(watched.GetLiveControl()), nullptr);
    WatchSession::SetServices({});
}

// ---- on stockfish at a fixed depth ----

// Stockfish's lines of a position (the moves from the start) at the depth, as the engine pane
// hands them over: each line's first move and White's score.
class StockfishLines {
public:
    StockfishLines() {
        const std::string path = chesstest::StockfishPath();
        if (path.empty() || !engine.Start(path, {}))
            return;
        engine.WriteLine("uci");
        engine.WriteLine("setoption name MultiPV value 3");
        engine.WriteLine("setoption name Threads value 1");
        engine.WriteLine("isready");
        std::string line;
        while (engine.ReadLine(line, 60000))
            if (line == "readyok") {
                ready = true;
                break;
            }
    }
    ~StockfishLines() {
        engine.WriteLine("quit");
        engine.End();
    }
    bool IsReady() const { return ready; }
    std::vector<EvaluatedVariation> Search(const std::vector<std::string>& moves, int depth) {
        std::string position = "position startpos moves";
        for (const std::string& move : moves)
            position += " " + move;
        engine.WriteLine(position);
        engine.WriteLine("go depth " + std::to_string(depth));
        const bool black = moves.size() % 2 == 1;
        std::vector<EvaluatedVariation> lines(3);
        std::string line;
        while (engine.ReadLine(line, 120000)) {
            if (line.rfind("bestmove", 0) == 0)
                break;
            std::istringstream words(line);
            std::string word;
            int atDepth = 0;
            int multipv = 1;
            int score = 0;
            std::string first;
            while (words >> word) {
                if (word == "depth")
                    words >> atDepth;
                else if (word == "multipv")
                    words >> multipv;
                else if (word == "cp")
                    words >> score;
                else if (word == "pv")
                    words >> first;
            }
            if (atDepth != depth || first.size() < 4 || multipv < 1 || multipv > 3)
                continue;
            EvaluatedVariation& entry = lines[static_cast<std::size_t>(multipv - 1)];
            entry.moves.assign(1, Move(chesstest::Square(first.substr(0, 2)),
                                       chesstest::Square(first.substr(2, 2)), 0));
            entry.score.kind = 0;
            entry.score.value = static_cast<std::int16_t>(black ? -score : score);
            entry.score.depth = static_cast<std::int16_t>(depth);
        }
        while (!lines.empty() && lines.back().moves.empty())
            lines.pop_back();
        return lines;
    }

private:
    plat::ChildProcess engine;
    bool ready = false;
};

TEST_F(LiveControlTest, StockfishsOwnBestMovesMakeAFullQuoteAndShallowLinesNone) {
    StockfishLines stockfish;
    if (!stockfish.IsReady())
        FAIL() << "install the package stockfish";
    std::vector<std::string> played;
    for (int ply = 0; ply < 14; ++ply) {
        const std::vector<EvaluatedVariation> lines = stockfish.Search(played, 8);
        ASSERT_FALSE(lines.empty());
        control->OnEngineLines(lines);
        const Move best = lines[0].moves[0];
        const std::string from = chesstest::SquareName(best.from);
        const std::string to = chesstest::SquareName(best.to);
        clocks[ply % 2] -= 400;
        ServerMove(from.c_str(), to.c_str(), clocks[ply % 2]);
        played.push_back(from + to);
    }
    // Recaptures are left out; every other move is the engine's first line.
    EXPECT_GE(control->GetCounted(0), 4);
    EXPECT_EQ(control->GetMatching(0), control->GetCounted(0));
    EXPECT_EQ(control->GetMatching(1), control->GetCounted(1));
    ASSERT_FALSE(titles.empty());
    EXPECT_NE(titles.back().find("=100% ("), std::string::npos) << titles.back();

    control->Reset();
    control->OnEngineLines(stockfish.Search(played, 6));
    clocks[0] -= 400;
    const Move next = stockfish.Search(played, 6)[0].moves[0];
    ServerMove(chesstest::SquareName(next.from).c_str(), chesstest::SquareName(next.to).c_str(),
               clocks[0]);
    EXPECT_EQ(control->GetLossCount(0), 0) << "six plies of depth count nothing";
}

} // namespace livecontroltest
