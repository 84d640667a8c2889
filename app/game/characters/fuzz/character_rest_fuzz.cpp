// Fuzz target of the character folder's rest-point file (Rest/leftHand.txt): the bytes as the
// file's text, split into lines (stopping at a damaged line) and parsed.
#include "app/game/characters/characterfiles.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const charfiles::TextLines file =
        charfiles::SplitLines(std::string_view(reinterpret_cast<const char*>(data), size));
    dxmath::Vector3f point;
    charfiles::ReadVectorFile(file, point);
    return 0;
}
