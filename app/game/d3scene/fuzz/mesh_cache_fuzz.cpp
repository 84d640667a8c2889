// Fuzz target of the ".rzx" reader: the bytes as a mesh cache file; what reads back must write
// bytes that read back to the same content (the reserved words are not kept).
#include "app/game/d3scene/meshcachefile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    MeshCacheContent content;
    if (!MeshCacheFile::Read(bytes, content))
        return 0;
    const std::vector<std::uint8_t> written = MeshCacheFile::Write(content);
    MeshCacheContent again;
    if (!MeshCacheFile::Read(written, again) || MeshCacheFile::Write(again) != written)
        __builtin_trap();
    return 0;
}
