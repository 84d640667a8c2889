#pragma once
// BoardWindow: the window base of every chess board view. It keeps the position on display,
// turns mouse gestures into moves (a press lifts a piece, the release on another square reports
// the move to the owner), lets the right button or Alt colour squares and draw arrows, moves a
// keyboard cursor and asks its move-sound player for the sounds of moves. How squares and pieces
// are drawn, and how a pixel becomes a square, is left to the derived boards: the base calls
// those operations and does nothing itself where a board kind has nothing to do.
//
// The owner (the game kernel) binds the callbacks of BoardView and drives the board through
// the operations below, whose order is shared by every board kind.
#include "app/boards/board/engineanimation.h"
#include "app/chess/board.h"
#include "app/core/data/boardmarks.h"
#include "app/game/kernel/boardview.h"
#include "framework/base/link.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/color.h"
#include "framework/window/window.h"

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

class BoardParams;
class BoardSounds;
class BoardWindow;
class Move;
class Position;

// The layout of a board's squares: off = frameWidth + borderWidth pixels lie before the first
// square on each axis.
struct BoardGeometry {
    std::int16_t frameWidth = 0;
    std::int16_t borderWidth = 0;
    bool flipped = false;
    std::int32_t squareWidth = 0;
    std::int32_t squareHeight = 0;
    OutputDevice* reference = nullptr; // not owned
    Size boardSize{0, 0};

    int Offset() const { return frameWidth + borderWidth; }
};

// An arrow drawn over the board by the threat scans and the engines (not a mark arrow): its
// kind is 0 thin, 1 medium, any other value thick; its dash style 1 dash, 2 dot, 3 dash-dot,
// any other value solid.
struct BoardDrawArrow {
    // What the style record of an arrow holds.
    struct Style {
        Color color;
        std::int32_t dash = 0;
        std::int32_t opacity = 100;
    };

    BoardDrawArrow(std::int32_t from, std::int32_t to, std::int32_t kind, const Style& style)
        : from(from), to(to), kind(kind), color(style.color), dash(style.dash),
          opacity(style.opacity) {}

    std::int32_t from;
    std::int32_t to;
    std::int32_t kind;
    Color color;
    std::int32_t dash;
    std::int32_t opacity; // percent
};

class BoardWindow : public Window, public BoardView {
public:
    // Cursor resource of the grabbing hand.
    static constexpr unsigned kGrabPointer = 150;
    // Mark colours the board itself uses.
    static constexpr std::int32_t kMarkGreen = 1;
    static constexpr std::int32_t kMarkYellow = 2;
    static constexpr std::int32_t kMarkRed = 3;
    static constexpr std::int32_t kMarkBlue = 6;

    // A child board of the parent, drawn with the settings (not owned), with coordinate letters
    // and digits when coordinates is set.
    BoardWindow(Window* parent, BoardParams* settings, bool coordinates);
    // Deletes the move-sound player.
    ~BoardWindow() override;

    // ---- Window ----
    // The board for screen readers: a list of its 64 squares as the screen shows them, from
    // the top left, each named by its square and piece ("e4, white pawn", "e5, empty"); the
    // keyboard cursor's square is focused and the picked one selected; the description says the
    // last move played.
    bool DescribeAccessible(plat::AccessibleQuery& query) override;
    // A square's select action picks its piece up or puts the picked piece down there, as
    // Space on the keyboard cursor does.
    bool DoAccessibleAction(int action, int item) override;
    // With the keyboard on the board: the arrows move the keyboard cursor, Space or Return
    // pick up the piece under it and put it down on the square it moves to (the move goes to
    // the owner as a drag's does), Escape puts a picked piece back.
    bool KeyInput(const KeyEvent& event) override;
    // The keyboard cursor shows while the board has the keyboard.
    void OnSetFocus() override;
    void OnLoseFocus() override;
    void MouseButtonDown(const MouseEvent& event) override;
    void MouseButtonUp(const MouseEvent& event) override;
    void MouseMove(const MouseEvent& event) override;
    void ChangePointer(const char* name) override;
    void ChangePointer(unsigned id, bool setNow) override;

    // ---- Board operations, in the order shared by every board kind ----
    void ShowPositionWithMarks(const Board& board, const BoardMarks& marks,
                               bool force) override = 0;
    // Shows the position with the marks cleared.
    virtual void ShowPosition(const Board& board, bool force) = 0;
    // Makes the next ShowBoard redraw the square; nothing here.
    virtual void InvalidateSquare(int square);
    // Brings the display to the pieces, redrawing the squares that differ.
    virtual void ShowBoard(const Board& board) = 0;
    void AnimateMoves(const ::Move& move, const ::Move& second, const ::Move& third, bool fast,
                      bool backwards) override = 0;
    // Marks the destination of the move just played until the next press, move or mark.
    virtual void MarkLastMove(const ::Move& move) = 0;
    // Draws a mark on one square; the hint mark is the one shown at the next pick-up.
    virtual void MarkSquare(int square) = 0;
    virtual void MarkHintSquare(int square) = 0;
    // Draws the square's piece or empty square on the window and on the memory surface.
    void RedrawSquare(int square) override;
    // Black at the bottom when flipped.
    virtual void Flip() = 0;
    virtual void SetFlipped(bool flipped) = 0;
    bool IsFlipped() const override = 0;
    // The square ring-marked at the next pick-up; -1 for none.
    virtual void SetHintSquare(int square);
    // Shows and hides the drop target under a dragged piece; nothing here.
    virtual void ShowDragTarget();
    virtual void HideDragTarget();
    // Replaces and draws the marks; nothing here.
    void SetMarks(const BoardMarks& marks, bool redrawAll) override;
    // Shows the coloured squares and the arrows together as the board's marks.
    void ShowSquaresAndArrows(const SquareMap& squares, const ArrowList& arrows, bool redrawAll);
    // Shows the pieces with the marks and paints the board at once (the coach's marks).
    void DrawWithMarks(const Board& board, const BoardMarks& marks);
    // Removes the arrows, or the square colours when there are no arrows; nothing here.
    virtual void ClearMarks();
    // Redraws the squares under the mark arrows on the device; nothing here.
    virtual void RedrawArrowSquares(OutputDevice& device);
    // The display mode; 2.
    virtual int GetDisplayMode();
    virtual void RefreshScene();
    virtual void Reserved1();
    // Called once by the board's owner right after construction; nothing here.
    virtual void Initialize();
    // Drag images are off for an illegal-position variant and on for every other.
    void SetBoardVariant(const Position& position) override;
    // Sets fromSquare and toSquare.
    void SetMoveSquares(int from, int to) override;
    void ShowMoveMade(bool show, int from, int to, int promotion) override = 0;
    // Acts as if the other button had been pressed during a drag; answers whether it did.
    virtual bool TriggerOtherButton();
    // The callback called each time a drag reaches another square.
    virtual void SetDragOverLink(const Link& link);
    // A picture of the whole board.
    virtual Bitmap GetBoardBitmap() = 0;
    // The size the board accepts for the requested size.
    virtual Size LimitSize(const Size& size) = 0;
    // Ends a drag without a move; the pressed square is drawn again.
    void CancelDrag() override;
    // The other side's move is shown the way a program move is: its piece moves over the
    // board and its destination stays marked. A piece the user holds for a premove stays in
    // his hand; the move is then only marked.
    void PrepareForeignMove(const ::Move& move) override;
    // Marks the square of a drag again.
    void RestoreDragMark() override = 0;
    // Recreates the drawing surfaces; nothing here.
    virtual void Rebuild();
    virtual void Reserved2();
    // The press and release of a drag (see MouseButtonDown and MouseButtonUp).
    virtual void PointerDown(const MouseEvent& event);
    virtual void PointerUp(const MouseEvent& event);
    // The file and rank (board orientation) under the point; -1 and -1 here.
    virtual void SquareAt(const Point& point, int& file, int& rank);
    // Draws one square with or without a piece on the device; nothing here.
    virtual void DrawPiece(OutputDevice& device, int piece, int square);
    virtual void DrawEmptySquare(OutputDevice& device, int square);
    virtual void RedrawAllSquares();
    // Draws threat and engine arrows; nothing here.
    virtual void DrawArrows(const std::vector<BoardDrawArrow>& arrows);
    // Draws the mark arrows over the board; nothing here.
    virtual void DrawMarkArrows(OutputDevice& device, const ArrowList& arrows, const Board& board,
                                const BoardGeometry& geometry);
    // Redraws the mark arrows that touch the square; nothing here.
    virtual void RedrawArrowsAt(OutputDevice& device, int square);
    // Lifts a piece image at a point, moves it and puts the board back; nothing here.
    virtual void BeginDragImage(int piece, int x, int y, int square);
    virtual void EndDragImage();
    virtual void MoveDragImage(int x, int y);
    // The top-left pixel of the square under the event.
    virtual void SquareOriginAt(const MouseEvent& event, const BoardGeometry& geometry, int& x,
                                int& y);
    // The file and rank under the centre of the dragged piece (not oriented).
    virtual void DropSquareAt(const MouseEvent& event, const BoardGeometry& geometry, int& file,
                              int& rank);
    // Whether the point lies inside the squares (the border and frame excluded).
    virtual bool IsOnSquares(const Point& point, const BoardGeometry& geometry);
    // Keeps the last move's text, which the board's description says to screen readers.
    void ShowLastMoveText(const SString& text) override;
    virtual void SceneHook1(int a, int b);
    virtual void SceneHook2(int a);
    // The pointer position in units of four squares from the centre, negated when flipped.
    virtual void GetPointerOffset(double& x, double& y);
    virtual void SetPointerPosition(int x, int y);
    // Called before the board is destroyed; nothing here.
    virtual void BeforeDestroy();
    void SceneNewGame() override;
    // The callback of three-dimensional boards; empty here.
    virtual Link GetSceneLink();
    // The board is about to be replaced; nothing here.
    virtual void Detach();
    // Whether DropSquareAt already answers in board orientation; false.
    virtual bool DropSquareIsOriented();
    virtual bool IsSceneBusy();
    virtual bool HasScene();
    virtual void SceneGameLoaded();
    virtual void SceneHook3();
    void SetWaitingForInput(bool on) override;
    virtual void SceneHook4();
    void ShowGameText(const SString& text) override;
    virtual void SceneHook5(int* value);
    virtual bool Reserved3();
    // Sounds the move made in the position through the move-sound player, when there is one.
    void PlayMoveSound(const Position& position, const ::Move& move) override;
    virtual void Reserved4();
    virtual void SceneHook6(const SString& text);
    // Sets the animation speed fast; nothing here.
    virtual void UseFastAnimation();
    virtual int SceneHook7(const std::vector<::Move>& list, int value);
    virtual void SceneHook8();
    // Creates the move-sound player; nothing here.
    virtual void CreateSounds();
    // Lets the animation draw itself on this board.
    void ShowEngineAnimation(EngineAnimation& animation) override;
    virtual void SceneHook9(int value);
    virtual void SceneHook10(int a, int b);
    // Whether the board shows engine animations; false.
    bool CanShowEngineAnimation() override;
    // Shows the line as an animation with the engine's search targets, when the board shows
    // engine animations.
    void AnimateEngineLine(const std::uint16_t* table, GameCursor* cursor,
                           const EvaluatedVariation& line) override;
    // The piece-pick callback is called with the board when a left press lifts a piece and
    // when it is dropped on another square.
    void SetPiecePickCallback(BoardPiecePickListener* listener) override { piecePick = listener; }
    virtual void SceneHook11();
    // Told whether the pointer shows the grabbing hand; nothing here.
    virtual void SetGrabPointer(bool on);
    // Called at the end of every button handler; nothing here.
    virtual void AfterPointerEvent();
    // Moves the keyboard cursor by the steps (in the view's directions), starting at a1.
    virtual void MoveKeyboardCursor(int fileStep, int rankStep);
    virtual void Reserved5(int a, int b, int c, int d);
    virtual void SceneHook12(double value);
    virtual void Reserved6();
    virtual void SceneHook13();
    virtual void SceneHook14();

    // Paints what waits for painting at once.
    void PaintNow() override { Update(); }
    // Whether the board is three-dimensional; false here.
    virtual bool Is3D() const { return false; }

    // ---- State read by owners and derived boards ----
    const Board& GetShown() const { return shown; }
    const BoardGeometry& GetGeometry() const { return geometry; }
    bool IsDragging() const { return dragging; }
    bool IsMarkDragging() const { return markDragging; }
    bool HasDragImages() const { return dragImages; }
    // Whether pieces are lifted and glide as images (off for boards that only show).
    void SetDragImages(bool on) { dragImages = on; }
    std::int32_t GetKeyboardCursor() const { return keyboardCursor; }
    std::int32_t GetHintSquare() const { return hintSquare; }
    bool IsWaitingForInput() const { return waitingForInput; }
    BoardSounds* GetSounds() const { return sounds.get(); }
    // The priority the user-interface thread had before the press being followed.
    int GetPressPriority() const { return pressPriority; }

protected:
    // The piece code on a shown square.
    int PieceAt(int square) const { return shown[square]; }
    // Draws the square (with its piece or empty) on the memory surface and on the window.
    void DrawSquareOnBoth(int square);
    // Raises the user-interface thread for a press and puts its old priority back.
    void RaisePressPriority();
    void RestorePressPriority();

    Board shown;
    Link dragOver;
    BoardPiecePickListener* piecePick = nullptr;
    std::int32_t hoverSquare = -1;
    bool coordinates;
    bool dragImages = true;
    bool lastMoveMarked = false;
    std::uint8_t lastMoveSquare = kNoSquare;
    std::int16_t animationSpeed = 2;
    bool dragging = false;
    bool leftDrag = false;
    bool markDragging = false;
    std::uint8_t markStart = kNoSquare;
    std::int32_t markColor = 0;
    bool pieceLifted = false;
    bool inPointerEvent = false;
    OutputDevice* memory = nullptr; // owned by the derived board
    std::int16_t dragImagePos[2] = {0, 0};
    std::int16_t dragOffset[2] = {0, 0};
    BoardGeometry geometry;
    double pointerX = 0;
    double pointerY = 0;
    std::int32_t keyboardCursor = -1;
    Link sceneLink;
    std::int32_t hintSquare = -1;
    std::thread::id pressThread;
    int pressPriority = 0;
    bool waitingForInput = false;
    // The click input of boards that pick a piece up with one click and put it down with the
    // next: the picked square + kPickedMark while the piece waits (a value no square has), the
    // square it is put down on, and kNoPick and kNoSquare while nothing is selected; whether
    // the picked square is shown selected.
    static constexpr std::uint8_t kPickedMark = 128;
    static constexpr std::uint8_t kNoPick = 127;
    std::uint8_t secondSquare = kNoPick;
    std::uint8_t thirdSquare = kNoSquare;
    bool pickDrawn = false;
    // The square whose piece the keyboard (or a screen reader) picked up; kNoSquare for none.
    std::uint8_t keyboardPick = kNoSquare;
    // The last move's text, as the owner last showed it.
    SString lastMoveText;
    BoardParams* settings; // not owned
    std::unique_ptr<BoardSounds> sounds;

private:
    // The square of the screen reader's item (0 the top left square as shown).
    int SquareOfItem(int item) const;
    int ItemOfSquare(int square) const;
    // Picks up the piece on the square, or puts the picked piece down there (a move for the
    // owner, asked and told as a drop is); the same square again puts the piece back.
    void PickOrDrop(int square);
    // Puts a picked piece back without a move.
    void CancelKeyboardPick();
    // Moves the keyboard cursor and tells screen readers the square it reached.
    void StepKeyboardCursor(int fileStep, int rankStep);
    // Draws the keyboard cursor's mark again (a new position clears the marks).
    void MarkKeyboardCursor();
    // The marking gesture that a press starts, if any; answers its colour or 0.
    std::int32_t MarkingColorOf(const MouseEvent& event) const;
    // The release of a marking gesture on the square.
    void EndMarking(int square);
    // Toggles the arrow of the marking gesture to the square and draws the arrows again.
    void ToggleMarkArrow(int square);
    // Draws a piece again on its square after a drop that made no move.
    void DrawPieceBack(int square);
    // The other button of the drag: lifts the piece off and on again around the callback.
    void OtherButtonDuringDrag();

    // Lives as long as the board: a gesture's callback may destroy the board (a stopped
    // serious game builds its window anew while the move it entered is still being taken), and
    // the gesture then touches nothing of it after the call (Gone).
    std::shared_ptr<char> lifetime = std::make_shared<char>(0);
    static bool Gone(const std::weak_ptr<char>& board) { return board.expired(); }
};
