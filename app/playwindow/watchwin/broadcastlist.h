#pragma once
// BroadcastList: which PGN file a system operator's transmission of a session id follows, kept
// in "Broadcast.list" in the program's application-data folder so that a transmission resumes
// when the session opens again. The file is one data buffer: int32 count, then count blocks of
// int32 session id and string path. A list that cannot be saved says so through its report.
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class BroadcastList {
public:
    // The file's name in its folder, and the longest path read.
    static constexpr const char* kFileName = "Broadcast.list";
    static constexpr std::int32_t kMostPathLength = 1000;

    // The list of the file in the folder (not read yet).
    explicit BroadcastList(std::string folder);
    // Saves the list once more.
    ~BroadcastList();
    BroadcastList(const BroadcastList&) = delete;
    BroadcastList& operator=(const BroadcastList&) = delete;

    // The file of the session id; empty when it is unknown.
    SString GetPath(std::int32_t sessionId) const;
    // Enters or replaces the session's file, then saves.
    void SetPath(std::int32_t sessionId, const SString& path);
    // Removes the entries outside the lowest and highest session ids, then saves.
    void PruneToRange(const std::vector<std::int32_t>& sessionIds);
    // A missing or damaged file gives an empty list; entries of id 0 or without a path are
    // dropped.
    void Load();
    // False, after the report was told, when the file could not be written.
    bool Save();
    std::size_t GetCount() const { return paths.size(); }

    // Told the text of a failed save (the lobby output in the program).
    std::function<void(const SString& text)> report;
    std::int32_t useCount = 0;

private:
    std::string file;
    std::map<std::int32_t, std::string> paths;
};
