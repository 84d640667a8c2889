// The board base's gesture machine driven by mouse messages through the window router: moves
// by drag, clicks, drops outside or refused, presses in the border, drops just beyond the edge
// squares, square and arrow marking with Alt or the right button, the other button during a
// drag, the keyboard cursor, the thread priority while a button is held, move sounds and the
// board variant; and a screenshot of the plain test board.
#include "app/boards/board/tests/testboard.h"
#include "app/boards/board/threadpriority.h"
#include "app/chess/position.h"

#include <algorithm>
#include <filesystem>

namespace {

// An owner that binds the board's channels and writes down each call with the squares it is
// told, as the game kernel would.
class RecordingOwner final : public LinkHdl,
                             public BoardMoveListener,
                             public BoardSquareListener,
                             public BoardOtherButtonListener,
                             public BoardDropListener,
                             public BoardMarkListener {
public:
    // Binds every channel but the right click as a listener interface. The board keeps pointers to
    // this object from here on, so the owner must outlive every gesture the test drives.
    explicit RecordingOwner(BoardWindow& board) : board(board) {
        const auto bind = [this](Link::Function function) { return Link(this, function); };
        board.moveEntered.Bind(this);
        board.squarePressed.Bind(this);
        board.dropQuery.Bind(this);
        board.squareColorsChanged.Bind(this);
        board.arrowChanged.Bind(this);
        // The right click goes through a Link, which holds an object and a member function. The
        // cast to the base's function type holds because the link is made with this, which really
        // is a RecordingOwner.
        board.rightClick = bind(static_cast<Link::Function>(&RecordingOwner::OnRightClick));
        board.otherButton.Bind(this);
    }

    // The modifier text is added only when a key was held, so a plain move compares as "move e2e4"
    // and one with modifiers as "move d2d4 mods 12288".
    void BoardMoveEntered(BoardView& view, const BoardMove& move) override {
        EXPECT_EQ(&view, static_cast<BoardView*>(&board));
        calls.push_back("move " + SquareName(move.from) + SquareName(move.to) +
                        (move.modifiers != 0 ? " mods " + std::to_string(move.modifiers) : ""));
    }
    void OnBoardSquarePressed(BoardView& view, int square) override {
        EXPECT_EQ(&view, static_cast<BoardView*>(&board));
        calls.push_back("pressed " + SquareName(square));
    }
    // Heard at the drop, before any move is entered. A drop off the board is asked about too, and
    // its target is then written as "--".
    void OnBoardSquareClicked(BoardView& view, const BoardMove& drop) override {
        EXPECT_EQ(&view, static_cast<BoardView*>(&board));
        calls.push_back("drop query " + SquareName(drop.to));
        // Only a refusal is written. An accepted drop leaves the flag as the board set it.
        if (rejectDrops)
            view.acceptDrop = false;
    }
    // The address check demands that the board hands over its own map, not a copy, so the owner
    // sees the same marks as the board holds. With no square coloured the entry is the bare
    // "square colours", which is how the removal of the last mark shows.
    void OnBoardSquaresMarked(BoardView& view, const SquareMap& squares) override {
        EXPECT_EQ(&squares, &view.marks.squares);
        std::string coloured;
        for (int square = 0; square < 64; ++square)
            if (squares.At(square) != 0)
                coloured += " " + SquareName(square) + "=" + std::to_string(squares.At(square));
        calls.push_back("square colours" + coloured);
    }
    // The text is the same whether the gesture set the arrow or took it away. A test that needs to
    // tell the two apart must look at the board's arrow list.
    void OnBoardArrowMarked(BoardView&, const BoardArrow& arrow) override {
        calls.push_back("arrow " + std::to_string(arrow.color) + " " + SquareName(arrow.from) +
                        SquareName(arrow.to));
    }
    long OnRightClick(void*) {
        calls.push_back("right click");
        return 0;
    }
    void OnBoardOtherButton(BoardView& view) override {
        EXPECT_EQ(&view, static_cast<BoardView*>(&board));
        calls.push_back("other button");
    }

    // A reference, so the owner must not be used once the board is gone.
    BoardWindow& board;
    bool rejectDrops = false;
    // Grows in the order of the calls until a test clears it; the comparisons therefore check
    // order as well as content.
    std::vector<std::string> calls;
};

// The tests rely on where the pieces stand here: e2, g1, b2 and g7 are occupied, while c3, e4 and
// the other middle squares are empty.
Board StartBoard() {
    Board board;
    board.SetStart(0);
    return board;
}

class BoardGestureTest : public BoardTest {
protected:
    // The position is shown before the owner binds, so the call list begins empty and holds
    // nothing but what the test's own gestures cause.
    void SetUp() override {
        BoardTest::SetUp();
        board->ShowPosition(StartBoard(), true);
        owner = std::make_unique<RecordingOwner>(*board);
    }
    // The owner refers to the board, so it goes first, before the base fixture takes down what it
    // set up.
    void TearDown() override {
        owner.reset();
        BoardTest::TearDown();
    }
    // Looks through everything drawn since the list was last cleared, not just the latest entry. A
    // test whose text may already be there from an earlier drawing has to clear the list first.
    bool Drew(const std::string& what) const {
        return std::find(board->drawn.begin(), board->drawn.end(), what) != board->drawn.end();
    }
    std::unique_ptr<RecordingOwner> owner;
};

// A left gesture: where it starts and ends (square centres or raw points), whether the owner
// refuses the drop, and what the owner hears.
struct LeftGestureCase {
    const char* name;
    Point from;
    // May lie off the squares. A release at x = 2 is 11 pixels left of the a-file's first pixel,
    // 13, and still means the a-file; x = 333 is 13 + 8 * 40, where a ninth file would begin, and
    // means no square.
    Point to;
    bool reject;
    bool flipped;
    // The complete list in order: an extra call fails the case just as a missing one does. An
    // empty list means the gesture must not reach the owner at all.
    std::vector<std::string> heard;
    // The square the lifted piece is drawn back on after a drop that made no move ("" none).
    const char* drawnBack;
};

class LeftGestureTest : public BoardGestureTest,
                        public ::testing::WithParamInterface<LeftGestureCase> {};

// Pixel helpers of the test board (frame 2, border 10, squares of 40): a centre of a square,
// and points that lie just outside the squares.
Point Centre(const char* square, bool flipped = false) {
    // 2 + 10 = 12, the last pixel before the squares, which start at 13.
    const int off = TestBoard::kFrame + TestBoard::kBorder;
    const int file = square[0] - 'a';
    const int rank = square[1] - '1';
    // Columns and rows count from the top left of the window, so rank 8 is row 0 on the normal
    // board. Turning the board mirrors both: e7 is column 4, row 1 normally and column 3, row 6
    // when flipped.
    const int column = flipped ? 7 - file : file;
    const int row = flipped ? rank : 7 - rank;
    // The 21 is one pixel to reach the square's first pixel and 20 for half its side. So e2,
    // column 4 and row 6, gives (4 * 40 + 33, 6 * 40 + 33) = (193, 273).
    return Point(column * 40 + off + 21, row * 40 + off + 21);
}

// The board is turned before the drawing list is cleared, so a redraw caused by the turn can't
// pass for the lifted piece being put back.
TEST_P(LeftGestureTest, TheOwnerHearsWhatTheGestureMeans) {
    const LeftGestureCase& c = GetParam();
    board->SetFlipped(c.flipped);
    owner->rejectDrops = c.reject;
    board->drawn.clear();
    Drag(c.from, c.to);
    EXPECT_EQ(owner->calls, c.heard);
    EXPECT_FALSE(board->IsDragging());
    // An empty name skips the check; it does not assert that nothing was drawn back.
    if (*c.drawnBack != 0) {
        EXPECT_TRUE(Drew(std::string("piece ") + c.drawnBack)) << "the piece returns";
    }
}

// The piece pressed in the centre of b2 or g7 has its centre 20 pixels right of and below the
// pointer's press offset, so a release at x = 2 puts the centre less than a square left of the
// a-file and a release at x = 333 puts it beyond the h-file.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeftGestureTest,
    ::testing::Values(
        LeftGestureCase{"PressAndReleaseOnOneSquare",
                        Centre("e2"),
                        Centre("e2"),
                        false,
                        false,
                        {"pressed e2", "drop query e2"},
                        "e2"},
        LeftGestureCase{"DragToAnotherSquare",
                        Centre("e2"),
                        Centre("e4"),
                        false,
                        false,
                        {"pressed e2", "drop query e4", "move e2e4"},
                        ""},
        LeftGestureCase{"DragOnAFlippedBoard",
                        Centre("e7", true),
                        Centre("e5", true),
                        false,
                        true,
                        {"pressed e7", "drop query e5", "move e7e5"},
                        ""},
        LeftGestureCase{"DropOutsideTheBoard",
                        Centre("e2"),
                        Point(345, 200),
                        false,
                        false,
                        {"pressed e2", "drop query --"},
                        "e2"},
        LeftGestureCase{"DropRefusedByTheOwner",
                        Centre("e2"),
                        Centre("e5"),
                        true,
                        false,
                        {"pressed e2", "drop query e5"},
                        "e2"},
        LeftGestureCase{
            "PressInTheBorderIsNoPickUp", Point(6, 6), Centre("e4"), false, false, {}, ""},
        LeftGestureCase{"JustLeftOfTheAFile",
                        Centre("b2"),
                        Point(2, Centre("b2").Y()),
                        false,
                        false,
                        {"pressed b2", "drop query a2", "move b2a2"},
                        ""},
        LeftGestureCase{"JustAboveTheEighthRank",
                        Centre("g7"),
                        Point(Centre("g7").X(), 2),
                        false,
                        false,
                        {"pressed g7", "drop query g8", "move g7g8"},
                        ""},
        // Pressed in the centre, the piece lands on the square under the pointer, also on the
        // last pixel row and column of that square (the board's squares start at pixel 13).
        LeftGestureCase{"OnTheLastPixelRowOfE5",
                        Centre("e2"),
                        Point(Centre("e5").X(), 12 + 4 * 40),
                        false,
                        false,
                        {"pressed e2", "drop query e5", "move e2e5"},
                        ""},
        LeftGestureCase{"OnTheLastPixelColumnOfD2",
                        Centre("e2"),
                        Point(12 + 4 * 40, Centre("e2").Y()),
                        false,
                        false,
                        {"pressed e2", "drop query d2", "move e2d2"},
                        ""},
        LeftGestureCase{"BeyondTheHFile",
                        Centre("g7"),
                        Point(333, Centre("g7").Y()),
                        false,
                        false,
                        {"pressed g7", "drop query --"},
                        "g7"},
        LeftGestureCase{"BelowTheFirstRank",
                        Centre("b2"),
                        Point(Centre("b2").X(), 333),
                        false,
                        false,
                        {"pressed b2", "drop query --"},
                        "b2"}),
    [](const ::testing::TestParamInfo<LeftGestureCase>& info) { return info.param.name; });

// Writes down the squares of every piece pick: a lifted piece (its square twice) and a drop on
// another square.
class PiecePickRecorder : public BoardPiecePickListener {
public:
    // Registers itself but does not sign off when destroyed, so the test has to clear the callback
    // while the recorder still lives.
    explicit PiecePickRecorder(BoardWindow& board) : board(board) {
        board.SetPiecePickCallback(this);
    }
    // The squares are read from the view at the moment of the call. A lift has both equal, as in
    // "e2e2"; the drop then gives "e2e4".
    void BoardPiecePicked(BoardView& picked) override {
        picks.push_back(SquareName(picked.fromSquare) + SquareName(picked.toSquare));
    }
    BoardWindow& board;
    std::vector<std::string> picks;
};

TEST_F(BoardGestureTest, PiecePicksAreHeardWhenAPieceIsLiftedAndWhenItIsDropped) {
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        bool reject;
        std::vector<std::string> picks;
    };
    const Case cases[] = {
        {"DragToAnotherSquare", "e2", "e4", false, {"e2e2", "e2e4"}},
        {"PressAndReleaseOnOneSquare", "g1", "g1", false, {"g1g1"}},
        {"EmptySquareLiftsNothing", "e4", "e5", false, {}},
        {"RefusedDropIsNoDrop", "d2", "d4", true, {"d2d2"}},
    };
    // All cases share one board, so the start position is shown again each time; otherwise a case
    // could find its squares changed by the drag before it.
    for (const Case& c : cases) {
        board->ShowPosition(StartBoard(), true);
        PiecePickRecorder recorder(*board);
        owner->rejectDrops = c.reject;
        DragSquares(c.from, c.to);
        EXPECT_EQ(recorder.picks, c.picks) << c.name;
        // The recorder dies at the end of this pass. Without this line the board would keep a
        // pointer to it into the next case.
        board->SetPiecePickCallback(nullptr);
    }
}

TEST_F(BoardGestureTest, APressInTheBorderWithTheRightButtonIsARightClick) {
    // The empty braces mean no modifier key and the last argument picks the right button. The
    // point (6, 6) lies in the border, which covers pixels 2 to 11.
    Drag(Point(6, 6), Point(6, 6), {}, true);
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"right click"}));
    EXPECT_FALSE(board->IsDragging());
}

TEST_F(BoardGestureTest, ModifiersReachTheMoveCallbackAndAreClearedAfterwards) {
    // The three flags are Shift, Ctrl and Alt in that order. Alt has to stay up here, since with
    // it the same drag would draw an arrow instead of entering a move.
    DragSquares("d2", "d4", {true, true, false});
    EXPECT_EQ(owner->calls.back(), "move d2d4 mods 12288");
    // A value left over would attach itself to the next move, which may be made with no key held.
    EXPECT_EQ(board->modifiers, 0);
}

TEST_F(BoardGestureTest, TheLiftedPieceLeavesItsSquareAndItsImageFollows) {
    // Only the press is sent, with no release, so the checks below see the board in the middle of
    // a drag.
    Send(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, Centre("g1"), {});
    EXPECT_TRUE(board->IsPieceLifted());
    EXPECT_TRUE(Drew("empty g1"));
    // The image is placed by the corner of the square and not by the pointer: g1 is column 6, row
    // 7, so 6 * 40 + 13 = 253 and 7 * 40 + 13 = 293, while the press was at (273, 313).
    EXPECT_EQ(board->calls.back(), "lift 3 at 253,293 from g1") << "white knight at g1's corner";
    board->CancelDrag();
    EXPECT_FALSE(board->IsDragging());
    EXPECT_EQ(board->pickSquare, BoardView::kNoSquare);
    // The last thing drawn must be the knight on its own square, so that a cancelled drag leaves
    // no gap on the board.
    EXPECT_EQ(board->drawn.back(), "piece g1");
}

// The other side's move is animated and its destination marked, as a program move is; while the
// user holds a piece for a premove, it is only marked and the drag goes on.
TEST_F(BoardGestureTest, TheOtherSidesMoveIsAnimatedAndMarkedButAHeldPieceStaysHeld) {
    // Setting up may have logged calls; they are dropped so that the list holds only what the
    // foreign move does.
    board->calls.clear();
    board->PrepareForeignMove(::Move(Sq("e7"), Sq("e5"), 0));
    EXPECT_EQ(board->calls, (std::vector<std::string>{"animate e7e5"}));
    EXPECT_EQ(board->LastMoveMark(), Sq("e5"));
    Send(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, Centre("g1"), {});
    ASSERT_TRUE(board->IsDragging());
    // The press on g1 logged its lift, which would otherwise make the check for an empty list
    // fail.
    board->calls.clear();
    board->PrepareForeignMove(::Move(Sq("d7"), Sq("d5"), 0));
    EXPECT_TRUE(board->calls.empty()) << "no animation under the held piece";
    EXPECT_EQ(board->LastMoveMark(), Sq("d5"));
    EXPECT_TRUE(board->IsDragging()) << "the premove drag is not cancelled";
    EXPECT_TRUE(board->IsPieceLifted());
    // Start and destination are the same square. The mark must stay on d5 from the move before and
    // not jump to c7.
    board->PrepareForeignMove(::Move(Sq("c7"), Sq("c7"), 0));
    EXPECT_EQ(board->LastMoveMark(), Sq("d5")) << "no move, nothing shown";
}

TEST_F(BoardGestureTest, ARightReleaseDuringALeftDragIsIgnoredAndTheDragGoesOn) {
    const Point e2 = Centre("e2");
    const Point e4 = Centre("e4");
    Send(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, e2, {});
    // The key state names the buttons that are down after the event: both at the right press, only
    // the left at the right release. The left drag is thus still under way throughout.
    Send(plat::WM_RBUTTONDOWN, plat::MK_LBUTTON | plat::MK_RBUTTON, e4, {});
    Send(plat::WM_RBUTTONUP, plat::MK_LBUTTON, e4, {});
    EXPECT_TRUE(board->IsDragging());
    Send(plat::WM_LBUTTONUP, 0, e4, {});
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"pressed e2", "other button", "drop query e4",
                                                      "move e2e4"}));
    // With no drag left there is nothing to report, so the call returns false.
    EXPECT_TRUE(board->TriggerOtherButton() == false) << "no drag any more";
}

TEST_F(BoardGestureTest, AnEmptySquareIsNoPickUpAndAClickOnItReachesOnlyTheDropQuery) {
    // The press and the drop query come just as for an occupied square. What is missing is the
    // lift, and since the drag ends where it began no move follows.
    DragSquares("e4", "e4");
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"pressed e4", "drop query e4"}));
    EXPECT_FALSE(board->IsPieceLifted());
}

// One marking gesture and the marks it leaves: arrows as colour-from-to, the colour of e4.
struct MarkStep {
    const char* from;
    const char* to;
    BoardKeys keys;
    bool right;
    // The single call the step must cause. Each step is compared with a list of exactly one entry.
    std::string heard;
    // The whole list after the step, including arrows left by earlier steps.
    std::vector<std::string> arrows;
    int e4Colour;
};

// Writes colour, start and destination without gaps, so an arrow of colour 1 from d2 to d4 becomes
// "1d2d4". The order is that of the list, which lets a test see that a new arrow comes after the
// old ones.
std::vector<std::string> ArrowTexts(const ArrowList& arrows) {
    std::vector<std::string> out;
    for (std::uint16_t i = 0; i < arrows.GetCount(); ++i) {
        const BoardArrow arrow = arrows.GetAt(i);
        out.push_back(std::to_string(arrow.color) + SquareName(arrow.from) + SquareName(arrow.to));
    }
    return out;
}

// Alt alone gives colour 1, with Ctrl 2 and with Shift 3, whichever button is used. Repeating a
// mark in its own colour removes it: steps one to three set, clear and set "3e2e4". Step four
// draws the same arrow in colour 2 and replaces it, so one arrow remains and not two.
TEST_F(BoardGestureTest, AltMarksSquaresAndArrowsInTheColourOfItsModifiers) {
    const BoardKeys altShift{true, false, true};
    const BoardKeys altCtrl{false, true, true};
    const BoardKeys alt{false, false, true};
    const std::vector<MarkStep> steps = {
        {"e2", "e4", altShift, true, "arrow 3 e2e4", {"3e2e4"}, 0},
        {"e2", "e4", altShift, true, "arrow 3 e2e4", {}, 0},
        {"e2", "e4", altShift, true, "arrow 3 e2e4", {"3e2e4"}, 0},
        {"e2", "e4", altCtrl, true, "arrow 2 e2e4", {"2e2e4"}, 0},
        {"d2", "d4", alt, false, "arrow 1 d2d4", {"2e2e4", "1d2d4"}, 0},
        {"e4", "e4", alt, false, "square colours e4=1", {"2e2e4", "1d2d4"}, 1},
        {"e4", "e4", alt, false, "square colours", {"2e2e4", "1d2d4"}, 0},
        {"e4", "e4", altCtrl, true, "square colours e4=2", {"2e2e4", "1d2d4"}, 2},
    };
    int index = 0;
    // The steps build on each other and can't be reordered: only the call list is cleared between
    // them, while the marks stay on the board.
    for (const MarkStep& step : steps) {
        owner->calls.clear();
        DragSquares(step.from, step.to, step.keys, step.right);
        EXPECT_EQ(owner->calls, std::vector<std::string>{step.heard}) << "step " << index;
        EXPECT_EQ(ArrowTexts(board->marks.arrows), step.arrows) << "step " << index;
        EXPECT_EQ(board->marks.squares.At(Sq("e4")), step.e4Colour) << "step " << index;
        EXPECT_FALSE(board->IsMarkDragging());
        ++index;
    }
}

TEST_F(BoardGestureTest, ABoardWithoutAnOwnerStillMarksAndMoves) {
    // A null listener unhooks the channel. The right click and the other button stay bound, but
    // none of the gestures below sets them off, so the owner's list must stay empty.
    board->moveEntered.Bind(nullptr);
    board->squarePressed.Bind(nullptr);
    board->dropQuery.Bind(nullptr);
    board->squareColorsChanged.Bind(nullptr);
    board->arrowChanged.Bind(nullptr);
    const BoardKeys alt{false, false, true};
    DragSquares("e4", "e4", alt, false);
    DragSquares("d2", "d4", alt, false);
    DragSquares("e2", "e4");
    EXPECT_TRUE(owner->calls.empty());
    // The marks live in the board itself, so they appear even when nobody is told of them.
    EXPECT_EQ(board->marks.squares.At(Sq("e4")), 1);
    EXPECT_EQ(ArrowTexts(board->marks.arrows), std::vector<std::string>{"1d2d4"});
}

TEST_F(BoardGestureTest, PlainRightMarkingUsesTheOwnersColourAndNeedsTheSwitch) {
    DragSquares("c3", "c3", {}, true);
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"right click"}))
        << "without the switch a right click on a square is the context menu";
    owner->calls.clear();
    board->plainRightMarks = true;
    // The colour goes into the map as it is given: 8 here comes back as "c3=8". The keys play no
    // part, unlike in marking with Alt.
    board->plainRightColor = 8;
    DragSquares("c3", "c3", {}, true);
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"square colours c3=8"}));
    EXPECT_EQ(board->marks.squares.At(Sq("c3")), 8);
    // This switch outranks the Alt gesture as well: the drag below would otherwise add an arrow
    // from c4 to c5.
    board->marksEnabled = false;
    owner->calls.clear();
    DragSquares("c4", "c5", {false, false, true}, true);
    EXPECT_TRUE(board->marks.arrows.GetCount() == 0) << "marking switched off";
}

TEST_F(BoardGestureTest, AMarkingPressDuringADragIsAnOtherButtonAndNoMark) {
    Send(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, Centre("e2"), {});
    // Alt, Shift and the right button would start an arrow on a board at rest. With a piece
    // already held, the press is reported as the other button and leaves the drag alone.
    Send(plat::WM_RBUTTONDOWN, plat::MK_LBUTTON | plat::MK_RBUTTON, Centre("e4"),
         {true, false, true});
    EXPECT_FALSE(board->IsMarkDragging());
    EXPECT_TRUE(board->IsDragging());
    Send(plat::WM_LBUTTONUP, 0, Centre("e2"), {});
    EXPECT_EQ(owner->calls,
              (std::vector<std::string>{"pressed e2", "other button", "drop query e2"}));
}

TEST_F(BoardGestureTest, DisabledInputTakesNoMovesButRightClicksStillReachTheOwner) {
    board->inputEnabled = false;
    // With input off not even the press is reported; the one entry expected below comes from the
    // right click that follows.
    DragSquares("e2", "e4");
    DragSquares("e2", "e2", {}, true);
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"right click"}));
    owner->calls.clear();
    // Squares count from the top left row by row, so row 6 and column 4, the place Centre gives
    // e2, make 52. The accessible action is a second way in beside the mouse and has to respect
    // the same switch.
    board->DoAccessibleAction(plat::AccessibleSelect, 6 * 8 + 4); // a screen reader picks e2
    EXPECT_TRUE(owner->calls.empty());
    EXPECT_EQ(board->marks.squares.At(Sq("e2")), 0);
}

// A marking drag that ends beside or below the board marks nothing.
TEST_F(BoardGestureTest, AMarkingDragReleasedOffTheBoardMarksNothing) {
    const BoardKeys alt{false, false, true};
    // The points are (345, 273) to the right of the board and (193, 345) below it. Both passes use
    // one board, so the first must end its gesture cleanly for the second to start one.
    for (const Point off : {Point(345, Centre("e2").Y()), Point(Centre("e2").X(), 345)}) {
        Send(plat::WM_RBUTTONDOWN, plat::MK_RBUTTON, Centre("e2"), alt);
        ASSERT_TRUE(board->IsMarkDragging());
        Send(plat::WM_RBUTTONUP, 0, off, alt);
        EXPECT_FALSE(board->IsMarkDragging());
        EXPECT_EQ(board->marks.arrows.GetCount(), 0) << off.X() << "," << off.Y();
        EXPECT_TRUE(owner->calls.empty()) << off.X() << "," << off.Y();
    }
}

TEST_F(BoardGestureTest, TheThreadRunsAboveNormalWhileAButtonIsHeld) {
    // A value other than normal shows that the release brings back the earlier priority and
    // doesn't just set a fixed one.
    UiThreadPriority::Set(-1);
    Send(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, Centre("e2"), {});
    EXPECT_EQ(UiThreadPriority::Get(), UiThreadPriority::kAboveNormal);
    Send(plat::WM_RBUTTONDOWN, plat::MK_LBUTTON | plat::MK_RBUTTON, Centre("e4"), {});
    // The right button goes up while the left is still down. Restoring the priority here would
    // drop it in the middle of the drag.
    Send(plat::WM_RBUTTONUP, plat::MK_LBUTTON, Centre("e4"), {});
    EXPECT_EQ(UiThreadPriority::Get(), UiThreadPriority::kAboveNormal) << "left still held";
    Send(plat::WM_LBUTTONUP, 0, Centre("e4"), {});
    EXPECT_EQ(UiThreadPriority::Get(), -1) << "back to the priority before the press";
    DragSquares("e2", "e2", {false, false, true});
    EXPECT_EQ(UiThreadPriority::Get(), -1) << "after a marking gesture too";
    // The priority belongs to the thread and not to the board, so it would carry over into the
    // tests that run after this one.
    UiThreadPriority::Set(UiThreadPriority::kNormal);
}

// Steps are given as seen on the screen. On the flipped board one step right from e4 leads to d4
// and one step up to d3. Steps past the edge stop there: a1 stays a1 when moving down, and nine up
// and right from d3 end on h8.
TEST_F(BoardGestureTest, TheKeyboardCursorStartsAtA1AndFollowsTheView) {
    struct Step {
        int file;
        int rank;
        bool flipped;
        const char* square;
    };
    const std::vector<Step> steps = {
        {-1, 0, false, "a1"}, {0, -1, false, "a1"}, {4, 3, false, "e4"},
        {1, 0, true, "d4"},   {0, 1, true, "d3"},   {9, 9, false, "h8"},
    };
    int before = -1;
    for (const Step& step : steps) {
        board->SetFlipped(step.flipped);
        board->MoveKeyboardCursor(step.file, step.rank);
        EXPECT_EQ(SquareName(board->GetKeyboardCursor()), step.square);
        // The cursor is shown as a blue entry in the same map that holds the user's square marks.
        EXPECT_EQ(board->marks.squares.At(board->GetKeyboardCursor()), BoardWindow::kMarkBlue);
        // When the cursor did not move, the old and the new square are one and must keep the
        // colour, as in the second step.
        if (before >= 0 && before != board->GetKeyboardCursor()) {
            EXPECT_EQ(board->marks.squares.At(before), 0) << "the old square loses the colour";
        }
        before = board->GetKeyboardCursor();
    }
}

TEST_F(BoardGestureTest, MoveSoundsSitOnTheDestinationSeenFromTheView) {
    std::unique_ptr<Position> position(CreatePosition(0));
    const Move move(Sq("e2"), Sq("e4"), 0);
    // Played before the sounds are created, so it has to pass without effect; the count of two
    // below proves that it left no entry.
    board->PlayMoveSound(*position, move);
    board->CreateSounds();
    board->PlayMoveSound(*position, move);
    board->SetFlipped(true);
    board->PlayMoveSound(*position, Move(Sq("g8"), Sq("f6"), 0));
    // Taken only after CreateSounds, since the dereference needs an existing player.
    const BoardSounds& sounds = *board->GetSounds();
    ASSERT_EQ(sounds.played.size(), 2u) << "nothing is played before the player exists";
    EXPECT_EQ(sounds.played[0].move.to, Sq("e4"));
    EXPECT_FALSE(sounds.played[0].flipped);
    EXPECT_EQ(sounds.played[0].x, 0);
    // Both destinations lie in the lower half of the view, e4 from White's side and f6 from
    // Black's, so z is -1 each time. On the turned board f6 is left of the middle, which gives x =
    // -1.
    EXPECT_EQ(sounds.played[0].z, -1);
    EXPECT_TRUE(sounds.played[1].flipped);
    EXPECT_EQ(sounds.played[1].x, -1);
    EXPECT_EQ(sounds.played[1].z, -1);
    EXPECT_EQ(sounds.orientation[2], 1) << "the listener turns round with the board";
}

TEST_F(BoardGestureTest, AnIllegalPositionVariantDragsWithoutImages) {
    // Variant 5 comes first, so the images have to appear when the board changes from a variant
    // without them to one with them.
    for (const int variant : {5, 0, 2}) {
        std::unique_ptr<Position> position(CreatePosition(variant));
        board->SetBoardVariant(*position);
        EXPECT_EQ(board->HasDragImages(), variant != 5) << variant;
    }
    std::unique_ptr<Position> illegal(CreatePosition(5));
    // The loop ended on variant 2, which has images. Setting 5 again checks the way back: images
    // already made must no longer be used.
    board->SetBoardVariant(*illegal);
    board->calls.clear();
    DragSquares("e2", "e4");
    EXPECT_EQ(owner->calls.back(), "move e2e4");
    // Tests for the prefix "lift", because the rest of such an entry holds the piece and the
    // coordinates. The move is still entered, only without a floating image.
    EXPECT_TRUE(std::none_of(board->calls.begin(), board->calls.end(),
                             [](const std::string& call) { return call.rfind("lift", 0) == 0; }));
}

TEST_F(BoardGestureTest, PixelsAndSquaresConvertAlikeInBothOrientations) {
    // The same measures as the test board's, set by hand, so that the conversion from an explicit
    // layout can be compared with the board's own geometry.
    BoardGeometry layout;
    layout.frameWidth = 2;
    layout.borderWidth = 10;
    layout.squareWidth = 40;
    layout.squareHeight = 40;
    EXPECT_FALSE(board->IsOnSquares(Point(12, 100), layout)) << "the border's last pixel";
    EXPECT_TRUE(board->IsOnSquares(Point(13, 100), layout));
    // 332 is 12 + 8 * 40; this check already counts it as off the squares.
    EXPECT_FALSE(board->IsOnSquares(Point(332, 100), layout));
    for (const bool flipped : {false, true}) {
        board->SetFlipped(flipped);
        // The layout carries its own orientation and must be turned along with the board, or the
        // two results would belong to different squares.
        layout.flipped = flipped;
        for (const char* name : {"a1", "h8", "e2", "c7"}) {
            const MouseEvent event(board.get(), Centre(name, flipped));
            int x = 0;
            int y = 0;
            board->SquareOriginAt(event, layout, x, y);
            EXPECT_EQ(Point(x, y), board->OriginOf(Sq(name))) << name << " flipped " << flipped;
        }
    }
    // The loop left the board flipped. The offset is measured from the middle in halves of the
    // board's 320 pixels: 120 / 160 - 1 = -0.25 and 240 / 160 - 1 = 0.5, and the flip turns these
    // into 0.25 and -0.5.
    board->SetPointerPosition(3 * 40, 6 * 40);
    double x = 0;
    double y = 0;
    board->GetPointerOffset(x, y);
    EXPECT_DOUBLE_EQ(x, 0.25) << "negated on the flipped board";
    EXPECT_DOUBLE_EQ(y, -0.5);
}

TEST_F(BoardGestureTest, TheTestBoardDrawsItsSquaresMarksAndPieces) {
    BoardMarks marks;
    marks.squares.SetAt(Sq("d4"), BoardWindow::kMarkGreen);
    marks.squares.SetAt(Sq("e5"), BoardWindow::kMarkRed);
    Board position = StartBoard();
    board->ShowPositionWithMarks(position, marks, true);
    // Forces the painting to happen now, so that the screenshot and the pixels read below show the
    // marked position.
    board->Invalidate();
    board->Update();
    SaveScreenshot(*board, "testboard.png");
    // Reads a pixel by its distance from the square's corner. An offset of 2 shows the square's
    // own colour even beneath a rook, while 20 is the middle, where the piece is.
    const auto at = [this](const char* square, int dx, int dy) {
        const Point origin = board->OriginOf(Sq(square));
        return Pixel(*board, origin.X() + dx, origin.Y() + dy);
    };
    EXPECT_EQ(at("a1", 2, 2), TestBoard::kDark) << "a1 is dark";
    EXPECT_EQ(at("h1", 2, 2), TestBoard::kLight);
    // Read at the very corner, so the mark has to cover the square right up to its edge.
    EXPECT_EQ(at("d4", 0, 0), static_cast<plat::COLORREF>(MarkColorRgb(1)));
    EXPECT_EQ(at("e5", 1, 1), static_cast<plat::COLORREF>(MarkColorRgb(3)));
    EXPECT_EQ(at("e1", 20, 20), TestBoard::kWhitePiece);
    EXPECT_EQ(at("e8", 20, 20), TestBoard::kBlackPiece);
    EXPECT_EQ(at("e4", 20, 20), TestBoard::kLight);
    EXPECT_EQ(Pixel(*board, 5, 5), 0x404040u) << "the border";
}

} // namespace

namespace {

// A board that counts what the base asks of it after a gesture's callbacks.
class CountingBoard : public TestBoard {
public:
    explicit CountingBoard(Window* parent) : TestBoard(parent) {}
    void AfterPointerEvent() override { ++afterEvents; }
    // Static because it is read after the board has been destroyed; a normal member would be gone
    // with it.
    static inline int afterEvents = 0;
};

// An owner that destroys the board when it hears the move, as a stopped serious game builds its
// window anew while the move it entered is still being taken.
class DestroyingOwner final : public LinkHdl, public BoardMoveListener {
public:
    explicit DestroyingOwner(std::unique_ptr<CountingBoard>& board) : board(board) {
        board->moveEntered.Bind(this);
    }
    // The counter is set back first, so calls from the press and the drag don't count. Then the
    // board is destroyed while its own release handling is still running further up the call
    // stack.
    void BoardMoveEntered(BoardView&, const BoardMove&) override {
        CountingBoard::afterEvents = 0;
        board.reset();
    }
    // A reference to the test's own pointer, so that the reset here is what the test sees as null
    // afterwards.
    std::unique_ptr<CountingBoard>& board;
};

// Provides only the host window. The test makes the board itself, because the board has to be
// destroyed halfway through.
class BoardDestroyedDuringAMoveTest : public HostWindowTest {
protected:
    BoardDestroyedDuringAMoveTest()
        : HostWindowTest(Size(TestBoard::kSide + 20, TestBoard::kSide + 20), true) {}
};

// The board goes away inside its move's callback: the gesture touches nothing of it afterwards.
TEST_F(BoardDestroyedDuringAMoveTest, TheGestureTouchesTheBoardNoMoreOnceItsOwnerDestroyedIt) {
    auto board = std::make_unique<CountingBoard>(host.get());
    Pump();
    board->ShowPosition(StartBoard(), true);
    DestroyingOwner owner(board);
    // The handle and both points are fetched while the board exists; the checks at the end no
    // longer have a board to ask.
    const plat::HWND hwnd = board->GetHWND();
    const Point from = board->CentreOf(Sq("e2"));
    const Point to = board->CentreOf(Sq("e4"));
    // SendMessage returns only when the window has handled the message, so the board's destruction
    // happens inside the last of the three calls and the checks can follow at once.
    plat::SendMessage(hwnd, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON,
                      plat::MAKELPARAM(from.X(), from.Y()));
    plat::SendMessage(hwnd, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, plat::MAKELPARAM(to.X(), to.Y()));
    plat::SendMessage(hwnd, plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(to.X(), to.Y()));
    // Guards the next check: had no move been entered, the board would still exist and the counter
    // would say nothing about a destroyed one.
    EXPECT_EQ(board, nullptr) << "the move was not entered";
    EXPECT_EQ(CountingBoard::afterEvents, 0) << "the gesture went on with the destroyed board";
}

} // namespace
