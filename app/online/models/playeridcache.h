#pragma once
// What the client learnt about players who are not present, across program runs: their names
// and places by server user id, kept in the file "Elonames2.cache" of the given folder.
#include "app/core/nations/geoposition.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <filesystem>
#include <vector>

// One known player.
struct DatabaseIdItem {
    std::int32_t userId = 0;
    SString name;
    GeoPosition position;
};

class PlayerIdCache {
public:
    static constexpr const char* kFileName = "Elonames2.cache";
    // The largest data block and the longest name read from the file.
    static constexpr std::int32_t kMaxFileData = 2097152;
    static constexpr std::int32_t kMaxNameLength = 50;

    // Loads the file of the folder.
    explicit PlayerIdCache(std::filesystem::path folder);
    // Saves the file.
    ~PlayerIdCache();
    PlayerIdCache(const PlayerIdCache&) = delete;
    PlayerIdCache& operator=(const PlayerIdCache&) = delete;

    std::filesystem::path GetFilePath() const { return folder_ / kFileName; }
    // Reads the file; a missing file leaves the cache as it is. Reading stops at the first
    // entry that is damaged, keeping the entries before it.
    void Load();
    // Writes the file anew; false when it cannot be written.
    bool Save() const;
    // Deletes the file and forgets every entry.
    void Clear();

    // The first entry's name of the id; empty when unknown.
    SString GetName(std::int32_t userId) const;
    // The first entry's position of the id; all zero when unknown.
    GeoPosition GetPosition(std::int32_t userId) const;
    // The id of the first entry with the name in any letter case; -1 when none.
    std::int32_t FindId(const SString& name) const;
    // Takes the server's names and places: a new id is added, a known one takes the entry's
    // name and position, and an entry of the same name under another id goes (the player
    // logged on anew). Entries without an id are left out.
    void AddPlaces(const std::vector<DatabaseIdItem>& places);
    const std::vector<DatabaseIdItem>& GetItems() const { return items_; }

    // The file's form: the byte count, the entry count and the entries.
    std::vector<std::uint8_t> ToBytes() const;
    // Appends the entries of a file's bytes; false when they are damaged.
    bool FromBytes(const std::vector<std::uint8_t>& bytes);

private:
    std::filesystem::path folder_;
    std::vector<DatabaseIdItem> items_;
};

// The lobby manager's name for the same cache of player names and ids.
using UserNameCache = PlayerIdCache;
