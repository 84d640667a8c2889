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

} // namespace
