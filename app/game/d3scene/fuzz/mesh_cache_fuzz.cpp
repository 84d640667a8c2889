// Fuzz target of the ".rzx" reader: the bytes as a mesh cache file; what reads back must
// write back to the same bytes.
#include "app/game/d3scene/meshcachefile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    MeshCacheContent content;
    if (MeshCacheFile::Read(bytes, content) && MeshCacheFile::Write(content) != bytes)
        __builtin_trap();
    return 0;
}
