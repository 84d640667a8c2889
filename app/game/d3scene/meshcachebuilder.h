#pragma once
// MeshCacheBuilder: writes the ".rzx" cache file beside every ".x" mesh of a folder and its
// subfolders that has none or an older one, as reading the mesh once does. The build runs it
// over the program's 3-D data folder, so that the program ships the caches it reads: a mesh
// without one would otherwise tell the user at its first load that its cache was not found,
// and two programs started at once would write the same cache together.
#include <filesystem>
#include <vector>

class MeshCacheBuilder {
public:
    // What a run over a folder did.
    struct Result {
        // The meshes whose cache was written.
        std::vector<std::filesystem::path> written;
        // The ".x" files that hold no mesh the reader takes (a character's bones): no cache.
        std::vector<std::filesystem::path> unread;
    };

    // Writes the missing and outdated caches below the folder; a cache newer than its mesh
    // stays as it is.
    static Result WriteMissingCaches(const std::filesystem::path& folder);

private:
    // Whether the mesh lacks a cache or its cache is older than it.
    static bool NeedsCache(const std::filesystem::path& mesh);
};
