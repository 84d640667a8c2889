// The play window's calculation training and coach: the training runs as an operation of the
// feedback manager with the training's display flags, its steps are guarded, finishing a short
// line asks nothing and brings the game back; a coach toggle draws its marks on the board
// (screenshots/playwindow-coach.png); publishing toggles and ends with its window; the manual
// clock input opens only in a window that shows one; the play frame offers the database replay.
#include "app/chess/gamecursor.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/play/htmlpublishingmanager.h"
#include "app/playwindow/window/playgamecommands.h"
#include "app/playwindow/window/tests/playwindowtesthelpers.h"
#include "app/shell/commandmanager.h"
#include "platform/system/uiservice.h"

namespace {

// Replaces the UI service with a recorder for the length of each test, so a test can read the
// message boxes shown and script their answers.
class PlayTrainingTest : public PlayWindowTest {
protected:
    void SetUp() override {
        PlayWindowTest::SetUp();
        previousUi = plat::SetUiService(&ui);
    }
    void TearDown() override {
        // A failed assertion can leave a training running. It must end here, while the feedback
        // manager and the window still exist, because the base TearDown destroys both.
        if (feedback->IsOperationRunning())
            feedback->EndOperation();
        // The recorder is a member and dies with the fixture, so the earlier service has to be
        // back in place before that.
        plat::SetUiService(previousUi);
        PlayWindowTest::TearDown();
    }
    // Plays a move through the kernel, as in a normal game; moves of a training line are added
    // through the kernel's cursor instead.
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
    // This move gives the game a state to return to: the last check expects ply 1, not the start
    // position and not the training line.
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
    // Counts the boxes before finishing, since the training help may already have shown some; only
    // the difference matters here.
    const std::size_t asked = ui.boxes.size();
    EXPECT_TRUE(win.FinishCalculationTraining());
    EXPECT_EQ(ui.boxes.size(), asked) << "a one-ply line is not offered";
    EXPECT_FALSE(feedback->IsOperationRunning());
    EXPECT_FALSE(win.IsTrainingActive());
    // Every bit set is what the window reports outside a training, so the training's own flags are
    // gone.
    EXPECT_EQ(win.GetDisplayFlags(), 0xFFFFFFFFu);
    EXPECT_FALSE(kernel.IsCalculationTraining());
    EXPECT_EQ(kernel.GetCurrentPly(), 1) << "the game from before";
}

TEST_F(PlayTrainingTest, CancellingTheQuestionAboutALongerLineKeepsTheTraining) {
    PlayGameWin& win = MakeWindow();
    GameDocument::PlayGameKernel& kernel = *win.GetPlayKernel();
    ASSERT_TRUE(win.StartCalculationTraining());
    // Each string holds both squares: for "e2e4" the first two characters give "e2", and the
    // pointer moved on by two reads "e4".
    for (const char* move : {"e2e4", "e7e5"})
        kernel.GetCursor().AddMove(
            Move(chesstest::Square(std::string(move, 2)), chesstest::Square(move + 2), 0),
            GameCursor::kModeOverwrite);
    // The answer has to be scripted before the call, because the question is asked inside
    // FinishCalculationTraining. Cancelling returns false and leaves the training open, so the
    // same line can be finished again with Yes.
    ui.ScriptAnswers({plat::IDCANCEL});
    EXPECT_FALSE(win.FinishCalculationTraining());
    EXPECT_TRUE(win.IsTrainingActive());
    ui.ScriptAnswers({plat::IDYES});
    EXPECT_TRUE(win.FinishCalculationTraining());
    // Nothing was played before the training, so both plies can only come from the training line.
    EXPECT_EQ(kernel.GetCursor().GetLineLength(), 2) << "the line merged into the game";
}

TEST_F(PlayTrainingTest, ThreatenedSquaresToggleDrawsTheCoachMarks) {
    PlayGameWin& win = MakeWindow();
    GameDocument::PlayGameKernel& kernel = *win.GetPlayKernel();
    Plays(kernel, "e2", "e4");
    Plays(kernel, "d7", "d5");
    ASSERT_FALSE(chess.ThreatenedSqs);
    ASSERT_TRUE(win.ToggleThreatenedSquares());
    EXPECT_TRUE(chess.ThreatenedSqs);
    EXPECT_TRUE(kernel.GetPlaySettings().threatenedSquares);
    // After e4 and d5 the pawn on e4 is attacked by the d5 pawn and nothing defends it, which is
    // why its square gets the colour for a lost piece.
    EXPECT_EQ(kernel.GetCoach().GetMarks().squares.At(chesstest::Square("e4")),
              CoachMarks::kLostColour);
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
    // One box in total shows that starting to publish told the user nothing; the assertion also
    // guards the index below.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Stopped Publishing");
    // Publishing is on again here, so the frame is destroyed in the middle of it and the manager
    // has a kernel to let go of.
    win.TogglePublishing();
    frame.reset();
    EXPECT_FALSE(publisher.IsPublishing()) << "the closed window's game is no longer published";
}

// A play frame whose window shows the manual clock input.
class ManualClockFrame : public PlayGameFrameWnd {
public:
    class Window : public PlayGameWin {
    public:
        using PlayGameWin::PlayGameWin;
        bool CanShowManualClock() const override { return true; }
    };
    // The global scope is needed because the nested class Window hides the framework's Window
    // inside this frame.
    void ShowIn(::Window* host) { ReplaceGameWin(std::make_unique<Window>(host, this)); }
};

TEST_F(PlayTrainingTest, TheManualClockInputOpensOnlyInAWindowThatShowsOne) {
    PlayGameWin& plain = MakeWindow();
    plain.ToggleManualClockInput();
    EXPECT_FALSE(plain.IsManualClockInputOpen());
    // Removes the first play window from the host before another frame puts its own there.
    frame.reset();

    // A local frame is destroyed when the test body ends, before TearDown, so its window goes
    // while the host and the settings are still there.
    ManualClockFrame clockFrame;
    clockFrame.ShowIn(host.get());
    PlayGameWin& win = *clockFrame.GetPlayGameWindow();
    // The same steps as in MakeWindow, which can't be used because it makes a TestPlayFrame with a
    // plain window.
    win.SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
    win.Build();
    win.Show();
    PumpFor(100);
    ASSERT_TRUE(win.OpenManualClockInput());
    EXPECT_NE(win.GetManualClockInput(), nullptr);
    EXPECT_FALSE(win.OpenManualClockInput()) << "one input at a time";
    win.ToggleManualClockInput();
    EXPECT_FALSE(win.IsManualClockInputOpen());
}

// The draw offer and the resignation go to the kernel, which answers both in a message box.
TEST_F(PlayTrainingTest, TheDrawOfferAndTheResignationReachTheKernel) {
    PlayGameWin& win = MakeWindow();
    Plays(*win.GetPlayKernel(), "e2", "e4");
    // Drops whatever was recorded before, so that the list below holds only the two answers.
    ui.boxes.clear();
    EXPECT_TRUE(win.OfferDraw());
    EXPECT_TRUE(win.Resign());
    std::vector<std::string> told;
    for (const plat::RecordedMessageBox& box : ui.boxes)
        told.push_back(box.text);
    EXPECT_EQ(told, (std::vector<std::string>{"Not implemented yet", "Not implemented yet"}));
}

TEST_F(PlayTrainingTest, TheThreatIsShownOnlyOutOfCheckAndWithAnAnalysingEngine) {
    PlayGameWin& win = MakeWindow();
    GameDocument::PlayGameKernel& kernel = *win.GetPlayKernel();
    EXPECT_TRUE(win.CanShowThreat()) << "the start position";
    EXPECT_FALSE(win.ShowThreat()) << "no engine analyses";
    // These four plies are the fool's mate: f3 and g4 open the diagonal from h4 to the king on e1.
    // After the first two White is not yet in check, so the threat can still be shown.
    Plays(kernel, "f2", "f3");
    Plays(kernel, "e7", "e5");
    EXPECT_TRUE(win.CanShowThreat());
    Plays(kernel, "g2", "g4");
    Plays(kernel, "d8", "h4");
    EXPECT_FALSE(win.CanShowThreat()) << "White is in check";
}

TEST_F(PlayTrainingTest, ThePlayFrameOffersTheDatabaseReplay) {
    PlayGameFrameWnd playFrame;
    const std::unique_ptr<CommandManager> commands = playFrame.CreateCommandManager();
    int replays = 0;
    // The cast gives null for commands of another class, so a command adds 1 only when both class
    // and id match; a total of 1 also rules out a duplicate.
    for (const auto& command : commands->GetCommands())
        replays += dynamic_cast<ReplayDBCmd*>(command.get()) != nullptr &&
                   command->GetCommandId() == 40482;
    EXPECT_EQ(replays, 1);
}

} // namespace
