// Any bytes as a bitmap in memory, once with its rows behind the header and once with the rows
// in a block of their own: attaching reads only inside the blocks, and so does pixel access
// over the whole image.
#include "app/core/bitmaps/kdib.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Pixels visited per image, so that huge but valid sizes stay quick.
constexpr int kMaxVisits = 1 << 14;

void Visit(KDIB& dib) {
    int visits = 0;
    for (int y = -1; y <= dib.GetHeight() && visits < kMaxVisits; ++y) {
        for (int x = -1; x <= dib.GetWidth() && visits < kMaxVisits; ++x, ++visits) {
            const std::uint32_t value = dib.GetPixel(x, y);
            dib.SetPixel(x, y, ~value);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> whole(data, data + size);
    KDIB dib;
    if (dib.Attach(whole.data(), whole.size(), nullptr, 0, 0))
        Visit(dib);
    const std::size_t split = std::min<std::size_t>(size, 40);
    std::vector<std::uint8_t> header(data, data + split);
    std::vector<std::uint8_t> pixels(data + split, data + size);
    KDIB apart;
    if (apart.Attach(header.data(), header.size(), pixels.data(), pixels.size(), 0))
        Visit(apart);
    return 0;
}
