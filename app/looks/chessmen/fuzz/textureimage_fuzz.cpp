// The reader of the texture library's pictures: any bytes as a BMP file. A picture it accepts
// must have a size inside the reader's limits, and every one of its pixels must be readable.
#include "app/looks/chessmen/texturelibrary.h"

#include <cstdlib>

namespace {
// Where the sum of the pixels goes, so that reading them is not optimised away.
volatile std::uint32_t pixelSum = 0;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const PixelGrid grid = ReadTextureImage(data, size);
    if (grid.IsEmpty())
        return 0;
    if (grid.Width() > 4096 || grid.Height() > 4096)
        std::abort();
    std::uint32_t sum = 0;
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x)
            sum += grid.At(x, y);
    pixelSum = sum;
    return 0;
}
