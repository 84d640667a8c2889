// Training questions inserted into a game: the answer move, the points, one question per move
// and plies outside the line.
#include "app/analysis/mintextview.h"
#include "app/analysis/tests/analysistesthelpers.h"

#include <gtest/gtest.h>

namespace {

using namespace analysistest;

TEST(MinTextView, AMoveInputQuestionGoesToTheMoveAtTheOffsetOnce) {
    AnalysedGame game("e4 e5 Nf3 Nc6");
    game.cursor.GotoPly(1);
    const CompactMove answer(CompactMove(game.MoveAt(2)));
    // The offset counts from the cursor's ply, so the cursor is put back on ply 1 before
    // inserting: 1 + 1 = 2 puts the question on Nf3.
    game.cursor.GotoPly(1);
    EXPECT_TRUE(MinTextView::InsertMoveInputItem(game.cursor, answer, 1, 300, 10));
    const MoveInputItem* question = QuestionAt(game, 2);
    // A fatal check, because the lines below dereference the pointer.
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->GetAnswerCount(), 1);
    EXPECT_EQ(question->GetAnswerMove(0), answer);
    // The last two arguments come back separately: 10 as the points of this answer, 300 as the
    // question's maximum.
    EXPECT_EQ(question->GetAnswerPoints(0), 10);
    EXPECT_EQ(question->maxPoints, 300);
    game.cursor.GotoPly(1);
    // Same target ply with another answer: the call is refused, and the stored answer must neither
    // change nor be joined by a second.
    EXPECT_FALSE(
        MinTextView::InsertMoveInputItem(game.cursor, CompactMove(8, 18, 0, 0), 1, 300, 10))
        << "a move keeps its first question";
    EXPECT_EQ(QuestionAt(game, 2)->GetAnswerMove(0), answer);
    game.cursor.GotoPly(1);
    // Plies run from 0 to 3, so 1 + 3 = 4 has no move.
    EXPECT_FALSE(MinTextView::InsertMoveInputItem(game.cursor, answer, 3, 300, 10))
        << "past the line's end";
    EXPECT_FALSE(MinTextView::InsertMoveInputItem(game.cursor, answer, -2, 300, 10))
        << "before its start";
}

// The first and the last move of the line take a question as well.
TEST(MinTextView, TheFirstAndTheLastMoveTakeAQuestion) {
    AnalysedGame game("e4 e5 Nf3 Nc6");
    const CompactMove first(CompactMove(game.MoveAt(0)));
    const CompactMove last(CompactMove(game.MoveAt(3)));
    game.cursor.GotoPly(1);
    // 1 - 1 = 0, the lowest ply that can hold a question.
    EXPECT_TRUE(MinTextView::InsertMoveInputItem(game.cursor, first, -1, 300, 10));
    game.cursor.GotoPly(1);
    // 1 + 2 = 3, the highest one.
    EXPECT_TRUE(MinTextView::InsertMoveInputItem(game.cursor, last, 2, 300, 10));
    ASSERT_NE(QuestionAt(game, 0), nullptr);
    EXPECT_EQ(QuestionAt(game, 0)->GetAnswerMove(0), first);
    ASSERT_NE(QuestionAt(game, 3), nullptr);
    EXPECT_EQ(QuestionAt(game, 3)->GetAnswerMove(0), last);
}

} // namespace
