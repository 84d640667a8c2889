#pragma once
// The games and databases the user opened last: kept most recent first, stored in the
// application's settings between runs, and offered to the frame windows (the recent-games and
// recent-databases boxes, the start-up choice of the last database). Deleted or rewritten
// databases drop out of the lists through the application event bus.
#include "app/core/events/appeventbus.h"
#include "common/pointerlist.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

#include <cstdint>

class Database;
class GameHeader;
class RZConfig;

// A game opened from a database.
struct RecentGame {
    SString Display; // the game's title text
    DirEntry Path;   // the database's main file
    std::int32_t GameNumber = 0;
};

// A database opened by the user.
struct RecentDatabase {
    SString Display; // the path shortened for display to MaxDBMenu characters
    DirEntry Path;   // the database's main file
};

class RecentManager : public AppEventBusDevice {
public:
    // Notification kinds, broadcast with the manager as data.
    static constexpr std::int32_t kGamesChanged = 27;
    static constexpr std::int32_t kDatabasesChanged = 28;

    // Empty lists and the default limits, then Load from the settings store (kept by
    // reference: the destructor saves into it).
    explicit RecentManager(RZConfig& settings);
    // Saves the lists, then leaves the bus.
    ~RecentManager() override;

    // Reads the lists from the settings; entries whose database no longer exists are dropped.
    void Load();
    // Writes the limits and the lists ("Recent Games", "Recent Database").
    void Save();

    // Records a game of the database at the path (a local path, a game number of 1 or more)
    // at the front; recentOnly false also records it among the games of this run.
    void AddRecentGame(const DirEntry& path, const GameHeader& header, std::int32_t gameNumber,
                       bool recentOnly);
    // Records an opened database (not of kinds 0, 5 and 6) at the front, or at the end.
    virtual void AddRecentDatabase(Database* database, bool append);
    // The same for a path, without the kind test.
    void AddRecentDatabasePath(const DirEntry& path, bool append);
    // The index of the database in RecentDatabases, -1 when absent or none is given.
    virtual std::int32_t FindRecentDatabase(Database* database) const;
    std::int32_t FindRecentDatabase(const DirEntry& path) const;
    // Whether fewer than MaxDatabases databases are listed.
    bool HasRoomForDatabase() const;

    SString GetRecentDatabaseText(std::int32_t index) const;
    bool GetRecentDatabase(std::int32_t index, DirEntry& path) const;
    SString GetRecentGameText(std::int32_t index) const;
    bool GetRecentGame(std::int32_t index, DirEntry& path, std::int32_t& gameNumber) const;
    std::int32_t FindRecentGame(const DirEntry& path, std::int32_t gameNumber) const;
    std::int32_t GetRecentGameCount() const { return RecentGames.GetCount(); }
    std::int32_t GetRunGameCount() const { return RunGames.GetCount(); }
    std::int32_t GetRecentDatabaseCount() const { return RecentDatabases.GetCount(); }

    // MaxDatabases := n (1 for n <= 0); the list is cut to it from the end.
    void SetMaxDatabases(std::int32_t n);
    std::int32_t GetMaxGames() const { return MaxGames; }
    std::int32_t GetMaxDatabases() const { return MaxDatabases; }
    std::int32_t GetMaxDBMenu() const { return MaxDBMenu; }
    // Empties the three lists.
    void Clear();
    // The default limits, then Clear.
    void Reset();
    // Whether the manager is broadcasting its own notification.
    bool IsBusy() const { return busy_; }

    // Deleted databases (kind 73) and whole-database changes (kind 65) drop their entries.
    void OnAppEvent(AppEvent& event) override;

    // True when both name the same file: their real paths compared letter for letter.
    static bool SamePath(const DirEntry& a, const DirEntry& b);

private:
    void Broadcast(std::int32_t kind);
    void RemoveGamesOf(PointerList<RecentGame>& games, const DirEntry& path, bool& removed);
    void DropChangedGames(PointerList<RecentGame>& games, Database& database, bool& removed);
    void CutDatabases(std::int32_t limit);

    RZConfig& settings_;
    bool busy_ = false;
    PointerList<RecentGame> RunGames{16, true};
    PointerList<RecentGame> RecentGames{16, true};
    PointerList<RecentDatabase> RecentDatabases{16, true};
    std::int32_t MaxGames = 10;
    std::int32_t MaxDatabases = 10;
    std::int32_t MaxDBMenu = 50;
};
