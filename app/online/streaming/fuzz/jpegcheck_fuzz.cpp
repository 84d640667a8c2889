// Fuzz target of the streaming pictures' JPEG check: the input is a downloaded picture file.
// The check reads only inside the file, and what it answers for a whole picture is what a
// frame header can say.
#include "app/online/streaming/jpegcheck.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const JpegInfo info = InspectJpeg(data, size);
    if (!info.valid)
        return 0;
    if (info.width < 1 || info.width > 0xFFFF || info.height < 1 || info.height > 0xFFFF ||
        info.bitsPerPixel < 1 || info.bitsPerPixel > 0xFF * 0xFF)
        std::abort();
    // A whole picture ends with its end marker: the same bytes without it are refused.
    const std::vector<std::uint8_t> cut(data, data + size - 1);
    if (InspectJpeg(cut.data(), cut.size()).valid)
        std::abort();
    return 0;
}
