/*
 * Finds the database files that training items name on mounted discs. One search reads the name
 * from a viewer configuration in the disc's root, the other tries a given relative path on a list
 * of mounts. Both accept a result when it is a regular file and the containment check, which works
 * on resolved paths, places it below the mount.
 */
#include "app/shell/edition/trainingdatabases.h"

#include "app/db/database/databasekind.h"
#include "framework/base/config.h"
#include "framework/base/direntry.h"

#include <algorithm>
#include <system_error>

namespace {

// Whether the file lies inside the folder (after both are resolved).
bool LiesInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::error_code error;
    // Resolving first means that ".." parts and symbolic links count by where they lead, not by
    // how they are spelled.
    const std::filesystem::path real = std::filesystem::weakly_canonical(file, error);
    if (error)
        return false;
    std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
    if (error)
        return false;
    // A folder written with a trailing slash ends in an empty component, which no file path would
    // match, so it is dropped.
    if (root.filename().empty())
        root = root.parent_path();
    const auto mismatch = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    // Whole components are compared: /media/cd does not contain /media/cdrom/a.rzh. The folder
    // itself does not count as lying inside.
    return mismatch.first == root.end() && mismatch.second != real.end();
}

} // namespace

std::filesystem::path FindViewerDatabase(const std::filesystem::path& mount) {
    const std::filesystem::path configFile = mount / kDiscViewerFile;
    std::error_code error;
    if (!std::filesystem::is_regular_file(configFile, error))
        return {};
    Config config(SString(configFile.c_str()));
    config.SetGroup(SString("Run"));
    const SString name = config.ReadKey(SString("Database"));
    if (name.Len() == 0)
        return {};
    DirEntry database(SString((mount / name.GetStr()).c_str()));
    FixDatabaseExtension(database);
    const std::filesystem::path found(database.GetFull().GetStr());
    if (!std::filesystem::is_regular_file(found, error) || !LiesInside(found, mount))
        return {};
    return found;
}

std::vector<std::filesystem::path> FindOnDiscs(const std::vector<std::filesystem::path>& mounts,
                                               const SString& relativePath) {
    std::vector<std::filesystem::path> found;
    if (relativePath.Len() == 0)
        return found;
    std::string relative = relativePath.GetStr();
    for (char& c : relative)
        if (c == '\\')
            c = '/';
    std::filesystem::path tail(relative);
    tail.replace_extension(".rzh");
    // Joining an absolute path to a mount would discard the mount, so "\data\x", now "/data/x",
    // ends the search here.
    if (tail.is_absolute())
        return found;
    std::error_code error;
    for (const std::filesystem::path& mount : mounts) {
        const std::filesystem::path candidate = mount / tail;
        if (std::filesystem::is_regular_file(candidate, error) && LiesInside(candidate, mount))
            found.push_back(candidate);
    }
    return found;
}
