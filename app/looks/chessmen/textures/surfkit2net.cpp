// Surfkit2Net, the program's texture library: three textured boards (wood, marble, metal)
// with their board backgrounds, two window backgrounds and the dialog background. The program
// reaches it only through the plain C functions below, which answer from fixed tables; the
// pictures themselves are BMP files compiled in (texturedata.h), handed out by resource number.
#include "app/looks/chessmen/textures/texturedata.h"

#include <cstdint>

namespace {

// One textured board: its name, the resource numbers of its three pictures and the colours of
// white pieces and coordinates (red in the lowest byte, then green, then blue).
struct BoardEntry {
    const char* name;
    int lightSquares;
    int darkSquares;
    int border;
    std::uint32_t whitePieces;
    std::uint32_t coordinates;
};

// A background: its name and the resource number of its picture.
struct BackgroundEntry {
    const char* name;
    int picture;
};

constexpr std::uint32_t Rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return red | green << 8 | blue << 16;
}

constexpr BoardEntry kBoards[] = {
    {"Wood", 1001, 1002, 1003, Rgb(255, 248, 226), Rgb(250, 232, 200)},
    {"Marble", 1011, 1012, 1013, Rgb(250, 250, 244), Rgb(230, 230, 230)},
    {"Metal", 1021, 1022, 1023, Rgb(244, 246, 250), Rgb(220, 224, 232)},
};
constexpr BackgroundEntry kBoardBackgrounds[] = {{"Wood", 1101}, {"Marble", 1102}, {"Metal", 1103}};
constexpr BackgroundEntry kWindowBackgrounds[] = {{"Wood", 1201}, {"Metal", 1202}};
constexpr int kDialogBackground = 1301;

constexpr int kWood = 0;
constexpr int kMarble = 1;
constexpr int kMetal = 2;

template <typename Entry, int N> bool InRange(const Entry (&)[N], int index) {
    return index >= 0 && index < N;
}

} // namespace

#define SURFKIT_EXPORT extern "C" __attribute__((visibility("default")))

SURFKIT_EXPORT int GetBoardCount() {
    return int(sizeof kBoards / sizeof kBoards[0]);
}
SURFKIT_EXPORT const char* GetBoardName(int index) {
    return InRange(kBoards, index) ? kBoards[index].name : "";
}
SURFKIT_EXPORT int GetBoardWhiteSquaresResId(int index) {
    return InRange(kBoards, index) ? kBoards[index].lightSquares : 0;
}
SURFKIT_EXPORT int GetBoardBlackSquaresResId(int index) {
    return InRange(kBoards, index) ? kBoards[index].darkSquares : 0;
}
SURFKIT_EXPORT int GetBoardBorderResId(int index) {
    return InRange(kBoards, index) ? kBoards[index].border : 0;
}
SURFKIT_EXPORT std::uint32_t GetBoardWhitePieceColour(int index) {
    return InRange(kBoards, index) ? kBoards[index].whitePieces : 0;
}
SURFKIT_EXPORT std::uint32_t GetBoardCoordFontColour(int index) {
    return InRange(kBoards, index) ? kBoards[index].coordinates : 0;
}
SURFKIT_EXPORT int GetBoardBackgroundCount() {
    return int(sizeof kBoardBackgrounds / sizeof kBoardBackgrounds[0]);
}
SURFKIT_EXPORT const char* GetBoardBackgroundName(int index) {
    return InRange(kBoardBackgrounds, index) ? kBoardBackgrounds[index].name : "";
}
SURFKIT_EXPORT int GetBoardBackgroundResId(int index) {
    return InRange(kBoardBackgrounds, index) ? kBoardBackgrounds[index].picture : 0;
}
SURFKIT_EXPORT int GetWindowBackgroundCount() {
    return int(sizeof kWindowBackgrounds / sizeof kWindowBackgrounds[0]);
}
SURFKIT_EXPORT const char* GetWindowBackgroundName(int index) {
    return InRange(kWindowBackgrounds, index) ? kWindowBackgrounds[index].name : "";
}
SURFKIT_EXPORT int GetWindowBackgroundResId(int index) {
    return InRange(kWindowBackgrounds, index) ? kWindowBackgrounds[index].picture : 0;
}
SURFKIT_EXPORT int GetDialogBackgroundResId(int) {
    return kDialogBackground;
}
SURFKIT_EXPORT int GetDefaultWoodInx() {
    return kWood;
}
SURFKIT_EXPORT int GetDefaultMarbleInx() {
    return kMarble;
}
SURFKIT_EXPORT int GetDefaultMetalInx() {
    return kMetal;
}
SURFKIT_EXPORT int GetDefaultWoodBackgroundInx() {
    return kWood;
}
SURFKIT_EXPORT int GetDefaultMarbleBackgroundInx() {
    return kMarble;
}
SURFKIT_EXPORT int GetDefaultMetalBackgroundInx() {
    return kMetal;
}

// The bytes of the BMP file of a resource number, and their count; null when the library has
// no such picture.
SURFKIT_EXPORT const unsigned char* GetResourceImage(int id, unsigned* size) {
    for (int i = 0; i < kTextureImageCount; ++i)
        if (kTextureImages[i].id == id) {
            if (size != nullptr)
                *size = kTextureImages[i].size;
            return kTextureImages[i].data;
        }
    if (size != nullptr)
        *size = 0;
    return nullptr;
}
