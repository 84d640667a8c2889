// Insert > Training Question: the move after the position becomes a question answered by that
// move, once; the end of the line takes none.
#include "app/gamewindow/commands/trainingquestioncmd.h"

#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/rzgame.h"
#include "app/chess/trainingitem.h"

#include <gtest/gtest.h>

namespace {

int Square(const char* name) {
    return (name[0] - 'a') * 8 + (name[1] - '1');
}

TEST(InsertTrainingQuestion, TheNextMoveBecomesTheQuestionsAnswerOnce) {
    RZGame game;
    GameCursor cursor(&game);
    for (const auto& [from, to] : {std::pair{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}})
        ASSERT_EQ(cursor.AddMove(Square(from), Square(to), 0, GameCursor::kModeOverwrite), 0);
    cursor.GotoStart();
    cursor.GotoPly(2);

    using GameDocument::InsertTrainingQuestionCmd;
    ASSERT_TRUE(InsertTrainingQuestionCmd::InsertQuestion(cursor, SString("Develop a piece")));
    const MoveAnnoBlock* block = cursor.GetMove(2).annotations;
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(block->HasTraining());
    const auto* question = dynamic_cast<const MoveInputItem*>(
        static_cast<const TrainingItemHolder*>(block->GetTraining())->GetItem());
    ASSERT_NE(question, nullptr);
    ASSERT_EQ(question->GetAnswerCount(), 1);
    EXPECT_EQ(question->GetAnswerMove(0).from, Square("g1"));
    EXPECT_EQ(question->GetAnswerMove(0).to, Square("f3"));
    EXPECT_EQ(question->GetText(1, 0, 0), SString("Develop a piece"));
    EXPECT_EQ(cursor.GetMove(1).annotations, nullptr) << "the move before keeps nothing";

    EXPECT_FALSE(InsertTrainingQuestionCmd::InsertQuestion(cursor, SString("Again")))
        << "a move takes one question";
    cursor.GotoPly(3);
    EXPECT_FALSE(InsertTrainingQuestionCmd::InsertQuestion(cursor, SString("After the end")));
}

} // namespace
