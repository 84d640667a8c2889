#pragma once
// BoardDesign: how a flat board looks. Square and piece colours, optional square and piece
// bitmaps, the border texture and the colour of the coordinates. Designs are values; piece
// sets keep their own copy and the cache of piece sets compares designs to share them. A
// textured design also carries drawing surfaces of its two square pictures, shared by all its
// copies (SquareBitmapDevices).
#include "app/game/pieces/pixelgrid.h"
#include "framework/base/sstring.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/color.h"
#include "framework/draw/texture.h"

#include <array>
#include <cstdint>
#include <memory>

class VirtualDevice;

// The surfaces of a textured design's light and dark square pictures, each as large as its
// picture. Copies of a design share one record; shareCount counts the holders beyond the
// first.
struct SquareBitmapDevices {
    // Surfaces holding copies of the two pictures.
    SquareBitmapDevices(const Bitmap& light, const Bitmap& dark);
    ~SquareBitmapDevices();

    std::int32_t shareCount = 0;
    std::unique_ptr<VirtualDevice> lightSquares;
    std::unique_ptr<VirtualDevice> darkSquares;
};

// The file name of the texture library the presets of designs come from
// ("libardenixtextures2.so" until the program names its edition's library).
SString GetBoardTextureLibraryName();
// Names the texture library; the application sets its edition's at start.
void SetBoardTextureLibraryName(const SString& name);

class BoardDesign {
public:
    // The built-in plain kinds; kinds below them select textured boards.
    static constexpr std::int32_t kFirstPlainKind = 100;
    // The default kind of the board settings.
    static constexpr std::int32_t kDefaultKind = 103;
    // The neutral design of the black-and-white bitmap piece sets.
    static constexpr std::int32_t kStandardKind = 104;
    // A design of the user's own colours, and one of the user's picture files.
    static constexpr std::int32_t kColorKind = 107;
    static constexpr std::int32_t kBitmapKind = 108;

    // The preset design of the kind from the texture library; a kind the library does not
    // know gives the program's own plain board of that kind.
    explicit BoardDesign(std::int32_t kind = kDefaultKind);
    // A design of the user's colours (kind 107) with white coordinates and a border of the dark
    // square colour at half its brightness.
    BoardDesign(const Color& white, const Color& black, const Color& light, const Color& dark,
                bool hatched, bool gradientSquares);
    // A design of the user's picture files (kind 108): light squares, dark squares and border;
    // the piece textures only when their files exist. A file that cannot be read leaves its
    // picture empty, so squares fall back to the plain colours.
    BoardDesign(const SString& lightFile, const SString& darkFile, const SString& borderFile,
                const SString& whiteTextureFile, const SString& blackTextureFile);
    // Copies share the square surfaces.
    BoardDesign(const BoardDesign& other);
    BoardDesign& operator=(const BoardDesign& other);
    // Drops this holder's share of the square surfaces.
    ~BoardDesign();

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
    // The shared square surfaces of a textured design, or null.
    const SquareBitmapDevices* GetSquareDevices() const { return squareDevices; }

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

private:
    // Gives up this holder's share: the last holder deletes the record.
    void ReleaseSquareDevices();

    SquareBitmapDevices* squareDevices = nullptr;
};
