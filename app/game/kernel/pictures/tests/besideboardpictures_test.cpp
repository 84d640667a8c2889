// The pictures beside a game kernel's board: their place by the room the work area leaves, and
// the piece path of a move shown through the kernel's services.
#include "app/chess/board.h"
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/core/data/boardmarks.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/pictures/besideboardpictures.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "app/game/kernel/tests/scriptedkernelservices.h"

#include <gtest/gtest.h>

#include <initializer_list>

using Kernel = GameDocument::MiniGameKernel;

namespace {

void PlayAll(Kernel& kernel, std::initializer_list<const char*> moves) {
    for (const char* move : moves)
        kernel.PlayMove(MoveOf(move), GameCursor::kModeAsk);
}

// A link whose board stands where the test puts it.
class PlacedBoardLink : public GameKernelWinLink {
public:
    LinkRect GetBoardRect() override { return rect; }
    LinkRect rect;
};

TEST(BesideBoardPicturesTest, PicturesGoRightOfTheBoardWhenTheWorkAreaLeavesRoom) {
    struct Case {
        LinkRect board;
        LinkPoint expected;
    };
    // The work area is the 1920 pixel wide screen.
    const Case cases[] = {
        {{100, 50, 500, 450}, {500, 50}},    // plenty of room on the right
        {{1320, 10, 1720, 410}, {1720, 10}}, // exactly 200 pixels left over
        {{1400, 20, 1721, 420}, {1200, 20}}, // one pixel short: left of the board
        {{1600, 30, 1900, 330}, {1400, 30}},
    };
    PlacedBoardLink link;
    Kernel kernel(new RZGame, true, &link);
    for (const Case& c : cases) {
        link.rect = c.board;
        EXPECT_EQ(kernel.GetBesideBoardPosition(), c.expected) << c.board.right;
    }
}

TEST(BesideBoardPicturesTest, APiecePathShowsTheMovedPieceAloneWithItsArrows) {
    PlacedBoardLink link;
    link.rect = {100, 50, 500, 450};
    Kernel kernel(new RZGame, true, &link);
    PlayAll(kernel, {"g1f3", "e7e5", "f3g5"});
    int shown = 0;
    Board pieces;
    BoardMarks marks;
    LinkPoint at;
    kerneltest::ScriptServices(kernel).showPicture =
        [&](const Board& board, const BoardMarks& pathMarks, LinkPoint point) {
            ++shown;
            pieces = board;
            marks = pathMarks;
            at = point;
        };
    SquareList path;
    path.Add(SquareMark{1, static_cast<std::uint8_t>(MoveOf("f3g5").to)});
    kernel.ShowPiecePath(path.GetText(), 0); // below ply 1: nothing
    EXPECT_EQ(shown, 0);
    kernel.ShowPiecePath(path.GetText(), 3);
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(at, (LinkPoint{500, 50}));
    for (int square = 0; square < 64; ++square)
        EXPECT_EQ(pieces.squares[square],
                  square == MoveOf("f3g5").to ? Piece::kKnight : Piece::kNone)
            << square;
    EXPECT_TRUE(marks.squares.IsEmpty());
    ASSERT_EQ(marks.arrows.GetCount(), 2);
    EXPECT_EQ(marks.arrows.GetAt(0).from, MoveOf("f3g5").from);
    EXPECT_EQ(marks.arrows.GetAt(1).from, MoveOf("g1f3").from);
}

TEST(BesideBoardPicturesTest, WithoutServicesNoPictureIsShown) {
    PlacedBoardLink link;
    Kernel kernel(new RZGame, true, &link);
    PlayAll(kernel, {"g1f3"});
    SquareList path;
    path.Add(SquareMark{1, static_cast<std::uint8_t>(MoveOf("g1f3").to)});
    kernel.ShowPiecePath(path.GetText(), 1); // a kernel without services shows nothing
    int shown = 0;
    kerneltest::ScriptServices(kernel).showPicture = [&](const Board&, const BoardMarks&,
                                                         LinkPoint) { ++shown; };
    kernel.ShowPiecePath(path.GetText(), 1);
    EXPECT_EQ(shown, 1) << "ply 1 is the first ply with a path";
}

} // namespace
