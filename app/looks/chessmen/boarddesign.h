#pragma once
// BoardDesign holds what a flat board looks like: fill colours of men and squares, optional
// images for squares and men, how the frame is painted and in which colour the file and rank
// letters appear. It is a value type, so each set of men owns a copy; sets are shared by the
// cache only when their designs are equal. A design with square images also keeps those two
// images ready on drawing surfaces, and every copy points at that one SquareBitmapDevices.
#include "app/looks/chessmen/pixelgrid.h"
#include "framework/base/sstring.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/color.h"
#include "framework/draw/texture.h"

#include <array>
#include <cstdint>
#include <memory>

class VirtualDevice;

// Drawing surfaces holding the two square images of a textured design, sized to the images.
// One instance serves every copy of a design; shareCount is the number of extra owners.
struct SquareBitmapDevices {
    // Copies both images onto new surfaces.
    SquareBitmapDevices(const Bitmap& light, const Bitmap& dark);
    ~SquareBitmapDevices();

    std::int32_t shareCount = 0;
    std::unique_ptr<VirtualDevice> lightSquares;
    std::unique_ptr<VirtualDevice> darkSquares;
};

// File name of the library the ready-made designs come from: "libardenixtextures2.so" until
// the application sets a different one.
SString GetBoardTextureLibraryName();
// Sets that file name; called once at start-up with the name the edition uses.
void SetBoardTextureLibraryName(const SString& name);

class BoardDesign {
public:
    // Kinds from here up are drawn without textures; lower kinds use the texture library.
    static constexpr std::int32_t kFirstPlainKind = 100;
    // Kind used when the settings name none.
    static constexpr std::int32_t kDefaultKind = 103;
    // Plain grey design used with the monochrome bitmap men.
    static constexpr std::int32_t kStandardKind = 104;
    // User-made kinds: own colours (107) and own image files (108).
    static constexpr std::int32_t kColorKind = 107;
    static constexpr std::int32_t kBitmapKind = 108;

    // Ready-made design of that kind from the texture library, or our plain fallback for a
    // kind the library lacks.
    explicit BoardDesign(std::int32_t kind = kDefaultKind);
    // A user colour design (kind 107): white file and rank letters, and a frame painted in a
    // half-dark shade of the dark squares.
    BoardDesign(const Color& white, const Color& black, const Color& light, const Color& dark,
                bool hatched, bool gradientSquares);
    // A user image design (kind 108) from image files for both square colours and the frame,
    // and for the men's surfaces when given. Files that cannot be read, or whose pictures are
    // larger than their bytes, leave their image empty, and drawing falls back to plain colour
    // there; each such file is reported to the user with the reason.
    BoardDesign(const SString& lightFile, const SString& darkFile, const SString& borderFile,
                const SString& whiteTextureFile, const SString& blackTextureFile);
    // The copy points at the same square surfaces.
    BoardDesign(const BoardDesign& other);
    BoardDesign& operator=(const BoardDesign& other);
    // Lets go of the square surfaces.
    ~BoardDesign();

    // True when both would draw the same board: textured designs compare their kind, plain
    // ones their colours and switches; images, textures and letter colour are ignored.
    bool operator==(const BoardDesign& other) const;
    bool operator!=(const BoardDesign& other) const { return !(*this == other); }

    // Switches to a user colour design (kind 107) with black file and rank letters.
    void UseUserColours();
    // Repaints the frame in the dark squares' colour, halved in brightness unless the screen
    // has only eight bits per pixel or fewer.
    void UpdateBorderTexture(int screenBitsPerPixel = 32);
    // The frame's texture, by value.
    Texture GetBorderTexture() const { return borderTexture; }
    // Square surfaces of a textured design; null for other designs.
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
    // Decrements the share; whoever holds it last frees it.
    void ReleaseSquareDevices();

    SquareBitmapDevices* squareDevices = nullptr;
};
