/*
 * Gathers the meshes below a folder, skips those with a current cache and loads the others, which
 * writes their caches. A folder that cannot be opened gives an empty result.
 */
#include "app/game/d3scene/meshcachebuilder.h"

#include "app/game/d3scene/d3object.h"

#include <algorithm>

bool MeshCacheBuilder::NeedsCache(const std::filesystem::path& mesh) {
    std::error_code error;
    const std::filesystem::path cache = std::filesystem::path(mesh).replace_extension("rzx");
    if (!std::filesystem::is_regular_file(cache, error))
        return true;
    // Equal times count as current; only a cache strictly older than its mesh is written again.
    return std::filesystem::last_write_time(cache, error) <
           std::filesystem::last_write_time(mesh, error);
}

MeshCacheBuilder::Result MeshCacheBuilder::WriteMissingCaches(const std::filesystem::path& folder) {
    // The list is completed before any mesh is loaded, because loading adds files to the very
    // folders being walked.
    std::vector<std::filesystem::path> meshes;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file(error) && entry.path().extension() == ".x")
            meshes.push_back(entry.path());
    // One order on every machine, so that the build's log reads alike.
    std::sort(meshes.begin(), meshes.end());
    Result result;
    for (const std::filesystem::path& mesh : meshes) {
        if (!NeedsCache(mesh))
            continue;
        // Reading the mesh writes its cache beside it.
        D3Object object;
        if (object.LoadFromX(mesh))
            result.written.push_back(mesh);
        else
            result.unread.push_back(mesh);
    }
    return result;
}
