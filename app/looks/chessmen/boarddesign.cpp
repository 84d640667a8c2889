/*
 * Builds and copies the look of a flat board, from a texture library preset, from plain colours or
 * from the user's image files. Designs built with square images draw them once onto a pair of
 * surfaces, which copies then share through a plain counter. That counter starts at 0 for a single
 * owner, goes up with each copy and comes down in ReleaseSquareDevices, where the last owner
 * deletes the pair. It has no locking, so copies that share surfaces must not be made or destroyed
 * on several threads at once. The library name is global and is read when a preset design is
 * constructed, so changing it later does not affect designs that already exist.
 */
#include "app/looks/chessmen/boarddesign.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/looks/chessmen/texturelibrary.h"
#include "framework/base/direntry.h"
#include "framework/draw/virtualdevice.h"

#include <filesystem>
#include <system_error>

namespace {

// Scales red, green and blue by the factor, dropping any fraction.
Color Scaled(const Color& color, double factor) {
    // The cast to int cuts toward zero: 255 at a factor of 0.5 is 127.5 and becomes 127. Values
    // are not clamped here, so factors are expected to lie between 0 and 1.
    return RgbColor(int(color.Get8BitRed() * factor), int(color.Get8BitGreen() * factor),
                    int(color.Get8BitBlue() * factor));
}

// Compares the 8-bit channels only, so anything else a Color may hold does not count.
bool SameRgb(const Color& a, const Color& b) {
    return a.Get8BitRed() == b.Get8BitRed() && a.Get8BitGreen() == b.Get8BitGreen() &&
           a.Get8BitBlue() == b.Get8BitBlue();
}

// The result is never null. For an empty picture, or when the surface cannot take the size, it is
// a surface with nothing drawn on it.
std::unique_ptr<VirtualDevice> SurfaceOf(const Bitmap& picture) {
    auto surface = std::make_unique<VirtualDevice>(static_cast<plat::HDC>(nullptr));
    const Size size = picture.GetSize();
    if (size.Width() > 0 && size.Height() > 0 && surface->SetOutputSize(size, false))
        surface->DrawBitmap(Point(0, 0), picture.GetHBitmap());
    return surface;
}

// Tells the user which picture file of the design was refused and why.
void ReportRefusedPicture(const SString& path, ERRCODE result) {
    FeedBackManager* feedback = GetFeedBackManager();
    // Without a feedback manager the refusal goes unreported, and the caller still gets its empty
    // bitmap.
    if (feedback == nullptr)
        return;
    SString text = path;
    text += result == ERR_TOO_LARGE
                ? ":\nThe picture names more pixels than the file holds or than a picture may have."
                : ":\nThe file cannot be read as a picture.";
    text += " The board shows plain colour in its place.";
    feedback->ShowError(text);
}

// Reads an image file; gives an empty bitmap, and tells the user, when the file is absent or
// cannot be decoded.
Bitmap PictureFile(const SString& path) {
    Bitmap picture;
    // An empty path means no picture was chosen, so it gives an empty bitmap without a message.
    if (path.Len() == 0)
        return picture;
    const ERRCODE result = picture.Load(DirEntry(path));
    if (result == ERR_NONE)
        return picture;
    ReportRefusedPicture(path, result);
    // Returns a new bitmap and not the one passed to Load, so nothing of a failed load can reach
    // the design.
    return Bitmap();
}

bool FileExists(const SString& path) {
    // Passing an error code selects the overload that does not throw; a path that cannot be
    // examined simply counts as no file.
    std::error_code error;
    return path.Len() != 0 && std::filesystem::is_regular_file(path.GetStr(), error);
}

SString& TextureLibraryName() {
    // Created on the first call, so the name is ready even if another file's static initialiser
    // asks for it. The reference lets the setter change this one object.
    static SString name("libardenixtextures2.so");
    return name;
}

} // namespace

SquareBitmapDevices::SquareBitmapDevices(const Bitmap& light, const Bitmap& dark)
    : lightSquares(SurfaceOf(light)), darkSquares(SurfaceOf(dark)) {}

SquareBitmapDevices::~SquareBitmapDevices() = default;

SString GetBoardTextureLibraryName() {
    return TextureLibraryName();
}

void SetBoardTextureLibraryName(const SString& name) {
    TextureLibraryName() = name;
}

// The library's preset supplies the colours of the men, the frame and the letters for each kind.
// The grey square colours set first remain only when the preset brings square images; otherwise
// the preset's own square colours replace them.
BoardDesign::BoardDesign(std::int32_t kind) : kind(kind) {
    whitePieceColor = RgbColor(253, 246, 203);
    blackPieceColor = RgbColor(0, 0, 0);
    lightSquareColor = RgbColor(223, 223, 223);
    darkSquareColor = RgbColor(128, 128, 128);
    coordinateColor = RgbColor(0, 0, 0);
    borderTexture = Texture(RgbColor(195, 195, 195));
    const TextureLibrary library(GetBoardTextureLibraryName());
    const BoardTexturePreset preset = library.GetBoardPreset(kind);
    whitePieceColor = preset.whitePieceColor;
    blackPieceColor = preset.blackPieceColor;
    borderTexture = preset.borderTexture;
    coordinateColor = preset.coordinateColor;
    pieceTextures = preset.pieceTextures;
    // The light square's texture decides for both: if it is an image, the dark one is taken as an
    // image too.
    if (preset.lightSquareTexture.IsBMP()) {
        textured = true;
        lightSquareBitmap = preset.lightSquareTexture.GetBitmap();
        darkSquareBitmap = preset.darkSquareTexture.GetBitmap();
    } else {
        lightSquareColor = preset.lightSquareTexture.GetColor();
        darkSquareColor = preset.darkSquareTexture.GetColor();
    }
    standardPreset = kind == kStandardKind;
    // Has to come after the bitmaps are assigned, because the surfaces are drawn from them here
    // and do not follow later changes.
    if (textured)
        squareDevices = new SquareBitmapDevices(lightSquareBitmap, darkSquareBitmap);
}

// Textured stays false and no surfaces are made. The frame gets half the dark squares' brightness,
// so a dark channel of 128 gives 64, as UpdateBorderTexture does on screens above 8 bits.
BoardDesign::BoardDesign(const Color& white, const Color& black, const Color& light,
                         const Color& dark, bool hatched, bool gradientSquares)
    : kind(kColorKind), whitePieceColor(white), blackPieceColor(black), lightSquareColor(light),
      darkSquareColor(dark), hatched(hatched), gradientSquares(gradientSquares),
      borderTexture(Scaled(dark, 0.5)) {}

// The design counts as textured even when a picture fails to load. The grey square colours set
// here then remain beside the empty bitmaps.
BoardDesign::BoardDesign(const SString& lightFile, const SString& darkFile,
                         const SString& borderFile, const SString& whiteTextureFile,
                         const SString& blackTextureFile)
    : kind(kBitmapKind), whitePieceColor(RgbColor(242, 238, 242)),
      blackPieceColor(RgbColor(0, 0, 0)), lightSquareColor(RgbColor(223, 223, 223)),
      darkSquareColor(RgbColor(128, 128, 128)), textured(true),
      borderTexture(RgbColor(195, 195, 195)), coordinateColor(RgbColor(0, 0, 0)) {
    lightSquareBitmap = PictureFile(lightFile);
    darkSquareBitmap = PictureFile(darkFile);
    borderBitmap = PictureFile(borderFile);
    // Pictures for the men are optional, so an absent file is passed over silently. A file that
    // exists but cannot be decoded still goes through PictureFile and is reported.
    if (FileExists(whiteTextureFile))
        pieceTextures[0] = PictureFile(whiteTextureFile);
    if (FileExists(blackTextureFile))
        pieceTextures[1] = PictureFile(blackTextureFile);
    // Only a picture that was really loaded replaces the plain grey frame.
    if (borderBitmap.GetSize().Width() > 0)
        borderTexture = Texture(borderBitmap);
    squareDevices = new SquareBitmapDevices(lightSquareBitmap, darkSquareBitmap);
}

BoardDesign::BoardDesign(const BoardDesign& other)
    : kind(other.kind), whitePieceColor(other.whitePieceColor),
      blackPieceColor(other.blackPieceColor), lightSquareColor(other.lightSquareColor),
      darkSquareColor(other.darkSquareColor), hatched(other.hatched),
      standardPreset(other.standardPreset), gradientSquares(other.gradientSquares),
      darkSquareBitmap(other.darkSquareBitmap), lightSquareBitmap(other.lightSquareBitmap),
      borderBitmap(other.borderBitmap), pieceTextures(other.pieceTextures),
      textured(other.textured), borderTexture(other.borderTexture),
      coordinateColor(other.coordinateColor), squareDevices(other.squareDevices) {
    // Adds this copy as one more owner; without it the first owner to go would delete surfaces
    // that the other still uses.
    if (squareDevices != nullptr)
        ++squareDevices->shareCount;
}

BoardDesign& BoardDesign::operator=(const BoardDesign& other) {
    // Self-assignment must stop here, since releasing first could delete the very surfaces that
    // are about to be taken over.
    if (this == &other)
        return *this;
    // The old share is given up before the pointer is overwritten, or it would never be counted
    // down. If both designs already share one pair, other's own share keeps it alive: the count
    // goes from 1 to 0 here and back to 1 below.
    ReleaseSquareDevices();
    kind = other.kind;
    whitePieceColor = other.whitePieceColor;
    blackPieceColor = other.blackPieceColor;
    lightSquareColor = other.lightSquareColor;
    darkSquareColor = other.darkSquareColor;
    hatched = other.hatched;
    standardPreset = other.standardPreset;
    gradientSquares = other.gradientSquares;
    darkSquareBitmap = other.darkSquareBitmap;
    lightSquareBitmap = other.lightSquareBitmap;
    borderBitmap = other.borderBitmap;
    pieceTextures = other.pieceTextures;
    textured = other.textured;
    borderTexture = other.borderTexture;
    coordinateColor = other.coordinateColor;
    squareDevices = other.squareDevices;
    if (squareDevices != nullptr)
        ++squareDevices->shareCount;
    return *this;
}

BoardDesign::~BoardDesign() {
    ReleaseSquareDevices();
}

void BoardDesign::ReleaseSquareDevices() {
    if (squareDevices == nullptr)
        return;
    // The count leaves out one owner, so 0 means that this is the last. With three owners it
    // starts at 2, two releases bring it to 0 and the third deletes.
    if (squareDevices->shareCount <= 0)
        delete squareDevices;
    else
        --squareDevices->shareCount;
    // Clearing the pointer makes a second call harmless.
    squareDevices = nullptr;
}

bool BoardDesign::operator==(const BoardDesign& other) const {
    if (textured)
        return other.textured && kind == other.kind;
    // Plain designs are compared without their kind, so kinds 103 and 107 with equal colours and
    // switches are equal. Kind 104 still differs from them through standardPreset.
    return !other.textured && SameRgb(whitePieceColor, other.whitePieceColor) &&
           SameRgb(blackPieceColor, other.blackPieceColor) &&
           SameRgb(lightSquareColor, other.lightSquareColor) &&
           SameRgb(darkSquareColor, other.darkSquareColor) && hatched == other.hatched &&
           standardPreset == other.standardPreset && gradientSquares == other.gradientSquares;
}

void BoardDesign::UseUserColours() {
    kind = kColorKind;
    textured = false;
    // Reads darkSquareColor as it stands, so a caller that changes that colour afterwards has to
    // call UpdateBorderTexture again.
    UpdateBorderTexture();
    coordinateColor = RgbColor(0, 0, 0);
}

void BoardDesign::UpdateBorderTexture(int screenBitsPerPixel) {
    borderTexture =
        Texture(screenBitsPerPixel > 8 ? Scaled(darkSquareColor, 0.5) : darkSquareColor);
}
