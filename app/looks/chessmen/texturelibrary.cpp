/*
 * Loads a texture library by name, questions it through C functions looked up by name, and turns
 * the BMP bytes it hands out into bitmaps and textures. A picture's path is: a ResId function
 * gives a number, GetResourceImage gives the bytes, ReadTextureImage decodes them, and
 * PictureTexture wraps the result. Board and background kinds outside the library's count are
 * answered from built-in colours and message texts instead. Loaded libraries stay in a table for
 * the whole process, while currentResourceModule points at the front that supplies pictures. Both
 * are plain shared state without a lock, so fronts belong on one thread.
 */
#include "app/looks/chessmen/texturelibrary.h"

#include "app/core/texts/messagecatalog.h"
#include "platform/system/module.h"
#include "platform/system/sharedlibrary.h"

#include <filesystem>
#include <map>
#include <system_error>

namespace {

// Texts of the program's own kinds.
constexpr std::int32_t kGreyBoardText = 744;
constexpr std::int32_t kTealBoardText = 3503;
constexpr std::int32_t kOwnColoursText = 745;
constexpr std::int32_t kPictureFileText = 2045;

// The names of the built-in plain boards 100 to 104; 103's also serves unknown kinds.
constexpr const char* kPlainBoardNames[] = {"Blue", "Rose", "Meadow", "Classic", "Neutral"};
// The fallback must lie within kPlainBoardNames: 103 - 100 is index 3, "Classic".
constexpr int kClassicBoard = 103;

// The colours of a built-in plain board: light and dark squares, white and black pieces.
struct PlainBoard {
    int kind;
    Color light;
    Color dark;
    Color white;
    Color black;
};

// GetBoardPreset sends every kind here that is not an index into an open library. Kinds 103, 104,
// 107 and 108 have no case of their own and share the default colours, as does a low kind such as
// 0 when the library is closed.
PlainBoard PlainBoardOf(int kind) {
    switch (kind) {
    case 100:
        return {kind, RgbColor(167, 186, 231), RgbColor(89, 105, 170), RgbColor(255, 255, 221),
                RgbColor(0, 0, 0)};
    case 101:
        return {kind, RgbColor(238, 187, 187), RgbColor(175, 106, 101), RgbColor(255, 255, 221),
                RgbColor(0, 0, 0)};
    case 102:
        return {kind, RgbColor(230, 224, 198), RgbColor(73, 160, 73), RgbColor(244, 244, 244),
                RgbColor(15, 15, 15)};
    case 105:
        return {kind, RgbColor(223, 223, 223), RgbColor(128, 128, 128), RgbColor(252, 237, 186),
                RgbColor(0, 0, 0)};
    case 106:
        return {kind, RgbColor(215, 234, 213), RgbColor(64, 128, 128), RgbColor(253, 246, 203),
                RgbColor(0, 0, 0)};
    default:
        return {kind, RgbColor(231, 208, 167), RgbColor(167, 126, 92), RgbColor(255, 255, 221),
                RgbColor(0, 0, 0)};
    }
}

// A colour packed with red in the lowest byte, then green, then blue.
Color UnpackColour(std::uint32_t packed) {
    // This byte order is the reverse of the one PixelGrid uses, so the two must not be mixed. For
    // example 0xE2F8FF unpacks to red 255, green 248, blue 226. The top byte is ignored.
    return RgbColor(int(packed & 0xFF), int(packed >> 8 & 0xFF), int(packed >> 16 & 0xFF));
}

// Putting the number together byte by byte works at any address and on any processor byte order;
// the BMP fields at 10, 14, 18 and 22 are not aligned to four bytes within the file. Each byte is
// widened to unsigned before the shift, so a high top byte cannot run into the sign of an int.
std::uint32_t Le32(const std::uint8_t* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
           std::uint32_t(at[3]) << 24;
}

std::uint16_t Le16(const std::uint8_t* at) {
    return std::uint16_t(at[0] | at[1] << 8);
}

// The largest side of a texture picture the reader accepts.
constexpr std::int64_t kLargestSide = 4096;

// The front whose library is the current source of pictures by number; null for the
// program's own resources.
const TextureLibrary* currentResourceModule = nullptr;

using CountFunction = int (*)();
using IndexFunction = int (*)(int);
using ColourFunction = std::uint32_t (*)(int);
using NameFunction = const char* (*)(int);
using ImageFunction = const unsigned char* (*)(int, unsigned*);

// The functions the front calls; a library lacking one of them is not opened.
constexpr const char* kExports[] = {"GetBoardCount",
                                    "GetBoardName",
                                    "GetBoardWhiteSquaresResId",
                                    "GetBoardBlackSquaresResId",
                                    "GetBoardBorderResId",
                                    "GetBoardWhitePieceColour",
                                    "GetBoardCoordFontColour",
                                    "GetBoardBackgroundCount",
                                    "GetBoardBackgroundName",
                                    "GetBoardBackgroundResId",
                                    "GetWindowBackgroundCount",
                                    "GetWindowBackgroundName",
                                    "GetWindowBackgroundResId",
                                    "GetDialogBackgroundResId",
                                    "GetDefaultWoodInx",
                                    "GetDefaultMarbleInx",
                                    "GetDefaultMetalInx",
                                    "GetDefaultWoodBackgroundInx",
                                    "GetDefaultMarbleBackgroundInx",
                                    "GetDefaultMetalBackgroundInx",
                                    "GetResourceImage"};

// The library of the name, loaded on first use and kept for the rest of the process (never
// unloaded, like a linked library); null when it is missing, does not load or lacks one of
// the functions the front calls. The answer for a name is kept either way, so that the
// designs made in a loop do not search the folders again.
const plat::SharedLibrary* LoadedLibrary(const SString& name) {
    // The map is allocated once and not destroyed, so the library pointers held by fronts remain
    // valid even while other static objects are torn down at exit.
    static auto* const libraries = new std::map<std::string, std::unique_ptr<plat::SharedLibrary>>;
    const auto known = libraries->find(name.GetStr());
    if (known != libraries->end())
        return known->second.get();
    // Creating the slot first records a null answer before anything is tried. Each early return
    // below leaves that null in place, and later calls with the same name find it and stop, even
    // if the file has appeared meanwhile. References into a std::map stay valid, so the slot can
    // be filled at the end.
    std::unique_ptr<plat::SharedLibrary>& slot = (*libraries)[name.GetStr()];
    const std::string path = TextureLibraryPath(name);
    auto library = std::make_unique<plat::SharedLibrary>();
    if (path.empty() || !library->Load(path))
        return nullptr;
    // The library still belongs to the local pointer here, so a missing function discards it and
    // the slot stays null. Any new function the front wants to call belongs in kExports too, or
    // its absence would show only at the call.
    for (const char* function : kExports)
        if (library->Find(function) == nullptr)
            return nullptr;
    slot = std::move(library);
    return slot.get();
}

} // namespace

BoardTexturePreset::BoardTexturePreset(const Texture& light, const Texture& dark,
                                       const Texture& border, const Color& white,
                                       const Color& black, const Color& coordinates,
                                       const Bitmap& whiteTexture, const Bitmap& blackTexture)
    : lightSquareTexture(light), darkSquareTexture(dark), borderTexture(border),
      whitePieceColor(white), blackPieceColor(black),
      coordinateColor(coordinates), pieceTextures{whiteTexture, blackTexture} {}

// BMP file layout (little-endian): "BM" at 0, the offset of the pixel rows at 10 (32 bits);
// the information header at 14: its size (32 bits, at least 40), width at 18 and height at 22
// (signed 32 bits; a positive height stores the bottom row first), planes at 26 (16 bits,
// 1), bits per pixel at 28 (16 bits; 24 or 32 here), compression at 30 (32 bits, 0 for none).
// Each row holds width pixels of blue, green, red (and a fourth byte at 32 bits), padded to a
// multiple of four bytes.
PixelGrid ReadTextureImage(const std::uint8_t* data, std::size_t size) {
    // These 54 bytes cover all the header fields read below, the last of which ends at byte 33.
    // The null test matters because GetResourceImage answers null for a number it does not know.
    constexpr std::size_t kHeaders = 14 + 40;
    if (data == nullptr || size < kHeaders || data[0] != 'B' || data[1] != 'M')
        return PixelGrid();
    const std::uint32_t offset = Le32(data + 10);
    const std::uint32_t infoSize = Le32(data + 14);
    // The conversion to a signed 32-bit value restores the sign, and the 64-bit variable then
    // leaves room to negate the smallest height and to multiply without overflow.
    const std::int64_t width = std::int32_t(Le32(data + 18));
    const std::int64_t height = std::int32_t(Le32(data + 22));
    const int bits = Le16(data + 28);
    // The pixel rows have to start behind both headers. The sum is made in 64 bits because a huge
    // infoSize would wrap round in 32 and pass the test. Limiting the sides also bounds the row
    // arithmetic and the size of the grid that follows.
    if (infoSize < 40 || Le16(data + 26) != 1 || (bits != 24 && bits != 32) ||
        Le32(data + 30) != 0 || width < 1 || width > kLargestSide || height == 0 ||
        height < -kLargestSide || height > kLargestSide || offset < 14 + std::uint64_t(infoSize))
        return PixelGrid();
    const std::int64_t rows = height < 0 ? -height : height;
    // Bits are rounded up to whole 32-bit units. A 24-bit row of 5 pixels has 120 bits, (120 + 31)
    // / 32 is 4 units, so 16 bytes: 15 of colour and 1 of padding.
    const std::int64_t rowBytes = (width * bits + 31) / 32 * 4;
    // The last row counts with its padding, so a file cut short even there is refused. After this
    // test the loops can read each pixel without checking again.
    if (std::uint64_t(offset) + std::uint64_t(rowBytes * rows) > size)
        return PixelGrid();
    const int step = bits / 8;
    PixelGrid grid(int(width), int(rows), 0);
    for (std::int64_t row = 0; row < rows; ++row) {
        const std::uint8_t* line = data + offset + row * rowBytes;
        // A positive height stores the picture upside down: with 3 rows, stored row 0 becomes y 2.
        // With a negative height the rows are already in order from the top.
        const int y = int(height > 0 ? rows - 1 - row : row);
        for (int x = 0; x < int(width); ++x) {
            const std::uint8_t* pixel = line + std::size_t(x) * step;
            // The file's blue, green, red becomes red in bits 16 to 23, green in 8 to 15 and blue
            // lowest. The fourth byte of a 32-bit pixel is dropped.
            grid.Set(x, y, std::uint32_t(pixel[2]) << 16 | std::uint32_t(pixel[1]) << 8 | pixel[0]);
        }
    }
    return grid;
}

std::string TextureLibraryPath(const SString& name) {
    const std::filesystem::path file(name.GetStr());
    std::error_code error;
    // A name with a folder part counts only when it is absolute and names a regular file.
    // Something like "sub/x.so" gives an empty path, so it is not resolved against the working
    // directory. The error code keeps a failed file query from throwing.
    if (file.empty() || file.has_parent_path())
        return file.is_absolute() && std::filesystem::is_regular_file(file, error) ? file.string()
                                                                                   : "";
    char program[4096];
    const std::uint32_t length = plat::GetModuleFileName(program, sizeof program);
    // A length that fills the buffer may mean a cut-off path, so it is treated like a failure.
    if (length == 0 || length >= sizeof program - 1)
        return "";
    // The program's folder and those above it: the program's own "lib/ardenix" beside "bin"
    // when installed, the build folder's "lib" when run from a build.
    for (std::filesystem::path folder = std::filesystem::path(program).parent_path();;
         folder = folder.parent_path()) {
        // The nearest folder wins, and within one folder "lib/ardenix" comes before "lib". For a
        // program in /usr/bin the order is /usr/bin/lib/ardenix, /usr/bin/lib, /usr/lib/ardenix,
        // /usr/lib, then the same two under the root.
        for (const std::filesystem::path& candidate :
             {folder / "lib" / "ardenix" / file, folder / "lib" / file})
            if (std::filesystem::is_regular_file(candidate, error))
                return candidate.string();
        // The root is its own parent, which ends the walk. The test follows the candidates so that
        // the root's own folders are tried as well.
        if (folder == folder.parent_path())
            return "";
    }
}

// ---- Opening and closing ----

TextureLibrary::TextureLibrary(const SString& libraryName)
    : module(LoadedLibrary(libraryName)), defaultTexture(RgbColor(192, 192, 192)) {
    // A closed front returns before touching the source of pictures, so whichever source was
    // current stays so. The destructor tests module for the same reason.
    if (module == nullptr)
        return;
    savedResourceModule = currentResourceModule;
    currentResourceModule = this;
}

TextureLibrary::~TextureLibrary() {
    // Only the front that is current puts its predecessor back; undoing the change from any other
    // front would take the source away from one still in use.
    if (module != nullptr && currentResourceModule == this)
        currentResourceModule = savedResourceModule;
}

// The address carries no type. The cast at each call has to match the signature the library
// exports, for instance ColourFunction for the colours and IndexFunction for the resource numbers,
// and nothing checks this at run time.
void* TextureLibrary::Export(const char* name) const {
    return module != nullptr ? module->Find(name) : nullptr;
}

// The default choices go through here as well as the counts, since both kinds of function take no
// argument and return an int.
int TextureLibrary::AskCount(const char* name) const {
    const auto function = reinterpret_cast<CountFunction>(Export(name));
    return function != nullptr ? function() : 0;
}

int TextureLibrary::AskIndex(const char* name, int index) const {
    const auto function = reinterpret_cast<IndexFunction>(Export(name));
    return function != nullptr ? function(index) : 0;
}

// ---- Counts and default choices ----

int TextureLibrary::GetBoardCount() const {
    return AskCount("GetBoardCount");
}

int TextureLibrary::GetBoardBackgroundCount() const {
    return AskCount("GetBoardBackgroundCount");
}

int TextureLibrary::GetWindowBackgroundCount() const {
    return AskCount("GetWindowBackgroundCount");
}

// The answer serves directly as a board kind. The 0 of a closed front is harmless there, because
// GetBoardPreset then falls back to a plain design.
int TextureLibrary::GetDefaultWoodInx() const {
    return AskCount("GetDefaultWoodInx");
}

int TextureLibrary::GetDefaultMarbleInx() const {
    return AskCount("GetDefaultMarbleInx");
}

int TextureLibrary::GetDefaultMetalInx() const {
    return AskCount("GetDefaultMetalInx");
}

int TextureLibrary::GetDefaultWoodBackgroundInx() const {
    return AskCount("GetDefaultWoodBackgroundInx");
}

int TextureLibrary::GetDefaultMarbleBackgroundInx() const {
    return AskCount("GetDefaultMarbleBackgroundInx");
}

int TextureLibrary::GetDefaultMetalBackgroundInx() const {
    return AskCount("GetDefaultMetalBackgroundInx");
}

// ---- Names ----

int TextureLibrary::KindAt(int position, int count) {
    // With 3 library entries, position 2 is kind 2, position 3 is kind 100 and position 10 is kind
    // 107.
    return position < count ? position : kFirstOwnKind + position - count;
}

int TextureLibrary::PositionOf(int kind, int count) {
    // Undoes KindAt for kinds that are in the list: with 3 entries, kind 107 is position 3 + 107 -
    // 100 = 10. A kind between the count and 99 has no position and gives a negative number, such
    // as -92 for kind 5.
    return kind < count ? kind : count + kind - kFirstOwnKind;
}

SString TextureLibrary::LibraryName(const char* function, int index) const {
    const auto name = reinterpret_cast<NameFunction>(Export(function));
    const char* text = name != nullptr ? name(index) : nullptr;
    const SString copied(text != nullptr ? text : "");
    const ProgramMessageManager* messages = GetProgramMessageManager();
    // Without a message manager the library's own name is shown untranslated.
    return messages != nullptr ? messages->TranslateTextureName(copied) : copied;
}

SString TextureLibrary::GetBoardName(int position) const {
    const int count = GetBoardCount();
    if (position < count)
        return LibraryName("GetBoardName", position);
    const int kind = KindAt(position, count);
    switch (kind) {
    case 105:
        return GetMessageText(kGreyBoardText);
    case 106:
        return GetMessageText(kTealBoardText);
    case kUserColorsKind:
        return GetMessageText(kOwnColoursText);
    case kUserBitmapsKind:
        return GetMessageText(kPictureFileText);
    default:
        break;
    }
    // Limits the kind to 100 to 104, so the table index stays between 0 and 4: kind 104 gives
    // "Neutral", while 109 becomes 103 and gives "Classic".
    const int plain = kind >= kFirstOwnKind && kind <= 104 ? kind : kClassicBoard;
    return SString(kPlainBoardNames[plain - kFirstOwnKind]);
}

SString TextureLibrary::GetBoardBackgroundName(int position) const {
    const int count = GetBoardBackgroundCount();
    if (position < count)
        return LibraryName("GetBoardBackgroundName", position);
    return KindAt(position, count) == kPictureBackgroundKind
               ? GetMessageText(kPictureFileText) + SString("...")
               : GetMessageText(kOwnColoursText);
}

SString TextureLibrary::GetWindowBackgroundName(int position) const {
    const int count = GetWindowBackgroundCount();
    if (position < count)
        return LibraryName("GetWindowBackgroundName", position);
    return KindAt(position, count) == kPictureBackgroundKind
               ? GetMessageText(kPictureFileText) + SString("...")
               : GetMessageText(kOwnColoursText);
}

// ---- Textures ----

Bitmap TextureLibrary::ResourceBitmap(int id) {
    // The picture comes from the current source, not from the front that asked for the number.
    // PictureTexture therefore matches number and picture only while its own front is the current
    // one.
    if (currentResourceModule == nullptr)
        return id > 0 ? Bitmap(static_cast<unsigned>(id)) : Bitmap();
    const auto image =
        reinterpret_cast<ImageFunction>(currentResourceModule->Export("GetResourceImage"));
    // Size and data start out as "nothing", so a missing function or unknown number makes
    // ReadTextureImage return an empty grid.
    unsigned size = 0;
    const unsigned char* data = image != nullptr ? image(id, &size) : nullptr;
    return ReadTextureImage(data, size).ToBitmap();
}

Texture TextureLibrary::PictureTexture(const char* function, int index) const {
    const Bitmap picture = ResourceBitmap(AskIndex(function, index));
    return picture.GetSize().Width() > 0 ? Texture(picture) : Texture();
}

Texture TextureLibrary::GetBoardBackgroundTexture(int kind) const {
    // A kind in range whose picture cannot be read gives an empty texture, not the grey below,
    // which is for kinds the library does not have.
    if (IsOpen() && kind >= 0 && kind < GetBoardBackgroundCount())
        return PictureTexture("GetBoardBackgroundResId", kind);
    return Texture(RgbColor(128, 128, 128));
}

Texture TextureLibrary::GetWindowBackgroundTexture(int kind) const {
    if (IsOpen() && kind >= 0 && kind < GetWindowBackgroundCount())
        return PictureTexture("GetWindowBackgroundResId", kind);
    return defaultTexture;
}

Texture TextureLibrary::GetDialogBackgroundTexture() const {
    // The closed case needs no test of its own: AskIndex then answers 0, and for 0 ResourceBitmap
    // makes an empty bitmap when the program's own resources are current.
    return PictureTexture("GetDialogBackgroundResId", 0);
}

Bitmap TextureLibrary::GetPieceTexture(int, int) const {
    return Bitmap();
}

BoardTexturePreset TextureLibrary::GetBoardPreset(int kind) const {
    if (IsOpen() && kind >= 0 && kind < GetBoardCount()) {
        const Texture border = PictureTexture("GetBoardBorderResId", kind);
        const Texture dark = PictureTexture("GetBoardBlackSquaresResId", kind);
        const Texture light = PictureTexture("GetBoardWhiteSquaresResId", kind);
        const auto colour = [&](const char* function) {
            const auto ask = reinterpret_cast<ColourFunction>(Export(function));
            // A missing function counts as 0, which unpacks to black.
            return UnpackColour(ask != nullptr ? ask(kind) : 0);
        };
        const Color coordinates = colour("GetBoardCoordFontColour");
        const Color white = colour("GetBoardWhitePieceColour");
        // Black pieces get a fixed black, as kExports holds no function that would supply their
        // colour.
        return BoardTexturePreset(light, dark, border, white, RgbColor(0, 0, 0), coordinates,
                                  GetPieceTexture(kind, 0), GetPieceTexture(kind, 1));
    }
    const PlainBoard plain = PlainBoardOf(kind);
    return BoardTexturePreset(Texture(plain.light), Texture(plain.dark),
                              Texture(RgbColor(195, 195, 195)), plain.white, plain.black,
                              RgbColor(0, 0, 0), Bitmap(), Bitmap());
}
