// The calculation trainer of a play kernel: every step answers no without a training, a training
// started with Black to move names that side, and the engine check opens the engine pane only
// for a legal line, which becomes a normal game from the start with the cursor at its end; a
// running training checks its line, shows its help and resets its line only on OK.
#include "app/play/training/calculationtrainer.h"

#include "app/play/tests/playkerneltesthelpers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace playtest {
namespace {

using GameDocument::PlayGameKernel;

class CalculationTrainerTest : public PlayKernelTest {
protected:
    void SetUp() override {
        PlayKernelTest::SetUp();
        kernel->SetView(&playView);
        playView.toggleMainEnginePane = [this] { ++enginePaneToggles; };
    }
    // Enters the moves on the rule-less board as the board enters them.
    bool Enters(const std::string& moves) {
        std::istringstream stream(moves);
        for (std::string text; stream >> text;)
            if (kernel->GetCursor().AddMove(MoveOf(text), GameCursor::kModeOverwrite) != 0)
                return false;
        return true;
    }

    int enginePaneToggles = 0;
};

TEST_F(CalculationTrainerTest, WithoutATrainingEveryStepAnswersNoAndChangesNothing) {
    ASSERT_TRUE(UserPlays("e2e4 e7e5"));
    EXPECT_FALSE(kernel->CheckTrainingLineLegal());
    EXPECT_FALSE(kernel->CheckTrainingLineWithEngine());
    EXPECT_FALSE(kernel->ScoreTrainingLine());
    EXPECT_FALSE(kernel->ShowTrainingHelp());
    EXPECT_FALSE(kernel->ResetTrainingLine());
    kernel->MergeTrainingLine();
    kernel->EndCalculationTraining();
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 2);
    EXPECT_EQ(kernel->GetVariant(), Variant::kClassical);
    EXPECT_TRUE(Shown().empty()) << "no question was asked";
    EXPECT_EQ(enginePaneToggles, 0);
    EXPECT_FALSE(kernel->IsCalculationTraining());
}

TEST_F(CalculationTrainerTest, ATrainingWithBlackToMoveNamesBlackAndKeepsTheSide) {
    ASSERT_TRUE(UserPlays("e2e4"));
    ASSERT_TRUE(kernel->StartCalculationTraining());
    EXPECT_EQ(kernel->GetGameHeader().whitePlayer.GetDisplayName().GetStr(),
              Message(PlayGameKernel::kBlackToMoveNameMessage));
    EXPECT_TRUE(kernel->GetCursor().position->IsBlackToMove());
    EXPECT_EQ(kernel->GetVariant(), Variant::kIllegal);
}

TEST_F(CalculationTrainerTest, TheEngineLooksOnlyAtALegalLineMadeANormalGame) {
    ASSERT_TRUE(UserPlays("e2e4 e7e5"));
    const Board start = kernel->GetCursor().position->GetBoard();
    ASSERT_TRUE(kernel->StartCalculationTraining());
    ASSERT_TRUE(Enters("g1g5"));
    EXPECT_FALSE(kernel->CheckTrainingLineWithEngine());
    EXPECT_EQ(enginePaneToggles, 0) << "an illegal line is not looked at";
    EXPECT_EQ(kernel->GetVariant(), Variant::kIllegal);
    kernel->GetCursor().ClearGame();
    ASSERT_TRUE(Enters("g1f3 b8c6"));
    EXPECT_FALSE(kernel->CheckTrainingLineWithEngine()) << "the training goes on";
    EXPECT_EQ(enginePaneToggles, 1);
    EXPECT_EQ(kernel->GetVariant(), Variant::kClassical);
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 2);
    EXPECT_EQ(kernel->GetCurrentPly(), 2) << "the engine looks at the line's last position";
    kernel->GetCursor().GotoPly(0);
    EXPECT_TRUE(kernel->GetCursor().position->GetBoard().Equals(start)) << "from the start";
}

TEST_F(CalculationTrainerTest, ARunningTrainingChecksTheLineAndShowsItsHelp) {
    ASSERT_TRUE(UserPlays("e2e4 e7e5"));
    ASSERT_TRUE(kernel->StartCalculationTraining());
    ASSERT_TRUE(Enters("g1f3 b8c6"));
    EXPECT_TRUE(kernel->CheckTrainingLineLegal());
    EXPECT_TRUE(kernel->ShowTrainingHelp());
    EXPECT_TRUE(kernel->IsCalculationTraining()) << "the training goes on";
    EXPECT_EQ(kernel->GetVariant(), Variant::kIllegal);
}

TEST_F(CalculationTrainerTest, AResetClearsTheLineOnlyOnOk) {
    ASSERT_TRUE(UserPlays("e2e4 e7e5"));
    ASSERT_TRUE(kernel->StartCalculationTraining());
    ASSERT_TRUE(Enters("g1f3 b8c6"));
    ui.ScriptAnswers({plat::IDCANCEL});
    EXPECT_FALSE(kernel->ResetTrainingLine());
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 2);
    ui.ScriptAnswers({plat::IDOK});
    EXPECT_TRUE(kernel->ResetTrainingLine());
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 0);
}

} // namespace
} // namespace playtest
