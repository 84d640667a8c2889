// Animated GIF files: loading, then decoding the first frames as the player would.
#include "common/fuzz/scratchfile.h"
#include "framework/base/direntry.h"
#include "framework/draw/animatedgif.h"
#include "framework/window/zwdata.h"

namespace {

// Opens the decoder's frame steps.
class GifProbe : public AnimatedGif {
public:
    GifProbe() : AnimatedGif(nullptr, 0) {}
    using AnimatedGif::FirstImage;
    using AnimatedGif::NextImage;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ZWData library;
    SetPZWData(&library);
    const std::string path = fuzz::WriteScratch("input.anm", data, size);
    GifProbe gif;
    DirEntry entry(SString((fuzz::ScratchFolder() + "input.gif").c_str()));
    if (gif.Load(entry) == 0)
        return 0;
    for (int frame = 0; frame < 4; ++frame)
        plat::DeleteObject(frame == 0 ? gif.FirstImage() : gif.NextImage());
    return 0;
}
