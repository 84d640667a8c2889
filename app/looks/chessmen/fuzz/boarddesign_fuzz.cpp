// Designs of the user's picture files: any file as the light squares, the border and the white
// piece texture, then a rendered set drawn with that design. A damaged file leaves its picture
// empty; whatever loads is tiled into the squares and cut into piece textures.
#include "app/looks/chessmen/ttfchessmenbmpset.h"
#include "common/fuzz/scratchfile.h"
#include "framework/window/zwdata.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ZWData library;
    SetPZWData(&library);
    const SString picture(fuzz::WriteScratch("picture.bmp", data, size).c_str());
    const SString missing((fuzz::ScratchFolder() + "missing.bmp").c_str());
    PieceSetKey key;
    key.size = 6;
    key.antiAlias = false;
    key.usePieceTextures = true;
    key.design = BoardDesign(picture, missing, picture, picture, missing);
    TTFPieceBMPSet set(nullptr, key, 20);
    if (set.GetPieceBitmap(5, 0, 0, 9).GetSize() != set.GetSquareSize() ||
        set.GetSquareBitmap(0).GetSize() != set.GetSquareSize())
        std::abort();
    return 0;
}
