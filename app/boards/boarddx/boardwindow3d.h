#pragma once
// BoardWindow3D: the accelerated board of a board area. It is a board window like the others,
// so the game window, the clocks and the move input talk to it through the ordinary board
// operations; it draws nothing itself. It hosts the device window (BoardDXWin) in its client
// area with a tool bar at the bottom (the 3D board options and the screenshot), owns the view
// on the current design's settings (D3DesignSettings), answers the board's square questions
// with the device window's picking and follows the design changes: 0x8000 applies the design's
// settings and adds or removes the tool bar as "ShowToolbar" says. Besides the drag, a click
// picks a piece up and the next click puts it down (PickUpPiece, PutDownPiece).
#include "app/boards/board/boardwindow.h"
#include "app/boards/boarddx/boarddxwin.h"
#include "app/boards/boarddx/d3designsettings.h"
#include "app/core/events/appeventbus.h"

#include <cstdint>
#include <functional>
#include <memory>

class ToolBar;

class BoardWindow3D : public BoardWindow, public AppEventBusDevice {
public:
    // The tool bar's commands: the 3D board options and the screenshot.
    static constexpr unsigned kOptionsCommand = 1195;
    static constexpr unsigned kScreenshotCommand = 1196;
    // The zoom and fit commands of the board's menu.
    static constexpr unsigned kZoomInCommand = 1175;
    static constexpr unsigned kZoomOutCommand = 1176;
    static constexpr unsigned kFitCommand = 1177;
    // The tool bar's height, and the highest window that shows none.
    static constexpr int kToolBarHeight = 24;
    static constexpr int kLowestWithToolBar = 61;
    // The design-change flag of settings that need no rebuild.
    static constexpr std::int32_t kSettingsFlag = 0x8000;
    // Messages of the tool bar and the screenshot.
    static constexpr std::int32_t kOptionsToolTip = 3064;
    static constexpr std::int32_t kScreenshotText = 3087;
    static constexpr std::int32_t kScreenshotPrompt = 3088;
    static constexpr std::int32_t kScreenshotSaved = 3089;
    static constexpr std::int32_t kScreenshotFailed = 3090;
    static constexpr std::int32_t kScreenshotTooLarge = 3086;
    // The screenshot's tiles per side and its largest picture.
    static constexpr long kMostTiles = 10;
    static constexpr double kMostScreenshotPixels = 64e6;

    // A board of the size on the area, with the board settings (not owned), shown from
    // Black's side when initialSide is set.
    BoardWindow3D(Window* area, BoardParams* settings, const Size& size, bool initialSide = false,
                  std::int32_t constructionValue = 0);
    // Gives leave to try the accelerated board again ("D3CloseOk") when it came up.
    ~BoardWindow3D() override;

    // Makes the device window's device; false when no 3-D device can be made (the errors
    // were shown).
    bool Start();
    // Whether Start made the device.
    bool IsStarted() const { return started; }
    BoardDXWin* GetScene() const { return dx.get(); }
    D3DesignSettings* GetDesignSettings() const { return design.get(); }
    ToolBar* GetToolBar() const { return toolBar; }
    BoardParams* GetBoardSettings() const { return settings; }
    // Whether a piece is being dragged with the mouse.
    bool IsPieceLifted() const { return pieceLifted && dragging; }

    // ---- Window ----
    // Lays out the tool bar (hidden at 60 pixels or less) and the device window above it.
    void Resize() override;
    void Paint(const CRectangle&) override {}
    bool ProcessCommandMsg(unsigned long command) override;
    bool KeyInput(const KeyEvent& event) override;
    bool MouseWheel(const MouseEvent& event) override;

    // ---- Board operations ----
    void ShowPositionWithMarks(const Board& board, const BoardMarks& marks, bool force) override;
    void ShowPosition(const Board& board, bool force) override;
    void ShowBoard(const Board& board) override;
    // Clears the character text; the marks and the board only when the board differs, force
    // is set or marks are shown.
    void SetBoard(const Board& board, bool force);
    void AnimateMoves(const ::Move& move, const ::Move& second, const ::Move& third, bool fast,
                      bool backwards) override;
    void MarkLastMove(const ::Move& move) override;
    void MarkSquare(int square) override;
    void MarkHintSquare(int square) override;
    void Flip() override;
    void SetFlipped(bool flipped) override;
    bool IsFlipped() const override;
    void ShowMoveMade(bool show, int from, int to, int promotion) override;
    Bitmap GetBoardBitmap() override;
    Size LimitSize(const Size& size) override { return size; }
    void RestoreDragMark() override {}
    void SetMarks(const BoardMarks& marks, bool redrawAll) override;

    // ---- Mouse: the board's drag, with the scene lifting the piece ----
    void MouseButtonDown(const MouseEvent& event) override;
    void MouseButtonUp(const MouseEvent& event) override;
    void MouseMove(const MouseEvent& event) override;
    // ---- Click input: one click picks a piece up, the next puts it down ----
    // A left click (press and release on one square) on a piece the side to move can move
    // reaches the owner as a click, as on the 2D board: the owner plays a piece's only move at
    // once (and refuses the drop); otherwise the piece is picked up: its square is kept and
    // shown selected, the mouse stays captured and the pointer is the grabbing hand.
    void PickUpPiece();
    // The next press puts the piece down on the square under it (pickSquare; kNoSquare off
    // the squares or for another button): the owner hears that press (on the picked square
    // when the piece goes back), the drop and, unless it refuses it, the move from the picked
    // square, once, as for a dragged piece. A put-down on the picked square or off the squares
    // reaches the owner as a drop off the board, which plays nothing. The selection is cleared
    // and the mouse released in every case.
    void PutDownPiece();
    // Whether a picked-up piece waits for its put-down.
    bool IsPiecePicked() const {
        return secondSquare >= kPickedMark && secondSquare < kPickedMark + 64;
    }
    // The square of the picked-up piece; meaningful only while IsPiecePicked.
    std::uint8_t PickedSquare() const {
        return static_cast<std::uint8_t>(secondSquare - kPickedMark);
    }
    // Also drops a picked-up piece, without a call to the owner.
    void CancelDrag() override;
    // The rook's part of a castling move given as the king's two-square step (forwards or
    // taken back) on the board; a null move for any other.
    static ::Move CastlingRookMove(const Board& board, const ::Move& kingMove, bool backwards);

    // ---- Squares: the device window's picking ----
    void SquareAt(const Point& point, int& file, int& rank) override;
    void DropSquareAt(const MouseEvent& event, const BoardGeometry& geometry, int& file,
                      int& rank) override;
    bool IsOnSquares(const Point& point, const BoardGeometry& geometry) override;
    bool DropSquareIsOriented() override { return true; }

    // ---- Events ----
    void OnAppEvent(AppEvent& event) override;
    // The kernel's new game: the accelerated board's new-game set-up.
    void SceneNewGame() override;

    // ---- The character ----
    // The device window's: the character's set-up of a new game planned, played and started.
    void PrepareCharacterNewGame();
    void PlayNewGameSetup();
    void StartNewGame();
    // The character says the text or the catalogue number; SayOne the text alone.
    void Say(const SString& text, std::int16_t value) override;
    void SayOne(const SString& text) { Say(text, 0); }
    void CharacterEvent(std::int32_t code);

    // ---- Screenshot ----
    // Asks for the tiles per side (1 .. 10) and the file, and saves the picture.
    void TakeScreenshot();
    // Saves the picture that many times the window's size as a JPEG; false (with a message)
    // when it would pass 64 megapixels or cannot be written.
    bool SaveScreenshot(const SString& path, long tiles);

    // After repeated device failures: the board area's next rebuild gives the flat board.
    void FallBackToFlatBoard();
    // Whether the board shows a character at it; the plain accelerated board never does.
    virtual bool HasCharacter() const { return false; }

    // ---- The watching eye ----
    // The engine's line for the scene's eye, which looks at the squares of its first move;
    // false before the device or without an eye.
    bool SetEngineLine(const EvaluatedVariation& line) override;

    // ---- Board operations of the accelerated board ----
    // The board is three-dimensional.
    bool Is3D() const override { return true; }
    // Whether the scene's pieces can be drawn (the board frame's answer).
    bool ArePiecesReady() const;
    // Whether the point of this window lies on a square of the scene's board.
    bool IsPointOnBoard(const Point& point);
    // The square a dragged piece is dropped on (file, rank; -1, -1 off the squares); the eye
    // is told the square.
    void GetDropSquare(const Point& point, int& file, int& rank);
    // Both show the square highlighted on the board frame.
    void ShowPieceAt(int square);
    void ShowRingAt(int square);
    // The pieces given are not drawn (the scene shows the shown board); the character text
    // is cleared.
    void ShowPieces(const Board& pieces);
    // The marks and arrows of the state shown, the pieces placed for the next frame.
    void SetBoardState(const BoardMarks& state);
    // A full-screen board goes back into its window.
    void EnsureWindowed();
    // The move sound's place for the move from to to; the pieces back on their squares.
    void SetMoveSound(std::int32_t kind, std::int32_t from, std::int32_t to, std::int32_t extra);
    // A value the board keeps for its owner; the accelerated board does not use it.
    void SetSpareByte(std::uint8_t value) { spareByte = value; }
    std::uint8_t GetSpareByte() const { return spareByte; }
    // The owner's view link for the character of the scene's board frame; nothing before the
    // device window.
    void PassToBoardRecord(const Link& record);
    // Kind 0 knocks the white king over after the scene's delay, kind 2 the black king.
    void NotifyBoard(std::int32_t kind);
    // A link whose call hands the clock event (a SceneClockEvent) to the scene's clock.
    Link GetClockLink();
    // The board sounds of the design: none with the sound flag off; positional ones of the
    // design's "sounds3d" folder with "3dSound" on, else the plain ones.
    void SetupSounds();
    void CreateSounds() override { SetupSounds(); }
    // The move's sound at the place and towards the direction the scene set for the move.
    void PlayMoveSound(const Position& position, const ::Move& move) override;
    // The board sounds' sound of the kind at the point; false without board sounds.
    bool PlaySoundAt(std::int32_t sound, float x, float y, float z);
    // The tool bar's two commands with their tool tips.
    void BuildToolBar();

private:
    long PassClockEvent(void* event);
    std::uint8_t spareByte = 0;

protected:
    // The device window a board makes in its client area (the product's board its own kind).
    using DeviceWindowMaker = std::function<std::unique_ptr<BoardDXWin>(Window* parent)>;
    BoardWindow3D(Window* area, BoardParams* settings, const Size& size,
                  const DeviceWindowMaker& makeDeviceWindow, bool initialSide = false,
                  std::int32_t constructionValue = 0);
    // Whether the user's dragged piece is being put down (its move needs no animation).
    bool IsDropping() const { return dropping; }

private:
    // The scene lifts the piece of the drag's square, moves it under the pointer and puts it
    // down.
    void BeginDragPiece(const Point& point);
    void MoveDragPiece(const Point& point);
    void EndDragPiece();
    // Whether the release ends a click of the left button on the lifted piece's own square.
    bool IsClickOnLiftedPiece(const MouseEvent& event);
    // Shows the picked square's selection ring, and clears it with the click input's squares.
    void ShowPickedSquare();
    void ClearPickedSquare();
    void CreateToolBar();
    void DeleteToolBar();
    void ApplyDesignFile();

    std::unique_ptr<D3DesignSettings> design;
    std::unique_ptr<BoardDXWin> dx;
    ToolBar* toolBar = nullptr; // owned: deleted with DeleteToolBar
    bool started = false;
    // Set while a dragged piece is put down: the move it makes needs no glide.
    bool dropping = false;
    // Set by the press that put a picked-up piece down, until the next press.
    bool putDownPressed = false;
    bool initialSide;
    std::int32_t constructionValue;
};
