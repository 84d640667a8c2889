#pragma once
// TextureLibrary: the program's door to its texture library (Surfkit2Net, the shared library
// libardenixtextures2.so beside the program's other libraries; older editions name
// libardenixtextures.so, the SurfkitNet of their time). It answers how many textured boards,
// board backgrounds and window backgrounds the library holds, their names for drop-down lists,
// their pictures as textures, and the preset of colours and textures of a board kind. Kinds
// from 100 up are the program's own: plain boards it describes itself, the user's colours and
// the user's picture files. A library that does not load leaves the front closed, answering as
// if the library were empty.
//
// Fronts are short-lived values on the stack; while one is open its library is the current
// source of pictures by number, so fronts must end in the reverse order of their start.
#include "app/looks/chessmen/pixelgrid.h"
#include "framework/base/sstring.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/color.h"
#include "framework/draw/texture.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace plat {
class SharedLibrary;
}

// What a board kind looks like: square and border textures, piece and coordinate colours and
// the two piece textures (white, black).
struct BoardTexturePreset {
    BoardTexturePreset(const Texture& light, const Texture& dark, const Texture& border,
                       const Color& white, const Color& black, const Color& coordinates,
                       const Bitmap& whiteTexture, const Bitmap& blackTexture);

    Texture lightSquareTexture;
    Texture darkSquareTexture;
    Texture borderTexture;
    Color whitePieceColor;
    Color blackPieceColor;
    Color coordinateColor;
    std::array<Bitmap, 2> pieceTextures;
};

// The pixels of a texture picture given as the bytes of an uncompressed 24- or 32-bit BMP
// file; an empty grid when the bytes are anything else, truncated or of an absurd size.
PixelGrid ReadTextureImage(const std::uint8_t* data, std::size_t size);

// The full path of the texture library of the name in the program's library folder ("lib"
// beside the build's resource link, or the installed prefix's "lib"); empty when no such file
// exists there. The library is never searched for along the system's library path.
std::string TextureLibraryPath(const SString& name);

class TextureLibrary {
public:
    // The first of the program's own kinds; below it a kind is an index into the library.
    static constexpr int kFirstOwnKind = 100;
    // Board kinds: the user's colours and the user's picture files.
    static constexpr int kUserColorsKind = 107;
    static constexpr int kUserBitmapsKind = 108;
    // Background kinds: a plain colour and a picture file chosen by the user.
    static constexpr int kPlainBackgroundKind = 100;
    static constexpr int kPictureBackgroundKind = 101;

    // Opens the library of the name (see TextureLibraryPath); stays closed when it does not
    // load or lacks one of the functions the front calls. A library once loaded is reused.
    explicit TextureLibrary(const SString& libraryName);
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;
    // Makes the previous source of pictures current again. The library itself stays loaded,
    // as a linked one would, since fronts come and go for every few questions.
    ~TextureLibrary();

    // Whether the library loaded.
    bool IsOpen() const { return module != nullptr; }

    // The library's counts; 0 while closed.
    int GetBoardCount() const;
    int GetBoardBackgroundCount() const;
    int GetWindowBackgroundCount() const;
    // Entries of the drop-down lists: the library's, then the program's own kinds.
    int GetBoardListSize() const { return GetBoardCount() + 9; }
    int GetBoardBackgroundListSize() const { return GetBoardBackgroundCount() + 2; }
    int GetWindowBackgroundListSize() const { return GetWindowBackgroundCount() + 2; }

    // The library's default choices (board kinds, then board-background kinds); 0 while closed.
    int GetDefaultWoodInx() const;
    int GetDefaultMarbleInx() const;
    int GetDefaultMetalInx() const;
    int GetDefaultWoodBackgroundInx() const;
    int GetDefaultMarbleBackgroundInx() const;
    int GetDefaultMetalBackgroundInx() const;

    // The kind at a list position and the position of a kind, for a list of the count.
    static int KindAt(int position, int count);
    static int PositionOf(int kind, int count);

    // Display names by list position; library names in the user's language where the texture
    // catalog knows them.
    SString GetBoardName(int position) const;
    SString GetBoardBackgroundName(int position) const;
    SString GetWindowBackgroundName(int position) const;

    // A library board background; solid grey (128, 128, 128) for any other kind.
    Texture GetBoardBackgroundTexture(int kind) const;
    // A library window background; solid light grey (192, 192, 192) for any other kind.
    Texture GetWindowBackgroundTexture(int kind) const;
    // The dialog background of the library; an empty texture when it has none.
    Texture GetDialogBackgroundTexture() const;
    // The colours and textures of a board kind: a library board's, or a built-in plain design.
    BoardTexturePreset GetBoardPreset(int kind) const;
    // Piece textures of a kind and colour (0 white, 1 black): always empty.
    Bitmap GetPieceTexture(int kind, int colour) const;

private:
    // The library's function of the name; null while closed.
    void* Export(const char* name) const;
    int AskCount(const char* name) const;
    int AskIndex(const char* name, int index) const;
    SString LibraryName(const char* function, int index) const;
    // The picture of a resource number in the current source of pictures.
    static Bitmap ResourceBitmap(int id);
    Texture PictureTexture(const char* function, int index) const;

    // The source of pictures that was current before this front opened; null for the
    // program's own resources.
    const TextureLibrary* savedResourceModule = nullptr;
    // The opened library (kept loaded for the rest of the process), or null.
    const plat::SharedLibrary* module = nullptr;
    Texture defaultTexture;
};
