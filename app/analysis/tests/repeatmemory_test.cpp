// The analysis' memories: the repeat memory's counts and its capacity of ten moves, and the
// per-ply evaluations with their states.
#include "app/analysis/analysisevaluationarr.h"
#include "app/analysis/repeatmemory.h"

#include <gtest/gtest.h>

namespace {

// Count both answers and records: it returns how often the same move was counted before for that
// side, so the order of the calls decides each expected number.
TEST(RepeatMemory, CountsAMoveOfOneSideAgain) {
    RepeatMemory memory;
    const Move move(12, 28, 0);
    EXPECT_EQ(memory.Count(move, 0), 0);
    EXPECT_EQ(memory.Count(move, 0), 1);
    EXPECT_EQ(memory.Count(move, 0), 2);
    EXPECT_EQ(memory.Count(move, 1), 0) << "the other side's move is another entry";
    Move promotion(52, 60, 2);
    Move underPromotion(52, 60, 3);
    EXPECT_EQ(memory.Count(promotion, 0), 0);
    EXPECT_EQ(memory.Count(underPromotion, 0), 0) << "another promotion kind";
    // Six calls have left four entries, because the two repeats of the first move raised its tally
    // instead of taking a new place.
    EXPECT_EQ(memory.GetCount(), 4);
    memory.Clear();
    EXPECT_EQ(memory.Count(move, 0), 0);
}

TEST(RepeatMemory, RemembersTenMovesAtMost) {
    RepeatMemory memory;
    // Each pass counts a different move, so even the last two, which find the memory full, answer
    // 0.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(memory.Count(Move(i, i + 8, 0), 0), 0);
    EXPECT_EQ(memory.GetCount(), RepeatMemory::kCapacity);
    EXPECT_EQ(memory.Count(Move(9, 17, 0), 0), 1) << "the tenth is remembered";
    // A full memory drops newcomers instead of replacing older entries: had 10 to 18 pushed out
    // the oldest move, it would answer 1 here.
    EXPECT_EQ(memory.Count(Move(10, 18, 0), 0), 0) << "the eleventh is not";
}

TEST(AnalysisEvaluationArr, ResetEmptiesEntriesAndStates) {
    AnalysisEvaluationArr evaluations;
    EXPECT_EQ(evaluations.GetEntry(0).kind, -1);
    // The score is written into the stored entry itself, which the next call reads back; kind -1
    // marks an entry as empty.
    evaluations.GetEntry(5).FromScore(120);
    EXPECT_NE(evaluations.GetEntry(5).kind, -1);
    evaluations.SetState(5, 3);
    // Ply 600 is one past the last, so the write is ignored and reading it gives 0.
    evaluations.SetState(600, 9);
    EXPECT_EQ(evaluations.GetState(5), 3);
    EXPECT_EQ(evaluations.GetState(600), 0);
    EXPECT_EQ(evaluations.GetState(-1), 0);
    evaluations.Reset();
    EXPECT_EQ(evaluations.GetState(5), 0);
    EXPECT_EQ(evaluations.GetEntry(5).kind, -1);
}

// A move repeats only with both its squares and its special bits, and a promotion with its kind.
TEST(RepeatMemory, AMoveRepeatsOnlyWithItsSquaresItsBitsAndItsKind) {
    RepeatMemory memory;
    EXPECT_EQ(memory.Count(Move(36, 43, 0), 0), 0);
    EXPECT_EQ(memory.Count(Move(36, 44, 0), 0), 0) << "another destination";
    EXPECT_EQ(memory.Count(Move(35, 43, 0), 0), 0) << "another start";
    Move enPassant(36, 43, 0);
    enPassant.special = MoveFlag::kEnPassant;
    EXPECT_EQ(memory.Count(enPassant, 0), 0) << "other special bits";
    // With special bits of 0 this equals the first move counted, 36 to 43, hence the answer 1
    // despite the kind 3.
    Move unpromoted(36, 43, 0);
    unpromoted.promotion = 3;
    EXPECT_EQ(memory.Count(unpromoted, 0), 1) << "no promotion: its kind byte is not read";
    const Move promotion(52, 60, 2);
    EXPECT_EQ(memory.Count(promotion, 0), 0);
    EXPECT_EQ(memory.Count(promotion, 0), 1) << "the same kind again";
}

// The states reach from the first ply to the last of the 600, and only those.
TEST(AnalysisEvaluationArr, StatesAreKeptFromTheFirstToTheLastPly) {
    AnalysisEvaluationArr evaluations;
    evaluations.SetState(0, 7);
    evaluations.SetState(599, 9);
    // A write before the first ply must leave ply 0 at 7.
    evaluations.SetState(-1, 5);
    EXPECT_EQ(evaluations.GetState(0), 7);
    EXPECT_EQ(evaluations.GetState(599), 9);
    // The neighbours still read 0, so each write touched only its own ply.
    EXPECT_EQ(evaluations.GetState(1), 0);
    EXPECT_EQ(evaluations.GetState(598), 0);
}

} // namespace
