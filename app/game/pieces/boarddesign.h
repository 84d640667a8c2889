#pragma once
// BoardDesign: how a flat board looks. Square and piece colours, optional square and piece
// bitmaps, the border texture and the colour of the coordinates. Designs are values; piece
// sets keep their own copy and the cache of piece sets compares designs to share them.
#include "app/game/pieces/pixelgrid.h"
#include "framework/base/direntry.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/color.h"
#include "framework/draw/texture.h"

#include <array>
#include <cstdint>

class BoardDesign {
public:
    // The built-in plain kinds; kinds below them select textured boards.
    static constexpr std::int32_t kFirstPlainKind = 100;
    // The default kind of the board settings.
    static constexpr std::int32_t kDefaultKind = 103;
    // The neutral design of the black-and-white bitmap piece sets.
    static constexpr std::int32_t kStandardKind = 104;
    // A design of the user's own colours.
    static constexpr std::int32_t kColorKind = 107;
    // A design of the user's picture files.
    static constexpr std::int32_t kBitmapKind = 108;

    // The preset design of the kind; an unknown kind keeps the built-in defaults.
    explicit BoardDesign(std::int32_t kind = kDefaultKind);
    // A design of the user's colours (kind 107) with white coordinates and a border of the dark
    // square colour at half its brightness.
    BoardDesign(const Color& white, const Color& black, const Color& light, const Color& dark,
                bool hatched, bool gradientSquares);

    // A design of the user's picture files (kind 108): light and dark squares, border, white
    // and black piece textures. Square pictures that do not load leave the plain default
    // squares, a border picture that does not load the plain grey border, and a piece
    // texture is taken only from a file that exists.
    BoardDesign(const DirEntry& lightFile, const DirEntry& darkFile, const DirEntry& borderFile,
                const DirEntry& whiteTextureFile, const DirEntry& blackTextureFile);

    // Whether two designs draw alike: textured designs by kind, plain ones by their colours and
    // flags (bitmaps, textures and the coordinate colour do not count).
    bool operator==(const BoardDesign& other) const;
    bool operator!=(const BoardDesign& other) const { return !(*this == other); }

    // Turns the design into a plain colour design (kind 107) with black coordinates.
    void MakeColorDesign();
    // The border becomes the dark-square colour, at half brightness on screens of more than
    // eight bits per pixel.
    void UpdateBorderTexture(int screenBitsPerPixel = 32);
    // A copy of the border texture.
    Texture GetBorderTexture() const { return borderTexture; }

    std::int32_t kind = kDefaultKind;
    Color whitePieceColor = RgbColor(255, 255, 255);
    Color blackPieceColor = RgbColor(255, 255, 255);
    Color lightSquareColor = RgbColor(255, 255, 255);
    Color darkSquareColor = RgbColor(255, 255, 255);
    bool hatched = false;
    bool standardPreset = false;
    bool gradientSquares = false;
    Bitmap darkSquareBitmap;
    Bitmap lightSquareBitmap;
    Bitmap borderBitmap;
    std::array<Bitmap, 2> pieceTextures; // white, black
    bool textured = false;
    Texture borderTexture;
    Color coordinateColor = RgbColor(255, 255, 255);
};
