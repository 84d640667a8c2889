// The 2192-byte search record: analysis requests, clock fields, the reply-guessing level,
// levels of the search settings, positions with their history, Chess960 castling marks and
// the promotion byte.
#include "app/engines/thinkdata.h"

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

int SquareOf(const char* text) {
    return (text[0] - 'a') * 8 + (text[1] - '1');
}

class SearchRecord : public ::testing::Test {
protected:
    EngineWrapper wrapper;
    ThinkData32 request{wrapper};
};

TimeControlPeriods TournamentClock() {
    TimeControlPeriods periods;
    periods.periods[0] = {720000, 0, 40, TimeControlPeriod::Tournament};
    periods.periods[1] = {360000, 0, 20, TimeControlPeriod::Tournament};
    periods.periods[2] = {180000, 500, 1000, TimeControlPeriod::BlitzIncrement};
    return periods;
}

TEST_F(SearchRecord, ConstructedWithItsSizeAndAnalysisRequests) {
    EXPECT_EQ(request.Get32(0), 2192);
    EXPECT_EQ(request.Record().size(), 2192u);
    EXPECT_EQ(request.GetPly(), -1);
    EXPECT_EQ(request.MaxPlies(), 510);

    request.SetLinesAndDepth(0, 0);
    EXPECT_EQ(request.Get16(ThinkData32::kLines), 1);
    EXPECT_EQ(request.Get16(ThinkData32::kDepth), 100);
    EXPECT_EQ(request.Get16(ThinkData32::kSearchKind), 4);
    EXPECT_EQ(request.Get16(ThinkData32::kMode), 1);
    EXPECT_EQ(request.Get16(ThinkData32::kHistoryCount), 0);
    EXPECT_EQ(request.Get32(ThinkData32::kOwnTime), 0xFFFFFFF);
    EXPECT_EQ(request.Get32(ThinkData32::kOpponentTime), 0xFFFFFFF);
    EXPECT_EQ(request.Get16(ThinkData32::kMovesToGo), 1);
    EXPECT_FALSE(request.IsMultiLine());
    // The golden bytes from the lines to the opponent's time: lines 1, variant 0, kind 4, own
    // time 0x0FFFFFFF, increment and used time 0, moves to go 1, move number 0, depth 100,
    // mode 1, opponent's time 0x0FFFFFFF.
    const std::uint8_t golden[] = {1, 0, 0,   0, 4, 0, 0xFF, 0xFF, 0xFF, 0x0F,
                                   0, 0, 0,   0, 0, 0, 0,    0,    1,    0,
                                   0, 0, 100, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0x0F};
    EXPECT_TRUE(std::equal(std::begin(golden), std::end(golden),
                           request.Record().begin() + ThinkData32::kLines));

    request.SetLinesAndDepth(3, 12);
    EXPECT_EQ(request.Get16(ThinkData32::kLines), 3);
    EXPECT_EQ(request.Get16(ThinkData32::kDepth), 12);
    EXPECT_EQ(request.Get16(ThinkData32::kSearchKind), 2);
    EXPECT_TRUE(request.IsMultiLine());
    request.SetPonder();
    EXPECT_EQ(request.Get16(ThinkData32::kMode), 2);
    request.SetPlayMode(); // no clock: analysis
    EXPECT_EQ(request.Get16(ThinkData32::kMode), 3);
}

TEST_F(SearchRecord, ClockFieldsOfFortyMovesInTwoHours) {
    PlyTimeClock clock(TournamentClock());
    wrapper.clock = &clock;
    request.SetPly(0);
    request.SetTimesFromClock();
    EXPECT_EQ(request.Get32(ThinkData32::kOwnTime), 7200);
    EXPECT_EQ(request.Get16(ThinkData32::kMovesToGo), 40);
    EXPECT_EQ(request.Get32(ThinkData32::kOwnIncrement), 0);
    // The next period is read at ply 80: both periods' time, 20 moves.
    EXPECT_EQ(request.Get32(ThinkData32::kNextTime), 10800);
    EXPECT_EQ(request.Get16(ThinkData32::kNextMoves), 20);
    EXPECT_EQ(request.Get16(ThinkData32::kMoveNumber), 0);
    EXPECT_EQ(request.Get32(ThinkData32::kOpponentTime), 7200);

    // In the last period both moves-to-go fields say "rest of the game" and the next period
    // repeats the current one.
    request.SetPly(121);
    request.SetTimesFromClock();
    EXPECT_EQ(request.Get16(ThinkData32::kMovesToGo), 0x7FFF);
    EXPECT_EQ(request.Get16(ThinkData32::kNextMoves), 0x7FFF);
    EXPECT_EQ(request.Get32(ThinkData32::kNextTime), request.Get32(ThinkData32::kOwnTime));
    EXPECT_EQ(request.Get32(ThinkData32::kOwnIncrement), 5);
    EXPECT_EQ(request.Get32(ThinkData32::kNextIncrement), 5);
    EXPECT_EQ(request.Get16(ThinkData32::kMoveNumber), 60);

    wrapper.clock = nullptr;
    request.SetTimesFromClock();
    EXPECT_EQ(request.Get32(ThinkData32::kOwnTime), 5);
    EXPECT_EQ(request.Get32(ThinkData32::kNextTime), 10);
    EXPECT_EQ(request.Get16(ThinkData32::kNextMoves), 2);
}

// After White used 60 s and Black 30 s on their first moves: each side's clock and used time
// go to their own fields, for White (ply 2) and for Black (ply 3), in seconds.
TEST_F(SearchRecord, EachSidesClockAndUsedTimeGoToTheirFields) {
    PlyTimeClock clock(TournamentClock());
    clock.SetPlyTime(6000, 0);
    clock.SetPlyTime(3000, 1);
    wrapper.clock = &clock;
    const struct {
        const char* name;
        std::int32_t ply;
        std::int32_t ownTime;
        std::int32_t ownUsed;
        std::int32_t opponentTime;
        std::int32_t opponentUsed;
    } cases[] = {{"WhiteToMove", 2, 7140, 60, 7200, 30}, {"BlackToMove", 3, 7170, 30, 7140, 60}};
    for (const auto& c : cases) {
        request.SetPly(c.ply);
        request.SetTimesFromClock();
        EXPECT_EQ(request.Get32(ThinkData32::kOwnTime), c.ownTime) << c.name;
        EXPECT_EQ(request.Get32(ThinkData32::kOwnUsed), c.ownUsed) << c.name;
        EXPECT_EQ(request.Get32(ThinkData32::kOpponentTime), c.opponentTime) << c.name;
        EXPECT_EQ(request.Get32(ThinkData32::kOpponentUsed), c.opponentUsed) << c.name;
        EXPECT_EQ(request.Get16(ThinkData32::kMoveNumber), 1) << c.name;
    }
    wrapper.clock = nullptr;
}

// Seconds per move without a clock: eight moves' time at any ply.
TEST_F(SearchRecord, SecondsPerMoveWithoutAClockGiveEightMovesTime) {
    SearchSettings settings;
    wrapper.searchSettings = &settings;
    settings.SetSecondsPerMove(3);
    for (const std::int32_t ply : {0, 1, 4}) {
        request.SetPly(ply);
        request.SetLevel();
        EXPECT_EQ(request.Get32(ThinkData32::kOwnTime), 24) << ply;
        EXPECT_EQ(request.Get16(ThinkData32::kMovesToGo), 8) << ply;
    }
}

TEST_F(SearchRecord, LevelsOfTheSearchSettings) {
    SearchSettings settings;
    wrapper.searchSettings = &settings;
    settings.SetPlies(2);
    request.SetFixedLevel();
    EXPECT_EQ(request.Get16(ThinkData32::kDepth), 1) << "never 0";
    EXPECT_EQ(request.Get16(ThinkData32::kSearchKind), 2);
    request.SetLevel();
    EXPECT_EQ(request.Get16(ThinkData32::kDepth), 2);

    settings.SetInfinite(true);
    request.SetLevel();
    EXPECT_EQ(request.Get16(ThinkData32::kDepth), 999);
    EXPECT_EQ(request.Get16(ThinkData32::kSearchKind), 4);

    settings.SetSecondsPerMove(3);
    request.SetPly(0);
    request.SetLevel();
    EXPECT_EQ(request.Get32(ThinkData32::kOwnTime), 24);
    EXPECT_EQ(request.Get16(ThinkData32::kMovesToGo), 8);
    EXPECT_EQ(request.Get16(ThinkData32::kSearchKind), 1);

    settings.SetAnalysisSeconds(10);
    request.SetLevel();
    EXPECT_EQ(request.Get32(ThinkData32::kOwnTime), 80);

    settings.Kind = kLevelMateProblem + 1;
    settings.PliesCap = 4;
    request.SetLevel();
    EXPECT_EQ(request.Get16(ThinkData32::kDepth), 4);
    EXPECT_EQ(request.Get16(ThinkData32::kSearchKind), 5);

    // A rated level weakens the engine below the depth ceiling and gives one line.
    EloLimiter limiter;
    limiter.TargetElo = 1000;
    settings.SetRatedElo(limiter);
    settings.RunClock = true;
    wrapper.lineCount = 3;
    request.SetLinesFromWrapper();
    EXPECT_EQ(request.Get16(ThinkData32::kLines), 1);
    EXPECT_FALSE(request.IsLevelReached());
    request.SetLevel();
    EXPECT_EQ(request.Get16(ThinkData32::kDepth), 1);
    EXPECT_EQ(request.Get16(ThinkData32::kSearchKind), 2);
    EXPECT_TRUE(settings.RunClock);
    settings.EloLimiterData.TargetElo = EloLimiter::kNoTarget;
    EXPECT_TRUE(request.IsLevelReached());
    request.SetLevel();
    EXPECT_EQ(request.Get16(ThinkData32::kSearchKind), 1);
    EXPECT_FALSE(settings.RunClock);
    settings.EloLimiterData.TargetElo = 1500;
    settings.EloLimiterData.SkipDepthLimit = true;
    settings.EloLimiterData.FixedRatings = {0, 1499};
    EXPECT_TRUE(request.IsLevelReached());
}

TEST_F(SearchRecord, PositionsMovesAndTheirLimits) {
    RZGame game;
    GameCursor cursor(&game);
    ASSERT_EQ(cursor.AddMove(SquareOf("e2"), SquareOf("e4"), 0, GameCursor::kModeOverwrite), 0);
    ASSERT_EQ(cursor.AddMove(SquareOf("e7"), SquareOf("e5"), 0, GameCursor::kModeOverwrite), 0);
    ASSERT_TRUE(request.SetPosition(cursor));
    EXPECT_EQ(request.GetPly(), 2);
    EXPECT_EQ(request.Get16(ThinkData32::kHistoryCount), 2);
    EXPECT_EQ(request.Record()[ThinkData32::kStandardStart], 1);
    EXPECT_EQ(request.Record()[ThinkData32::kBoard + SquareOf("e1")], 1); // white king
    EXPECT_EQ(request.Record()[ThinkData32::kBoard + SquareOf("d8")], 2 + 8);
    EXPECT_EQ(request.Record()[ThinkData32::kRights], 15);
    EXPECT_EQ(request.Record()[ThinkData32::kHistory + 4], SquareOf("e7"));
    EXPECT_EQ(request.Record()[ThinkData32::kHistory + 5], SquareOf("e5"));

    // A promotion's piece byte only with flag 0x40.
    Move promotion;
    promotion.from = SquareOf("a7");
    promotion.to = SquareOf("a8");
    promotion.promotion = 2;
    promotion.special = 0x40;
    ASSERT_TRUE(request.AppendMove(promotion));
    Move quiet;
    quiet.from = SquareOf("g1");
    quiet.to = SquareOf("f3");
    quiet.promotion = 2;
    ASSERT_TRUE(request.AppendMove(quiet));
    EXPECT_EQ(request.Record()[ThinkData32::kHistory + 8 + 3], 2);
    EXPECT_EQ(request.Record()[ThinkData32::kHistory + 12 + 3], 0);
    EXPECT_EQ(request.GetPly(), 4);

    // A null move is refused without an engine that takes it.
    Move null;
    null.from = null.to = SquareOf("e1");
    EXPECT_FALSE(request.AppendMove(null));
    EXPECT_EQ(request.Get16(ThinkData32::kHistoryCount), 4);

    // At most 510 moves are held.
    while (request.Get16(ThinkData32::kHistoryCount) < 510)
        ASSERT_TRUE(request.AppendMove(quiet));
    EXPECT_FALSE(request.AppendMove(quiet));
    EXPECT_EQ(request.Get16(ThinkData32::kHistoryCount), 510);

    // A bare position has no history to continue.
    std::unique_ptr<Position> start(CreatePosition(0));
    start->SetStartPosition();
    ASSERT_TRUE(request.SetPositionFromBoard(*start->AsChessPosition()));
    EXPECT_EQ(request.Get16(ThinkData32::kHistoryCount), 0);
    EXPECT_EQ(request.Record()[ThinkData32::kStandardStart], 0);
    EXPECT_FALSE(request.AppendMove(quiet));
}

// A game of 510 plies goes with its moves; one of 511 as its current position alone.
TEST_F(SearchRecord, AGameOf510PliesGoesWithItsMovesAndLongerOnesAsTheirPosition) {
    const char* knights[4][2] = {{"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}};
    for (const int plies : {510, 511}) {
        SCOPED_TRACE(plies);
        RZGame game;
        GameCursor cursor(&game);
        for (int ply = 0; ply < plies; ++ply) {
            const auto& move = knights[ply % 4];
            ASSERT_EQ(
                cursor.AddMove(SquareOf(move[0]), SquareOf(move[1]), 0, GameCursor::kModeOverwrite),
                0);
        }
        ASSERT_TRUE(request.SetPosition(cursor));
        EXPECT_EQ(request.GetPly(), plies);
        EXPECT_EQ(request.Get16(ThinkData32::kHistoryCount), plies == 510 ? 510 : 0);
        // After 511 plies Black's knight stands on f6.
        EXPECT_EQ(request.Record()[ThinkData32::kBoard + SquareOf("f6")], plies == 510 ? 0 : 3 + 8);
    }
}

// The search is a game's unless there is no clock or the level is infinite analysis.
TEST_F(SearchRecord, PlayModeIsAnalysisWithoutAClockOrInInfiniteAnalysis) {
    PlyTimeClock clock(TournamentClock());
    SearchSettings settings;
    settings.SetSecondsPerMove(3);
    wrapper.clock = &clock;
    request.SetPlayMode();
    EXPECT_EQ(request.Get16(ThinkData32::kMode), ThinkData32::kModeGame) << "no settings";
    wrapper.searchSettings = &settings;
    request.SetPlayMode();
    EXPECT_EQ(request.Get16(ThinkData32::kMode), ThinkData32::kModeGame);
    settings.SetInfinite(true);
    request.SetPlayMode();
    EXPECT_EQ(request.Get16(ThinkData32::kMode), ThinkData32::kModeAnalysis);
    wrapper.clock = nullptr;
}

TEST_F(SearchRecord, Chess960MarksTheKingAndTheRookThatMayStillCastle) {
    std::unique_ptr<Position> position(CreatePosition(2));
    auto* chess = const_cast<ChessPosition*>(position->AsChessPosition());
    ASSERT_NE(chess, nullptr);
    std::uint8_t board[64] = {};
    board[SquareOf("b1")] = 5;
    board[SquareOf("d1")] = 1;
    board[SquareOf("g1")] = 5;
    board[SquareOf("d8")] = 9;
    chess->SetUp(board, 0, Castling::kWhiteShort, 0);
    ASSERT_TRUE(request.SetPositionFromBoard(*chess));
    EXPECT_EQ(request.Get16(ThinkData32::kVariant), 2);
    EXPECT_EQ(request.Record()[ThinkData32::kBoard + SquareOf("d1")], 1 | 0x10);
    EXPECT_EQ(request.Record()[ThinkData32::kBoard + SquareOf("g1")], 5 | 0x10);
    EXPECT_EQ(request.Record()[ThinkData32::kBoard + SquareOf("b1")], 5);
    EXPECT_EQ(request.Record()[ThinkData32::kBoard + SquareOf("d8")], 9);
}

} // namespace
