// Insert > Training Question: the move after the position becomes a question answered by that
// move, once; the end of the line takes none.
#include "app/gamewindow/commands/trainingquestioncmd.h"

#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/rzgame.h"
#include "app/chess/trainingitem.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/gamewindow/commands/tests/gamecommandstesthelpers.h"
#include "platform/controls/editcontrol.h"
#include "platform/window/guiapp.h"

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

// The command asks for the question's text: the answered text, or the standard question when
// the answer is empty, goes on the move after the position; a cancelled question leaves the
// move as it was. Each run completes.
class TrainingQuestionCommandTest : public GameCommandsTest {
protected:
    void SetUp() override {
        plat::EnsureGuiApplication();
        GameCommandsTest::SetUp();
    }
    // Runs the command at the ply, answering its question with the text (null: cancel).
    bool RunAt(int ply, const char* answer) {
        Kernel()->GotoMove(ply);
        driver.Arm([answer](plat::HWND dialog) {
            const plat::HWND edit = ModalDialogDriver::FirstChildOfClass(dialog, plat::WC_EDIT);
            ASSERT_NE(edit, nullptr);
            if (!answer) {
                ModalDialogDriver::Click(dialog, plat::IDCANCEL);
                return;
            }
            plat::SetWindowText(edit, answer);
            ModalDialogDriver::Click(dialog, plat::IDOK);
        });
        return GameDocument::InsertTrainingQuestionCmd().Run();
    }
    // The question on the move of the ply of the main line, or "" without one.
    std::string QuestionOn(int ply) {
        GameCursor& cursor = Kernel()->GetCursor();
        const MoveAnnoBlock* block = cursor.GetMove(ply).annotations;
        if (!block || !block->HasTraining())
            return "";
        const auto* question = dynamic_cast<const MoveInputItem*>(
            static_cast<const TrainingItemHolder*>(block->GetTraining())->GetItem());
        return question ? question->GetText(1, 0, 0).GetStr() : "";
    }

    ModalDialogDriver driver;
};

TEST_F(TrainingQuestionCommandTest, TheAnsweredTextOrTheStandardQuestionGoesOnTheNextMove) {
    LoadFischerGame();
    Kernel()->GotoMove(4);
    EXPECT_TRUE(GameDocument::InsertTrainingQuestionCmd().IsEnabled());
    EXPECT_TRUE(RunAt(4, "Why not castle?"));
    EXPECT_EQ(QuestionOn(4), "Why not castle?");
    EXPECT_FALSE(GameDocument::InsertTrainingQuestionCmd().IsEnabled()) << "one question a move";
    EXPECT_TRUE(RunAt(6, ""));
    EXPECT_EQ(QuestionOn(6), GameDocument::InsertTrainingQuestionCmd::kDefaultQuestion);
    EXPECT_TRUE(RunAt(8, nullptr));
    EXPECT_EQ(QuestionOn(8), "") << "cancelled";
    EXPECT_EQ(driver.Pending(), 0u);
    Kernel()->GotoEnd();
    EXPECT_FALSE(GameDocument::InsertTrainingQuestionCmd().IsEnabled()) << "no move follows";
}

} // namespace
