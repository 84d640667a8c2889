#pragma once
// Piece sets drawn from a TrueType diagram face: one bitmap per piece kind, colour and square
// colour, and one per empty square, all of one square size, made when first asked for and
// shared through a counted cache. A set is described by its key: face, square size, scale and
// the four colours of white and black pieces and light and dark squares. Square colour 0 is
// the light square, 1 the dark one.
#include "framework/base/sstring.h"
#include "platform/window/gdiobject.h"

#include <array>
#include <cstdint>

// What a piece set looks like.
struct PieceSetKey {
    SString face;       // the diagram face: white pieces at "KQNLRP", black at "kqnlrp"
    int squareSize = 0; // pixels
    int scale = 1;
    plat::COLORREF whitePieces = 0;
    plat::COLORREF blackPieces = 0;
    plat::COLORREF lightSquares = 0;
    plat::COLORREF darkSquares = 0;

    bool operator==(const PieceSetKey& other) const;
};

// The program's own diagram face.
SString DefaultDiagramFace();

class PieceSet {
public:
    explicit PieceSet(const PieceSetKey& key);
    ~PieceSet();
    PieceSet(const PieceSet&) = delete;
    PieceSet& operator=(const PieceSet&) = delete;

    const PieceSetKey& GetKey() const { return key; }
    // The side of a square in pixels.
    int GetSquareSize() const { return key.squareSize * key.scale; }
    // The bitmap of a piece kind (1-6) of a colour (0 white, 1 black) on a square colour
    // (0 light, 1 dark); owned by the set. Null for a kind outside 1-6.
    plat::HBITMAP GetPieceBitmap(int kind, int colour, int squareColour);
    // The bitmap of an empty square of the colour; owned by the set.
    plat::HBITMAP GetEmptyBitmap(int squareColour);

private:
    plat::HBITMAP Draw(int kind, int colour, int squareColour);

    PieceSetKey key;
    // [square colour][colour][kind - 1], then the two empty squares.
    std::array<plat::HBITMAP, 24> pieces{};
    std::array<plat::HBITMAP, 2> empty{};
};

// The shared sets: each key's set is drawn once and lives while it is acquired.
class PieceSetCache {
public:
    // The set of the key, made when no holder has it; every Acquire needs one Release.
    static PieceSet* Acquire(const PieceSetKey& key);
    // The program's bitmap piece set of the number, drawn here from the diagram face: black
    // and white pieces on white squares, 40 pixels wide.
    static PieceSet* AcquireBitmapSet(int number);
    // Gives a set back; the last Release deletes it. Null does nothing.
    static void Release(PieceSet* set);
    // How many sets are alive.
    static int Count();
};
