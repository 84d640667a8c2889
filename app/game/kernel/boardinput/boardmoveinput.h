#pragma once
// BoardMoveInput: the road of a move made on a game kernel's board. It hears the board's
// callbacks: the left button pressed on a square, each release (single clicks collect the two
// squares of a move, or one click completes it by the one-click level), the move dropped or
// clicked, and the marks the user toggles. A board move is checked against the legal moves of
// the current position: refused with a warning, queued while the kernel takes no move, taken
// back by dragging the last move back, handed to an open training question, or, with its
// promotion piece, replayed along the line or entered through the kernel.
#include "app/game/kernel/boardview.h"

#include <cstdint>

struct BoardArrow;
class SquareMap;

namespace GameDocument {

class MiniGameKernel;

class BoardMoveInput : private BoardMoveListener,
                       private BoardSquareListener,
                       private BoardDropListener,
                       private BoardMarkListener,
                       private BoardOtherButtonListener {
public:
    // The board road of the kernel; the kernel owns the part and outlives it.
    explicit BoardMoveInput(MiniGameKernel& kernel) : kernel(kernel) {}
    BoardMoveInput(const BoardMoveInput&) = delete;
    BoardMoveInput& operator=(const BoardMoveInput&) = delete;

    // Binds the board's six callbacks to this part; Unbind empties them.
    void Bind(BoardView& board);
    static void Unbind(BoardView& board);

    // A square is pressed or a board move is being made.
    bool IsBusy() const { return squarePressed || moveInProgress; }
    // Forgets the squares clicked so far (the position was shown again).
    void ForgetClicks() { clickCount = 0; }
    // Ends the kernel's board's drag when a square is pressed.
    void CancelDrag();
    // While a square is pressed: when the dragged piece can no longer move, the drag ends;
    // otherwise the board marks the drag's square again.
    void CheckDrag();

    // The left button went down on the square: the arrows shown go when the board marks.
    void OnBoardSquarePressed(BoardView& view, int square) override;
    // The drop question of the board: collects single clicks into a move.
    void OnBoardSquareClicked(BoardView& view, const BoardMove& drop) override;
    // Completes a move from one clicked square by the one-click level; true when it did.
    bool CompleteOneClickMove(int square);
    // Hands the from-squares of the kernel's legal moves to its board, in the order of the
    // move list and at most as many as the board takes; nothing without a board.
    void HandMovableSquares();

private:
    // A move dropped on the board (or completed by clicks); ignored while one is being made.
    void BoardMoveEntered(BoardView& view, const BoardMove& move) override;
    // The user coloured squares or toggled an arrow: the last move's marks follow.
    void OnBoardSquaresMarked(BoardView& view, const SquareMap& squares) override;
    void OnBoardArrowMarked(BoardView& view, const BoardArrow& arrow) override;
    // The other button during a drag: no notice is taken; being bound lets the board lift the
    // dragged piece off and on again.
    void OnBoardOtherButton(BoardView& /*view*/) override {}
    // The move the board reported, refused or completed on the board view.
    void EnterBoardMove(BoardView& view, const BoardMove& entered);
    // The refusal of a board move: the warning, the piece back on its square.
    void RefuseBoardMove(BoardView& view, int from);
    // Whether the one-click level allows a promotion without asking for this gesture.
    bool PromotesWithoutAsking(std::uint16_t gestureModifiers) const;
    // Steps forward along a move of the line that the board entered again.
    void ReplayNextMove(const Move& move);

    MiniGameKernel& kernel;
    bool moveInProgress = false;
    bool squarePressed = false;
    // The squares chosen by single clicks (from, to) and how many are chosen: 2 is a move.
    std::uint8_t clickSquares[2] = {BoardView::kNoSquare, BoardView::kNoSquare};
    int clickCount = 0;
};

} // namespace GameDocument
