#pragma once
// The mesh cache file (".rzx" beside a ".x" file): a scrambled, already optimised copy of a
// mesh with its materials, texture names and attribute ranges. Little-endian fields:
//   header length 12; version 5, content key, reserved 0 (word-scrambled with the header
//   seed); vertex count V; face count F; 6F bytes of 16-bit indices and 20V bytes of vertices
//   (position, texture coordinates), each one scrambled run under the content key; subset
//   count S; per subset: reserved 0, the material (17 floats, one scrambled run), the texture
//   name's length and characters, the attribute range (5 words).
// Reading checks every count against the file's size and the index limit; a file that fails
// is unreadable as a whole.
#include "app/game/d3scene/scenemesh.h"
#include "app/game/d3scene/xfilereader.h"

#include <cstdint>
#include <string>
#include <vector>

// What a cache file holds: positions and texture coordinates (format 0x102), indices, the
// subsets' materials with their texture names and their attribute ranges.
struct MeshCacheContent {
    std::uint32_t contentKey = 0;
    std::vector<float> vertices; // 5 floats per vertex
    std::vector<std::uint16_t> indices;
    std::vector<LoadedMaterial> materials;
    std::vector<AttributeRange> ranges;
};

class MeshCacheFile {
public:
    static constexpr std::uint32_t kHeaderLength = 12;
    static constexpr std::uint32_t kVersion = 5;
    static constexpr std::uint32_t kHeaderSeed = 0x52A7C3E1u;
    static constexpr std::uint32_t kVertexFormat = 0x102;
    static constexpr std::uint32_t kMaxNameLength = 1024;
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    // The bytes of the file.
    static std::vector<std::uint8_t> Write(const MeshCacheContent& content);
    // The content of the bytes; false for any damage, a version other than 5 or sizes beyond
    // the bytes or the limits.
    static bool Read(const std::vector<std::uint8_t>& bytes, MeshCacheContent& content);

    static bool WriteFile(const std::string& path, const MeshCacheContent& content);
    static bool ReadFile(const std::string& path, MeshCacheContent& content);

    // Where the cache of a ".rzx" path goes when its own folder cannot be written: the user's
    // cache folder ($XDG_CACHE_HOME, else ~/.cache), "Ardenix/meshes", then the path below its
    // root. Empty without a home.
    static std::string UserCachePath(const std::string& path);
};
