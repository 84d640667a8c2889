#pragma once
// DisplayBoardWindow: a passive picture of a position drawn with a piece set, standing for one
// game among several (the owner numbers them). It takes no moves and shows no marks; a press of
// any button is reported to the owner.
#include "framework/base/link.h"
#include "framework/draw/geometry.h"
#include "framework/window/window.h"

#include <array>
#include <cstdint>

class PieceBMPSet;

class DisplayBoardWindow : public Window {
public:
    // A visible child of the parent with the set's square size; the set is not owned and must
    // outlive the window. The index tells the owner which game the board stands for.
    DisplayBoardWindow(Window* parent, PieceBMPSet* pieceSet, int index);

    void Paint(const CRectangle& area) override;
    // Calls the click link, when one is set, with the window.
    void MouseButtonDown(const MouseEvent& event) override;

    // The top-left pixel of a square.
    Point SquareOrigin(int square) const;
    // The bevel width around the squares; the window grows with it.
    void SetBorder(int width);
    int GetIndex() const { return index; }

    // Piece codes by square (file * 8 + rank), written by the owner.
    std::array<std::uint8_t, 64> pieces{};
    // Black at the bottom.
    bool flipped = false;
    // Called with the window on a press.
    Link click;

private:
    PieceBMPSet* pieceSet;
    int squareWidth;
    int squareHeight;
    Size size;
    std::int16_t border = 0;
    std::int16_t index;
};
