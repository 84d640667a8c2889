// A game kernel bound to the plain test board, driven by mouse messages: moves by drag, by two
// clicks and by one click at the one-click levels, drags that take back or turn round, the next
// move of the line, the ply limit, promotions, the marks shown from the game, navigation keys,
// null moves and lists of moves, the game actions published while recording, and the answers
// of the promotion and new-move dialogs.
#include "app/boards/board/entrydialogs.h"
#include "app/boards/board/tests/countingkernellink.h"
#include "app/boards/board/tests/testboard.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/system/lastactiontrace.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/newmovedialog.h"
#include "app/dialogs/entry/promotiondialog.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/game/kernel/gameaction.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/tests/scriptedentryquestions.h"
#include "app/shell/rzframewinmgr.h"
#include "platform/controls/listboxcontrol.h"

#include <cstdlib>
#include <initializer_list>

namespace {

using Kernel = GameDocument::MiniGameKernel;

// Expects two squares in four characters, as in "e2e4".
Move MoveOf(const char* text) {
    return Move(Sq(text), Sq(text + 2), 0);
}

// A kernel that keeps the game actions it publishes.
class RecordingKernel : public Kernel {
public:
    using Kernel::Kernel;
    // Keeps the action instead of passing it on. The context is stored as its two squares, in the
    // same form as LastMove gives.
    void RecordAction(const GameAction& action, const Move& context, bool) override {
        kinds.push_back(action.GetKind());
        contexts.push_back(SquareName(context.from) + SquareName(context.to));
    }
    // Adds a kind but no context, so the two lists no longer run in step once a whole game has
    // been published.
    void PublishGame(bool) override { kinds.push_back(GameAction::kSetGame); }
    using Kernel::PublishAnnotation;
    std::vector<std::int32_t> kinds;
    std::vector<std::string> contexts;
};

// Ties one board, one kernel and a counting link together. Gestures go through the board's window,
// and the tests read the result from the kernel, the link's counters and the board's records.
class MoveEntryTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        kernel = std::make_unique<RecordingKernel>(new RZGame, true, &link);
        // The board needs its sounds before the first move, because the tests read the played ones
        // from GetSounds.
        board->CreateSounds();
        kernel->SetBoard(board.get());
    }
    void TearDown() override {
        // The board outlives the kernel and calls it through its channels, so it is detached
        // before the kernel is destroyed.
        kernel->DetachBoard();
        kernel.reset();
        BoardTest::TearDown();
    }
    // Enters the moves directly in the kernel, without mouse messages, to set up a position.
    void Play(std::initializer_list<const char*> moves) {
        for (const char* move : moves)
            kernel->PlayMove(MoveOf(move), GameCursor::kModeAsk);
    }
    // A click is a drag that starts and ends on the same square.
    void Click(const char* square) { DragSquares(square, square); }
    int Ply() const { return kernel->GetCurrentPly(); }
    // Before the first move both squares are 0, which reads "a1a1"; the tests use that text for
    // "no move".
    std::string LastMove() const {
        const Move last = kernel->GetLastMove();
        return SquareName(last.from) + SquareName(last.to);
    }
    int ShownAt(const char* square) const { return board->GetShown()[Sq(square)]; }

    // Declared before the kernel, which is given its address, so that it is destroyed after it.
    CountingKernelLink link;
    std::unique_ptr<RecordingKernel> kernel;
};

TEST_F(MoveEntryTest, ADragPlaysTheMoveAndTheBoardShowsAndSoundsIt) {
    // An older entry, so that the test can see the drag's entry go in front and push this one to
    // second place.
    LastActionTrace::Add(SString("GameWinKey=7"));
    DragSquares("e2", "e4");
    EXPECT_EQ(std::string(LastActionTrace::GetFirst().GetStr()), "Move=e2-e4");
    EXPECT_EQ(std::string(LastActionTrace::GetSecond().GetStr()), "GameWinKey=7");
    EXPECT_EQ(Ply(), 1);
    EXPECT_EQ(LastMove(), "e2e4");
    EXPECT_EQ(ShownAt("e4"), Piece::kPawn);
    EXPECT_EQ(ShownAt("e2"), 0);
    EXPECT_EQ(link.entered, 1);
    ASSERT_EQ(board->GetSounds()->played.size(), 1u);
    EXPECT_EQ(board->GetSounds()->played[0].move.to, Sq("e4"));
    // The board is told anew after the move which pieces may be lifted: now Black's and no longer
    // White's.
    EXPECT_TRUE(board->IsMovable(Sq("g8"))) << "black's knight may move now";
    EXPECT_FALSE(board->IsMovable(Sq("g1")));
    EXPECT_FALSE(kernel->IsBusy());
}

TEST_F(MoveEntryTest, ACheckedDragEndsOnceItsPieceCanNoLongerMove) {
    // Only the press is sent. The drag stays open and keeps the kernel busy until it is released
    // or ended.
    Send(plat::WM_LBUTTONDOWN, Flags(plat::MK_LBUTTON, {}), board->CentreOf(Sq("e2")), {});
    ASSERT_TRUE(kernel->IsBusy());
    ASSERT_TRUE(board->IsDragging());
    // The position still lets the lifted pawn move: the board only marks the drag again.
    board->calls.clear();
    kernel->CheckBoardDrag();
    EXPECT_EQ(board->calls, std::vector<std::string>{"restore drag mark"});
    EXPECT_TRUE(kernel->IsBusy());
    // A move arrives meanwhile (an engine's): now the other side moves, and the drag ends.
    kernel->PlayMove(MoveOf("d2d4"), GameCursor::kModeAsk);
    // The lifted pawn is White's and Black is to move after d2d4, so this time the check ends the
    // drag instead of marking it again.
    kernel->CheckBoardDrag();
    EXPECT_FALSE(kernel->IsBusy());
    EXPECT_FALSE(board->IsDragging());
    // The late release finds no drag and must not enter e2e4; the ply stays at the 1 that d2d4
    // made.
    Send(plat::WM_LBUTTONUP, Flags(0, {}), board->CentreOf(Sq("e4")), {});
    EXPECT_EQ(Ply(), 1);
    EXPECT_EQ(LastMove(), "d2d4");
}

// One board gesture after some moves and what it leaves: the ply, the last move and the
// warnings.
struct BoardMoveCase {
    // Becomes part of the test's name, so it holds only letters and no spaces.
    const char* name;
    std::vector<const char*> before;
    const char* from;
    const char* to;
    int ply;
    const char* last;
    int alerts;
};

class BoardMoveTest : public MoveEntryTest, public ::testing::WithParamInterface<BoardMoveCase> {};

TEST_P(BoardMoveTest, TheGestureEntersWhatItMeans) {
    const BoardMoveCase& c = GetParam();
    for (const char* move : c.before)
        kernel->PlayMove(MoveOf(move), GameCursor::kModeAsk);
    DragSquares(c.from, c.to);
    EXPECT_EQ(Ply(), c.ply);
    EXPECT_EQ(LastMove(), c.last);
    EXPECT_EQ(link.alerts, c.alerts);
    // Whether the move was taken or refused, a piece must stand on one of the two squares. A piece
    // lost during the drag would leave both empty.
    EXPECT_EQ(ShownAt(c.from) != 0 || ShownAt(c.to) != 0, true) << "the board shows the game";
}

// A drag from an empty square such as f3 to the knight on g1 is read the other way round, as g1f3.
// A drag from e4 to e2 right after e2e4 takes that move back, so the ply goes from 1 to 0. Only
// illegal moves raise a warning; a release on the starting square does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardMoveTest,
    ::testing::Values(
        BoardMoveCase{"DragToTheSameSquareIsNoMove", {}, "e2", "e2", 0, "a1a1", 0},
        BoardMoveCase{"IllegalDragWarnsAndThePieceReturns", {}, "e2", "e5", 0, "a1a1", 1},
        BoardMoveCase{"ReverseDragFromTheTargetEntersTheMove", {}, "f3", "g1", 1, "g1f3", 0},
        BoardMoveCase{"DraggingTheLastMoveBackTakesItBack", {"e2e4"}, "e4", "e2", 0, "a1a1", 0},
        BoardMoveCase{"DragOntoAnOwnPieceWarns", {"e2e4"}, "d7", "e7", 1, "e2e4", 1}),
    [](const ::testing::TestParamInfo<BoardMoveCase>& info) { return info.param.name; });

TEST_F(MoveEntryTest, DraggingBackTakesBackSoTheNextMoveOverwrites) {
    Play({"e2e4", "e7e5"});
    // Dragging the last move back does more than step back: the next move entered may replace e7e5
    // without a question.
    DragSquares("e5", "e7");
    ASSERT_EQ(Ply(), 1);
    int asked = 0;
    // The comma counts the call and then answers 0, so the same function serves as answer and as
    // counter.
    kerneltest::ScriptEntryQuestions(*kernel).askNewMove = [&](GameCursor&) { return ++asked, 0; };
    DragSquares("c7", "c5");
    EXPECT_EQ(asked, 0) << "the old continuation is replaced without a question";
    // No variation may be left at ply 1. Zero and negative counts both pass, so the test does not
    // depend on how "none" is reported.
    EXPECT_LE(kernel->GetCursor().GetVariationCount(1), 0);
    EXPECT_EQ(LastMove(), "c7c5");
}

TEST_F(MoveEntryTest, TwoClicksMakeAMoveAndOtherClicksDropTheChoice) {
    Click("g1");
    EXPECT_EQ(Ply(), 0) << "one click chooses the piece";
    Click("f3");
    EXPECT_EQ(LastMove(), "g1f3");

    Click("g8");
    Click("e7"); // a second own piece: the choice goes, no move and no warning
    EXPECT_EQ(Ply(), 1);
    Click("f6");
    EXPECT_EQ(Ply(), 1) << "f6 starts a new choice";
    Click("f6"); // the same square twice resets
    // The ply of 1 below means that g8 began a choice of its own and did not complete one with f6.
    // The next click on f6 then makes the move.
    Click("g8");
    EXPECT_EQ(Ply(), 1);
    Click("f6");
    EXPECT_EQ(LastMove(), "g8f6");
    EXPECT_EQ(link.alerts, 0);
    // Also the clicks that dropped a choice are reported, so all eight presses are listed, with f6
    // twice in a row.
    EXPECT_EQ(link.pressed, (std::vector<int>{Sq("g1"), Sq("f3"), Sq("g8"), Sq("e7"), Sq("f6"),
                                              Sq("f6"), Sq("g8"), Sq("f6")}))
        << "the view hears each pressed square";
}

// One click at a one-click level after some moves, and the move it makes ("" none).
struct OneClickCase {
    const char* name;
    int level;
    std::vector<const char*> before;
    const char* click;
    const char* made;
};

class OneClickTest : public MoveEntryTest, public ::testing::WithParamInterface<OneClickCase> {};

TEST_P(OneClickTest, OneClickCompletesTheMoveTheLevelAllows) {
    const OneClickCase& c = GetParam();
    // The level is set before the click, as it decides how much a single click may complete.
    kernel->settings.oneClickLevel = c.level;
    for (const char* move : c.before)
        kernel->PlayMove(MoveOf(move), GameCursor::kModeAsk);
    const int before = Ply();
    Click(c.click);
    // An empty text means that the click must leave the game alone.
    if (*c.made == 0) {
        EXPECT_EQ(Ply(), before);
        return;
    }
    EXPECT_EQ(Ply(), before + 1);
    EXPECT_EQ(LastMove(), c.made);
}

// Level 1 completes a move to a clicked target, level 2 also one by a clicked piece. At the start
// only the e2 pawn reaches e4, so it moves; after e2e4 e7e5 several pieces reach e2, so none does.
// Two cases choose among several moves: g1 castles although the rook and knight could go there
// too, and e4 is taken by the knight that moved last although the e2 pawn could reach it.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneClickTest,
    ::testing::Values(
        OneClickCase{"LevelZeroCompletesNothing", 0, {}, "e4", ""},
        OneClickCase{"ATargetOnlyOnePieceReaches", 1, {}, "e4", "e2e4"},
        OneClickCase{"ATargetSeveralPiecesReach", 1, {"e2e4", "e7e5"}, "e2", ""},
        OneClickCase{"LevelOneDoesNotMoveAPieceByItself", 1, {"e2e4", "e7e5"}, "e1", ""},
        OneClickCase{"APieceWithOneMove", 2, {"e2e4", "e7e5"}, "e1", "e1e2"},
        OneClickCase{"APieceWithSeveralMovesRecaptures", 2, {"e2e4", "d7d5", "e4d5"}, "d8", "d8d5"},
        OneClickCase{"APieceWithSeveralMovesWithoutCapture", 2, {"e2e4", "d7d5"}, "d1", ""},
        OneClickCase{"G1CastlesShortFromPlySix",
                     1,
                     {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8c5"},
                     "g1",
                     "e1g1"},
        OneClickCase{"TheLastMovedPieceGoesOn", 2, {"g1f3", "g8f6", "f3g5", "f6g4"}, "e4", "g5e4"}),
    [](const ::testing::TestParamInfo<OneClickCase>& info) { return info.param.name; });

TEST_F(MoveEntryTest, TheNextMoveOfTheLineStepsForwardUnlessCtrlOrAStartedLine) {
    Play({"e2e4", "e7e5"});
    kernel->GotoStart();
    int asked = 0;
    kerneltest::ScriptEntryQuestions(*kernel).askNewMove = [&](GameCursor&) { return ++asked, 0; };
    DragSquares("e2", "e4");
    EXPECT_EQ(Ply(), 1);
    EXPECT_EQ(asked, 0);
    // Playing the move that already follows only moves the cursor; the line keeps its two moves.
    EXPECT_LE(kernel->GetCursor().GetVariationCount(0), 0) << "a step, no new line";
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 2);

    DragSquares("d7", "d5");
    EXPECT_EQ(asked, 1) << "another move asks";
    // The answer 0 adds d7d5 as a variation beside e7e5.
    EXPECT_EQ(kernel->GetCursor().GetVariationCount(1), 1);

    kernel->GotoStart();
    // The three flags are Shift, Ctrl and Alt, in this order.
    DragSquares("e2", "e4", {false, true, false});
    EXPECT_EQ(asked, 1) << "Ctrl makes a new variation without asking";
    // With Ctrl even the line's own next move e2e4 is not a step: it opens a variation, and the
    // cursor now stands in it.
    EXPECT_EQ(kernel->GetCursor().GetDepth(), 1);
}

TEST_F(MoveEntryTest, AtPlySixHundredNoMoveIsTakenAndThePieceReturns) {
    GameCursor& cursor = kernel->GetCursor();
    // Four plies bring both knights home. Since 600 is a multiple of 4, the game ends in the
    // starting position with White to move, where g1f3 is legal and only the ply limit can refuse
    // it.
    const char* shuffle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    for (int ply = 0; ply < 600; ++ply)
        ASSERT_EQ(cursor.AddMove(MoveOf(shuffle[ply % 4]), GameCursor::kModeAsk), 0) << ply;
    kernel->GotoEnd();
    ASSERT_EQ(Ply(), 600);
    // Taken before the drag, because a refused move must not leave an undo step either.
    const auto undo = kernel->GetUndoStore().GetCount();
    DragSquares("g1", "f3");
    EXPECT_EQ(Ply(), 600);
    EXPECT_EQ(cursor.GetLineLength(), 600);
    EXPECT_EQ(ShownAt("g1"), Piece::kKnight) << "the knight is back";
    EXPECT_EQ(ShownAt("f3"), 0);
    EXPECT_EQ(link.alerts, 0) << "the limit is silent";
    EXPECT_EQ(kernel->GetUndoStore().GetCount(), undo);
}

TEST_F(MoveEntryTest, APromotionTakesThePieceTheUserOrTheSettingsChoose) {
    // Brings a white pawn to h7 and Black's knight back to g8 in eight plies, so that h7g8
    // captures and promotes.
    Play({"h2h4", "g7g5", "h4g5", "h7h6", "g5h6", "g8f6", "h6h7", "f6g8"});
    int asked = 0;
    kerneltest::ScriptEntryQuestions(*kernel).askPromotion = [&] {
        return ++asked, int(Piece::kKnight);
    };
    DragSquares("h7", "g8");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ShownAt("g8"), Piece::kKnight);
    EXPECT_EQ(kernel->GetLastMove().promotion, Piece::kKnight);

    kernel->Back();
    kernel->settings.alwaysPromoteQueen = true;
    // The knight promotion is still the next move after stepping back. The queen promotion is a
    // different move, so the new-move question comes up and is answered with 0.
    kerneltest::ScriptEntryQuestions(*kernel).askNewMove = [](GameCursor&) { return 0; };
    DragSquares("h7", "g8");
    EXPECT_EQ(asked, 1) << "the setting promotes without a question";
    EXPECT_EQ(ShownAt("g8"), Piece::kQueen);

    kernel->GotoMove(8);
    // The setting is still on, but holding Shift and Ctrl together brings the question back.
    DragSquares("h7", "g8", {true, true, false});
    EXPECT_EQ(asked, 2) << "Shift and Ctrl ask all the same";

    kernel->GotoMove(8);
    // An answer of 0 stands for no choice; the move is still played, and the pawn becomes a queen.
    kerneltest::ScriptEntryQuestions(*kernel).askPromotion = [] { return 0; };
    kernel->settings.alwaysPromoteQueen = false;
    DragSquares("h7", "g8", {false, true, false});
    EXPECT_EQ(kernel->GetLastMove().promotion, Piece::kQueen) << "no choice: the default";
}

TEST_F(MoveEntryTest, TheBoardShowsTheMarksStoredWithTheLastMove) {
    Play({"e2e4"});
    // Marks are stored with the move that led to the position, here move 0, e2e4. Stepping back
    // before it has to clear them from the board.
    MoveAnnoBlock* block = kernel->GetCursor().GetMove(0).GetAnnotations();
    ASSERT_NE(block, nullptr);
    SquareList squares;
    squares.Add(SquareMark{3, static_cast<std::uint8_t>(Sq("d5"))});
    block->SetColoredSquares(squares.GetText());
    // The text was written straight into the block, so the board knows nothing of it until it is
    // refreshed.
    kernel->Refresh(false, false);
    EXPECT_EQ(board->marks.squares.At(Sq("d5")), 3);
    EXPECT_EQ(board->lastMoveText.empty(), false);
    kernel->Back();
    EXPECT_EQ(board->marks.squares.At(Sq("d5")), 0) << "the start has no marks";

    // Locks are counted: two calls here need two EndUpdate calls. The inner one sends nothing, and
    // the outer one shows the board once for all that changed.
    kernel->BeginUpdate();
    kernel->BeginUpdate();
    kernel->Forward();
    board->calls.clear();
    kernel->EndUpdate();
    EXPECT_TRUE(board->calls.empty()) << "nothing reaches the board while locked";
    kernel->EndUpdate();
    EXPECT_EQ(std::count(board->calls.begin(), board->calls.end(), "show"), 1);
    EXPECT_EQ(board->marks.squares.At(Sq("d5")), 3);
}

TEST_F(MoveEntryTest, MarkingOnTheBoardStoresTheMarksWithTheLastMove) {
    Play({"e2e4"});
    // With Alt held, a drag between two squares draws an arrow and one on a single square colours
    // it. Neither counts as a move.
    DragSquares("e7", "e5", {true, false, true}, true);
    DragSquares("d4", "d4", {false, false, true});
    MoveAnnoBlock* block = kernel->GetCursor().GetMove(0).GetAnnotations();
    ASSERT_NE(block, nullptr);
    // The block keeps arrows and squares as text, so they are read back through the list types
    // before checking.
    const ArrowList arrows(block->GetArrows());
    ASSERT_EQ(arrows.GetCount(), 1);
    const BoardArrow arrow = arrows.GetAt(0);
    EXPECT_EQ(SquareName(arrow.from) + SquareName(arrow.to), "e7e5");
    EXPECT_EQ(arrow.color, 3) << "Alt with Shift marks red";
    const SquareList squares(block->GetColoredSquares());
    ASSERT_EQ(squares.GetCount(), 1);
    EXPECT_EQ(SquareName(squares.GetAt(0).square), "d4");
    EXPECT_EQ(squares.GetAt(0).color, 1) << "Alt alone marks green";
    EXPECT_EQ(Ply(), 1) << "marking makes no move";
}

TEST_F(MoveEntryTest, TheBoardTakesTheVariantOfTheGame) {
    kernel->GetCursor().SetVariant(5);
    // Setting the variant on the cursor does not reach the board by itself; this call passes it
    // on.
    kernel->ShowVariantOnBoard();
    EXPECT_FALSE(board->HasDragImages()) << "a position without rules drags no images";
    kernel->GetCursor().SetVariant(0);
    kernel->ShowVariantOnBoard();
    EXPECT_TRUE(board->HasDragImages());
}

TEST_F(MoveEntryTest, ADetachedBoardNoLongerReachesTheKernel) {
    // Names each channel that the kernel connects. One still set after detaching would let the
    // board call a kernel that has let it go.
    const auto channelsSet = [this] {
        return std::vector<bool>{board->moveEntered.IsSet(),         board->squarePressed.IsSet(),
                                 board->otherButton.IsSet(),         board->dropQuery.IsSet(),
                                 board->squareColorsChanged.IsSet(), board->arrowChanged.IsSet()};
    };
    EXPECT_EQ(channelsSet(), std::vector<bool>(6, true)) << "the kernel hears every channel";
    kernel->DetachBoard();
    EXPECT_EQ(channelsSet(), std::vector<bool>(6, false));
    DragSquares("e2", "e4");
    EXPECT_EQ(Ply(), 0);
    // Attaching again must restore the connection fully, so the same drag now makes its move.
    kernel->SetBoard(board.get());
    DragSquares("e2", "e4");
    EXPECT_EQ(Ply(), 1);
}

TEST_F(MoveEntryTest, NavigationKeysStepJumpAndLeaveLines) {
    Play({"e2e4", "e7e5", "g1f3"});
    kernel->GotoMove(2);
    kernel->PlayMove(MoveOf("f2f4"), 512); // a variation at White's second move
    // The cursor now stands at ply 4 in the variation f2f4 e5f4, one level below the main line of
    // three plies. The steps start from here.
    kernel->PlayMove(MoveOf("e5f4"), GameCursor::kModeAsk);
    ASSERT_EQ(kernel->GetCursor().GetDepth(), 1);
    struct Step {
        std::int32_t key;
        bool used;
        int ply;
        int depth;
    };
    const std::int32_t left = 1026;
    const std::int32_t right = 1027;
    // Each step begins where the one before it ended, so their order matters. With 0x2000 and
    // 0x4000 together, Left goes from ply 4 in the variation to the start of the game, and Right
    // then to the main line's end at ply 3. A key that can do nothing, such as Left at the start,
    // is reported as unused.
    const std::vector<Step> steps = {
        {left, true, 3, 1},
        {right, true, 4, 1},
        {left | 0x2000 | 0x4000, true, 0, 0},
        {left, false, 0, 0},
        {right | 0x2000 | 0x4000, true, 3, 0},
        {left | 0x1000, true, 2, 0},
        {right | 0x2000, true, 3, 0},
        {1283, false, 3, 0},
        {left | 0x1000 | 0x2000, true, 0, 0},
        {right | 0x1000 | 0x2000, true, 3, 0},
        {0x401 | 0x4000, false, 3, 0},
        {1025, false, 3, 0},
    };
    int index = 0;
    for (const Step& step : steps) {
        EXPECT_EQ(kernel->OnKeyNavigate(step.key), step.used) << "step " << index;
        EXPECT_EQ(Ply(), step.ply) << "step " << index;
        EXPECT_EQ(kernel->GetCursor().GetDepth(), step.depth) << "step " << index;
        ++index;
    }
    // Goes back into the variation by hand, because the steps ended in the main line, where this
    // key has nothing to leave.
    kernel->GotoMove(2);
    kernel->GetCursor().EnterVariation(0);
    kernel->GetCursor().Forward();
    EXPECT_TRUE(kernel->OnKeyNavigate(1283)) << "Backspace leaves the variation";
    EXPECT_EQ(kernel->GetCursor().GetDepth(), 0);
    // Leaving the variation puts the cursor on the main line's move at the same place: g1f3
    // instead of f2f4.
    EXPECT_EQ(LastMove(), "g1f3");

    Link filter;
    kernel->GetKeyFilter(filter);
    // A key press is the key code and the character it typed. The filter answers 1 for keys it
    // takes and 0 for those it leaves to others.
    Kernel::KeyPress press{left | 0x2000, 0};
    EXPECT_EQ(filter.Call(&press), 1);
    press = {1281, 0};
    EXPECT_EQ(filter.Call(&press), 1) << "Escape";
    // The same key code with a character is refused, so both fields decide.
    press = {1281, 27};
    EXPECT_EQ(filter.Call(&press), 0) << "Escape with a character";
    press = {512, 'a'};
    EXPECT_EQ(filter.Call(&press), 0);
}

TEST_F(MoveEntryTest, NullMovesAndListsOfMovesPlayInOneBatch) {
    EXPECT_TRUE(kernel->CanEnterNullMove());
    // The rook's way from a1 to a5 is blocked by its own pawn. That move is skipped, and the list
    // goes on with d1h5, which is still White's to play.
    kernel->PlayMoveList({MoveOf("e2e4"), MoveOf("e7e5"), MoveOf("a1a5"), MoveOf("d1h5")},
                         SString("Line"), GameCursor::kModeAsk);
    EXPECT_EQ(Ply(), 3) << "the illegal move is left out";
    EXPECT_EQ(LastMove(), "d1h5");
    MoveAnnoBlock* first = kernel->GetCursor().GetMove(0).GetAnnotations();
    ASSERT_NE(first, nullptr);
    // The text passed with the list is stored in front of its first move.
    EXPECT_TRUE(first->HasPreText());

    // Black passes at ply 4 and White plays f1c4 at ply 5, so the null move has index 3. It is
    // stored with equal from and to squares.
    kernel->PlayNullMoveThenList({MoveOf("f1c4")}, SString("Threat"), GameCursor::kModeAsk);
    EXPECT_EQ(Ply(), 5);
    EXPECT_EQ(kernel->GetCursor().GetMove(3).from, kernel->GetCursor().GetMove(3).to)
        << "a null move";
    EXPECT_EQ(LastMove(), "f1c4");

    // The queen gives check on f7, guarded by the bishop on c4. A null move would leave the king
    // in check, so it is refused and the list after it is not played either.
    Play({"b8c6", "h5f7"});
    EXPECT_FALSE(kernel->CanEnterNullMove()) << "in check";
    kernel->PlayNullMoveThenList({MoveOf("e8f7")}, SString(), GameCursor::kModeAsk);
    EXPECT_EQ(Ply(), 7) << "nothing at all";
}

// A kernel that takes no moves now (the engine is to move) and queues them when told to.
class QueuingKernel : public RecordingKernel {
public:
    using RecordingKernel::RecordingKernel;
    // Refusing input sends an entered move to QueueMove instead of into the game.
    bool AcceptsMoveInput() const override { return false; }
    bool QueueMove(int from, int to, bool flag) override {
        queued.push_back(SquareName(from) + SquareName(to) + (flag ? " ctrl" : ""));
        return queues;
    }
    // What QueueMove answers; the test turns it off to have moves refused. The move is written
    // down in both cases.
    bool queues = true;
    std::vector<std::string> queued;
};

TEST_F(MoveEntryTest, AMoveEnteredWhileMovesAreNotTakenIsQueuedAndShownAsAnArrow) {
    // The board serves one kernel at a time, so the fixture's kernel lets go first. TearDown
    // detaches it again, so DetachBoard has to cope with a second call.
    kernel->DetachBoard();
    auto queuing = std::make_unique<QueuingKernel>(new RZGame, true, &link);
    queuing->SetBoard(board.get());
    DragSquares("e2", "e4");
    DragSquares("d2", "d4", {false, true, false});
    EXPECT_EQ(queuing->queued, (std::vector<std::string>{"e2e4", "d2d4 ctrl"}));
    // Queued moves are shown but not played: the game is still at its start.
    EXPECT_EQ(queuing->GetCurrentPly(), 0);
    ASSERT_EQ(board->marks.arrows.GetCount(), 2);
    EXPECT_EQ(board->marks.arrows.GetAt(0).color, 1);
    EXPECT_EQ(board->marks.arrows.GetAt(1).color, 3) << "a move queued with Ctrl is red";
    queuing->queues = false;
    DragSquares("c2", "c4");
    EXPECT_EQ(link.alerts, 1) << "a move that cannot be queued is refused";
    // This kernel is destroyed at the end of the test while the board lives on, so the board must
    // be released here.
    queuing->DetachBoard();
}

// An animation that writes on the board it acts on.
class MarkingAnimation : public EngineAnimation {
public:
    // An empty line is enough, since Show is replaced and never looks at it.
    MarkingAnimation() : EngineAnimation(EvaluatedVariation()) {}
    void Show(BoardWindow& on) override { on.MarkSquare(Sq("d4")); }
};

TEST_F(MoveEntryTest, EngineAnimationsReachOnlyABoardThatShowsThem) {
    MarkingAnimation animation;
    board->calls.clear();
    // The board does not show animations yet, so the kernel must not call Show, and no "mark d4"
    // may appear.
    kernel->OnEngineAnimation(animation);
    EXPECT_TRUE(board->calls.empty());
    board->showsAnimations = true;
    kernel->OnEngineAnimation(animation);
    EXPECT_EQ(board->calls, (std::vector<std::string>{"mark d4"}));
}

TEST_F(MoveEntryTest, MovesChosenInTheOpeningTreeAreShownAndEnteredByItsSwitch) {
    board->calls.clear();
    kernel->OnTreeMoveChosen(MoveOf("d2d4"), false);
    EXPECT_EQ(Ply(), 0) << "the switch off only shows the move";
    kernel->OnTreeMoveChosen(MoveOf("d2d4"), true);
    EXPECT_EQ(LastMove(), "d2d4");
    // The pawn has left d2, so the same choice is now refused with a warning.
    kernel->OnTreeMoveChosen(MoveOf("d2d4"), true);
    EXPECT_EQ(link.alerts, 1) << "no longer legal";
    // Three choices were made but two animations are expected.
    EXPECT_EQ(std::count(board->calls.begin(), board->calls.end(), "animate d2d4"), 2);
}

TEST_F(MoveEntryTest, EditsArePublishedAsGameActionsOnlyWhileRecording) {
    // Played before recording starts, so it is not published, though it still serves as the
    // context of the next move.
    Play({"e2e4"});
    EXPECT_TRUE(kernel->kinds.empty());
    kernel->SetRecording(true);
    DragSquares("e7", "e5");
    kernel->Back();
    kernel->Forward();
    kernel->NewGame();
    // Stepping back and forward again leaves a single kGotoIndex between the move and the new
    // game.
    EXPECT_EQ(kernel->kinds, (std::vector<std::int32_t>{GameAction::kMove, GameAction::kGotoIndex,
                                                        GameAction::kSetGame}));
    EXPECT_EQ(kernel->contexts.front(), "e2e4") << "the move's context is the move before it";
}

} // namespace

namespace {

// The kernel's questions answered by the entry dialogs over a frame, driven as a user would.
class EntryDialogAnswerTest : public MoveEntryTest {
protected:
    void SetUp() override {
        // The base creates the kernel, so it has to run before the dialogs can be bound to it.
        MoveEntryTest::SetUp();
        // Names the folder with the program's resources for the time of the test; TearDown takes
        // it out again.
        setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
        SetProgramMessageManager(&messages);
        BindEntryDialogs(*kernel);
    }
    void TearDown() override {
        // The program-wide pointer leads to a member of this fixture, so it is cleared before the
        // fixture goes away.
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
        MoveEntryTest::TearDown();
    }

    ProgramMessageManager messages{0};
    RZFrameWinMgr frames;
    ModalDialogDriver driver;
};

TEST_F(EntryDialogAnswerTest, ThePromotionDialogGivesThePiece) {
    Play({"h2h4", "g7g5", "h4g5", "h7h6", "g5h6", "g8f6", "h6h7", "f6g8"});
    // Armed before the drag, because the modal dialog opens inside DragSquares and holds it there
    // until something clicks a button.
    driver.Arm(
        [](plat::HWND dialog) { ModalDialogDriver::Click(dialog, CPromotionDialog::kRook); });
    DragSquares("h7", "g8");
    // Nothing pending means that the dialog really opened and the click was used up.
    EXPECT_EQ(driver.Pending(), 0u);
    // A rook is not the default, so the piece can only come from the dialog.
    EXPECT_EQ(kernel->GetLastMove().promotion, Piece::kRook);
    EXPECT_EQ(ShownAt("g8"), Piece::kRook);
}

TEST_F(EntryDialogAnswerTest, TheNewMoveDialogAnswersCancelOrMakeANewMainLine) {
    Play({"e2e4", "e7e5"});
    kernel->GotoStart();
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); });
    DragSquares("d2", "d4");
    EXPECT_EQ(Ply(), 0) << "cancelled: the game stays";
    EXPECT_LE(kernel->GetCursor().GetVariationCount(0), 0);
    // The dragged pawn had left its square on the board, so cancelling must also draw the
    // unchanged position again.
    EXPECT_EQ(ShownAt("d2"), Piece::kPawn) << "and the pawn is back";

    driver.Arm([](plat::HWND dialog) {
        // Selects the list's first row before the button is clicked.
        plat::SendMessage(plat::GetDlgItem(dialog, CNewMoveDialog::kList), plat::LB_SETCURSEL, 0,
                          0);
        ModalDialogDriver::Click(dialog, CNewMoveDialog::kNewMainLine);
    });
    DragSquares("d2", "d4");
    EXPECT_EQ(driver.Pending(), 0u);
    kernel->GotoStart();
    EXPECT_EQ(kernel->GetNextMove().from, Sq("d2")) << "the new move leads the game now";
    // The old move e2e4 is not lost: it stays as the one variation at the start.
    EXPECT_EQ(kernel->GetCursor().GetVariationCount(0), 1);
}

} // namespace
