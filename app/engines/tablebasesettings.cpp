/*
 * Keeps tablebase folders and cache size in step with an ini file that has one group for the
 * program and one for the engines. Read takes the raw texts of a group, splits the path into at
 * most four folders and rounds the cache to whole MB. Write does the reverse for one group and
 * leaves the other alone.
 */
#include "app/engines/tablebasesettings.h"

#include "app/core/system/systeminfo.h"
#include "framework/base/config.h"
#include "framework/base/direntry.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The keys of a group that holds them: "Path" and "CacheSizeKB"; a missing key keeps its text.
void ReadGroup(const SString& file, const char* group, SString& path, SString& cache) {
    Config config(file);
    config.SetGroup(SString(group));
    const SString pathValue = config.ReadKey(SString("Path"));
    // An empty value counts like a missing key, so a second call for another group overwrites only
    // what that group really sets.
    if (pathValue.Len() > 0)
        path = pathValue;
    const SString cacheValue = config.ReadKey(SString("CacheSizeKB"));
    if (cacheValue.Len() > 0)
        cache = cacheValue;
}

} // namespace

SString TablebaseSettings::DefaultFilePath() {
    SystemInfo* info = GetSystemInfo();
    // Without system information the bare file name is used, which is relative to the working
    // directory.
    if (!info)
        return SString(kFileName);
    return info->GetMakerLocalAppDataFolder().GetFull(true) + SString(kFileName);
}

std::int32_t TablebaseSettings::CacheMBFromKB(std::int64_t kilobytes) {
    // The file's value is held to the sizes there are before it is rounded: any number of
    // digits may stand in the file.
    const std::int64_t bounded = std::clamp<std::int64_t>(
        kilobytes, std::int64_t{kMinCacheMB} * 1024, std::int64_t{kMaxCacheMB} * 1024);
    // Adding 512 before the division rounds halves up: 1536 KB gives 2 MB, 1535 KB gives 1 MB.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>((bounded + 512) / 1024, kMinCacheMB, kMaxCacheMB));
}

void TablebaseSettings::Read(const SString& file, Target target) {
    SString path;
    SString cache;
    if (target == kProgram)
        ReadGroup(file, kProgramGroup, path, cache);
    // The fallback depends on the path alone. When it is taken, a cache size in the engines' group
    // also replaces the program's, and otherwise the program's own is kept.
    if (path.Len() == 0)
        ReadGroup(file, kEngineGroup, path, cache);
    Folders.fill(SString());
    const std::string text = path.GetStr();
    std::size_t start = 0;
    // An empty part uses up a slot: "a;;b" fills the first three folders with "a", nothing and
    // "b". Parts after the fourth are dropped, and without a further ';' the end is the text's
    // length, which moves start past it and ends the loop.
    for (std::size_t i = 0; i < Folders.size() && start <= text.size(); ++i) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        Folders[i] = SString(text.substr(start, end - start).c_str());
        start = end + 1;
    }
    // Empty text converts to 0 and so to the smallest cache; a number too long for 64 bits
    // saturates and is clamped to the largest.
    CacheMB = CacheMBFromKB(std::strtoll(cache.GetStr(), nullptr, 10));
}

SString TablebaseSettings::JoinedPath() const {
    std::string path;
    for (const SString& folder : Folders) {
        if (folder.Len() == 0)
            continue;
        if (!path.empty())
            path += ';';
        path += folder.GetStr();
    }
    return SString(path.c_str());
}

bool TablebaseSettings::Write(const SString& file, Target target) const {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(file.GetStr()).parent_path(), error);
    const SString group(target == kProgram ? kProgramGroup : kEngineGroup);
    Config config(file);
    // Deleting the group first removes any other keys it held, so only the two written below
    // remain.
    config.DeleteGroup(group);
    config.SetGroup(group);
    config.WriteKey(SString("Path"), JoinedPath());
    config.WriteKey(SString("CacheSizeKB"),
                    SString(std::to_string(std::int64_t{CacheMB} * 1024).c_str()));
    config.Flush();
    return std::filesystem::is_regular_file(file.GetStr(), error);
}
