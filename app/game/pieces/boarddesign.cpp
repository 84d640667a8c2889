/*
 * Builds the look of a board from a kind number, chosen colours or picture files, and compares two
 * looks. The textured flag settles what counts: the picture constructor sets it when both square
 * pictures load, and equality then goes by kind instead of colours. Each constructor also fills
 * the plain colours, so a design whose pictures fail still has a complete plain look.
 */
#include "app/game/pieces/boarddesign.h"

namespace {

// Each component times the factor, cut to a whole number.
Color Scaled(const Color& color, double factor) {
    return RgbColor(int(color.Get8BitRed() * factor), int(color.Get8BitGreen() * factor),
                    int(color.Get8BitBlue() * factor));
}

bool SameRgb(const Color& a, const Color& b) {
    return a.Get8BitRed() == b.Get8BitRed() && a.Get8BitGreen() == b.Get8BitGreen() &&
           a.Get8BitBlue() == b.Get8BitBlue();
}

// Loads a picture file; false, with the bitmap left empty, when it is missing or unreadable.
bool LoadPicture(const DirEntry& file, Bitmap& bitmap) {
    // Loading goes into a local bitmap, so a failure leaves the caller's bitmap as it was. The
    // size is read only after Load has returned 0.
    Bitmap loaded;
    if (!file.IsExistingFile() || loaded.Load(file) != 0 || loaded.GetSize().Width() <= 0 ||
        loaded.GetSize().Height() <= 0)
        return false;
    bitmap = loaded;
    return true;
}

} // namespace

BoardDesign::BoardDesign(std::int32_t kind) : kind(kind) {
    whitePieceColor = RgbColor(253, 246, 203);
    blackPieceColor = RgbColor(0, 0, 0);
    lightSquareColor = RgbColor(223, 223, 223);
    darkSquareColor = RgbColor(128, 128, 128);
    coordinateColor = RgbColor(0, 0, 0);
    borderTexture = Texture(RgbColor(195, 195, 195));
    standardPreset = kind == kStandardKind;
}

BoardDesign::BoardDesign(const Color& white, const Color& black, const Color& light,
                         const Color& dark, bool hatched, bool gradientSquares)
    : kind(kColorKind), whitePieceColor(white), blackPieceColor(black), lightSquareColor(light),
      darkSquareColor(dark), hatched(hatched), gradientSquares(gradientSquares),
      borderTexture(Scaled(dark, 0.5)) {}

BoardDesign::BoardDesign(const DirEntry& lightFile, const DirEntry& darkFile,
                         const DirEntry& borderFile, const DirEntry& whiteTextureFile,
                         const DirEntry& blackTextureFile)
    : kind(kBitmapKind) {
    whitePieceColor = RgbColor(242, 238, 242);
    blackPieceColor = RgbColor(0, 0, 0);
    lightSquareColor = RgbColor(223, 223, 223);
    darkSquareColor = RgbColor(128, 128, 128);
    coordinateColor = RgbColor(0, 0, 0);
    borderTexture = Texture(RgbColor(195, 195, 195));
    // A damaged or missing square picture would leave squares without pixels: the plain
    // squares stay instead.
    textured = LoadPicture(lightFile, lightSquareBitmap) && LoadPicture(darkFile, darkSquareBitmap);
    // The light picture may have loaded before the dark one failed, so both are emptied together
    // and no half-textured design remains.
    if (!textured) {
        lightSquareBitmap = Bitmap();
        darkSquareBitmap = Bitmap();
    }
    // The frame does not depend on the square pictures; if its file fails, the grey set above
    // stays.
    if (LoadPicture(borderFile, borderBitmap))
        borderTexture = Texture(borderBitmap);
    for (const auto& [file, texture] :
         {std::pair{&whiteTextureFile, &pieceTextures[0]}, {&blackTextureFile, &pieceTextures[1]}})
        if (file->IsExistingFile())
            LoadPicture(*file, *texture);
}

// Plain designs ignore kind but compare standardPreset: kinds 103 and 104 get the same colours
// here, yet differ because only 104 sets that flag.
bool BoardDesign::operator==(const BoardDesign& other) const {
    if (textured)
        return other.textured && kind == other.kind;
    return !other.textured && SameRgb(whitePieceColor, other.whitePieceColor) &&
           SameRgb(blackPieceColor, other.blackPieceColor) &&
           SameRgb(lightSquareColor, other.lightSquareColor) &&
           SameRgb(darkSquareColor, other.darkSquareColor) && hatched == other.hatched &&
           standardPreset == other.standardPreset && gradientSquares == other.gradientSquares;
}

// The frame is derived from darkSquareColor as it is now, so a later change of that colour needs
// another UpdateBorderTexture call.
void BoardDesign::MakeColorDesign() {
    kind = kColorKind;
    textured = false;
    UpdateBorderTexture();
    coordinateColor = RgbColor(0, 0, 0);
}

// A dark square of 128, 128, 128 gives a frame of 64, 64, 64 at 32 bits, but stays 128 at 8 bits.
void BoardDesign::UpdateBorderTexture(int screenBitsPerPixel) {
    borderTexture =
        Texture(screenBitsPerPixel > 8 ? Scaled(darkSquareColor, 0.5) : darkSquareColor);
}
