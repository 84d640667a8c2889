/*
 * Keeps the recent games, the games of this run and the recent databases in three lists that own
 * their entries. Construction fills two of them from the settings and destruction writes those two
 * back; RunGames lives only as long as the manager. An addition to a recent list first removes the
 * entry for the same item, then makes room, then inserts, so the limit holds after each addition.
 * Whoever changes a list calls Broadcast afterwards, so listeners read the new state. Entries are
 * matched through SamePath, which consults the file system rather than comparing the stored text.
 */
#include "app/dbservices/recentmanager.h"

#include "app/chess/gameheader.h"
#include "app/core/events/appevent.h"
#include "app/db/database/database.h"
#include "app/db/database/databasekind.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/settings/rzconfig.h"
#include "platform/system/filesystem.h"

#include <filesystem>

namespace {
const char* const kGamesGroup = "Recent Games";
const char* const kDatabasesGroup = "Recent Database";
// These equal the member initializers in the class, so Reset returns to the limits a new manager
// has before Load; change both places together.
constexpr std::int32_t kDefaultMaxGames = 10;
constexpr std::int32_t kDefaultMaxDatabases = 10;
constexpr std::int32_t kDefaultMaxDBMenu = 50;
// Database kinds that are not recorded: none, online, clipboard-style lists.
constexpr int kKindNone = 0;
constexpr int kKindOnline = 5;
constexpr int kKindList = 6;

// "Game" + n + "Number" and the like.
SString EntryKey(const char* prefix, std::int32_t n, const char* field) {
    // EntryKey("Game", 3, "DBPath") gives "Game3DBPath". Load and Save share this builder; a
    // change here makes entries stored earlier unreadable under their old keys.
    SString key(prefix);
    key += static_cast<int>(n);
    key += field;
    return key;
}

// Web and FTP addresses are refused because the lists rely on Exists and RealPath, which work on
// files.
bool IsLocalPath(const DirEntry& path) {
    return path.IsValid() && path.GetFull().Len() > 0 && !path.IsHttp() && !path.IsFtp();
}

std::string RealPath(const DirEntry& path) {
    // The file may already be deleted when its entries are looked up, so the weak form is used: it
    // resolves links in the part that exists and only normalizes the rest. If even that fails, the
    // text alone is normalized, so "/a/b/../c" becomes "/a/c".
    const std::filesystem::path linux(plat::ToLinuxPath(path.GetFull().GetStr()));
    std::error_code error;
    const std::filesystem::path real = std::filesystem::weakly_canonical(linux, error);
    return error ? linux.lexically_normal().string() : real.string();
}
} // namespace

RecentManager::RecentManager(RZConfig& settings) : settings_(settings) {
    Load();
}

// Saving needs the settings object, which is held by reference and so must outlive the manager.
RecentManager::~RecentManager() {
    Save();
}

bool RecentManager::SamePath(const DirEntry& a, const DirEntry& b) {
    return RealPath(a) == RealPath(b);
}

// busy_ is set only around the call, so a listener can ask IsBusy to tell that the event comes
// from the manager itself.
void RecentManager::Broadcast(std::int32_t kind) {
    AppEvent event(kind);
    busy_ = true;
    if (AppEventBus* bus = GetAppEventBus())
        bus->Broadcast(event, this);
    busy_ = false;
}

void RecentManager::Load() {
    if (settings_.OpenGroup(SString(kGamesGroup))) {
        settings_.ReadLong(SString("MaxGames"), MaxGames);
        // A stored limit of 0 or less becomes 1, so at least the first entry is tried.
        MaxGames = std::max(MaxGames, 1);
        // Save numbers entries from 1 without gaps, so the first number with a missing key ends
        // the list. An entry whose database is gone is only skipped, and reading goes on with the
        // next number.
        for (std::int32_t n = 1; n <= MaxGames; ++n) {
            auto game = std::make_unique<RecentGame>();
            if (!settings_.ReadLong(EntryKey("Game", n, "Number"), game->GameNumber) ||
                !settings_.ReadString(EntryKey("Game", n, "Display"), game->Display) ||
                !settings_.ReadDirEntry(EntryKey("Game", n, "DBPath"), game->Path))
                break;
            if (game->Path.Exists())
                RecentGames.Append(game.release());
        }
    }
    if (settings_.OpenGroup(SString(kDatabasesGroup))) {
        settings_.ReadLong(SString("MaxDBMenu"), MaxDBMenu);
        settings_.ReadLong(SString("MaxDatabases"), MaxDatabases);
        MaxDatabases = std::max(MaxDatabases, 1);
        for (std::int32_t n = 1; n <= MaxDatabases; ++n) {
            auto database = std::make_unique<RecentDatabase>();
            // No file kind or number is stored for a database; the two keys are enough, and either
            // one missing ends the list.
            if (!settings_.ReadString(EntryKey("DB", n, "Display"), database->Display) ||
                !settings_.ReadDirEntry(EntryKey("DB", n, "Path"), database->Path))
                break;
            if (database->Path.Exists())
                RecentDatabases.Append(database.release());
        }
    }
    Broadcast(kDatabasesChanged);
    Broadcast(kGamesChanged);
}

void RecentManager::Save() {
    settings_.ResetGroup(SString(kGamesGroup));
    settings_.WriteLong(SString("MaxGames"), MaxGames);
    // List index 0 is written as number 1, which Load reads first and appends, so the order
    // survives the round trip.
    for (std::int32_t i = 0; i < RecentGames.GetCount(); ++i) {
        const RecentGame& game = *RecentGames[i];
        settings_.WriteLong(EntryKey("Game", i + 1, "Number"), game.GameNumber);
        settings_.WriteString(EntryKey("Game", i + 1, "Display"), game.Display);
        settings_.WriteDirEntry(EntryKey("Game", i + 1, "DBPath"), game.Path);
    }
    settings_.ResetGroup(SString(kDatabasesGroup));
    settings_.WriteLong(SString("MaxDBMenu"), MaxDBMenu);
    settings_.WriteLong(SString("MaxDatabases"), MaxDatabases);
    for (std::int32_t i = 0; i < RecentDatabases.GetCount(); ++i) {
        const RecentDatabase& database = *RecentDatabases[i];
        settings_.WriteString(EntryKey("DB", i + 1, "Display"), database.Display);
        settings_.WriteDirEntry(EntryKey("DB", i + 1, "Path"), database.Path);
    }
}

void RecentManager::AddRecentGame(const DirEntry& path, const GameHeader& header,
                                  std::int32_t gameNumber, bool recentOnly) {
    if (IsLocalPath(path) && gameNumber >= 1) {
        auto game = std::make_unique<RecentGame>();
        game->Display = header.GetTitle();
        game->Path = path;
        game->GameNumber = gameNumber;
        // Removing the old entry before the cut matters: with 10 of 10 games listed, reopening one
        // leaves 9 and nothing else is lost, while a new game pushes out the last one.
        const std::int32_t existing = FindRecentGame(path, gameNumber);
        if (existing >= 0)
            RecentGames.RemoveAt(existing);
        while (RecentGames.GetCount() >= MaxGames && RecentGames.GetCount() > 0)
            RecentGames.RemoveAt(RecentGames.GetCount() - 1);
        // This list gets its own copy because both lists delete their entries. The copy must be
        // made before release() below empties the pointer. MaxGames does not limit this list.
        if (!recentOnly) {
            std::int32_t run = -1;
            for (std::int32_t i = 0; i < RunGames.GetCount() && run < 0; ++i)
                if (RunGames[i]->GameNumber == gameNumber && SamePath(RunGames[i]->Path, path))
                    run = i;
            if (run >= 0)
                RunGames.MoveToFront(run);
            else
                RunGames.InsertAt(new RecentGame(*game), 0);
        }
        RecentGames.InsertAt(game.release(), 0);
    }
    Broadcast(kGamesChanged);
}

void RecentManager::AddRecentDatabase(Database* database, bool append) {
    if (database == nullptr || database->kind == kKindNone || database->kind == kKindOnline ||
        database->kind == kKindList)
        return;
    AddRecentDatabasePath(DirEntry(database->path), append);
}

void RecentManager::AddRecentDatabasePath(const DirEntry& path, bool append) {
    if (!IsLocalPath(path))
        return;
    auto entry = std::make_unique<RecentDatabase>();
    entry->Path = path;
    // MaxDBMenu is read from the settings without a lower bound; a negative value would turn into
    // a huge unsigned length without the clamp.
    entry->Display = ShortenPathForDisplay(path, static_cast<unsigned>(std::max(MaxDBMenu, 0)));
    if (const std::int32_t existing = FindRecentDatabase(path); existing >= 0)
        RecentDatabases.RemoveAt(existing);
    // Leaves one place free, so the list holds at most MaxDatabases after the insertion: 10
    // entries with a limit of 10 are cut to 9 and grow to 10 again. This also keeps an appended
    // entry from being the one that is cut.
    CutDatabases(MaxDatabases - 1);
    if (append)
        RecentDatabases.Append(entry.release());
    else
        RecentDatabases.InsertAt(entry.release(), 0);
    Broadcast(kDatabasesChanged);
}

void RecentManager::CutDatabases(std::int32_t limit) {
    // The clamp ends the loop at an empty list; with a limit of -1 a count of 0 would still be
    // greater and RemoveAt would get index -1.
    while (RecentDatabases.GetCount() > std::max(limit, 0))
        RecentDatabases.RemoveAt(RecentDatabases.GetCount() - 1);
}

std::int32_t RecentManager::FindRecentDatabase(Database* database) const {
    return database == nullptr ? -1 : FindRecentDatabase(DirEntry(database->path));
}

std::int32_t RecentManager::FindRecentDatabase(const DirEntry& path) const {
    for (std::int32_t i = 0; i < RecentDatabases.GetCount(); ++i)
        if (SamePath(RecentDatabases[i]->Path, path))
            return i;
    return -1;
}

bool RecentManager::HasRoomForDatabase() const {
    return RecentDatabases.GetCount() < MaxDatabases;
}

SString RecentManager::GetRecentDatabaseText(std::int32_t index) const {
    if (index < 0 || index >= RecentDatabases.GetCount())
        return SString("Error");
    return RecentDatabases[index]->Display;
}

// An index outside the list answers false and leaves path as it was.
bool RecentManager::GetRecentDatabase(std::int32_t index, DirEntry& path) const {
    if (index < 0 || index >= RecentDatabases.GetCount())
        return false;
    path = RecentDatabases[index]->Path;
    return true;
}

SString RecentManager::GetRecentGameText(std::int32_t index) const {
    if (index < 0 || index >= RecentGames.GetCount())
        return SString("Error");
    return RecentGames[index]->Display;
}

bool RecentManager::GetRecentGame(std::int32_t index, DirEntry& path,
                                  std::int32_t& gameNumber) const {
    if (index < 0 || index >= RecentGames.GetCount())
        return false;
    path = RecentGames[index]->Path;
    gameNumber = RecentGames[index]->GameNumber;
    return true;
}

std::int32_t RecentManager::FindRecentGame(const DirEntry& path, std::int32_t gameNumber) const {
    // The number is compared first because SamePath resolves both paths on disk.
    for (std::int32_t i = 0; i < RecentGames.GetCount(); ++i)
        if (RecentGames[i]->GameNumber == gameNumber && SamePath(RecentGames[i]->Path, path))
            return i;
    return -1;
}

void RecentManager::SetMaxDatabases(std::int32_t n) {
    MaxDatabases = n <= 0 ? 1 : n;
    CutDatabases(MaxDatabases);
    Broadcast(kDatabasesChanged);
}

// The three lists are emptied before either notification, so no listener sees one list cleared and
// another still full.
void RecentManager::Clear() {
    RunGames.RemoveAll();
    RecentGames.RemoveAll();
    RecentDatabases.RemoveAll();
    Broadcast(kDatabasesChanged);
    Broadcast(kGamesChanged);
}

void RecentManager::Reset() {
    // The limits are set directly, not through SetMaxDatabases, so listeners hear only the
    // notifications of Clear.
    MaxGames = kDefaultMaxGames;
    MaxDatabases = kDefaultMaxDatabases;
    MaxDBMenu = kDefaultMaxDBMenu;
    Clear();
}

void RecentManager::RemoveGamesOf(PointerList<RecentGame>& games, const DirEntry& path,
                                  bool& removed) {
    // Going backwards keeps the indexes still to be visited valid after a removal. removed is only
    // ever set to true, so one flag can collect the result of several calls.
    for (std::int32_t i = games.GetCount() - 1; i >= 0; --i)
        if (SamePath(games[i]->Path, path)) {
            games.RemoveAt(i);
            removed = true;
        }
}

void RecentManager::DropChangedGames(PointerList<RecentGame>& games, Database& database,
                                     bool& removed) {
    const DirEntry path(database.path);
    for (std::int32_t i = games.GetCount() - 1; i >= 0; --i) {
        const RecentGame& game = *games[i];
        if (!SamePath(game.Path, path))
            continue;
        GameHeader header;
        // The order matters: the number is checked against the game count before the header is
        // loaded. A game listed as number 50 goes when the database now holds 40, and also when
        // number 50 now carries another title.
        const bool gone = game.GameNumber < 1 || game.GameNumber > database.GetGameCount() ||
                          database.LoadHeader(game.GameNumber, &header) != 0 ||
                          header.GetTitle().Compare(game.Display) != CompareEqual;
        if (gone) {
            games.RemoveAt(i);
            removed = true;
        }
    }
}

void RecentManager::OnAppEvent(AppEvent& event) {
    if (event.kind == DBChangeEvent::kDatabaseDeleted) {
        const DirEntry path = event.GetDirEntry();
        for (std::int32_t i = RecentDatabases.GetCount() - 1; i >= 0; --i)
            if (SamePath(RecentDatabases[i]->Path, path)) {
                RecentDatabases.RemoveAt(i);
                Broadcast(kDatabasesChanged);
            }
        // Both game lists share the flag, so listeners get one notification however many games
        // were dropped.
        bool removed = false;
        RemoveGamesOf(RecentGames, path, removed);
        RemoveGamesOf(RunGames, path, removed);
        if (removed)
            Broadcast(kGamesChanged);
        return;
    }
    auto* change = dynamic_cast<DBChangeEvent*>(&event);
    // A change that names particular games leaves the lists alone; only one without a game list,
    // which concerns the whole database, has the entries checked again.
    if (event.kind == DBChangeEvent::kGamesAdded && change != nullptr && change->games == nullptr &&
        change->database != nullptr) {
        bool removed = false;
        DropChangedGames(RecentGames, *change->database, removed);
        DropChangedGames(RunGames, *change->database, removed);
        if (removed)
            Broadcast(kGamesChanged);
    }
}
