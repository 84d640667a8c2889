#pragma once
// ReplayBoardWin: a small self-contained board that shows a private copy of a line of moves
// (an engine's proposed line, say) and steps through it with four buttons under the board:
// to the start, one back, one forward (the piece glides), to the end. It takes no moves and
// no marks. The board inside is rebuilt, with a piece set of its new square size, whenever
// the window's size changes; a new line opens where the user last stood (at its end after
// ">>", at its first move after "<<", else at the ply reached).
#include "framework/base/link.h"
#include "framework/draw/texture.h"
#include "framework/window/window.h"

#include <cstdint>
#include <memory>

class BoardDesign;
class BoardWindow2D;
class GameCursor;
class RZGame;
class SizeableReplayControl;
class TTFPieceBMPSet;
class WindowFrame3D;

// The square size of a replay board in a w x h area (also sizes the engine pane's board).
int ReplaySquareSize(int width, int height);

class ReplayBoardWin : public Window {
public:
    // A board on the parent showing an empty game, its pieces drawn in the font family with a
    // copy of the design; Black at the bottom when flipped. No board exists before the first
    // Resize.
    ReplayBoardWin(Window* parent, bool flipped, const SString& fontFamily,
                   const BoardDesign& design);
    // Releases the piece set; deletes frame, board, buttons, game, cursor and design.
    ~ReplayBoardWin() override;

    // Shows a copy of the game, at the end, at its first move or at the ply reached, as the
    // user last chose.
    void SetGame(const RZGame& game);
    // The background of the window and its frame.
    void SetBackground(const Texture& texture);
    // Turns the board shown; a rebuilt board keeps the orientation given at construction.
    void SetFlipped(bool flipped);
    // Shows the cursor's position on the board (nothing before the first Resize).
    void ShowCurrentPosition();

    // The colour of the button strip: the background's colour a little darker, or the button
    // face colour on screens of 8 bits or fewer.
    static Color StripColour(const Texture& background, int colorDepth);

    // ---- Window ----
    // Draws the frame around the board, once a board exists.
    void Paint(const CRectangle& area) override;
    // Rebuilds board, piece set and layout when the size changed.
    void Resize() override;
    // A right-button press goes to the owner's right-click link with the event.
    void MouseButtonDown(const MouseEvent& event) override;
    void MouseButtonUp(const MouseEvent& event) override;

    // ---- The four buttons ----
    long GotoStart(void*);
    long StepBack(void*);
    long StepForward(void*);
    long GotoEnd(void*);

    // State read by the owner and by tests.
    BoardWindow2D* GetBoard() const { return board.get(); }
    SizeableReplayControl* GetControls() const { return controls.get(); }
    GameCursor* GetCursor() const { return cursor.get(); }
    WindowFrame3D* GetFrame() const { return frame.get(); }
    bool IsAtEnd() const { return atEnd; }
    bool IsAtStart() const { return atStart; }

    // Called with the mouse event of a right-button press; set by the owner.
    Link rightClick;

private:
    std::unique_ptr<RZGame> game;
    std::unique_ptr<GameCursor> cursor;
    std::unique_ptr<SizeableReplayControl> controls;
    std::unique_ptr<BoardWindow2D> board;
    TTFPieceBMPSet* pieceSet = nullptr; // held from the cache of piece sets
    std::unique_ptr<WindowFrame3D> frame;
    Texture texture;
    bool flipped;
    SString fontFamily;
    std::unique_ptr<BoardDesign> design;
    std::int32_t lastWidth = 0;
    std::int32_t lastHeight = 0;
    bool atEnd = false;
    bool atStart = true;
};
