/*
 * Turns mouse, keyboard and screen-reader input into marks and moves, while finding squares and
 * drawing are left to virtual methods that do nothing here. A mouse press starts either a mark or
 * a drag, and the release ends the same gesture; the keyboard and accessible actions meet in
 * PickOrDrop. Both ways fill fromSquare and toSquare, set acceptDrop, call dropQuery and then call
 * moveEntered only if acceptDrop is still set. Since a link's owner may destroy the board during a
 * call, the mouse code holds a weak_ptr to lifetime and asks Gone before it goes on. Squares are
 * usually drawn both on the window and on the memory device, when there is one.
 */
#include "app/boards/board/boardwindow.h"

#include "app/boards/board/boardsounds.h"
#include "app/boards/board/engineanimationht.h"
#include "app/boards/board/squarenames.h"
#include "app/boards/board/threadpriority.h"
#include "app/chess/move.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/position.h"
#include "platform/window/accessibility.h"

#include <algorithm>

namespace {

// The variant number of a position that breaks the rules (set-up studies): no drag images.
constexpr int kIllegalPositionVariant = 5;

bool IsBoardCoordinate(int value) {
    return value >= 0 && value <= 7;
}

} // namespace

BoardWindow::BoardWindow(Window* parent, BoardParams* settings, bool coordinates)
    : Window(parent, 0, WinKindChild), coordinates(coordinates), settings(settings) {
    Show();
}

BoardWindow::~BoardWindow() = default;

// ---- Window ----

void BoardWindow::MouseButtonDown(const MouseEvent& event) {
    // Has to come before either drag flag is set, because the priority to return to is saved only
    // while both are clear.
    RaisePressPriority();
    // While a mark is being drawn, further presses are ignored; the next release ends the mark.
    if (markDragging)
        return;
    if (inputEnabled) {
        if (lastMoveMarked) {
            RedrawSquare(lastMoveSquare);
            lastMoveMarked = false;
        }
        if (IsOnSquares(event.GetPosPixel(), geometry)) {
            const std::int32_t color = MarkingColorOf(event);
            if (color != 0) {
                int file = -1;
                int rank = -1;
                SquareAt(event.GetPosPixel(), file, rank);
                // If no square is found, the gesture still runs until its release, but markStart
                // then keeps MouseButtonUp from marking anything.
                markStart = IsBoardCoordinate(file) && IsBoardCoordinate(rank)
                                ? static_cast<std::uint8_t>(MakeSquare(file, rank))
                                : kNoSquare;
                markColor = color;
                markDragging = true;
                // With the mouse captured, the release arrives here even when it happens outside
                // the window.
                CaptureMouse();
                return;
            }
            // The links called in PointerDown may destroy this board, so the member is written
            // afterwards only if the board still exists.
            const std::weak_ptr<char> board = lifetime;
            inPointerEvent = true;
            PointerDown(event);
            if (!Gone(board))
                inPointerEvent = false;
            return;
        }
    }
    // Reached when input is off or the press lies beside the squares. On the squares, a right
    // click is reported at the release instead, by PointerUp.
    if (event.IsRight())
        rightClick.Call(const_cast<MouseEvent*>(&event));
}

// Gives 0 when the press is not a marking one. Mod2 alone gives green, Mod2 with Mod1 yellow, and
// Mod2 with Shift red, also when Mod1 is held too. A plain right press marks only when
// plainRightMarks is on and no modifier is held.
std::int32_t BoardWindow::MarkingColorOf(const MouseEvent& event) const {
    if (dragging || !marksEnabled)
        return 0;
    if (plainRightMarks && event.IsRight() && event.GetModifier() == 0)
        return plainRightColor;
    if (!event.IsMod2())
        return 0;
    if (event.IsShift())
        return kMarkRed;
    return event.IsMod1() ? kMarkYellow : kMarkGreen;
}

void BoardWindow::MouseButtonUp(const MouseEvent& event) {
    if (markDragging) {
        markDragging = false;
        int file = -1;
        int rank = -1;
        SquareAt(event.GetPosPixel(), file, rank);
        ReleaseMouse();
        // A release off the board, or a mark that began on no square, ends the gesture and changes
        // nothing.
        if (IsBoardCoordinate(file) && IsBoardCoordinate(rank) && markStart != kNoSquare)
            EndMarking(MakeSquare(file, rank));
    } else {
        const std::weak_ptr<char> board = lifetime;
        inPointerEvent = true;
        PointerUp(event);
        if (Gone(board))
            return;
        inPointerEvent = false;
    }
    markStart = kNoSquare;
    AfterPointerEvent();
    // Comes last, when the flags are settled: if PointerUp ignored the release of another button,
    // dragging is still set and the raised priority stays.
    RestorePressPriority();
}

void BoardWindow::EndMarking(int square) {
    if (square != markStart) {
        ToggleMarkArrow(square);
        return;
    }
    std::int32_t& color = marks.squares.At(square);
    // The same colour again clears the square, another colour replaces it: green on green gives 0,
    // green on red gives green.
    color = color == markColor ? 0 : markColor;
    DrawSquareOnBoth(square);
    // Drawing the square has painted over the arrows that cross it, so those are drawn again on
    // each device.
    if (memory != nullptr)
        RedrawArrowsAt(*memory, square);
    RedrawArrowsAt(*this, square);
    squareColorsChanged.Call(static_cast<BoardView*>(this));
}

// An arrow is known by its two squares. If none is held between them, the new one is added; one of
// the same colour is removed; one of another colour is removed and the new one added at the end of
// the list. The loop stops right after RemoveAt, so the shifted indices do no harm.
void BoardWindow::ToggleMarkArrow(int square) {
    const BoardArrow arrow{static_cast<std::uint8_t>(markColor), markStart,
                           static_cast<std::uint8_t>(square)};
    bool found = false;
    for (std::uint16_t i = 0; i < marks.arrows.GetCount(); ++i) {
        const BoardArrow held = marks.arrows.GetAt(i);
        if (held.from == arrow.from && held.to == arrow.to) {
            found = true;
            marks.arrows.RemoveAt(i);
            if (held.color != arrow.color)
                marks.arrows.Add(arrow);
            break;
        }
    }
    if (!found)
        marks.arrows.Add(arrow);
    // A removed arrow disappears only by painting the squares beneath it; the arrows that remain
    // then go on top.
    RedrawAllSquares();
    if (memory != nullptr)
        DrawMarkArrows(*memory, marks.arrows, shown, geometry);
    DrawMarkArrows(*this, marks.arrows, shown, geometry);
    // Called after a removal too, with the arrow just drawn by the user.
    arrowChanged.Call(this, arrow);
}

void BoardWindow::MouseMove(const MouseEvent& event) {
    const Point point = event.GetPosPixel();
    // Done before the square is looked up, so the pointer offset also follows the mouse beside the
    // squares, where the rest of this method is skipped.
    SetPointerPosition(point.X(), point.Y());
    int file = -1;
    int rank = -1;
    SquareAt(point, file, rank);
    if (file == -1 || rank == -1)
        return;
    const int square = MakeSquare(file, rank);
    if ((PieceAt(square) != 0 && IsMovable(square) && inputEnabled) || dragging) {
        SetGrabPointer(true);
        ChangePointer(kGrabPointer, true);
    } else {
        SetGrabPointer(false);
        ResetArrowPointer();
    }
    if (lastMoveMarked) {
        RedrawSquare(lastMoveSquare);
        // Redrawing the last move's square may have cut through arrows, so they are drawn over it
        // again.
        if (memory != nullptr)
            DrawMarkArrows(*memory, marks.arrows, shown, geometry);
        DrawMarkArrows(*this, marks.arrows, shown, geometry);
        lastMoveMarked = false;
    }
    // Without drag images no piece is seen to move, but the hover square is still followed and
    // dragOver is still called.
    if (!dragging || !(pieceLifted || !dragImages))
        return;
    // dragOver is called once for each square entered, not for each pixel. The old target is
    // hidden while hoverSquare still names it, and the new one is shown after the change.
    if (square != hoverSquare) {
        HideDragTarget();
        hoverSquare = square;
        ShowDragTarget();
        dragOver.Call(static_cast<BoardView*>(this));
    }
    // Taking off the offset keeps the piece under the same point of the pointer: pressed at (130,
    // 75) on a square with origin (101, 51), the offset is (29, 24), and a move to (200, 100) puts
    // the image at (171, 76).
    MoveDragImage(point.X() - dragOffset[0], point.Y() - dragOffset[1]);
}

void BoardWindow::ChangePointer(const char* name) {
    Window::ChangePointer(name);
}

void BoardWindow::ChangePointer(unsigned id, bool setNow) {
    Window::ChangePointer(id, setNow);
}

// ---- The press and the release of a drag ----

void BoardWindow::PointerDown(const MouseEvent& event) {
    const std::weak_ptr<char> board = lifetime;
    // Readable by the links called during the press; it goes back to 0 once the press is handled.
    modifiers = event.GetModifier();
    if (!dragging) {
        Update();
        leftDrag = event.IsLeft();
        const Point point = event.GetPosPixel();
        int file = -1;
        int rank = -1;
        SquareAt(point, file, rank);
        int x = 0;
        int y = 0;
        if (!IsBoardCoordinate(file) || !IsBoardCoordinate(rank)) {
            modifiers = 0;
            return; // a board that cannot place the point takes no press
        }
        SquareOriginAt(event, geometry, x, y);
        const int square = MakeSquare(file, rank);
        pickSquare = static_cast<std::uint8_t>(square);
        // pickSquare is set beforehand so that the owner can read which square was pressed. A
        // right press is not reported here.
        if (leftDrag)
            squarePressed.Call(static_cast<BoardView*>(this));
        if (Gone(board))
            return;
        pieceLifted = false;
        // A right press also starts a drag, but lifts no piece; PointerUp needs it to recognise a
        // right click on one square.
        dragging = true;
        CaptureMouse();
        fromSquare = static_cast<std::uint8_t>(square);
        dragOffset[0] = static_cast<std::int16_t>(point.X() - x);
        dragOffset[1] = static_cast<std::int16_t>(point.Y() - y);
        const int piece = PieceAt(square);
        if (piece != 0 && leftDrag) {
            pieceLifted = true;
            toSquare = fromSquare;
            if (piecePick != nullptr)
                piecePick->BoardPiecePicked(*this);
            // With a dragOver link, the mark arrows go when a piece is lifted. Their squares are
            // redrawn while the list still names them, and only then is the list cleared.
            if (dragOver.IsSet()) {
                if (memory != nullptr)
                    RedrawArrowSquares(*memory);
                RedrawArrowSquares(*this);
                marks.arrows.Clear();
            }
            // The square is emptied before the image begins, so the piece is not seen twice, once
            // at home and once under the pointer.
            if (dragImages) {
                if (memory != nullptr)
                    DrawEmptySquare(*memory, square);
                DrawEmptySquare(*this, square);
            }
            SetGrabPointer(true);
            ChangePointer(kGrabPointer, true);
            if (dragImages && hintSquare >= 0)
                MarkHintSquare(hintSquare);
            // A hint serves for one lift only, whether or not it was marked.
            hintSquare = -1;
            if (dragImages) {
                // The starting place is kept so that OtherButtonDuringDrag can begin the image
                // again.
                dragImagePos[0] = static_cast<std::int16_t>(x);
                dragImagePos[1] = static_cast<std::int16_t>(y);
                BeginDragImage(piece, x, y, square);
            }
        }
        if (doubleClick.IsSet() && event.GetClicks() > 1)
            doubleClick.Call(static_cast<BoardView*>(this));
        if (Gone(board))
            return;
    } else {
        const bool otherPressed = leftDrag ? event.IsRight() : event.IsLeft();
        if (otherPressed && otherButton.IsSet())
            OtherButtonDuringDrag();
        if (Gone(board))
            return;
    }
    AfterPointerEvent();
    modifiers = 0;
}

// The image is taken away before the owner's call and begun again after it. The test runs a second
// time because the owner may have changed the position: if the picked square is now empty, no
// image comes back.
void BoardWindow::OtherButtonDuringDrag() {
    const auto lifted = [this] {
        return pickSquare != kNoSquare && PieceAt(pickSquare) != 0 && dragImages;
    };
    if (lifted())
        EndDragImage();
    otherButton.Call(static_cast<BoardView*>(this));
    if (!lifted())
        return;
    if (memory != nullptr)
        DrawEmptySquare(*memory, pickSquare);
    DrawEmptySquare(*this, pickSquare);
    BeginDragImage(PieceAt(pickSquare), dragImagePos[0], dragImagePos[1], pickSquare);
}

bool BoardWindow::TriggerOtherButton() {
    if (!dragging || !otherButton.IsSet())
        return false;
    OtherButtonDuringDrag();
    return true;
}

void BoardWindow::PointerUp(const MouseEvent& event) {
    if (!dragging)
        return;
    // A release that names both buttons, or the button that did not start the drag, leaves
    // the drag going.
    if (event.IsLeft() && event.IsRight())
        return;
    if (leftDrag != event.IsLeft())
        return;
    int file = -1;
    int rank = -1;
    // The square is found from the centre of the dragged piece, not from the tip of the pointer.
    DropSquareAt(event, geometry, file, rank);
    // Cleared before the mouse is released and the links are called, so code they reach sees the
    // drag as finished.
    dragging = false;
    modifiers = event.GetModifier();
    if (pieceLifted || !dragImages) {
        HideDragTarget();
        EndDragImage();
    }
    ReleaseMouse();
    const std::weak_ptr<char> board = lifetime;
    if (!IsBoardCoordinate(file) || !IsBoardCoordinate(rank)) {
        // A drop off the board still reaches dropQuery; the owner recognises it by pickSquare
        // being kNoSquare. No moveEntered follows.
        pickSquare = kNoSquare;
        if (pieceLifted && dragImages)
            DrawPieceBack(fromSquare);
        dropQuery.Call(static_cast<BoardView*>(this));
        if (!Gone(board))
            modifiers = 0;
        return;
    }
    // DropSquareAt counts as if white were at the bottom. On a flipped board both numbers are
    // mirrored, so file 4, rank 3 becomes file 3, rank 4, unless the derived board says its answer
    // is already turned.
    if (!DropSquareIsOriented() && IsFlipped()) {
        file = 7 - file;
        rank = 7 - rank;
    }
    toSquare = pickSquare = static_cast<std::uint8_t>(MakeSquare(file, rank));
    // Accepted unless the owner clears the flag in dropQuery, so a board without that link takes
    // every drop.
    acceptDrop = true;
    const bool rightRelease = !leftDrag;
    if (!rightRelease)
        dropQuery.Call(static_cast<BoardView*>(this));
    if (Gone(board))
        return;
    if (acceptDrop && !rightRelease && fromSquare != toSquare) {
        if (pieceLifted && piecePick != nullptr)
            piecePick->BoardPiecePicked(*this);
        moveEntered.Call(static_cast<BoardView*>(this));
        if (Gone(board))
            return;
    } else {
        // The lifted piece goes back where it was taken from; a piece on the drop square is
        // drawn again over whatever the drag left there.
        if (pieceLifted && dragImages) {
            DrawPieceBack(fromSquare);
            if (pickSquare != kNoSquare && pickSquare != fromSquare)
                DrawPieceBack(pickSquare);
        }
        // Pressed and released on the same square counts as a right click; a right drag to another
        // square does nothing.
        if (rightRelease && toSquare == fromSquare)
            rightClick.Call(const_cast<MouseEvent*>(&event));
        if (Gone(board))
            return;
    }
    AfterPointerEvent();
    modifiers = 0;
}

// Draws nothing on an empty square, which is possible because dropQuery may have changed the
// position before this runs.
void BoardWindow::DrawPieceBack(int square) {
    const int piece = PieceAt(square);
    if (piece == 0)
        return;
    DrawPiece(*this, piece, square);
    if (memory != nullptr)
        DrawPiece(*memory, piece, square);
}

// Ends the gesture without calling any link, so the owner hears of neither a drop nor a move.
// pickSquare is reset last because the redraw still needs it.
void BoardWindow::CancelDrag() {
    if (dragging) {
        if (pieceLifted)
            EndDragImage();
        ReleaseMouse();
        if (pickSquare != kNoSquare)
            RedrawSquare(pickSquare);
    } else if (markDragging) {
        ReleaseMouse();
    }
    dragging = false;
    markDragging = false;
    markStart = kNoSquare;
    pickSquare = kNoSquare;
}

// The move is dropped if a square is out of range or both are the same. While the user drags a
// piece there is no animation, but the move is still marked.
void BoardWindow::PrepareForeignMove(const ::Move& move) {
    if (move.from >= 64 || move.to >= 64 || move.from == move.to)
        return;
    if (!dragging)
        AnimateMoves(move, ::Move(), ::Move(), false, false);
    MarkLastMove(move);
}

// ---- Pixels and squares ----

void BoardWindow::SquareOriginAt(const MouseEvent& event, const BoardGeometry& layout, int& x,
                                 int& y) {
    int file = -1;
    int rank = -1;
    SquareAt(event.GetPosPixel(), file, rank);
    // With squares of 50 pixels and an Offset() of 10, file 4, rank 3 starts at (211, 211);
    // flipped, column and row are both 3 and it starts at (161, 161). The caller must have checked
    // that the point is on a square.
    const int column = layout.flipped ? 7 - file : file;
    const int row = layout.flipped ? rank : 7 - rank;
    x = column * layout.squareWidth + layout.Offset() + 1;
    y = row * layout.squareHeight + layout.Offset() + 1;
}

// Takes the image's left edge (pointer less drag offset), adds half a square and divides. With
// width 50, Offset() 10 and a drag offset of 20, a pointer at x = 130 gives (25 + 130 - 20 - 10 -
// 1) / 50 = 2, the c-file. The result can lie outside 0 to 7, so callers must check it.
void BoardWindow::DropSquareAt(const MouseEvent& event, const BoardGeometry& layout, int& file,
                               int& rank) {
    file = rank = -1;
    if (layout.squareWidth <= 0 || layout.squareHeight <= 0)
        return; // not laid out yet: no square
    const Point point = event.GetPosPixel();
    const int off = layout.Offset();
    // The quotients round toward zero: a piece centre that overshoots the a-file or the top
    // row by less than a square width lands on that file or row, not off the board.
    file = (layout.squareWidth / 2 + point.X() - dragOffset[0] - off - 1) / layout.squareWidth;
    rank =
        7 - (layout.squareHeight / 2 + point.Y() - dragOffset[1] - off - 1) / layout.squareHeight;
}

// Both bounds are excluded, and the width serves for both directions, so the squares are taken to
// be as high as they are wide.
bool BoardWindow::IsOnSquares(const Point& point, const BoardGeometry& layout) {
    const int off = layout.Offset();
    const int end = off + 8 * layout.squareWidth;
    return off < point.X() && point.X() < end && off < point.Y() && point.Y() < end;
}

// Stores the pointer relative to the middle of the board. The divisor is four squares, half the
// board: with 50-pixel squares it is 200, so x = 300 gives 0.5 and x = 0 gives -1. Before layout
// the width is 0, and the offset is set to 0 instead of dividing.
void BoardWindow::SetPointerPosition(int x, int y) {
    const double quarter = 4.0 * geometry.squareWidth;
    if (quarter == 0) {
        pointerX = pointerY = 0;
        return;
    }
    pointerX = (x - quarter) / quarter;
    pointerY = (y - quarter) / quarter;
}

void BoardWindow::GetPointerOffset(double& x, double& y) {
    const double sign = IsFlipped() ? -1.0 : 1.0;
    x = sign * pointerX;
    y = sign * pointerY;
}

// ---- Squares, marks and the keyboard cursor ----

void BoardWindow::RedrawSquare(int square) {
    // Squares out of range are ignored here; DrawSquareOnBoth has no such check and relies on its
    // callers.
    if (square < 0 || square > 63)
        return;
    const int piece = PieceAt(square);
    if (piece != 0) {
        DrawPiece(*this, piece, square);
        if (memory != nullptr)
            DrawPiece(*memory, piece, square);
        return;
    }
    DrawEmptySquare(*this, square);
    if (memory != nullptr)
        DrawEmptySquare(*memory, square);
}

void BoardWindow::DrawSquareOnBoth(int square) {
    const int piece = PieceAt(square);
    for (OutputDevice* device : {memory, static_cast<OutputDevice*>(this)}) {
        if (device == nullptr)
            continue;
        if (piece != 0)
            DrawPiece(*device, piece, square);
        else
            DrawEmptySquare(*device, square);
    }
}

void BoardWindow::MoveKeyboardCursor(int fileStep, int rankStep) {
    // Steps are meant as seen on the screen, so on a flipped board a step to the right from e4
    // leads to d4.
    if (IsFlipped()) {
        fileStep = -fileStep;
        rankStep = -rankStep;
    }
    if (keyboardCursor < 0)
        keyboardCursor = 0;
    const auto drawOnWindow = [this](int square) {
        const int piece = PieceAt(square);
        if (piece != 0)
            DrawPiece(*this, piece, square);
        else
            DrawEmptySquare(*this, square);
    };
    // The old mark is cleared before the new one is set. At the edge the clamp can leave the
    // cursor on the same square, and in the other order its mark would be lost.
    marks.squares.At(keyboardCursor) = 0;
    drawOnWindow(keyboardCursor);
    const int file = std::clamp(FileOfSquare(keyboardCursor) + fileStep, 0, 7);
    const int rank = std::clamp(RankOfSquare(keyboardCursor) + rankStep, 0, 7);
    keyboardCursor = MakeSquare(file, rank);
    marks.squares.At(keyboardCursor) = kMarkBlue;
    drawOnWindow(keyboardCursor);
}

// ---- Screen readers and the keyboard ----

int BoardWindow::SquareOfItem(int item) const {
    // Items run row by row from the top left as displayed. Item 12 is row 1, column 4: e7 with
    // white at the bottom, d2 on a flipped board. ItemOfSquare is the exact inverse and must
    // change together with this.
    const int row = item / 8;
    const int column = item % 8;
    const int file = IsFlipped() ? 7 - column : column;
    const int rank = IsFlipped() ? row : 7 - row;
    return MakeSquare(file, rank);
}

int BoardWindow::ItemOfSquare(int square) const {
    const int file = FileOfSquare(square);
    const int rank = RankOfSquare(square);
    const int column = IsFlipped() ? 7 - file : file;
    const int row = IsFlipped() ? rank : 7 - rank;
    return row * 8 + column;
}

bool BoardWindow::DescribeAccessible(plat::AccessibleQuery& query) {
    query.role = plat::AccessibleRole::List;
    query.name = "Chess board";
    query.description = lastMoveText.Len() != 0 ? std::string("Last move: ") + lastMoveText.GetStr()
                                                : std::string();
    query.selectableItems = true;
    query.items.reserve(64);
    for (int item = 0; item < 64; ++item) {
        const int square = SquareOfItem(item);
        plat::AccessibleItem entry;
        entry.role = plat::AccessibleRole::ListItem;
        entry.name = SquareDescription(square, PieceAt(square));
        entry.selected = square == keyboardPick;
        entry.focused = square == keyboardCursor;
        // Before the layout the items have names but keep their default rectangles. The item
        // number already gives the displayed row and column, so no flip is needed here.
        if (geometry.squareWidth > 0 && geometry.squareHeight > 0) {
            const int left = (item % 8) * geometry.squareWidth + geometry.Offset() + 1;
            const int top = (item / 8) * geometry.squareHeight + geometry.Offset() + 1;
            entry.rect =
                plat::RECT{left, top, left + geometry.squareWidth, top + geometry.squareHeight};
        }
        query.items.push_back(std::move(entry));
    }
    query.actions = {plat::AccessibleSelect};
    return true;
}

bool BoardWindow::DoAccessibleAction(int action, int item) {
    if ((action != plat::AccessibleSelect && action != plat::AccessiblePress) || item < 0 ||
        item >= 64)
        return false;
    // Items count from 0 here, while the events sent to screen readers carry the item number plus
    // one.
    const int square = SquareOfItem(item);
    if (keyboardCursor != square) {
        if (keyboardCursor >= 0) {
            marks.squares.At(keyboardCursor) = 0;
            DrawSquareOnBoth(keyboardCursor);
        }
        keyboardCursor = square;
        // Without the focus the cursor moves but gets no blue mark; OnSetFocus draws it later.
        if (HasFocus())
            MarkKeyboardCursor();
    }
    PickOrDrop(square);
    return true;
}

bool BoardWindow::KeyInput(const KeyEvent& event) {
    const KeyCode& key = event.GetKeyCode();
    if (!HasFocus() || !key.IsPure())
        return Window::KeyInput(event);
    switch (key.GetCode()) {
    case KEY_LEFT:
        StepKeyboardCursor(-1, 0);
        return true;
    case KEY_RIGHT:
        StepKeyboardCursor(1, 0);
        return true;
    case KEY_UP:
        StepKeyboardCursor(0, 1);
        return true;
    case KEY_DOWN:
        StepKeyboardCursor(0, -1);
        return true;
    case KEY_SPACE:
    case KEY_RETURN:
        if (keyboardCursor >= 0)
            PickOrDrop(keyboardCursor);
        return true;
    case KEY_ESCAPE:
        // Escape is used up only when there is a pick to cancel; otherwise the base window gets
        // it.
        if (keyboardPick == kNoSquare)
            return Window::KeyInput(event);
        CancelKeyboardPick();
        return true;
    default:
        return Window::KeyInput(event);
    }
}

void BoardWindow::OnSetFocus() {
    Window::OnSetFocus();
    // Chosen only the first time; later the cursor is still where it was when the focus left.
    if (keyboardCursor < 0)
        keyboardCursor = MakeSquare(4, IsFlipped() ? 6 : 1); // e2, or e7 seen from black
    MarkKeyboardCursor();
    // Child ids begin at 1 because 0 is CHILDID_SELF, the board as a whole.
    plat::NotifyWinEvent(plat::EVENT_OBJECT_FOCUS, GetHWND(), plat::OBJID_CLIENT,
                         ItemOfSquare(keyboardCursor) + 1);
}

void BoardWindow::OnLoseFocus() {
    Window::OnLoseFocus();
    // Only the blue mark is taken away, so a picked square under the cursor stays yellow. The
    // cursor itself keeps its square.
    if (keyboardCursor >= 0 && marks.squares.At(keyboardCursor) == kMarkBlue) {
        marks.squares.At(keyboardCursor) = 0;
        DrawSquareOnBoth(keyboardCursor);
    }
}

void BoardWindow::MarkKeyboardCursor() {
    if (keyboardCursor < 0 || keyboardCursor > 63)
        return;
    marks.squares.At(keyboardCursor) = kMarkBlue;
    DrawSquareOnBoth(keyboardCursor);
}

void BoardWindow::StepKeyboardCursor(int fileStep, int rankStep) {
    // Set here because MoveKeyboardCursor would otherwise begin at square 0. The step then applies
    // at once: the first press of Up with white at the bottom goes from e2 to e3.
    if (keyboardCursor < 0)
        keyboardCursor = MakeSquare(4, IsFlipped() ? 6 : 1);
    const int before = keyboardCursor;
    // The picked square keeps its own mark when the cursor leaves it.
    MoveKeyboardCursor(fileStep, rankStep);
    if (before == keyboardPick) {
        marks.squares.At(before) = kMarkYellow;
        DrawSquareOnBoth(before);
    }
    plat::NotifyWinEvent(plat::EVENT_OBJECT_FOCUS, GetHWND(), plat::OBJID_CLIENT,
                         ItemOfSquare(keyboardCursor) + 1);
}

void BoardWindow::CancelKeyboardPick() {
    if (keyboardPick == kNoSquare)
        return;
    const int square = keyboardPick;
    keyboardPick = kNoSquare;
    // If the cursor stands on the square and the board has the focus, the cursor's blue takes the
    // place of the pick's yellow; otherwise the mark goes.
    marks.squares.At(square) = square == keyboardCursor && HasFocus() ? kMarkBlue : 0;
    DrawSquareOnBoth(square);
    plat::NotifyWinEvent(plat::EVENT_OBJECT_SELECTION, GetHWND(), plat::OBJID_CLIENT,
                         ItemOfSquare(square) + 1);
}

void BoardWindow::PickOrDrop(int square) {
    if (!inputEnabled || square < 0 || square > 63)
        return;
    // The first call picks a square and needs a piece on it; the second either puts the piece down
    // or enters a move. Whether the move is allowed is left to the owner's dropQuery.
    if (keyboardPick == kNoSquare) {
        if (PieceAt(square) == 0)
            return;
        keyboardPick = static_cast<std::uint8_t>(square);
        // The same members a mouse press fills, so the owner's links read them in the same way.
        fromSquare = toSquare = pickSquare = static_cast<std::uint8_t>(square);
        modifiers = 0;
        squarePressed.Call(static_cast<BoardView*>(this));
        if (piecePick != nullptr)
            piecePick->BoardPiecePicked(*this);
        marks.squares.At(square) = kMarkYellow;
        DrawSquareOnBoth(square);
        plat::NotifyWinEvent(plat::EVENT_OBJECT_SELECTION, GetHWND(), plat::OBJID_CLIENT,
                             ItemOfSquare(square) + 1);
        return;
    }
    const int from = keyboardPick;
    // The pick ends before the owner is asked, so its mark is gone when the move is carried out.
    // Choosing the picked square again merely cancels.
    CancelKeyboardPick();
    if (from == square)
        return;
    // The move goes to the owner as a drop's does: asked first, then told.
    fromSquare = static_cast<std::uint8_t>(from);
    toSquare = pickSquare = static_cast<std::uint8_t>(square);
    modifiers = 0;
    acceptDrop = true;
    dropQuery.Call(static_cast<BoardView*>(this));
    if (acceptDrop)
        moveEntered.Call(static_cast<BoardView*>(this));
}

void BoardWindow::ShowLastMoveText(const SString& text) {
    if (HasFocus())
        MarkKeyboardCursor();
    // An unchanged text raises no event, so a screen reader is not told the same move twice.
    if (text == lastMoveText)
        return;
    lastMoveText = text;
    plat::NotifyWinEvent(plat::EVENT_OBJECT_DESCRIPTIONCHANGE, GetHWND(), plat::OBJID_CLIENT,
                         plat::CHILDID_SELF);
}

void BoardWindow::SetHintSquare(int square) {
    hintSquare = square;
}

void BoardWindow::SetMoveSquares(int from, int to) {
    fromSquare = static_cast<std::uint8_t>(from);
    toSquare = static_cast<std::uint8_t>(to);
}

void BoardWindow::SetBoardVariant(const Position& position) {
    // In that variant a drag still enters moves, but the piece stays drawn on its square instead
    // of following the pointer.
    dragImages = position.GetVariant() != kIllegalPositionVariant;
}

void BoardWindow::SetDragOverLink(const Link& link) {
    dragOver = link;
}

void BoardWindow::SetWaitingForInput(bool on) {
    waitingForInput = on;
}

void BoardWindow::PlayMoveSound(const Position& position, const ::Move& move) {
    if (!sounds)
        return;
    const bool flipped = IsFlipped();
    sounds->SetListenerOrientation(0, 0, flipped ? 1 : -1);
    // The place is counted from the board's middle and mirrored for a flipped board. A move to g1
    // (file 6, rank 0) sounds at x = 2, z = -4, or at x = -2, z = 4 when flipped.
    const double sign = flipped ? -1.0 : 1.0;
    sounds->PlayMoveSounds(position, move, flipped, sign * (FileOfSquare(move.to) - 4), 0,
                           sign * (RankOfSquare(move.to) - 4), 0, 0, 0);
}

void BoardWindow::ShowEngineAnimation(EngineAnimation& animation) {
    animation.Show(*this);
}

void BoardWindow::AnimateEngineLine(const std::uint16_t* table, GameCursor* cursor,
                                    const EvaluatedVariation& line) {
    if (table == nullptr || cursor == nullptr || !CanShowEngineAnimation())
        return;
    // The animation lives only for this call, so ShowEngineAnimation must be finished with it when
    // it returns.
    EngineAnimationHT animation(table, cursor, line);
    ShowEngineAnimation(animation);
}

void BoardWindow::ShowSquaresAndArrows(const SquareMap& squares, const ArrowList& arrows,
                                       bool redrawAll) {
    // A local value that hides the member of the same name; the board's own marks change only
    // through SetMarks.
    BoardMarks marks;
    marks.squares = squares;
    marks.arrows = arrows;
    SetMarks(marks, redrawAll);
}

void BoardWindow::DrawWithMarks(const Board& board, const BoardMarks& marks) {
    ShowPositionWithMarks(board, marks, false);
    Update();
}

// ---- Priority of the user-interface thread while a button is held ----

void BoardWindow::RaisePressPriority() {
    // Only the press that starts a gesture keeps the priority to return to; a second button
    // during the gesture would otherwise keep the raised one.
    if (!dragging && !markDragging) {
        pressThread = std::this_thread::get_id();
        pressPriority = UiThreadPriority::Get();
    }
    UiThreadPriority::Set(UiThreadPriority::kAboveNormal);
}

// Must run after the drag flags are cleared. While either is set the gesture goes on and the
// raised priority is kept.
void BoardWindow::RestorePressPriority() {
    if (!dragging && !markDragging)
        UiThreadPriority::Set(pressPriority);
}

// ---- Operations without behaviour in the base ----

void BoardWindow::InvalidateSquare(int) {}
void BoardWindow::ShowDragTarget() {}
void BoardWindow::HideDragTarget() {}
void BoardWindow::SetMarks(const BoardMarks&, bool) {}
void BoardWindow::ClearMarks() {}
void BoardWindow::RedrawArrowSquares(OutputDevice&) {}
int BoardWindow::GetDisplayMode() {
    return 2;
}
void BoardWindow::RefreshScene() {}
void BoardWindow::Reserved1() {}
void BoardWindow::Initialize() {}
void BoardWindow::Rebuild() {}
void BoardWindow::Reserved2() {}
// With this answer the board takes no drag, since PointerDown returns when it gets no square; a
// derived board must supply the lookup.
void BoardWindow::SquareAt(const Point&, int& file, int& rank) {
    file = rank = -1;
}
// Callers draw an occupied square with this call alone, without DrawEmptySquare first, so an
// override has to paint the square and its mark beneath the piece too.
void BoardWindow::DrawPiece(OutputDevice&, int, int) {}
void BoardWindow::DrawEmptySquare(OutputDevice&, int) {}
void BoardWindow::RedrawAllSquares() {}
void BoardWindow::DrawArrows(const std::vector<BoardDrawArrow>&) {}
void BoardWindow::DrawMarkArrows(OutputDevice&, const ArrowList&, const Board&,
                                 const BoardGeometry&) {}
void BoardWindow::RedrawArrowsAt(OutputDevice&, int) {}
void BoardWindow::BeginDragImage(int, int, int, int) {}
// Also called when no image was begun, as at a release with dragImages off, so an override must
// accept that.
void BoardWindow::EndDragImage() {}
void BoardWindow::MoveDragImage(int, int) {}
void BoardWindow::SceneHook1(int, int) {}
void BoardWindow::SceneHook2(int) {}
void BoardWindow::BeforeDestroy() {}
void BoardWindow::SceneNewGame() {}
Link BoardWindow::GetSceneLink() {
    return Link();
}
void BoardWindow::Detach() {}
// False makes PointerUp mirror the drop square on a flipped board; an override whose squares are
// already turned answers true.
bool BoardWindow::DropSquareIsOriented() {
    return false;
}
bool BoardWindow::IsSceneBusy() {
    return false;
}
bool BoardWindow::HasScene() {
    return false;
}
void BoardWindow::SceneGameLoaded() {}
void BoardWindow::SceneHook3() {}
void BoardWindow::SceneHook4() {}
void BoardWindow::ShowGameText(const SString&) {}
void BoardWindow::SceneHook5(int*) {}
bool BoardWindow::Reserved3() {
    return true;
}
void BoardWindow::Reserved4() {}
void BoardWindow::SceneHook6(const SString&) {}
void BoardWindow::UseFastAnimation() {}
int BoardWindow::SceneHook7(const std::vector<::Move>&, int) {
    return 0;
}
void BoardWindow::SceneHook8() {}
void BoardWindow::CreateSounds() {}
void BoardWindow::SceneHook9(int) {}
void BoardWindow::SceneHook10(int, int) {}
// While this is false, AnimateEngineLine returns before it builds an animation.
bool BoardWindow::CanShowEngineAnimation() {
    return false;
}
void BoardWindow::SceneHook11() {}
void BoardWindow::SetGrabPointer(bool) {}
// A completed drop runs this twice, at the end of PointerUp and again in MouseButtonUp, so an
// override must bear repeated calls.
void BoardWindow::AfterPointerEvent() {}
void BoardWindow::Reserved5(int, int, int, int) {}
void BoardWindow::SceneHook12(double) {}
void BoardWindow::Reserved6() {}
void BoardWindow::SceneHook13() {}
void BoardWindow::SceneHook14() {}
