/*
 * Puts a board of fixed measures on a host window so that tests can drive the base class's mouse
 * handling and read back what it did. Drag sends a press, a move and a release straight to the
 * board's window; the overrides append text to calls or drawn and paint from shown and marks.
 * OriginOf and SquareAt map squares to pixels and back, both steered by flipped, so a gesture
 * aimed with CentreOf hits the intended square in either view. The board is a child of the host
 * window and must be destroyed before it.
 */
#pragma once
// What the board tests share: a least board derived from the board base that draws plain
// squares (light and dark, a coloured frame for a marked square, a small block for a piece) and
// writes down what the base asks of it, a fixture that shows it on a host window, and mouse
// gestures sent to it as platform messages so that the base's gesture machine is the one under
// test.
#include "app/boards/board/boardsounds.h"
#include "app/boards/board/boardwindow.h"
#include "app/core/data/boardmarks.h"
#include "framework/window/tests/controlfixture.h"
#include "platform/window/window.h"

#include <memory>
#include <string>
#include <vector>

// Square names as in "e2" (a1 = 0, h8 = 63).
inline int Sq(const char* name) {
    // The two characters are not checked: a lower-case file and a digit from 1 to 8 are required.
    // Squares count up each file in turn (g1 is 48, f3 is 42), so "e2", file 4 and rank 1, is 33.
    return MakeSquare(name[0] - 'a', name[1] - '1');
}

// Undoes Sq for the logs. A number outside 0 to 63 gives "--", so a call without a real square can
// still be written down.
inline std::string SquareName(int square) {
    if (square < 0 || square > 63)
        return "--";
    // The braces make a string of these two characters; parentheses would select the constructor
    // that takes a count and a character.
    return std::string{static_cast<char>('a' + FileOfSquare(square)),
                       static_cast<char>('1' + RankOfSquare(square))};
}

class TestBoard : public BoardWindow {
public:
    static constexpr int kFrame = 2;
    static constexpr int kBorder = 10;
    static constexpr int kSquare = 40;
    // 2 * 12 + 320 + 2 = 346. The first square starts at pixel 13, after frame, border and one
    // more pixel, and the last one ends at 332.
    static constexpr int kSide = 2 * (kFrame + kBorder) + 8 * kSquare + 2;
    static constexpr unsigned long kLight = 0xB5D9F0; // platform colour words (red low)
    static constexpr unsigned long kDark = 0x6388B5;
    static constexpr unsigned long kWhitePiece = 0xFFFFFF;
    static constexpr unsigned long kBlackPiece = 0x000000;

    // Gives the base's geometry the same measures that OriginOf and SquareAt take from the
    // constants; if the two differed, base code using geometry would disagree with the squares
    // drawn here.
    explicit TestBoard(Window* parent) : BoardWindow(parent, nullptr, true) {
        geometry.frameWidth = kFrame;
        geometry.borderWidth = kBorder;
        geometry.squareWidth = kSquare;
        geometry.squareHeight = kSquare;
        geometry.boardSize = Size(kSide, kSide);
        SetPosSizePixel(Point(0, 0), Size(kSide, kSide));
    }

    // The pixel at the centre of a square as the view shows it.
    Point CentreOf(int square) const {
        const Point origin = OriginOf(square);
        return Point(origin.X() + kSquare / 2, origin.Y() + kSquare / 2);
    }
    // Top left pixel of a square. Row 0 is at the top, so ranks are turned round in the normal
    // view and files in the flipped one: e2 is column 4, row 6, at (173, 253), and when flipped
    // column 3, row 1, at (133, 53).
    Point OriginOf(int square) const {
        const int column = flipped ? 7 - FileOfSquare(square) : FileOfSquare(square);
        const int row = flipped ? RankOfSquare(square) : 7 - RankOfSquare(square);
        const int off = kFrame + kBorder;
        return Point(column * kSquare + off + 1, row * kSquare + off + 1);
    }

    // ---- The operations every board implements ----
    void ShowPositionWithMarks(const Board& board, const BoardMarks& shownMarks,
                               bool force) override {
        calls.push_back(force ? "show forced" : "show");
        // Marks and position are both stored before DrawAll, because the square drawing reads them
        // from the members.
        marks = shownMarks;
        shown = board;
        DrawAll();
    }
    // Goes through the version with marks, so it clears earlier marks and logs a single "show"
    // line. ShowBoard, by contrast, keeps the marks and logs nothing.
    void ShowPosition(const Board& board, bool force) override {
        BoardMarks none;
        ShowPositionWithMarks(board, none, force);
    }
    void ShowBoard(const Board& board) override {
        shown = board;
        DrawAll();
    }
    // Only logs: no piece moves in shown and nothing is drawn. Castling reads "animate e1g1 with
    // h1f1"; a null second move leaves out the "with" part.
    void AnimateMoves(const ::Move& move, const ::Move& second, const ::Move&, bool,
                      bool backwards) override {
        calls.push_back(
            std::string(backwards ? "animate back " : "animate ") + SquareName(move.from) +
            SquareName(move.to) +
            (second.IsNull() ? "" : " with " + SquareName(second.from) + SquareName(second.to)));
    }
    void MarkLastMove(const ::Move& move) override {
        lastMoveSquare = move.to;
        lastMoveMarked = true;
    }
    void MarkSquare(int square) override { calls.push_back("mark " + SquareName(square)); }
    void MarkHintSquare(int square) override { calls.push_back("hint " + SquareName(square)); }
    void Flip() override { SetFlipped(!flipped); }
    // The flag is kept twice, here for OriginOf and SquareAt and in geometry for the base. Both
    // must change together, before the redraw.
    void SetFlipped(bool on) override {
        flipped = on;
        geometry.flipped = on;
        DrawAll();
    }
    bool IsFlipped() const override { return flipped; }
    // Takes the squares from the base's fromSquare and toSquare, not from its arguments, so those
    // must be set before the call. Only these two squares change; a castling rook or a pawn taken
    // en passant is not handled here.
    void ShowMoveMade(bool, int, int, int promotion) override {
        calls.push_back("move made " + SquareName(fromSquare) + SquareName(toSquare) +
                        (promotion != 0 ? std::to_string(promotion) : ""));
        int piece = shown[fromSquare];
        // A promotion replaces the kind of piece but keeps the colour bit of the pawn.
        if (promotion != 0)
            piece = (piece & Piece::kBlack) | promotion;
        shown[fromSquare] = 0;
        shown[toSquare] = static_cast<std::uint8_t>(piece);
        RedrawSquare(fromSquare);
        RedrawSquare(toSquare);
    }
    Bitmap GetBoardBitmap() override { return GetBitmap(Point(0, 0), geometry.boardSize); }
    Size LimitSize(const Size& size) override { return size; }
    void RestoreDragMark() override { calls.push_back("restore drag mark"); }
    void SetMarks(const BoardMarks& newMarks, bool) override {
        calls.push_back("set marks");
        marks = newMarks;
        DrawAll();
    }
    void ShowLastMoveText(const SString& text) override { lastMoveText = text.GetStr(); }
    void CreateSounds() override { sounds = std::make_unique<BoardSounds>(); }
    bool CanShowEngineAnimation() override { return showsAnimations; }

    // ---- Drawing: plain squares ----
    void SquareAt(const Point& point, int& file, int& rank) override {
        // A point outside the squares leaves both results at -1.
        file = rank = -1;
        const int x = point.X() - kFrame - kBorder - 1;
        const int y = point.Y() - kFrame - kBorder - 1;
        // Negative offsets must be caught before the division, which rounds towards zero: -5 / 40
        // would count as column 0. Inside, (193, 273) gives offsets 180 and 260, column 4 and row
        // 6, which is e2.
        if (x < 0 || y < 0 || x >= 8 * kSquare || y >= 8 * kSquare)
            return;
        const int column = x / kSquare;
        const int row = y / kSquare;
        file = flipped ? 7 - column : column;
        rank = flipped ? row : 7 - row;
    }
    void DrawEmptySquare(OutputDevice& device, int square) override {
        drawn.push_back("empty " + SquareName(square));
        const Point origin = OriginOf(square);
        // a1 has the sum 0 and is dark; e2 has 4 + 1 = 5 and is light.
        const bool light = (FileOfSquare(square) + RankOfSquare(square)) % 2 == 1;
        // Rectangles are filled up to, not including, their right and bottom edges.
        const CRectangle area(origin.X(), origin.Y(), origin.X() + kSquare, origin.Y() + kSquare);
        device.Erase(Color(light ? kLight : kDark), area);
        const std::int32_t mark = marks.squares.At(square);
        if (mark == 0)
            return;
        const Color markColor(MarkColorRgb(mark));
        const int r = kSquare - 1;
        // Three nested outlines, each one pixel thick, form the frame. The far edge lies e pixels
        // from the near one: 39 for the outer outline, 35 for the inner.
        for (int inset = 0; inset < 3; ++inset) {
            const int x = origin.X() + inset;
            const int y = origin.Y() + inset;
            const int e = r - 2 * inset;
            device.Erase(markColor, CRectangle(x, y, x + e + 1, y + 1));
            device.Erase(markColor, CRectangle(x, y + e, x + e + 1, y + e + 1));
            device.Erase(markColor, CRectangle(x, y, x + 1, y + e + 1));
            device.Erase(markColor, CRectangle(x + e, y, x + e + 1, y + e + 1));
        }
    }
    void DrawPiece(OutputDevice& device, int piece, int square) override {
        // The square is drawn first to remove the old picture and show its mark. That appends an
        // "empty" entry, which the next line overwrites, so a piece leaves one entry in drawn.
        DrawEmptySquare(device, square);
        drawn.back() = "piece " + SquareName(square);
        const Point origin = OriginOf(square);
        // Pawns become blocks of 12 pixels and other pieces of 20; both leave the three-pixel mark
        // frame visible.
        const int inset =
            piece == (Piece::kPawn) || piece == (Piece::kPawn | Piece::kBlack) ? 14 : 10;
        device.Erase(Color(Piece::ColourOf(piece) == 0 ? kWhitePiece : kBlackPiece),
                     CRectangle(origin.X() + inset, origin.Y() + inset,
                                origin.X() + kSquare - inset, origin.Y() + kSquare - inset));
    }
    void RedrawAllSquares() override { DrawAll(); }
    void DrawMarkArrows(OutputDevice&, const ArrowList& arrows, const Board&,
                        const BoardGeometry&) override {
        calls.push_back("arrows " + std::to_string(arrows.GetCount()));
    }
    void BeginDragImage(int piece, int x, int y, int square) override {
        calls.push_back("lift " + std::to_string(piece) + " at " + std::to_string(x) + "," +
                        std::to_string(y) + " from " + SquareName(square));
    }
    void EndDragImage() override { calls.push_back("drop image"); }
    void Paint(const CRectangle&) override {
        Erase(Color(0x404040ul), CRectangle(0, 0, kSide, kSide));
        DrawAll();
    }
    // Adds 64 entries to drawn, one for each square, so a test that counts redraws has to allow
    // for those of earlier calls.
    void DrawAll() {
        for (int square = 0; square < 64; ++square) {
            if (shown[square] != 0)
                DrawPiece(*this, shown[square], square);
            else
                DrawEmptySquare(*this, square);
        }
    }

    using BoardWindow::IsMovable;
    bool IsPieceLifted() const { return pieceLifted; }
    // The square the last-move mark stands on; -1 without one.
    int LastMoveMark() const { return lastMoveMarked ? lastMoveSquare : -1; }

    bool flipped = false;
    bool showsAnimations = false;
    std::vector<std::string> calls;
    std::vector<std::string> drawn;
    std::string lastMoveText;
};

// The modifier keys held during a gesture.
struct BoardKeys {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// Board tests: the library started and a host window holding a test board.
class BoardTest : public HostWindowTest {
protected:
    BoardTest() : HostWindowTest(Size(TestBoard::kSide + 20, TestBoard::kSide + 20), true) {}
    void SetUp() override {
        HostWindowTest::SetUp();
        board = std::make_unique<TestBoard>(host.get());
        Pump();
    }
    void TearDown() override {
        plat::SetKeyDown(kAltKey, false);
        // The child window goes before the host that the base fixture tears down.
        board.reset();
        HostWindowTest::TearDown();
    }

    static constexpr int kAltKey = 0x12;

    using Keys = BoardKeys;
    // Platform flags of held buttons and modifier keys; Alt is a held key, not a flag.
    static plat::WPARAM Flags(plat::WPARAM buttons, Keys keys) {
        return buttons | (keys.shift ? plat::MK_SHIFT : 0) | (keys.ctrl ? plat::MK_CONTROL : 0);
    }
    void Send(unsigned message, plat::WPARAM flags, Point at, Keys keys) {
        // Alt is held only while the message is handled. SendMessage returns after the window has
        // dealt with it, so the key can be released at once and does not leak into the next
        // message.
        plat::SetKeyDown(kAltKey, keys.alt);
        plat::SendMessage(board->GetHWND(), message, flags, plat::MAKELPARAM(at.X(), at.Y()));
        plat::SetKeyDown(kAltKey, false);
    }
    // A left or right press at one point, a move and the release at another.
    void Drag(Point from, Point to, Keys keys = {}, bool right = false) {
        const plat::WPARAM held = right ? plat::MK_RBUTTON : plat::MK_LBUTTON;
        Send(right ? plat::WM_RBUTTONDOWN : plat::WM_LBUTTONDOWN, Flags(held, keys), from, keys);
        Send(plat::WM_MOUSEMOVE, Flags(held, keys), to, keys);
        // Button flags describe the state after the event, so the release carries the modifier
        // keys but no button.
        Send(right ? plat::WM_RBUTTONUP : plat::WM_LBUTTONUP, Flags(0, keys), to, keys);
    }
    void DragSquares(const char* from, const char* to, Keys keys = {}, bool right = false) {
        Drag(board->CentreOf(Sq(from)), board->CentreOf(Sq(to)), keys, right);
    }

    std::unique_ptr<TestBoard> board;
};
