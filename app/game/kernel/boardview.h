#pragma once
// BoardView: what a game kernel sees of the board it drives. Every board window derives from it,
// so the kernel binds a board's callbacks, reads the squares of its gestures and hands it
// positions, marks and moves without linking any window library.
//
// The gesture fields are written by the board while it follows the mouse; the owner reads them
// inside its callbacks (fromSquare, toSquare, pickSquare, modifiers) and may clear acceptDrop
// in the drop callback to stop the move callback. Squares are file * 8 + rank (a1 0, h8 63);
// 255 stands for no square.
#include "app/chess/board.h"
#include "app/core/data/boardmarks.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>

class EngineAnimation;
class EvaluatedVariation;
class GameCursor;
class Move;
class Position;
class BoardView;

// BoardMove: a move the user made on a board, as the board reports it: the squares the gesture
// went from and to (file * 8 + rank) and the modifier keys held when it ended. The board knows
// no promotion piece; the kernel asks for one when the move needs it.
struct BoardMove {
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    std::uint16_t modifiers = 0;
    bool operator==(const BoardMove&) const = default;
};

// BoardMoveListener: the owner that hears the moves the user makes on a board (its game
// kernel). The board still holds the gesture while it is told, so the owner may show the move
// on it or put the piece back.
class BoardMoveListener {
public:
    virtual void BoardMoveEntered(BoardView& board, const BoardMove& move) = 0;

protected:
    ~BoardMoveListener() = default;
};

// BoardPiecePickListener: the owner that hears a board's piece picks (its game kernel): a piece
// lifted (the board's fromSquare and toSquare the same square) and dropped on another square.
class BoardPiecePickListener {
public:
    virtual void BoardPiecePicked(BoardView& board) = 0;

protected:
    ~BoardPiecePickListener() = default;
};

// BoardSquareListener: the owner that hears the left button go down on a board's square (its
// game kernel, or a training that takes squares instead of moves).
class BoardSquareListener {
public:
    virtual void OnBoardSquarePressed(BoardView& board, int square) = 0;

protected:
    ~BoardSquareListener() = default;
};

// BoardOtherButtonListener: the owner that hears the other mouse button pressed while a drag
// goes on (its game kernel). While one is bound the board lifts the dragged piece off and on
// again around the call.
class BoardOtherButtonListener {
public:
    virtual void OnBoardOtherButton(BoardView& board) = 0;

protected:
    ~BoardOtherButtonListener() = default;
};

// BoardDropListener: the owner asked about each left-button release before the board reports
// a move (its game kernel). The drop goes from the square the gesture started on to the square
// released on (kNoSquare outside the board); a click has both the same. The owner may clear
// the board's acceptDrop to keep the move from being reported.
class BoardDropListener {
public:
    virtual void OnBoardSquareClicked(BoardView& board, const BoardMove& drop) = 0;

protected:
    ~BoardDropListener() = default;
};

// BoardMarkListener: the owner that hears the marks the user toggles on a board (its game
// kernel): the board's coloured squares after one changed, and the arrow drawn or removed.
class BoardMarkListener {
public:
    virtual void OnBoardSquaresMarked(BoardView& board, const SquareMap& squares) = 0;
    virtual void OnBoardArrowMarked(BoardView& board, const BoardArrow& arrow) = 0;

protected:
    ~BoardMarkListener() = default;
};

// BoardSignal: one of a board's channels to its owner, bound to at most one listener (not
// owned); an unbound signal is not called.
template <typename Listener> class BoardSignal {
public:
    void Bind(Listener* newListener) { listener = newListener; }
    bool IsSet() const { return listener != nullptr; }

protected:
    Listener* listener = nullptr;
};

// The board's channels. Each Call tells the listener what the board's gesture fields hold when
// it is called; a null board is not told.
class BoardMoveSignal : public BoardSignal<BoardMoveListener> {
public:
    // The gesture's fromSquare, toSquare and modifiers as a move.
    void Call(BoardView* board) const;
};

class BoardSquareSignal : public BoardSignal<BoardSquareListener> {
public:
    // The pressed square (pickSquare).
    void Call(BoardView* board) const;
};

class BoardOtherButtonSignal : public BoardSignal<BoardOtherButtonListener> {
public:
    void Call(BoardView* board) const;
};

class BoardDropSignal : public BoardSignal<BoardDropListener> {
public:
    // The drop from fromSquare to toSquare, or to kNoSquare when pickSquare is none.
    void Call(BoardView* board) const;
};

class BoardSquaresMarkSignal : public BoardSignal<BoardMarkListener> {
public:
    // The board's coloured squares.
    void Call(BoardView* board) const;
};

class BoardArrowMarkSignal : public BoardSignal<BoardMarkListener> {
public:
    void Call(BoardView* board, const BoardArrow& arrow) const;
};

class BoardView {
public:
    // No square.
    static constexpr std::uint8_t kNoSquare = 255;
    // Modifier bits of a gesture.
    static constexpr std::uint16_t kShift = 0x1000;
    static constexpr std::uint16_t kCtrl = 0x2000;
    static constexpr std::uint16_t kAlt = 0x4000;
    // The most squares the movable-square list holds.
    static constexpr int kMaxMovable = 128;

    BoardView();
    BoardView(const BoardView&) = delete;
    BoardView& operator=(const BoardView&) = delete;
    virtual ~BoardView() = default;

    // Shows the 64 piece bytes with the square colours and arrows; force redraws even when
    // nothing changed.
    virtual void ShowPositionWithMarks(const Board& board, const BoardMarks& marks, bool force) = 0;
    // Shows a move by moving its piece; the second move is the rook of a castling (or empty).
    virtual void AnimateMoves(const Move& move, const Move& second, const Move& third, bool fast,
                              bool backwards) = 0;
    // Draws the square's content again (a piece dragged away returns).
    virtual void RedrawSquare(int square) = 0;
    // Whether Black is shown at the bottom.
    virtual bool IsFlipped() const = 0;
    // Replaces the square colours and arrows and draws them.
    virtual void SetMarks(const BoardMarks& marks, bool redrawAll) = 0;
    // Takes the variant of a new game or position (its number decides the drag images).
    virtual void SetBoardVariant(const Position& position) = 0;
    // The squares that ShowMoveMade uses for a move entered by clicks.
    virtual void SetMoveSquares(int from, int to) = 0;
    // Moves the dragged piece from fromSquare to toSquare; a promotion kind (1-6) replaces it.
    virtual void ShowMoveMade(bool show, int from, int to, int promotion) = 0;
    // Ends a drag without a move.
    virtual void CancelDrag() = 0;
    // Sets the move display for a move the other side made, before the kernel executes it;
    // nothing for a board without one.
    virtual void PrepareForeignMove(const Move& move) { (void)move; }
    // Marks the square of a drag again (boards that lose the mark while dragging).
    virtual void RestoreDragMark() = 0;
    // The text of the move that led to the shown position; the comment at a game's start.
    virtual void ShowLastMoveText(const SString& text) = 0;
    virtual void ShowGameText(const SString& text) = 0;
    // A remark of the talking opponent for the board's character, with its style value (a
    // catalogue number when the text is empty); nothing for a board without a character.
    virtual void Say(const SString& text, std::int16_t value) { (void)text, (void)value; }
    // The kernel starts a new game (the 3-D board puts its falling pieces back); nothing here.
    virtual void SceneNewGame() {}
    // Called with true while a training answer is awaited, with false afterwards.
    virtual void SetWaitingForInput(bool on) = 0;
    // Plays the sound of the move made in the position.
    virtual void PlayMoveSound(const Position& position, const Move& move) = 0;
    // Paints what waits for painting at once.
    virtual void PaintNow() = 0;
    // Whether the board shows the engines' output animations, and one animation shown.
    virtual bool CanShowEngineAnimation() = 0;
    virtual void ShowEngineAnimation(EngineAnimation& animation) = 0;
    // Animates an engine's current line at the cursor (not owned), with the engine's move
    // statistics (16 x 64 x 64 counters by piece code, from and to square) showing where its
    // search aims. Nothing for a board that shows no engine animations.
    virtual void AnimateEngineLine(const std::uint16_t* table, GameCursor* cursor,
                                   const EvaluatedVariation& line) {
        (void)table, (void)cursor, (void)line;
    }
    // The engine's current evaluated line, for a board that follows it (the 3D board's
    // watching eye); false for a board that does not.
    virtual bool SetEngineLine(const EvaluatedVariation& line) {
        (void)line;
        return false;
    }
    // The callback the board's own clock drawing takes, for a board that draws the times of
    // the game; empty for a board that draws none.
    virtual Link GetClockDisplayCallback() { return Link(); }
    // The listener (not owned; null for none) told when a piece is lifted and when it is
    // dropped on another square. Nothing for a board that cannot pick pieces up.
    virtual void SetPiecePickCallback(BoardPiecePickListener* listener) { (void)listener; }

    // The squares from which the side to move can move (the pointer shape depends on them);
    // the rest of the list holds kNoSquare.
    void SetMovableSquares(const std::uint8_t* squares, int count);
    bool IsMovable(int square) const;

    // The owner's typed channels: the move the user made, the left button's press on a square,
    // the other button during a drag, the question before a release is reported, and the
    // user's square colours and arrows.
    BoardMoveSignal moveEntered;
    BoardSquareSignal squarePressed;
    BoardOtherButtonSignal otherButton;
    BoardDropSignal dropQuery;
    BoardSquaresMarkSignal squareColorsChanged;
    BoardArrowMarkSignal arrowChanged;
    // Callbacks to other owners; an empty link is not called. Each is called with the board
    // (rightClick with the mouse event).
    Link rightClick;
    Link doubleClick;

    // Gesture state.
    std::uint8_t fromSquare = 0;
    std::uint8_t toSquare = 0;
    std::uint8_t pickSquare = kNoSquare;
    std::uint16_t modifiers = 0;
    bool acceptDrop = false;
    // The left button may move pieces; the right button (or Alt) may mark squares and arrows.
    bool inputEnabled = true;
    bool marksEnabled = true;
    // A right press without modifier keys marks in plainRightColor.
    bool plainRightMarks = false;
    std::int32_t plainRightColor = 1;
    // The square colours and arrows on display.
    BoardMarks marks;

protected:
    std::array<std::uint8_t, kMaxMovable> movableSquares;
    std::uint16_t movableCount = 0;
};
