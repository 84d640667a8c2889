#pragma once
// TablebaseSettings: where the endgame tablebases lie and how much cache they get, as the
// tablebase library and the engines read them from the text ini file "Tarvesk.ini" in the
// maker's local application-data folder. The program's own tablebases use the group
// "Tablebase GUI" (falling back to the engines' group while it names no folder), the engines
// the group "Tablebase": "Path" the folders joined by ';', "CacheSizeKB" the cache in KB.
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>

class TablebaseSettings {
public:
    static constexpr const char* kFileName = "Tarvesk.ini";
    static constexpr const char* kProgramGroup = "Tablebase GUI";
    static constexpr const char* kEngineGroup = "Tablebase";
    // Whose tablebases the settings are.
    enum Target : int { kProgram = 1, kEngines = 2 };
    // The cache size in MB.
    static constexpr std::int32_t kMinCacheMB = 1;
    static constexpr std::int32_t kMaxCacheMB = 1024;

    // "Tarvesk.ini" in the maker's local application-data folder.
    static SString DefaultFilePath();
    // Reads the target's group: the folders of "Path" (the first four parts) and the cache
    // rounded to the nearest MB (halves up, at least 1). Missing keys give no folders and 1 MB.
    void Read(const SString& file, Target target);
    // Writes the target's group afresh; false when the file cannot be written.
    bool Write(const SString& file, Target target) const;
    // The non-empty folders joined by ';' in their order.
    SString JoinedPath() const;
    // The MB of a cache in KB, rounded to the nearest MB (halves up), at least 1.
    static std::int32_t CacheMBFromKB(std::int64_t kilobytes);

    std::array<SString, 4> Folders;
    std::int32_t CacheMB = kMinCacheMB;
};
