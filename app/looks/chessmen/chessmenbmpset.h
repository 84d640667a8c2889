#pragma once
// Piece sets: every picture a flat board, a diagram or a piece button is drawn with, made once
// at one square size. The two empty squares, the six pieces of both colours already standing
// on a light and on a dark square, the masks of the piece shapes (for pieces moved over any
// background), a square marker, a hatch and the border texture.
//
// PieceBMPSet is the interface every kind shares. OneMapPieceBMPSet cuts the black-and-white
// diagram look out of a piece map; ColoredPieceBMPSet colours the same map with a board
// design. Sets are obtained from and given back to PieceSetCache.
//
// Pieces are 1 king, 2 queen, 3 knight, 4 bishop, 5 rook, 6 pawn, 0 the empty square; colour 0
// is white, 1 black; square colour 0 light, 1 dark. A square index is file * 8 + rank.
#include "app/looks/chessmen/boarddesign.h"
#include "app/looks/chessmen/pixelgrid.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/color.h"
#include "framework/draw/geometry.h"
#include "framework/draw/texture.h"

#include <array>
#include <cstdint>
#include <memory>

class OutputDevice;

// A row of the table of piece maps: the resource number of the map and its nominal square size.
struct PieceMapChoice {
    // The row of the index, clamped to 0-9.
    explicit PieceMapChoice(int index);

    int index;
    std::uint32_t resourceId;
    int nominalSize;
};

// The piece map of the resource number, cut into its 3 x 7 cells; a blank map of cells of the
// fallback size when the file is missing or unreadable.
PixelGrid LoadPieceMap(std::uint32_t resourceId, int fallbackSize);

// A half-size copy: each pixel the rounded-down average of four.
Bitmap HalveBitmap(const Bitmap& bitmap);

class PieceBMPSet {
public:
    static constexpr int kImageCount = 28;
    static constexpr int kMaskCount = 14;

    // An empty set on the reference device (not owned): white coordinates, no images.
    explicit PieceBMPSet(OutputDevice* device);
    PieceBMPSet(const PieceBMPSet&) = delete;
    PieceBMPSet& operator=(const PieceBMPSet&) = delete;

    // The colour of a square: 1 (dark) when file plus rank is even, so a1 is dark.
    static int SquareColorOf(int squareIndex) {
        return (squareIndex / 8 + squareIndex % 8) % 2 == 0;
    }

    // The piece of the colour standing on a square of the colour; piece 0 with colour 0 gives
    // the empty square. Square index and bypassCache matter to rendered sets only.
    virtual Bitmap GetPieceBitmap(int piece, int colour, int squareColour, int squareIndex = 0,
                                  bool bypassCache = false);
    // The empty square of the square's colour.
    virtual Bitmap GetSquareBitmap(int squareIndex);
    // The image ANDed onto a square to mark it.
    virtual const Bitmap& GetMarkerBitmap();
    // The piece's shape in white on black; piece 0 gives a plain white image.
    virtual const Bitmap& GetShapeMask(int piece, int colour);
    // The piece's shape in black on white, or an empty bitmap when the set has none.
    virtual const Bitmap& GetHoleMask(int piece, int colour);
    // The side of the squares in pixels.
    virtual Size GetSquareSize() const;
    // Replaces every image by a half-size copy and halves the square size.
    virtual void HalveSize();
    // The hatch for dark squares.
    virtual const Bitmap& GetHatchBitmap() = 0;
    // True only for the black-and-white diagram sets.
    virtual bool IsOneMap() const;
    // Whether the squares are gradients.
    virtual bool HasGradientSquares() const;
    // Frees the images.
    virtual ~PieceBMPSet();

    // A copy of the border texture, or an empty texture.
    Texture GetBorderTexture() const;
    // The colour of the board's coordinate letters and digits.
    const Color& GetCoordinateColor() const { return coordinateColor; }

protected:
    static int ImageIndex(int piece, int colour, int squareColour) {
        return piece * 4 + colour * 2 + squareColour;
    }
    // The piece image (white background) composed on the square: square, OR shape, AND piece.
    static PixelGrid Compose(const PixelGrid& square, const PixelGrid& shape,
                             const PixelGrid& pieceOnWhite);

    std::int32_t state = 0;
    OutputDevice* device;
    std::array<Bitmap, kImageCount> images;
    std::array<Bitmap, kMaskCount> shapeMasks;
    std::array<Bitmap, kMaskCount> holeMasks;
    Bitmap markerImage;
    std::unique_ptr<Texture> borderTexture;
    Size squareSize{0, 0};
    Color coordinateColor{255, 255, 255};
    Bitmap emptyBitmap;
};

// The black-and-white diagram look, cut from a piece map.
class OneMapPieceBMPSet : public PieceBMPSet {
public:
    // Cuts the set out of the map of the choice.
    OneMapPieceBMPSet(OutputDevice* device, const PieceMapChoice& choice);

    // The dark square, which is already hatched.
    const Bitmap& GetHatchBitmap() override { return images[1]; }
    bool IsOneMap() const override { return true; }
};

// Pieces and squares coloured from a board design, cut from a piece map.
class ColoredPieceBMPSet : public PieceBMPSet {
public:
    ColoredPieceBMPSet(OutputDevice* device, const PieceMapChoice& choice,
                       const BoardDesign& design);

    const Bitmap& GetHatchBitmap() override { return hatch; }
    // Halves the hatch and the hole masks too, so that every image keeps the square size.
    void HalveSize() override;
    const BoardDesign& GetDesign() const { return design; }

private:
    Size cellSize{0, 0};
    std::uint32_t resourceId;
    BoardDesign design;
    Bitmap hatch;
};
