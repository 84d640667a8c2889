// The candidate-move list: candidates from the tactics search's lines, the deep lines'
// precedence, random numbers below their range, and positions without a move.
#include "app/play/quarn/tacticalmovetable.h"

#include "app/chess/position.h"
#include "app/chess/setupposition.h"
#include "app/core/numbers/randomgenerator.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<ChessPosition> CandidatePosition(const char* fen) {
    SetupPosition setup(SString(fen), kFenPieceLetters);
    std::unique_ptr<ChessPosition> position(static_cast<ChessPosition*>(setup.position->Clone()));
    setup.Free();
    return position;
}

TEST(TacticalMoveTableCandidates, ShallowLinesGiveCandidatesWithRandomNumbers) {
    RandomGenerator generator(4711);
    RandomGenerator::SetGlobal(&generator);
    TacticalMoveTable list;
    const auto position = CandidatePosition("4k3/8/8/3q4/8/8/8/3QK3 w - - 0 1");
    list.Build(*position, false, false);
    RandomGenerator::SetGlobal(nullptr);
    ASSERT_GT(list.GetCandidateCount(), 0);
    for (int i = 0; i < list.GetCandidateCount(); ++i) {
        EXPECT_EQ(list.At(i).deepScore, 0);
        EXPECT_EQ(list.At(i).deepFound, 0);
        EXPECT_GE(list.At(i).random, 0);
        EXPECT_LT(list.At(i).random, 30);
        EXPECT_EQ(list.At(i).randomRange, 30);
    }
    const Move capture(3 * 8 + 0, 3 * 8 + 4, 0); // d1xd5
    EXPECT_EQ(list.FindCandidate(capture).move, capture);
    EXPECT_GT(list.FindCandidate(capture).exchangeValue, 0);
    EXPECT_EQ(list.BestScore(), list.At(0).score);
    EXPECT_FALSE(list.IsBestMoveQuiet());
    EXPECT_EQ(list.At(500).randomRange, 30);
    EXPECT_TRUE(list.At(500).move.IsNull());
}

TEST(TacticalMoveTableCandidates, DeepLinesComeFirstAndNullMoveScores) {
    TacticalMoveTable list;
    const auto position = CandidatePosition("4k3/8/8/3q4/8/8/8/3QK3 w - - 0 1");
    list.Build(*position, true, true);
    ASSERT_GT(list.GetCandidateCount(), 0);
    bool deep = false;
    for (int i = 0; i < list.GetCandidateCount(); ++i)
        deep = deep || list.At(i).deepFound == 1;
    EXPECT_TRUE(deep);
    const Move best = list.At(0).move;
    EXPECT_EQ(list.ScoreOfMove(best), list.FindCandidate(best).deepFound
                                          ? list.FindCandidate(best).deepScore
                                          : list.FindCandidate(best).score);
    EXPECT_NE(list.GetNullMoveScore(), 0);
}

TEST(TacticalMoveTableCandidates, APositionWithoutMovesLeavesTheListEmpty) {
    TacticalMoveTable list;
    const auto mated = CandidatePosition("R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1");
    list.Build(*mated, true, true);
    EXPECT_EQ(list.GetCandidateCount(), 0);
    EXPECT_EQ(list.GetNullMoveScore(), 0);
    EXPECT_EQ(list.BestScore(), 0);
    EXPECT_TRUE(list.IsBestMoveQuiet());
}

// Each candidate's score is its own line's: a capture and a quiet move score apart.
TEST(TacticalMoveTableCandidates, EachMoveScoresItsOwnLine) {
    TacticalMoveTable list;
    const auto position = CandidatePosition("4k3/8/8/3q4/8/8/8/3QK3 w - - 0 1");
    list.Build(*position, false, false);
    ASSERT_GT(list.GetCandidateCount(), 1);
    for (int i = 0; i < list.GetCandidateCount(); ++i)
        EXPECT_EQ(list.ScoreOfMove(list.At(i).move), list.At(i).score) << i;
    const Move capture(3 * 8 + 0, 3 * 8 + 4, 0); // d1xd5
    const Move king(4 * 8 + 0, 4 * 8 + 1, 0);    // e1-e2
    EXPECT_NE(list.ScoreOfMove(capture), list.ScoreOfMove(king));
}

// What a move leaves the opponent to win by one capture: on the square it went to, and
// elsewhere. The queen on d4 falls to the pawn on e5 and guards the knight on h4, which a king
// move leaves to the bishop on f6; the knight's move to g6 leaves nothing.
TEST(TacticalMoveTableCandidates, AMoveCountsWhatItLeavesOnItsSquareAndElsewhere) {
    TacticalMoveTable table;
    const auto position = CandidatePosition("4k3/8/5b2/4p3/7N/8/8/3QK3 w - - 0 1");
    table.Analyse(*position, true, true);
    const TacticalMoveTable::Entry* queen = table.Find(Move(3 * 8 + 0, 3 * 8 + 3, 0)); // Qd4
    ASSERT_NE(queen, nullptr);
    EXPECT_EQ(queen->scores[0], 0);
    EXPECT_EQ(queen->scores[1], -900) << "exd4";
    EXPECT_EQ(queen->scores[2], 0) << "the queen guards the knight";
    const TacticalMoveTable::Entry* king = table.Find(Move(4 * 8 + 0, 4 * 8 + 1, 0)); // Ke2
    ASSERT_NE(king, nullptr);
    EXPECT_EQ(king->scores[1], 0);
    EXPECT_EQ(king->scores[2], -325) << "Bxh4";
    const TacticalMoveTable::Entry* knight = table.Find(Move(7 * 8 + 3, 6 * 8 + 5, 0)); // Ng6
    ASSERT_NE(knight, nullptr);
    EXPECT_EQ(knight->scores[1], 0) << "nothing takes on g6";
    EXPECT_EQ(knight->scores[2], 0) << "nothing hangs elsewhere";
}

} // namespace
