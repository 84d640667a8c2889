// The play window's calculation training and coach: the training runs as an operation of the
// feedback manager with the training's display flags, its steps are guarded, finishing a short
// line asks nothing and brings the game back; a coach toggle draws its marks on the board
// (screenshots/playwindow-coach.png); publishing toggles and ends with its window.
#include "app/chess/gamecursor.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/play/htmlpublishingmanager.h"
#include "app/play/window/tests/playwindowtesthelpers.h"
#include "platform/system/uiservice.h"

namespace {

// Message boxes land in ui.boxes and take their answers from a script, so a test can check whether
// a question was asked without a user at the screen.
class PlayTrainingTest : public PlayWindowTest {
protected:
    void SetUp() override {
        PlayWindowTest::SetUp();
        // The service that was set before is kept because ui dies with the fixture: without
        // putting the old one back, the platform would hold a dangling pointer in the next test.
        previousUi = plat::SetUiService(&ui);
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT after starting a training leaves the operation
        // running. It is ended here, while the recording service is still set and before the base
        // class tears down.
        if (feedback->IsOperationRunning())
            feedback->EndOperation();
        plat::SetUiService(previousUi);
        PlayWindowTest::TearDown();
    }
    // Goes through the kernel's PlayMove, so the move belongs to the game itself; the moves of a
    // training line are entered with the cursor's AddMove instead.
    static void Plays(GameDocument::PlayGameKernel& kernel, const char* from, const char* to) {
        kernel.PlayMove(Move(chesstest::Square(from), chesstest::Square(to), 0),
                        GameCursor::kModeOverwrite);
    }

    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
};

TEST_F(PlayTrainingTest, ATrainingRunsAsAnOperationWithItsDisplayFlags) {
    PlayGameWin& win = MakeWindow();
    GameDocument::PlayGameKernel& kernel = *win.GetPlayKernel();
    // One move before the training makes the return to the game visible: the ply must be 1 again
    // at the end, although e7-e5 was entered in between.
    Plays(kernel, "e2", "e4");
    ASSERT_TRUE(win.StartCalculationTraining());
    EXPECT_TRUE(feedback->IsOperationRunning());
    EXPECT_TRUE(win.IsTrainingActive());
    EXPECT_EQ(win.GetDisplayFlags(), PlayGameWin::kTrainingDisplayFlags);
    EXPECT_TRUE(kernel.IsCalculationTraining());
    EXPECT_FALSE(win.StartCalculationTraining()) << "one operation at a time";

    EXPECT_TRUE(win.ShowTrainingHelp());
    EXPECT_FALSE(win.ScoreTrainingLine()) << "the help used the one scoring up";
    kernel.GetCursor().AddMove(Move(chesstest::Square("e7"), chesstest::Square("e5"), 0),
                               GameCursor::kModeOverwrite);
    // The number of boxes is compared before and after, not with zero, so a box shown earlier in
    // the test does not disturb the check.
    const std::size_t asked = ui.boxes.size();
    EXPECT_TRUE(win.FinishCalculationTraining());
    EXPECT_EQ(ui.boxes.size(), asked) << "a one-ply line is not offered";
    EXPECT_FALSE(feedback->IsOperationRunning());
    EXPECT_FALSE(win.IsTrainingActive());
    // Outside a training the mask has all 32 bits set.
    EXPECT_EQ(win.GetDisplayFlags(), 0xFFFFFFFFu);
    EXPECT_FALSE(kernel.IsCalculationTraining());
    EXPECT_EQ(kernel.GetCurrentPly(), 1) << "the game from before";
}

// The test plays no move before the training, so the final line length of 2 comes from the two
// training moves alone.
TEST_F(PlayTrainingTest, CancellingTheQuestionAboutALongerLineKeepsTheTraining) {
    PlayGameWin& win = MakeWindow();
    GameDocument::PlayGameKernel& kernel = *win.GetPlayKernel();
    ASSERT_TRUE(win.StartCalculationTraining());
    // Each string holds both squares. The from-square needs a copy of two characters, "e2" out of
    // "e2e4", while move + 2 already points at a terminated "e4".
    for (const char* move : {"e2e4", "e7e5"})
        kernel.GetCursor().AddMove(
            Move(chesstest::Square(std::string(move, 2)), chesstest::Square(move + 2), 0),
            GameCursor::kModeOverwrite);
    // The answer is queued first because the question comes up inside FinishCalculationTraining.
    // Cancel makes that call return false and leaves the line in place, so the same training can
    // be finished again with Yes.
    ui.ScriptAnswers({plat::IDCANCEL});
    EXPECT_FALSE(win.FinishCalculationTraining());
    EXPECT_TRUE(win.IsTrainingActive());
    ui.ScriptAnswers({plat::IDYES});
    EXPECT_TRUE(win.FinishCalculationTraining());
    EXPECT_EQ(kernel.GetCursor().GetLineLength(), 2) << "the line merged into the game";
}

TEST_F(PlayTrainingTest, ThreatenedSquaresToggleDrawsTheCoachMarks) {
    PlayGameWin& win = MakeWindow();
    GameDocument::PlayGameKernel& kernel = *win.GetPlayKernel();
    // After e2-e4 and d7-d5 the pawn on e4 is attacked by the d5 pawn and no white piece defends
    // it, which makes e4 a square to expect in the lost colour.
    Plays(kernel, "e2", "e4");
    Plays(kernel, "d7", "d5");
    ASSERT_FALSE(chess.ThreatenedSqs);
    ASSERT_TRUE(win.ToggleThreatenedSquares());
    EXPECT_TRUE(chess.ThreatenedSqs);
    EXPECT_TRUE(kernel.GetPlaySettings().threatenedSquares);
    EXPECT_EQ(kernel.GetCoachMarks().squares.At(chesstest::Square("e4")), CoachMarks::kLostColour);
    // Events run for 200 ms so that the marks can be painted before the picture is taken.
    PumpFor(200);
    SaveScreenshot(win, "playwindow-coach.png");
    ASSERT_TRUE(win.ToggleThreatenedSquares());
    EXPECT_FALSE(chess.ThreatenedSqs);
}

TEST_F(PlayTrainingTest, PublishingTogglesAndEndsWithItsWindow) {
    PlayGameWin& win = MakeWindow();
    HtmlPublishingManager& publisher = GetHtmlPublishingManager();
    ASSERT_TRUE(win.TogglePublishing());
    EXPECT_TRUE(win.IsPublishing());
    EXPECT_EQ(publisher.GetKernel(), win.GetPlayKernel());
    EXPECT_EQ(publisher.GetMode(), 1);
    ASSERT_TRUE(win.TogglePublishing());
    EXPECT_FALSE(publisher.IsPublishing());
    // Exactly one box after a start and a stop shows that starting alone brings up none.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Stopped Publishing");
    // The third toggle switches publishing on again, so that closing the window has something to
    // end.
    win.TogglePublishing();
    // The window goes with its frame, so win must not be used from here on; the check asks the
    // publisher instead.
    frame.reset();
    EXPECT_FALSE(publisher.IsPublishing()) << "the closed window's game is no longer published";
}

} // namespace
