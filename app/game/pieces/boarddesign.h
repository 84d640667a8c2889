#pragma once
// BoardDesign: everything that decides the look of a flat board — colours of squares and
// pieces, pictures for squares and pieces when it has them, the frame's texture and the
// coordinate letters' colour. A design is copied by value: every piece set holds its own, and
// the cache of piece sets shares sets whose designs compare equal. Designs with square pictures
// keep ready drawing surfaces of those two pictures, one record for all copies
// (SquareBitmapDevices).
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

// Which shared library the preset designs are loaded from; "libardenixtextures2.so" unless
// the application has named another.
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
    // Kinds the user makes: chosen colours (107) and chosen picture files (108).
    static constexpr std::int32_t kColorKind = 107;
    static constexpr std::int32_t kBitmapKind = 108;

    // The preset design of the kind from the texture library; a kind the library does not
    // know gives the program's own plain board of that kind.
    explicit BoardDesign(std::int32_t kind = kDefaultKind);
    // Kind 107 from chosen colours; coordinates in white, the frame in the dark squares'
    // colour darkened to half.
    BoardDesign(const Color& white, const Color& black, const Color& light, const Color& dark,
                bool hatched, bool gradientSquares);
    // Kind 108 from picture files for the light squares, the dark squares and the frame, plus
    // piece textures where those files are present. An unreadable picture stays empty and the
    // board then draws with plain colours instead.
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
