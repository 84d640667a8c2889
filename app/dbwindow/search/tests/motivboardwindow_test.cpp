// The motif board's picture: a single piece fills its square, several stand at quarter size in
// their quadrants, jokers are discs of their colour, and the mirror axes are red lines.
#include "app/dbwindow/search/motivboardwindow.h"

#include "app/dbwindow/search/tests/picturecompare.h"
#include "app/looks/chessmen/chessmensetcache.h"
#include "framework/window/tests/controlfixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kSize = 40;
constexpr int kQuarter = kSize / 2;
constexpr std::uint8_t kBlack = PatternBoard::kBlack;
constexpr std::uint8_t kJoker = PatternBoard::kJoker;

class MotivBoardPictureTest : public HostWindowTest {
protected:
    MotivBoardPictureTest() : HostWindowTest(Size(8 * kSize, 8 * kSize), true) {}
    void SetUp() override {
        HostWindowTest::SetUp();
        window = std::make_unique<MotivBoardWindow>(host.get());
        window->SetSquareSize(kSize);
        window->Show();
        PieceSetKey key;
        key.size = kSize;
        whole = PieceSetCache::Acquire(key);
        key.size = kQuarter;
        quarter = PieceSetCache::Acquire(key);
    }
    void TearDown() override {
        PieceSetCache::Release(whole);
        PieceSetCache::Release(quarter);
        window.reset();
        HostWindowTest::TearDown();
    }
    void Paint(const PatternBoard& board) {
        window->SetBoard(board);
        window->Invalidate();
        window->Update();
    }
    // The top-left pixel of a square's quadrant.
    static Point At(int square, int quadrant) {
        return Point((square / 8) * kSize + (quadrant / 2) * kQuarter,
                     (7 - square % 8) * kSize + (quadrant % 2) * kQuarter);
    }
    // The set's picture of the piece code on the square.
    static Bitmap PieceOf(PieceBMPSet& set, std::uint8_t piece, int square) {
        return set.GetPieceBitmap(piece & 7, piece >= kBlack ? 1 : 0,
                                  PieceBMPSet::SquareColorOf(square), square);
    }
    // The colour at a point of the board.
    Color At(const Point& point) const { return window->GetPixel(point); }

    std::unique_ptr<MotivBoardWindow> window;
    TTFPieceBMPSet* whole = nullptr;
    TTFPieceBMPSet* quarter = nullptr;
};

// One piece a square: the set's whole picture at the square's place; the corners a1 and h8,
// both colours and an empty square.
TEST_F(MotivBoardPictureTest, ASinglePieceFillsItsSquare) {
    PatternBoard board;
    board.SetPiece(0, 3);           // a1: white knight
    board.SetPiece(63, 5 + kBlack); // h8: black rook
    board.SetPiece(12, 6);          // b5: white pawn
    Paint(board);
    for (const int square : {0, 63, 12})
        EXPECT_EQ(
            PixelsOff(*window, At(square, 0), PieceOf(*whole, board.Entry(square, 0), square)), 0)
            << square;
    EXPECT_EQ(PixelsOff(*window, At(28, 0), whole->GetSquareBitmap(28)), 0);
}

// A joker alone is a disc of its colour with the square showing at its corners, for either
// colour.
TEST_F(MotivBoardPictureTest, AJokerIsADiscOfItsColour) {
    PatternBoard board;
    board.SetPiece(27, kJoker);          // d4: white joker
    board.SetPiece(36, kJoker + kBlack); // e5: black joker
    Paint(board);
    const Point centre(kSize / 2, kSize / 2);
    for (const auto& [square, colour] :
         {std::pair{27, RgbColor(255, 255, 255)}, std::pair{36, RgbColor(0, 0, 0)}}) {
        const Point origin = At(square, 0);
        EXPECT_EQ(At(Point(origin.X() + centre.X(), origin.Y() + centre.Y())), colour) << square;
        EXPECT_EQ(PixelsOff(*window, origin, whole->GetSquareBitmap(square), Point(0, 0),
                            Size(kSize / 8, kSize / 8)),
                  0)
            << square;
    }
}

// Several pieces a square: entry i at quarter size in quadrant i (top-left, bottom-left,
// top-right, bottom-right); the quadrants past the last entry show the empty square.
TEST_F(MotivBoardPictureTest, SeveralPiecesStandAtQuarterSizeInTheirQuadrants) {
    PatternBoard board;
    for (const std::uint8_t piece : {3, 5 + kBlack, 2, 1 + kBlack})
        board.AddPiece(27, piece); // d4: four
    board.AddPiece(36, 4);
    board.AddPiece(36, 2 + kBlack); // e5: two
    board.AddPiece(63, 6);
    board.AddPiece(63, 1); // h8: two, in the last square drawn
    Paint(board);
    for (const int square : {27, 36, 63})
        for (int i = 0; i < board.Count(square); ++i)
            EXPECT_EQ(PixelsOff(*window, At(square, i),
                                PieceOf(*quarter, board.Entry(square, i), square)),
                      0)
                << square << " " << i;
    for (const int square : {36, 63})
        for (const int i : {2, 3})
            EXPECT_EQ(PixelsOff(*window, At(square, i), whole->GetSquareBitmap(square),
                                Point((i / 2) * kQuarter, (i % 2) * kQuarter),
                                Size(kQuarter, kQuarter)),
                      0)
                << square << " " << i;
}

// The mirror axes: the middle column for the files, the middle row for the colours, each only
// when set.
TEST_F(MotivBoardPictureTest, TheMirrorAxesAreRedLinesThroughTheMiddle) {
    const Color red = RgbColor(255, 0, 0);
    const Point column(4 * kSize, kSize / 2);
    const Point row(kSize / 2 + kSize, 4 * kSize);
    for (const auto& [horizontal, vertical] :
         {std::pair{true, false}, std::pair{false, true}, std::pair{false, false}}) {
        window->SetMirrors(horizontal, vertical);
        Paint(PatternBoard());
        EXPECT_EQ(At(column) == red, vertical) << horizontal << vertical;
        EXPECT_EQ(At(row) == red, horizontal) << horizontal << vertical;
    }
}

} // namespace
