// WAVE images through the checked reader, from memory and from a file; a sound it accepts
// must hold whole frames of the format it declares.
#include "common/fuzz/scratchfile.h"
#include "platform/sound/wavefile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plat::PcmSound sound;
    if (plat::ParseWave(data, size, sound)) {
        if (sound.FrameBytes() == 0 || sound.data.size() % sound.FrameBytes() != 0 ||
            sound.data.size() > size)
            std::abort();
    }
    const std::string path = fuzz::WriteScratch("input.wav", data, size);
    plat::WaveFile file;
    if (file.Open(path) && file.GetSound().data.size() != sound.data.size())
        std::abort();
    return 0;
}
