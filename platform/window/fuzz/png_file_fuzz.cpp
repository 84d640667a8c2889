// Fuzz target of the PNG reader: the bytes as a PNG file, loaded into a bitmap by the image
// codec, which reads plain pictures itself and every other kind through Qt's reader.
#include "common/fuzz/scratchfile.h"
#include "platform/window/gdiobject.h"
#include "platform/window/imagecodec.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteScratch("picture.png", data, size);
    plat::ImageFault fault = plat::ImageFault::None;
    plat::HBITMAP bitmap = plat::LoadPngFile(path.c_str(), &fault);
    if ((bitmap == nullptr) == (fault == plat::ImageFault::None))
        __builtin_trap();
    if (bitmap != nullptr) {
        plat::BITMAP description;
        if (!plat::GetObject(bitmap, &description) || description.bmWidth <= 0 ||
            description.bmHeight <= 0 ||
            std::int64_t(description.bmWidth) * description.bmHeight > plat::MaxBitmapPixels)
            __builtin_trap();
        // Every pixel is readable: the bitmap holds as many as it says.
        plat::GetBitmapPixel(bitmap, description.bmWidth - 1, description.bmHeight - 1);
        plat::DeleteObject(bitmap);
    }
    return 0;
}
