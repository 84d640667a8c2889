// What the play kernel hands its board, its view and the engine manager: the board's marks
// cleared and shown, the clocks drawing through the board's clock callback, the dynamic hints
// of a picked piece, the engine-line hook of the engine manager, the undo steps, the view's
// answers on infinite analysis and the frame timer, and the electronic board's play adapter.
#include "app/chess/plytimeclock.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"
#include "app/engines/searchsettings.h"
#include "app/game/clock/clockevent.h"
#include "app/game/eboard/dgtboard.h"
#include "app/play/tests/playkerneltesthelpers.h"

#include <string>
#include <vector>

namespace playtest {
namespace {

// A board that writes down the marks it is given, the engine lines it is asked to animate, and
// whose clock-display and piece-pick callbacks the test reads.
class RecordingBoard : public BoardView {
public:
    // Keeps the marks in the inherited field but leaves marksSet alone, so a redraw of the whole
    // position doesn't disturb the tests that count SetMarks calls.
    void ShowPositionWithMarks(const Board&, const BoardMarks& shown, bool) override {
        marks = shown;
    }
    void AnimateMoves(const Move&, const Move&, const Move&, bool, bool) override {}
    void RedrawSquare(int) override {}
    bool IsFlipped() const override { return false; }
    void SetMarks(const BoardMarks& shown, bool) override {
        marks = shown;
        marksSet.push_back(shown);
    }
    void SetBoardVariant(const Position&) override {}
    void SetMoveSquares(int, int) override {}
    void ShowMoveMade(bool, int, int, int) override {}
    void CancelDrag() override {}
    void RestoreDragMark() override {}
    void ShowLastMoveText(const SString&) override {}
    void ShowGameText(const SString&) override {}
    void SetWaitingForInput(bool) override {}
    void PlayMoveSound(const Position&, const Move&) override {}
    void PaintNow() override {}
    // Answers yes so that a zero in linesAnimated comes from the kernel's own decision and not
    // from a board that can't animate.
    bool CanShowEngineAnimation() override { return true; }
    void ShowEngineAnimation(EngineAnimation&) override {}
    void AnimateEngineLine(const std::uint16_t*, GameCursor*, const EvaluatedVariation&) override {
        ++linesAnimated;
    }
    // Gives out whatever link the test has put into clockDisplay, so the test has to fill that
    // field before it calls SetBoard.
    Link GetClockDisplayCallback() override { return clockDisplay; }
    // Keeps a plain pointer without owning the listener; it stays null until a kernel registers
    // itself.
    void SetPiecePickCallback(BoardPiecePickListener* listener) override { piecePick = listener; }

    std::vector<BoardMarks> marksSet;
    int linesAnimated = 0;
    Link clockDisplay;
    BoardPiecePickListener* piecePick = nullptr;
};

// Writes down the clock events the board's clock drawing receives.
class ClockDrawing : public LinkHdl {
public:
    // Copies the event out of the untyped argument, so the recorded list doesn't depend on how
    // long the caller's event lives. The argument must point to a ClockEvent, since the cast can't
    // check it.
    long OnClockEvent(void* argument) {
        events.push_back(*static_cast<const ClockEvent*>(argument));
        return 0;
    }
    // Builds a fresh Link on each call, so the tests' comparisons rely on two links to the same
    // object and method being equal. The link points at this object, which must outlive its use.
    Link AsLink() { return Link(this, static_cast<Link::Function>(&ClockDrawing::OnClockEvent)); }
    std::vector<ClockEvent> events;
};

// A view with an engine manager that counts the frame-timer restarts and answers whether a new
// level keeps infinite analysis.
class HookLink : public GameKernelWinLink {
public:
    LocalEngineManager* GetEngineManager() override { return &manager; }
    // Agrees for the value 0 alone; for other values the answer is false even when keepsAnalysis
    // is set.
    bool KeepsInfiniteAnalysis(int what) override { return what == 0 && keepsAnalysis; }
    std::intptr_t RestartFrameTimer() override { return ++frameTimerRestarts; }

    LocalEngineManager manager;
    bool keepsAnalysis = false;
    int frameTimerRestarts = 0;
};

// Works on a second kernel, hooked, built on the view of this fixture, because the view's answers
// and its engine manager are what these tests observe. The kernel of the base fixture stays unused
// here.
class PlayBoardHooksTest : public PlayKernelTest {
protected:
    void SetUp() override {
        PlayKernelTest::SetUp();
        hooked = std::make_unique<GameDocument::PlayGameKernel>(new RZGame, true, &view, ticks);
    }
    // Detaches the board while kernel and board both still exist, then destroys the kernel before
    // the base fixture tears down its part. The null test covers a setup that ended before hooked
    // was made.
    void TearDown() override {
        if (hooked)
            hooked->SetBoard(nullptr);
        hooked.reset();
        PlayKernelTest::TearDown();
    }
    // Marks the target square and draws one arrow to it, so a comparison with Differs covers both
    // kinds of marks. The casts are there because a braced initializer accepts no narrowing from a
    // wider integer.
    static BoardMarks MarksWithArrow(const char* from, const char* to) {
        BoardMarks marks;
        marks.squares.SetAt(chesstest::Square(to), 3);
        marks.arrows.Add(BoardArrow{1, static_cast<std::uint8_t>(chesstest::Square(from)),
                                    static_cast<std::uint8_t>(chesstest::Square(to))});
        return marks;
    }
    // A blitz level of one minute through the level dialog.
    bool ChooseBlitzMinute() {
        // The lambda takes the dialog's place: it fills the first period and returns true as a
        // confirmed dialog would. Times are in hundredths of a second, so 6000 is 60 seconds.
        return hooked->AskBlitzLevel([](TimeControl* periods) {
            periods[0] = TimeControl{6000, 0, TimeControl::kRestOfGame, TimeControl::Blitz};
            return true;
        });
    }

    // View and board are declared before hooked, so they are destroyed after it and the kernel's
    // pointers to them stay valid until it is gone.
    HookLink view;
    RecordingBoard board;
    std::unique_ptr<GameDocument::PlayGameKernel> hooked;
};

TEST_F(PlayBoardHooksTest, BoardMarkingsAreShownAndClearedOnlyWithABoard) {
    const BoardMarks marking = MarksWithArrow("d1", "h5");
    hooked->GetCoach().ShowBoardMarking(marking);
    hooked->GetCoach().ClearBoardMarkings();
    EXPECT_TRUE(board.marksSet.empty()) << "no board attached yet";

    hooked->SetBoard(&board);
    // Attaching a board may set marks of its own; emptying the list here makes the count of 1
    // below belong to ShowBoardMarking.
    board.marksSet.clear();
    hooked->GetCoach().ShowBoardMarking(marking);
    ASSERT_EQ(board.marksSet.size(), 1u);
    EXPECT_FALSE(board.marksSet.back().Differs(marking));
    EXPECT_FALSE(hooked->GetCoach().GetMarks().Differs(marking)) << "the kernel keeps the marking";

    // Clearing must reach the board as a second SetMarks call with empty marks, and must empty the
    // kernel's own copy too.
    hooked->GetCoach().ClearBoardMarkings();
    ASSERT_EQ(board.marksSet.size(), 2u);
    EXPECT_FALSE(board.marksSet.back().HasMarks());
    EXPECT_FALSE(hooked->GetCoach().GetMarks().HasMarks());
}

TEST_F(PlayBoardHooksTest, BothClocksDrawThroughTheBoardsClockCallbackUntilTheBoardGoes) {
    ClockDrawing drawing;
    // The link has to be in place before SetBoard, as the checks right after attaching expect both
    // clocks to hold it already.
    board.clockDisplay = drawing.AsLink();
    hooked->SetBoard(&board);
    EXPECT_EQ(hooked->GetClock().eventListener, drawing.AsLink());
    EXPECT_EQ(hooked->GetClockKeeper().GetManualClock().eventListener, drawing.AsLink());

    hooked->SetBoard(nullptr);
    EXPECT_FALSE(hooked->GetClock().eventListener.IsSet());
    EXPECT_FALSE(hooked->GetClockKeeper().GetManualClock().eventListener.IsSet());
}

TEST_F(PlayBoardHooksTest, APickedPieceShowsItsDynamicHintsOnlyWithTheSettingOn) {
    hooked->SetBoard(&board);
    ASSERT_NE(board.piecePick, nullptr) << "the board hands its piece picks to the kernel";
    for (bool hints : {false, true}) {
        GameDocument::PlayGameKernel::PlaySettings settings;
        settings.dynamicHints = hints;
        hooked->SetPlaySettings(settings);
        // Both passes share one board, so marks left from the pass before would otherwise be taken
        // for hints.
        board.marksSet.clear();
        // The knight on g1 is lifted: its safe squares f3 and h3 become hint arrows.
        board.fromSquare = board.toSquare = static_cast<std::uint8_t>(chesstest::Square("g1"));
        board.piecePick->BoardPiecePicked(board);
        // From g1 a knight reaches e2, f3 and h3; e2 holds White's own pawn, which leaves two
        // arrows. The empty test comes first because back() on an empty vector is undefined.
        const bool hinted = !board.marksSet.empty() && board.marksSet.back().arrows.GetCount() == 2;
        EXPECT_EQ(hinted, hints) << (hints ? "DynHints on" : "DynHints off");
    }
}

TEST_F(PlayBoardHooksTest, TheEngineLineHookFollowsTheSettingAndTheSwitchesEvent) {
    GameDocument::PlayGameKernel::PlaySettings settings;
    settings.engineLineHistory = true;
    hooked->SetPlaySettings(settings);
    // Converted to the listener type once, so that the comparisons below are between pointers of
    // the same type as the manager's field.
    ChessEngine64::EngineHistoryListener* const handler = hooked.get();
    EXPECT_EQ(view.manager.MainHistoryMovesLink, handler);

    hooked->RemoveEngineOutputHook();
    EXPECT_EQ(view.manager.MainHistoryMovesLink, nullptr);

    AppEvent changed(GameDocument::PlayGameKernel::kEventEngineSearchSwitches);
    EXPECT_TRUE(hooked->HandleAppEvent(changed));
    EXPECT_EQ(view.manager.MainHistoryMovesLink, handler) << "the switches event reinstalls it";

    settings.engineLineHistory = false;
    hooked->SetPlaySettings(settings);
    EXPECT_EQ(view.manager.MainHistoryMovesLink, nullptr) << "HistPieceMv off";
}

TEST_F(PlayBoardHooksTest, AnEngineOnTheGamesClockAnimatesNothingOutsideInfiniteAnalysis) {
    hooked->SetBoard(&board);
    ChessEngine64::EngineWrapper engine;
    const PlyTimeClock gameClock(TimeControlPeriods{});
    engine.clock = &gameClock;
    // Calls the listener method directly, with infinite analysis not switched on and the engine's
    // clock set, so no real search is needed.
    hooked->HistoryPieceMovesChanged(engine);
    EXPECT_EQ(board.linesAnimated, 0);
}

TEST_F(PlayBoardHooksTest, ALevelDialogEndsInfiniteAnalysisUnlessTheViewKeepsIt) {
    for (bool keeps : {false, true}) {
        view.keepsAnalysis = keeps;
        ASSERT_TRUE(hooked->SetInfiniteAnalysis(true));
        ASSERT_TRUE(ChooseBlitzMinute());
        EXPECT_EQ(hooked->IsInfiniteAnalysis(), keeps) << (keeps ? "kept" : "ended");
        // When the view keeps the analysis it is still on here; switching it off gives each pass
        // the same start.
        hooked->SetInfiniteAnalysis(false);
    }
}

TEST_F(PlayBoardHooksTest, TheProgramsMoveRestartsTheFrameTimerAnIllegalOneDoesNot) {
    hooked->SetProgramColour(0);
    // A pawn can't go from e2 to e5, so the move is refused and the timer count has to stay at 0.
    EXPECT_FALSE(hooked->EnterProgramMove(MoveOf("e2e5"), GameCursor::kModeOverwrite));
    EXPECT_EQ(view.frameTimerRestarts, 0);
    ASSERT_TRUE(hooked->EnterProgramMove(MoveOf("e2e4"), GameCursor::kModeOverwrite));
    EXPECT_EQ(view.frameTimerRestarts, 1);
}

TEST_F(PlayBoardHooksTest, OnlyTheWholeGameUndoStepIsRecordedAndOnlyWithAMove) {
    EXPECT_FALSE(hooked->RecordUndoStep(GameDocument::PlayGameKernel::kWholeGameUndoStep))
        << "nothing to undo without a move";
    hooked->PlayMove(MoveOf("e2e4"), GameCursor::kModeOverwrite);
    ASSERT_EQ(hooked->GetCurrentPly(), 1);
    // A move exists by now, so this refusal is due to the kind of step and not to an empty game.
    EXPECT_FALSE(hooked->RecordUndoStep(2));
    EXPECT_TRUE(hooked->RecordUndoStep(GameDocument::PlayGameKernel::kWholeGameUndoStep));
    EXPECT_TRUE(hooked->CanUndo());
}

TEST_F(PlayBoardHooksTest, TheElectronicBoardOfAPlayKernelIsThePlayAdapter) {
    // The folder is set before the board is made, so that no driver is found whatever is installed
    // on the machine running the test.
    ASSERT_TRUE(SetElectronicBoardDriverFolder("/nonexistent-ardenix-driver-folder"));
    hooked->UpdateElectronicBoard();
    // Without a driver the adapter stops at once and is deleted on the next messages.
    EXPECT_NE(dynamic_cast<PlayDGTBoard*>(GetElectronicBoard()), nullptr);
    // The adapter object still exists at this point, but having stopped it no longer counts as
    // this kernel's board.
    EXPECT_FALSE(IsElectronicBoardOf(hooked.get()));
    // Deletes the adapter at once instead of waiting for messages, so that it doesn't remain for
    // the tests that follow.
    DeleteElectronicBoard();
    EXPECT_FALSE(ElectronicBoardExists());
}

} // namespace
} // namespace playtest
