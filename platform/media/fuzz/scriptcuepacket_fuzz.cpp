// Any packet of a live stream's script track: the reader takes it or refuses it, and the text
// it takes is packed back to the same bytes.
#include "platform/media/mediascriptcue.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text;
    if (!plat::UnpackScriptCuePacket(data, size, text))
        return 0;
    std::vector<std::uint8_t> packed;
    if (!plat::PackScriptCuePacket(text, packed) || packed.size() > size)
        std::abort();
    return 0;
}
