// Image files loaded as bitmaps: BMP, PNG and JPEG, chosen by the extension as the program
// does. The first input byte picks the extension; the rest is the file.
#include "common/fuzz/scratchfile.h"
#include "framework/base/direntry.h"
#include "framework/draw/bitmap.h"
#include "framework/window/zwdata.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static ZWData library;
    SetPZWData(&library);
    static const char* const names[] = {"input.bmp", "input.png", "input.jpg"};
    const std::string path = fuzz::WriteScratch(names[data[0] % 3], data + 1, size - 1);
    Bitmap bitmap;
    bitmap.Load(DirEntry(SString(path.c_str())));
    return 0;
}
