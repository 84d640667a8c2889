/*
 * Drives an engine judge through games of scripted plies and scores and checks when it resigns,
 * offers or takes a draw, and offers or takes a doubling. The fixture starts a new game, replaces
 * the judge's random source with a script and feeds scores through Play, while a listener counts
 * the offers and accepts them. The judge only records the first move of a new game, so tests that
 * need their first score judged spend a book move on that beforehand. The last test runs the whole
 * path: a fake UCI engine reports scores, callbacks collect them into a result, and the judge acts
 * on them.
 */
#include "app/engines/enginejudge.h"

#include "app/chess/position.h"
#include "app/chess/setupposition.h"
#include "app/core/events/pumpingwait.h"
#include "app/engines/thinkresult64.h"
#include "app/engines/uciengine64.h"
#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace ChessEngine64;

namespace {

// The clone is taken before the setup is freed and belongs to the caller. The judge is given only
// the raw pointer, so the caller has to hold the result for as long as moves are judged on it.
std::unique_ptr<Position> JudgePosition(const char* fen) {
    SetupPosition setup(SString(fen), kFenPieceLetters);
    std::unique_ptr<Position> position(setup.position->Clone());
    setup.Free();
    return position;
}

// Counts the offers the judge made and takes each up.
class JudgeLinks : public EngineOfferListener {
public:
    // The comma expression counts the offer first and then yields true, the answer for an offer
    // taken up. The counters belong to this object and not to the judge, so a new game does not
    // clear them.
    bool OnEngineDrawOffer(EngineWrapper*) override { return ++draws, true; }
    bool OnEngineDoublingOffer(EngineWrapper*) override { return ++doublings, true; }
    bool OnEngineResignOffer(EngineWrapper*) override { return ++resignations, true; }
    // The judge keeps these pointers through NewGame, so wiring once before a loop of games is
    // enough. Without wiring, the counters stay at zero whatever the judge decides.
    void WireTo(EngineJudge& judge) {
        judge.drawOfferListener = this;
        judge.doublingOfferListener = this;
        judge.resignListener = this;
    }
    int draws = 0;
    int doublings = 0;
    int resignations = 0;
};

// A judge of a new game whose random numbers are scripted (1 when the script is used up).
class EngineJudgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        judge.NewGame();
        // Each call notes the range that was asked for, so a test can show that a decision was
        // reached without a random number. Scripted values are handed out as they stand, without
        // being cut to the range.
        judge.random = [this](std::uint32_t n) {
            randomRanges.push_back(n);
            if (next < script.size())
                return script[next++];
            // A range of one holds only 0, so the fallback 1 would lie outside it.
            return n > 1 ? 1u : 0u;
        };
    }
    // The engine's moves at the plies with the scores; the answers in order.
    std::vector<bool> Play(const std::vector<std::pair<int, int>>& moves) {
        // The two flags after the score are the reverse of those the book moves in these tests
        // pass. The last argument stays 0; the giveaway test needs 1 there and calls the judge
        // itself.
        std::vector<bool> answers;
        for (const auto& [ply, score] : moves)
            answers.push_back(
                judge.AfterMoveDecided(static_cast<std::int16_t>(ply), score, true, false, 0));
        return answers;
    }

    EngineJudge judge;
    JudgeLinks links;
    std::vector<std::uint32_t> script;
    std::size_t next = 0;
    std::vector<std::uint32_t> randomRanges;
};

TEST_F(EngineJudgeTest, ResignsAfterFourLostMovesFollowingABookMove) {
    links.WireTo(judge);
    judge.settings.Resign = 1;
    // This book move uses up the first move after the new game, which is recorded but not judged.
    // Without it the score at ply 12 would be lost to the count, and ply 18 would reach three
    // instead of the four that bring the resignation.
    judge.AfterMoveDecided(10, 0, false, true, 0);
    EXPECT_EQ(Play({{12, -700}, {14, -700}, {16, -700}}), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(links.resignations, 0);
    EXPECT_EQ(Play({{18, -700}}), std::vector<bool>{true});
    EXPECT_EQ(links.resignations, 1);
    EXPECT_EQ(judge.lostCount, 4);
}

TEST_F(EngineJudgeTest, MatesAgainstTheEngineNeverResign) {
    links.WireTo(judge);
    judge.AfterMoveDecided(10, 0, false, true, 0);
    // Mate scores still raise the lost count, past the point where ordinary lost scores resign. So
    // it is the kind of score that holds the resignation back here, not a count that is too low.
    Play({{12, -29990}, {14, -29990}, {16, -28000}, {18, -29995}, {20, -29999}});
    EXPECT_EQ(links.resignations, 0);
    EXPECT_GT(judge.lostCount, 3);
}

TEST_F(EngineJudgeTest, TheFirstMoveAfterANewGameIsOnlyRecorded) {
    links.WireTo(judge);
    // No book move comes first here, so ply 31 is the first move of the game: its number is kept
    // in lastJudgedPly and its zero score is not counted. Ply 33 is then judged and adds ten.
    EXPECT_EQ(Play({{31, 0}}), std::vector<bool>{false});
    EXPECT_EQ(judge.deadDrawCount, 0);
    EXPECT_EQ(judge.lastJudgedPly, 31);
    Play({{33, 0}});
    EXPECT_EQ(judge.deadDrawCount, 10) << "the next one is judged";
}

TEST_F(EngineJudgeTest, AZeroScoreAddsTenAndSkipsTheResignation) {
    links.WireTo(judge);
    judge.AfterMoveDecided(10, 0, false, true, 0);
    Play({{12, -700}, {14, -700}, {16, -700}, {18, -700}, {20, 0}});
    EXPECT_EQ(links.resignations, 1) << "at ply 18";
    // Taken after ply 20, so that the comparison below covers the zero score at ply 22 alone. The
    // two zeros bring 10 + 10 = 20 dead-draw points.
    const int lost = judge.lostCount;
    Play({{22, 0}});
    EXPECT_EQ(judge.deadDrawCount, 20);
    EXPECT_EQ(judge.lostCount, lost) << "no resignation step ran";
    EXPECT_EQ(links.resignations, 1);
}

TEST_F(EngineJudgeTest, DrawishEndgamesGrowTheDeadDrawCountAfterPlySixty) {
    struct Case {
        const char* name;
        const char* fen;
        int ply;
        int score;
        int expected;
    };
    // The rook ending earns 12, twice the 6 of the opposite bishops. The first three rows share
    // one position, which shows that the ply passed with the move decides and not the move number
    // in the FEN string, and that a score of 30 still counts as drawish while 41 does not.
    const Case cases[] = {
        {"RookEndingAfterPly60", "8/8/3k4/3r4/8/3R4/3K4/8 w - - 0 40", 61, 30, 12},
        {"RookEndingBeforePly60", "8/8/3k4/3r4/8/3R4/3K4/8 w - - 0 40", 57, 30, 0},
        {"RookEndingScoreTooHigh", "8/8/3k4/3r4/8/3R4/3K4/8 w - - 0 40", 61, 41, 0},
        {"OppositeBishops", "8/4kb2/4p3/4P3/8/8/3BK3/8 w - - 0 40", 61, 20, 6},
        {"SameColouredBishops", "8/4k3/4pb2/4P3/8/8/3BK3/8 w - - 0 40", 61, 20, 0},
    };
    for (const Case& c : cases) {
        const auto position = JudgePosition(c.fen);
        // A new game clears the dead-draw count, so the 12 points of the first row do not carry
        // over into the second, which expects 0.
        judge.NewGame();
        judge.position = position.get();
        // The book move lies two plies before the judged one, as for an engine that plays one
        // side. With a distance of one ply the judge would follow another rule and go by the size
        // of the score alone.
        judge.AfterMoveDecided(static_cast<std::int16_t>(c.ply - 2), 0, false, true, 0);
        Play({{c.ply, c.score}});
        EXPECT_EQ(judge.deadDrawCount, c.expected) << c.name;
    }
}

TEST_F(EngineJudgeTest, OffersADrawOnceWhenTheDeadDrawCountIsHigh) {
    links.WireTo(judge);
    judge.AfterMoveDecided(10, 0, false, true, 0);
    // Seven moves at ten points each give 70. The count is 50 after ply 20, not yet past 53, and
    // 60 after ply 22, where the offer is made. Ply 24 then finds the offer disarmed and makes no
    // second one.
    for (int ply = 12; ply <= 24; ply += 2)
        Play({{ply, 0}});
    EXPECT_EQ(judge.deadDrawCount, 70);
    EXPECT_EQ(links.draws, 1) << "once past 53, then disarmed";
    EXPECT_TRUE(judge.WouldAcceptDraw());
    // The order of these two checks matters: the offer cleared this flag, and being asked about a
    // draw in WouldAcceptDraw is what sets it again.
    EXPECT_TRUE(judge.drawOfferArmed);
}

// The judge offers a draw only past its setting's count of dead-draw points (53 at setting 1, 29
// at 2) and takes one past its acceptance count (35, 19) or past nine points of acceptance.
TEST_F(EngineJudgeTest, DrawOffersAndAcceptancesStartOnePastTheirLimits) {
    links.WireTo(judge);
    const struct {
        std::int32_t draw;
        int offerAfter;
        int acceptAfter;
    } settings[] = {{1, 53, 35}, {2, 29, 19}};
    for (const auto& c : settings) {
        SCOPED_TRACE(c.draw);
        // Each limit is tried at the value itself and one above it: at setting 1 a count of 53
        // stays silent and 54 offers. The fields are set by hand after NewGame and the decision is
        // called directly, so no move or score takes part. The listener's counter has to be set
        // back by hand as well.
        for (const int count : {c.offerAfter, c.offerAfter + 1}) {
            judge.NewGame();
            judge.settings.Draw = c.draw;
            judge.drawOfferArmed = true;
            judge.deadDrawCount = count;
            links.draws = 0;
            EXPECT_EQ(judge.OfferDrawIfDue(), count > c.offerAfter) << count;
            EXPECT_EQ(links.draws, count > c.offerAfter ? 1 : 0) << count;
        }
        for (const int count : {c.acceptAfter, c.acceptAfter + 1}) {
            judge.NewGame();
            judge.settings.Draw = c.draw;
            judge.deadDrawCount = count;
            EXPECT_EQ(judge.WouldAcceptDraw(), count > c.acceptAfter) << count;
        }
        // This limit is the same at both settings: 9 is refused and 10 is taken. The new game
        // matters here, because dead-draw points left from the loop above could bring the
        // acceptance by themselves.
        for (const int acceptance : {9, 10}) {
            judge.NewGame();
            judge.settings.Draw = c.draw;
            judge.drawAcceptance = acceptance;
            EXPECT_EQ(judge.WouldAcceptDraw(), acceptance > 9) << acceptance;
        }
    }
}

// One ending with the score reported for it. The score limit depends on the material: a pawn
// against a knight counts up to 25 on either side of zero, rook and two pawns against rook and
// pawn up to 20, and the same pawns with queens up to 10. The pawn balance matters too: with
// rooks, three pawns each count, but four against three do not.
struct DrawishCase {
    const char* name;
    const char* fen;
    int score;
    int weight;
};

class DrawishWeights : public EngineJudgeTest, public ::testing::WithParamInterface<DrawishCase> {};

// After ply 60 a drawish ending adds six dead-draw points for each point of its weight.
TEST_P(DrawishWeights, GrowTheDeadDrawCountBySixForEachPoint) {
    const DrawishCase& c = GetParam();
    const auto position = JudgePosition(c.fen);
    judge.position = position.get();
    // Ply 59 is only recorded, so the final count comes from ply 61 alone: 6 for a row of weight 1
    // and 0 for a row of weight 0.
    judge.AfterMoveDecided(59, 0, false, true, 0);
    Play({{61, c.score}});
    EXPECT_EQ(judge.deadDrawCount, 6 * c.weight);
}

// Each drawish ending at its score limit and one past it, and at its pawn limits on either side.
INSTANTIATE_TEST_SUITE_P(
    Endings, DrawishWeights,
    ::testing::Values(
        DrawishCase{"TwoKnightsEachWithoutPawns", "8/8/3nnk2/8/8/3NNK2/8/8 w - - 0 40", 5, 0},
        DrawishCase{"BishopAndKnightEachWithoutPawns", "8/8/3bnk2/8/8/3BNK2/8/8 w - - 0 40", 5, 1},
        DrawishCase{"PawnAgainstKnightAt25", "8/8/4k3/8/3n4/8/4P3/4K3 w - - 0 40", 25, 1},
        DrawishCase{"PawnAgainstKnightAtMinus25", "8/8/4k3/8/3n4/8/4P3/4K3 w - - 0 40", -25, 1},
        DrawishCase{"PawnAgainstKnightAt26", "8/8/4k3/8/3n4/8/4P3/4K3 w - - 0 40", 26, 0},
        DrawishCase{"TwoPawnsAgainstKnight", "8/8/4k3/8/3n4/8/3PP3/4K3 w - - 0 40", 5, 0},
        DrawishCase{"KnightAgainstPawn", "8/3p4/4k3/8/3N4/8/8/4K3 w - - 0 40", 5, 1},
        DrawishCase{"KnightAgainstTwoPawns", "8/3pp3/4k3/8/3N4/8/8/4K3 w - - 0 40", 5, 0},
        DrawishCase{"BishopAgainstPawn", "8/4p3/4k3/8/8/8/3B4/4K3 w - - 0 40", 5, 1},
        DrawishCase{"PawnAgainstBishop", "8/4b3/4k3/8/8/8/3P4/4K3 w - - 0 40", 5, 1},
        DrawishCase{"RookAndPawnAgainstRookAt25", "8/8/3rk3/8/8/3R4/3P4/4K3 w - - 0 40", 25, 1},
        DrawishCase{"RookAgainstRookAndPawnAt25", "8/3p4/3rk3/8/8/3R4/8/4K3 w - - 0 40", 25, 1},
        DrawishCase{"RookAndTwoPawnsAgainstRookAndPawnAt20",
                    "8/4p3/3rk3/8/8/3R4/3PP3/4K3 w - - 0 40", 20, 1},
        DrawishCase{"RookAndTwoPawnsAgainstRookAndPawnAt21",
                    "8/4p3/3rk3/8/8/3R4/3PP3/4K3 w - - 0 40", 21, 0},
        DrawishCase{"RookAndThreePawnsAgainstRookAndPawn",
                    "8/4p3/3rk3/8/8/3R4/2PPP3/4K3 w - - 0 40", 5, 0},
        DrawishCase{"RookAndPawnAgainstRookAndThreePawns",
                    "8/2ppp3/3rk3/8/8/3R4/4P3/4K3 w - - 0 40", 5, 0},
        DrawishCase{"RookAndThreePawnsEach", "8/2ppp3/3rk3/8/8/3R4/2PPP3/4K3 w - - 0 40", 5, 1},
        DrawishCase{"RookAndFourPawnsAgainstThree", "8/2ppp3/3rk3/8/8/3R4/1PPPP3/4K3 w - - 0 40", 5,
                    0},
        DrawishCase{"RookAndThreePawnsAgainstFour", "8/1pppp3/3rk3/8/8/3R4/2PPP3/4K3 w - - 0 40", 5,
                    0},
        DrawishCase{"QueenAndTwoPawnsAgainstQueenAndPawnAt10",
                    "8/4p3/3qk3/8/8/3Q4/3PP3/4K3 w - - 0 40", 10, 1},
        DrawishCase{"QueenAndTwoPawnsAgainstQueenAndPawnAt11",
                    "8/4p3/3qk3/8/8/3Q4/3PP3/4K3 w - - 0 40", 11, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The side to move in the FEN string is taken as the engine's side: with Black to move, Black's
// bishop against a rook earns five and Black's rook against a bishop nothing. The limits are ply
// 80, which counts while 79 does not, and a score of -21, which counts while -20 does not.
struct WorseEndingCase {
    const char* name;
    const char* fen;
    int ply;
    int score;
    int acceptance;
};

class WorseEndings : public EngineJudgeTest,
                     public ::testing::WithParamInterface<WorseEndingCase> {};

// From ply 80, a score a little below 20 in an ending the engine holds with less raises its
// willingness to take a draw by five.
TEST_P(WorseEndings, RaiseTheDrawAcceptanceByFive) {
    const WorseEndingCase& c = GetParam();
    const auto position = JudgePosition(c.fen);
    judge.position = position.get();
    judge.AfterMoveDecided(static_cast<std::int16_t>(c.ply - 2), 0, false, true, 0);
    Play({{c.ply, c.score}});
    // Five points alone do not make the judge take a draw, since WouldAcceptDraw wants more than
    // nine of them.
    EXPECT_EQ(judge.drawAcceptance, c.acceptance);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, WorseEndings,
    ::testing::Values(
        WorseEndingCase{"BishopAgainstRook", "8/8/3rk3/8/8/3B4/8/4K3 w - - 0 40", 80, -21, 5},
        WorseEndingCase{"BishopAgainstRookBeforePly80", "8/8/3rk3/8/8/3B4/8/4K3 w - - 0 40", 79,
                        -21, 0},
        WorseEndingCase{"BishopAgainstRookAtMinus20", "8/8/3rk3/8/8/3B4/8/4K3 w - - 0 40", 80, -20,
                        0},
        WorseEndingCase{"BlacksBishopAgainstRook", "8/8/3bk3/8/8/3R4/8/4K3 b - - 0 40", 80, -21, 5},
        WorseEndingCase{"BlacksRookAgainstBishop", "8/8/3rk3/8/8/3B4/8/4K3 b - - 0 40", 80, -21, 0},
        WorseEndingCase{"BishopAndKnightAgainstRook", "8/8/3rk3/8/8/3BN3/8/4K3 w - - 0 40", 80, -21,
                        0},
        WorseEndingCase{"RookAndPawnAgainstRookAndTwoPawns",
                        "8/3pp3/3rk3/8/8/3R4/3P4/4K3 w - - 0 40", 80, -21, 5},
        WorseEndingCase{"RookAndTwoPawnsAgainstRookAndPawn",
                        "8/4p3/3rk3/8/8/3R4/3PP3/4K3 w - - 0 40", 80, -21, 0},
        WorseEndingCase{"QueenAndTwoPawnsAgainstTwoRooksAndPawn",
                        "8/4p3/2rrk3/8/8/3Q4/3PP3/4K3 w - - 0 40", 80, -21, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A losing streak grows with each score below 150 against the engine, and the first score not
// below it ends the streak.
TEST_F(EngineJudgeTest, ALosingStreakCountsScoresBelowMinus150) {
    judge.AfterMoveDecided(10, 0, false, true, 0);
    // The limit is strict: two scores of -151 make a streak of 2, and -150 already ends it.
    // AcceptsDoubling weighs this streak against a random number.
    Play({{12, -151}, {14, -151}});
    EXPECT_EQ(judge.lossStreak, 2);
    Play({{16, -150}});
    EXPECT_EQ(judge.lossStreak, 0);
}

// A score for the very next ply is judged by its size alone, whichever side it favours (the
// engine reported for both sides); a score two plies on is judged from the engine's side.
// Setting 1: resigning past 650, a draw margin of 150.
TEST_F(EngineJudgeTest, TheNextPlyIsJudgedByTheSizeOfItsScoreAndTheOneAfterByItsSign) {
    struct Case {
        const char* name;
        int ply;
        int score;
        int lostCount;
        int drawAcceptance;
    };
    // Each case follows a book move at ply 30. A score past 650 goes to the lost count and leaves
    // the draw acceptance alone; one past 150 but not past 650 adds ten to the acceptance instead.
    // So at ply 31 a score of 700 gives 1 and 0, while 650 gives 0 and 10.
    const Case cases[] = {
        {"NextPlyFarAhead", 31, 700, 1, 0},
        {"NextPlyFarBehind", 31, -700, 1, 0},
        {"NextPlyAtTheResignScore", 31, 650, 0, 10},
        {"NextPlyPastTheMargin", 31, -151, 0, 10},
        {"NextPlyAtTheMargin", 31, 150, 0, 0},
        {"SecondPlyFarAhead", 32, 700, 0, 0},
        {"SecondPlyFarBehind", 32, -700, 1, 0},
        {"SecondPlyPastTheMargin", 32, -151, 0, 10},
        {"SecondPlyAheadPastTheMargin", 32, 151, 0, 0},
    };
    for (const Case& c : cases) {
        judge.NewGame();
        judge.settings.Resign = 1;
        judge.settings.Draw = 1;
        judge.AfterMoveDecided(30, 0, false, true, 0);
        Play({{c.ply, c.score}});
        EXPECT_EQ(judge.lostCount, c.lostCount) << c.name;
        EXPECT_EQ(judge.drawAcceptance, c.drawAcceptance) << c.name;
    }
    // Nor is a doubling offered for the very next ply; two plies on it is.
    links.WireTo(judge);
    script = {0, 0};
    judge.NewGame();
    judge.AfterMoveDecided(30, 0, false, true, 0);
    Play({{31, 400}});
    EXPECT_EQ(links.doublings, 0);
    // The ranges are collected over the whole test, so an empty list also says that none of the
    // nine cases above drew a number.
    EXPECT_TRUE(randomRanges.empty());
    Play({{33, 400}});
    EXPECT_EQ(links.doublings, 1);
}

TEST_F(EngineJudgeTest, WouldAcceptDrawWheneverTheEngineIsLost) {
    // A lost count of one is enough at each of the settings 0 to 3. The check before it shows that
    // the setting alone, without any points gathered, brings no acceptance.
    for (const int draw : {0, 1, 2, 3}) {
        judge.NewGame();
        judge.settings.Draw = draw;
        EXPECT_FALSE(judge.WouldAcceptDraw()) << draw;
        judge.lostCount = 1;
        EXPECT_TRUE(judge.WouldAcceptDraw()) << draw;
    }
    judge.NewGame();
    judge.settings.Draw = 2;
    judge.drawAcceptance = 10;
    EXPECT_TRUE(judge.WouldAcceptDraw());
}

TEST_F(EngineJudgeTest, NoDoublingInTheFirstTwentyPliesNearTheBook) {
    script = {0, 0, 0, 0};
    // Ply 18 lies 18 - 8 = 10 plies after the book and is refused; ply 19 lies 11 after it and
    // passes, although both belong to the first twenty plies. The refusal comes before a number is
    // drawn, so the script is still whole for the offer at ply 19.
    judge.lastBookPly = 8;
    EXPECT_FALSE(judge.ShouldOfferDoubling(18, 400));
    EXPECT_TRUE(randomRanges.empty()) << "no random number was drawn";
    EXPECT_TRUE(judge.ShouldOfferDoubling(19, 400)) << "more than 10 plies after the book";
    EXPECT_FALSE(judge.doublingOfferArmed);
    EXPECT_FALSE(judge.ShouldOfferDoubling(40, 400)) << "disarmed until answered";
    // Called here for its side effect too: answering a doubling arms the judge's own offer again,
    // so the same ply and score that were just refused now pass.
    EXPECT_TRUE(judge.AcceptsDoubling());
    EXPECT_TRUE(judge.ShouldOfferDoubling(40, 400));
}

TEST_F(EngineJudgeTest, DoublingIsDeclinedByALosingStreak) {
    judge.lossStreak = 2;
    // The judge accepts while the streak is smaller than the number drawn, so a streak of 2 is
    // declined on a 1 and accepted on a 3. For the streak of 0 the script is used up, and a
    // fallback draw of 1 is still larger.
    script = {1, 3};
    EXPECT_FALSE(judge.AcceptsDoubling()) << "2 >= 1";
    EXPECT_TRUE(judge.AcceptsDoubling()) << "2 < 3";
    judge.lossStreak = 0;
    EXPECT_TRUE(judge.AcceptsDoubling());
}

TEST_F(EngineJudgeTest, GiveawayCountsQuietPieceMovesAsDrawish) {
    links.WireTo(judge);
    // From square 8 to square 18 is one step of eight and two single steps, the shape of a
    // knight's move.
    Move quiet(1 * 8, 2 * 8 + 2, 0);
    quiet.piece = Piece::kKnight;
    bool haveMove = true;
    // The function captures the move by reference, so turning it into a capture further down
    // changes what the next call hands out without installing the function again.
    judge.bestMove = [&](Move& move) {
        move = quiet;
        return haveMove;
    };
    judge.AfterMoveDecided(10, 0, false, true, 1);
    judge.AfterMoveDecided(12, 300, true, false, 1);
    // A score of 300 is far from level, so these six points come from the kind of move. The
    // capture at ply 14 takes the count back from 6 to 0.
    EXPECT_EQ(judge.deadDrawCount, 6);
    quiet.special = MoveFlag::kCapture;
    judge.AfterMoveDecided(14, 300, true, false, 1);
    EXPECT_EQ(judge.deadDrawCount, 0);
}

// Collects the engine's main lines into a result and counts finished searches.
class ScriptedSearches : public LinkHdl {
public:
    long OnMainlineEx(void* record) {
        result.TakeMainlineEx(static_cast<const EngMainlineInfoEx*>(record));
        return 0;
    }
    long OnFinished(void*) {
        ++finished;
        return 0;
    }
    // One search of a node; the score of its main line (the engine plays White).
    int Search(ChessEngineUCI::UCIEngine64& engine) {
        // Clearing first keeps a search that reports no line from returning the score of the one
        // before. The finished count is read before the request is posted, since a quick search
        // could otherwise end unnoticed and the loop would run until its deadline.
        result.Clear();
        const int before = finished;
        EngineAnalyse request;
        request.options.mode = kSearchNodes;
        request.options.nodes = 1;
        engine.PostSearchRecord(request);
        const auto end = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
        // Waiting in short turns that pump messages gives the callbacks a chance to reach this
        // object. When the time runs out, the score comes from whatever has arrived; the test
        // notices that by its count of finished searches.
        while (finished == before && std::chrono::steady_clock::now() < end)
            WaitPumpingMessages(10, false);
        EvalScore score;
        result.GetScore(score);
        return score.ToScore();
    }
    ThinkResult64 result;
    int finished = 0;
};

TEST_F(EngineJudgeTest, ResignsOnTheScoresAnEngineReports) {
    struct Case {
        const char* name;
        const char* scores;
        int resignations;
        int lostCount;
    };
    // Each case lists one score for each of the four moves. Mates count as lost without bringing a
    // resignation, and a -100 after three lost moves takes the count from 3 back to 0.
    const Case cases[] = {
        {"FourLostMoves", "-700,-700,-700,-700", 1, 4},
        {"MatedEveryMove", "m-3,m-3,m-2,m-1", 0, 4},
        {"ThreeLostMovesThenBetter", "-700,-700,-700,-100", 0, 0},
    };
    // The process id in the name keeps test processes that run at the same time from writing to
    // one file.
    const std::filesystem::path descriptor = std::filesystem::temp_directory_path() /
                                             ("ardenix-judge-" + std::to_string(getpid()) + ".uci");
    ChessEngineUCI::UCITimeouts handshake;
    handshake.uciOk = ardenix_testing::kGenerousWaitMs;
    for (const Case& c : cases) {
        // The stream is a temporary and closes at the end of this statement, so the description is
        // complete on disk before the engine reads it. Opening it again in the next round replaces
        // the old content.
        std::ofstream(descriptor) << "[ENGINE]\nName=Scripted\nFilename=" << ARDENIX_FAKE_UCI_ENGINE
                                  << "\nParameter=scores " << c.scores << "\n";
        ChessEngineUCI::UCIEngine64 engine(SString(), SString(descriptor.c_str()), handshake);
        ASSERT_TRUE(engine.IsLoaded()) << c.name;
        engine.Start(1024, 0);
        ASSERT_TRUE(engine.WaitUntilReady(ardenix_testing::kGenerousWaitMs)) << c.name;
        ScriptedSearches searches;
        // Both links are in place before InstallCallbacks and before the first search, so no line
        // and no finish arrives without a receiver.
        engine.onMainlineEx =
            Link(&searches, static_cast<Link::Function>(&ScriptedSearches::OnMainlineEx));
        engine.onSearchFinished =
            Link(&searches, static_cast<Link::Function>(&ScriptedSearches::OnFinished));
        engine.InstallCallbacks();

        JudgeLinks counted;
        // One judge serves all the cases, so each begins with a new game and a fresh counter.
        judge.NewGame();
        judge.resignListener = &counted;
        judge.AfterMoveDecided(10, 0, false, true, 0);
        for (int ply = 12; ply <= 18; ply += 2)
            judge.AfterMoveDecided(static_cast<std::int16_t>(ply), searches.Search(engine), true,
                                   false, 0);
        // This count shows that no search ran into its deadline; otherwise the two checks below
        // would rest on scores the engine never reported.
        EXPECT_EQ(searches.finished, 4) << c.name;
        EXPECT_EQ(counted.resignations, c.resignations) << c.name;
        EXPECT_EQ(judge.lostCount, c.lostCount) << c.name;
    }
    std::filesystem::remove(descriptor);
}

} // namespace
