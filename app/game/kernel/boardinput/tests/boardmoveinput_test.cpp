// The board road of a game kernel over a board that records what it is told: single clicks
// collected into a move, one-click completion by its level, drags, refusals, a take-back by
// dragging the last move back, the binding of the board's callbacks and the drag's end.
#include "app/chess/board.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/data/boardmarks.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/kernel/boardinput/boardmoveinput.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "app/game/kernel/tests/recordingboard.h"
#include "app/game/kernel/tests/scriptedentryquestions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kerneltest::RecordingBoard;
using kerneltest::SquareOf;

// A link that counts the warnings of refused moves.
class AlertingLink : public GameKernelWinLink {
public:
    void Alert() override { ++alerts; }
    int alerts = 0;
};

// Joins a kernel to a recording board, so that a test acts through the board and reads the result
// from the kernel, the board's records or the link's count of warnings.
class BoardMoveInputTest : public ::testing::Test {
protected:
    void SetUp() override { kernel.SetBoard(&board); }
    void TearDown() override { kernel.DetachBoard(); }
    // Enters the moves through the kernel directly, so no press, click or board check takes part
    // in the set-up.
    void Play(std::initializer_list<const char*> moves) {
        for (const char* move : moves)
            kernel.PlayMove(MoveOf(move), GameCursor::kModeOverwrite);
    }
    std::string Last() {
        const Move last = kernel.GetLastMove();
        // A square is numbered by file times 8 plus rank, both from 0. Number 33 gives 33 / 8 = 4
        // for "e" and 33 % 8 = 1 for "2".
        return {static_cast<char>('a' + last.from / 8), static_cast<char>('1' + last.from % 8),
                static_cast<char>('a' + last.to / 8), static_cast<char>('1' + last.to % 8)};
    }

    FeedBackManager feedback;
    AlertingLink link;
    RecordingBoard board;
    // Declared last, so the kernel is built after the link and the board it uses and destroyed
    // before them.
    GameDocument::MiniGameKernel kernel{new RZGame, true, &link};
};

struct MovableCase {
    const char* square;
    bool whiteToMove; // after no move
    bool blackToMove; // after 1.e4
};

TEST_F(BoardMoveInputTest, TheBoardKnowsTheSquaresOfTheSideToMove) {
    // Squares without a legal move count as not movable even with a piece of the right side on
    // them: e1 at the start, and d8 and e8 after 1.e4. The pawn on e4 is not movable then because
    // Black is to move.
    const MovableCase cases[] = {{"e2", true, false},  {"g1", true, false},  {"b1", true, false},
                                 {"e1", false, false}, {"e4", false, false}, {"e7", false, true},
                                 {"g8", false, true},  {"e8", false, false}, {"d8", false, false},
                                 {"b8", false, true}};
    for (const MovableCase& c : cases)
        EXPECT_EQ(board.IsMovable(SquareOf(c.square)), c.whiteToMove) << c.square;
    Play({"e2e4"});
    for (const MovableCase& c : cases)
        EXPECT_EQ(board.IsMovable(SquareOf(c.square)), c.blackToMove) << c.square;
}

TEST_F(BoardMoveInputTest, TwoClickedSquaresAreAMove) {
    // Level 0 switches completion off; at level 2 some first clicks would already make a move.
    kernel.settings.oneClickLevel = 0;
    board.Click("e2");
    EXPECT_EQ(kernel.GetCurrentPly(), 0);
    board.Click("e4");
    ASSERT_EQ(kernel.GetCurrentPly(), 1);
    EXPECT_EQ(Last(), "e2e4");
    board.Click("e7");
    board.Click("e5");
    EXPECT_EQ(Last(), "e7e5") << "the clicks start afresh after a move";
}

TEST_F(BoardMoveInputTest, TheSameSquareTwiceDropsTheChoice) {
    kernel.settings.oneClickLevel = 0;
    board.Click("e2");
    // The second click fills both places with e2, which sets the count back to 0. Had the choice
    // stayed, d2 would not be stored as a first square.
    board.Click("e2");
    board.Click("d2");
    EXPECT_EQ(kernel.GetCurrentPly(), 0) << "d2 is the first square again";
    board.Click("d4");
    EXPECT_EQ(Last(), "d2d4");
}

TEST_F(BoardMoveInputTest, ASecondOwnPieceDropsTheChoiceWithoutAWarning) {
    kernel.settings.oneClickLevel = 0;
    board.Click("e2");
    // Both clicked squares hold white pieces, so the entry returns before the legal moves are
    // looked up and before a warning can sound.
    board.Click("d2");
    EXPECT_EQ(kernel.GetCurrentPly(), 0);
    EXPECT_EQ(link.alerts, 0) << "no move was tried";
    board.Click("e2");
    board.Click("e4");
    EXPECT_EQ(Last(), "e2e4") << "the clicks start afresh";
}

TEST_F(BoardMoveInputTest, ADragBetweenClicksStartsTheClicksAgain) {
    kernel.settings.oneClickLevel = 0;
    board.Click("e2");
    // The release of a drag has different start and end squares, which empties the click count.
    // Were e2 still held, the click on e7 would try the illegal e2e7.
    board.Drag("g1", "f3");
    EXPECT_EQ(Last(), "g1f3") << "the drag is its own move";
    board.Click("e7");
    board.Click("e5");
    EXPECT_EQ(Last(), "e7e5") << "the click on e2 before the drag was forgotten";
}

TEST_F(BoardMoveInputTest, AReleaseWithoutAPressIsNoClick) {
    kernel.settings.oneClickLevel = 0;
    // No press came before, so this is ignored. Had it counted, the click on e4 would have
    // completed e2e4 and the ply would be 1.
    board.Release("e2");
    board.Click("e4");
    EXPECT_EQ(kernel.GetCurrentPly(), 0) << "e4 is the first square clicked";
}

struct OneClickCase {
    const char* name;
    int level;
    const char* clicked;
    const char* played; // empty: no move
};

class OneClickLevels : public BoardMoveInputTest,
                       public ::testing::WithParamInterface<OneClickCase> {};

// Each case makes a single click in a new game, so the outcome depends on the level and the square
// alone.
TEST_P(OneClickLevels, CompleteAMoveFromOneSquareInTheStartPosition) {
    kernel.settings.oneClickLevel = GetParam().level;
    board.Click(GetParam().clicked);
    if (GetParam().played[0] == 0) {
        EXPECT_EQ(kernel.GetCurrentPly(), 0);
    } else {
        // An assertion, since without a move there would be no last move worth comparing.
        ASSERT_EQ(kernel.GetCurrentPly(), 1);
        EXPECT_EQ(Last(), GetParam().played);
    }
}

// In the start position e3 is reached by one pawn, c3 by the c-pawn and a knight, h3 by the h-pawn
// and a knight, and e5 by nothing. The pawn on e2 has two moves and no capture came before, so
// even level 2 leaves the choice open.
INSTANTIATE_TEST_SUITE_P(Levels, OneClickLevels,
                         ::testing::Values(OneClickCase{"OffTakesNoTarget", 0, "e3", ""},
                                           OneClickCase{"OneReachedByOnePiece", 1, "e3", "e2e3"},
                                           OneClickCase{"OneReachedByTwoPieces", 1, "c3", ""},
                                           OneClickCase{"OneReachedByNone", 1, "e5", ""},
                                           OneClickCase{"OneAPieceIsNoTarget", 1, "e2", ""},
                                           OneClickCase{"TwoAPieceWithTwoMoves", 2, "e2", ""},
                                           OneClickCase{"TwoATargetOfOnePiece", 2, "e3", "e2e3"},
                                           OneClickCase{"TwoATargetOfTwoPieces", 2, "h3", ""}),
                         [](const ::testing::TestParamInfo<OneClickCase>& info) {
                             // The name becomes part of the test's name, so it has to be unique
                             // and made of letters and digits.
                             return std::string(info.param.name);
                         });

TEST_F(BoardMoveInputTest, AtLevelTwoAPieceWithOneMoveMovesAtOnce) {
    Play({"e2e4", "e7e5"});
    // At level 1 just targets are completed. No white piece can move to e1, so the click is kept
    // as a first square.
    kernel.settings.oneClickLevel = 1;
    board.Click("e1"); // the king's one move counts only from level 2 ...
    EXPECT_EQ(kernel.GetCurrentPly(), 2);
    board.Click("e1"); // ... and the second click on it drops the choice
    // The count is 0 again by now, which matters because completion is tried on a first click
    // only.
    kernel.settings.oneClickLevel = 2;
    board.Click("e1");
    EXPECT_EQ(Last(), "e1e2");
}

TEST_F(BoardMoveInputTest, AtLevelTwoAPieceWithSeveralMovesRecapturesOnlyAfterACapture) {
    kernel.settings.oneClickLevel = 2;
    Play({"e2e4", "d7d5", "g1f3"});
    board.Click("d8"); // the queen has two moves, and the last move took nothing
    EXPECT_EQ(kernel.GetCurrentPly(), 3);
    // The second click drops the stored d8, so that the next part starts without a chosen square.
    board.Click("d8");
    // From the start the new moves overwrite the old line, and this time the last one is a capture
    // on d5.
    kernel.GetCursor().GotoStart();
    Play({"e2e4", "d7d5", "e4d5"});
    board.Click("d8"); // the queen takes back on d5
    EXPECT_EQ(Last(), "d8d5");
}

TEST_F(BoardMoveInputTest, AClickThatCompletesNothingLeavesTheLastClickedMoveAlone) {
    // The squares of a move made by clicks stay behind; a later click that completes no move
    // must not enter them again.
    Play({"e2e4", "d7d5"});
    kernel.settings.oneClickLevel = 0;
    // Making the move by clicks leaves g1 and f3 in the stored squares while the count returns to
    // 0.
    board.Click("g1");
    board.Click("f3");
    ASSERT_EQ(Last(), "g1f3");
    kernel.settings.oneClickLevel = 1;
    // Nothing reaches a4, so it is stored as a first square over the old g1. If a failed
    // completion were taken for a move, g1f3 would be tried again and bring a warning.
    board.Click("a4"); // a square no black piece reaches
    board.Click("a4");
    kernel.settings.oneClickLevel = 2;
    board.Click("d8"); // the queen has two moves, and the last move took nothing
    board.Click("d8");
    EXPECT_EQ(kernel.GetCurrentPly(), 3);
    EXPECT_EQ(link.alerts, 0) << "no move was tried";
}

TEST_F(BoardMoveInputTest, AfterACaptureOnlyAPieceThatReachesTheSquareRecapturesByOneClick) {
    Play({"e2e4", "d7d5"});
    // The capture itself is clicked, so the squares e4 and d5 stay behind when the one-click part
    // begins.
    kernel.settings.oneClickLevel = 0;
    board.Click("e4");
    board.Click("d5");
    ASSERT_EQ(Last(), "e4d5");
    kernel.settings.oneClickLevel = 2;
    // The knight has more than one move and d5 is not among its targets, so completion fails and
    // the click stays a first choice.
    board.Click("b8"); // two knight moves, neither to d5
    board.Click("b8");
    EXPECT_EQ(kernel.GetCurrentPly(), 3);
    EXPECT_EQ(link.alerts, 0);
    board.Click("d8");
    EXPECT_EQ(Last(), "d8d5");
}

struct CastlingCase {
    const char* name;
    std::vector<const char*> moves;
    const char* clicked;
    const char* played; // empty: no move
};

class OneClickCastling : public BoardMoveInputTest,
                         public ::testing::WithParamInterface<CastlingCase> {};

TEST_P(OneClickCastling, TheKingGoesToTheGFileWhenSeveralPiecesReachIt) {
    for (const char* move : GetParam().moves)
        kernel.PlayMove(MoveOf(move), GameCursor::kModeOverwrite);
    // Level 1 is enough, as the castling rule does not depend on the level.
    kernel.settings.oneClickLevel = 1;
    const int ply = kernel.GetCurrentPly();
    board.Click(GetParam().clicked);
    if (GetParam().played[0] == 0) {
        EXPECT_EQ(kernel.GetCurrentPly(), ply);
    } else {
        ASSERT_EQ(kernel.GetCurrentPly(), ply + 1);
        EXPECT_EQ(Last(), GetParam().played);
    }
    // A king move that is not in the legal list must be passed over by the completion, not sent on
    // and refused.
    EXPECT_EQ(link.alerts, 0) << "no refused move was tried";
}

// In the first case the king, the knight on f3 and the rook on h1 all reach g1, and the king is
// preferred. Before ply six the knight and the rook reach g8 at ply 5, and level 1 does not choose
// between them. In the last case the king has moved and come back, so e1g1 is not legal although
// it stands on e1.
INSTANTIATE_TEST_SUITE_P(
    Sides, OneClickCastling,
    ::testing::Values(
        CastlingCase{
            "WhiteAtPlySix", {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8c5"}, "g1", "e1g1"},
        CastlingCase{"BlackAtPlySeven",
                     {"e2e4", "e7e5", "g1f3", "g8f6", "f1c4", "f8c5", "b1c3"},
                     "g8",
                     "e8g8"},
        CastlingCase{"BeforePlySixNothing", {"g1f3", "g8f6", "g2g3", "g7g6", "f1g2"}, "g8", ""},
        CastlingCase{
            "AKingThatCannotCastleNothing",
            {"e2e4", "e7e5", "e1e2", "e8e7", "e2e1", "e7e8", "g1f3", "g8f6", "f1c4", "f8c5"},
            "g1",
            ""}),
    [](const ::testing::TestParamInfo<CastlingCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(BoardMoveInputTest, OnlyAtLevelTwoTheLastMovedPieceGoesOnToASquareSeveralReach) {
    Play({"g1f3", "g8f6"});
    // Two pieces reach d4 and the rule of the last moved piece starts at level 2, so here the
    // click is merely stored and the second one drops it.
    kernel.settings.oneClickLevel = 1;
    board.Click("d4"); // the knight and the d-pawn reach d4
    board.Click("d4");
    EXPECT_EQ(kernel.GetCurrentPly(), 2);
    kernel.settings.oneClickLevel = 2;
    // White's previous move ended on f3, so the knight goes on in preference to the pawn on d2.
    board.Click("d4");
    EXPECT_EQ(Last(), "f3d4");
}

TEST_F(BoardMoveInputTest, TheLinesNextMoveIsReplayedUnlessCtrlOrShiftAsksForANewLine) {
    Play({"e2e4", "e7e5"});
    kernel.GotoStart();
    // The drag equals the next move of the line, so the cursor steps forward and e7e5 stays behind
    // it.
    board.Drag("e2", "e4");
    EXPECT_EQ(kernel.GetCurrentPly(), 1);
    EXPECT_EQ(kernel.GetCursor().GetLineLength(), 2) << "the line goes on as it was";
    EXPECT_EQ(kernel.GetCursor().GetDepth(), 0) << "and no new line was made";
    kernel.GotoStart();
    // The same drag with Ctrl skips the replay and is entered as a move of its own, which puts the
    // cursor one level deep.
    board.Drag("e2", "e4", BoardView::kCtrl);
    EXPECT_EQ(kernel.GetCursor().GetDepth(), 1) << "Ctrl enters the move as a new line";
}

TEST_F(BoardMoveInputTest, ADropFromTheTargetToThePiecePlaysTheMove) {
    // The move from e4 to e2 is not legal, but its reverse is, so it is turned round instead of
    // being refused.
    board.Drag("e4", "e2");
    ASSERT_EQ(kernel.GetCurrentPly(), 1);
    EXPECT_EQ(Last(), "e2e4");
    EXPECT_EQ(link.alerts, 0);
}

TEST_F(BoardMoveInputTest, CheckingTheDragWithNothingPressedDoesNothing) {
    board.Click("e2"); // the board still names e2, a movable square, as picked
    kernel.CheckBoardDrag();
    EXPECT_EQ(board.dragsCancelled, 0);
    EXPECT_EQ(board.dragMarksRestored, 0);
}

// A kernel whose engine is to move: it takes no board move and queues what the user drags.
class QueueingKernel : public GameDocument::MiniGameKernel {
public:
    explicit QueueingKernel(GameKernelWinLink* link) : MiniGameKernel(new RZGame, true, link) {}
    // This answer sends each board move into the queueing branch, ahead of the check against the
    // legal moves.
    bool AcceptsMoveInput() const override { return false; }
    bool QueueMove(int from, int to, bool withCtrl) override {
        queued.push_back({from, to, withCtrl});
        // Tests switch this to false to reach the branch in which the kernel declines to queue.
        return queues;
    }
    void ShowMoveArrow(const Move& move, int colour) override {
        arrows.push_back({move.from, move.to, colour});
    }
    // One record serves both lists: flag holds 0 or 1 for Ctrl in queued, and the colour number in
    // arrows.
    struct Entry {
        int from;
        int to;
        int flag;
        // The comparison lets whole vectors be checked against the expected entries.
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> queued;
    std::vector<Entry> arrows;
    bool queues = true;
};

TEST(BoardMoveInputQueueTest, AMoveDraggedWhileTheEngineIsToMoveIsQueuedWithItsArrow) {
    FeedBackManager feedback;
    AlertingLink link;
    RecordingBoard board;
    QueueingKernel kernel(&link);
    kernel.SetBoard(&board);
    const int e2 = SquareOf("e2");
    const int e4 = SquareOf("e4");
    board.Drag("e2", "e4");
    board.Drag("e2", "e4", BoardView::kCtrl);
    using Entry = QueueingKernel::Entry;
    EXPECT_EQ(kernel.queued, (std::vector<Entry>{{e2, e4, 0}, {e2, e4, 1}}));
    EXPECT_EQ(kernel.arrows, (std::vector<Entry>{{e2, e4, 1}, {e2, e4, 3}}))
        << "green, and red for a move queued with Ctrl";
    // Queueing leaves the game as it was; the move is handed over and shown by its arrow.
    EXPECT_EQ(kernel.GetCurrentPly(), 0);
    EXPECT_EQ(link.alerts, 0);
    kernel.queues = false;
    board.Drag("e2", "e4");
    EXPECT_EQ(link.alerts, 1) << "a move the kernel does not queue is refused";
    // Still the two arrows from before: a refused move returns before an arrow is drawn.
    EXPECT_EQ(kernel.arrows.size(), 2u);
    // This test has no fixture to detach the board for it.
    kernel.DetachBoard();
}

struct PromotionCase {
    const char* name;
    int level;
    bool alwaysQueen;
    std::uint16_t gesture;
    bool asked;
};

class BoardPromotions : public BoardMoveInputTest,
                        public ::testing::WithParamInterface<PromotionCase> {};

TEST_P(BoardPromotions, AskForThePieceUnlessTheLevelOrSettingSaysQueen) {
    // These eight plies bring the white pawn to h7 and the black knight back to g8, so that h7g8
    // captures and promotes as the ninth ply.
    for (const char* move : {"h2h4", "g7g5", "h4g5", "h7h6", "g5h6", "g8f6", "h6h7", "f6g8"})
        kernel.PlayMove(MoveOf(move), GameCursor::kModeAsk);
    kernel.settings.oneClickLevel = GetParam().level;
    kernel.settings.alwaysPromoteQueen = GetParam().alwaysQueen;
    int asked = 0;
    constexpr int kKnight = Piece::kKnight;
    // The script counts the question and answers with a knight, a piece the default would not
    // give. A knight on the board therefore shows that the answer was used.
    kerneltest::ScriptEntryQuestions(kernel).askPromotion = [&asked] { return ++asked, kKnight; };
    board.Drag("h7", "g8", GetParam().gesture);
    ASSERT_EQ(kernel.GetCurrentPly(), 9);
    EXPECT_EQ(asked, GetParam().asked ? 1 : 0);
    // Holds in both directions: a knight when asked, another piece when not.
    EXPECT_EQ(kernel.GetLastMove().promotion == kKnight, GetParam().asked);
}

constexpr std::uint16_t kShiftCtrl = BoardView::kShift | BoardView::kCtrl;

// Level 2 and the queen setting each suppress the question on their own. Shift with Ctrl brings it
// back in both cases.
INSTANTIATE_TEST_SUITE_P(
    Settings, BoardPromotions,
    ::testing::Values(PromotionCase{"LevelOneAsks", 1, false, 0, true},
                      PromotionCase{"LevelTwoTakesTheQueen", 2, false, 0, false},
                      PromotionCase{"AlwaysQueenTakesTheQueen", 0, true, 0, false},
                      PromotionCase{"ShiftCtrlAsksAtLevelTwo", 2, false, kShiftCtrl, true},
                      PromotionCase{"ShiftCtrlAsksWithAlwaysQueen", 0, true, kShiftCtrl, true}),
    [](const ::testing::TestParamInfo<PromotionCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(BoardMoveInputTest, ABoardMoveWhileTheBoardMoveBeforeItAsksIsIgnored) {
    for (const char* move : {"h2h4", "g7g5", "h4g5", "h7h6", "g5h6", "g8f6", "h6h7", "f6g8"})
        kernel.PlayMove(MoveOf(move), GameCursor::kModeAsk);
    kernel.settings.oneClickLevel = 0;
    constexpr int kKnight = Piece::kKnight;
    kerneltest::ScriptEntryQuestions(kernel).askPromotion = [this] {
        // White is still to move while the question is open, so a2a4 would be legal. It is the
        // move in progress that turns it away.
        board.Drag("a2", "a4"); // dropped while the promotion is asked
        return kKnight;
    };
    board.Drag("h7", "g8");
    ASSERT_EQ(kernel.GetCurrentPly(), 9);
    EXPECT_EQ(Last(), "h7g8");
    EXPECT_EQ(kernel.GetLastMove().promotion, kKnight);
    // The pawn still on a2 proves that the inner drop was neither played nor kept for later.
    EXPECT_EQ(kernel.GetCursor().position->GetBoard()[SquareOf("a2")], Piece::kPawn);
}

TEST_F(BoardMoveInputTest, AnIllegalDropIsRefusedWithAWarning) {
    // Neither e2e5 nor its reverse is legal and there is no last move to take back, so the refusal
    // is reached.
    board.Drag("e2", "e5");
    EXPECT_EQ(kernel.GetCurrentPly(), 0);
    EXPECT_EQ(link.alerts, 1);
    // An assertion, because back() on an empty vector is undefined.
    ASSERT_FALSE(board.redrawn.empty());
    EXPECT_EQ(board.redrawn.back(), SquareOf("e2")) << "the piece goes back to its square";
}

TEST_F(BoardMoveInputTest, DraggingTheLastMoveBackTakesItBack) {
    Play({"e2e4", "e7e5"});
    // White is to move, so e5e7 is not legal, but it is the exact reverse of Black's last move.
    board.Drag("e5", "e7");
    EXPECT_EQ(kernel.GetCurrentPly(), 1);
    EXPECT_EQ(link.alerts, 0);
    // The last move is now e2e4, which ended on e4 and not on e2. Black is to move, so neither
    // direction of the drag is legal.
    board.Drag("e2", "e3"); // not the last move reversed: refused
    EXPECT_EQ(kernel.GetCurrentPly(), 1);
    EXPECT_EQ(link.alerts, 1);
}

TEST_F(BoardMoveInputTest, APressedSquareKeepsTheKernelBusyUntilTheRelease) {
    board.Press("e2");
    EXPECT_TRUE(kernel.IsBusy());
    board.Release("e2");
    // The release leaves e2 stored as a first click, yet a pending choice does not count as busy.
    EXPECT_FALSE(kernel.IsBusy());
}

TEST_F(BoardMoveInputTest, TheDragEndsOnlyWhileASquareIsPressed) {
    kernel.CancelBoardDrag();
    EXPECT_EQ(board.dragsCancelled, 0) << "nothing pressed";
    board.Press("e2");
    kernel.CheckBoardDrag();
    EXPECT_EQ(board.dragMarksRestored, 1) << "e2 can still move";
    EXPECT_EQ(board.dragsCancelled, 0);
    // Entered while the square is still pressed. Black is to move afterwards, so e2 is no longer
    // movable.
    Play({"e2e4"}); // the pawn under the pointer is gone
    board.pickSquare = static_cast<std::uint8_t>(SquareOf("e2"));
    kernel.CheckBoardDrag();
    EXPECT_EQ(board.dragsCancelled, 1);
    // Ending the drag also clears the press, so the kernel is free without a release.
    EXPECT_FALSE(kernel.IsBusy());
    kernel.CheckBoardDrag();
    EXPECT_EQ(board.dragsCancelled, 1) << "the drag ended once";
}

TEST_F(BoardMoveInputTest, SquaresAndArrowsMarkedOnTheBoardGoToTheLastMove) {
    Play({"e2e4"});
    board.marks.squares.SetAt(SquareOf("e4"), 2);
    // The mark is first set on the board and then announced, as a user's click on the square would
    // do.
    board.squareColorsChanged.Call(&board);
    board.arrowChanged.Call(&board, BoardArrow{3, static_cast<std::uint8_t>(SquareOf("d1")),
                                               static_cast<std::uint8_t>(SquareOf("h5"))});
    // Index 0 is the first move of the line, here e2e4, which is also the last move played.
    MoveAnnoBlock* block = kernel.GetCursor().GetMove(0).GetAnnotations();
    ASSERT_NE(block, nullptr);
    const SquareList squares(block->GetColoredSquares());
    ASSERT_EQ(squares.GetCount(), 1);
    EXPECT_EQ(squares.GetAt(0).square, SquareOf("e4"));
    EXPECT_EQ(squares.GetAt(0).color, 2);
    const ArrowList arrows(block->GetArrows());
    ASSERT_EQ(arrows.GetCount(), 1);
    EXPECT_EQ(arrows.GetAt(0).from, SquareOf("d1"));
    EXPECT_EQ(arrows.GetAt(0).to, SquareOf("h5"));
}

// A move that shares only its square of departure (e2e3 beside 1.e4) or only its target (f2f3
// beside 1.Nf3) with the line's next move goes in as a move of its own.
TEST_F(BoardMoveInputTest, AMoveSharingOneSquareWithTheNextMoveIsNotReplayedAsIt) {
    for (const auto& [next, played] : {std::pair{"e2e4", "e2e3"}, std::pair{"g1f3", "f2f3"}}) {
        // Each pair needs a fresh game, or the variation of the first would still be there for the
        // second.
        kernel.NewGame();
        Play({next});
        kernel.GotoStart();
        // The text holds both squares, and played + 2 points at the target, such as "e3" in
        // "e2e3".
        board.Drag(played, played + 2);
        EXPECT_EQ(Last(), played) << next;
        // A depth of 1 shows that the move was not taken for the line's next one; a replay would
        // stay at depth 0.
        EXPECT_EQ(kernel.GetCursor().GetDepth(), 1) << "a new variation beside " << next;
    }
}

TEST_F(BoardMoveInputTest, ADetachedBoardCallsNoKernel) {
    EXPECT_TRUE(board.moveEntered.IsSet());
    EXPECT_TRUE(board.squarePressed.IsSet());
    EXPECT_TRUE(board.dropQuery.IsSet());
    EXPECT_TRUE(board.squareColorsChanged.IsSet());
    EXPECT_TRUE(board.arrowChanged.IsSet());
    EXPECT_TRUE(board.otherButton.IsSet());
    // TearDown detaches once more after the test, so a repeated call has to be harmless.
    kernel.DetachBoard();
    EXPECT_FALSE(board.moveEntered.IsSet());
    EXPECT_FALSE(board.squarePressed.IsSet());
    EXPECT_FALSE(board.dropQuery.IsSet());
    EXPECT_FALSE(board.squareColorsChanged.IsSet());
    EXPECT_FALSE(board.arrowChanged.IsSet());
    EXPECT_FALSE(board.otherButton.IsSet());
    // With the callbacks empty the board has nobody to tell, so even a legal move leaves the game
    // at ply 0.
    board.Drag("e2", "e4");
    EXPECT_EQ(kernel.GetCurrentPly(), 0);
    board.squareColorsChanged.Call(&board);
    board.arrowChanged.Call(&board, BoardArrow{3, 12, 28});
    EXPECT_EQ(kernel.GetGame().body.GetGameAnnotations().GetArrows().Len(), 0u)
        << "no mark reaches the kernel";
}

} // namespace
