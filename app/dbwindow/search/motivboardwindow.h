#pragma once
// MotivBoardWindow: the small board on which the position search's patterns are drawn with the
// mouse. In single mode a square holds one piece; in multiple mode up to four, drawn at quarter
// size in the square's quadrants. Red lines mark the mirror axes.
#include "app/dbwindow/search/patternboard.h"
#include "framework/base/link.h"
#include "framework/window/window.h"

#include <cstdint>

class PieceBMPSet;

class MotivBoardWindow : public Window {
public:
    // A square and the quadrant (0 to 3) of a point of the board.
    struct Hit {
        int square = 0;
        int quadrant = 0;
    };

    // A child of the parent; no piece sets until SetSquareSize.
    explicit MotivBoardWindow(Window* parent);
    ~MotivBoardWindow() override;

    // The square size for an area of the width and height: even, fitting eight squares.
    static int SquareSizeFor(int width, int height);
    // The square and quadrant under the point for the square size.
    static Hit HitTest(const Point& point, int squareSize);
    // Makes the piece sets of the size (whole and quarter pieces) and sizes the window 8 x 8
    // squares.
    void SetSquareSize(int size);
    int GetSquareSize() const { return squareSize; }

    // The board edited (copied in and out by the page).
    void SetBoard(const PatternBoard& board) { this->board = board; }
    const PatternBoard& GetBoard() const { return board; }
    // Single (false) or multiple (true) pieces a square.
    void SetMultiple(bool on) { multiple = on; }
    // The piece kind (1 to 7) and colour (0 white, 1 black) a click places.
    void SelectPiece(int kind, int colour);
    std::uint8_t GetSelectedPiece() const;
    // The mirror axes shown.
    void SetMirrors(bool horizontal, bool vertical);

    // Edits the square under the point as a click does: with control the quadrant's entry goes
    // (single mode: the square is emptied); otherwise multiple mode adds the piece, single mode
    // empties an occupied square and puts the piece on an empty one. otherColour places the
    // other colour (the right button). The change link runs.
    void EditAt(const Point& point, bool control, bool otherColour);

    void Paint(const CRectangle& area) override;
    void MouseButtonDown(const MouseEvent& event) override;
    void MouseButtonUp(const MouseEvent& event) override;

    // Called with the window after every edit.
    Link change;

private:
    void DrawSquare(int square);
    void ReleaseSets();

    PatternBoard board;
    int selectedKind = 6;
    int selectedColour = 0;
    bool multiple = false;
    bool pressed = false;
    bool horizontalMirror = false;
    bool verticalMirror = false;
    int squareSize = 0;
    PieceBMPSet* wholeSet = nullptr;
    PieceBMPSet* quarterSet = nullptr;
};
