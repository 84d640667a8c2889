// The flat board: its size and square geometry, square colours and mark tints read back from
// its picture, mark and engine arrows, gliding pieces on a hand-driven clock, moves entered
// with the mouse through the base's links, and screenshots of boards of three square sizes
// (screenshots/board2d_*.png).
#include "app/game/board/boardwindow2d.h"

#include "app/chess/classicalposition.h"

#include "app/chess/move.h"
#include "app/game/board/tests/testboard.h"
#include "app/game/pieces/piecesetcache.h"
#include "framework/base/direntry.h"
#include "framework/window/tests/controlfixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The expected blends further down are worked out from these two square colours.
const Color kLight = RgbColor(230, 220, 190);
const Color kDark = RgbColor(150, 110, 70);

BoardDesign PlainDesign() {
    return BoardDesign(RgbColor(250, 245, 225), RgbColor(30, 30, 30), kLight, kDark, false, false);
}

PieceSetKey KeyOf(int size, int shadow) {
    PieceSetKey key;
    key.size = size;
    key.shadow = shadow;
    key.design = PlainDesign();
    return key;
}

// A board that writes down where the dragged piece is drawn.
class GlideBoard : public BoardWindow2D {
public:
    using BoardWindow2D::BoardWindow2D;
    // An override, so the calls the base class makes while a piece glides are noted here too.
    void MoveDragImage(int x, int y) override {
        positions.emplace_back(x, y);
        BoardWindow2D::MoveDragImage(x, y);
    }
    std::vector<std::pair<int, int>> positions;
};

// The owner's side of the links: the moves the board reports.
class MoveRecorder : public LinkHdl {
public:
    explicit MoveRecorder(BoardWindow& board) : board(board) {
        // The link points at this recorder and is not taken back, so no move may be entered on the
        // board once the recorder is gone.
        board.moveEntered = Link(this, static_cast<Link::Function>(&MoveRecorder::OnMove));
    }
    long OnMove(void*) {
        // The link's argument is not used; the move is read from the board's own fields at the
        // moment of the call.
        moves.push_back(std::to_string(board.fromSquare) + "-" + std::to_string(board.toSquare));
        return 0;
    }
    BoardWindow& board;
    std::vector<std::string> moves;
};

class BoardWindow2DTest : public HostWindowTest {
protected:
    // The host must hold the largest board made here: squares of 100 pixels give a side of 2 * (2
    // + 400 + 18) + 2 = 842.
    BoardWindow2DTest() : HostWindowTest(Size(900, 900), true) {}
    void TearDown() override {
        // The board goes first, then the piece set it was built on, and last, in the base class,
        // the host window that is its parent.
        board.reset();
        PieceSetCache::Release(set);
        set = nullptr;
        HostWindowTest::TearDown();
    }
    // Replaces the fixture's board, so a reference from an earlier call is dead afterwards. The
    // old board goes before its set is released; on the first call both are still null.
    GlideBoard& Make(int size, bool flipped = false, bool coordinates = true, int shadow = 0) {
        board.reset();
        PieceSetCache::Release(set);
        set = PieceSetCache::Acquire(KeyOf(size, shadow));
        board = std::make_unique<GlideBoard>(host.get(), nullptr, set, flipped, coordinates, 2, 4);
        return *board;
    }
    static Board StartingPieces() {
        ClassicalPosition position;
        position.SetStartPosition();
        return position.GetBoard();
    }
    // Reads the board's own picture in memory, not the screen.
    Color PixelAt(const Point& point) { return board->GetMemory().GetPixel(point); }
    void Save(const char* name) {
        const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
        std::filesystem::create_directories(shots);
        EXPECT_EQ(board->GetBoardBitmap().Save(DirEntry(SString((shots / name).string().c_str()))),
                  ERR_NONE);
    }

    TTFPieceBMPSet* set = nullptr;
    std::unique_ptr<GlideBoard> board;
};

// The tolerance, for each channel, leaves room for rounding in the blending.
bool Near(const Color& a, const Color& b, int tolerance = 2) {
    return std::abs(a.Get8BitRed() - b.Get8BitRed()) <= tolerance &&
           std::abs(a.Get8BitGreen() - b.Get8BitGreen()) <= tolerance &&
           std::abs(a.Get8BitBlue() - b.Get8BitBlue()) <= tolerance;
}

TEST_F(BoardWindow2DTest, SizeFollowsSquaresFrameAndBorder) {
    struct Case {
        int size;
        bool coordinates;
        int border;
    };
    for (const Case& c : {Case{30, false, 4}, Case{30, true, 18}, Case{56, true, 18}}) {
        set = PieceSetCache::Acquire(KeyOf(c.size, 0));
        BoardWindow2D shown(host.get(), nullptr, set, false, c.coordinates, 2, 4);
        EXPECT_EQ(shown.GetGeometry().borderWidth, c.border);
        // Half a side is the frame of 2, four squares and the border; 2 more pixels complete the
        // whole. Squares of 30 without coordinates give 2 * (2 + 120 + 4) + 2 = 254, and with
        // coordinates 282.
        const int side = 2 * (2 + 4 * c.size + c.border) + 2;
        EXPECT_EQ(shown.GetBoardBitmap().GetSize(), Size(side, side)) << c.size;
        // A request far too small still gets the full size, since the squares do not shrink with
        // the window.
        EXPECT_EQ(shown.LimitSize(Size(5, 5)), Size(side, side));
        PieceSetCache::Release(set);
        set = nullptr;
    }
}

TEST_F(BoardWindow2DTest, SquareAtFollowsTheOrientation) {
    struct Case {
        bool flipped;
        const char* square;
    };
    for (const Case& c : {Case{false, "a1"}, Case{false, "h8"}, Case{false, "c6"}, Case{true, "a1"},
                          Case{true, "h8"}, Case{true, "f3"}}) {
        GlideBoard& shown = Make(40, c.flipped);
        const Point centre = shown.SquareCentre(Sq(c.square));
        // Both start off the board, so a call that sets nothing does not pass for a valid square.
        int file = -1;
        int rank = -1;
        shown.SquareAt(centre, file, rank);
        EXPECT_EQ(MakeSquare(file, rank), Sq(c.square))
            << c.square << (c.flipped ? " flipped" : "");
    }
    GlideBoard& plain = Make(40);
    // Unflipped, a8 is the top left square: frame 2, border 18 and one more pixel put its origin
    // at (21, 21).
    EXPECT_EQ(plain.SquareOrigin(Sq("a8")), Point(2 + 18 + 1, 2 + 18 + 1));
}

TEST_F(BoardWindow2DTest, SquaresMarksAndCoordinatesInThePicture) {
    GlideBoard& shown = Make(40);
    BoardMarks marks;
    marks.squares.SetAt(Sq("d4"), 3); // red tint
    marks.squares.SetAt(Sq("e4"), 7); // no tint
    shown.ShowPositionWithMarks(Board(), marks, true);
    EXPECT_EQ(PixelAt(shown.SquareCentre(Sq("a1"))), kDark);
    EXPECT_EQ(PixelAt(shown.SquareCentre(Sq("a8"))), kLight);
    EXPECT_EQ(PixelAt(shown.SquareCentre(Sq("e4"))), kLight);
    // d4 is dark: red blended at 130 of 255 over it.
    const auto blend = [](int tint, int under) { return (tint * 130 + under * 125) / 255; };
    // For d4 this expects (203, 53, 34); the red part, for example, is (255 * 130 + 150 * 125) /
    // 255 = 203.
    EXPECT_TRUE(Near(PixelAt(shown.SquareCentre(Sq("d4"))),
                     RgbColor(blend(255, 150), blend(0, 110), blend(0, 70))));
    // The file letters stand in the border under the squares.
    const int off = 2 + 18;
    // Taken at the left edge, beside the letters, as the colour to compare with.
    const Color border = PixelAt(Point(1, off + 8 * 40 + 4));
    int text = 0;
    // The squares end at row 340, so rows 342 to 357 lie wholly in the bottom border. Counting the
    // pixels that differ from it finds the letters without fixing their exact shapes.
    for (int y = off + 8 * 40 + 2; y < off + 8 * 40 + 18; ++y)
        for (int x = off; x < off + 8 * 40; ++x)
            text += PixelAt(Point(x, y)) != border;
    EXPECT_GT(text, 30);
}

TEST_F(BoardWindow2DTest, MarkArrowsStopAtTheirHeads) {
    GlideBoard& shown = Make(40);
    BoardMarks marks;
    marks.arrows.Add(BoardArrow{1, std::uint8_t(Sq("c3")), std::uint8_t(Sq("c6"))});
    shown.ShowPositionWithMarks(Board(), marks, true);
    // c4 lies on the shaft between c3 and c6. A bare light square has less green than red, so the
    // check fails if the arrow is not drawn.
    const Color shaft = PixelAt(shown.SquareCentre(Sq("c4")));
    EXPECT_GT(shaft.Get8BitGreen(), shaft.Get8BitRed() + 40);
    // c7 is one square past the target and must keep its plain colour.
    EXPECT_EQ(PixelAt(shown.SquareCentre(Sq("c7"))), kDark);
    // An engine arrow of kind 2 in blue.
    shown.DrawArrows({BoardDrawArrow(Sq("f2"), Sq("f5"), 2, {RgbColor(0, 0, 255), 0, 100})});
    // f3 is a light square with a red of 230, so a red below 60 shows that the arrow covers it.
    const Color engine = PixelAt(shown.SquareCentre(Sq("f3")));
    EXPECT_GT(engine.Get8BitBlue(), 200);
    EXPECT_LT(engine.Get8BitRed(), 60);
}

TEST_F(BoardWindow2DTest, GlidesStepOnTheInjectedClock) {
    struct Case {
        int speed;
        std::size_t frames; // MoveDragImage calls from BeginDragImage on
    };
    // A frame count of 0 marks the case whose number is only checked to be above 10.
    for (const Case& c : {Case{0, 1}, Case{9, 0}, Case{19, 3}}) {
        GlideBoard& shown = Make(40);
        std::uint32_t now = 0;
        int reads = 0;
        // Time moves on by one with each reading, so a glide that waits on the clock ends without
        // real waiting and takes the same steps on every run.
        shown.SetClock([&] { return ++reads, now++; });
        shown.SetAnimationSpeed(c.speed);
        Board pieces;
        pieces[Sq("a1")] = 5;
        shown.ShowPosition(pieces, true);
        // Forgets what was noted before the glide, so that the count and the first position belong
        // to it alone.
        shown.positions.clear();
        shown.AnimatePiece(Sq("a1"), Sq("a5"));
        EXPECT_EQ(shown.GetShown()[Sq("a5")], 5) << c.speed;
        EXPECT_EQ(shown.GetShown()[Sq("a1")], 0) << c.speed;
        if (c.frames != 0)
            EXPECT_EQ(shown.positions.size(), c.frames) << c.speed;
        else
            EXPECT_GT(shown.positions.size(), 10u) << c.speed; // speed 9: one frame a pixel
        // The glide starts with the piece exactly on its own square.
        EXPECT_EQ(shown.positions.front(), std::make_pair(shown.SquareOrigin(Sq("a1")).X(),
                                                          shown.SquareOrigin(Sq("a1")).Y()));
        // More readings than frames means that the glide looked at the clock repeatedly between
        // frames.
        if (c.speed >= 9)
            EXPECT_GT(reads, int(shown.positions.size())) << "waits read the clock";
    }
}

TEST_F(BoardWindow2DTest, MouseDragsReportMoves) {
    for (const bool flipped : {false, true}) {
        GlideBoard& shown = Make(40, flipped);
        shown.ShowPosition(StartingPieces(), true);
        MoveRecorder owner(shown);
        const auto send = [&](unsigned message, plat::WPARAM flags, const Point& at) {
            // SendMessage returns after the window has handled the message, so the picture and the
            // reported moves can be checked right after it.
            plat::SendMessage(shown.GetHWND(), message, flags, plat::MAKELPARAM(at.X(), at.Y()));
        };
        const Point e2 = shown.SquareCentre(Sq("e2"));
        const Point e4 = shown.SquareCentre(Sq("e4"));
        send(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, e2);
        // 30 pixels up leaves the 40-pixel square. On the flipped board this leads away from e4,
        // onto the first rank, and the drag must still end on e4.
        send(plat::WM_MOUSEMOVE, plat::MK_LBUTTON, Point(e2.X() + 3, e2.Y() - 30));
        send(plat::WM_MOUSEMOVE, plat::MK_LBUTTON, e4);
        // The drop target is washed at 100 of 255 with (220, 220, 100) around the piece.
        const Point corner(shown.SquareOrigin(Sq("e4")).X() + 1,
                           shown.SquareOrigin(Sq("e4")).Y() + 1);
        const auto wash = [](int tint, int under) { return (tint * 100 + under * 155) / 255; };
        // e4 is light, so this expects (226, 220, 154); the blue part is (100 * 100 + 190 * 155) /
        // 255 = 154. The corner pixel is used because the dragged piece covers the middle.
        EXPECT_TRUE(Near(PixelAt(corner), RgbColor(wash(220, 230), wash(220, 220), wash(100, 190))))
            << flipped;
        send(plat::WM_LBUTTONUP, 0, e4);
        // An assertion that stops the test, because the first entry is read next.
        ASSERT_EQ(owner.moves.size(), 1u) << flipped;
        EXPECT_EQ(owner.moves[0], std::to_string(Sq("e2")) + "-" + std::to_string(Sq("e4")));
    }
}

// Boards of 30, 56 and 100 pixel squares with every mark, arrows, the last-move marker, a hint
// ring and a piece dragged over a tinted square.
TEST_F(BoardWindow2DTest, Screenshots) {
    for (const int size : {30, 56, 100}) {
        GlideBoard& shown = Make(size, false, true, 3);
        BoardMarks marks;
        // The codes 1 to 8 tint the fourth rank from a to h.
        for (int code = 1; code <= 8; ++code)
            marks.squares.SetAt(MakeSquare(code - 1, 3), code);
        // The arrows run from the third rank to the sixth, one file to the right. The files wrap
        // round: code 7 goes from h3 to a6, and code 8 takes the squares of code 0, a3 to b6.
        for (int code = 0; code < 9; ++code)
            marks.arrows.Add(BoardArrow{std::uint8_t(code), std::uint8_t(MakeSquare(code % 8, 2)),
                                        std::uint8_t(MakeSquare((code + 1) % 8, 5))});
        Board pieces = StartingPieces();
        // The pieces stand as after e2-e4, the move marked as the last one below.
        pieces[Sq("e2")] = 0;
        pieces[Sq("e4")] = 6;
        shown.ShowPositionWithMarks(pieces, marks, true);
        shown.DrawArrows({BoardDrawArrow(Sq("b1"), Sq("c3"), 0, {RgbColor(0, 0, 255), 0, 100}),
                          BoardDrawArrow(Sq("g8"), Sq("f6"), 1, {RgbColor(200, 0, 200), 1, 80}),
                          BoardDrawArrow(Sq("d8"), Sq("h4"), 2, {RgbColor(255, 128, 0), 0, 60})});
        shown.MarkLastMove(Move(Sq("e2"), Sq("e4"), 0));
        shown.MarkHintSquare(Sq("d7"));
        const Point over = shown.SquareOrigin(Sq("c4"));
        // Held off the square's origin, by 10 to the right and 7 up at size 30, so the piece
        // overlaps several squares. It is never dropped and therefore appears in the picture.
        shown.BeginDragImage(2, over.X() + size / 3, over.Y() - size / 4, Sq("d1"));
        EXPECT_EQ(shown.GetBoardBitmap().GetSize(),
                  BoardWindow2D::BoardSizeFor(Size(size, size), 2, 18));
        Save(("board2d_" + std::to_string(size) + ".png").c_str());
    }
}

// A board drawn with a coloured bitmap set cut from the 50-pixel piece map.
TEST_F(BoardWindow2DTest, BitmapSetScreenshot) {
    // This set is kept in a local pointer, since the fixture's own is of another type. The test
    // must release it itself, after the board that draws with it is gone.
    ColoredPieceBMPSet* colored = PieceSetCache::AcquireColoredSet(5, PlainDesign());
    board = std::make_unique<GlideBoard>(host.get(), nullptr, colored, true, true, 2, 4);
    BoardMarks marks;
    marks.squares.SetAt(Sq("e4"), 6);
    board->ShowPositionWithMarks(StartingPieces(), marks, true);
    // d4 is empty in the starting position and carries no mark, so its centre shows the plain dark
    // colour.
    EXPECT_EQ(PixelAt(board->SquareCentre(Sq("d4"))), kDark);
    EXPECT_EQ(board->GetBoardBitmap().GetSize(), BoardWindow2D::BoardSizeFor(Size(50, 50), 2, 18));
    Save("board2d_bitmap.png");
    board.reset();
    PieceSetCache::Release(colored);
}

} // namespace
