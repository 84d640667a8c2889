// The flat board: its size and square geometry, the bevel, square colours and mark tints read
// back from its picture, translucent pieces, mark and engine arrows, gliding pieces on a
// hand-driven clock, drags that survive whole-board redraws and the other button, the drag-over
// callback drawing on a copy, moves entered with the mouse (drags through the base's links, two
// clicks and marks through a game kernel), and screenshots of boards of three square sizes, a
// bitmap set and a textured design (screenshots/board2d_*.png).
#include "app/boards/board/boardwindow2d.h"

#include "app/chess/classicalposition.h"

#include "app/boards/board/squarenames.h"
#include "app/boards/board/tests/testboard.h"
#include "app/chess/move.h"
#include "app/chess/rzgame.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/looks/chessmen/chessmensetcache.h"
#include "app/looks/chessmen/texturelibrary.h"
#include "framework/base/direntry.h"
#include "framework/window/tests/controlfixture.h"
#include "platform/controls/commoncontrols.h"
#include "platform/dialogs/dialog.h"
#include "platform/window/accessibility.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace {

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
    void MoveDragImage(int x, int y) override {
        positions.emplace_back(x, y);
        BoardWindow2D::MoveDragImage(x, y);
    }
    std::vector<std::pair<int, int>> positions;
    using BoardWindow2D::dragImagePos;
    using BoardWindow2D::hoverSquare;
    using BoardWindow2D::otherButton;
};

// A receiver of the drag-over and other-button callbacks: it counts them and, on a drag over a
// square, draws an engine arrow from that square to the a-file.
class DragWatcher : public LinkHdl, public BoardOtherButtonListener {
public:
    explicit DragWatcher(GlideBoard& board) : board(board) {}
    long OnDragOver(void*) {
        const int square = board.hoverSquare;
        board.DrawArrows({BoardDrawArrow(square, MakeSquare(0, RankOfSquare(square)), 2,
                                         {RgbColor(0, 0, 255), 0, 100})});
        ++dragOvers;
        return 0;
    }
    void OnBoardOtherButton(BoardView&) override { ++otherButtons; }
    GlideBoard& board;
    int dragOvers = 0;
    int otherButtons = 0;
};

// The owner's side of the links: the moves the board reports.
class MoveRecorder final : public BoardMoveListener {
public:
    explicit MoveRecorder(BoardWindow& board) { board.moveEntered.Bind(this); }
    void BoardMoveEntered(BoardView&, const BoardMove& move) override {
        moves.push_back(std::to_string(move.from) + "-" + std::to_string(move.to));
    }
    std::vector<std::string> moves;
};

class BoardWindow2DTest : public HostWindowTest {
protected:
    BoardWindow2DTest() : HostWindowTest(Size(900, 900), true) {}
    void TearDown() override {
        board.reset();
        PieceSetCache::Release(set);
        set = nullptr;
        HostWindowTest::TearDown();
    }
    GlideBoard& Make(int size, bool flipped = false, bool coordinates = true, int shadow = 0,
                     BoardParams* settings = nullptr) {
        board.reset();
        PieceSetCache::Release(set);
        set = PieceSetCache::Acquire(KeyOf(size, shadow));
        board = std::make_unique<GlideBoard>(host.get(), settings, set, flipped, coordinates, 2, 4);
        return *board;
    }
    static Board StartingPieces() {
        ClassicalPosition position;
        position.SetStartPosition();
        return position.GetBoard();
    }
    Color PixelAt(const Point& point) { return board->GetMemory().GetPixel(point); }
    void Send(unsigned message, plat::WPARAM flags, const Point& at) {
        plat::SendMessage(board->GetHWND(), message, flags, plat::MAKELPARAM(at.X(), at.Y()));
    }
    // Presses the left button on the square's centre and moves the pointer to the point.
    void LiftTo(const char* square, const Point& to) {
        Send(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, board->SquareCentre(Sq(square)));
        Send(plat::WM_MOUSEMOVE, plat::MK_LBUTTON, to);
    }
    PixelGrid Picture() { return PixelGrid::FromBitmap(board->GetBoardBitmap()); }
    void Save(const char* name) {
        const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
        std::filesystem::create_directories(shots);
        EXPECT_EQ(board->GetBoardBitmap().Save(DirEntry(SString((shots / name).string().c_str()))),
                  ERR_NONE);
    }

    TTFPieceBMPSet* set = nullptr;
    std::unique_ptr<GlideBoard> board;
};

// How many pixels of two pictures of one size differ.
int Differing(const PixelGrid& a, const PixelGrid& b) {
    int count = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            count += a.At(x, y) != b.At(x, y);
    return count;
}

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
        const int side = 2 * (2 + 4 * c.size + c.border) + 2;
        EXPECT_EQ(shown.GetBoardBitmap().GetSize(), Size(side, side)) << c.size;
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
        int file = -1;
        int rank = -1;
        shown.SquareAt(centre, file, rank);
        EXPECT_EQ(MakeSquare(file, rank), Sq(c.square))
            << c.square << (c.flipped ? " flipped" : "");
    }
    GlideBoard& plain = Make(40);
    EXPECT_EQ(plain.SquareOrigin(Sq("a8")), Point(2 + 18 + 1, 2 + 18 + 1));
    // Flip turns the board to the other side and back.
    plain.Flip();
    EXPECT_EQ(plain.SquareOrigin(Sq("h1")), Point(2 + 18 + 1, 2 + 18 + 1));
    plain.Flip();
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
    EXPECT_TRUE(Near(PixelAt(shown.SquareCentre(Sq("d4"))),
                     RgbColor(blend(255, 150), blend(0, 110), blend(0, 70))));
    // The file letters stand in the border under the squares.
    const int off = 2 + 18;
    const Color border = PixelAt(Point(1, off + 8 * 40 + 4));
    int text = 0;
    for (int y = off + 8 * 40 + 2; y < off + 8 * 40 + 18; ++y)
        for (int x = off; x < off + 8 * 40; ++x)
            text += PixelAt(Point(x, y)) != border;
    EXPECT_GT(text, 30);
}

// The coordinates stand in the border beside the squares and nowhere else. Against the same
// board drawn without them on a border as wide, only the strip under the eight files and the
// one left of the eight ranks change, under the first and the last file and beside the first and
// the last rank; the border's corners stay as they were. Turned, the letters and digits stand
// mirrored: the letter under the first file is the one under the last file from the other side.
TEST_F(BoardWindow2DTest, TheCoordinatesStandOnlyBesideTheEightFilesAndRanks) {
    constexpr int kSquare = 40;
    constexpr int off = 2 + BoardWindow2D::kCoordinateBorder;
    constexpr int squaresEnd = off + 8 * kSquare + 2;
    // Per orientation, the pixels the coordinates changed: under each file, beside each rank.
    std::array<std::array<std::vector<Point>, 8>, 2> letters, digits;
    for (const bool flipped : {false, true}) {
        GlideBoard& shown = Make(kSquare, flipped);
        shown.ShowPosition(Board(), true);
        const PixelGrid with = Picture();
        GlideBoard plain(host.get(), nullptr, set, flipped, false, 2,
                         BoardWindow2D::kCoordinateBorder);
        plain.ShowPosition(Board(), true);
        const PixelGrid without = PixelGrid::FromBitmap(plain.GetBoardBitmap());
        ASSERT_EQ(with.Width(), without.Width());
        ASSERT_EQ(with.Height(), without.Height());
        int elsewhere = 0;
        for (int y = 0; y < with.Height(); ++y)
            for (int x = 0; x < with.Width(); ++x) {
                if (with.At(x, y) == without.At(x, y))
                    continue;
                const int file = (x - off) / kSquare, rank = (y - off) / kSquare;
                if (y >= squaresEnd && x >= off && file < 8)
                    letters[flipped][file].push_back(Point(x - off - file * kSquare, y));
                else if (x < off && y >= off && rank < 8)
                    digits[flipped][rank].push_back(Point(x, y - off - rank * kSquare));
                else
                    ++elsewhere;
            }
        EXPECT_EQ(elsewhere, 0) << (flipped ? "flipped" : "unflipped");
        for (int k = 0; k < 8; ++k) {
            EXPECT_GT(letters[flipped][k].size(), 10u) << "file column " << k << " " << flipped;
            EXPECT_GT(digits[flipped][k].size(), 10u) << "rank row " << k << " " << flipped;
        }
    }
    for (const int k : {0, 7}) {
        EXPECT_EQ(letters[false][k], letters[true][7 - k]) << "file column " << k;
        EXPECT_EQ(digits[false][k], digits[true][7 - k]) << "rank row " << k;
    }
}

TEST_F(BoardWindow2DTest, MarkArrowsStopAtTheirHeads) {
    GlideBoard& shown = Make(40);
    BoardMarks marks;
    marks.arrows.Add(BoardArrow{1, std::uint8_t(Sq("c3")), std::uint8_t(Sq("c6"))});
    shown.ShowPositionWithMarks(Board(), marks, true);
    const Color shaft = PixelAt(shown.SquareCentre(Sq("c4")));
    EXPECT_GT(shaft.Get8BitGreen(), shaft.Get8BitRed() + 40);
    EXPECT_EQ(PixelAt(shown.SquareCentre(Sq("c7"))), kDark);
    // An engine arrow of kind 2 in blue.
    shown.DrawArrows({BoardDrawArrow(Sq("f2"), Sq("f5"), 2, {RgbColor(0, 0, 255), 0, 100})});
    const Color engine = PixelAt(shown.SquareCentre(Sq("f3")));
    EXPECT_GT(engine.Get8BitBlue(), 200);
    EXPECT_LT(engine.Get8BitRed(), 60);
}

// On squares of 40 the shaft of a thin arrow (kind 0) is two pixels wide, of the others three
// with a softened edge: four pixels that are not the square's.
TEST_F(BoardWindow2DTest, AThinArrowHasTheNarrowestShaft) {
    GlideBoard& shown = Make(40);
    shown.ShowPosition(Board(), true);
    const Color blue = RgbColor(0, 0, 255);
    shown.DrawArrows({BoardDrawArrow(Sq("b2"), Sq("b6"), 0, {blue, 0, 100}),
                      BoardDrawArrow(Sq("e2"), Sq("e6"), 1, {blue, 0, 100}),
                      BoardDrawArrow(Sq("h2"), Sq("h6"), 2, {blue, 0, 100})});
    const auto shaftWidth = [&](const char* square) {
        const Point centre = shown.SquareCentre(Sq(square));
        const Color ground = PixelAt(Point(centre.X() - 15, centre.Y()));
        int width = 0;
        for (int x = centre.X() - 15; x <= centre.X() + 15; ++x)
            width += PixelAt(Point(x, centre.Y())) != ground;
        return width;
    };
    EXPECT_EQ(shaftWidth("b4"), 2);
    EXPECT_EQ(shaftWidth("e4"), 4);
    EXPECT_EQ(shaftWidth("h4"), 4);
}

TEST_F(BoardWindow2DTest, GlidesStepOnTheInjectedClock) {
    struct Case {
        int speed;
        std::size_t frames; // MoveDragImage calls from BeginDragImage on
    };
    for (const Case& c : {Case{0, 1}, Case{9, 0}, Case{19, 3}}) {
        GlideBoard& shown = Make(40);
        std::uint32_t now = 0;
        int reads = 0;
        shown.SetClock([&] { return ++reads, now++; });
        shown.SetAnimationSpeed(c.speed);
        Board pieces;
        pieces[Sq("a1")] = 5;
        shown.ShowPosition(pieces, true);
        shown.positions.clear();
        shown.AnimatePiece(Sq("a1"), Sq("a5"));
        EXPECT_EQ(shown.GetShown()[Sq("a5")], 5) << c.speed;
        EXPECT_EQ(shown.GetShown()[Sq("a1")], 0) << c.speed;
        if (c.frames != 0)
            EXPECT_EQ(shown.positions.size(), c.frames) << c.speed;
        else
            EXPECT_GT(shown.positions.size(), 10u) << c.speed; // speed 9: one frame a pixel
        EXPECT_EQ(shown.positions.front(), std::make_pair(shown.SquareOrigin(Sq("a1")).X(),
                                                          shown.SquareOrigin(Sq("a1")).Y()));
        if (c.speed >= 9) {
            EXPECT_GT(reads, int(shown.positions.size())) << "waits read the clock";
        }
    }
}

TEST_F(BoardWindow2DTest, MouseDragsReportMoves) {
    for (const bool flipped : {false, true}) {
        GlideBoard& shown = Make(40, flipped);
        shown.ShowPosition(StartingPieces(), true);
        MoveRecorder owner(shown);
        const auto send = [&](unsigned message, plat::WPARAM flags, const Point& at) {
            plat::SendMessage(shown.GetHWND(), message, flags, plat::MAKELPARAM(at.X(), at.Y()));
        };
        const Point e2 = shown.SquareCentre(Sq("e2"));
        const Point e4 = shown.SquareCentre(Sq("e4"));
        send(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, e2);
        send(plat::WM_MOUSEMOVE, plat::MK_LBUTTON, Point(e2.X() + 3, e2.Y() - 30));
        send(plat::WM_MOUSEMOVE, plat::MK_LBUTTON, e4);
        // The drop target is washed at 100 of 255 with (220, 220, 100) around the piece.
        const Point corner(shown.SquareOrigin(Sq("e4")).X() + 1,
                           shown.SquareOrigin(Sq("e4")).Y() + 1);
        const auto wash = [](int tint, int under) { return (tint * 100 + under * 155) / 255; };
        EXPECT_TRUE(Near(PixelAt(corner), RgbColor(wash(220, 230), wash(220, 220), wash(100, 190))))
            << flipped;
        send(plat::WM_LBUTTONUP, 0, e4);
        ASSERT_EQ(owner.moves.size(), 1u) << flipped;
        EXPECT_EQ(owner.moves[0], std::to_string(Sq("e2")) + "-" + std::to_string(Sq("e4")));
    }
}

// Every square and piece code reads as a screen reader says it; codes that are no piece read
// as an empty square.
TEST(SquareNamesTest, SquaresAndPiecesReadAsSpoken) {
    EXPECT_EQ(SquareDescription(Sq("a1"), Piece::kRook), "a1, white rook");
    EXPECT_EQ(SquareDescription(Sq("h8"), Piece::kKing | Piece::kBlack), "h8, black king");
    EXPECT_EQ(SquareDescription(Sq("e5"), Piece::kNone), "e5, empty");
    const char* kinds[] = {"king", "queen", "knight", "bishop", "rook", "pawn"};
    for (int kind = Piece::kKing; kind <= Piece::kPawn; ++kind) {
        EXPECT_EQ(PieceText(kind), std::string("white ") + kinds[kind - 1]);
        EXPECT_EQ(PieceText(kind | Piece::kBlack), std::string("black ") + kinds[kind - 1]);
    }
    EXPECT_EQ(PieceText(7), "empty");
    EXPECT_EQ(PieceText(Piece::kBlack), "empty");
    EXPECT_EQ(SquareText(Sq("a8")), "a8");
    EXPECT_EQ(SquareText(Sq("h1")), "h1");
    EXPECT_EQ(SquareText(-1), "");
    EXPECT_EQ(SquareText(64), "");
}

// The board's events a screen reader hears.
std::vector<plat::DWORD>& BoardEvents() {
    static std::vector<plat::DWORD> events;
    return events;
}

void RecordBoardEvent(plat::DWORD event, plat::HWND, plat::LONG, plat::LONG) {
    BoardEvents().push_back(event);
}

// A screen reader reads the squares as the screen shows them, from the top left; the keyboard
// moves a cursor over them and picks a piece up and puts it down as a drag does, seen from
// either side; the tree's select action does the same on the square it names.
TEST_F(BoardWindow2DTest, TheKeyboardAndTheTreeEnterMovesOnNamedSquares) {
    struct Case {
        bool flipped;
        const char* topLeft;
        const char* start; // where the keyboard cursor starts
        const char* to;    // two squares up the screen from there
    };
    const Case cases[] = {{false, "a8, black rook", "e2", "e4"},
                          {true, "h1, white rook", "e7", "e5"}};
    for (const Case& c : cases) {
        GlideBoard& shown = Make(40, c.flipped);
        shown.ShowPosition(StartingPieces(), true);
        MoveRecorder owner(shown);
        const plat::HWND hwnd = shown.GetHWND();
        plat::AccessibleQuery query = plat::QueryAccessible(hwnd);
        EXPECT_EQ(query.role, plat::AccessibleRole::List);
        EXPECT_EQ(query.name, "Chess board");
        ASSERT_EQ(query.items.size(), 64u);
        EXPECT_EQ(query.items[0].name, c.topLeft) << c.flipped;
        const auto itemOf = [&](const char* square) {
            const plat::AccessibleQuery now = plat::QueryAccessible(hwnd);
            const std::string prefix = std::string(square) + ", ";
            for (std::size_t at = 0; at < now.items.size(); ++at)
                if (now.items[at].name.rfind(prefix, 0) == 0)
                    return static_cast<int>(at);
            return -1;
        };
        EXPECT_EQ(query.items[std::size_t(itemOf("e4"))].name, "e4, empty");
        EXPECT_EQ(query.items[std::size_t(itemOf("e2"))].name, "e2, white pawn");
        EXPECT_EQ(query.items[std::size_t(itemOf("g8"))].name, "g8, black knight");
        // The item's place is the square's on the screen.
        const plat::RECT e4 = query.items[std::size_t(itemOf("e4"))].rect;
        EXPECT_EQ(e4.left, shown.SquareOrigin(Sq("e4")).X()) << c.flipped;
        EXPECT_EQ(e4.top, shown.SquareOrigin(Sq("e4")).Y()) << c.flipped;

        plat::SetFocus(hwnd);
        EXPECT_TRUE(plat::QueryAccessible(hwnd).items[std::size_t(itemOf(c.start))].focused);
        for (const plat::WPARAM key : {plat::VK_SPACE, plat::VK_UP, plat::VK_UP})
            plat::SendMessage(hwnd, plat::WM_KEYDOWN, key, 0);
        EXPECT_TRUE(plat::QueryAccessible(hwnd).items[std::size_t(itemOf(c.start))].selected)
            << "picked up";
        EXPECT_TRUE(owner.moves.empty());
        plat::SendMessage(hwnd, plat::WM_KEYDOWN, plat::VK_RETURN, 0);
        ASSERT_EQ(owner.moves.size(), 1u) << c.flipped;
        EXPECT_EQ(owner.moves[0], std::to_string(Sq(c.start)) + "-" + std::to_string(Sq(c.to)));
        // Escape puts a picked piece back; the same square twice makes no move either.
        plat::SendMessage(hwnd, plat::WM_KEYDOWN, plat::VK_SPACE, 0);
        plat::SendMessage(hwnd, plat::WM_KEYDOWN, plat::VK_ESCAPE, 0);
        EXPECT_FALSE(plat::QueryAccessible(hwnd).items[std::size_t(itemOf(c.to))].selected);
        const int g1 = itemOf("g1");
        EXPECT_TRUE(shown.DoAccessibleAction(plat::AccessibleSelect, g1));
        EXPECT_TRUE(shown.DoAccessibleAction(plat::AccessibleSelect, g1));
        EXPECT_EQ(owner.moves.size(), 1u);
        EXPECT_TRUE(shown.DoAccessibleAction(plat::AccessibleSelect, g1));
        EXPECT_TRUE(shown.DoAccessibleAction(plat::AccessibleSelect, itemOf("f3")));
        ASSERT_EQ(owner.moves.size(), 2u);
        EXPECT_EQ(owner.moves[1], std::to_string(Sq("g1")) + "-" + std::to_string(Sq("f3")));
        EXPECT_FALSE(shown.DoAccessibleAction(plat::AccessibleSelect, 64));
        plat::SetFocus(nullptr);
    }
}

// The move played reaches a screen reader as the board's description.
TEST_F(BoardWindow2DTest, TheBoardSaysTheLastMove) {
    GlideBoard& shown = Make(40);
    shown.ShowPosition(StartingPieces(), true);
    EXPECT_EQ(plat::QueryAccessible(shown.GetHWND()).description, "");
    BoardEvents().clear();
    plat::SetWinEventHook(&RecordBoardEvent);
    shown.ShowLastMoveText(SString("1.e4"));
    shown.ShowLastMoveText(SString("1.e4"));
    plat::SetWinEventHook(nullptr);
    EXPECT_EQ(plat::QueryAccessible(shown.GetHWND()).description, "Last move: 1.e4");
    EXPECT_EQ(std::count(BoardEvents().begin(), BoardEvents().end(),
                         plat::EVENT_OBJECT_DESCRIPTIONCHANGE),
              1)
        << "told once, when it changed";
}

TEST_F(BoardWindow2DTest, TheBevelFramesTheBorder) {
    GlideBoard& shown = Make(40);
    const int side = shown.GetGeometry().boardSize.Width();
    const Color light = PixelAt(Point(0, side / 2));
    const Color dark = PixelAt(Point(side - 1, side / 2));
    const Color border = PixelAt(Point(4, side / 2));
    EXPECT_NE(light, border);
    EXPECT_NE(dark, border);
    EXPECT_GT(light.Get8BitRed() + light.Get8BitGreen(), dark.Get8BitRed() + dark.Get8BitGreen());
}

// A piece on a marked square of a set with "Transparent" lets the square show through: inside
// the piece the picture is the opaque piece blended at 129 of 255 over the bare square.
TEST_F(BoardWindow2DTest, TranslucentPiecesOnMarkedSquares) {
    BoardMarks marks;
    marks.squares.SetAt(Sq("e2"), 6);
    Board pieces;
    pieces[Sq("e2")] = 2; // a white queen on a light square
    Color opaque[2];
    Point inside(0, 0);
    BoardParams settings;
    for (const bool transparent : {false, true}) {
        settings.transparent = transparent;
        GlideBoard& shown = Make(40, false, true, 0, &settings);
        if (!transparent) {
            // A pixel well inside the queen's shape, away from its outline.
            const PixelGrid shape = PixelGrid::FromBitmap(set->GetShapeMask(2, 0));
            for (int y = 10; y < 30 && inside.X() == 0; ++y)
                for (int x = 10; x < 30; ++x)
                    if (shape.At(x, y) == PixelGrid::kWhite &&
                        shape.At(x - 3, y) == PixelGrid::kWhite &&
                        shape.At(x + 3, y) == PixelGrid::kWhite &&
                        PixelGrid::FromBitmap(set->GetPieceBitmap(2, 0, 0, Sq("e2"))).At(x, y) !=
                            PixelGrid::FromColor(kLight)) {
                        inside = Point(x, y);
                        break;
                    }
            ASSERT_NE(inside.X(), 0);
        }
        shown.ShowPositionWithMarks(pieces, marks, true);
        const Point origin = shown.SquareOrigin(Sq("e2"));
        opaque[transparent] = PixelAt(Point(origin.X() + inside.X(), origin.Y() + inside.Y()));
    }
    const auto blend = [](int piece, int square) { return (piece * 129 + square * 126) / 255; };
    EXPECT_TRUE(Near(opaque[1],
                     RgbColor(blend(opaque[0].Get8BitRed(), kLight.Get8BitRed()),
                              blend(opaque[0].Get8BitGreen(), kLight.Get8BitGreen()),
                              blend(opaque[0].Get8BitBlue(), kLight.Get8BitBlue())),
                     3));
    board.reset(); // before the settings go
}

// The sound player follows the settings: none, a plain one, or the positional one of the
// "3dboard" sounds (also without settings, as the defaults say).
TEST_F(BoardWindow2DTest, SoundsFollowTheSettings) {
    BoardParams settings;
    struct Case {
        bool sounds;
        bool positional;
        const char* made;
    };
    for (const Case& c :
         {Case{false, true, "none"}, Case{true, false, "plain"}, Case{true, true, "positional"}}) {
        settings.boardSounds = c.sounds;
        settings.sound3D = c.positional;
        GlideBoard& shown = Make(30, false, false, 0, &settings);
        shown.Initialize();
        const BoardSounds* sounds = shown.GetSounds();
        const auto* positional = dynamic_cast<const BoardSounds3D*>(sounds);
        const std::string made = sounds == nullptr ? "none" : positional ? "positional" : "plain";
        EXPECT_EQ(made, c.made);
        if (positional != nullptr) {
            EXPECT_TRUE(std::string(positional->GetFolder().GetStr()).ends_with("sounds/3dboard"));
        }
    }
    Make(30).Initialize();
    EXPECT_NE(dynamic_cast<const BoardSounds3D*>(board->GetSounds()), nullptr);
}

TEST_F(BoardWindow2DTest, RedrawingTheArrowSquaresWipesTheArrows) {
    GlideBoard& shown = Make(40);
    BoardMarks marks;
    marks.arrows.Add(BoardArrow{1, std::uint8_t(Sq("c3")), std::uint8_t(Sq("c6"))});
    marks.arrows.Add(BoardArrow{3, std::uint8_t(Sq("f2")), std::uint8_t(Sq("h2"))});
    shown.ShowPositionWithMarks(Board(), marks, true);
    EXPECT_NE(PixelAt(shown.SquareCentre(Sq("c4"))), kLight);
    EXPECT_NE(PixelAt(shown.SquareCentre(Sq("g2"))), kLight);
    // The heads on the arrows' last file and rank, a little before their tips.
    const Point towardsF2(
        shown.SquareCentre(Sq("h2")).X() +
            (shown.SquareCentre(Sq("f2")).X() - shown.SquareCentre(Sq("h2")).X()) / 8,
        shown.SquareCentre(Sq("h2")).Y());
    const Point towardsC3(
        shown.SquareCentre(Sq("c6")).X(),
        shown.SquareCentre(Sq("c6")).Y() +
            (shown.SquareCentre(Sq("c3")).Y() - shown.SquareCentre(Sq("c6")).Y()) / 8);
    EXPECT_NE(PixelAt(towardsF2), kDark);
    EXPECT_NE(PixelAt(towardsC3), kLight);
    shown.RedrawArrowSquares(shown.GetMemory());
    EXPECT_EQ(PixelAt(shown.SquareCentre(Sq("c4"))), kLight);
    EXPECT_EQ(PixelAt(shown.SquareCentre(Sq("g2"))), kLight);
    EXPECT_EQ(PixelAt(towardsF2), kDark);
    EXPECT_EQ(PixelAt(towardsC3), kLight);
}

// Lifting a piece from a square an arrow leaves draws the square empty and the arrow on it
// again, and leaves the arrow's other squares and an arrow elsewhere as they were (the arrows
// are translucent: drawn whole again, they would darken): along a file and along a rank, from
// both sides of the board.
TEST_F(BoardWindow2DTest, LiftingAPieceKeepsTheArrowThatLeavesItsSquare) {
    for (const bool flipped : {false, true})
        for (const char* to : {"e6", "g4"}) {
            GlideBoard& shown = Make(40, flipped);
            Board pieces;
            pieces.squares[Sq("e4")] = 6;
            BoardMarks marks;
            marks.arrows.Add(BoardArrow{1, std::uint8_t(Sq("e4")), std::uint8_t(Sq(to))});
            marks.arrows.Add(BoardArrow{1, std::uint8_t(Sq("a6")), std::uint8_t(Sq("a8"))});
            shown.ShowPositionWithMarks(pieces, marks, true);
            const Point elsewhere = shown.SquareCentre(Sq("a7"));
            const Color other = PixelAt(elsewhere);
            ASSERT_NE(other, kDark);
            // On the arrow's way out of the square, where the pawn does not cover it.
            const Point centre = shown.SquareCentre(Sq("e4"));
            const Point origin = shown.SquareOrigin(Sq("e4"));
            const Point towards = shown.SquareCentre(Sq(to));
            const PixelGrid pawn = PixelGrid::FromBitmap(set->GetShapeMask(6, 0));
            Point shaft = centre;
            for (int away = 19; away > 4; --away) {
                const Point at(centre.X() + (towards.X() - centre.X()) * away / 80,
                               centre.Y() + (towards.Y() - centre.Y()) * away / 80);
                if (pawn.At(at.X() - origin.X(), at.Y() - origin.Y()) != PixelGrid::kWhite) {
                    shaft = at;
                    break;
                }
            }
            ASSERT_NE(shaft, centre) << "a point beside the pawn";
            const Color arrow = PixelAt(shaft);
            ASSERT_NE(arrow, kLight);
            const PixelGrid before = Picture();
            Send(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, centre);
            ASSERT_TRUE(shown.IsDragging());
            const PixelGrid lifted = Picture();
            for (const char* square : {"e5", "e6", "f4", "g4"}) {
                const Point origin = shown.SquareOrigin(Sq(square));
                int changed = 0;
                for (int y = 0; y < 40; ++y)
                    for (int x = 0; x < 40; ++x)
                        changed += lifted.At(origin.X() + x, origin.Y() + y) !=
                                   before.At(origin.X() + x, origin.Y() + y);
                EXPECT_EQ(changed, 0)
                    << square << ", arrow to " << to << (flipped ? " flipped" : "");
            }
            EXPECT_EQ(PixelAt(shaft), arrow) << to << (flipped ? " flipped" : "");
            EXPECT_EQ(PixelAt(elsewhere), other) << to << (flipped ? " flipped" : "");
            Send(plat::WM_LBUTTONUP, 0, centre);
        }
}

// A piece dragged across the squares of mark arrows leaves the arrows whole: each square the
// pointer leaves is drawn again with the stretch of each arrow across it, and only that (a
// translucent arrow drawn whole again would come out darker on its other squares). Along a
// diagonal and a rank, from both sides of the board; the picture after the pointer has moved
// on, and after the piece is put back, is the picture before the drag.
TEST_F(BoardWindow2DTest, ADragAcrossMarkArrowsLeavesThemWhole) {
    for (const bool flipped : {false, true}) {
        GlideBoard& shown = Make(40, flipped);
        Board pieces;
        pieces.squares[Sq("b1")] = 2;
        BoardMarks marks;
        marks.arrows.Add(BoardArrow{1, std::uint8_t(Sq("b3")), std::uint8_t(Sq("d5"))});
        marks.arrows.Add(BoardArrow{3, std::uint8_t(Sq("a4")), std::uint8_t(Sq("f4"))});
        shown.ShowPositionWithMarks(pieces, marks, true);
        const PixelGrid before = Picture();
        LiftTo("b1", shown.SquareCentre(Sq("b1")));
        ASSERT_TRUE(shown.IsDragging());
        for (const char* over : {"b2", "b3", "c4", "d4", "d5", "e4", "h8"})
            Send(plat::WM_MOUSEMOVE, plat::MK_LBUTTON, shown.SquareCentre(Sq(over)));
        // The dragged knight stands on h8, away from every arrow.
        const PixelGrid dragged = Picture();
        for (const char* square : {"b3", "c4", "d5", "a4", "d4", "e4", "f4"}) {
            const Point origin = shown.SquareOrigin(Sq(square));
            int changed = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x)
                    changed += dragged.At(origin.X() + x, origin.Y() + y) !=
                               before.At(origin.X() + x, origin.Y() + y);
            EXPECT_EQ(changed, 0) << square << (flipped ? " flipped" : "");
        }
        Send(plat::WM_MOUSEMOVE, plat::MK_LBUTTON, shown.SquareCentre(Sq("b1")));
        Send(plat::WM_LBUTTONUP, 0, shown.SquareCentre(Sq("b1")));
        EXPECT_FALSE(shown.IsDragging());
        EXPECT_EQ(Differing(Picture(), before), 0) << (flipped ? "flipped" : "");
    }
}

TEST_F(BoardWindow2DTest, ADragSurvivesRedrawsAndTheOtherButton) {
    GlideBoard& shown = Make(40);
    const Board pieces = StartingPieces();
    shown.ShowPosition(pieces, true);
    DragWatcher watcher(shown);
    EXPECT_FALSE(shown.TriggerOtherButton()) << "no drag";
    const Point e3 = shown.SquareCentre(Sq("e3"));
    LiftTo("e2", Point(e3.X() + 7, e3.Y() + 5));
    ASSERT_TRUE(shown.IsDragging());
    const Point at(shown.dragImagePos[0], shown.dragImagePos[1]);
    // The picture's pixels under the dragged pawn.
    const PixelGrid shape = PixelGrid::FromBitmap(set->GetShapeMask(6, 0));
    const auto dragged = [&] {
        const PixelGrid picture = Picture();
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < shape.Height(); ++y)
            for (int x = 0; x < shape.Width(); ++x)
                if (shape.At(x, y) == PixelGrid::kWhite)
                    pixels.push_back(picture.At(at.X() + x, at.Y() + y));
        return pixels;
    };
    const std::vector<std::uint32_t> piece = dragged();
    ASSERT_GT(piece.size(), 100u);
    EXPECT_EQ(PixelAt(shown.SquareCentre(Sq("e2"))), kLight) << "the piece left its square";
    shown.ShowPositionWithMarks(pieces, BoardMarks(), true);
    EXPECT_EQ(dragged(), piece) << "forced redraw";
    EXPECT_FALSE(shown.IsDragSuspended());
    EXPECT_EQ(PixelAt(shown.SquareCentre(Sq("e2"))), kLight) << "drawn empty again";
    const Point e2 = shown.SquareOrigin(Sq("e2"));
    EXPECT_GT(PixelAt(Point(e2.X() + 1, e2.Y() + 1)).Get8BitGreen(),
              PixelAt(Point(e2.X() + 1, e2.Y() + 1)).Get8BitBlue() + 100)
        << "the square marker on the pressed square";
    const PixelGrid settled = Picture();
    shown.SetMarks(BoardMarks(), false);
    EXPECT_EQ(Differing(Picture(), settled), 0) << "marks";
    shown.SetAnimationSpeed(0);
    shown.AnimateMovesFrom(99, Move(Sq("b1"), Sq("c3"), 0), Move(), Move(), false, false);
    EXPECT_EQ(shown.GetShown()[Sq("c3")], 3) << "the knight glided";
    shown.AnimateMovesFrom(99, Move(Sq("c3"), Sq("b1"), 0), Move(), Move(), false, false);
    EXPECT_EQ(Differing(Picture(), settled), 0) << "animations";
    shown.otherButton.Bind(&watcher);
    EXPECT_TRUE(shown.TriggerOtherButton());
    EXPECT_EQ(watcher.otherButtons, 1);
    EXPECT_EQ(dragged(), piece) << "other button";
    EXPECT_EQ(PixelAt(Point(e2.X() + 1, e2.Y() + 1)), kLight) << "drawn empty, unmarked";
    Send(plat::WM_LBUTTONUP, 0, Point(e3.X() + 7, e3.Y() + 5));
}

// The move made shows the promoted piece in the pawn's colour, from the king (giveaway) to the
// last piece code; without a promotion, or with a code past the pieces, the pawn itself.
TEST_F(BoardWindow2DTest, TheMoveMadeShowsThePromotedPieceInThePawnsColour) {
    struct Case {
        const char* from;
        const char* to;
        int pawn;
        int promotion;
        int shown;
    };
    const Case cases[] = {{"b7", "b8", 6, 1, 1},   {"b7", "b8", 6, 2, 2},   {"b7", "b8", 6, 6, 6},
                          {"b7", "b8", 6, 0, 6},   {"b7", "b8", 6, 7, 6},   {"g2", "g1", 14, 1, 9},
                          {"g2", "g1", 14, 2, 10}, {"g2", "g1", 14, 6, 14}, {"g2", "g1", 14, 0, 14},
                          {"g2", "g1", 14, 7, 14}};
    for (const Case& c : cases) {
        GlideBoard& shown = Make(40);
        Board pieces;
        pieces[Sq(c.from)] = std::uint8_t(c.pawn);
        shown.ShowPosition(pieces, true);
        shown.SetMoveSquares(Sq(c.from), Sq(c.to));
        shown.ShowMoveMade(true, 0, 0, c.promotion);
        EXPECT_EQ(shown.GetShown()[Sq(c.to)], c.shown) << c.to << " promotion " << c.promotion;
        EXPECT_EQ(shown.GetShown()[Sq(c.from)], 0) << c.from;
    }
}

// Castling glides the king and then the rook: the board shows both on their new squares, as
// a board given the castled position does, from White's side and from Black's.
TEST_F(BoardWindow2DTest, ASecondMoveGlidesAfterTheFirst) {
    for (const bool flipped : {false, true}) {
        Board castled;
        castled[Sq("g1")] = 1;
        castled[Sq("f1")] = 5;
        castled[Sq("a1")] = 5;
        Make(40, flipped).ShowPosition(castled, true);
        const PixelGrid expected = Picture();

        Board pieces;
        pieces[Sq("e1")] = 1;
        pieces[Sq("h1")] = 5;
        pieces[Sq("a1")] = 5;
        GlideBoard& shown = Make(40, flipped);
        shown.ShowPosition(pieces, true);
        shown.SetAnimationSpeed(0);
        shown.AnimateMovesFrom(99, Move(Sq("e1"), Sq("g1"), 0), Move(Sq("h1"), Sq("f1"), 0), Move(),
                               false, false);
        for (const char* square : {"e1", "f1", "g1", "h1", "a1"})
            EXPECT_EQ(shown.GetShown()[Sq(square)], castled[Sq(square)]) << square << flipped;
        EXPECT_EQ(Differing(Picture(), expected), 0) << (flipped ? "flipped" : "");
        // Beside the empty board: the pieces stand on g1, f1 and a1, e1 and h1 are empty.
        const PixelGrid glided = Picture();
        Make(40, flipped).ShowPosition(Board(), true);
        const PixelGrid empty = Picture();
        for (const char* square : {"e1", "f1", "g1", "h1", "a1"}) {
            const Point origin = board->SquareOrigin(Sq(square));
            int changed = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x)
                    changed += glided.At(origin.X() + x, origin.Y() + y) !=
                               empty.At(origin.X() + x, origin.Y() + y);
            EXPECT_EQ(changed > 100, castled[Sq(square)] != 0) << square << flipped;
        }
    }
}

// A press on an empty square lifts nothing: a move that glides meanwhile leaves no drag
// picture and no mark behind, and the board looks as when the press comes after the glide.
TEST_F(BoardWindow2DTest, AGlideDuringAPressOnAnEmptySquareLeavesNoDragPicture) {
    Board pieces;
    pieces[Sq("b1")] = 3;
    const auto glide = [](GlideBoard& shown) {
        shown.SetAnimationSpeed(0);
        shown.AnimateMovesFrom(99, Move(Sq("b1"), Sq("c3"), 0), Move(), Move(), false, false);
    };
    for (const bool flipped : {false, true}) {
        GlideBoard& after = Make(40, flipped);
        after.ShowPosition(pieces, true);
        glide(after);
        Send(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, after.SquareCentre(Sq("e4")));
        const PixelGrid expected = Picture();
        Send(plat::WM_LBUTTONUP, 0, after.SquareCentre(Sq("e4")));

        GlideBoard& during = Make(40, flipped);
        during.ShowPosition(pieces, true);
        Send(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, during.SquareCentre(Sq("e4")));
        ASSERT_TRUE(during.IsDragging());
        glide(during);
        EXPECT_EQ(during.GetShown()[Sq("c3")], 3);
        EXPECT_EQ(Differing(Picture(), expected), 0) << (flipped ? "flipped" : "");
        Send(plat::WM_LBUTTONUP, 0, during.SquareCentre(Sq("e4")));
    }
}

// The drag-over callback draws on the board; before the next square is tinted the board's
// picture is taken back from the copy made before the callback, so its drawing goes.
TEST_F(BoardWindow2DTest, TheDragOverCallbackDrawsOnACopy) {
    GlideBoard& shown = Make(40);
    Board pieces;
    pieces[Sq("h1")] = 5;
    shown.ShowPosition(pieces, true);
    DragWatcher watcher(shown);
    shown.SetDragOverLink(Link(&watcher, static_cast<Link::Function>(&DragWatcher::OnDragOver)));
    LiftTo("h1", shown.SquareCentre(Sq("h3")));
    EXPECT_GE(watcher.dragOvers, 1);
    const Color arrow = PixelAt(shown.SquareCentre(Sq("c3")));
    EXPECT_GT(arrow.Get8BitBlue(), 200);
    EXPECT_LT(arrow.Get8BitRed(), 60);
    Send(plat::WM_MOUSEMOVE, plat::MK_LBUTTON, shown.SquareCentre(Sq("h4")));
    EXPECT_EQ(PixelAt(shown.SquareCentre(Sq("c3"))), kDark) << "the first arrow is gone";
    EXPECT_GT(PixelAt(shown.SquareCentre(Sq("c4"))).Get8BitBlue(), 200);
    Send(plat::WM_LBUTTONUP, 0, shown.SquareCentre(Sq("h4")));
    shown.SetDragOverLink(Link());
}

// A game kernel bound to the flat board: two clicks make a move, which the board then shows;
// Alt with the right button marks an arrow and Alt with a click a square, both drawn.
// A board whose drag-over link was set and cleared again drags as one that never had it: the
// drawing of the callback's last drag is gone, and each step of a drag across the squares,
// with a drop target under a piece and under none, shows the same picture.
TEST_F(BoardWindow2DTest, AClearedDragOverLinkDragsAsABoardWithoutOne) {
    Board pieces;
    pieces[Sq("b1")] = 3;
    pieces[Sq("d4")] = 6;
    const std::vector<const char*> steps{"b1", "c3", "d4", "e4", "b1"};
    std::vector<PixelGrid> plain;
    for (const bool linked : {false, true}) {
        GlideBoard& shown = Make(40);
        shown.ShowPosition(pieces, true);
        DragWatcher watcher(shown);
        if (linked) {
            shown.SetDragOverLink(
                Link(&watcher, static_cast<Link::Function>(&DragWatcher::OnDragOver)));
            LiftTo("b1", shown.SquareCentre(Sq("c3")));
            Send(plat::WM_MOUSEMOVE, plat::MK_LBUTTON, shown.SquareCentre(Sq("b1")));
            Send(plat::WM_LBUTTONUP, 0, shown.SquareCentre(Sq("b1")));
            ASSERT_GE(watcher.dragOvers, 1);
            shown.SetDragOverLink(Link());
        }
        LiftTo("b1", shown.SquareCentre(Sq("b1")));
        for (std::size_t k = 0; k < steps.size(); ++k) {
            Send(plat::WM_MOUSEMOVE, plat::MK_LBUTTON, shown.SquareCentre(Sq(steps[k])));
            if (!linked)
                plain.push_back(Picture());
            else
                EXPECT_EQ(Differing(Picture(), plain[k]), 0) << "over " << steps[k];
        }
        Send(plat::WM_LBUTTONUP, 0, shown.SquareCentre(Sq("b1")));
    }
}

TEST_F(BoardWindow2DTest, TwoClickEntryAndMarkingThroughAKernel) {
    GlideBoard& shown = Make(40);
    GameKernelWinLink view;
    GameDocument::MiniGameKernel kernel(new RZGame, true, &view);
    kernel.SetBoard(&shown);
    const auto click = [&](const char* square, plat::UINT down, plat::UINT up, plat::WPARAM flags) {
        const Point at = shown.SquareCentre(Sq(square));
        Send(down, flags, at);
        Send(up, 0, at);
    };
    click("g1", plat::WM_LBUTTONDOWN, plat::WM_LBUTTONUP, plat::MK_LBUTTON);
    click("f3", plat::WM_LBUTTONDOWN, plat::WM_LBUTTONUP, plat::MK_LBUTTON);
    EXPECT_EQ(kernel.GetCurrentPly(), 1);
    EXPECT_EQ(shown.GetShown()[Sq("f3")], 3);
    EXPECT_EQ(PixelAt(shown.SquareCentre(Sq("g1"))), kDark) << "the knight left g1";
    plat::SetKeyDown(0x12, true);
    const Point e7 = shown.SquareCentre(Sq("e7"));
    const Point e5 = shown.SquareCentre(Sq("e5"));
    Send(plat::WM_RBUTTONDOWN, plat::MK_RBUTTON | plat::MK_SHIFT, e7);
    Send(plat::WM_MOUSEMOVE, plat::MK_RBUTTON | plat::MK_SHIFT, e5);
    Send(plat::WM_RBUTTONUP, plat::MK_SHIFT, e5);
    click("d4", plat::WM_LBUTTONDOWN, plat::WM_LBUTTONUP, plat::MK_LBUTTON);
    plat::SetKeyDown(0x12, false);
    EXPECT_EQ(shown.marks.arrows.GetCount(), 1);
    const Color shaft = PixelAt(shown.SquareCentre(Sq("e6")));
    EXPECT_GT(shaft.Get8BitRed(), shaft.Get8BitGreen() + 40) << "a red arrow e7-e5";
    EXPECT_NE(shown.marks.squares.At(Sq("d4")), 0);
    EXPECT_NE(PixelAt(shown.SquareCentre(Sq("d4"))), kLight) << "a tinted square";
    kernel.DetachBoard();
}

// Boards of 30, 56 and 100 pixel squares with every mark, arrows, the last-move marker, a hint
// ring and a piece dragged over a tinted square.
TEST_F(BoardWindow2DTest, Screenshots) {
    for (const int size : {30, 56, 100}) {
        GlideBoard& shown = Make(size, false, true, 3);
        BoardMarks marks;
        for (int code = 1; code <= 8; ++code)
            marks.squares.SetAt(MakeSquare(code - 1, 3), code);
        for (int code = 0; code < 9; ++code)
            marks.arrows.Add(BoardArrow{std::uint8_t(code), std::uint8_t(MakeSquare(code % 8, 2)),
                                        std::uint8_t(MakeSquare((code + 1) % 8, 5))});
        Board pieces = StartingPieces();
        pieces[Sq("e2")] = 0;
        pieces[Sq("e4")] = 6;
        shown.ShowPositionWithMarks(pieces, marks, true);
        shown.DrawArrows({BoardDrawArrow(Sq("b1"), Sq("c3"), 0, {RgbColor(0, 0, 255), 0, 100}),
                          BoardDrawArrow(Sq("g8"), Sq("f6"), 1, {RgbColor(200, 0, 200), 1, 80}),
                          BoardDrawArrow(Sq("d8"), Sq("h4"), 2, {RgbColor(255, 128, 0), 0, 60})});
        shown.MarkLastMove(Move(Sq("e2"), Sq("e4"), 0));
        shown.MarkHintSquare(Sq("d7"));
        const Point over = shown.SquareOrigin(Sq("c4"));
        shown.BeginDragImage(2, over.X() + size / 3, over.Y() - size / 4, Sq("d1"));
        EXPECT_EQ(shown.GetBoardBitmap().GetSize(),
                  BoardWindow2D::BoardSizeFor(Size(size, size), 2, 18));
        Save(("board2d_" + std::to_string(size) + ".png").c_str());
    }
}

// A board drawn with a coloured bitmap set cut from the 50-pixel piece map.
TEST_F(BoardWindow2DTest, BitmapSetScreenshot) {
    ColoredPieceBMPSet* colored = PieceSetCache::AcquireColoredSet(5, PlainDesign());
    board = std::make_unique<GlideBoard>(host.get(), nullptr, colored, true, true, 2, 4);
    BoardMarks marks;
    marks.squares.SetAt(Sq("e4"), 6);
    board->ShowPositionWithMarks(StartingPieces(), marks, true);
    EXPECT_EQ(PixelAt(board->SquareCentre(Sq("d4"))), kDark);
    EXPECT_EQ(board->GetBoardBitmap().GetSize(), BoardWindow2D::BoardSizeFor(Size(50, 50), 2, 18));
    Save("board2d_bitmap.png");
    board.reset();
    PieceSetCache::Release(colored);
}

// A shadowed rendered set on the library's wood board, with a marble piece texture over the
// white pieces, a piece dragged over a tinted square and a flipped view.
TEST_F(BoardWindow2DTest, TexturedDesignScreenshot) {
    PieceSetKey key = KeyOf(56, 3);
    key.design = BoardDesign(TextureLibrary(GetBoardTextureLibraryName()).GetDefaultWoodInx());
    ASSERT_TRUE(key.design.textured) << "the texture library did not open";
    key.design.pieceTextures[0] = BoardDesign(1).lightSquareBitmap;
    key.usePieceTextures = true;
    key.textureStrength = 70;
    set = PieceSetCache::Acquire(key, 140);
    board = std::make_unique<GlideBoard>(host.get(), nullptr, set, true, true, 3, 4);
    BoardMarks marks;
    marks.squares.SetAt(Sq("d5"), 2);
    marks.arrows.Add(BoardArrow{1, std::uint8_t(Sq("g1")), std::uint8_t(Sq("f3"))});
    board->ShowPositionWithMarks(StartingPieces(), marks, true);
    const Point over = board->SquareOrigin(Sq("d5"));
    board->BeginDragImage(3, over.X() + 10, over.Y() + 6, Sq("b1"));
    // Textured squares: the empty light squares a6 and a4 are cut from different places.
    const PixelGrid picture = PixelGrid::FromBitmap(board->GetBoardBitmap());
    const Point a6 = board->SquareOrigin(Sq("a6"));
    const Point a4 = board->SquareOrigin(Sq("a4"));
    EXPECT_GT(Differing(picture.Cut(a6.X(), a6.Y(), 56, 56), picture.Cut(a4.X(), a4.Y(), 56, 56)),
              1000);
    EXPECT_EQ(board->GetBoardBitmap().GetSize(), BoardWindow2D::BoardSizeFor(Size(56, 56), 3, 18));
    Save("board2d_textured.png");
}

} // namespace
