// The piece maps: any file in the place of the smallest map, cut into the black-and-white and
// the coloured sets. Whatever the file holds, the sets must come out with images of their
// square size (a blank map when the file is unusable).
#include "app/looks/chessmen/chessmenbmpset.h"
#include "common/fuzz/scratchfile.h"
#include "framework/window/zwdata.h"

#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ZWData library;
    SetPZWData(&library);
    static const bool folder = [] {
        std::filesystem::create_directories(fuzz::ScratchFolder() + "piecemaps");
        setenv("ARDENIX_RESOURCES", fuzz::ScratchFolder().c_str(), 1);
        return true;
    }();
    (void)folder;
    const PieceMapChoice choice(0);
    fuzz::WriteScratch("piecemaps/" + std::to_string(choice.resourceId) + ".bmp", data, size);
    const OneMapPieceBMPSet plain(nullptr, choice);
    const BoardDesign design(RgbColor(250, 240, 200), RgbColor(20, 20, 20), RgbColor(230, 220, 190),
                             RgbColor(150, 100, 60), true, false);
    ColoredPieceBMPSet coloured(nullptr, choice, design);
    const Size square = coloured.GetSquareSize();
    if (square.Width() <= 0 || coloured.GetPieceBitmap(6, 1, 1).GetSize() != square)
        std::abort();
    return 0;
}
