#pragma once
// Game collections: sets of games that may lie in several databases, one entry per database
// and selection (the whole database, a consecutive range of game numbers or a list of them).
// They are what a drag of games or library entries carries and what the manager copies or
// merges as one batch.
#include "app/db/files/sortedlongarr.h"
#include "framework/base/direntry.h"

#include <cstdint>
#include <memory>
#include <vector>

// One entry of a collection: the games of one database, enumerated one by one.
class GameCollectionItem {
public:
    // The whole database of the path.
    explicit GameCollectionItem(const DirEntry& path);
    // The games of the path: a range when they form a consecutive run, else a copy of the list.
    GameCollectionItem(const DirEntry& path, const SortedLONGArr& games);
    // The games first to last of the path.
    GameCollectionItem(const DirEntry& path, std::int32_t first, std::int32_t last);
    // A deep copy, the enumeration position included.
    GameCollectionItem(const GameCollectionItem& other);
    GameCollectionItem& operator=(const GameCollectionItem&) = delete;
    // Deletes the list.
    virtual ~GameCollectionItem();

    // Restarts the enumeration; a whole database takes its game count from the database (0 when
    // it does not open). Answers 0.
    virtual std::int32_t Rewind();
    // The next game number, -1 when the entry is exhausted.
    virtual std::int32_t NextGame();
    // How many games the entry names; a whole database is opened through the manager to count
    // them (0 when it does not open).
    std::int32_t GetGameCount() const;

    // The database path.
    const DirEntry& GetPath() const { return path; }
    // True for a whole-database entry.
    bool IsWholeDatabase() const { return wholeDatabase; }
    // The list of a list entry, null for the other forms.
    const SortedLONGArr* GetList() const { return list.get(); }
    // The range of a range entry.
    std::int32_t GetFirst() const { return first; }
    std::int32_t GetLast() const { return last; }

private:
    DirEntry path;
    std::int32_t first = 0;
    std::int32_t last = 0;
    bool wholeDatabase = false;
    std::unique_ptr<SortedLONGArr> list;
    std::int32_t position = 0;
    std::int32_t wholeCount = 0;
};

// The entries of a collection, owned, in the order they were added.
class GameCollection {
public:
    // At most this many entries; further ones are ignored.
    static constexpr std::int32_t kMaxEntries = 20000;

    GameCollection() = default;
    // Copies every entry of the other.
    GameCollection(const GameCollection& other);
    GameCollection& operator=(const GameCollection& other);
    ~GameCollection() = default;

    // Appends a whole-database entry; ignored at 20000 entries.
    void AddWholeDatabase(const DirEntry& path);
    // Appends an entry of the games; ignored at 20000 entries.
    void AddGames(const DirEntry& path, const SortedLONGArr& games);
    // Appends an entry of the games first to last; ignored at 20000 entries.
    void AddRange(const DirEntry& path, std::int32_t first, std::int32_t last);
    // Deletes every entry of the database, keeping the order of the others.
    void RemoveDatabase(const DirEntry& path);
    // Deletes every entry.
    void Clear();
    // Appends copies of the other's entries.
    void CopyFrom(const GameCollection& other);

    // The entries as a block of "RZGamesDrop" (GamesDropData): paths and game numbers by value.
    std::vector<std::uint8_t> RenderDropData() const;

    // The number of entries.
    std::int32_t GetCount() const { return std::int32_t(entries.size()); }
    // Entry n (0-based).
    GameCollectionItem& GetAt(std::int32_t n) const { return *entries[std::size_t(n)]; }

    // The games of a native database that refer to the library entries (kind bit, item
    // numbers) in their order, taken from its index cache; a game of two entries is listed
    // twice. Null when the database does not open, is not native or no game refers to them.
    static std::unique_ptr<GameCollection> FromLibraryItems(const DirEntry& path, std::int32_t kind,
                                                            const std::vector<std::int32_t>& items);

private:
    std::vector<std::unique_ptr<GameCollectionItem>> entries;
};
