// The offset index reader on any bytes, against every file size its last word may name: a
// stored index must be refused or give offsets that are written back to the same words.
#include "app/pgn/filepgn.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (std::int64_t fileSize : {std::int64_t{0}, std::int64_t{300}, std::int64_t{0x7FFFFFFF}}) {
        const std::vector<std::int64_t> offsets = PgnOffsetsOfIndex(bytes, fileSize);
        if (offsets.empty())
            continue;
        const std::string again = PgnIndexBytes(offsets);
        if (again.size() > bytes.size() || bytes.substr(0, again.size()) != again)
            __builtin_trap();
    }
    return 0;
}
