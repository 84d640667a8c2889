// The search request of engine libraries and UCI engines: games with and without a set-up
// position, analysis requests that keep the moves, the reply-guessing level, the level of the
// search settings, clock records in hundredths and the score bound of next-best searches.
#include "app/engines/thinkdata64.h"

#include "app/chess/evalscore.h"
#include "app/chess/gamecursor.h"
#include "app/chess/plytimeclock.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/searchsettings.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ChessEngine64;

namespace {

int SquareOfMove(const char* text) {
    return (text[0] - 'a') * 8 + (text[1] - '1');
}

class EngineRequest : public ::testing::Test {
protected:
    EngineWrapper wrapper;
    ThinkData64 request{wrapper};
};

TEST_F(EngineRequest, GameFromTheInitialPositionGoesWithoutABoard) {
    RZGame game;
    GameCursor cursor(&game);
    ASSERT_EQ(cursor.AddMove(SquareOfMove("e2"), SquareOfMove("e4"), 0, GameCursor::kModeOverwrite),
              0);
    ASSERT_EQ(cursor.AddMove(SquareOfMove("c7"), SquareOfMove("c5"), 0, GameCursor::kModeOverwrite),
              0);
    ASSERT_TRUE(request.SetPosition(cursor));
    const EngSearchGame& sent = request.Analyse().game;
    EXPECT_EQ(sent.start.flags & StartPosition::kFlagPresent, 0);
    ASSERT_EQ(sent.moves.moves.size(), 2u);
    EXPECT_EQ(sent.moves.moves[1].from, SquareOfMove("c7"));
    EXPECT_EQ(sent.moves.moves[1].to, SquareOfMove("c5"));
    EXPECT_EQ(sent.moves.moves[1].promotion, 0);
    EXPECT_EQ(request.GetPly(), 2);

    // Analysis keeps the moves.
    request.SetLinesAndDepth(1, 0);
    EXPECT_EQ(request.Analyse().options.depth, 255);
    EXPECT_EQ(request.Analyse().options.mode, kSearchInfinite);
    EXPECT_EQ(request.Analyse().options.purpose, ThinkData64::kPurposeAnalysis);
    EXPECT_EQ(request.Analyse().game.moves.moves.size(), 2u);
    request.SetLinesAndDepth(3, 12);
    EXPECT_EQ(request.Analyse().options.mode, kSearchDepth);
    EXPECT_TRUE(request.IsMultiLine());
}

TEST_F(EngineRequest, GameFromASetUpPositionGoesWithItsBoard) {
    std::unique_ptr<Position> start(CreatePosition(0));
    start->SetStartPosition();
    start->DoMove(Move(CompactMove{static_cast<std::uint8_t>(SquareOfMove("d2")),
                                   static_cast<std::uint8_t>(SquareOfMove("d4")), 0, 0}));
    RZGame game;
    GameCursor cursor(&game);
    cursor.SetStartPosition(*start);
    ASSERT_EQ(cursor.AddMove(SquareOfMove("g8"), SquareOfMove("f6"), 0, GameCursor::kModeOverwrite),
              0);
    ASSERT_TRUE(request.SetPosition(cursor));
    const EngSearchGame& sent = request.Analyse().game;
    EXPECT_NE(sent.start.flags & StartPosition::kFlagPresent, 0);
    EXPECT_EQ(sent.start.side, 1);
    EXPECT_EQ(sent.start.board[SquareOfMove("d4")], 6);
    ASSERT_EQ(sent.moves.moves.size(), 1u);
    EXPECT_EQ(sent.moves.moves[0].to, SquareOfMove("f6"));
}

TEST_F(EngineRequest, LevelsClocksAndTheScoreBound) {
    TimeControlPeriods periods;
    periods.periods[0] = {180000, 0, 1000, TimeControlPeriod::Blitz};
    PlyTimeClock clock(periods);
    SearchSettings settings;
    wrapper.clock = &clock;
    wrapper.searchSettings = &settings;
    request.SetPly(0);

    // 180000 / 20000 = 9 hundredths, raised to 50.
    request.SetFixedLevel();
    EXPECT_EQ(request.Analyse().options.own.remaining, 50);
    EXPECT_EQ(request.Analyse().options.mode, kSearchClock);

    request.SetTimesFromClock();
    EXPECT_EQ(request.Analyse().options.own.remaining, 180000);
    EXPECT_EQ(request.Analyse().options.own.movesToGo, EngSearchTime::kNoMoveLimit);
    EXPECT_EQ(request.Analyse().options.own.nextRemaining, 180000);
    EXPECT_NE(request.Analyse().options.flags & ThinkData64::kFlagPonder, 0);

    settings.NodeLimit = 5000;
    settings.Kind = kLevelNodes;
    request.SetLevel();
    EXPECT_EQ(request.Analyse().options.mode, kSearchNodes);
    EXPECT_EQ(request.Analyse().options.nodes, 5000);
    request.SetFixedLevel();
    EXPECT_EQ(request.Analyse().options.nodes, 500);

    wrapper.engineSwitches = {true, false, true};
    settings.SetInfinite(true);
    request.SetLevel();
    EXPECT_EQ(request.Analyse().options.mode, kSearchInfinite);
    EXPECT_EQ(request.Analyse().options.flags & 0x610, 0x410);

    EvalScore book;
    book.kind = 3;
    EXPECT_FALSE(request.SetScoreBound(book));
    EXPECT_EQ(request.Analyse().options.flags & kSearchFlagMinScore, 0);
    EvalScore plain;
    plain.kind = 0;
    plain.value = 35;
    EXPECT_TRUE(request.SetScoreBound(plain));
    EXPECT_EQ(request.Analyse().options.minScore, 35);
    EXPECT_NE(request.Analyse().options.flags & kSearchFlagMinScore, 0);
}

// The reply-guessing level under a clock: the opponent's time (the next ply) over its moves to
// go, in thousandths of it, or over 20000 for a game in one period; at least 50 hundredths.
TEST_F(EngineRequest, TheReplyGuessTakesItsShareOfTheOpponentsClock) {
    const struct {
        const char* name;
        TimeControlPeriod period;
        std::int32_t ply;
        std::int32_t remaining;
    } cases[] = {
        // Black has 3,000,000 left after 1,000,000 on its first move: 39 moves to go.
        {"FortyMovesAfterTheFirstMove", {4000000, 0, 40, TimeControlPeriod::Tournament}, 2, 76},
        // White, to move next, has 4,000,000 for 39 moves.
        {"FortyMovesAtBlacksFirstMove", {4000000, 0, 40, TimeControlPeriod::Tournament}, 1, 102},
        {"WholeGame", {3000000, 0, 1000, TimeControlPeriod::Blitz}, 0, 150},
        {"WholeGameBelowTheLeast", {900000, 0, 1000, TimeControlPeriod::Blitz}, 0, 50},
    };
    SearchSettings settings;
    wrapper.searchSettings = &settings;
    for (const auto& c : cases) {
        TimeControlPeriods periods;
        periods.periods[0] = c.period;
        PlyTimeClock clock(periods);
        clock.SetPlyTime(1000000, 1);
        wrapper.clock = &clock;
        request.SetPly(c.ply);
        request.SetFixedLevel();
        EXPECT_EQ(request.Analyse().options.own.remaining, c.remaining) << c.name;
        EXPECT_EQ(request.Analyse().options.own.movesToGo, 1) << c.name;
        EXPECT_EQ(request.Analyse().options.mode, kSearchClock) << c.name;
    }
    wrapper.clock = nullptr;
    request.SetFixedLevel();
    EXPECT_EQ(request.Analyse().options.own.remaining, 50) << "without a clock";
}

// A rated Elo played on the clock stops the level's clock, unless the depth limit is skipped;
// one played to a depth leaves it running.
TEST_F(EngineRequest, ARatedEloOnTheClockStopsTheLevelsClock) {
    const struct {
        const char* name;
        std::int32_t target;
        bool skip;
        std::int32_t mode;
        bool runClock;
    } cases[] = {
        {"FullStrength", EloLimiter::kNoTarget, false, kSearchClock, false},
        {"FullStrengthSkippingTheDepth", EloLimiter::kNoTarget, true, kSearchClock, true},
        {"LimitedToADepth", 1400, false, kSearchDepth, true},
    };
    SearchSettings settings;
    wrapper.searchSettings = &settings;
    for (const auto& c : cases) {
        settings.Kind = kLevelRatedElo;
        settings.RunClock = true;
        settings.EloLimiterData.TargetElo = c.target;
        settings.EloLimiterData.SkipDepthLimit = c.skip;
        request.SetLevel();
        EXPECT_EQ(request.Analyse().options.mode, c.mode) << c.name;
        EXPECT_EQ(settings.RunClock, c.runClock) << c.name;
    }
}

// Seconds per move without a clock: eight moves' time, whatever the ply.
TEST_F(EngineRequest, SecondsPerMoveWithoutAClockGiveEightMovesTime) {
    SearchSettings settings;
    settings.Kind = kLevelPerMove;
    settings.PerMovePeriod = {3000, 0, 1, TimeControl::Tournament};
    wrapper.searchSettings = &settings;
    for (const std::int32_t ply : {0, 1, 4}) {
        request.SetPly(ply);
        request.SetLevel();
        EXPECT_EQ(request.Analyse().options.own.remaining, 24000) << ply;
        EXPECT_EQ(request.Analyse().options.own.movesToGo, 8) << ply;
    }
}

// The wrapper's lines and line window, except under a rated Elo, which searches one line.
TEST_F(EngineRequest, LinesComeFromTheWrapperExceptUnderARatedElo) {
    wrapper.lineCount = 3;
    wrapper.lineWindowOn = true;
    wrapper.lineWindow = 40;
    request.SetLinesFromWrapper();
    EXPECT_EQ(request.Analyse().options.lines, 3) << "without search settings";
    SearchSettings settings;
    wrapper.searchSettings = &settings;
    for (const auto kind : {kLevelPerMove, kLevelRatedElo}) {
        settings.Kind = kind;
        request.SetLinesFromWrapper();
        const bool rated = kind == kLevelRatedElo;
        EXPECT_EQ(request.Analyse().options.lines, rated ? 1 : 3) << kind;
        EXPECT_EQ(request.Analyse().options.flags & kSearchFlagLineMargin,
                  rated ? 0 : kSearchFlagLineMargin)
            << kind;
    }
    EXPECT_EQ(request.Analyse().options.lineMargin, 40);
}

// A move played after the position was sent joins the request's moves.
TEST_F(EngineRequest, AMoveAppendedToASentGameJoinsItsMoves) {
    RZGame game;
    GameCursor cursor(&game);
    ASSERT_EQ(cursor.AddMove(SquareOfMove("e2"), SquareOfMove("e4"), 0, GameCursor::kModeOverwrite),
              0);
    ASSERT_TRUE(request.SetPosition(cursor));
    Move reply(SquareOfMove("e7"), SquareOfMove("e5"), 0);
    EXPECT_TRUE(request.AppendMove(reply));
    EXPECT_EQ(request.GetPly(), 2);
    ASSERT_EQ(request.Analyse().game.moves.moves.size(), 2u);
    EXPECT_EQ(request.Analyse().game.moves.moves[1].to, SquareOfMove("e5"));
}

// A game longer than the request's 510 moves goes as its current position, without moves.
TEST_F(EngineRequest, AGameOverFiveHundredTenPliesGoesAsItsPosition) {
    RZGame game;
    GameCursor cursor(&game);
    const char* knights[4][2] = {{"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}};
    for (int ply = 0; ply < 512; ++ply) {
        const auto& move = knights[ply % 4];
        ASSERT_EQ(cursor.AddMove(SquareOfMove(move[0]), SquareOfMove(move[1]), 0,
                                 GameCursor::kModeOverwrite),
                  0)
            << ply;
    }
    ASSERT_TRUE(request.SetPosition(cursor));
    const EngSearchGame& sent = request.Analyse().game;
    EXPECT_NE(sent.start.flags & StartPosition::kFlagPresent, 0);
    EXPECT_TRUE(sent.moves.moves.empty());
    EXPECT_EQ(sent.start.board[SquareOfMove("g1")], 3) << "the white knight is home";
    EXPECT_EQ(request.GetPly(), 512);
}

} // namespace
