// The product's play levels: the target rating and depth of the handicap level, the move chosen
// among the engine's lines by the handicap and personality choices on a seeded generator, and
// the search requests of both request forms.
#include "app/chess/move.h"
#include "app/chess/position.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/core/data/databuffer.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/enginerecords.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/thinkdata.h"
#include "app/engines/thinkdata64.h"
#include "app/play/quarn/quarnsearchsettings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using ChessEngine64::EvaluatedVariationVector;

// The position of the FEN text.
std::unique_ptr<ChessPosition> Fen(const char* fen) {
    std::unique_ptr<Position> position = chesstest::SetupFromFen(fen);
    return std::unique_ptr<ChessPosition>(static_cast<ChessPosition*>(position.release()));
}

// The move of a coordinate text such as "e2e4".
Move MoveOf(const std::string& text) {
    return Move(chesstest::Square(text), chesstest::Square(text.substr(2)), 0);
}

// Lines of "move:score" pairs, scores in centipawns for White (the engines' lines speak for
// White); "-" for a line without a move.
EvaluatedVariationVector Lines(const std::vector<std::pair<std::string, int>>& lines) {
    EvaluatedVariationVector list;
    for (const auto& [move, score] : lines) {
        EvaluatedVariation line;
        if (move != "-")
            line.moves.push_back(MoveOf(move));
        line.score.kind = 0;
        line.score.value = static_cast<std::int16_t>(score);
        line.score.depth = 3;
        list.Add(line);
    }
    return list;
}

std::string Text(const Move& move) {
    return chesstest::SquareName(move.from) + chesstest::SquareName(move.to);
}

class QuarnSearchSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { RandomGenerator::SetGlobal(&random); }
    void TearDown() override { RandomGenerator::SetGlobal(nullptr); }
    // The move chosen, or "engine" when the choice leaves the engine's move.
    std::string Choose(const ChessPosition& position, const EvaluatedVariationVector& lines,
                       const Move* lastMove = nullptr) {
        Move move;
        if (!settings.ChooseAmongLines(lines, position, lastMove, move))
            return "engine";
        return Text(move);
    }

    RandomGenerator random{4711};
    QuarnSearchSettings settings;
};

struct LevelCase {
    const char* name;
    std::int32_t level;
    std::int32_t target;
};
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}

class TargetRating : public QuarnSearchSettingsTest,
                     public ::testing::WithParamInterface<LevelCase> {};

TEST_P(TargetRating, FollowsTheLevelWithinHalfAndEightyFivePercentOfTheEngine) {
    settings.SetEngineRating(2400);
    settings.SetHandicapLevel(GetParam().level);
    EXPECT_EQ(settings.personality.targetRating, GetParam().target);
    EXPECT_EQ(settings.personality.level, GetParam().level);
    EXPECT_TRUE(settings.IsHandicapLevel());
    EXPECT_FALSE(settings.IsPersonalityLevel());
    EXPECT_EQ(settings.Kind, ChessEngine64::kLevelHandicap);
}

INSTANTIATE_TEST_SUITE_P(Levels, TargetRating,
                         ::testing::Values(LevelCase{"Zero", 0, 2040},
                                           LevelCase{"MinusSixHundred", -600, 1750},
                                           LevelCase{"FarAbove", 1000, 2040},
                                           LevelCase{"FarBelow", -2000, 1200},
                                           LevelCase{"JustBelowTheTop", -311, 2039}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuarnSearchSettingsTest, TheDepthRoundsTheRemainderUpByChanceAndIsAtLeastThree) {
    settings.personality.engineRating = 2400;
    settings.personality.targetRating = 1600;
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(settings.personality.SearchDepth(random), 3);
    settings.personality.targetRating = 2100;
    int fives = 0;
    const int draws = 2000;
    for (int i = 0; i < draws; ++i) {
        const int depth = settings.personality.SearchDepth(random);
        ASSERT_TRUE(depth == 4 || depth == 5) << depth;
        fives += depth == 5;
    }
    EXPECT_NEAR(fives, draws / 2, draws / 10) << "remainder 100 of 200: five half the time";
}

TEST_F(QuarnSearchSettingsTest, BothRequestFormsAskAFixedDepthOfSixtyFourLines) {
    settings.SetEngineRating(2400);
    settings.SetHandicapLevel(-750); // target 1600: depth 3 without chance
    ChessEngine64::EngineWrapper wrapper;
    wrapper.searchSettings = &settings;

    ChessEngine64::ThinkData32 record{wrapper};
    record.SetLevel();
    using Offset = ChessEngine64::ThinkData32::Offset;
    const auto& bytes = record.Record();
    const std::vector<int> golden32 = {0x40, 0x00, 0x00, 0x00, 0x02, 0x00};
    EXPECT_EQ((std::vector<int>{bytes[Offset::kLines], bytes[Offset::kLines + 1],
                                bytes[Offset::kVariant], bytes[Offset::kVariant + 1],
                                bytes[Offset::kSearchKind], bytes[Offset::kSearchKind + 1]}),
              golden32);
    EXPECT_EQ((std::vector<int>{bytes[Offset::kDepth], bytes[Offset::kDepth + 1]}),
              (std::vector<int>{0x03, 0x00}));

    ChessEngine64::ThinkData64 request{wrapper};
    request.SetLevel();
    const ChessEngine64::EngSearchOptions& options = request.Analyse().options;
    EXPECT_EQ(options.lines, 64);
    EXPECT_EQ(options.depth, 3);
    EXPECT_EQ(options.mode, ChessEngine64::kSearchDepth);
    ChessEngine64::EngSearchOptions alone;
    ASSERT_TRUE(settings.FillEngineOptions(alone));
    DataBuffer buffer;
    alone.Write(buffer);
    std::string hex;
    for (int i = 0; i < buffer.GetDataLength(); ++i) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02x", buffer.GetData()[i]);
        hex += pair;
    }
    // Code 2, the two empty time records, then lines 64, depth 3, purpose 0, mode 2 (fixed
    // depth), flags, margin and minimum score 0, nodes 0.
    EXPECT_NE(hex.find("40000000030000000000000002000000000000000000000000000000"
                       "0000000000000000"),
              std::string::npos)
        << hex;
}

TEST_F(QuarnSearchSettingsTest, OneLineOrNoLegalMoveLeavesTheEnginesMove) {
    settings.SetHandicapLevel(-300);
    const auto start = Fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    EXPECT_EQ(Choose(*start, Lines({{"e2e4", 30}})), "engine");
    const auto mated = Fen("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3");
    EXPECT_EQ(Choose(*mated, Lines({{"e2e4", 30}, {"d2d4", 20}})), "engine");
}

TEST_F(QuarnSearchSettingsTest, ALevelAboveFourHundredAlwaysPlaysTheBestMove) {
    settings.SetHandicapLevel(401);
    const auto start = Fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(Choose(*start, Lines({{"e2e4", 900}, {"d2d4", 890}, {"g1f3", 880}})), "e2e4");
}

TEST_F(QuarnSearchSettingsTest, AScoreWithinTheLevelPlaysTheBestMove) {
    settings.SetHandicapLevel(-100);
    const auto start = Fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    EXPECT_EQ(Choose(*start, Lines({{"e2e4", -100}, {"d2d4", -120}})), "e2e4");
}

TEST_F(QuarnSearchSettingsTest, AWeakenedLevelStillRecapturesAPiece) {
    settings.SetHandicapLevel(-100);
    // Black just took the knight on d5 with the knight; White recaptures with the pawn.
    const auto position = Fen("r1bqkb1r/pppp1ppp/8/3np3/8/2N5/PPPP1PPP/R1BQKBNR w KQkq - 0 5");
    Move last = MoveOf("f6d5");
    last.special = MoveFlag::kCapture;
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(Choose(*position, Lines({{"c3d5", 300}, {"g1f3", 250}, {"d2d3", 240}}), &last),
                  "c3d5");
}

TEST_F(QuarnSearchSettingsTest, TheRandomWeakeningStepsDownAndStaysWithinTheLines) {
    settings.SetHandicapLevel(-600);
    const auto start = Fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    const auto lines = Lines({{"e2e4", 40}, {"d2d4", 35}, {"g1f3", 30}, {"c2c4", 25}});
    std::vector<std::string> chosen;
    for (int i = 0; i < 60; ++i)
        chosen.push_back(Choose(*start, lines));
    for (const std::string& move : chosen)
        EXPECT_TRUE(move == "e2e4" || move == "d2d4" || move == "g1f3" || move == "c2c4") << move;
    EXPECT_NE(std::count(chosen.begin(), chosen.end(), "e2e4"), 60) << "some weaker move";
    // The same seed repeats every choice.
    RandomGenerator again(4711);
    RandomGenerator::SetGlobal(&again);
    QuarnSearchSettings twin;
    twin.SetHandicapLevel(-600);
    for (int i = 0; i < 60; ++i) {
        Move move;
        ASSERT_TRUE(twin.ChooseAmongLines(lines, *start, nullptr, move));
        EXPECT_EQ(Text(move), chosen[static_cast<std::size_t>(i)]);
    }
}

TEST_F(QuarnSearchSettingsTest, BlunderRangeZeroLetsOnlyEqualScoresCompete) {
    PlayerPersonality record;
    record.blunderRange = 0;
    record.pieceTrading = 100; // captures are wanted
    record.randomness = 0;
    settings.SetPersonality(record);
    EXPECT_TRUE(settings.IsPersonalityLevel());
    // exd5 would win the trading bonus, but its score is below the best.
    const auto position = Fen("rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2");
    for (int i = 0; i < 20; ++i) {
        const std::string move =
            Choose(*position, Lines({{"g1f3", 50}, {"b1c3", 50}, {"e4d5", 49}}));
        EXPECT_TRUE(move == "g1f3" || move == "b1c3") << move;
    }
    record.blunderRange = 1;
    settings.SetPersonality(record);
    EXPECT_EQ(Choose(*position, Lines({{"g1f3", 50}, {"b1c3", 50}, {"e4d5", 49}})), "e4d5");
}

TEST_F(QuarnSearchSettingsTest, ASliderAtZeroUsesTheFixedFactorSeventySix) {
    PlayerPersonality record;
    record.blunderRange = 500;
    record.pieceTrading = 0;
    record.randomness = 0;
    settings.SetPersonality(record);
    // The capture scores 40 pawns better; at factor 76 the quiet move's bonus of 2 x 76 x 30
    // outweighs it, at 51 it would not.
    const auto position = Fen("rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2");
    EXPECT_EQ(Choose(*position, Lines({{"e4d5", 4000}, {"g1f3", 0}})), "g1f3");
    EXPECT_EQ(Choose(*position, Lines({{"e4d5", 4600}, {"g1f3", 0}})), "e4d5");
}

TEST_F(QuarnSearchSettingsTest, ThePersonalityKeepsTheEarlierLineOnEqualValues) {
    PlayerPersonality record;
    record.blunderRange = 50;
    settings.SetPersonality(record);
    const auto start = Fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    EXPECT_EQ(Choose(*start, Lines({{"-", 60}, {"e2e4", 30}, {"d2d4", 30}})), "e2e4");
}

// The level's name: a handicap and a personality level have texts of their own, any other kind
// the engine's ("7ply" for seven plies).
TEST_F(QuarnSearchSettingsTest, EachLevelKindNamesItself) {
    settings.SetPlies(7);
    EXPECT_STREQ(settings.GetLevelText().GetStr(), "7ply");
    settings.SetHandicapLevel(-100);
    EXPECT_EQ(settings.GetLevelText(), GetMessageText(QuarnSearchSettings::kHandicapLevelText));
    settings.SetPersonality(PlayerPersonality());
    EXPECT_EQ(settings.GetLevelText(), GetMessageText(QuarnSearchSettings::kPersonalityText));
}

TEST_F(QuarnSearchSettingsTest, AFirstLineWithoutAMoveLeavesTheEnginesMove) {
    settings.SetHandicapLevel(-100);
    const auto start = Fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    EXPECT_EQ(Choose(*start, Lines({{"-", 30}, {"d2d4", 20}})), "engine");
}

// The handicap level, the score of the three equal lines and how often the best move is played
// on the seeded generator: always at a score at or below the level and at every level above 400;
// a score just above the level, or the level 400 itself, leaves the choice to the weakening.
struct BestMoveCase {
    const char* name;
    std::int32_t level;
    int score;
    int best; // of 30 choices, the engine's best move
};
void PrintTo(const BestMoveCase& c, std::ostream* os) {
    *os << c.name;
}

class BestMoveLimit : public QuarnSearchSettingsTest,
                      public ::testing::WithParamInterface<BestMoveCase> {};

TEST_P(BestMoveLimit, TheBestMoveIsPlayedUpToTheLimitAndWeakenedBeyondIt) {
    const BestMoveCase& c = GetParam();
    settings.SetHandicapLevel(c.level);
    const auto start = Fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    const auto lines = Lines({{"e2e4", c.score}, {"d2d4", c.score}, {"g1f3", c.score}});
    int best = 0;
    for (int i = 0; i < 30; ++i)
        best += Choose(*start, lines) == "e2e4" ? 1 : 0;
    EXPECT_EQ(best, c.best);
}

INSTANTIATE_TEST_SUITE_P(Limits, BestMoveLimit,
                         ::testing::Values(BestMoveCase{"AtTheLevel", -100, -100, 30},
                                           BestMoveCase{"JustAboveTheLevel", -100, -99, 19},
                                           BestMoveCase{"Level401", 401, 900, 30},
                                           BestMoveCase{"Level400", 400, 900, 19}),
                         [](const auto& info) { return std::string(info.param.name); });

// Lines scored below the level stop the weakening mostly (five times in six; at or below the
// weak level every other time): on the seeded generator the best move of 60 choices comes an
// exact number of times.
TEST_F(QuarnSearchSettingsTest, LinesBelowTheLevelMostlyStopTheWeakening) {
    const auto start = Fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    const auto count = [&](std::int32_t level, int below) {
        settings.SetHandicapLevel(level);
        const auto lines = Lines({{"e2e4", level + 50}, {"d2d4", below}, {"g1f3", below}});
        int best = 0;
        for (int i = 0; i < 60; ++i)
            best += Choose(*start, lines) == "e2e4" ? 1 : 0;
        return best;
    };
    EXPECT_EQ(count(-100, -150), 56);
    EXPECT_EQ(count(-600, -650), 52);
}

TEST_F(QuarnSearchSettingsTest, CopiesTakeThePersonalityButNeverTheEvaluators) {
    PlayerPersonality record;
    record.kingAttack = 80;
    record.lastOddsChoice = 7;
    record.MakeEvaluators();
    PlayerPersonality copy(record);
    EXPECT_EQ(copy.kingAttack, 80);
    EXPECT_EQ(copy.lastOddsChoice, 7);
    EXPECT_EQ(copy.lines, nullptr);
    EXPECT_EQ(copy.scratch, nullptr);
    settings.SetPersonality(record);
    QuarnSearchSettings other;
    other.CopyFrom(settings);
    EXPECT_EQ(other.personality.kingAttack, 80);
    EXPECT_TRUE(other.IsPersonalityLevel());
    EXPECT_EQ(other.GetLevelText(), settings.GetLevelText());
}

} // namespace

namespace {

class LineBound : public QuarnSearchSettingsTest, public ::testing::WithParamInterface<int> {};

TEST_P(LineBound, OnlyTheFirstSixtyFourLinesAreWeighed) {
    PlayerPersonality record;
    record.blunderRange = 50;
    record.randomness = 0;
    record.piecePlaySet = 1 << Piece::kKnight;
    record.piecePlay = 100;
    settings.SetPersonality(record);
    const int knightAt = GetParam();
    std::vector<std::pair<std::string, int>> lines = {{"e2e4", 30}};
    for (int i = 1; i < 100; ++i)
        lines.push_back({i == knightAt ? "g1f3" : "-", 30});
    const auto start = Fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    EXPECT_EQ(Choose(*start, Lines(lines)), knightAt < 64 ? "g1f3" : "e2e4");
}

INSTANTIATE_TEST_SUITE_P(KnightLine, LineBound, ::testing::Values(1, 63, 64, 99));

} // namespace

namespace {

// Two recaptures of the piece that just took on d5 (d4 for Black): the queen's, the engine's
// best line, loses the queen to the pawn; the knight's wins a pawn after the pawn takes back.
// When the weakened level weighs the second line (one time in four on the generator) it takes
// the recapture that wins more; otherwise it keeps the first.
struct RecaptureCase {
    const char* name;
    const char* fen;
    const char* last;
    const char* queen;
    const char* knight;
    int sign; // the engine's lines speak for White
    int knightTakes;
};
void PrintTo(const RecaptureCase& c, std::ostream* os) {
    *os << c.name;
}

class WeakerRecapture : public QuarnSearchSettingsTest,
                        public ::testing::WithParamInterface<RecaptureCase> {};

TEST_P(WeakerRecapture, TheRecaptureThatWinsMoreIsTakenWhenItsLineIsWeighed) {
    const RecaptureCase& c = GetParam();
    settings.SetHandicapLevel(-100);
    const auto position = Fen(c.fen);
    Move last = MoveOf(c.last);
    last.special = MoveFlag::kCapture;
    const auto lines = Lines({{c.queen, 300 * c.sign}, {c.knight, 250 * c.sign}});
    int knight = 0;
    for (int i = 0; i < 40; ++i) {
        const std::string move = Choose(*position, lines, &last);
        ASSERT_TRUE(move == c.queen || move == c.knight) << move;
        knight += move == c.knight ? 1 : 0;
    }
    EXPECT_EQ(knight, c.knightTakes);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, WeakerRecapture,
    ::testing::Values(RecaptureCase{"White",
                                    "r1bqkb1r/pppp1ppp/4p3/3n4/8/2N5/PPP2PPP/R1BQKBNR w KQkq - 0 6",
                                    "f6d5", "d1d5", "c3d5", 1, 7},
                      RecaptureCase{"Black",
                                    "r1bqkbnr/ppp2ppp/2n5/8/3N4/4P3/PPPP1PPP/RNBQKB1R b KQkq - 0 6",
                                    "f3d4", "d8d4", "c6d4", -1, 7}),
    [](const auto& info) { return std::string(info.param.name); });

// The depth rounds the rating above half the engine's (2400: above 1200) up by one ply with the
// chance of the remainder of 200: never at remainder 0, one draw of 200 at remainder 1, all but
// one at 199. On the seeded generator 2000 depths give exact counts of the deeper one.
struct RemainderCase {
    const char* name;
    std::int32_t target;
    std::int32_t plies;
    int deeper;
};
void PrintTo(const RemainderCase& c, std::ostream* os) {
    *os << c.name;
}

class DepthRemainder : public QuarnSearchSettingsTest,
                       public ::testing::WithParamInterface<RemainderCase> {};

TEST_P(DepthRemainder, TheDeeperPlyComesWithTheRemaindersChance) {
    const RemainderCase& c = GetParam();
    settings.personality.engineRating = 2400;
    settings.personality.targetRating = c.target;
    int deeper = 0;
    for (int i = 0; i < 2000; ++i) {
        const std::int32_t depth = settings.personality.SearchDepth(random);
        ASSERT_TRUE(depth == c.plies || depth == c.plies + 1) << depth;
        deeper += depth == c.plies + 1 ? 1 : 0;
    }
    EXPECT_EQ(deeper, c.deeper);
}

INSTANTIATE_TEST_SUITE_P(Remainders, DepthRemainder,
                         ::testing::Values(RemainderCase{"Zero", 2000, 4, 0},
                                           RemainderCase{"One", 2001, 4, 12},
                                           RemainderCase{"OneNineNine", 2199, 4, 1991},
                                           RemainderCase{"ZeroAgain", 2200, 5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
