/*
 * Holds a map from session id to PGN path and mirrors it in one file. Load replaces the map with
 * the file's entries, while each change and the destructor write the whole map back. Construction
 * does not read the file, so Load has to come before the first change and before destruction;
 * otherwise the save replaces the stored entries.
 */
#include "app/playwindow/watchwin/broadcastlist.h"

#include "app/core/data/databuffer.h"
#include "app/core/data/rzstream.h"

#include <algorithm>
#include <filesystem>
#include <utility>

BroadcastList::BroadcastList(std::string folder)
    : file((std::filesystem::path(std::move(folder)) / kFileName).string()) {}

BroadcastList::~BroadcastList() {
    Save();
}

SString BroadcastList::GetPath(std::int32_t sessionId) const {
    const auto found = paths.find(sessionId);
    return found == paths.end() ? SString() : SString(found->second.c_str());
}

void BroadcastList::SetPath(std::int32_t sessionId, const SString& path) {
    paths[sessionId] = path.GetStr();
    Save();
}

void BroadcastList::PruneToRange(const std::vector<std::int32_t>& sessionIds) {
    // Without ids there is no range, and the iterators found below could not be dereferenced.
    if (sessionIds.empty())
        return;
    const auto [lowest, highest] = std::minmax_element(sessionIds.begin(), sessionIds.end());
    // Only the two ends matter: ids 10 and 20 keep an entry 15 that is not among them and remove 9
    // and 21.
    for (auto entry = paths.begin(); entry != paths.end();)
        entry = entry->first < *lowest || entry->first > *highest ? paths.erase(entry)
                                                                  : std::next(entry);
    Save();
}

void BroadcastList::Load() {
    paths.clear();
    RZFileStream stream;
    if (stream.Open(SString(file.c_str()), RZFileStream::ModeRead) != 0 || stream.GetSize() == 0)
        return;
    DataBuffer buffer;
    if (stream.ReadDataBuffer(buffer) != 0)
        return;
    const std::int32_t count = buffer.ReadInt();
    // The count comes from the file, so the bytes left limit the loop as well.
    for (std::int32_t entry = 0; entry < count && buffer.Available() >= 4; ++entry) {
        if (buffer.EnterBlock() <= 0)
            break;
        const std::int32_t sessionId = buffer.ReadInt();
        SString path;
        const bool read = buffer.ReadString(path, kMostPathLength);
        // Left even after a failed read, so one bad path does not end the loop.
        buffer.LeaveBlock();
        if (read && sessionId != 0 && path.Len() > 0)
            paths[sessionId] = path.GetStr();
    }
}

bool BroadcastList::Save() {
    DataBuffer buffer;
    buffer.WriteInt(static_cast<std::int32_t>(paths.size()));
    for (const auto& [sessionId, path] : paths) {
        buffer.BeginBlock();
        buffer.WriteInt(sessionId);
        buffer.WriteString(SString(path.c_str()));
        buffer.EndBlock();
    }
    RZFileStream stream;
    bool saved = stream.Open(SString(file.c_str()), RZFileStream::ModeCreate) == 0;
    if (saved) {
        stream.WriteDataBuffer(buffer);
        stream.Close();
        saved = stream.IsOk();
    }
    if (!saved && report)
        report(SString("Could not save ") + SString(file.c_str()));
    return saved;
}
