// The perspective board: what an empty and a full board show, redrawing only what changed,
// picking squares and pieces with the mouse, square marks, shadows, and screenshots of the
// start position (screenshots/board3d_*.png).
#include "app/boards/board/tests/ownerlinkrecorder.h"
#include "app/boards/board3d/d3redrawlist.h"
#include "app/boards/board3d/tests/board3dtesthelpers.h"

#include "platform/system/sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using board3dtest::D3BoardTest;
using board3dtest::PiecesOf;
using board3dtest::Sq;
using board3dtest::StartingPieces;

MouseEvent Press(Window& window, const Point& at, std::uint16_t buttons = MouseLeft) {
    MouseEvent event(&window, at);
    event.SetButtonsAndKeys(buttons);
    return event;
}

TEST_F(D3BoardTest, EmptyBoardShowsSquaresAndFrameWithoutShadows) {
    EXPECT_EQ(board->BoardSolids().Count(), 69);
    EXPECT_EQ(board->Pieces().Count(), 0);
    EXPECT_EQ(ShadowPixels(), 0);
    // a1 is dark, b1 light, in their shaded colours.
    const auto& a1 = board->BoardSolids().At(Sq("a1"))->faces[0];
    const auto& b1 = board->BoardSolids().At(Sq("b1"))->faces[0];
    EXPECT_EQ(PixelAt(CentreOf(Sq("a1"))), D3BoardWin::ShadeColor(a1.color, a1.shade));
    EXPECT_EQ(PixelAt(CentreOf(Sq("b1"))), D3BoardWin::ShadeColor(b1.color, b1.shade));
    EXPECT_EQ(a1.color.red, Settings().ColBlackSquares.Get8BitRed());
    // Far from the board only the background shows.
    EXPECT_EQ(PixelAt(Point(2, 2)), Settings().ColBG);
    Save("board3d_empty.png");
}

TEST_F(D3BoardTest, EverySquareCentreIsPickedAsItsSquare) {
    for (int square = 0; square < 64; ++square) {
        const Point centre = CentreOf(square);
        EXPECT_TRUE(PointInPolygon(board->SquarePolygon(square), centre)) << square;
        EXPECT_EQ(board->HitTest(centre), square);
    }
}

TEST_F(D3BoardTest, StartPositionWithAndWithoutShadows) {
    board->ShowBoard(StartingPieces());
    EXPECT_EQ(board->Pieces().Count(), 32);
    EXPECT_GT(ShadowPixels(), 100);
    // An empty square in the middle shows its own colour, no piece colour.
    const auto& e4 = board->BoardSolids().At(Sq("e4"))->faces[0];
    EXPECT_EQ(PixelAt(CentreOf(Sq("e4"))), D3BoardWin::ShadeColor(e4.color, e4.shade));
    Save("board3d_start_shadows.png");

    Settings().Shadows = false;
    board->ApplySettings(Settings());
    EXPECT_EQ(ShadowPixels(), 0);
    Save("board3d_start_noshadows.png");
}

// The shadow of a lone piece on e4 from the default camera and light, both colours and both
// sides of the board: the pixels (every second one across and down) its outline darkens.
TEST_F(D3BoardTest, ALonePiecesShadowHasItsKnownSize) {
    struct Case {
        const char* name;
        int code;
        int whiteSide, blackSide;
    };
    for (const Case& c : {Case{"white king", 1, 246, 225}, Case{"black king", 9, 246, 225},
                          Case{"white knight", 3, 119, 96}, Case{"white pawn", 6, 106, 102}})
        for (const bool flipped : {false, true}) {
            board->SetFlipped(flipped);
            board->ShowBoard(PiecesOf({{"e4", c.code}}));
            EXPECT_EQ(ShadowPixels(), flipped ? c.blackSide : c.whiteSide)
                << c.name << (flipped ? " from Black's side" : "");
        }
}

TEST_F(D3BoardTest, FlippedViewLooksFromBlacksSide) {
    board->ShowBoard(StartingPieces());
    board->SetFlipped(true);
    EXPECT_LT(Settings().observer.x, 0);
    // From Black's side the eighth rank is nearer, so lower on screen than the first.
    EXPECT_GT(CentreOf(Sq("e8")).Y(), CentreOf(Sq("e1")).Y());
    EXPECT_EQ(board->HitTest(CentreOf(Sq("d5"))), Sq("d5"));
    Save("board3d_start_flipped.png");
}

TEST_F(D3BoardTest, ShowingTheSameBoardTwiceChangesNothing) {
    board->ShowBoard(StartingPieces());
    const Bitmap before = Picture();
    const int waits = ui.waitCursorOn;
    board->ShowBoard(StartingPieces());
    EXPECT_EQ(ui.waitCursorOn, waits);
    EXPECT_TRUE(SamePicture(before, Picture()));
}

TEST_F(D3BoardTest, FourChangedSquaresShowTheWaitCursor) {
    board->ShowBoard(StartingPieces());
    Board moved = StartingPieces();
    moved.squares[Sq("e2")] = 0;
    moved.squares[Sq("e4")] = 6;
    int waits = ui.waitCursorOn;
    board->ShowBoard(moved); // two changed squares
    EXPECT_EQ(ui.waitCursorOn, waits);
    moved.squares[Sq("g1")] = 0;
    moved.squares[Sq("f3")] = 3;
    moved.squares[Sq("e7")] = 0;
    moved.squares[Sq("e5")] = 14;
    waits = ui.waitCursorOn;
    board->ShowBoard(moved);
    EXPECT_EQ(ui.waitCursorOn, waits + 1);
    EXPECT_EQ(ui.waitCursorOff, ui.waitCursorOn);
    EXPECT_EQ(board->FindPiece(Sq("f3"))->index, Sq("f3"));
    EXPECT_EQ(board->FindPiece(Sq("g1")), nullptr);
}

TEST_F(D3BoardTest, RemovedPiecesLeaveTheBoardAsIfNeverThere) {
    board->ShowBoard(PiecesOf({{"e1", 1}}));
    const Bitmap lone = Picture();
    board->ShowBoard(PiecesOf({{"e1", 1}, {"d4", 2}, {"e5", 12}}));
    board->ShowBoard(PiecesOf({{"e1", 1}}));
    // Repaints fill board polygons cut to the touched region, whose cut edges may fall a pixel
    // apart from the whole polygon's: a trace of the pieces would be far larger.
    EXPECT_LT(DifferentPixels(lone, Picture()), 40);
}

// Each move repaints only what it touched: a piece leaving a square, the shadows that fall on
// it and the pieces its own shadow covered. The picture then is the whole drawing of the new
// position, with shadows and without, from White's side and from Black's.
TEST_F(D3BoardTest, EachMoveRepaintsToTheSamePictureAsAWholeDrawing) {
    const std::pair<const char*, const char*> moves[] = {{"g1", "f3"}, {"e7", "e5"}, {"f2", "f4"},
                                                         {"d8", "h4"}, {"f3", "h4"}, {"b8", "c6"}};
    const auto drawing = [this](const Board& position, bool flipped) {
        auto window = std::make_unique<D3BoardWin>(host.get(), nullptr, Size(kWidth, kHeight), 2);
        window->ApplySettings(Settings());
        window->SetFlipped(flipped);
        window->ShowBoard(position);
        return window;
    };
    for (const bool shadows : {true, false})
        for (const bool flipped : {false, true}) {
            Settings().Shadows = shadows;
            Board position = StartingPieces();
            for (const auto& [from, to] : moves) {
                const auto moved = drawing(position, flipped);
                position.squares[Sq(to)] = position.squares[Sq(from)];
                position.squares[Sq(from)] = 0;
                moved->ShowBoard(position);
                const auto whole = drawing(position, flipped);
                const auto picture = [](D3BoardWin& window) {
                    return window.GetImage().GetBitmap(Point(0, 0), Size(kWidth, kHeight));
                };
                // Cut polygon edges may fall a pixel apart from whole ones; a piece or a
                // shadow left out is hundreds of pixels.
                EXPECT_LT(DifferentPixels(picture(*moved), picture(*whole)), 30)
                    << from << "-" << to << (shadows ? " with" : " without") << " shadows"
                    << (flipped ? ", flipped" : "");
            }
        }
}

// The king's head rises over the squares behind it: a click there, nearer the king's centre
// than the centre of the square behind, picks the king's square.
TEST_F(D3BoardTest, AClickOnAPiecesHeadPicksItsOwnSquare) {
    board->ShowBoard(PiecesOf({{"e1", 1}}));
    const D3Solid& king = *board->FindPiece(Sq("e1"));
    const Point centre = king.screenRect.Center();
    int tried = 0;
    for (int y = king.screenRect.Top(); y < centre.Y(); ++y) {
        const Point head(centre.X(), y);
        for (int square = 0; square < 64; ++square) {
            const CRectangle& rect = board->BoardSolids().At(square)->screenRect;
            if (square == Sq("e1") || !PointInPolygon(board->SquarePolygon(square), head) ||
                rect.Center().GetSqDistance(head) <= centre.GetSqDistance(head))
                continue;
            EXPECT_EQ(board->HitTest(head), Sq("e1")) << "at y " << y;
            ++tried;
        }
    }
    EXPECT_GT(tried, 3);
}

TEST_F(D3BoardTest, AClickBesideTheBoardBeepsAndStartsNoDrag) {
    plat::ClearPlayedSounds();
    OwnerLinkRecorder links(*board);
    board->GetInlay().MouseButtonDown(Press(board->GetInlay(), Point(3, 3)));
    EXPECT_EQ(plat::GetPlayedSounds(), std::vector<plat::UINT>{plat::MB_ICONERROR});
    EXPECT_FALSE(board->GetInlay().dragInProgress);
    board->GetInlay().MouseButtonUp(Press(board->GetInlay(), Point(3, 3)));
    EXPECT_TRUE(links.calls.empty());
}

TEST_F(D3BoardTest, DragsBecomeMovesThroughTheLinks) {
    board->ShowBoard(StartingPieces());
    OwnerLinkRecorder links(*board);
    BoardWindow& base = *board;
    D3BoardInlayWindow& inlay = board->GetInlay();
    // Released on the start square: asked about the drop, no move.
    inlay.MouseButtonDown(Press(inlay, CentreOf(Sq("e2"))));
    EXPECT_TRUE(inlay.dragInProgress);
    inlay.MouseButtonUp(Press(inlay, CentreOf(Sq("e2"))));
    EXPECT_EQ(links.calls, std::vector<std::string>{"drop 33-33"});
    // Dragged to e4: the move.
    links.calls.clear();
    inlay.MouseButtonDown(Press(inlay, CentreOf(Sq("e2"))));
    inlay.MouseMove(Press(inlay, CentreOf(Sq("e3"))));
    inlay.MouseButtonUp(Press(inlay, CentreOf(Sq("e4"))));
    EXPECT_EQ(links.calls, (std::vector<std::string>{"drop 33-35", "move 33-35"}));
    EXPECT_EQ(base.fromSquare, Sq("e2"));
}

// The pointer marks the square under it only while it drags a piece, a1 (square 0) as well.
TEST_F(D3BoardTest, OnlyADragMarksTheSquaresItPassesTheCornerA1Included) {
    board->ShowBoard(PiecesOf({{"a2", 6}}));
    D3BoardInlayWindow& inlay = board->GetInlay();
    const Bitmap still = Picture();
    inlay.MouseMove(Press(inlay, CentreOf(Sq("a1"))));
    EXPECT_TRUE(SamePicture(still, Picture())) << "no drag, no mark";
    inlay.MouseButtonDown(Press(inlay, CentreOf(Sq("a2"))));
    ASSERT_TRUE(inlay.dragInProgress);
    const Bitmap lifted = Picture();
    inlay.MouseMove(Press(inlay, CentreOf(Sq("a1"))));
    EXPECT_GT(DifferentPixels(lifted, Picture()), 100) << "a1 marked";
    inlay.MouseButtonUp(Press(inlay, CentreOf(Sq("a1"))));
}

// The redraw list's limits, each tried at the limit and one past it.
TEST_F(D3BoardTest, TheRedrawListTakesPolygonsOfThreePointsAndStopsAtItsLimits) {
    D3RedrawList list(*board);
    const Point two[] = {Point(0, 0), Point(9, 0)};
    const Point three[] = {Point(0, 0), Point(9, 0), Point(0, 9)};
    list.AddPolygon(CPolygon(2, two), Color());
    EXPECT_EQ(list.PolygonCount(), 0) << "two points fill nothing";
    list.AddPolygon(CPolygon(3, three), Color());
    EXPECT_EQ(list.PolygonCount(), 1);
    for (int added = 1; added < D3RedrawList::kMaxPolygons - 1; ++added)
        list.AddPolygon(CPolygon(3, three), Color());
    ASSERT_EQ(list.PolygonCount(), D3RedrawList::kMaxPolygons - 1);
    list.AddPolygon(CPolygon(3, three), Color());
    EXPECT_EQ(list.PolygonCount(), D3RedrawList::kMaxPolygons) << "the last one fits";
    list.AddPolygon(CPolygon(3, three), Color());
    EXPECT_EQ(list.PolygonCount(), D3RedrawList::kMaxPolygons);
    for (int key = 0; key < D3RedrawList::kMaxShadows; ++key)
        list.AddShadow(CPolygon(3, three), key % 64);
    EXPECT_EQ(list.ShadowCount(), D3RedrawList::kMaxShadows);
    list.AddShadow(CPolygon(3, three), 1);
    EXPECT_EQ(list.ShadowCount(), D3RedrawList::kMaxShadows);
}

TEST_F(D3BoardTest, SimpleMarksComeOffWithoutATrace) {
    Settings().SqMarkSimple = true;
    board->ShowBoard(StartingPieces());
    const Bitmap before = Picture();
    board->MarkSquare(Sq("e4"));
    EXPECT_FALSE(SamePicture(before, Picture()));
    board->RedrawSquare(Sq("e4"));
    EXPECT_TRUE(SamePicture(before, Picture()));
}

TEST_F(D3BoardTest, MarkedSquaresTakeTheMarkColour) {
    board->ShowBoard(StartingPieces());
    board->MarkSquare(Sq("e4"));
    board->MarkLastMove(::Move(Sq("d2"), Sq("d4"), 0));
    EXPECT_EQ(PixelAt(CentreOf(Sq("e4"))), Settings().markColor);
    EXPECT_EQ(PixelAt(CentreOf(Sq("d4"))), Settings().markColor);
    Save("board3d_marks.png");
    board->RedrawSquare(Sq("e4"));
    const auto& e4 = board->BoardSolids().At(Sq("e4"))->faces[0];
    EXPECT_EQ(PixelAt(CentreOf(Sq("e4"))), D3BoardWin::ShadeColor(e4.color, e4.shade));
}

} // namespace
